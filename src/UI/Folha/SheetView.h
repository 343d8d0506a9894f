#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include <QGraphicsView>
#include <QLine>
#include <QPoint>
#include <QRect>

#include "Domain/Service/ISheetOverlay.h"
#include "Domain/Service/TColor.h"
#include "Domain/Service/TRect.h"

class QGraphicsItem;
class QGraphicsLineItem;
class QGraphicsPixmapItem;
class QGraphicsRectItem;
class QGraphicsScene;

// The sheet image with the line and ellipse objects drawn over it, zoomable
// and scrollable, as the sheet overlay that sheet analysis draws on.
//
// Coordinates are image pixels: X to the right and Y downward from the
// top-left pixel (0, 0). An object is drawn through the centres of its
// pixels with a 2-pixel pen whatever the zoom. Handles follow the overlay's
// rule (from 0, one more per object, never reused, also after Clear); every
// operation on a handle that names no object raises
// EArgumentOutOfRangeException.
//
// User data is a non-owning pointer: the view only stores it and hands it
// back. Whoever frees an entity must first remove the objects that carry it
// (or set their user data to null), so that the view never hands out a freed
// entity.
//
// Stacking: stroke-set lines and objects without user data at the bottom,
// strokes, margins and ellipses above them, hyphens on top.
//
// Modes:
// - None: the wheel zooms under the mouse, a left drag pans the image.
// - PutLine: a left drag draws a line from the press to the release point in
//   the pen colour and reports it by NewObject; the mode stays on for the next
//   line. A drag whose ends are under 2 image pixels apart draws nothing. The
//   wheel scrolls.
// - ObjectSelect: a left click selects the object nearest the mouse within a
//   few screen pixels, objects with user data first, or deselects on empty
//   paper; dragging a grip of the selected object moves that end, dragging
//   its body moves the whole object. The wheel zooms under the mouse.
//
// User signals come from the mouse, the wheel and the zoom-button slots only;
// no other call of this class emits them. The drag state is cleared before a
// signal is emitted, so a handler that throws leaves the view ready for the
// next drag. The arrow keys and Delete are not used by the view itself: they
// are handed on by KeyDown. Escape during a drag cancels it: no line is drawn
// and a dragged object goes back where it was.
class SheetView : public QGraphicsView, public ISheetOverlay {
    Q_OBJECT

public:
    enum class Mode : std::uint8_t { None, PutLine, ObjectSelect };

    explicit SheetView(QWidget *parent = nullptr);
    ~SheetView() override;

    SheetView(const SheetView &) = delete;
    SheetView &operator=(const SheetView &) = delete;

    // The pixels are copied row by row with their own stride; an empty matrix
    // shows no image. Raises EArgumentException for a type other than 8-bit
    // grey or 8-bit blue, green, red. The objects stay.
    void ShowImage(const cv::Mat &pixels) override;
    int AddLine(const QLine &line, TColor color) override;
    int AddEllipse(const QRect &bounds, TColor color) override;
    void RemoveObject(int handle) override;
    void SetUserData(int handle, TMyObject *userData) override;

    // Removes the image and every object.
    void Clear();
    bool HasImage() const;
    QSize ImageSize() const;
    // A copy of the image as shown (null when none).
    QImage ShownImage() const;

    int ObjectCount() const { return static_cast<int>(FObjects.size()); }
    // The live handles in increasing order.
    std::vector<int> Handles() const;
    bool HasObject(int handle) const;
    bool IsEllipse(int handle) const;
    // A line's end points in drawing order; an ellipse's bounding corners.
    QLine ObjectLine(int handle) const;
    TColor ObjectColor(int handle) const;
    TMyObject *UserData(int handle) const;

    void SetObjectColor(int handle, TColor color);
    // Moves a line to these end points, an ellipse to the rectangle with these
    // corners.
    void MoveObject(int handle, const QLine &line);

