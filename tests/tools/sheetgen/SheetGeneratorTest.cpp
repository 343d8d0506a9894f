/*
 * Checks the synthetic sheet generator against its own truth: the same output for the same seed,
 * page size and resolution, the order and sizes of intervals, rows and strokes, the planted hard
 * cases, which lines cross which strokes, ink where the truth puts it, strokes surviving the
 * filter chains, and exact scaling at 600 dpi. Most tests share one 200-dpi sheet with outliers,
 * generated through a JPEG round trip, and a filtered copy of it; both are function-local statics
 * built on first use. The geometry helpers work on TruthPoint pixel coordinates with y growing
 * downward.
 */
#include "SheetGenerator.h"

#include <cmath>
#include <memory>
#include <set>

#include <gtest/gtest.h>
#include <opencv2/imgproc.hpp>

#include <QTemporaryDir>

#include "Domain/Service/ImageFile.h"
#include "Domain/Service/ImageFilters.h"

namespace {

// One seed for the shared sheet, the sheet without outliers and the 600-dpi sheet, so all of them
// lay out the same page.
constexpr std::uint64_t kSeed = 3;

struct Sheet {
    SheetTruth truth;
    WorkingImage image;
};

// Generates a sheet, writes it as JPEG and reads it back.
Sheet Generate(std::uint64_t seed, int dpi, bool outliers) {
    // The folder and its file are removed when Generate returns; by then the image has been read
    // into memory.
    const QTemporaryDir dir;
    SheetGenerator::Options options;
    options.Seed = seed;
    options.Dpi = dpi;
    options.PlantOutliers = outliers;
    const QString file = dir.filePath(QStringLiteral("sheet.jpg"));
    Sheet sheet{SheetGenerator(options).Save(file), WorkingImage()};
    sheet.image = ImageFile(file).Read();
    return sheet;
}

// The 200-dpi sheet with outliers, as read from its file, and the same after
// the filter chain of sheets that are not 600 dpi.
const Sheet &Sheet200() {
    // Built once and shared by every test that asks for it, so no test may change it.
    static const Sheet sheet = Generate(kSeed, 200, true);
    return sheet;
}

const WorkingImage &Filtered200() {
    static const WorkingImage filtered = [] {
        // A WorkingImage on the read pixels, tagged 200 dpi on both axes; the filters below change
        // it in this order, and a later test expects this sequence to be recorded as
        // FilterChain::NewChain.
        WorkingImage image(Sheet200().image.Pixels(), 200, 200);
        const ImageFilters filters;
        filters.ConvertToGray(image);
        filters.Blur(image, 1.0);
        filters.Openning(image);
        filters.ThresholdAdaptive(image);
        filters.RemovePixels(image);
        return image;
    }();
    return filtered;
}

TruthPoint Middle(const TruthPoint &a, const TruthPoint &b) {
    // The midpoint, e.g. (0, 0) and (4, 2) give (2, 1).
    return {(a.X + b.X) / 2.0, (a.Y + b.Y) / 2.0};
}

// The darkest level within `radius` pixels of p.
int Darkest(const WorkingImage &image, const TruthPoint &p, int radius = 1) {
    // The point is rounded to the nearest pixel; radius 1 scans a 3×3 window, radius 2 a 5×5 one.
    // Starting at 255 means a result of 255 finds no darker pixel.
    const int x = static_cast<int>(std::lround(p.X));
    const int y = static_cast<int>(std::lround(p.Y));
    int darkest = 255;
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx)
            darkest = std::min<int>(darkest, image.PixelColor(x + dx, y + dy));
    return darkest;
}

double Cross(const TruthPoint &o, const TruthPoint &a, const TruthPoint &b) {
    // The cross product of o→a and o→b: its sign tells on which side of the line through o and a
    // the point b lies, and it is zero when they are collinear; e.g. o=(0,0), a=(1,0), b=(0,1)
    // gives 1.
    return (a.X - o.X) * (b.Y - o.Y) - (a.Y - o.Y) * (b.X - o.X);
}

