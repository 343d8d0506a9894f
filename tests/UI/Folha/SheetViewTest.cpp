/*
 * Drives SheetView with synthetic mouse, wheel and key events and with its programmatic calls,
 * checking the image-pixel coordinates its signals carry, handle numbering, picking, grips, the
 * zoom ladder, panning, key forwarding and painting. The helpers map image pixels to viewport
 * points through the view's own transform, clicking at pixel centres, so tests give positions in
 * image pixels. SheetViewTest shows a 600 by 900 ramp image in a ShownSheetView before each test;
 * the standalone tests build their own view. Signals are caught with QSignalSpy or with a Rects
 * recorder connected through std::ref.
 */
#include "UI/Folha/SheetView.h"

#include <cmath>
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

#include <opencv2/core.hpp>

#include <QApplication>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

#include "CaughtExceptions.h"
#include "Domain/Model/PlatformExceptions.h"
#include "Domain/Model/THifen.h"
#include "Domain/Model/TPalo.h"
#include "ShownSheetView.h"

namespace {

using Mode = SheetView::Mode;

// Grey paper with a gentle ramp, so that no two rows look alike.
cv::Mat Paper(int width, int height) {
    // One byte per pixel; each row is filled with 155 + y mod 100, so values run from 155 to 254
    // and repeat every 100 rows.
    cv::Mat pixels(height, width, CV_8UC1);
    for (int y = 0; y < height; ++y)
        pixels.row(y).setTo(cv::Scalar(155 + y % 100));
    return pixels;
}

// The centre of an image pixel, where a click on that pixel lands.
QPointF Centre(const QPoint &pixel) {
    // Pixel (10, 20) covers the square from (10, 20) to (11, 21), so its centre is (10.5, 20.5);
    // clicking there keeps rounding away from a pixel edge.
    return QPointF(pixel) + QPointF(0.5, 0.5);
}

QPoint At(const SheetView &view, const QPoint &pixel) {
    // mapFromScene rounds to a whole viewport point, which is why results are compared within a
    // pixel.
    return view.mapFromScene(Centre(pixel));
}

void Press(SheetView &view, const QPoint &pixel) {
    QTest::mousePress(view.viewport(), Qt::LeftButton, {}, At(view, pixel));
}

void MoveTo(SheetView &view, const QPoint &pixel) {
    QTest::mouseMove(view.viewport(), At(view, pixel));
}

void Release(SheetView &view, const QPoint &pixel) {
    QTest::mouseRelease(view.viewport(), Qt::LeftButton, {}, At(view, pixel));
}

void DragPixels(SheetView &view, const QPoint &from, const QPoint &to) {
    Press(view, from);
    // A move halfway before the end, so the view sees a drag under way and not a single jump.
    MoveTo(view, (from + to) / 2);
    MoveTo(view, to);
    Release(view, to);
}

void Wheel(SheetView &view, const QPoint &viewportPos, int delta) {
    // An angle delta of 120 is one wheel notch; the pixel delta is empty, so only the angle
    // counts.
    QWheelEvent event(viewportPos, view.viewport()->mapToGlobal(viewportPos), QPoint(),
                      QPoint(0, delta), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    // sendEvent delivers the event at once, so the zoom has already changed when Wheel returns.
    QApplication::sendEvent(view.viewport(), &event);
}

// The image point at a viewport position.
QPointF SceneAt(const SheetView &view, const QPointF &viewportPos) {
    // mapToScene takes only whole viewport points; inverting the transform maps a fractional one.
    return view.viewportTransform().inverted().map(viewportPos);
}

// The image pixels the view shows at present.
QRectF Visible(const SheetView &view) {
    // The bounding box of the mapped viewport rectangle, in image pixels.
    return view.mapToScene(view.viewport()->rect()).boundingRect();
}

// Records the rectangles of a signal that carries one.
struct Rects {
    // Connected through std::ref, so each emission writes into the test's own object and not into
    // a copy.
    void operator()(int handle, TRect rect) {
        handles.push_back(handle);
        rects.push_back(rect);
    }
    std::vector<int> handles;
    std::vector<TRect> rects;
};

void ExpectNear(const QPoint &expected, int x, int y) {
    // One pixel either way, since screen points round to whole pixels.
    EXPECT_LE(std::abs(expected.x() - x), 1) << expected.x() << " vs " << x;
    EXPECT_LE(std::abs(expected.y() - y), 1) << expected.y() << " vs " << y;
}

class SheetViewTest : public testing::Test {
protected:
    // Taller than wide, so a fitted view needs a vertical scroll bar.
    SheetViewTest() { shown.view.ShowImage(Paper(600, 900)); }

    ShownSheetView shown;
    SheetView &view = shown.view;
};

TEST(SheetViewImage, ShowImageKeepsEachRowsStride) {
    ShownSheetView shown;
    // Sub-matrices of odd widths: their rows are neither packed nor aligned.
    cv::Mat grey(40, 64, CV_8UC1);
    cv::randu(grey, 0, 256);
    // A 31 by 17 window inside a 64-wide matrix: its rows lie 64 bytes apart while each holds only
    // 31.
    const cv::Mat greyPart = grey(cv::Rect(3, 5, 31, 17));
    shown.view.ShowImage(greyPart);
    QImage image = shown.view.ShownImage();
    ASSERT_EQ(QSize(31, 17), image.size());
    for (int y = 0; y < 17; ++y)
        for (int x = 0; x < 31; ++x)
            ASSERT_EQ(greyPart.at<std::uint8_t>(y, x), qGray(image.pixel(x, y))) << x << "," << y;

    cv::Mat colour(40, 64, CV_8UC3);
    cv::randu(colour, 0, 256);
    const cv::Mat colourPart = colour(cv::Rect(1, 2, 33, 11));
    shown.view.ShowImage(colourPart);
    image = shown.view.ShownImage();
    ASSERT_EQ(QSize(33, 11), image.size());
    for (int y = 0; y < 11; ++y)
        for (int x = 0; x < 33; ++x) {
            const cv::Vec3b bgr = colourPart.at<cv::Vec3b>(y, x);
            // OpenCV stores blue, green, red; the shown image must carry them as red, green, blue.
            ASSERT_EQ(QColor(bgr[2], bgr[1], bgr[0]), image.pixelColor(x, y)) << x << "," << y;
        }

    // A 16-bit image is refused.
    EXPECT_THROW(shown.view.ShowImage(cv::Mat(4, 4, CV_16UC1)), EArgumentException);
    // An empty matrix clears the image instead of failing.
    shown.view.ShowImage(cv::Mat());
    EXPECT_FALSE(shown.view.HasImage());
}

// Press and release points come back as image pixels, in the order dragged,
// at the zooms the sheet step uses and wherever the view is scrolled.
TEST_F(SheetViewTest, DrawnLinesReportThePressAndReleasePixels) {
    struct Case {
        double fitFactor;
        bool scrolled;
        bool rightToLeft;
    };
    // Every mix of the two zooms, top or scrolled, and drag direction: eight cases.
    const Case cases[] = {
        {0.8, false, false}, {0.8, false, true}, {0.9, false, false}, {0.9, false, true},
        {0.8, true, false},  {0.8, true, true},  {0.9, true, false},  {0.9, true, true},
    };
    Rects drawn;
    QObject::connect(&view, &SheetView::NewObject, std::ref(drawn));
    view.SetMode(Mode::PutLine);
    view.SetPenColor(0xFF0000);
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.fitFactor << " scrolled " << c.scrolled
                                        << " right to left " << c.rightToLeft);
        // Each case sets its own zoom and scroll, so no case depends on the one before.
        view.SetZoom(c.fitFactor * view.FitToWidth());
        view.ScrollToTopLeft();
        if (c.scrolled)
            view.verticalScrollBar()->setValue(view.verticalScrollBar()->maximum() * 2 / 3);
        const QRectF visible = Visible(view);
        // Ends at 20% and 70% across and 30% and 60% down the visible part, so both are on screen
        // at any of the zooms.
        QPoint from = (visible.topLeft() + QPointF(0.2 * visible.width(), 0.3 * visible.height()))
                          .toPoint();
        QPoint to = (visible.topLeft() + QPointF(0.7 * visible.width(), 0.6 * visible.height()))
                        .toPoint();
        if (c.rightToLeft)
            std::swap(from, to);

        const std::size_t before = drawn.rects.size();
        DragPixels(view, from, to);
        ASSERT_EQ(before + 1, drawn.rects.size());
        const TRect rect = drawn.rects.back();
        // Left and Top carry the press pixel, Right and Bottom the release pixel: the rectangle is
        // not normalised.
        ExpectNear(from, rect.Left, rect.Top);
        ExpectNear(to, rect.Right, rect.Bottom);
        const int handle = drawn.handles.back();
        EXPECT_EQ(QLine(rect.Left, rect.Top, rect.Right, rect.Bottom), view.ObjectLine(handle));
        EXPECT_EQ(0xFF0000u, view.ObjectColor(handle));
        // A drawn line carries no model object until the form sets one.
        EXPECT_EQ(nullptr, view.UserData(handle));
        // The mode stays PutLine after each line, so the next case draws again without a SetMode.
        EXPECT_EQ(Mode::PutLine, view.GetMode());
    }
}

