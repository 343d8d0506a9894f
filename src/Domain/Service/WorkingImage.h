#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <opencv2/core/mat.hpp>

#include <QString>

#include "Domain/Service/FilterChain.h"

// The pixels that sheet analysis reads and filters: 8-bit grey or 8-bit
// three-channel colour (stored blue, green, red), with the resolution of the
// file they came from (0 = unknown). Every change of the pixels moves the
// generation on, so the MD5 text of the pixels is computed at most once per
// generation. The image also records the filters run on it since it was last
// replaced, so a caller can tell which filter chain prepared it.
class WorkingImage {
public:
    enum class Filter : std::uint8_t {
        WhiteBalance,
        ZeShold,
        Blur,
        ConvertToGray,
        Openning,
        ThresholdAdaptive,
        RemovePixels,
        Resample
    };

    WorkingImage() = default;
    // Takes a copy of pixels (CV_8UC1 or CV_8UC3); raises EArgumentException
    // for any other type or a negative resolution.
    WorkingImage(const cv::Mat &pixels, int dpiX, int dpiY);
    // The same, taking the pixels over without a copy when nothing else
    // shares their buffer (a freshly decoded image).
    WorkingImage(cv::Mat &&pixels, int dpiX, int dpiY);

    WorkingImage(const WorkingImage &) = delete;
    WorkingImage &operator=(const WorkingImage &) = delete;
    WorkingImage(WorkingImage &&) noexcept = default;
    WorkingImage &operator=(WorkingImage &&) noexcept = default;

    // Replaces pixels and resolution by a copy of the given ones and forgets
    // the filters run so far.
    void Replace(const cv::Mat &pixels, int dpiX, int dpiY);
    // The same with the pixels and resolution of another working image,
    // without a copy: the two share the pixel buffer until one of them writes
    // a pixel, which copies it first.
    void Replace(const WorkingImage &source);

    const cv::Mat &Pixels() const { return FPixels; }
    int Width() const { return FPixels.cols; }
    int Height() const { return FPixels.rows; }
    int DpiX() const { return FDpiX; }
    int DpiY() const { return FDpiY; }
    bool IsGrey() const { return FPixels.channels() == 1; }
    bool IsEmpty() const { return FPixels.empty(); }

    std::uint64_t Generation() const { return FGeneration; }

    // Lowercase hexadecimal MD5 of the size, the pixel format and the MD5 of
    // each band of 64 pixel rows (the bands hashed in parallel): equal images
    // give equal text, any pixel change another text. The text only tells
    // images apart while the program runs; it is never stored.
    QString Hash() const;

    // First byte of a row (one byte per pixel when grey, three when colour).
    const std::uint8_t *ScanLine(int row) const;

    // The grey level of a grey image, the red channel of a colour one.
    std::uint8_t PixelColor(int x, int y) const;

    // Writes a colour given as 0x00BBGGRR; a grey image takes its luminance.
    void SetPixel(int x, int y, std::uint32_t color);

    // The filter chain the pixels went through since the last replacement.
    FilterChain AppliedChain() const;

private:
    friend class ImageFilters;

    struct FilterRun {
        Filter filter;
        double radius;
    };

    // Adopts the result of a filter (which must not share its buffer with
    // anything else) and records the run.
    void ApplyFilter(Filter filter, double radius, cv::Mat result);
    // Records the run of a filter that left the pixels as they were.
    void RecordFilter(Filter filter, double radius);
    void SetDpi(int dpiX, int dpiY);
    void CheckInside(int x, int y) const;

    cv::Mat FPixels;
    int FDpiX = 0;
    int FDpiY = 0;
    std::uint64_t FGeneration = 0;
    std::vector<FilterRun> FFilters;
    mutable QString FHash;
    mutable std::optional<std::uint64_t> FHashGeneration;
};