    // Selection made by the program (no signal).
    void SelectObject(int handle);
    void UnselectAll();
    // The selected handle; -1 for none.
    int SelectedObject() const { return FSelected; }

    Mode GetMode() const { return FMode; }
    // Ends any drag in progress; the selection stays.
    void SetMode(Mode mode);
    // The colour of lines drawn in PutLine mode.
    TColor PenColor() const { return FPenColor; }
    void SetPenColor(TColor color) { FPenColor = color; }

    // Screen pixels per image pixel.
    double Zoom() const;
    // Keeps the image point at the centre of the view where it is.
    void SetZoom(double zoom);
    // One step of the zoom ladder, about the centre of the view.
    void ZoomIn();
    void ZoomOut();
    // Zooms so that the image fills the view's width; returns that zoom.
    double FitToWidth();
    // Zooms so that these pixels (corners included, in any order) fill the
    // view, and centres them.
    void ZoomToRect(const QRect &rect);
    void ScrollToTopLeft();

public slots:
    // The zoom buttons: a ladder step reported by UserZoom.
    void UserZoomIn();
    void UserZoomOut();

signals:
    // A line drawn by the user: Left, Top at the press and Right, Bottom at the
    // release point, in the direction of the drag.
    void NewObject(int handle, TRect rect);
    // An object moved or resized by the user, with its new end points (line)
    // or corners (ellipse) in the same order as before.
    void ObjectMoveResize(int handle, TRect rect);
    void UserSelectObject(int handle);
    void UserDeselectObject(int handle);
    // The zoom after a wheel step or a zoom button.
    void UserZoom(double zoom);
    // An arrow key or Delete pressed while the view has the focus.
    void KeyDown(int key, Qt::KeyboardModifiers modifiers);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    struct Object {
        QGraphicsItem *Item;
        bool Ellipse;
        QLine Points;
        TColor Color;
        TMyObject *UserData;
    };

    enum class DragKind : std::uint8_t { None, Line, Body, FirstEnd, SecondEnd };

    struct Drag {
        DragKind Kind = DragKind::None;
        int Handle = -1;
        QPoint PressPixel;
        QPoint PressViewport;
        QLine Original;
        bool Moving = false;
    };

    int Add(QGraphicsItem *item, bool ellipse, const QLine &points, TColor color);
    Object &Get(int handle);
    const Object &Get(int handle) const;
    void Place(Object &object);
    void GrowSceneRect(const QRectF &rect);
    void ResetSceneRect();

    // The image pixel under a viewport position.
    QPoint PixelAt(const QPointF &viewportPos) const;
    QPointF SceneAt(const QPointF &viewportPos) const;
    // The handle of the object a click at this viewport position picks; -1.
    int PickObject(const QPointF &viewportPos) const;
    // Which grip of the selected object lies under the position.
    DragKind GripAt(const QPointF &viewportPos) const;
    void UpdateGrips();
    void UpdateHoverCursor(const QPointF &viewportPos);
    void ApplyModeCursor();

    void PressToDraw(const QPointF &viewportPos);
    void PressToSelect(const QPointF &viewportPos);
    void DragTo(const QPointF &viewportPos);
    void FinishDrag(const QPointF &viewportPos);
    void CancelDrag();

    // Sets the zoom keeping the image point under anchor (viewport
    // coordinates) in place.
    void ZoomAbout(double zoom, const QPointF &anchor);
    void SettleScrollBars();
    void WheelZoom(QWheelEvent *event);

    QGraphicsScene *FScene;
    QGraphicsPixmapItem *FImageItem;
    QGraphicsLineItem *FRubberBand;
    QGraphicsRectItem *FGrips[2];
    std::map<int, Object> FObjects;
    int FNextHandle = 0;
    int FSelected = -1;
    Mode FMode = Mode::None;
    TColor FPenColor = 0;
    Drag FDrag;
    QRectF FSceneRect;
    int FWheelDelta = 0;
};
