#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

// The eight-connected black (0) regions of an image of one byte per pixel,
// kept as the runs of black pixels of each row. Regions are numbered 1, 2,
// ... in the order of their first pixel in the row-by-row scan (topmost, then
// leftmost); 0 stands for the background. Labelling reads each row once and
// handles black pixels run by run, so its cost follows the ink, not the page;
// bands of rows are labelled in parallel and joined at their seams.
class BlackRegions {
public:
    // Columns Start to End, inclusive, of one row, all in region Region.
    struct Run {
        std::int32_t Start;
        std::int32_t End;
        std::int32_t Region;
    };

    // The first byte of a row.
    using RowReader = std::function<const std::uint8_t *(int row)>;

    // No image: no rows, no regions.
    BlackRegions() = default;
    // Labels rows 0 to height - 1 of width bytes each, read through rowReader.
    // Raises EArgumentOutOfRangeException for an image of more than 2^31 - 1
    // pixels.
    BlackRegions(int width, int height, const RowReader &rowReader);

    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    int Count() const { return FCount; }

    // The runs of a row, left to right. Rows and pixels asked for lie inside
    // the image.
    std::span<const Run> RowRuns(int row) const;
    // The run that holds pixel (x, y), or nullptr for background.
    const Run *RunAt(int x, int y) const;
    // The region of pixel (x, y); 0 for background.
    std::int32_t RegionAt(int x, int y) const;

private:
    int FWidth = 0;
    int FHeight = 0;
    int FCount = 0;
    // Row r's runs are FRuns[FRowStart[r]] up to FRuns[FRowStart[r + 1]].
    std::vector<Run> FRuns;
    std::vector<std::size_t> FRowStart{0};
};
