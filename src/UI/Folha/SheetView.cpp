/*
 * Shows a scanned sheet in a QGraphicsScene with line and ellipse objects drawn over it. Each
 * object has an integer handle, stored in its item's data and mapped to an Object record in
 * FObjects; Get throws for an unknown handle. Mouse input depends on the mode: None pans with the
 * hand drag; PutLine rubber-bands a new line and emits NewObject; ObjectSelect picks and drags
 * objects or their end grips and emits the selection and move signals. FDrag holds the gesture in
 * progress from press to release or cancel. Every zoom goes through ZoomAbout, which clamps with
 * ZoomLadder and keeps one viewport point fixed.
 */
#include "UI/Folha/SheetView.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>

#include <opencv2/core.hpp>

#include <QApplication>
#include <QGraphicsEllipseItem>
#include <QGraphicsLineItem>
#include <QGraphicsPixmapItem>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPen>
#include <QScrollBar>
#include <QWheelEvent>

#include "Domain/Model/PlatformExceptions.h"
#include "Domain/Model/THifen.h"
#include "Domain/Model/TPalo.h"
#include "Domain/Model/TReta.h"
#include "UI/Folha/ZoomLadder.h"

namespace {

// The item data key under which an object's item keeps its handle.
constexpr int kHandleKey = 0;

// Stacking order, bottom to top.
constexpr qreal kImageZ = 0;
constexpr qreal kSetLineZ = 1;
constexpr qreal kStrokeZ = 2;
constexpr qreal kHyphenZ = 3;
constexpr qreal kRubberBandZ = 4;
constexpr qreal kGripZ = 5;

constexpr int kPenWidth = 2;
// How far from an object, in screen pixels, a click still picks it.
constexpr double kPickTolerance = 4.0;
// Half the side of a grip square, and how far from a grip's centre, in screen
// pixels, a press still takes it.
constexpr double kGripHalfSide = 4.0;
constexpr double kGripReach = 6.0;
// A drawn line or a resized object whose ends are closer than this, in image
// pixels, is a click, not a line.
constexpr double kMinLength = 2.0;
// One wheel notch, in angleDelta units.
constexpr int kWheelStep = 120;

// TColor keeps red in its low byte, then green, then blue; for example, 0x0000FF gives pure red.
QColor ToQColor(TColor color) {
    return QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                  static_cast<int>((color >> 16) & 0xFF));
}

QPen ObjectPen(TColor color) {
    QPen pen(ToQColor(color), kPenWidth);
    // A cosmetic pen stays 2 screen pixels wide at any zoom.
    pen.setCosmetic(true);
    pen.setCapStyle(Qt::RoundCap);
    return pen;
}

// The centre of a pixel in scene coordinates.
QPointF Centre(const QPoint &pixel) {
    // Pixel (3, 4) spans scene (3, 4) to (4, 5), so its centre is (3.5, 4.5); objects are drawn
    // between pixel centres.
    return QPointF(pixel) + QPointF(0.5, 0.5);
}

double Length(const QPoint &a, const QPoint &b) {
    return std::hypot(a.x() - b.x(), a.y() - b.y());
}

TRect ToRect(const QLine &line) {
    return TRect{line.x1(), line.y1(), line.x2(), line.y2()};
}

double DistanceToSegment(const QPointF &p, const QPointF &a, const QPointF &b) {
    const QPointF ab = b - a;
    const double lengthSquared = QPointF::dotProduct(ab, ab);
    // t is p's projection onto the segment, clamped to [0, 1] so the foot stays on it; a
    // zero-length segment measures from a.
    const double t =
        lengthSquared == 0 ? 0 : std::clamp(QPointF::dotProduct(p - a, ab) / lengthSquared, 0.0, 1.0);
    const QPointF foot = a + t * ab;
    return std::hypot(p.x() - foot.x(), p.y() - foot.y());
}

