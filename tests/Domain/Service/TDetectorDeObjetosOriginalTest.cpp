#include "Domain/Service/TDetectorDeObjetosOriginal.h"

#include <vector>

#include <gtest/gtest.h>

#include "Domain/Model/AppExceptions.h"
#include "Domain/Model/TReta.h"
#include "FakeLogger.h"
#include "QStringPrinter.h"
#include "SheetBitmap.h"

namespace {

// The ends of each stroke: TX, top, BX, bottom.
std::vector<std::vector<int>> Ends(const TObjetosDetectados &objetos) {
    std::vector<std::vector<int>> ends;
    for (const TObjetoDetectado &o : objetos) {
        EXPECT_EQ(o.TX, o.Rect.Left);
        EXPECT_EQ(o.BX, o.Rect.Right);
        EXPECT_EQ(0, o.Weight);
        ends.push_back({o.TX, o.Rect.Top, o.BX, o.Rect.Bottom});
    }
    return ends;
}

class TDetectorDeObjetosOriginalTest : public testing::Test {
protected:
    TObjetosDetectados Detectar(const cv::Mat &pixels, const TReta &line) {
        SheetBitmap<> sheet(pixels, 600);
        return detector.Detectar(sheet.bitmap, line);
    }

    std::shared_ptr<FakeLogger> logger = std::make_shared<FakeLogger>();
    TDetectorDeObjetosOriginal detector{logger};
};

// A dark run along the line is a stroke when it is longer than 6 pixels and
// ends before the line does; the stroke is traced from row 10 to its ends.
TEST_F(TDetectorDeObjetosOriginalTest, RunsLongerThanSixPixelsBeforeTheLineEndsAreStrokes) {
    struct Case {
        int start;
        int width;
        bool stroke;
    };
    const Case cases[] = {
        {30, 5, false}, {30, 6, false}, {30, 7, true}, {30, 8, true},
        {73, 7, false}, // runs up to the line's last point
        {72, 7, true},  // its first light pixel is the line's last point
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << ", " << c.width);
        const cv::Mat pixels = Drawing(80, 21, {{c.start, 3, c.start + c.width - 1, 17}});
        const auto expected = c.stroke ? std::vector<std::vector<int>>{{c.start + 3, 3, c.start + 3, 17}}
                                       : std::vector<std::vector<int>>{};
        EXPECT_EQ(expected, Ends(Detectar(pixels, TReta(0, 10, 79, 10))));
    }
    EXPECT_TRUE(logger->TextsAt(FakeLogger::lvDebug)
                    .contains(QStringLiteral(
                        "Palo 0 foi ignorado pois seu tamanho é inferior a 6 pixels.")));
    EXPECT_TRUE(
        logger->TextsAt(FakeLogger::lvDebug).contains(QStringLiteral("Foram detectados 1 palos brutos")));
    EXPECT_TRUE(logger->TextsAt(FakeLogger::lvDebug)
                    .contains(QStringLiteral("Foram detectados 0 palos de forma preliminar")));
}

TEST_F(TDetectorDeObjetosOriginalTest, ALineMustBeDrawnFromLeftToRight) {
    const cv::Mat pixels = Drawing(200, 20, {});
    struct Case {
        double x1;
        double x2;
        bool accepted;
    };
    const Case cases[] = {
        {120.4, 120.6, true}, // 120 to 121
        {120.6, 120.4, false},
        {120.5, 120.4, false}, // both round to 120
        {50.0, 50.0, false},
        {150.0, 10.0, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.x1 << " to " << c.x2);
        if (c.accepted) {
            EXPECT_TRUE(Detectar(pixels, TReta(c.x1, 10, c.x2, 10)).empty());
            continue;
        }
        try {
            Detectar(pixels, TReta(c.x1, 10, c.x2, 10));
            ADD_FAILURE() << "no error";
        } catch (const ETesteInvalido &e) {
            EXPECT_EQ(QStringLiteral("A reta deve ser desenhada da esquerda para a direita."),
                      e.Message());
        }
    }
}

// Paper 255, three pixels of 251 left of a stroke of 240: the mean of the
// window, 251.7, would take the 251s into the stroke; capped at 250 it does
// not, and the stroke's middle is column 16, not 15. Every row is alike, so
// the trace runs from row 1 (row 0 is never traced) to the last row.
TEST_F(TDetectorDeObjetosOriginalTest, CapsTheThresholdAt250WhileTheWindowHoldsADarkerPixel) {
    cv::Mat pixels = Drawing(40, 11, {});
    pixels.colRange(10, 13).setTo(cv::Scalar(251));
    pixels.colRange(13, 21).setTo(cv::Scalar(240));
    EXPECT_EQ((std::vector<std::vector<int>>{{16, 1, 16, 10}}),
              Ends(Detectar(pixels, TReta(0, 5, 39, 5))));
}

TEST_F(TDetectorDeObjetosOriginalTest, TracesAStrokeUpToRowOneAtMost) {
    EXPECT_EQ((std::vector<std::vector<int>>{{18, 1, 18, 9}}),
              Ends(Detectar(Drawing(40, 20, {{15, 0, 22, 9}}), TReta(0, 5, 39, 5))));
}

// Above the stroke a darker blob lies in the window but right of the stroke's
// edges: the trace ends at the stroke's top.
TEST_F(TDetectorDeObjetosOriginalTest, StopsWhereTheDarkestPixelLeavesThePreviousEdge) {
    cv::Mat pixels = Drawing(60, 40, {{20, 10, 27, 30}}, 40);
    pixels(cv::Rect(35, 4, 4, 6)).setTo(cv::Scalar(0));
    EXPECT_EQ((std::vector<std::vector<int>>{{23, 10, 23, 30}}),
              Ends(Detectar(pixels, TReta(0, 20, 59, 20))));
}

// Each stroke is searched between the midpoints with its neighbours.
TEST_F(TDetectorDeObjetosOriginalTest, SearchesEachStrokeBetweenItsNeighbours) {
    const cv::Mat pixels =
        Drawing(100, 40, {{10, 5, 17, 30}, {40, 12, 47, 25}, {70, 2, 77, 35}});
    EXPECT_EQ((std::vector<std::vector<int>>{{13, 5, 13, 30}, {43, 12, 43, 25}, {73, 2, 73, 35}}),
              Ends(Detectar(pixels, TReta(0, 20, 99, 20))));
    EXPECT_TRUE(logger->TextsAt(FakeLogger::lvTrace)
                    .contains(QStringLiteral("RetaCentral[1]: { 29, 20, 59, 20}")));
}

TEST_F(TDetectorDeObjetosOriginalTest, HasNoPixelMap) {
    try {
        detector.GetPixelMap(0, 0);
        ADD_FAILURE() << "no error";
    } catch (const EAppAbstractException &e) {
        EXPECT_EQ(QStringLiteral("GetPixelMap not implemented for TDetectorDeObjetosOriginal"),
                  e.Message());
    }
}

} // namespace