bool Crosses(const TruthSegment &s, const TruthPoint &a, const TruthPoint &b) {
    // Each segment's ends must lie strictly on opposite sides of the other; touching or collinear
    // segments give a product of zero and do not count as crossing.
    return Cross(s.From, s.To, a) * Cross(s.From, s.To, b) < 0 &&
           Cross(a, b, s.From) * Cross(a, b, s.To) < 0;
}

double Millimetres(const TruthStroke &s, int dpi) {
    // Length in pixels divided by dots per inch, times 25.4 mm per inch; e.g. 79 px at 200 dpi is
    // about 10.03 mm.
    return std::hypot(s.Top.X - s.Base.X, s.Top.Y - s.Base.Y) / dpi * 25.4;
}

std::vector<const TruthStroke *> Strokes(const SheetTruth &truth) {
    // The pointers point into the truth, so the list is valid only while that truth lives.
    std::vector<const TruthStroke *> strokes;
    for (const TruthStrokeSet &set : truth.Sets)
        for (const TruthStroke &s : set.Strokes)
            strokes.push_back(&s);
    return strokes;
}

TEST(SheetGenerator, TheSameSeedDrawsTheSamePage) {
    SheetGenerator::Options options;
    options.Seed = 5;
    const SheetGenerator first(options);
    const SheetGenerator second(options);
    // The largest pixel difference is zero only when both drawings match everywhere.
    EXPECT_EQ(0.0, cv::norm(first.Draw(), second.Draw(), cv::NORM_INF));
    ASSERT_EQ(first.Truth().Sets.size(), second.Truth().Sets.size());
    EXPECT_EQ(first.Truth().Sets.back().Strokes.back().Top.X,
              second.Truth().Sets.back().Strokes.back().Top.X);

    options.Seed = 6;
    // Another seed must move at least the first stroke.
    EXPECT_NE(first.Truth().Sets.front().Strokes.front().Top.X,
              SheetGenerator(options).Truth().Sets.front().Strokes.front().Top.X);
}

TEST(SheetGenerator, SavesAGreyJpegOfThePageAtItsResolution) {
    const Sheet &sheet = Sheet200();
    // 1687 × 2511 px is about 214 × 319 mm at 200 dpi; the decoded JPEG and the truth must agree
    // on it.
    EXPECT_EQ(1687, sheet.image.Width());
    EXPECT_EQ(2511, sheet.image.Height());
    EXPECT_EQ(1687, sheet.truth.Width);
    EXPECT_EQ(2511, sheet.truth.Height);
    EXPECT_TRUE(sheet.image.IsGrey());
    EXPECT_EQ(200, sheet.image.DpiX());
    EXPECT_EQ(200, sheet.image.DpiY());
}

