/*
 * Draws a generated, user-marked sheet through WorkingImageBitmap onto both the headless overlay
 * and a shown SheetView, and checks the two agree object by object and pixel by pixel. A second
 * test saves three screenshots of the view into WUMO_SCREENSHOT_DIR. MarkedSheet builds the
 * generator and the marked model for each test; DrawSheet adds lines in a fixed order, so both
 * targets hand out handles in the same sequence.
 */
#include "UI/Folha/SheetView.h"

#include <vector>

#include <gtest/gtest.h>

#include <opencv2/core.hpp>

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include "Domain/Model/TConjuntoDePalos.h"
#include "Domain/Model/TFolhaDeTeste.h"
#include "Domain/Model/TFolhasDeTeste.h"
#include "Domain/Model/THifen.h"
#include "Domain/Model/TPalo.h"
#include "Domain/Service/HeadlessSheetOverlay.h"
#include "Domain/Service/ImageFile.h"
#include "Domain/Service/WorkingImageBitmap.h"
#include "SheetGenerator.h"
#include "SheetMarking.h"
#include "ShownSheetView.h"

namespace {

// TColor keeps red in the low byte: on the view 0x0000FF paints pure red, 0x00A5FF orange and
// 0xFF0000 blue, as the painting checks here and in SheetViewTest show.
constexpr TColor kPreto = 0;
constexpr TColor kVermelho = 0x0000FF;
constexpr TColor kLaranja = 0x00A5FF;
constexpr TColor kVerde = 0x8000;
constexpr TColor kAzul = 0xFF0000;

// Draws a marked sheet as the sheet step shows a stored one: stroke-set
// lines, strokes, hyphens, then the margins.
void DrawSheet(IMyBitmap &bitmap, TFolhaDeTeste &folha) {
    // Each set's line goes in before its strokes and hyphens, so handles within a set follow that
    // order.
    for (TConjuntoDePalos &conjunto : folha.ConjuntoDePalosLista()) {
        bitmap.AddLine(conjunto.Reta(), kPreto);
        for (TPalo &palo : conjunto.Palos())
            bitmap.AddLine(palo.RetaPalo(), kVermelho);
        for (THifen &hifen : conjunto.HifenLista())
            bitmap.AddLine(hifen.Reta(), kVerde);
    }
    // Margins come after every stroke set.
    for (TReta *margem : {&folha.MargemSuperior(), &folha.MargemEsquerda(), &folha.MargemDireita()})
        bitmap.AddLine(*margem, kAzul);
}

// A generated 200-dpi sheet and its model, marked as a user would.
class MarkedSheet : public testing::Test {
protected:
    // The generator is initialised before the body runs, so MarkSheet can read its truth into the
    // sheet model.
    MarkedSheet() : generator(Options()) { MarkSheet(generator.Truth(), folha); }

    static SheetGenerator::Options Options() {
        SheetGenerator::Options options;
        options.PlantOutliers = true;
        return options;
    }

    // Needs at least one set holding at least one stroke.
    TPalo &FirstStroke() { return *folha.ConjuntoDePalosLista().begin()->Palos().begin(); }

