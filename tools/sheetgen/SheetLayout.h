#pragma once

#include <cstdint>
#include <set>
#include <vector>

#include <opencv2/core.hpp>

#include "SheetTruth.h"

// Lays out a synthetic palographic sheet at 200 dpi (1687 x 2511 pixels) from
// a seed: rows of strokes written in five intervals with a time mark after
// each, a faint row, a pair of strokes meeting at a corner, strokes hanging
// from a band longer than 564 pixels, specks on and off the rows, and, when
// asked, three planted outliers in the first row; the other strokes of such a
// sheet then lie within two standard deviations of its sizes and slants. The
// same seed always gives the same layout.
class SheetLayout {
public:
    static SheetTruth Build(std::uint64_t seed, bool plantOutliers);

private:
    SheetLayout(std::uint64_t seed, bool plantOutliers);

    SheetTruth Lay();
    enum class Unit : std::uint8_t { Normal, Long, Slanted, Doubled, CornerPair, Band };

    // A stroke of a unit before it is placed: its base relative to the
    // unit's first base on the row's base line, and its shape.
    struct Shape {
        double dx = 0.0;
        double dy = 0.0;
        double slant = 0.0;
        double length = 0.0;
        double thickness = 0.0;
        bool touchesNext = false;
        bool hangs = false;
        PlantedOutlier outlier = PlantedOutlier::None;
    };

    Unit NextUnit() const;
    std::vector<Shape> Shapes(Unit unit);
    std::vector<TruthStroke> Place(const std::vector<Shape> &shapes, bool byGap);
    std::vector<TruthStroke> PlaceNextUnit();
    void StartRow(int row);
    void PlaceTimeMark(int interval);
    TruthStrokeSet &SetFor(int interval);
    void DrawLines();
    void ScatterSpecks();

    double BaseY(int row, double x) const;
    double LineY(int row, double x) const;
    double NextSlant(double limit, double step);
    double OrdinaryLength();
    double OrdinarySlant();
    static double StrokeLength(double mm);

    cv::RNG FRng;
    bool FPlantOutliers;
    SheetTruth FTruth;
    std::vector<double> FRowStart;
    std::vector<double> FRowEnd;
    std::vector<double> FRowSlope;
    int FRow = 0;
    int FIndexInRow = 0;
    double FPreviousBaseX = 0.0;
    double FInkRight = 0.0;
    bool FByGap = true;
    double FSlant = 0.0;
    double FSweepPhase = 0.0;
    int FSwept = 0;
    int FInterval = 0;
    bool FPendingLeftMark = false;
    TruthHyphen FLeftMark;
    // The special units already on the sheet.
    std::set<Unit> FPlaced;
    bool FFull = false;
};
