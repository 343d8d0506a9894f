/*
 * Builds the ground truth of one synthetic sheet from a seeded random stream, in 200-dpi pixel
 * coordinates. Lay fixes the margins and each row's start, end and slope, then writes five
 * intervals: PlaceNextUnit asks NextUnit which unit is due, Shapes gives its strokes relative to
 * one another, and Place puts them after the previous ink on the current row, moving to a new row
 * through StartRow when one is full. After each interval PlaceTimeMark adds a hyphen; DrawLines
 * then derives each set's line from its strokes and ScatterSpecks adds specks clear of all ink.
 * Every draw comes from FRng in a fixed order, so reordering calls changes every later layout for
 * a seed.
 */
#include "SheetLayout.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr int kDpi = 200;
constexpr int kWidth = 1687;
constexpr int kHeight = 2511;
constexpr int kPaper = 228;
// About 7.874 pixels per millimetre, so the 5 mm shortest stroke is 39.4 pixels.
constexpr double kPixelsPerMm = kDpi / 25.4;

constexpr double kLeftMargin = 70.0;
constexpr double kRightMargin = 1617.0;
constexpr double kTopMargin = 60.0;
constexpr double kMarginBottom = 2450.0;

// Row r's base line passes the left margin at 258 + 120 r, so row 18 sits at 2418, above the
// bottom margin at 2450.
constexpr int kRows = 19;
constexpr double kFirstBase = 258.0;
constexpr double kRowPitch = 120.0;
// Users draw a row's line low through its strokes, where the shortest one
// (5 mm, 39 pixels) is still crossed.
constexpr double kLineAboveBase = 19.0;
constexpr double kLineOverhang = 7.0;
constexpr int kIntervals = 5;

constexpr double kMaxSlant = 15.0;
constexpr double kShortest = 5.0;
constexpr double kLongest = 12.0;
// With planted outliers the ordinary slants sweep between -12 and 12 degrees,
// once every 120 strokes.
constexpr double kSweepSlant = 12.0;
constexpr double kSweepPeriod = 120.0;
constexpr double kBandAboveBase = 76.0;
constexpr double kBandThickness = 2.0;
constexpr double kBandMinSpan = 700.0;
constexpr double kBandOverhang = 6.0;

// Where the special strokes go: row, and the number of strokes already on it.
constexpr int kOutlierRow = 0;
constexpr int kLongAt = 12;
constexpr int kSlantedAt = 28;
constexpr int kDoubledAt = 44;
constexpr int kPairRow = 3;
constexpr int kPairAt = 30;
constexpr int kBandRow = 8;
constexpr int kBandAt = 20;
constexpr int kFaintRow = 5;
// Pen widths of the rows, in turn.
constexpr double kRowThickness[] = {2.0, 3.0, 1.0, 4.0};

// Targets only; ScatterSpecks gives up after a fixed number of tries, so fewer may be placed.
constexpr int kSpecksOnRows = 25;
constexpr int kSpecksElsewhere = 35;

double Radians(double degrees) {
    return degrees * std::numbers::pi / 180.0;
}

// The rightmost extent of a stroke's ink: its rightmost endpoint plus half the pen width.
double InkRight(const TruthStroke &s) {
    return std::max(s.Base.X, s.Top.X) + s.Thickness / 2.0;
}

// Projects p onto the segment and clamps t to [0, 1], so beyond either end the distance is to that
// endpoint; a zero-length segment measures from a. Example: p = (5, 3), a = (0, 0), b = (10, 0)
// gives t = 0.5 and distance 3.
double DistanceToSegment(const TruthPoint &p, const TruthPoint &a, const TruthPoint &b) {
    const double dx = b.X - a.X;
    const double dy = b.Y - a.Y;
    const double lengthSquared = dx * dx + dy * dy;
    const double t =
        lengthSquared == 0.0
            ? 0.0
            : std::clamp(((p.X - a.X) * dx + (p.Y - a.Y) * dy) / lengthSquared, 0.0, 1.0);
    return std::hypot(p.X - (a.X + t * dx), p.Y - (a.Y + t * dy));
}

} // namespace