TEST(SheetGenerator, TruthDescribesFiveIntervalsOfRowsOfStrokes) {
    const SheetTruth &truth = Sheet200().truth;
    // Starting at interval 1 and row 0 lets the first set pass the ordering checks.
    int interval = 1;
    int row = 0;
    int hyphens = 0;
    std::set<double> thicknesses;
    for (const TruthStrokeSet &set : truth.Sets) {
        // Writing order: intervals never go back, rows go down.
        EXPECT_LE(interval, set.Interval);
        EXPECT_LE(row, set.Row);
        // Every set after the first moves to a new interval or a new row. Rows are compared across
        // intervals too, so row numbers keep growing over the whole page.
        EXPECT_TRUE(set.Interval != interval || set.Row != row || &set == &truth.Sets.front());
        interval = set.Interval;
        row = set.Row;
        hyphens += static_cast<int>(set.Hyphens.size());
        ASSERT_FALSE(set.Strokes.empty());
        for (size_t i = 0; i < set.Strokes.size(); ++i) {
            const TruthStroke &s = set.Strokes[i];
            thicknesses.insert(s.Thickness);
            if (i > 0) {
                EXPECT_LT(set.Strokes[i - 1].Base.X, s.Base.X);
            }
            if (s.Outlier == PlantedOutlier::Long) {
                // The planted long stroke is exactly 20 mm; every other stroke lies between 5 and
                // 12 mm.
                EXPECT_NEAR(20.0, Millimetres(s, truth.Dpi), 1e-9);
            } else {
                EXPECT_LE(5.0, Millimetres(s, truth.Dpi));
                EXPECT_GE(12.0, Millimetres(s, truth.Dpi));
            }
            if (s.Outlier == PlantedOutlier::Slanted)
                EXPECT_EQ(40.0, s.SlantDegrees);
            else
                EXPECT_GE(15.0, std::abs(s.SlantDegrees));
            EXPECT_GT(s.Base.Y, s.Top.Y);
            // The slant is measured from the vertical, positive when the top lies right of the
            // base; e.g. a top 1 px right and 1 px above the base gives 45°. Base.Y is larger
            // because y grows downward.
            EXPECT_NEAR(s.SlantDegrees,
                        std::atan2(s.Top.X - s.Base.X, s.Base.Y - s.Top.Y) * 180.0 / M_PI, 1e-9);
        }
    }
    EXPECT_EQ(5, interval);
    EXPECT_EQ(5, hyphens);
    // Exactly the four pen widths 1 to 4 px occur.
    EXPECT_EQ((std::set<double>{1.0, 2.0, 3.0, 4.0}), thicknesses);
    EXPECT_LT(1250u, Strokes(truth).size());
    EXPECT_EQ(1, std::count_if(truth.Sets.begin(), truth.Sets.end(),
                               [](const TruthStrokeSet &s) { return s.Faint; }));

    // Every stroke lies inside the margins.
    for (const TruthStroke *s : Strokes(truth)) {
        // Only the margins' From coordinates are used as their positions.
        EXPECT_LT(truth.LeftMargin.From.X, std::min(s->Top.X, s->Base.X));
        EXPECT_GT(truth.RightMargin.From.X, std::max(s->Top.X, s->Base.X));
        EXPECT_LT(truth.TopMargin.From.Y, s->Top.Y);
    }
}

TEST(SheetGenerator, TruthHoldsTheHardCases) {
    const std::vector<const TruthStroke *> strokes = Strokes(Sheet200().truth);
    const SheetTruth &truth = Sheet200().truth;

    const auto count = [&strokes](auto predicate) {
        return std::count_if(strokes.begin(), strokes.end(), predicate);
    };
    // Exactly one long, one slanted and two doubled strokes are planted.
    EXPECT_EQ(1, count([](const TruthStroke *s) { return s->Outlier == PlantedOutlier::Long; }));
    EXPECT_EQ(1, count([](const TruthStroke *s) { return s->Outlier == PlantedOutlier::Slanted; }));
    EXPECT_EQ(2, count([](const TruthStroke *s) { return s->Outlier == PlantedOutlier::Doubled; }));

    // The corner pair: the second arm's base one pen width right of the first's.
    ASSERT_EQ(1, count([](const TruthStroke *s) { return s->TouchesNext; }));
    const auto pair = std::find_if(strokes.begin(), strokes.end(),
                                   [](const TruthStroke *s) { return s->TouchesNext; });
    // The flat list keeps writing order, so the stroke after the marked one is its neighbour;
    // their bases lie about one pen width apart, within 1 px, and the right arm's top lies lower.
    const TruthStroke &left = **pair;
    const TruthStroke &right = **(pair + 1);
    EXPECT_NEAR(left.Thickness, std::hypot(right.Base.X - left.Base.X, right.Base.Y - left.Base.Y),
                1.0);
    EXPECT_GT(right.Top.Y, left.Top.Y);

    // Strokes hang from a band wider than a detector lets one object be.
    EXPECT_LT(564.0, truth.Band.To.X - truth.Band.From.X);
    EXPECT_LT(30, count([](const TruthStroke *s) { return s->HangsFromBand; }));
    for (const TruthStroke *s : strokes) {
        if (!s->HangsFromBand)
            continue;
        // t is the stroke top's fraction along the band in x, and bandY the band's centre at that
        // x; the top must sit half a band thickness below it. E.g. a band from (100, 500) to (700,
        // 506) and a top at x 400 give t 0.5 and bandY 503.
        const double t = (s->Top.X - truth.Band.From.X) / (truth.Band.To.X - truth.Band.From.X);
        const double bandY = truth.Band.From.Y + t * (truth.Band.To.Y - truth.Band.From.Y);
        EXPECT_NEAR(bandY + truth.BandThickness / 2.0, s->Top.Y, 0.05);
    }

    // Without outliers the first row is ordinary.
    SheetGenerator::Options options;
    options.Seed = kSeed;
    const SheetGenerator ordinary(options);
    for (const TruthStroke *s : Strokes(ordinary.Truth()))
        EXPECT_EQ(PlantedOutlier::None, s->Outlier);
}