// Close to the distance from p to the outline of the ellipse inscribed in
// rect; exact on its axes.
double DistanceToEllipse(const QPointF &p, const QRectF &rect) {
    const double a = rect.width() / 2;
    const double b = rect.height() / 2;
    // A flat ellipse is measured as the segment between its corners.
    if (a == 0 || b == 0)
        return DistanceToSegment(p, rect.topLeft(), rect.bottomRight());
    const QPointF d = p - rect.center();
    const double radius = std::hypot(d.x() / a, d.y() / b);
    // The normalised radius is 1 on the outline, and its offset times the shorter semi-axis gives
    // a distance. For example, a circle of radius 10 and a point 12 from its centre give 0.2 × 10
    // = 2.
    return std::abs(radius - 1) * std::min(a, b);
}

QRectF EllipseRect(const QLine &corners) {
    // Corners may come in any order. For example, corner pixels (0,0) and (10,6) give the rect
    // (0.5,0.5) to (10.5,6.5), which is 10 by 6.
    return QRectF(Centre(corners.p1()), Centre(corners.p2())).normalized();
}

// Lines without a model object (stroke-set lines) lie lowest, hyphens
// highest, everything else between.
qreal StackingOf(bool ellipse, const TMyObject *userData) {
    // A null userData, as Add passes, gives kStrokeZ for an ellipse and kSetLineZ for a line.
    if (dynamic_cast<const THifen *>(userData) != nullptr)
        return kHyphenZ;
    if (ellipse || dynamic_cast<const TPalo *>(userData) != nullptr ||
        dynamic_cast<const TReta *>(userData) != nullptr)
        return kStrokeZ;
    return kSetLineZ;
}

} // namespace

SheetView::SheetView(QWidget *parent)
    : QGraphicsView(parent), FScene(new QGraphicsScene(this)) {
    setScene(FScene);
    // Cosmetic pens are wider on screen than the items' bounding rectangles
    // say when zoomed out; repainting the whole viewport leaves no trails.
    setViewportUpdateMode(QGraphicsView::FullViewportUpdate);
    setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    setBackgroundBrush(QColor(0x80, 0x80, 0x80));
    // With no anchor, ZoomAbout keeps its own point fixed by moving the scroll bars itself.
    setTransformationAnchor(QGraphicsView::NoAnchor);
    setResizeAnchor(QGraphicsView::AnchorViewCenter);
    // Every mouse action is the view's own; the items never see events.
    setInteractive(false);
    setFocusPolicy(Qt::StrongFocus);
    // Tracking lets mouseMoveEvent update the hover cursor while no button is pressed.
    viewport()->setMouseTracking(true);

    // The image item lives as long as the view; an empty pixmap means there is no image.
    FImageItem = FScene->addPixmap(QPixmap());
    FImageItem->setZValue(kImageZ);
    FImageItem->setTransformationMode(Qt::SmoothTransformation);

    // The rubber band shows the line being drawn in PutLine mode; its pen is set again at each
    // press.
    FRubberBand = FScene->addLine(QLineF(), ObjectPen(0));
    FRubberBand->setZValue(kRubberBandZ);
    FRubberBand->hide();

    QPen gripPen(Qt::black, 1);
    gripPen.setCosmetic(true);
    // FGrips[0] marks the selected object's first end and FGrips[1] its second; ignoring
    // transformations keeps each grip 8 screen pixels square at any zoom.
    for (QGraphicsRectItem *&grip : FGrips) {
        grip = FScene->addRect(
            QRectF(-kGripHalfSide, -kGripHalfSide, 2 * kGripHalfSide, 2 * kGripHalfSide),
            gripPen, QBrush(Qt::white));
        grip->setFlag(QGraphicsItem::ItemIgnoresTransformations);
        grip->setZValue(kGripZ);
        grip->hide();
    }
    // Starts in pan mode with the open-hand cursor.
    SetMode(Mode::None);
}

SheetView::~SheetView() = default;