SheetTruth SheetLayout::Build(std::uint64_t seed, bool plantOutliers) {
    return SheetLayout(seed, plantOutliers).Lay();
}

SheetLayout::SheetLayout(std::uint64_t seed, bool plantOutliers)
    : FRng(seed), FPlantOutliers(plantOutliers) {
}

SheetTruth SheetLayout::Lay() {
    FTruth.Dpi = kDpi;
    FTruth.Width = kWidth;
    FTruth.Height = kHeight;
    FTruth.Paper = kPaper;
    FTruth.TopMargin = {{kLeftMargin, kTopMargin}, {kRightMargin, kTopMargin}};
    FTruth.LeftMargin = {{kLeftMargin, kTopMargin}, {kLeftMargin, kMarginBottom}};
    FTruth.RightMargin = {{kRightMargin, kTopMargin}, {kRightMargin, kMarginBottom}};

    // The row slope is a random walk with steps of at most 0.15 degrees, clamped to ±0.4 degrees,
    // so neighbouring rows tilt alike; it is stored as a tangent for BaseY.
    double slopeDegrees = FRng.uniform(-0.3, 0.3);
    for (int r = 0; r < kRows; ++r) {
        // Rows start 150 to 220 pixels from the page edge and end 1507 to 1592 pixels from it.
        FRowStart.push_back(kLeftMargin + FRng.uniform(80.0, 150.0));
        FRowEnd.push_back(kRightMargin - FRng.uniform(25.0, 110.0));
        slopeDegrees = std::clamp(slopeDegrees + FRng.uniform(-0.15, 0.15), -0.4, 0.4);
        FRowSlope.push_back(std::tan(Radians(slopeDegrees)));
    }
    FSlant = FRng.uniform(-10.0, 10.0);
    // Drawn only with outliers, so from here the random streams of sheets with and without them
    // differ.
    if (FPlantOutliers)
        FSweepPhase = FRng.uniform(0.0, 2.0 * std::numbers::pi);
    StartRow(0);

    // Stops early once the last row is full.
    for (FInterval = 1; FInterval <= kIntervals && !FFull; ++FInterval) {
        // cv::RNG's integer uniform excludes its upper bound, so each interval aims at 255 to 285
        // strokes; a unit that passes zero is kept whole, so an interval may slightly overshoot.
        int remaining = FRng.uniform(255, 286);
        while (remaining > 0) {
            std::vector<TruthStroke> strokes = PlaceNextUnit();
            // An empty result means the sheet is full.
            if (strokes.empty())
                break;
            remaining -= static_cast<int>(strokes.size());
            TruthStrokeSet &set = SetFor(FInterval);
            set.Strokes.insert(set.Strokes.end(), strokes.begin(), strokes.end());
        }
        // A full sheet gets no closing time mark.
        if (!FFull)
            PlaceTimeMark(FInterval);
    }
    DrawLines();
    ScatterSpecks();
    return FTruth;
}

SheetLayout::Unit SheetLayout::NextUnit() const {
    // A special unit is due on its row once at least `at` strokes stand there and it has not yet
    // been placed; it goes in at the first unit boundary at or after that count.
    const auto due = [this](Unit unit, int row, int at) {
        return FRow == row && FIndexInRow >= at && !FPlaced.contains(unit);
    };
    // The checks are ordered, so when two units are due at once the earlier wins; the three
    // outliers come only with FPlantOutliers, the corner pair and the band on every sheet.
    if (FPlantOutliers && due(Unit::Long, kOutlierRow, kLongAt))
        return Unit::Long;
    if (FPlantOutliers && due(Unit::Slanted, kOutlierRow, kSlantedAt))
        return Unit::Slanted;
    if (FPlantOutliers && due(Unit::Doubled, kOutlierRow, kDoubledAt))
        return Unit::Doubled;
    if (due(Unit::CornerPair, kPairRow, kPairAt))
        return Unit::CornerPair;
    if (due(Unit::Band, kBandRow, kBandAt))
        return Unit::Band;
    return Unit::Normal;
}

