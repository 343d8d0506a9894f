#pragma once

#include <cstdint>

#include <opencv2/core/mat.hpp>

#include <QString>

#include "SheetTruth.h"

// Draws a synthetic palographic sheet in 8-bit grey: paper with noise and an
// uneven illumination, ink strokes, time marks, specks and a band as the
// layout gives them, and saves it as a JPEG that carries its resolution. The
// page is 8.435 x 12.554419 inches; at 600 dpi it is the same page as at 200
// dpi, every coordinate and pen width three times larger.
class SheetGenerator {
public:
    struct Options {
        std::uint64_t Seed = 1;
        int Dpi = 200;
        bool PlantOutliers = false;
    };

    // Raises EArgumentOutOfRangeException for a resolution below 1.
    explicit SheetGenerator(const Options &options);

    const SheetTruth &Truth() const { return FTruth; }

    cv::Mat Draw() const;

    // Writes the page as a JPEG of quality 90 and returns its truth.
    const SheetTruth &Save(const QString &fileName) const;

private:
    Options FOptions;
    SheetTruth FTruth;
};
