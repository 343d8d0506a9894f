#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "Domain/Model/TConjuntoDePalos.h"
#include "Domain/Model/TFolhaDeTeste.h"
#include "Domain/Model/TFolhasDeTeste.h"
#include "Domain/Service/HeadlessSheetOverlay.h"
#include "Domain/Service/TDetectorDeObjetosFactory.h"
#include "Domain/Service/TDetectorDePalos.h"
#include "Domain/Service/WorkingImageBitmap.h"
#include "FakeLogger.h"
#include "FilteredSheet.h"
#include "SheetGenerator.h"
#include "SheetMarking.h"

namespace {

// A generated sheet written as JPEG, loaded, filtered by the chain of its
// resolution and run through the stroke detector with the truth's lines.
class DetectedSheet {
public:
    DetectedSheet(std::uint64_t seed, int dpi, bool plantOutliers) {
        SheetGenerator::Options options;
        options.Seed = seed;
        options.Dpi = dpi;
        options.PlantOutliers = plantOutliers;
        FTruth = ShowFilteredSheet(options, FBitmap);
        MarkSheet(FTruth, FFolha, false);
        auto logger = std::make_shared<FakeLogger>();
        logger->SetDebugActive(false);
        logger->SetTraceActive(false);
        TDetectorDePalos(std::make_shared<TDetectorDeObjetosFactory>(logger), logger)
            .DetectarPalos(FFolha, FBitmap);
    }

    const SheetTruth &Truth() const { return FTruth; }
    const TConjuntoDePalosLista &Conjuntos() const { return FFolha.ConjuntoDePalosLista(); }
    const WorkingImageBitmap &Bitmap() const { return FBitmap; }

private:
    SheetTruth FTruth;
    HeadlessSheetOverlay FOverlay;
    WorkingImageBitmap FBitmap{FOverlay};
    TFolhasDeTeste FFolhas{nullptr};
    TFolhaDeTeste &FFolha = TFolhaDeTeste::Create(FFolhas);
};

double Distance(const TPonto &p, const TruthPoint &q) {
    return std::hypot(p.X() - q.X, p.Y() - q.Y);
}

// How far a detected stroke lies from the i-th true stroke of its set.
using Error = std::function<double(const TPalo &, const TruthStrokeSet &, std::size_t i)>;

// Every set holds as many strokes as its truth (a pair meeting at a corner
// counting once when `pairIsOne`), each within `tolerance` of its own true
// stroke: so no time mark, speck or band was taken for a stroke and no stroke
// was lost or found twice.
void ExpectTheTruth(const DetectedSheet &sheet, double tolerance, bool pairIsOne,
                    const Error &error) {
    const SheetTruth &truth = sheet.Truth();
    ASSERT_EQ(static_cast<int>(truth.Sets.size()), sheet.Conjuntos().Count());
    for (std::size_t s = 0; s < truth.Sets.size(); ++s) {
        const TruthStrokeSet &set = truth.Sets[s];
        const TConjuntoDePalos &conjunto = sheet.Conjuntos()[static_cast<int>(s)];
        SCOPED_TRACE(testing::Message() << "interval " << set.Interval << ", row " << set.Row);
        const int expected = pairIsOne ? set.ObjectCount() : static_cast<int>(set.Strokes.size());
        EXPECT_EQ(expected, conjunto.Palos().Count());

        std::vector<bool> matched(set.Strokes.size(), false);
        for (const TPalo &palo : conjunto.Palos()) {
            std::size_t nearest = 0;
            for (std::size_t i = 1; i < set.Strokes.size(); ++i)
                if (error(palo, set, i) < error(palo, set, nearest))
                    nearest = i;
            const TruthStroke &own = set.Strokes[nearest];
            EXPECT_GE(tolerance, error(palo, set, nearest))
                << "found (" << palo.Topo().X() << ", " << palo.Topo().Y() << ")-("
                << palo.Base().X() << ", " << palo.Base().Y() << "), drawn (" << own.Top.X
                << ", " << own.Top.Y << ")-(" << own.Base.X << ", " << own.Base.Y << ")";
            EXPECT_FALSE(matched[nearest]) << "two strokes found for the one at " << own.Base.X;
            matched[nearest] = true;
        }
    }
}

// Both ends within 3 pixels. A stroke hanging from the band is cut loose by
// whitening the row under the band, so its top is one row lower.
TEST(StrokeDetection, FindsEveryStrokeOfA200DpiSheet) {
    const Error error = [](const TPalo &palo, const TruthStrokeSet &set, std::size_t i) {
        const TruthStroke &s = set.Strokes[i];
        const TruthPoint top{s.Top.X, s.Top.Y + (s.HangsFromBand ? 1.0 : 0.0)};
        return std::max(Distance(palo.Topo(), top), Distance(palo.Base(), s.Base));
    };
    for (const std::uint64_t seed : {3u, 11u}) {
        SCOPED_TRACE(seed);
        const DetectedSheet sheet(seed, 200, true);
        EXPECT_EQ(FilterChain::NewChain, sheet.Bitmap().HiddenImage().AppliedChain());
        ExpectTheTruth(sheet, 3.0, true, error);
    }
}

// The edge tracer cuts the drawn line into dark runs, so the arms of the pair
// meeting at a corner are two strokes. It follows a stroke until other ink
// enters the stroke's span: the arms of the pair end where they meet, and a
// stroke hanging from the band climbs into the band, where its top lies
// anywhere across the search window. Those ends are not compared. The
// outliers planted for the suspect search are left out: a stroke slanted 40
// degrees reaches into its neighbour's window and ends that trace early.
TEST(StrokeDetection, FindsEveryStrokeOfA600DpiSheetByTracingEdges) {
    const Error error = [](const TPalo &palo, const TruthStrokeSet &set, std::size_t i) {
        const TruthStroke &s = set.Strokes[i];
        const double top = Distance(palo.Topo(), s.Top);
        const double base = Distance(palo.Base(), s.Base);
        if (s.HangsFromBand)
            return std::max(std::abs(palo.Topo().Y() - s.Top.Y), base);
        if (s.TouchesNext || (i > 0 && set.Strokes[i - 1].TouchesNext))
            return top;
        return std::max(top, base);
    };
    const DetectedSheet sheet(3, 600, false);
    EXPECT_EQ(FilterChain::Chain600Dpi, sheet.Bitmap().HiddenImage().AppliedChain());
    ExpectTheTruth(sheet, 15.0, false, error);
}

} // namespace