std::vector<SheetLayout::Shape> SheetLayout::Shapes(Unit unit) {
    // Every stroke of a unit takes its row's pen width, except the doubled pair which is 1 pixel
    // wide.
    const double thickness = kRowThickness[FRow % 4];
    const auto jitter = [this] {
        // A vertical offset of up to 1.5 pixels from the base line.
        return FRng.uniform(-1.5, 1.5);
    };
    switch (unit) {
    case Unit::Normal: {
        const double slant = OrdinarySlant();
        return {{0.0, jitter(), slant, OrdinaryLength(), thickness}};
    }
    case Unit::Long:
        // 20 mm is about 157.5 pixels, well beyond the 12 mm ordinary maximum.
        return {{0.0, jitter(), OrdinarySlant(), StrokeLength(20.0), thickness, false, false,
                 PlantedOutlier::Long}};
    case Unit::Slanted:
        // A fixed 40 degrees, beyond the 15-degree limit of ordinary slants.
        return {{0.0, jitter(), 40.0, StrokeLength(9.0), thickness, false, false,
                 PlantedOutlier::Slanted}};
    // Two 1-pixel strokes 6 pixels apart that share slant, length and vertical offset.
    case Unit::Doubled: {
        const double slant = OrdinarySlant();
        const double length = StrokeLength(FRng.uniform(7.0, 10.0));
        const double dy = jitter();
        return {{0.0, dy, slant, length, 1.0, false, false, PlantedOutlier::Doubled},
                {6.0, dy, slant, length, 1.0, false, false, PlantedOutlier::Doubled}};
    }
    case Unit::CornerPair: {
        // A V whose arms meet at their bases: the longer arm first, the other
        // one pen width to its right and one pixel higher.
        const double length = StrokeLength(FRng.uniform(9.5, 11.0));
        const double dy = jitter();
        return {{0.0, dy, -9.0, length, thickness, true},
                {thickness, dy - 1.0, 9.0, length - StrokeLength(1.5), thickness}};
    }
    case Unit::Band: {
        // Nearly upright strokes whose tops meet a thin band above them.
        FSlant = std::clamp(FSlant, -3.0, 3.0);
        std::vector<Shape> shapes;
        double dx = 0.0;
        // Strokes 15.5 to 19.5 pixels apart are added until the last one's offset reaches 700
        // pixels.
        while (shapes.empty() || shapes.back().dx < kBandMinSpan) {
            shapes.push_back({dx, jitter(), NextSlant(3.0, 1.0), 0.0, thickness, false, true});
            dx += FRng.uniform(15.5, 19.5);
        }
        return shapes;
    }
    }
    return {};
}

std::vector<TruthStroke> SheetLayout::Place(const std::vector<Shape> &shapes, bool byGap) {
    const auto length = [this](const Shape &s, double baseX, double baseY) {
        // A hanging stroke reaches from its base to the band's lower edge, 75 pixels above the
        // base line at 76 - 1, measured along its slant: a vertical rise of 75 at 3 degrees gives
        // 75 / cos(3°), about 75.1.
        if (!s.hangs)
            return s.length;
        const double bandLower = BaseY(FRow, baseX) - kBandAboveBase + kBandThickness / 2.0;
        return (baseY - bandLower) / std::cos(Radians(s.slant));
    };
    double shift;
    // By gap, the unit's leftmost ink (base offset, a leftward lean of its top, half its pen)
    // lands 12 to 16 pixels after the previous ink's right edge. Example: ink right 300, gap 14,
    // slant -10°, length 60, pen 2 gives leftmost -11.42 and shift 325.42.
    if (byGap) {
        double leftmost = shapes.front().dx;
        for (const Shape &s : shapes) {
            // A hanging stroke's length is not known yet, so the band height stands in for it.
            const double reach = s.hangs ? kBandAboveBase : s.length;
            leftmost = std::min(leftmost, s.dx + std::min(0.0, reach * std::sin(Radians(s.slant))) -
                                              s.thickness / 2.0);
        }
        shift = FInkRight + FRng.uniform(12.0, 16.0) - leftmost;
    } else {
        // Otherwise an ordinary stroke follows the previous base by 15.5 to 19.5 pixels regardless
        // of its lean.
        shift = FPreviousBaseX + FRng.uniform(15.5, 19.5);
    }
    std::vector<TruthStroke> strokes;
    for (const Shape &s : shapes) {
        TruthStroke stroke;
        // The base follows the row's sloped base line plus the shape's vertical offset.
        stroke.Base = {shift + s.dx, BaseY(FRow, shift + s.dx) + s.dy};
        const double l = length(s, stroke.Base.X, stroke.Base.Y);
        stroke.Top = {stroke.Base.X + l * std::sin(Radians(s.slant)),
                      stroke.Base.Y - l * std::cos(Radians(s.slant))};
        stroke.Thickness = s.thickness;
        stroke.SlantDegrees = s.slant;
        // Faint-row ink is 165 to 180, all other ink 30 to 60.
        stroke.Ink = FRow == kFaintRow ? FRng.uniform(165, 181) : FRng.uniform(30, 61);
        stroke.TouchesNext = s.touchesNext;
        stroke.HangsFromBand = s.hangs;
        stroke.Outlier = s.outlier;
        strokes.push_back(stroke);
    }
    return strokes;
}