    SheetGenerator generator;
    TFolhasDeTeste folhas{nullptr};
    // Made through folhas, which is declared just above and so exists first.
    TFolhaDeTeste &folha = TFolhaDeTeste::Create(folhas);
};

TEST_F(MarkedSheet, WorkingImageBitmapDrawsOnTheViewAsOnTheHeadlessOverlay) {
    const cv::Mat pixels = generator.Draw();
    TConjuntoDePalos &primeiro = *folha.ConjuntoDePalosLista().begin();
    // The same calls on both targets, image, update, lines, a circle, a removal and user data, so
    // any difference comes from the target alone.
    const auto draw = [&](WorkingImageBitmap &bitmap) {
        bitmap.Show(WorkingImage(pixels, 200, 200));
        bitmap.Update();
        DrawSheet(bitmap, folha);
        bitmap.AddCircle(100, 120, 6, kLaranja);
        // The removal leaves a gap in the handle numbers that both targets must share.
        bitmap.RemoverReta(FirstStroke().RetaPalo());
        bitmap.SetUserData(primeiro.Reta(), &primeiro);
    };
    HeadlessSheetOverlay headless;
    WorkingImageBitmap onHeadless(headless);
    draw(onHeadless);
    ShownSheetView shown;
    WorkingImageBitmap onView(shown.view);
    draw(onView);

    std::vector<int> handles;
    // Collected in the overlay's own order; the view's Handles must list the same numbers in the
    // same order.
    for (const auto &entry : headless.Objects())
        handles.push_back(entry.first);
    // More than a thousand objects shows the sheet was really drawn, so two empty lists cannot
    // pass as equal.
    EXPECT_GT(handles.size(), 1000u);
    ASSERT_EQ(handles, shown.view.Handles());
    for (const auto &[handle, object] : headless.Objects()) {
        SCOPED_TRACE(handle);
        const bool ellipse = object.Kind == HeadlessSheetOverlay::ObjectKind::Ellipse;
        ASSERT_EQ(ellipse, shown.view.IsEllipse(handle));
        // An ellipse is compared by the diagonal of its bounds, which is what ObjectLine gives for
        // one.
        EXPECT_EQ(ellipse ? QLine(object.Bounds.topLeft(), object.Bounds.bottomRight())
                          : object.Line,
                  shown.view.ObjectLine(handle));
        EXPECT_EQ(object.Color, shown.view.ObjectColor(handle));
        EXPECT_EQ(object.UserData, shown.view.UserData(handle));
    }

    const QImage image = shown.view.ShownImage().convertToFormat(QImage::Format_Grayscale8);
    // Wraps Qt's bytes without copying, with bytesPerLine as the step since Qt pads each row to a
    // 4-byte multiple; image must outlive shownPixels.
    const cv::Mat shownPixels(image.height(), image.width(), CV_8UC1,
                              const_cast<uchar *>(image.constBits()),
                              static_cast<std::size_t>(image.bytesPerLine()));
    // NORM_INF is the largest single-pixel difference, so 0 means every pixel matches.
    EXPECT_EQ(0.0, cv::norm(headless.ShownImage(), shownPixels, cv::NORM_INF));
}

// Three pictures for review: the whole sheet fitted to the width, one stroke
// zoomed as the suspect review shows it, selected and recoloured, and a
// margin being drawn.
TEST_F(MarkedSheet, ScreenshotsOfADrawnSheet) {
    const QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("folha.jpg"));
    // Saved and read back through ImageFile, so the view shows the sheet as loaded from disk
    // rather than the in-memory pixels.
    generator.Save(file);
    ShownSheetView shown(QSize(760, 560));
    SheetView &view = shown.view;
    WorkingImageBitmap bitmap(view);
    bitmap.Show(ImageFile(file).Read());
    bitmap.Update();
    DrawSheet(bitmap, folha);

    // 0.9 of fit-to-width leaves a margin around the whole sheet.
    view.SetZoom(0.9 * view.FitToWidth());
    view.ScrollToTopLeft();
    const QString folder = QStringLiteral(WUMO_SCREENSHOT_DIR);
    ASSERT_TRUE(QDir().mkpath(folder));
    const QImage fitted = view.grab().toImage();
    EXPECT_TRUE(fitted.save(QDir(folder).filePath(QStringLiteral("sheetview-fitted.png"))));

    TPalo &palo = FirstStroke();
    // DrawSheet's AddLine stored the view's handle in the stroke's line.
    const int handle = palo.RetaPalo().HandleObject();
    view.SetObjectColor(handle, kLaranja);
    view.SetMode(SheetView::Mode::ObjectSelect);
    view.SelectObject(handle);
    view.ZoomToRect(palo.RetaPalo().GetRect());
    // ZoomToRect fills the view with the stroke; two ladder steps back out show what surrounds it.
    view.ZoomOut();
    view.ZoomOut();
    const QImage zoomed = view.grab().toImage();
    EXPECT_TRUE(zoomed.save(QDir(folder).filePath(QStringLiteral("sheetview-review.png"))));

    // The recoloured stroke is on screen, in the middle of the view.
    const QPoint middle = view.viewport()->geometry().center();
    // A 7 by 7 window around the centre allows for the stroke landing a pixel or so off the exact
    // middle.
    bool orange = false;
    for (int dx = -3; dx <= 3 && !orange; ++dx)
        for (int dy = -3; dy <= 3 && !orange; ++dy)
            orange = zoomed.pixelColor(middle + QPoint(dx, dy)) == QColor(255, 165, 0);
    EXPECT_TRUE(orange);

    view.SetZoom(0.9 * view.FitToWidth());
    view.ScrollToTopLeft();
    view.SetMode(SheetView::Mode::PutLine);
    view.SetPenColor(kAzul);
    // Both ends sit a tenth of the width in, from a tenth to nine tenths of the height: a long
    // vertical line well inside the sheet.
    const QPoint from(view.viewport()->width() / 10, view.viewport()->height() / 10);
    const QPoint to(view.viewport()->width() / 10, view.viewport()->height() * 9 / 10);
    QTest::mousePress(view.viewport(), Qt::LeftButton, {}, from);
    QTest::mouseMove(view.viewport(), to);
    // Grabbed after the move but before the release, while the line is still being drawn.
    const QImage drawing = view.viewport()->grab().toImage();
    QTest::mouseRelease(view.viewport(), Qt::LeftButton, {}, to);
    EXPECT_TRUE(drawing.save(QDir(folder).filePath(QStringLiteral("sheetview-drawing.png"))));
    // The midpoint lies on the rubber-band line, painted in the pen colour kAzul.
    EXPECT_EQ(QColor(0, 0, 255), drawing.pixelColor((from + to) / 2));
}

} // namespace