TEST_F(SheetViewTest, AClickWithoutADragDrawsNothing) {
    Rects drawn;
    QObject::connect(&view, &SheetView::NewObject, std::ref(drawn));
    view.SetMode(Mode::PutLine);
    // A drag shorter than two image pixels draws nothing: (1, 1) apart is about 1.4, (2, 0) apart
    // is exactly 2 and draws.
    view.SetZoom(4);
    DragPixels(view, QPoint(100, 100), QPoint(100, 100));
    DragPixels(view, QPoint(100, 100), QPoint(101, 101)); // 1.4 px apart
    EXPECT_EQ(0u, drawn.rects.size());
    EXPECT_EQ(0, view.ObjectCount());

    DragPixels(view, QPoint(100, 100), QPoint(102, 100));
    ASSERT_EQ(1u, drawn.rects.size());
    // The first line drawn gets handle 0.
    EXPECT_EQ(0, drawn.handles[0]);
}

// A handler that fails (a line drawn the wrong way, a sheet without its top
// margin) must not leave the view half-way through a drag.
TEST_F(SheetViewTest, AFailingHandlerLeavesTheViewReadyForTheNextDrag) {
    // Collects the messages of exceptions thrown from the handlers, so the test can read them.
    const CaughtExceptions caught;
    view.SetZoom(2);
    int calls = 0;
    // Connected before drawn, so it runs first; its throw on the first line keeps drawn from ever
    // recording that line.
    QObject::connect(&view, &SheetView::NewObject, [&calls](int, TRect) {
        if (++calls == 1)
            throw std::runtime_error("handler failed");
    });
    Rects drawn;
    QObject::connect(&view, &SheetView::NewObject, std::ref(drawn));
    view.SetMode(Mode::PutLine);
    Press(view, QPoint(50, 60));
    MoveTo(view, QPoint(90, 60));
    Release(view, QPoint(90, 60));
    EXPECT_EQ(QStringList{"handler failed"}, caught.Messages());

    // The next drag starts afresh at its own press point.
    DragPixels(view, QPoint(20, 30), QPoint(80, 40));
    ASSERT_EQ(1u, drawn.rects.size());
    // Handle 1, because the failed first line still took handle 0.
    EXPECT_EQ(1, drawn.handles[0]);
    ExpectNear(QPoint(20, 30), drawn.rects[0].Left, drawn.rects[0].Top);
    ExpectNear(QPoint(80, 40), drawn.rects[0].Right, drawn.rects[0].Bottom);

    // The same for a failing selection handler: no drag is left behind.
    view.SetMode(Mode::ObjectSelect);
    QObject::connect(&view, &SheetView::UserSelectObject,
                     [](int) { throw std::runtime_error("handler failed"); });
    Rects moved;
    QObject::connect(&view, &SheetView::ObjectMoveResize, std::ref(moved));
    Press(view, QPoint(50, 35));
    EXPECT_EQ((QStringList{"handler failed", "handler failed"}), caught.Messages());
    MoveTo(view, QPoint(45, 55));
    Release(view, QPoint(45, 55));
    // The throw ended the drag, so the motion afterwards reports no move.
    EXPECT_EQ(0u, moved.rects.size());
    EXPECT_EQ(QLine(20, 30, 80, 40), view.ObjectLine(1));
}