void SheetView::ShowImage(const cv::Mat &pixels) {
    // An empty matrix removes the image, and the scene rect shrinks to the objects alone.
    if (pixels.empty()) {
        FImageItem->setPixmap(QPixmap());
        ResetSceneRect();
        return;
    }
    QImage::Format format = QImage::Format_Invalid;
    if (pixels.type() == CV_8UC1)
        format = QImage::Format_Grayscale8;
    else if (pixels.type() == CV_8UC3)
        format = QImage::Format_BGR888;
    else
        throw EArgumentException(QStringLiteral("A imagem deve ser cinza ou colorida de 8 bits."));
    // The matrix's own stride: rows of an odd width or of a sub-matrix are
    // not packed the way QImage would assume.
    const QImage wrapped(pixels.data, pixels.cols, pixels.rows,
                         static_cast<qsizetype>(pixels.step), format);
    // The copy gives the pixmap its own pixels; the wrapping image only borrowed the matrix's
    // buffer.
    FImageItem->setPixmap(QPixmap::fromImage(wrapped.copy()));
    ResetSceneRect();
    SettleScrollBars();
}

int SheetView::AddLine(const QLine &line, TColor color) {
    auto *item = new QGraphicsLineItem();
    item->setPen(ObjectPen(color));
    return Add(item, false, line, color);
}

int SheetView::AddEllipse(const QRect &bounds, TColor color) {
    auto *item = new QGraphicsEllipseItem();
    item->setPen(ObjectPen(color));
    // An ellipse is stored as the line from its bounds' top-left corner to its bottom-right
    // corner.
    return Add(item, true, QLine(bounds.topLeft(), bounds.bottomRight()), color);
}

void SheetView::RemoveObject(int handle) {
    // Get throws for an unknown handle before anything is erased.
    QGraphicsItem *item = Get(handle).Item;
    FObjects.erase(handle);
    delete item;
    // CancelDrag finds the object gone, so it restores nothing and only ends the gesture.
    if (FDrag.Handle == handle)
        CancelDrag();
    if (FSelected == handle)
        UnselectAll();
}

void SheetView::SetUserData(int handle, TMyObject *userData) {
    Object &object = Get(handle);
    object.UserData = userData;
    // Attaching a model object can move the item to another layer; for example, a THifen goes on
    // top.
    object.Item->setZValue(StackingOf(object.Ellipse, userData));
}

void SheetView::Clear() {
    // The drag and the selection are dropped first, while their objects still exist.
    CancelDrag();
    UnselectAll();
    for (auto &[handle, object] : FObjects)
        delete object.Item;
    FObjects.clear();
    FImageItem->setPixmap(QPixmap());
    ResetSceneRect();
}

bool SheetView::HasImage() const {
    return !FImageItem->pixmap().isNull();
}

QSize SheetView::ImageSize() const {
    return FImageItem->pixmap().size();
}

QImage SheetView::ShownImage() const {
    return FImageItem->pixmap().toImage();
}

std::vector<int> SheetView::Handles() const {
    std::vector<int> handles;
    handles.reserve(FObjects.size());
    for (const auto &entry : FObjects)
        handles.push_back(entry.first);
    return handles;
}

bool SheetView::HasObject(int handle) const {
    return FObjects.contains(handle);
}

bool SheetView::IsEllipse(int handle) const {
    return Get(handle).Ellipse;
}

QLine SheetView::ObjectLine(int handle) const {
    return Get(handle).Points;
}

TColor SheetView::ObjectColor(int handle) const {
    return Get(handle).Color;
}

TMyObject *SheetView::UserData(int handle) const {
    return Get(handle).UserData;
}

void SheetView::SetObjectColor(int handle, TColor color) {
    Object &object = Get(handle);
    object.Color = color;
    // The item's type follows the Ellipse flag set in Add, so the static cast matches it.
    if (object.Ellipse)
        static_cast<QGraphicsEllipseItem *>(object.Item)->setPen(ObjectPen(color));
    else
        static_cast<QGraphicsLineItem *>(object.Item)->setPen(ObjectPen(color));
}