std::vector<TruthStroke> SheetLayout::PlaceNextUnit() {
    // On the first attempt the unit is laid on the current row; if its ink passes the row end, a
    // new row starts and the unit is chosen and laid again at its start. Either a second overflow
    // or a full sheet returns empty, which ends the interval.
    for (int attempt = 0; attempt < 2 && !FFull; ++attempt) {
        const Unit unit = NextUnit();
        std::vector<TruthStroke> strokes = Place(Shapes(unit), FByGap || unit != Unit::Normal);
        double right = 0.0;
        for (const TruthStroke &s : strokes)
            right = std::max(right, InkRight(s));
        if (right > FRowEnd[static_cast<size_t>(FRow)]) {
            StartRow(FRow + 1);
            continue;
        }
        FPlaced.insert(unit);
        // The band spans the first to the last stroke's top plus 6 pixels each side, 76 pixels
        // above the sloped base line, centred so its lower edge is the one Place aimed at.
        if (unit == Unit::Band) {
            const double from = strokes.front().Top.X - kBandOverhang;
            const double to = strokes.back().Top.X + kBandOverhang;
            FTruth.Band = {{from, BaseY(FRow, from) - kBandAboveBase},
                           {to, BaseY(FRow, to) - kBandAboveBase}};
            FTruth.BandThickness = kBandThickness;
            FTruth.BandInk = FRng.uniform(30, 61);
        }
        FPreviousBaseX = strokes.back().Base.X;
        FInkRight = right;
        // After any special unit the next one is placed by ink gap rather than base pitch.
        FByGap = unit != Unit::Normal;
        FIndexInRow += static_cast<int>(strokes.size());
        return strokes;
    }
    return {};
}

void SheetLayout::StartRow(int row) {
    // Past the last row only FFull is set; FRow keeps the last row.
    if (row >= kRows) {
        FFull = true;
        return;
    }
    FRow = row;
    FIndexInRow = 0;
    FInkRight = FRowStart[static_cast<size_t>(row)];
    FByGap = true;
}

// A hyphen 24 to 34 pixels long, tilted up to 2 degrees, with a pen of 2 or 3, laid from the row's
// line height and placed by gap after the previous ink.
void SheetLayout::PlaceTimeMark(int interval) {
    const double length = FRng.uniform(24.0, 34.0);
    const double tilt = Radians(FRng.uniform(-2.0, 2.0));
    TruthHyphen mark;
    mark.Thickness = FRng.uniform(2, 4);
    mark.Ink = FRng.uniform(30, 61);
    const auto at = [&](double x) {
        const double y = LineY(FRow, x);
        mark.Segment = {{x, y}, {x + length * std::cos(tilt), y - length * std::sin(tilt)}};
        FInkRight = mark.Segment.To.X + mark.Thickness / 2.0;
        FByGap = true;
    };
    const double start = FInkRight + FRng.uniform(14.0, 20.0);
    // Room for the mark and, before the last interval ends, a stroke after it.
    const double room = length + (interval < kIntervals ? 40.0 : 0.0);
    if (start + room <= FRowEnd[static_cast<size_t>(FRow)]) {
        at(start);
        FTruth.Sets.back().Hyphens.push_back(mark);
        return;
    }
    // Without room the mark moves to the start of the next row. Before the last interval it is
    // held so that SetFor attaches it to the next interval's first set on that row; on the last
    // interval it stays with the current set.
    StartRow(FRow + 1);
    if (FFull)
        return;
    at(FRowStart[static_cast<size_t>(FRow)]);
    if (interval < kIntervals) {
        FPendingLeftMark = true;
        FLeftMark = mark;
    } else {
        FTruth.Sets.back().Hyphens.push_back(mark);
    }
}