TEST_F(SheetViewTest, HandlesAreNeverReusedAndUnknownHandlesRaise) {
    std::vector<int> handles;
    handles.push_back(view.AddLine(QLine(1, 2, 3, 4), 0));
    handles.push_back(view.AddEllipse(QRect(QPoint(10, 10), QPoint(20, 20)), 255));
    handles.push_back(view.AddLine(QLine(5, 6, 7, 8), 0x8000));
    // Handles count up from 0 in the order objects are added, whatever their kind.
    EXPECT_EQ((std::vector<int>{0, 1, 2}), handles);
    for (const int handle : handles)
        view.RemoveObject(handle);
    EXPECT_EQ(0, view.ObjectCount());
    // Removing every object does not reset the counter: the next handle is 3.
    EXPECT_EQ(3, view.AddLine(QLine(1, 2, 3, 4), 0));
    view.Clear();
    // Nor does Clear: the next handle is 4.
    EXPECT_EQ(4, view.AddLine(QLine(1, 2, 3, 4), 0));

    TPalo palo;
    // Removed and cleared handles, a handle never given and a negative one all raise
    // EArgumentOutOfRangeException.
    EXPECT_THROW(view.RemoveObject(0), EArgumentOutOfRangeException);
    EXPECT_THROW(view.RemoveObject(3), EArgumentOutOfRangeException);
    EXPECT_THROW(view.RemoveObject(5), EArgumentOutOfRangeException);
    EXPECT_THROW(view.SetUserData(0, &palo), EArgumentOutOfRangeException);
    EXPECT_THROW(view.UserData(-1), EArgumentOutOfRangeException);
    // Only handle 4 is left; none of the failed calls removed anything.
    EXPECT_EQ((std::vector<int>{4}), view.Handles());
}