void SheetView::MoveObject(int handle, const QLine &line) {
    Object &object = Get(handle);
    object.Points = line;
    // Place redraws the item and grows the scrollable area to cover it.
    Place(object);
    if (FSelected == handle)
        UpdateGrips();
}

void SheetView::SelectObject(int handle) {
    // Called only so that an unknown handle throws before the selection changes.
    Get(handle);
    // A selection made from code emits no UserSelectObject; only clicks do.
    FSelected = handle;
    UpdateGrips();
}

void SheetView::UnselectAll() {
    FSelected = -1;
    UpdateGrips();
}

void SheetView::SetMode(Mode mode) {
    // A gesture in progress belongs to the old mode, so it is undone first.
    CancelDrag();
    FMode = mode;
    // Only pan mode lets QGraphicsView drag the scene by hand.
    setDragMode(mode == Mode::None ? QGraphicsView::ScrollHandDrag : QGraphicsView::NoDrag);
    ApplyModeCursor();
}

double SheetView::Zoom() const {
    // Scaling is uniform, so the horizontal scale factor is the zoom.
    return transform().m11();
}

void SheetView::SetZoom(double zoom) {
    // Zooms about the viewport's centre.
    ZoomAbout(zoom, QPointF(viewport()->width() / 2.0, viewport()->height() / 2.0));
}

void SheetView::ZoomIn() {
    SetZoom(ZoomLadder::StepIn(Zoom()));
}

void SheetView::ZoomOut() {
    SetZoom(ZoomLadder::StepOut(Zoom()));
}

double SheetView::FitToWidth() {
    // With no image, the zoom stays as it is.
    if (!HasImage())
        return Zoom();
    const QSize available = maximumViewportSize();
    const QSize image = ImageSize();
    // For example, an 1000-pixel-wide view and a 2000-pixel-wide sheet give 0.5; if the sheet's
    // height at 0.5 exceeds the view, the scroll bar's width is taken off first.
    double zoom = static_cast<double>(available.width()) / image.width();
    // A sheet taller than the view at that zoom gets a vertical scroll bar,
    // which takes its width from the view.
    if (image.height() * zoom > available.height())
        zoom = static_cast<double>(available.width() - verticalScrollBar()->sizeHint().width()) /
               image.width();
    SetZoom(zoom);
    // Answers the zoom after ZoomLadder's clamp, which may differ from the computed value.
    return Zoom();
}

void SheetView::ZoomToRect(const QRect &rect) {
    // The corners may be swapped, and the area counts both edge pixels; for example, left 10 and
    // right 19 make 10 pixels.
    const int left = std::min(rect.left(), rect.right());
    const int right = std::max(rect.left(), rect.right());
    const int top = std::min(rect.top(), rect.bottom());
    const int bottom = std::max(rect.top(), rect.bottom());
    const QRectF area(left, top, right - left + 1, bottom - top + 1);
    // Twice: the first zoom may bring in scroll bars that narrow the view.
    for (int pass = 0; pass < 2; ++pass)
        SetZoom(std::min(viewport()->width() / area.width(), viewport()->height() / area.height()));
    centerOn(area.center());
}

void SheetView::ScrollToTopLeft() {
    horizontalScrollBar()->setValue(horizontalScrollBar()->minimum());
    verticalScrollBar()->setValue(verticalScrollBar()->minimum());
}

void SheetView::UserZoomIn() {
    ZoomIn();
    // UserZoom reports only zoom changes the user asked for; SetZoom and the zoom steps called
    // from code emit nothing.
    emit UserZoom(Zoom());
}

void SheetView::UserZoomOut() {
    ZoomOut();
    emit UserZoom(Zoom());
}

void SheetView::mousePressEvent(QMouseEvent *event) {
    // In pan mode, presses go to QGraphicsView's hand drag.
    if (FMode == Mode::None) {
        QGraphicsView::mousePressEvent(event);
        return;
    }
    // Only the left button starts a gesture, and never while another one is running.
    if (event->button() != Qt::LeftButton || FDrag.Kind != DragKind::None) {
        event->ignore();
        return;
    }
    event->accept();
    setFocus(Qt::MouseFocusReason);
    if (FMode == Mode::PutLine)
        PressToDraw(event->position());
    else
        PressToSelect(event->position());
}