TEST(SheetGenerator, EachLineCrossesTheStrokesOfItsSetAndNothingElse) {
    const SheetTruth &truth = Sheet200().truth;
    for (const TruthStrokeSet &set : truth.Sets) {
        EXPECT_LT(set.Line.From.X, set.Line.To.X);
        for (const TruthStrokeSet &other : truth.Sets) {
            for (const TruthStroke &s : other.Strokes)
                EXPECT_EQ(&other == &set, Crosses(set.Line, s.Base, s.Top))
                    << "line of interval " << set.Interval << " row " << set.Row << ", stroke at "
                    << s.Base.X;
            for (const TruthHyphen &h : other.Hyphens)
                EXPECT_FALSE(Crosses(set.Line, h.Segment.From, h.Segment.To));
        }
        EXPECT_FALSE(Crosses(set.Line, truth.Band.From, truth.Band.To));
    }
}

TEST(SheetGenerator, InkLiesWhereTheTruthSays) {
    const Sheet &sheet = Sheet200();
    const int paper = sheet.truth.Paper;
    for (const TruthStrokeSet &set : sheet.truth.Sets) {
        for (size_t i = 0; i < set.Strokes.size(); ++i) {
            const TruthStroke &s = set.Strokes[i];
            // Thresholds are relative to the truth's paper level: stroke middles at least 60
            // levels darker (30 in the faint set), ends at least 30 darker.
            EXPECT_GT(paper - (set.Faint ? 30 : 60), Darkest(sheet.image, Middle(s.Top, s.Base)))
                << "stroke at " << s.Base.X << ", " << s.Base.Y;
            EXPECT_GT(paper - 30, Darkest(sheet.image, s.Top));
            EXPECT_GT(paper - 30, Darkest(sheet.image, s.Base));
            // Above a stroke's top there is paper.
            EXPECT_LT(paper - 30, Darkest(sheet.image, {s.Top.X, s.Top.Y - s.Thickness - 4.0}))
                << "stroke at " << s.Base.X << ", " << s.Base.Y;
        }
        for (const TruthHyphen &h : set.Hyphens)
            EXPECT_GT(paper - 60, Darkest(sheet.image, Middle(h.Segment.From, h.Segment.To)));
    }
    for (const TruthSpeck &s : sheet.truth.Specks) {
        // Dust specks are not checked here; the filtered test expects them to vanish.
        if (!s.Dust) {
            EXPECT_GT(paper - 60, Darkest(sheet.image, s.Centre));
        }
    }
    EXPECT_GT(paper - 60, Darkest(sheet.image, Middle(sheet.truth.Band.From, sheet.truth.Band.To)));
    // A 21 × 21 window around (50, 40), near the top-left corner, must hold only paper.
    EXPECT_LT(paper - 30, Darkest(sheet.image, {50.0, 40.0}, 10));
}