TEST_F(SheetViewTest, ProgrammaticChangesEmitNoUserSignal) {
    QSignalSpy selected(&view, &SheetView::UserSelectObject);
    QSignalSpy deselected(&view, &SheetView::UserDeselectObject);
    QSignalSpy zoomed(&view, &SheetView::UserZoom);
    int drawnOrMoved = 0;
    QObject::connect(&view, &SheetView::NewObject, [&](int, TRect) { ++drawnOrMoved; });
    QObject::connect(&view, &SheetView::ObjectMoveResize, [&](int, TRect) { ++drawnOrMoved; });

    TPalo palo;
    // Every call below is made in each of the three modes, since what the view emits could depend
    // on the mode.
    for (const Mode mode : {Mode::None, Mode::PutLine, Mode::ObjectSelect}) {
        view.SetMode(mode);
        const int handle = view.AddLine(QLine(10, 10, 10, 60), 255);
        view.SetUserData(handle, &palo);
        view.SelectObject(handle);
        view.MoveObject(handle, QLine(12, 10, 12, 70));
        view.SetObjectColor(handle, 0xA5FF);
        view.UnselectAll();
        view.SelectObject(handle);
        view.RemoveObject(handle);
        view.FitToWidth();
        view.ZoomIn();
        view.ZoomOut();
        view.SetZoom(3);
        view.ZoomToRect(QRect(QPoint(10, 10), QPoint(40, 30)));
        view.ScrollToTopLeft();
        // Replacing the image inside the loop also checks that ShowImage emits nothing.
        view.ShowImage(Paper(300, 200));
    }
    view.Clear();
    EXPECT_EQ(0, selected.count());
    EXPECT_EQ(0, deselected.count());
    EXPECT_EQ(0, zoomed.count());
    EXPECT_EQ(0, drawnOrMoved);

    // The zoom buttons are the user's.
    view.ShowImage(Paper(600, 900));
    view.SetZoom(1);
    // Only these user calls emit UserZoom, each with the new zoom: 1 to 1.5 and back to 1.
    view.UserZoomIn();
    view.UserZoomOut();
    ASSERT_EQ(2, zoomed.count());
    EXPECT_DOUBLE_EQ(1.5, zoomed[0][0].toDouble());
    EXPECT_DOUBLE_EQ(1.0, zoomed[1][0].toDouble());
}