// A quick second click arrives as a double click in place of its press.
void SheetView::mouseDoubleClickEvent(QMouseEvent *event) {
    // Passing the double click on as a press lets a fast second click start a line or a selection.
    if (FMode == Mode::None)
        QGraphicsView::mouseDoubleClickEvent(event);
    else
        mousePressEvent(event);
}

void SheetView::mouseMoveEvent(QMouseEvent *event) {
    if (FMode == Mode::None) {
        QGraphicsView::mouseMoveEvent(event);
        return;
    }
    event->accept();
    // During a gesture a move drags; otherwise, in select mode, it only changes the cursor.
    if (FDrag.Kind != DragKind::None)
        DragTo(event->position());
    else if (FMode == Mode::ObjectSelect)
        UpdateHoverCursor(event->position());
}

void SheetView::mouseReleaseEvent(QMouseEvent *event) {
    if (FMode == Mode::None) {
        QGraphicsView::mouseReleaseEvent(event);
        return;
    }
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    event->accept();
    // The release point is applied as the gesture's last move before it ends.
    if (FDrag.Kind != DragKind::None)
        FinishDrag(event->position());
}

void SheetView::wheelEvent(QWheelEvent *event) {
    // While drawing, the wheel scrolls as usual; in the other modes it zooms.
    if (FMode == Mode::PutLine) {
        QGraphicsView::wheelEvent(event);
        return;
    }
    WheelZoom(event);
}

void SheetView::keyPressEvent(QKeyEvent *event) {
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Delete:
        event->accept();
        // The arrow keys and Delete go to the owner through KeyDown, whatever the mode.
        emit KeyDown(event->key(), event->modifiers());
        return;
    case Qt::Key_Escape:
        // Escape cancels the line being drawn or the object being dragged;
        // with none it goes on to the window.
        if (FDrag.Kind != DragKind::None) {
            event->accept();
            CancelDrag();
            return;
        }
        [[fallthrough]];
    default:
        QGraphicsView::keyPressEvent(event);
    }
}

int SheetView::Add(QGraphicsItem *item, bool ellipse, const QLine &points, TColor color) {
    // Handles come from FNextHandle, which only grows, so a removed handle is never given out
    // again.
    const int handle = FNextHandle;
    item->setData(kHandleKey, handle);
    // There is no model object yet; SetUserData restacks the item once one is attached.
    item->setZValue(StackingOf(ellipse, nullptr));
    FScene->addItem(item);
    Object &object =
        FObjects.emplace(handle, Object{item, ellipse, points, color, nullptr}).first->second;
    ++FNextHandle;
    Place(object);
    return handle;
}

SheetView::Object &SheetView::Get(int handle) {
    // The non-const lookup reuses the const one, which holds the throw.
    return const_cast<Object &>(std::as_const(*this).Get(handle));
}

const SheetView::Object &SheetView::Get(int handle) const {
    const auto found = FObjects.find(handle);
    if (found == FObjects.end())
        throw EArgumentOutOfRangeException(
            QStringLiteral("Nenhum objeto desenhado tem o handle %1.").arg(handle));
    return found->second;
}

void SheetView::Place(Object &object) {
    if (object.Ellipse)
        static_cast<QGraphicsEllipseItem *>(object.Item)->setRect(EllipseRect(object.Points));
    else
        static_cast<QGraphicsLineItem *>(object.Item)
            ->setLine(QLineF(Centre(object.Points.p1()), Centre(object.Points.p2())));
    // The scene rect only grows here; ResetSceneRect shrinks it back to the image and the objects.
    GrowSceneRect(object.Item->sceneBoundingRect());
}

