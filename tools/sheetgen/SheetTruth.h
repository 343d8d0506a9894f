#pragma once

#include <cstdint>
#include <vector>

// The ground truth of a synthetic sheet, in pixels of the generated image
// (X to the right, Y downward). Ink and paper levels are 8-bit grey values.

struct TruthPoint {
    double X = 0.0;
    double Y = 0.0;
};

struct TruthSegment {
    TruthPoint From;
    TruthPoint To;
};

// A stroke planted to be found suspect.
enum class PlantedOutlier : std::uint8_t {
    None,
    Long,    // 20 mm
    Slanted, // 40 degrees
    Doubled  // one of two 1-pixel strokes drawn 6 pixels apart
};

struct TruthStroke {
    TruthPoint Top;
    TruthPoint Base;
    double Thickness = 0.0;
    // Angle from the vertical; positive when the top leans to the right.
    double SlantDegrees = 0.0;
    int Ink = 0;
    // Meets the next stroke of its set at a corner: the two are one object.
    bool TouchesNext = false;
    // Its top meets the sheet's band: a detector must cut it loose.
    bool HangsFromBand = false;
    PlantedOutlier Outlier = PlantedOutlier::None;
};

// A time mark: a short horizontal stroke at one end of a set's row part.
struct TruthHyphen {
    TruthSegment Segment;
    double Thickness = 0.0;
    int Ink = 0;
};

// The strokes one interval left on one row, left to right, with the line a
// user would draw through them from left to right and the time marks of the
// set (a mark ending the interval on its right; a mark written at the start
// of the next row is the left mark of the set it precedes, or, after the last
// interval, a mark below the last set).
struct TruthStrokeSet {
    int Interval = 0; // 1..5
    int Row = 0;      // 0 = top row
    bool Faint = false;
    std::vector<TruthStroke> Strokes;
    TruthSegment Line;
    std::vector<TruthHyphen> Hyphens;

    // The strokes a detector can tell apart: a touching pair counts once.
    int ObjectCount() const;
};

struct TruthSpeck {
    TruthPoint Centre;
    double Radius = 0.0;
    int Ink = 0;
    // Faint dust under a pixel across, which noise removal takes away; the
    // other specks are ink dots that stay but are far too short for strokes.
    bool Dust = false;
};

struct SheetTruth {
    int Dpi = 0;
    int Width = 0;
    int Height = 0;
    int Paper = 0;
    // Margins as a user marks them: the top one from left to right, the left
    // and right ones from top to bottom, parallel.
    TruthSegment TopMargin;
    TruthSegment LeftMargin;
    TruthSegment RightMargin;
    // Writing order: interval by interval, row by row, left to right.
    std::vector<TruthStrokeSet> Sets;
    std::vector<TruthSpeck> Specks;
    // The thin horizontal band some strokes of one row hang from.
    TruthSegment Band;
    double BandThickness = 0.0;
    int BandInk = 0;
};