// At zoom 2 the four screen pixels of tolerance are two image pixels.
TEST_F(SheetViewTest, AClickPicksTheNearestObjectWithAModelObjectFirst) {
    view.SetZoom(2);
    // Centred near the strokes, so every click point below lies inside the viewport.
    view.centerOn(QPointF(120, 100));
    TPalo palo;
    TPalo vizinho;
    THifen hifen;
    // The set line has no model object while the others do; a click that reaches both picks the
    // one with a model object.
    const int setLine = view.AddLine(QLine(50, 100, 250, 100), 0);
    const int stroke = view.AddLine(QLine(120, 60, 120, 140), 255);
    const int neighbour = view.AddLine(QLine(124, 60, 124, 140), 255);
    const int hyphen = view.AddLine(QLine(60, 120, 80, 120), 0x8000);
    view.SetUserData(stroke, &palo);
    view.SetUserData(neighbour, &vizinho);
    view.SetUserData(hyphen, &hifen);
    view.SetMode(Mode::ObjectSelect);
    QSignalSpy selected(&view, &SheetView::UserSelectObject);
    QSignalSpy deselected(&view, &SheetView::UserDeselectObject);

    struct Case {
        QPoint click;
        int expected;
    };
    // (117, 80) is three pixels from the stroke at x = 120, past the two-pixel reach, and every
    // other object is farther.
    const Case cases[] = {
        {QPoint(120, 100), stroke},    // on the set line too: the stroke wins
        {QPoint(121, 100), stroke},    // nearer the stroke than its neighbour
        {QPoint(123, 80), neighbour},  // the nearer of two strokes
        {QPoint(119, 80), stroke},     // a pixel off still picks it
        {QPoint(200, 101), setLine},   // nothing else near: the bare line
        {QPoint(70, 121), hyphen},
        {QPoint(117, 80), -1},         // three pixels off: empty paper
    };
    // The handle picked by the last case, or -1 for none, to check which object gets deselected.
    int previous = -1;
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.click.x() << "," << c.click.y());
        selected.clear();
        deselected.clear();
        Press(view, c.click);
        Release(view, c.click);
        EXPECT_EQ(c.expected, view.SelectedObject());
        // The second case picks the same stroke again, so its signals are not checked.
        if (c.expected == previous)
            continue;
        // A new pick emits one UserSelectObject with its handle; a click on empty paper emits
        // none.
        ASSERT_EQ(c.expected == -1 ? 0 : 1, selected.count());
        if (c.expected != -1) {
            EXPECT_EQ(c.expected, selected[0][0].toInt());
        }
        // The previous pick, if any, gets exactly one UserDeselectObject.
        ASSERT_EQ(previous == -1 ? 0 : 1, deselected.count());
        if (previous != -1) {
            EXPECT_EQ(previous, deselected[0][0].toInt());
        }
        previous = c.expected;
    }
}