TruthStrokeSet &SheetLayout::SetFor(int interval) {
    // A new set begins whenever the interval or the row changes, so an interval spread over three
    // rows yields three sets.
    if (FTruth.Sets.empty() || FTruth.Sets.back().Interval != interval ||
        FTruth.Sets.back().Row != FRow) {
        TruthStrokeSet set;
        set.Interval = interval;
        set.Row = FRow;
        set.Faint = FRow == kFaintRow;
        if (FPendingLeftMark) {
            set.Hyphens.push_back(FLeftMark);
            FPendingLeftMark = false;
        }
        FTruth.Sets.push_back(set);
    }
    return FTruth.Sets.back();
}

void SheetLayout::DrawLines() {
    for (TruthStrokeSet &set : FTruth.Sets) {
        // Starts from the widest possible extent so any stroke narrows it.
        double left = kWidth;
        double right = 0.0;
        for (const TruthStroke &s : set.Strokes) {
            // Where the stroke crosses the line height.
            const double t = (s.Base.Y - LineY(set.Row, s.Base.X)) / (s.Base.Y - s.Top.Y);
            const double x = s.Base.X + t * (s.Top.X - s.Base.X);
            left = std::min(left, x);
            right = std::max(right, x);
        }
        // The line reaches 7 pixels past the outermost crossings.
        left -= kLineOverhang;
        right += kLineOverhang;
        set.Line = {{left, LineY(set.Row, left)}, {right, LineY(set.Row, right)}};
    }
}