// The scrollable area is the image plus every object, also one drawn past
// the image's edge (a right margin can lie beyond a narrow scan).
void SheetView::GrowSceneRect(const QRectF &rect) {
    FSceneRect = FSceneRect.united(rect);
    FScene->setSceneRect(FSceneRect);
}

void SheetView::ResetSceneRect() {
    // With no image, the area starts empty and becomes the objects' bounds alone.
    FSceneRect = HasImage() ? QRectF(QPointF(0, 0), QSizeF(ImageSize())) : QRectF();
    for (const auto &entry : FObjects)
        FSceneRect = FSceneRect.united(entry.second.Item->sceneBoundingRect());
    FScene->setSceneRect(FSceneRect);
}

QPointF SheetView::SceneAt(const QPointF &viewportPos) const {
    // The centre of the screen pixel under the mouse.
    return viewportTransform().inverted().map(viewportPos + QPointF(0.5, 0.5));
}

QPoint SheetView::PixelAt(const QPointF &viewportPos) const {
    const QPointF scene = SceneAt(viewportPos);
    // Flooring gives the pixel that contains the point, also left of or above the image; for
    // example, -0.3 gives -1, where truncation would give 0.
    return QPoint(static_cast<int>(std::floor(scene.x())), static_cast<int>(std::floor(scene.y())));
}

int SheetView::PickObject(const QPointF &viewportPos) const {
    const QPointF point = SceneAt(viewportPos);
    // The tolerance is set in screen pixels, so in scene units it shrinks as the zoom grows: 4
    // pixels at zoom 2 are 2 image pixels.
    const double tolerance = kPickTolerance / Zoom();
    const QRectF near(point - QPointF(tolerance, tolerance),
                      QSizeF(2 * tolerance, 2 * tolerance));
    // Best first: carries a model object, nearer, stacked higher, newer.
    using Rank = std::tuple<bool, double, qreal, int>;
    int best = -1;
    Rank bestRank;
    // Items whose bounding rect meets the tolerance square are candidates; the image, the rubber
    // band and the grips carry no handle and are skipped.
    for (const QGraphicsItem *item : FScene->items(near, Qt::IntersectsItemBoundingRect)) {
        const QVariant data = item->data(kHandleKey);
        if (!data.isValid())
            continue;
        const int handle = data.toInt();
        const Object &object = Get(handle);
        const double distance =
            object.Ellipse ? DistanceToEllipse(point, EllipseRect(object.Points))
                           : DistanceToSegment(point, Centre(object.Points.p1()),
                                               Centre(object.Points.p2()));
        if (distance > tolerance)
            continue;
        // Tuples compare in order. false sorts first, so objects with a model object win; then the
        // smaller distance; then the higher z and the higher handle, through the negation.
        const Rank rank{object.UserData == nullptr, distance, -item->zValue(), -handle};
        if (best == -1 || rank < bestRank) {
            best = handle;
            bestRank = rank;
        }
    }
    return best;
}

SheetView::DragKind SheetView::GripAt(const QPointF &viewportPos) const {
    if (FSelected == -1)
        return DragKind::None;
    const QLine &points = Get(FSelected).Points;
    const auto reach = [&](const QPoint &pixel) {
        const QPointF grip = viewportTransform().map(Centre(pixel));
        return std::hypot(grip.x() - viewportPos.x(), grip.y() - viewportPos.y());
    };
    const double first = reach(points.p1());
    const double second = reach(points.p2());
    // Reach is measured in viewport pixels, so grips are equally easy to take at any zoom.
    if (std::min(first, second) > kGripReach)
        return DragKind::None;
    // The nearer end wins, and on a tie the first end does.
    return first <= second ? DragKind::FirstEnd : DragKind::SecondEnd;
}

void SheetView::UpdateGrips() {
    if (FSelected == -1) {
        for (QGraphicsRectItem *grip : FGrips)
            grip->hide();
        return;
    }
    const QLine &points = Get(FSelected).Points;
    // Grip positions are scene points, while the grips' size ignores the zoom.
    FGrips[0]->setPos(Centre(points.p1()));
    FGrips[1]->setPos(Centre(points.p2()));
    for (QGraphicsRectItem *grip : FGrips)
        grip->show();
}