TEST_F(SheetViewTest, GripsResizeAndTheBodyMoves) {
    // At zoom 4 the stroke's ends are 40 image pixels, 160 screen pixels, apart, so the grips and
    // the body are well separated.
    view.SetZoom(4);
    view.centerOn(QPointF(20, 40));
    TPalo palo;
    const int stroke = view.AddLine(QLine(10, 20, 10, 60), 255);
    view.SetUserData(stroke, &palo);
    view.SetMode(Mode::ObjectSelect);
    Rects moved;
    QObject::connect(&view, &SheetView::ObjectMoveResize, std::ref(moved));

    struct Case {
        QPoint from;
        QPoint to;
        QLine expected;
    };
    // The body drag by (5, 3) shifts both ends, (10, 20)-(10, 60) becoming (15, 23)-(15, 63); each
    // grip then moves only its own end.
    const Case cases[] = {
        {QPoint(10, 40), QPoint(15, 43), QLine(15, 23, 15, 63)}, // body
        {QPoint(15, 63), QPoint(20, 70), QLine(15, 23, 20, 70)}, // second end
        {QPoint(15, 23), QPoint(12, 18), QLine(12, 18, 20, 70)}, // first end
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.from.x() << "," << c.from.y());
        DragPixels(view, c.from, c.to);
        ASSERT_FALSE(moved.rects.empty());
        const TRect rect = moved.rects.back();
        // The moved line's ends come in Left/Top and Right/Bottom, as for a drawn line.
        EXPECT_EQ(stroke, moved.handles.back());
        EXPECT_EQ(c.expected, QLine(rect.Left, rect.Top, rect.Right, rect.Bottom));
        EXPECT_EQ(c.expected, view.ObjectLine(stroke));
        // Dragging keeps the object selected.
        EXPECT_EQ(stroke, view.SelectedObject());
    }

    // An end dropped onto the other one is not a resize.
    moved.rects.clear();
    // (20, 69) is one pixel from the other end at (20, 70): the drop is refused, with no signal
    // and the line unchanged.
    DragPixels(view, QPoint(12, 18), QPoint(20, 69));
    EXPECT_EQ(0u, moved.rects.size());
    EXPECT_EQ(QLine(12, 18, 20, 70), view.ObjectLine(stroke));
}

TEST_F(SheetViewTest, ZoomLadderFitToWidthAndZoomToRect) {
    // Fit to width, with and without a vertical scroll bar.
    for (const QSize image : {QSize(600, 900), QSize(600, 200)}) {
        SCOPED_TRACE(testing::Message() << image.height());
        view.ShowImage(Paper(image.width(), image.height()));
        const double fitted = view.FitToWidth();
        // FitToWidth also applies the zoom it returns.
        EXPECT_DOUBLE_EQ(fitted, view.Zoom());
        // The whole width fits, so no horizontal scrolling is left.
        EXPECT_EQ(0, view.horizontalScrollBar()->maximum());
        const double right = view.viewportTransform().map(QPointF(image.width(), 0)).x();
        // The image's right edge lands at the viewport's right edge within a pixel, both when the
        // vertical bar takes width and when it does not.
        EXPECT_NEAR(view.viewport()->width(), right, 1.0);
    }
    view.ShowImage(Paper(600, 900));

    view.SetZoom(1.0);
    // The ladder's rungs above 1 are 1.5, 2 and 3.
    const std::vector<double> in{1.5, 2.0, 3.0};
    for (const double expected : in) {
        view.ZoomIn();
        EXPECT_DOUBLE_EQ(expected, view.Zoom());
    }
    view.SetZoom(0.9);
    // From 0.9, between rungs, ZoomOut goes to the next lower rung, 0.75.
    view.ZoomOut();
    EXPECT_DOUBLE_EQ(0.75, view.Zoom());
    for (int i = 0; i < 40; ++i)
        view.ZoomIn();
    // Forty steps reach the top rung, 32, and stop there.
    EXPECT_DOUBLE_EQ(32.0, view.Zoom());
    for (int i = 0; i < 40; ++i)
        view.ZoomOut();
    // And the bottom rung, 0.05.
    EXPECT_DOUBLE_EQ(0.05, view.Zoom());

    // A ladder step keeps the image point at the centre of the view.
    view.SetZoom(2);
    // Centred mid-image, so the zoom steps are not clamped at an edge.
    view.centerOn(QPointF(300, 450));
    const QPointF middle(view.viewport()->width() / 2.0, view.viewport()->height() / 2.0);
    const QPointF before = SceneAt(view, middle);
    view.ZoomIn();
    view.ZoomOut();
    // In to 3, out to 2, out to 1.5; through all three steps the image point at the centre stays
    // within a pixel.
    view.ZoomOut();
    const QPointF after = SceneAt(view, middle);
    EXPECT_NEAR(before.x(), after.x(), 1.0);
    EXPECT_NEAR(before.y(), after.y(), 1.0);

    // Zoom to a rectangle given corner to corner in either order.
    for (const QRect rect : {QRect(QPoint(200, 300), QPoint(259, 339)),
                             QRect(QPoint(259, 339), QPoint(200, 300))}) {
        view.SetZoom(0.5);
        view.ZoomToRect(rect);
        // Corners are inclusive, 200 to 259 and 300 to 339, so the rectangle is 60 by 40; the zoom
        // is the largest at which both fit, e.g. min(600 / 60, 400 / 40) = 10 for a 600 by 400
        // viewport.
        const double expected = std::min(view.viewport()->width() / 60.0,
                                         view.viewport()->height() / 40.0);
        EXPECT_NEAR(expected, view.Zoom(), 1e-9);
        const QRectF visible = Visible(view);
        EXPECT_TRUE(visible.contains(QRectF(200, 300, 60, 40))) << visible.x() << "," << visible.y();
        // The rectangle's centre, (230, 320), becomes the centre of the view.
        EXPECT_NEAR(230, visible.center().x(), 1.0);
        EXPECT_NEAR(320, visible.center().y(), 1.0);
    }
    // A tiny object is zoomed no closer than the ladder's top.
    view.ZoomToRect(QRect(QPoint(10, 10), QPoint(12, 13)));
    // 3 by 4 pixels would need a zoom above 32; it is capped at the top rung.
    EXPECT_DOUBLE_EQ(32.0, view.Zoom());
}

