/*
 * Tests a bitmap that holds two images. The shown one is mirrored in the headless overlay; the
 * hidden working image is what the filters and pixel writes change. Update throws the working
 * changes away and brings back the loaded pixels and hash, and Resample brings both images to 200
 * dpi. AddLine and AddCircle draw overlay objects whose handles count up from zero, and each line
 * carries the entity that owns it as user data.
 */
#include "Domain/Service/WorkingImageBitmap.h"

#include <gtest/gtest.h>

#include "Domain/Model/PlatformExceptions.h"
#include "Domain/Model/TConjuntoDePalos.h"
#include "Domain/Model/TFolhaDeTeste.h"
#include "Domain/Model/TFolhasDeTeste.h"
#include "Domain/Model/THifen.h"
#include "Domain/Model/TPalo.h"
#include "SheetBitmap.h"

namespace {

using ObjectKind = HeadlessSheetOverlay::ObjectKind;

// A 30 x 40 colour image whose red channel is 100, except in the 5 x 20 block starting at (10,
// 10), where it is 30.
cv::Mat Colour() {
    cv::Mat pixels(40, 30, CV_8UC3, cv::Scalar(200, 150, 100)); // red 100
    pixels(cv::Rect(10, 10, 5, 20)).setTo(cv::Scalar(0, 0, 30));
    return pixels;
}

TEST(WorkingImageBitmap, FiltersChangeOnlyTheWorkingImageAndUpdateDiscardsThem) {
    SheetBitmap<> sheet(Colour(), 300);
    WorkingImageBitmap &bitmap = sheet.bitmap;
    // Hash of the loaded pixels, compared again after the filters and after Update.
    const QString loaded = bitmap.GetHash();
    EXPECT_EQ(100, bitmap.GetPixelColor(0, 0)); // the red channel
    // (10, 10) lies inside the block at x 10..14, y 10..29, so its red channel is 30.
    EXPECT_EQ(30, bitmap.GetPixelColor(10, 10));

    bitmap.ConvertToGray();
    bitmap.Blur(1.0);
    bitmap.Openning();
    bitmap.ThresholdAdaptive();
    bitmap.RemovePixels();
    // After the five filters, the working image reports NewChain as its applied chain.
    EXPECT_EQ(FilterChain::NewChain, bitmap.HiddenImage().AppliedChain());
    bitmap.SetPixel(0, 0, 0);
    EXPECT_EQ(0, bitmap.GetPixelColor(0, 0));
    // The scan line shows the same write, so both reads go to the working image.
    EXPECT_EQ(0, bitmap.GetScanLine(0)[0]);
    EXPECT_NE(loaded, bitmap.GetHash());

    // What the user sees never changes.
    EXPECT_EQ(0.0, cv::norm(Colour(), bitmap.ShownImage().Pixels(), cv::NORM_INF));
    EXPECT_EQ(0.0, cv::norm(Colour(), sheet.overlay.ShownImage(), cv::NORM_INF));
    EXPECT_EQ(300, bitmap.GetDpiX());
    EXPECT_EQ(300, bitmap.GetDpiY());

    // Update discards the filters and the write: the hash and pixels are the loaded ones again,
    // and no chain is applied.
    bitmap.Update();
    EXPECT_EQ(loaded, bitmap.GetHash());
    EXPECT_EQ(FilterChain::None, bitmap.HiddenImage().AppliedChain());
    EXPECT_EQ(0.0, cv::norm(Colour(), bitmap.HiddenImage().Pixels(), cv::NORM_INF));
}

// Update shares the shown image's pixels with the working image until one of
// them is written: a write straight after it reaches the working image only,
// and the next sheet shown and updated brings none of the earlier one along.
TEST(WorkingImageBitmap, AWriteRightAfterUpdateLeavesTheShownImageAndTheNextSheetAlone) {
    SheetBitmap<> sheet(Colour(), 300);
    WorkingImageBitmap &bitmap = sheet.bitmap;
    bitmap.SetPixel(0, 0, 0x000000u);
    EXPECT_EQ(0, bitmap.GetPixelColor(0, 0));
    EXPECT_EQ(0.0, cv::norm(Colour(), bitmap.ShownImage().Pixels(), cv::NORM_INF));
    EXPECT_EQ(0.0, cv::norm(Colour(), sheet.overlay.ShownImage(), cv::NORM_INF));

    const cv::Mat next = Drawing(30, 40, {{2, 3, 8, 30}});
    bitmap.Show(WorkingImage(next, 200, 200));
    bitmap.Update();
    // The bottom-right pixel, x 29 and y 39. at<uchar> below takes the row first, hence (39, 29).
    bitmap.SetPixel(29, 39, 0x000000u);
    EXPECT_EQ(0.0, cv::norm(next, bitmap.ShownImage().Pixels(), cv::NORM_INF));
    EXPECT_EQ(0.0, cv::norm(next, sheet.overlay.ShownImage(), cv::NORM_INF));
    cv::Mat written = next.clone();
    written.at<uchar>(39, 29) = 0;
    EXPECT_EQ(0.0, cv::norm(written, bitmap.HiddenImage().Pixels(), cv::NORM_INF));
}

TEST(WorkingImageBitmap, ResampleBringsBothImagesTo200Dpi) {
    SheetBitmap<> sheet(Colour(), 300);
    sheet.bitmap.ConvertToGray();
    // At 200 dpi the width becomes 1687. The height follows the same scale: 40 x 1687 / 30 ≈
    // 2249.3, kept as 2249, which stays below the page's 2511.
    sheet.bitmap.Resample();
    // 30 x 40 fits the 1687 x 2511 page by its width.
    EXPECT_EQ(cv::Size(1687, 2249), sheet.bitmap.HiddenImage().Pixels().size());
    EXPECT_EQ(cv::Size(1687, 2249), sheet.bitmap.ShownImage().Pixels().size());
    EXPECT_EQ(cv::Size(1687, 2249), sheet.overlay.ShownImage().size());
    EXPECT_EQ(1, sheet.bitmap.HiddenImage().Pixels().channels());
    // The overlay keeps three channels while the working image stays grey after ConvertToGray.
    EXPECT_EQ(3, sheet.overlay.ShownImage().channels());
    EXPECT_EQ(200, sheet.bitmap.GetDpiX());
    EXPECT_EQ(200, sheet.bitmap.GetDpiY());
    EXPECT_EQ(200, sheet.bitmap.HiddenImage().DpiX());
}

// The entity a click on a drawn line finds, by the owner of the segment.
TEST(WorkingImageBitmap, AddLineDrawsTheRoundedSegmentWithTheEntityItStandsFor) {
    SheetBitmap<> sheet(Colour(), 200);
    TPalo palo;
    THifen hifen;
    TFolhasDeTeste folhas(nullptr);
    TFolhaDeTeste &folha = TFolhaDeTeste::Create(folhas);
    TConjuntoDePalos conjunto;

    struct Case {
        TReta &reta;
        TMyObject *userData;
    };
    // Every case gets the same coordinates, so only the handle and the user data tell the drawn
    // lines apart. The set's line has no owner until SetUserData gives it one below.
    const Case cases[] = {
        {palo.RetaPalo(), &palo},
        {hifen.Reta(), &hifen},
        {folha.MargemSuperior(), &folha.MargemSuperior()},
        {folha.MargemEsquerda(), &folha.MargemEsquerda()},
        {conjunto.Reta(), nullptr},
    };
    int expectedHandle = 0;
    for (const Case &c : cases) {
        // Rounded to the nearest integer, halves going up: 10.5 -> 11, 20.4 -> 20, 3.5 -> 4, 7.6
        // -> 8.
        c.reta.SetCoordenadas(10.5, 20.4, 3.5, 7.6);
        const int handle = sheet.bitmap.AddLine(c.reta, 0x8000);
        EXPECT_EQ(expectedHandle++, handle);
        // The handle is also stored on the line itself, which is what RemoverReta later clears.
        EXPECT_EQ(handle, c.reta.HandleObject());
        const HeadlessSheetOverlay::Object *drawn = sheet.overlay.Find(handle);
        ASSERT_NE(nullptr, drawn);
        EXPECT_EQ(ObjectKind::Line, drawn->Kind);
        EXPECT_EQ(QLine(11, 20, 4, 8), drawn->Line);
        EXPECT_EQ(0x8000u, drawn->Color);
        EXPECT_EQ(c.userData, drawn->UserData);
    }

    sheet.bitmap.SetUserData(conjunto.Reta(), &conjunto);
    EXPECT_EQ(&conjunto, sheet.overlay.Find(conjunto.Reta().HandleObject())->UserData);
}

TEST(WorkingImageBitmap, HandlesGrowFromZeroAndAreNeverReused) {
    SheetBitmap<> sheet(Colour(), 200);
    TReta primeira(0, 0, 10, 10);
    TReta segunda(5, 5, 6, 6);
    EXPECT_EQ(0, sheet.bitmap.AddLine(primeira, 255));
    EXPECT_EQ(1, sheet.bitmap.AddCircle(20, 30, 4, 0xA5FF));
    const HeadlessSheetOverlay::Object &circle = *sheet.overlay.Find(1);
    EXPECT_EQ(ObjectKind::Ellipse, circle.Kind);
    // A circle of radius 4 centred at (20, 30) is bounded by (16, 26) and (24, 34).
    EXPECT_EQ(QRect(QPoint(16, 26), QPoint(24, 34)), circle.Bounds);
    EXPECT_EQ(0xA5FFu, circle.Color);

    // Removing the line sets its handle back to -1 and drops object 0, leaving only the circle.
    sheet.bitmap.RemoverReta(primeira);
    EXPECT_EQ(-1, primeira.HandleObject());
    EXPECT_EQ(nullptr, sheet.overlay.Find(0));
    EXPECT_EQ(1u, sheet.overlay.Objects().size());

    // Nothing drawn: nothing happens.
    sheet.bitmap.RemoverReta(primeira);
    EXPECT_EQ(-1, primeira.HandleObject());
    EXPECT_EQ(1u, sheet.overlay.Objects().size());

    // Handle 0 is free again, yet the next one is 2: handles keep counting and are not reused.
    EXPECT_EQ(2, sheet.bitmap.AddLine(segunda, 0));
    // Object 0 is already gone, so removing it from the overlay again throws.
    EXPECT_THROW(sheet.overlay.RemoveObject(0), EArgumentOutOfRangeException);
}

} // namespace