void SheetView::UpdateHoverCursor(const QPointF &viewportPos) {
    // The cursor shows what a press would do: a cross over a grip, the move cursor over the
    // selected object, and a hand elsewhere.
    if (GripAt(viewportPos) != DragKind::None)
        viewport()->setCursor(Qt::CrossCursor);
    else if (FSelected != -1 && PickObject(viewportPos) == FSelected)
        viewport()->setCursor(Qt::SizeAllCursor);
    else
        viewport()->setCursor(Qt::PointingHandCursor);
}

void SheetView::ApplyModeCursor() {
    switch (FMode) {
    case Mode::None:
        viewport()->setCursor(Qt::OpenHandCursor);
        break;
    case Mode::PutLine:
        viewport()->setCursor(Qt::CrossCursor);
        break;
    case Mode::ObjectSelect:
        viewport()->setCursor(Qt::PointingHandCursor);
        break;
    }
}

void SheetView::PressToDraw(const QPointF &viewportPos) {
    // The press pixel anchors the line; the viewport point is kept for the drag threshold.
    FDrag = Drag{DragKind::Line, -1, PixelAt(viewportPos), viewportPos.toPoint(), QLine(), false};
    FRubberBand->setPen(ObjectPen(FPenColor));
    FRubberBand->setLine(QLineF(Centre(FDrag.PressPixel), Centre(FDrag.PressPixel)));
    FRubberBand->show();
}

void SheetView::PressToSelect(const QPointF &viewportPos) {
    const DragKind grip = GripAt(viewportPos);
    if (grip != DragKind::None) {
        // A press on a grip keeps the selection and starts resizing that end.
        FDrag = Drag{grip, FSelected, PixelAt(viewportPos), viewportPos.toPoint(),
                     Get(FSelected).Points, false};
        return;
    }
    const int picked = PickObject(viewportPos);
    const int previous = FSelected;
    // A click on empty space picks -1 and clears the selection; the deselection is reported before
    // the selection.
    if (picked != previous) {
        FSelected = picked;
        UpdateGrips();
        if (previous != -1)
            emit UserDeselectObject(previous);
        if (picked != -1)
            emit UserSelectObject(picked);
    }
    // A handler may have changed the selection or removed the object: only
    // what is still selected is dragged.
    if (picked != -1 && picked == FSelected)
        FDrag = Drag{DragKind::Body, picked, PixelAt(viewportPos), viewportPos.toPoint(),
                     Get(picked).Points, false};
}

void SheetView::DragTo(const QPointF &viewportPos) {
    const QPoint pixel = PixelAt(viewportPos);
    if (FDrag.Kind == DragKind::Line) {
        FRubberBand->setLine(QLineF(Centre(FDrag.PressPixel), Centre(pixel)));
        return;
    }
    // A body or grip drag starts only after the mouse has moved startDragDistance, so a plain
    // click on an object does not nudge it.
    if (!FDrag.Moving) {
        if ((viewportPos.toPoint() - FDrag.PressViewport).manhattanLength() <
            QApplication::startDragDistance())
            return;
        FDrag.Moving = true;
    }
    // The offset is counted from the press in whole image pixels and applied to the original
    // points, so repeated moves add up no rounding.
    const QPoint delta = pixel - FDrag.PressPixel;
    QLine points = FDrag.Original;
    if (FDrag.Kind == DragKind::Body)
        points.translate(delta);
    else if (FDrag.Kind == DragKind::FirstEnd)
        points.setP1(points.p1() + delta);
    else
        points.setP2(points.p2() + delta);
    Object &object = Get(FDrag.Handle);
    object.Points = points;
    Place(object);
    UpdateGrips();
}