// The read-only sheet of the checklist step: no mode, wheel zoom under the
// mouse and hand panning.
TEST_F(SheetViewTest, WithoutAModeTheWheelZoomsUnderTheMouseAndADragPans) {
    QSignalSpy zoomed(&view, &SheetView::UserZoom);
    ASSERT_EQ(Mode::None, view.GetMode());
    const double fitted = view.FitToWidth();
    const QPoint mouse(200, 150);
    // The image point under the mouse before zooming; each wheel zoom must keep it there.
    const QPointF under = SceneAt(view, mouse);

    // One notch up zooms in and emits UserZoom once, carrying the new zoom.
    Wheel(view, mouse, 120);
    ASSERT_EQ(1, zoomed.count());
    EXPECT_GT(view.Zoom(), fitted);
    EXPECT_DOUBLE_EQ(view.Zoom(), zoomed[0][0].toDouble());
    QPointF now = SceneAt(view, mouse);
    EXPECT_NEAR(under.x(), now.x(), 1.0);
    EXPECT_NEAR(under.y(), now.y(), 1.0);

    Wheel(view, mouse, 240);
    // One signal per wheel event, even for two notches at once: three in all.
    Wheel(view, mouse, -120);
    EXPECT_EQ(3, zoomed.count());
    now = SceneAt(view, mouse);
    EXPECT_NEAR(under.x(), now.x(), 1.0);
    EXPECT_NEAR(under.y(), now.y(), 1.0);

    // Half notches add up.
    const double beforeHalves = view.Zoom();
    // Half a notch alone leaves the zoom as it was; the second half completes a notch and zooms
    // out.
    Wheel(view, mouse, -60);
    EXPECT_EQ(beforeHalves, view.Zoom());
    Wheel(view, mouse, -60);
    EXPECT_LT(view.Zoom(), beforeHalves);

    const int h = view.horizontalScrollBar()->value();
    const int v = view.verticalScrollBar()->value();
    // Without a mode, a drag 50 left and 100 up pans, so the scroll bars advance by the same
    // screen amounts and nothing is drawn.
    QTest::mousePress(view.viewport(), Qt::LeftButton, {}, QPoint(300, 300));
    QTest::mouseMove(view.viewport(), QPoint(280, 260));
    QTest::mouseMove(view.viewport(), QPoint(250, 200));
    QTest::mouseRelease(view.viewport(), Qt::LeftButton, {}, QPoint(250, 200));
    EXPECT_EQ(h + 50, view.horizontalScrollBar()->value());
    EXPECT_EQ(v + 100, view.verticalScrollBar()->value());
    EXPECT_EQ(0, view.ObjectCount());
}