void SheetLayout::ScatterSpecks() {
    // A point is clear when its distance to every stroke, hyphen, earlier speck and the band, less
    // their half widths or radii, is at least the clearance.
    const auto clear = [this](const TruthPoint &p, double clearance) {
        for (const TruthStrokeSet &set : FTruth.Sets) {
            for (const TruthStroke &s : set.Strokes) {
                if (DistanceToSegment(p, s.Base, s.Top) - s.Thickness / 2.0 < clearance)
                    return false;
            }
            for (const TruthHyphen &h : set.Hyphens) {
                if (DistanceToSegment(p, h.Segment.From, h.Segment.To) - h.Thickness / 2.0 <
                    clearance)
                    return false;
            }
        }
        for (const TruthSpeck &other : FTruth.Specks) {
            if (std::hypot(p.X - other.Centre.X, p.Y - other.Centre.Y) - other.Radius < clearance)
                return false;
        }
        return DistanceToSegment(p, FTruth.Band.From, FTruth.Band.To) -
                   FTruth.BandThickness / 2.0 >=
               clearance;
    };
    // Every other speck is faint dust, the rest are ink dots.
    const auto speck = [this](const TruthPoint &p) {
        // Parity follows accepted specks only, so a rejected candidate does not flip it; dust has
        // radius 0.4 to 0.6 and ink 140 to 170, dots radius 2.2 to 2.8 and ink 35 to 60.
        const bool dust = FTruth.Specks.size() % 2 == 0;
        return dust ? TruthSpeck{p, FRng.uniform(0.4, 0.6), FRng.uniform(140, 171), true}
                    : TruthSpeck{p, FRng.uniform(2.2, 2.8), FRng.uniform(35, 61), false};
    };

    // On the rows, between two neighbouring strokes, where a line passes.
    int placed = 0;
    // Up to 400 tries: a random set, then a neighbouring pair i, i + 1 (i below size - 1),
    // skipping the corner pair and the doubled pair; the speck sits midway between their bases,
    // within 3 pixels of line height, and needs 5 pixels beyond its radius.
    for (int tries = 0; tries < 400 && placed < kSpecksOnRows; ++tries) {
        const TruthStrokeSet &set =
            FTruth.Sets[static_cast<size_t>(FRng.uniform(0, static_cast<int>(FTruth.Sets.size())))];
        if (set.Strokes.size() < 2)
            continue;
        const size_t i =
            static_cast<size_t>(FRng.uniform(0, static_cast<int>(set.Strokes.size()) - 1));
        if (set.Strokes[i].TouchesNext || set.Strokes[i].Outlier == PlantedOutlier::Doubled)
            continue;
        const double x = (set.Strokes[i].Base.X + set.Strokes[i + 1].Base.X) / 2.0;
        const TruthSpeck s = speck({x, LineY(set.Row, x) + FRng.uniform(-3.0, 3.0)});
        if (clear(s.Centre, s.Radius + 5.0)) {
            FTruth.Specks.push_back(s);
            ++placed;
        }
    }
    placed = 0;
    // Up to 2000 tries anywhere 10 pixels inside the margins, with 8 pixels of clearance beyond
    // the radius.
    for (int tries = 0; tries < 2000 && placed < kSpecksElsewhere; ++tries) {
        const TruthSpeck s = speck({FRng.uniform(kLeftMargin + 10.0, kRightMargin - 10.0),
                                    FRng.uniform(kTopMargin + 10.0, kMarginBottom - 10.0)});
        if (clear(s.Centre, s.Radius + 8.0)) {
            FTruth.Specks.push_back(s);
            ++placed;
        }
    }
}

double SheetLayout::BaseY(int row, double x) const {
    // Example: row 2 at x = 570 with slope 0.005 gives 258 + 240 + 500 × 0.005 = 500.5.
    return kFirstBase + row * kRowPitch + (x - kLeftMargin) * FRowSlope[static_cast<size_t>(row)];
}

double SheetLayout::LineY(int row, double x) const {
    return BaseY(row, x) - kLineAboveBase;
}

double SheetLayout::NextSlant(double limit, double step) {
    // A bounded random walk: neighbouring strokes lean alike and never cross.
    double slant = FSlant + FRng.uniform(-step, step);
    // A step past a limit is reflected back inside: slant 14.5 plus 1.2 at limit 15 gives 15.7,
    // reflected to 14.3. One reflection suffices because every step here is smaller than its
    // limit.
    if (slant > limit)
        slant = 2.0 * limit - slant;
    if (slant < -limit)
        slant = -2.0 * limit - slant;
    FSlant = slant;
    return slant;
}

double SheetLayout::OrdinaryLength() {
    if (!FPlantOutliers)
        return StrokeLength(FRng.uniform(kShortest, kLongest));
    // Lengths crowd towards both ends of the range (the sine of a uniform
    // angle), which widens their standard deviation enough to keep every
    // ordinary stroke, ink included, well within two of them.
    const double middle = (kShortest + kLongest) / 2.0;
    const double half = (kLongest - kShortest) / 2.0;
    return StrokeLength(middle + half * std::sin(FRng.uniform(0.0, 2.0 * std::numbers::pi)));
}

double SheetLayout::OrdinarySlant() {
    if (!FPlantOutliers)
        return NextSlant(kMaxSlant, 2.0);
    // A slow sweep: neighbouring strokes still lean alike, and the slants of
    // the sheet spread so evenly that none lies beyond two standard
    // deviations from their mean; the planted outliers are the only ones.
    FSlant = kSweepSlant * std::sin(FSweepPhase + 2.0 * std::numbers::pi * FSwept++ / kSweepPeriod);
    return FSlant;
}

// Converts millimetres to 200-dpi pixels.
double SheetLayout::StrokeLength(double mm) {
    return mm * kPixelsPerMm;
}