TEST(SheetGenerator, TheFilterChainKeepsEveryStrokeAndRemovesTheDust) {
    const WorkingImage &filtered = Filtered200();
    const SheetTruth &truth = Sheet200().truth;
    // After the chain the image is binary: every pixel is 0 or 255.
    EXPECT_EQ(FilterChain::NewChain, filtered.AppliedChain());
    EXPECT_EQ(static_cast<int>(filtered.Pixels().total()),
              cv::countNonZero(filtered.Pixels() == 0) +
                  cv::countNonZero(filtered.Pixels() == 255));

    cv::Mat labels;
    // Ink (level 0) is labelled with 8-connectivity; labels are indexed by row y, then column x.
    cv::connectedComponents(filtered.Pixels() == 0, labels, 8, CV_32S);
    const auto label = [&labels](const TruthPoint &p) {
        return labels.at<int>(static_cast<int>(std::lround(p.Y)),
                              static_cast<int>(std::lround(p.X)));
    };
    for (const TruthStrokeSet &set : truth.Sets) {
        for (size_t i = 0; i < set.Strokes.size(); ++i) {
            const TruthStroke &s = set.Strokes[i];
            const TruthPoint middle = Middle(s.Top, s.Base);
            // ASSERT stops the test at the first lost stroke, since the neighbour checks below
            // would be meaningless without it.
            ASSERT_EQ(0, Darkest(filtered, middle)) << "stroke at " << s.Base.X << ", " << s.Base.Y;
            // The last stroke of a set has no neighbour, and a next stroke hanging from the band
            // joins others through the band, so both skip the label comparison.
            if (i + 1 == set.Strokes.size() || set.Strokes[i + 1].HangsFromBand)
                continue;
            // Neighbours are separate objects, except the pair meeting at a corner.
            const int here = label(middle);
            const int next = label(Middle(set.Strokes[i + 1].Top, set.Strokes[i + 1].Base));
            EXPECT_EQ(s.TouchesNext, here == next) << "stroke at " << s.Base.X << ", " << s.Base.Y;
        }
    }
    for (const TruthSpeck &s : truth.Specks)
        EXPECT_EQ(s.Dust ? 255 : 0, Darkest(filtered, s.Centre, 2))
            << "speck at " << s.Centre.X << ", " << s.Centre.Y;
}

TEST(SheetGenerator, TheSixHundredDpiSheetIsTheSamePageThreeTimesLarger) {
    // A fresh sheet with the same seed and outliers; positions must scale by 3 within 1e-9 and
    // thicknesses exactly.
    const Sheet sheet = Generate(kSeed, 600, true);
    const std::vector<const TruthStroke *> large = Strokes(sheet.truth);
    const std::vector<const TruthStroke *> small = Strokes(Sheet200().truth);
    ASSERT_EQ(small.size(), large.size());
    for (size_t i = 0; i < small.size(); ++i) {
        EXPECT_NEAR(3.0 * small[i]->Top.X, large[i]->Top.X, 1e-9);
        EXPECT_NEAR(3.0 * small[i]->Base.Y, large[i]->Base.Y, 1e-9);
        EXPECT_EQ(3.0 * small[i]->Thickness, large[i]->Thickness);
    }
    // 5061 × 7533 is exactly three times 1687 × 2511.
    EXPECT_EQ(5061, sheet.image.Width());
    EXPECT_EQ(7533, sheet.image.Height());
    EXPECT_EQ(600, sheet.image.DpiX());

    // The 600-dpi chain leaves grey levels, not a binary image, so the checks below use level
    // thresholds instead of 0 and 255.
    WorkingImage image(sheet.image.Pixels(), 600, 600);
    const ImageFilters filters;
    filters.WhiteBalance(image);
    filters.ZeShold(image);
    filters.Blur(image, 2.0);
    EXPECT_EQ(FilterChain::Chain600Dpi, image.AppliedChain());
    for (const TruthStrokeSet &set : sheet.truth.Sets) {
        for (const TruthStroke &s : set.Strokes) {
            EXPECT_GT(set.Faint ? 200 : 120, Darkest(image, Middle(s.Top, s.Base)));
            // 12 px above the top, three times the 4 px used at 200 dpi, with a 5 × 5 window.
            EXPECT_LT(230, Darkest(image, {s.Top.X, s.Top.Y - s.Thickness - 12.0}, 2));
        }
    }
}

} // namespace