TEST_F(SheetViewTest, ArrowKeysAndDeleteGoToTheForm) {
    struct Key {
        int key;
        Qt::KeyboardModifiers modifiers;
    };
    std::vector<Key> received;
    QObject::connect(&view, &SheetView::KeyDown, [&](int key, Qt::KeyboardModifiers modifiers) {
        received.push_back({key, modifiers});
    });
    const Key pressed[] = {{Qt::Key_Left, Qt::ControlModifier}, {Qt::Key_Right, Qt::NoModifier},
                           {Qt::Key_Up, Qt::NoModifier},        {Qt::Key_Down, Qt::ShiftModifier},
                           {Qt::Key_Delete, Qt::NoModifier},    {Qt::Key_A, Qt::NoModifier}};
    // Zoomed in so the view has a vertical scroll bar an arrow key could move.
    view.SetZoom(2);
    const int v = view.verticalScrollBar()->value();
    for (const Key &key : pressed)
        QTest::keyClick(&view, static_cast<Qt::Key>(key.key), key.modifiers);
    // The A key is not passed on: only the arrows and Delete reach KeyDown, five of the six.
    ASSERT_EQ(5u, received.size());
    for (std::size_t i = 0; i < received.size(); ++i) {
        EXPECT_EQ(pressed[i].key, received[i].key);
        EXPECT_EQ(pressed[i].modifiers, received[i].modifiers);
    }
    // The arrows no longer scroll the view.
    EXPECT_EQ(v, view.verticalScrollBar()->value());
}

// What the user sees: each object in its colour, hyphens over strokes and
// margins over the stroke-set lines, a recoloured stroke at once.
TEST(SheetViewPainting, ObjectsShowInTheirColoursAndStackingOrder) {
    ShownSheetView shown(QSize(400, 400));
    SheetView &view = shown.view;
    // A white 100 by 100 image, so each colour stands out.
    view.ShowImage(cv::Mat(100, 100, CV_8UC1, cv::Scalar(255)));
    view.SetZoom(4);
    view.centerOn(QPointF(50, 50));
    TPalo palo;
    THifen hifen;
    // Added top first, so that only the stacking rule can put them right.
    const int hyphen = view.AddLine(QLine(40, 50, 60, 50), 0x8000);
    const int stroke = view.AddLine(QLine(45, 30, 45, 70), 0x0000FF);
    // The set line, added last, is the newest handle.
    const int setLine = view.AddLine(QLine(20, 50, 80, 50), 0);
    view.SetUserData(hyphen, &hifen);
    view.SetUserData(stroke, &palo);

    const auto colourAt = [&view](const QPoint &pixel) {
        // Each read grabs the viewport afresh, so a change shows in the next read.
        const QImage painted = view.viewport()->grab().toImage();
        const QPointF point = view.viewportTransform().map(Centre(pixel));
        // floor picks the screen pixel that holds the mapped centre.
        return painted.pixelColor(static_cast<int>(std::floor(point.x())),
                                  static_cast<int>(std::floor(point.y())));
    };
    struct Case {
        QPoint pixel;
        QColor expected;
    };
    // 0x0000FF paints as (255, 0, 0); at (45, 50) the hyphen, added first, must still cover both
    // the stroke and the set line.
    const Case cases[] = {
        {QPoint(25, 50), QColor(0, 0, 0)},     // the set line alone
        {QPoint(45, 40), QColor(255, 0, 0)},   // the stroke alone
        {QPoint(45, 50), QColor(0, 128, 0)},   // hyphen over stroke and set line
        {QPoint(70, 70), QColor(255, 255, 255)}, // paper
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.expected, colourAt(c.pixel)) << c.pixel.x() << "," << c.pixel.y();

    view.SetObjectColor(stroke, 0x00A5FF);
    EXPECT_EQ(QColor(255, 165, 0), colourAt(QPoint(45, 40)));
    view.SetUserData(hyphen, nullptr);
    // Without its model object the hyphen no longer covers the stroke, so the orange stroke shows
    // at (45, 50).
    EXPECT_EQ(QColor(255, 165, 0), colourAt(QPoint(45, 50)));
    EXPECT_EQ(0x00A5FFu, view.ObjectColor(stroke));
    // Stacking does not reorder handles: the set line is still last in Handles.
    EXPECT_EQ(setLine, view.Handles().back());
}

} // namespace
