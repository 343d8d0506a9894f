#include "Domain/Service/TDetectorDeObjetosLabeling.h"

#include <vector>

#include <gtest/gtest.h>

#include "Domain/Model/PlatformExceptions.h"
#include "Domain/Model/TReta.h"
#include "SheetBitmap.h"

namespace {

// TX, BX, the box and the weight of an object.
std::vector<int> Describe(const TObjetoDetectado &o) {
    return {o.TX, o.BX, o.Rect.Left, o.Rect.Top, o.Rect.Right, o.Rect.Bottom, o.Weight};
}

std::vector<std::vector<int>> Describe(const TObjetosDetectados &objetos) {
    std::vector<std::vector<int>> described;
    for (const TObjetoDetectado &o : objetos)
        described.push_back(Describe(o));
    return described;
}

// A bitmap that counts the rows it hands out: each labelling reads every row.
class CountingBitmap : public WorkingImageBitmap {
public:
    using WorkingImageBitmap::WorkingImageBitmap;

    const std::uint8_t *GetScanLine(int row) const override {
        ++RowsRead;
        return WorkingImageBitmap::GetScanLine(row);
    }

    mutable int RowsRead = 0;
};

TEST(TDetectorDeObjetosLabeling, NumbersEightConnectedObjectsByTheirFirstPixel) {
    SheetBitmap<> blank(Drawing(30, 40, {}), 200);
    TDetectorDeObjetosLabeling detector;
    EXPECT_TRUE(detector.Detectar(blank.bitmap, TReta(0, 20, 29, 20)).empty());
    EXPECT_EQ(0, detector.NumeroDeObjetos());

    SheetBitmap<> sheet(Drawing(30, 40,
                                {
                                    {20, 0, 20, 0},   // one pixel on row 0
                                    {25, 3, 25, 30},  // a column
                                    {2, 5, 2, 20},    // a U: two arms that
                                    {8, 5, 8, 20},    //   meet only at the
                                    {2, 20, 8, 20},   //   bottom
                                    {12, 10, 13, 15}, // two bars touching
                                    {14, 16, 15, 22}, //   at a corner
                                }),
                        200);
    EXPECT_TRUE(detector.Detectar(sheet.bitmap, TReta(0, 35, 29, 35)).empty());
    EXPECT_EQ(4, detector.NumeroDeObjetos());
    EXPECT_EQ(1, detector.GetPixelMap(20, 0));
    EXPECT_EQ(2, detector.GetPixelMap(25, 30));
    EXPECT_EQ(3, detector.GetPixelMap(8, 5));
    EXPECT_EQ(3, detector.GetPixelMap(2, 5));
    EXPECT_EQ(4, detector.GetPixelMap(13, 15));
    EXPECT_EQ(4, detector.GetPixelMap(14, 16));
    EXPECT_EQ(0, detector.GetPixelMap(5, 10));
    EXPECT_THROW(detector.GetPixelMap(30, 0), EArgumentOutOfRangeException);

    struct Case {
        TReta line;
        std::vector<std::vector<int>> expected;
    };
    const Case cases[] = {
        {TReta(19, -1, 21, 1), {{20, 20, 20, 0, 20, 0, 1}}},
        // TX from the leftmost run of the top row; BX the middle of the bottom run.
        {TReta(0, 12, 10, 12), {{2, 5, 2, 5, 8, 20, 37}}},
        {TReta(10, 15, 20, 15), {{13, 15, 12, 10, 15, 22, 26}}},
        // Object order, not left to right.
        {TReta(0, 18, 29, 18),
         {{25, 25, 25, 3, 25, 30, 28}, {2, 5, 2, 5, 8, 20, 37}, {13, 15, 12, 10, 15, 22, 26}}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.expected, Describe(detector.Detectar(sheet.bitmap, c.line)))
            << c.line.ToString(0).toStdString();
}

TEST(TDetectorDeObjetosLabeling, TakesOnlyObjectsWhoseSegmentTheLineCrosses) {
    // An L: its segment runs from (5, 5) to the middle of its foot, (13, 25).
    SheetBitmap<> sheet(Drawing(30, 40, {{5, 5, 5, 25}, {5, 25, 20, 25}}), 200);
    TDetectorDeObjetosLabeling detector;
    EXPECT_TRUE(detector.Detectar(sheet.bitmap, TReta(15, 10, 25, 10)).empty());
    EXPECT_EQ(1u, detector.Detectar(sheet.bitmap, TReta(2, 10, 25, 10)).size());
    // Drawn right to left: the same line.
    EXPECT_EQ(1u, detector.Detectar(sheet.bitmap, TReta(25, 10, 2, 10)).size());
}

// A band of rows 5 and 6 with a part hanging from it at columns 200 to 202.
TEST(TDetectorDeObjetosLabeling, CutsTallPartsFromObjectsWiderThan562Pixels) {
    struct Case {
        int bandRight;
        int partBottom;
        bool cut;
    };
    const Case cases[] = {
        {572, 30, false}, // Largura 562
        {573, 30, true},  // Largura 563
        {590, 14, false}, // the part's columns span 10 rows: band only
        {590, 15, true},  // 11 rows: a stroke
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.bandRight << ", " << c.partBottom);
        SheetBitmap<> sheet(Drawing(600, 40,
                                    {{10, 5, c.bandRight, 6},
                                     {200, 5, 202, c.partBottom},
                                     {203, 7, 205, 7}}), // the band hangs low right of the part
                            200);
        TDetectorDeObjetosLabeling detector;
        const TObjetosDetectados objetos = detector.Detectar(sheet.bitmap, TReta(190, 11, 215, 11));
        EXPECT_EQ(c.cut ? 2 : 1, detector.NumeroDeObjetos());
        // The cut runs along the first row under the band left of the part,
        // from one column left of the part to two columns right of it.
        for (int x = 199; x <= 205; ++x)
            EXPECT_EQ(x == 199 || (c.cut && x <= 204) ? 255 : 0, sheet.bitmap.GetPixelColor(x, 7))
                << x;
        EXPECT_EQ(0, sheet.bitmap.ShownImage().PixelColor(201, 7));
        if (c.cut) {
            EXPECT_EQ((std::vector<std::vector<int>>{{201, 201, 200, 8, 202, c.partBottom,
                                                      3 * (c.partBottom - 7)}}),
                      Describe(objetos));
        }
    }
}

TEST(TDetectorDeObjetosLabeling, LabelsAnImageOnceForEveryLineUntilItChanges) {
    HeadlessSheetOverlay overlay;
    CountingBitmap bitmap(overlay);
    bitmap.Show(WorkingImage(
        Drawing(600, 40, {{10, 5, 573, 6}, {100, 5, 102, 30}, {300, 5, 302, 30}}), 200, 200));
    bitmap.Update();
    TDetectorDeObjetosLabeling detector;

    // Labelled, cut, labelled again: the hash kept is the one after the cut.
    ASSERT_EQ(1u, detector.Detectar(bitmap, TReta(90, 20, 110, 20)).size());
    EXPECT_EQ(80, bitmap.RowsRead);
    const TObjetosDetectados second = detector.Detectar(bitmap, TReta(290, 20, 310, 20));
    EXPECT_EQ(80, bitmap.RowsRead);
    ASSERT_EQ(1u, second.size());
    EXPECT_EQ(301, second[0].TX);

    bitmap.SetPixel(0, 39, 0);
    detector.Detectar(bitmap, TReta(290, 20, 310, 20));
    EXPECT_EQ(160, bitmap.RowsRead);
    EXPECT_EQ(4, detector.NumeroDeObjetos());
}

// A comb of 100,001 teeth joined at the bottom chains every tooth's label to
// the next one's before the bottom row joins them.
TEST(TDetectorDeObjetosLabeling, LabelsAHostileCombAsOneObject) {
    const int width = 200'001;
    cv::Mat comb(4, width, CV_8UC1, cv::Scalar(255));
    for (int x = 0; x < width; x += 2)
        comb(cv::Rect(x, 0, 1, 3)).setTo(cv::Scalar(0));
    comb.row(3).setTo(cv::Scalar(0));
    SheetBitmap<> sheet(comb, 200);
    TDetectorDeObjetosLabeling detector;
    detector.Detectar(sheet.bitmap, TReta(0, 1, 10, 1));
    EXPECT_EQ(1, detector.NumeroDeObjetos());
    EXPECT_EQ(1, detector.GetPixelMap(width - 1, 0));
}

} // namespace