void SheetView::FinishDrag(const QPointF &viewportPos) {
    DragTo(viewportPos);
    // FDrag is cleared before any signal, so a handler sees no gesture running.
    const Drag drag = std::exchange(FDrag, Drag());
    FRubberBand->hide();
    if (drag.Kind == DragKind::Line) {
        const QPoint release = PixelAt(viewportPos);
        // A line shorter than kMinLength adds nothing; for example, a press and release on the
        // same pixel or an adjacent one.
        if (Length(drag.PressPixel, release) < kMinLength)
            return;
        // The line is added before NewObject, so handlers receive a live handle.
        const int handle = AddLine(QLine(drag.PressPixel, release), FPenColor);
        emit NewObject(handle, TRect{drag.PressPixel.x(), drag.PressPixel.y(), release.x(),
                                     release.y()});
        return;
    }
    // A click on an object without movement only selected it.
    if (!drag.Moving)
        return;
    Object &object = Get(drag.Handle);
    // An object dragged back to where it started reports nothing.
    if (object.Points == drag.Original)
        return;
    if (Length(object.Points.p1(), object.Points.p2()) < kMinLength) {
        // Shrunk to a point: the object keeps its old size.
        object.Points = drag.Original;
        Place(object);
        UpdateGrips();
        return;
    }
    // ObjectMoveResize carries the new end points as a TRect of the two ends.
    emit ObjectMoveResize(drag.Handle, ToRect(object.Points));
}

void SheetView::CancelDrag() {
    const Drag drag = std::exchange(FDrag, Drag());
    FRubberBand->hide();
    // Only a moved object needs restoring, and only if it still exists.
    if (drag.Moving && HasObject(drag.Handle)) {
        Object &object = Get(drag.Handle);
        object.Points = drag.Original;
        Place(object);
        UpdateGrips();
    }
}

void SheetView::ZoomAbout(double zoom, const QPointF &anchor) {
    // The scene point under the anchor is taken before the zoom changes.
    const QPointF scenePoint = viewportTransform().inverted().map(anchor);
    const double clamped = ZoomLadder::Clamp(zoom);
    // The transform is replaced, not scaled, so the zoom is absolute; for example, SetZoom(2) from
    // 0.5 gives 2.
    setTransform(QTransform::fromScale(clamped, clamped));
    SettleScrollBars();
    // Below one image pixel per screen pixel the image is smoothed; above it
    // the pixels show as they are.
    FImageItem->setTransformationMode(clamped < 1 ? Qt::SmoothTransformation
                                                  : Qt::FastTransformation);
    // This is where the anchor's scene point landed after the zoom; scrolling by the difference
    // brings it back under the anchor.
    const QPointF moved = viewportTransform().map(scenePoint);
    horizontalScrollBar()->setValue(horizontalScrollBar()->value() +
                                    qRound(moved.x() - anchor.x()));
    verticalScrollBar()->setValue(verticalScrollBar()->value() + qRound(moved.y() - anchor.y()));
}

// The scroll area shows or hides its scroll bars through queued calls after
// the scrollable size changes; running them now gives the viewport its final
// size, which the zoom and scroll arithmetic that follows relies on.
void SheetView::SettleScrollBars() {
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
}

// Each notch (120 units, summed over the small steps of a touch pad) is one
// step of the ladder about the point under the mouse.
void SheetView::WheelZoom(QWheelEvent *event) {
    event->accept();
    // The remainder keeps partial notches. Three touch-pad steps of 40 make one notch, and -200
    // makes one step out and leaves -80.
    FWheelDelta += event->angleDelta().y();
    int steps = FWheelDelta / kWheelStep;
    FWheelDelta -= steps * kWheelStep;
    if (steps == 0)
        return;
    double zoom = Zoom();
    for (; steps > 0; --steps)
        zoom = ZoomLadder::StepIn(zoom);
    for (; steps < 0; ++steps)
        zoom = ZoomLadder::StepOut(zoom);
    ZoomAbout(zoom, event->position());
    // Reports the zoom actually reached after clamping.
    emit UserZoom(Zoom());
}
