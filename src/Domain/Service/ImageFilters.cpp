/*
 * Runs each sheet filter on a WorkingImage with OpenCV. A method reads the image's current pixels,
 * builds a new matrix and hands it to ApplyFilter with its filter tag and parameter, so the image
 * swaps its pixels and records the step in one call. The helpers above hold a per-channel
 * percentile scan and a banded Gaussian adaptive threshold. WhiteBalance, Blur, Openning,
 * ThresholdAdaptive and RemovePixels call the pump once at their end. ZeShold reports progress and
 * then calls finishWork, while ConvertToGray, Resample and Save call no callback.
 */
#include "Domain/Service/ImageFilters.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include <opencv2/core/utility.hpp>
#include <opencv2/imgproc.hpp>

#include "Domain/Model/Arredondar.h"
#include "Domain/Model/PlatformExceptions.h"
#include "Domain/Service/BlackRegions.h"
#include "Domain/Service/ImageFile.h"

namespace {

using Filter = WorkingImage::Filter;

// Resample's target resolution; with the page size below it gives a box of 1687 x 2511 pixels (200
// x 8.435 = 1687, and 200 x 12.554419 = 2510.88 rounds to 2511).
constexpr int kResampleDpi = 200;
constexpr double kPageWidthInches = 8.435;
constexpr double kPageHeightInches = 12.554419;
// RemovePixels whitens a black component of up to this many pixels: one of 20 pixels goes, one of
// 21 stays.
constexpr int kNoiseMaxPixels = 20;
constexpr int kAdaptiveBlockSize = 17;
constexpr int kAdaptiveConstant = 5;
// Rows per parallel task in AdaptiveThreshold; each band also reads up to 8 rows (half the 17-row
// block) above and below itself.
constexpr int kAdaptiveRowsPerBand = 64;
// Rows thresholded between two rounds of progress reports.
constexpr int kZeSholdRowsPerStep = 128;

cv::Scalar White(const cv::Mat &pixels) {
    return pixels.channels() == 1 ? cv::Scalar(255) : cv::Scalar(255, 255, 255);
}

void Whiten(uchar *pixel, int channels) {
    std::fill_n(pixel, channels, uchar{255});
}

// The smallest level at or below which 99.5 % of a channel's pixels lie.
std::array<int, 3> WhiteLevels(const cv::Mat &pixels) {
    const int channels = pixels.channels();
    // One histogram per channel, filled in a single pass: the bytes of a row interleave the
    // channels, so byte i belongs to channel i % channels.
    std::vector<std::array<std::int64_t, 256>> histograms(static_cast<size_t>(channels));
    for (auto &h : histograms)
        h.fill(0);
    for (int r = 0; r < pixels.rows; ++r) {
        const uchar *row = pixels.ptr<uchar>(r);
        for (int i = 0; i < pixels.cols * channels; ++i)
            ++histograms[static_cast<size_t>(i % channels)][row[i]];
    }
    const std::int64_t total = static_cast<std::int64_t>(pixels.rows) * pixels.cols;
    std::array<int, 3> levels{0, 0, 0};
    for (size_t c = 0; c < histograms.size(); ++c) {
        std::int64_t below = 0;
        int level = 0;
        // The scan stops at the first level where the count up to and including it reaches 99.5 %
        // of the pixels, or at 255. With 1000 pixels, 990 at 100 and 10 at 240, the count at level
        // 100 is 990, still under 995, so the scan goes on to 240. With 996 of them at 0 it stops
        // at level 0.
        while (level < 255 &&
               (below + histograms[c][static_cast<size_t>(level)]) * 1000 < total * 995)
            below += histograms[c][static_cast<size_t>(level++)];
        levels[c] = level;
    }
    return levels;
}

// cv::adaptiveThreshold with a Gaussian-weighted neighbourhood, binary type,
// maximum 255, block 17 and constant 5, band by band in parallel: the
// Gaussian mean is taken in floating point and rounded back to 8 bits, as
// OpenCV takes it, and a pixel becomes 255 when it is above that mean minus
// 5. Each band converts its rows and the rows its blur reads around them,
// inside the image, into a buffer of its own; the blur reads those rows and
// replicates only the image's own edges, so every pixel gets the value a blur
// of the whole image gives it, with no image-sized buffer of levels.
cv::Mat AdaptiveThreshold(const cv::Mat &grey) {
    constexpr int reach = kAdaptiveBlockSize / 2;
    cv::Mat result(grey.size(), CV_8UC1);
    // Ceiling division: 1000 rows give 16 bands, the last covering rows 960 to 999.
    const int bands = (grey.rows + kAdaptiveRowsPerBand - 1) / kAdaptiveRowsPerBand;
    cv::parallel_for_(cv::Range(0, bands), [&](const cv::Range &range) {
        cv::Mat levels;
        cv::Mat blurred;
        cv::Mat mean;
        for (int b = range.start; b < range.end; ++b) {
            const int first = b * kAdaptiveRowsPerBand;
            const int last = std::min(grey.rows, first + kAdaptiveRowsPerBand);
            // For band 1 of a tall image, rows 64 to 127 are thresholded, rows 56 to 135 are
            // converted, and the blur runs on rows 8 to 71 of that buffer, reading the rows around
            // them as border.
            const int top = std::max(0, first - reach);
            grey.rowRange(top, std::min(grey.rows, last + reach)).convertTo(levels, CV_32F);
            cv::GaussianBlur(levels.rowRange(first - top, last - top), blurred,
                             cv::Size(kAdaptiveBlockSize, kAdaptiveBlockSize), 0, 0,
                             cv::BORDER_REPLICATE);
            blurred.convertTo(mean, CV_8U);
            for (int r = first; r < last; ++r) {
                const uchar *pixel = grey.ptr<uchar>(r);
                const uchar *around = mean.ptr<uchar>(r - first);
                uchar *out = result.ptr<uchar>(r);
                // The difference is taken in int and may be negative: a pixel of 100 against a
                // mean of 104 gives -4 > -5 and turns white, while against a mean of 105 it gives
                // -5 and turns black.
                for (int c = 0; c < grey.cols; ++c)
                    out[c] = pixel[c] - around[c] > -kAdaptiveConstant ? 255 : 0;
            }
        }
    });
    return result;
}

} // namespace

ImageFilters::ImageFilters(Pump pump, Progress progress, Pump finishWork)
    : FPump(std::move(pump)), FProgress(std::move(progress)), FFinishWork(std::move(finishWork)) {
}

void ImageFilters::WhiteBalance(WorkingImage &image) const {
    const cv::Mat &source = image.Pixels();
    const int channels = source.channels();
    const std::array<int, 3> levels = WhiteLevels(source);
    // A one-row table of 256 entries with `channels` bytes each: cv::LUT maps every channel of a
    // pixel through the matching channel of the table.
    cv::Mat table(1, 256, CV_8UC(channels));
    for (int v = 0; v < 256; ++v) {
        for (int c = 0; c < channels; ++c) {
            // A channel that is black almost everywhere has no white to stretch.
            const int level = levels[static_cast<size_t>(c)];
            // Each channel is stretched so its level becomes 255, and brighter values clip: with
            // level 240, value 120 maps to 127.5 and is rounded to 128, while 250 maps to 265.6
            // and is held at 255.
            const auto mapped =
                level == 0 ? v : std::min<std::int64_t>(255, RoundHalfEven(v * 255.0 / level));
            table.ptr<uchar>(0)[v * channels + c] = static_cast<uchar>(mapped);
        }
    }
    cv::Mat result;
    cv::LUT(source, table, result);
    image.ApplyFilter(Filter::WhiteBalance, 0.0, std::move(result));
    PumpMessages();
}

void ImageFilters::ZeShold(WorkingImage &image) const {
    cv::Mat result = image.Pixels().clone();
    const int channels = result.channels();
    // The red channel of a colour pixel stored blue, green, red.
    const int red = channels == 3 ? 2 : 0;
    const int height = result.rows;
    const int width = result.cols;
    const auto threshold = [&](const cv::Range &rows) {
        for (int r = rows.start; r < rows.end; ++r) {
            uchar *row = result.ptr<uchar>(r);
            std::int64_t sum = 0;
            for (int c = 0; c < width; ++c)
                sum += row[c * channels + red];
            // Integer mean of the red channel over the row: red values 10, 20 and 31 sum to 61
            // with a mean of 20, so the pixels at 20 and 31 turn white and the one at 10 keeps its
            // colour.
            const std::int64_t mean = sum / width;
            for (int c = 0; c < width; ++c) {
                if (row[c * channels + red] >= mean)
                    Whiten(row + c * channels, channels);
            }
        }
    };
    // Rows are independent: a band of them is thresholded in parallel, then
    // the progress of each of its rows is reported here, in order.
    for (int first = 0; first < height; first += kZeSholdRowsPerStep) {
        const int last = std::min(height, first + kZeSholdRowsPerStep);
        cv::parallel_for_(cv::Range(first, last), threshold);
        // Progress is sent after each band, once for each of its rows: with 200 rows, row 150
        // reports 75.
        if (FProgress)
            for (int r = first; r < last; ++r)
                FProgress(static_cast<int>(r * (100.0 / height)));
    }
    image.ApplyFilter(Filter::ZeShold, 0.0, std::move(result));
    if (FProgress)
        FProgress(100);
    if (FFinishWork)
        FFinishWork();
}

void ImageFilters::Blur(WorkingImage &image, double radius) const {
    cv::Mat result;
    // An empty size lets OpenCV derive the kernel from sigma, and the same sigma is used along
    // both axes.
    cv::GaussianBlur(image.Pixels(), result, cv::Size(), radius, radius);
    image.ApplyFilter(Filter::Blur, radius, std::move(result));
    PumpMessages();
}

void ImageFilters::ConvertToGray(WorkingImage &image) const {
    // A grey image is already what the conversion would give.
    if (image.IsGrey()) {
        // Records the step without replacing the pixels.
        image.RecordFilter(Filter::ConvertToGray, 0.0);
        return;
    }
    cv::Mat result;
    cv::cvtColor(image.Pixels(), result, cv::COLOR_BGR2GRAY);
    image.ApplyFilter(Filter::ConvertToGray, 0.0, std::move(result));
}

void ImageFilters::Openning(WorkingImage &image) const {
    cv::Mat result;
    // Erosion then dilation with a 3 x 3 square removes bright details narrower than 3 pixels.
    cv::morphologyEx(image.Pixels(), result, cv::MORPH_OPEN,
                     cv::getStructuringElement(cv::MORPH_RECT, cv::Size(3, 3)));
    image.ApplyFilter(Filter::Openning, 0.0, std::move(result));
    PumpMessages();
}

void ImageFilters::ThresholdAdaptive(WorkingImage &image) const {
    // The threshold reads the RGB-to-grey luminance of the image. A grey image
    // expanded to three equal channels converts back to the same levels, so it
    // is read as it is.
    cv::Mat grey;
    if (image.IsGrey())
        grey = image.Pixels();
    else
        cv::cvtColor(image.Pixels(), grey, cv::COLOR_BGR2GRAY);
    cv::Mat result = AdaptiveThreshold(grey);
    image.ApplyFilter(Filter::ThresholdAdaptive, 0.0, std::move(result));
    PumpMessages();
}

void ImageFilters::RemovePixels(WorkingImage &image) const {
    const cv::Mat &source = image.Pixels();
    // One byte per pixel, 0 exactly where the pixel is pure black.
    cv::Mat levels;
    if (image.IsGrey()) {
        levels = source;
    } else {
        cv::Mat black;
        // inRange gives 255 for pure black pixels and 0 elsewhere; the negation turns that into 0
        // for black and 255 for any other colour.
        cv::inRange(source, cv::Scalar(0, 0, 0), cv::Scalar(0, 0, 0), black);
        cv::bitwise_not(black, levels);
    }
    const BlackRegions regions(levels.cols, levels.rows,
                               [&levels](int row) { return levels.ptr<std::uint8_t>(row); });
    // Pixel count per region id, with one slot more than Count() so that an id equal to Count()
    // fits. Runs are inclusive, so a run from column 4 to 9 adds 6. A region whose runs add up to
    // 12 pixels is whitened below; one with 21 is kept.
    std::vector<int> sizes(static_cast<size_t>(regions.Count()) + 1, 0);
    for (int r = 0; r < regions.Height(); ++r)
        for (const BlackRegions::Run &run : regions.RowRuns(r))
            sizes[static_cast<size_t>(run.Region)] += run.End - run.Start + 1;

    cv::Mat result(source.size(), source.type());
    const int channels = result.channels();
    // Each task copies and edits only its own rows of result, and only reads sizes and regions.
    cv::parallel_for_(cv::Range(0, regions.Height()), [&](const cv::Range &rows) {
        for (int r = rows.start; r < rows.end; ++r) {
            uchar *row = result.ptr<uchar>(r);
            std::copy_n(source.ptr<uchar>(r), static_cast<size_t>(result.cols) * channels, row);
            for (const BlackRegions::Run &run : regions.RowRuns(r))
                if (sizes[static_cast<size_t>(run.Region)] <= kNoiseMaxPixels)
                    std::fill_n(row + run.Start * channels, (run.End - run.Start + 1) * channels,
                                uchar{255});
        }
    });
    if (channels != 1)
        cv::cvtColor(result, result, cv::COLOR_BGR2GRAY);
    image.ApplyFilter(Filter::RemovePixels, 0.0, std::move(result));
    PumpMessages();
}

void ImageFilters::Resample(WorkingImage &image) const {
    image.SetDpi(kResampleDpi, kResampleDpi);
    if (image.IsEmpty())
        return;
    const auto boxWidth = RoundHalfEven(kResampleDpi * kPageWidthInches);
    const auto boxHeight = RoundHalfEven(kResampleDpi * kPageHeightInches);
    const std::int64_t width = image.Width();
    const std::int64_t height = image.Height();
    std::int64_t newWidth = boxWidth;
    std::int64_t newHeight = boxHeight;
    // Aspect ratios are compared by cross-multiplying in 64 bits. A 1000 x 1900 image gives
    // 2,511,000 <= 3,205,300, so it fills the box's height: 2511, with width 1000 x 2511 / 1900 =
    // 1321.6, rounded to 1322. The floor of 1 keeps a very thin image at least one pixel wide or
    // high.
    if (width * boxHeight <= height * boxWidth)
        newWidth = std::max<std::int64_t>(
            1, RoundHalfEven(static_cast<double>(width) * static_cast<double>(boxHeight) /
                             static_cast<double>(height)));
    else
        newHeight = std::max<std::int64_t>(
            1, RoundHalfEven(static_cast<double>(height) * static_cast<double>(boxWidth) /
                             static_cast<double>(width)));
    cv::Mat result;
    cv::resize(image.Pixels(), result,
               cv::Size(static_cast<int>(newWidth), static_cast<int>(newHeight)), 0, 0,
               cv::INTER_LANCZOS4);
    image.ApplyFilter(Filter::Resample, 0.0, std::move(result));
}

void ImageFilters::Save(const WorkingImage &image, const QString &fileName, int x1, int y1, int x2,
                        int y2, const TMyBitmapMask &mask) const {
    const cv::Mat &source = image.Pixels();
    // Extents are computed in 64 bits from the corners; x1 = 10 and x2 = 19 give 10 columns,
    // corners included.
    const bool whole = x2 < x1 || y2 < y1;
    const std::int64_t left = whole ? 0 : x1;
    const std::int64_t top = whole ? 0 : y1;
    const std::int64_t width = whole ? source.cols : std::int64_t{x2} - x1 + 1;
    const std::int64_t height = whole ? source.rows : std::int64_t{y2} - y1 + 1;

    // The mask needs at least height rows, and each of those rows at least width entries;
    // cmp_greater_equal compares the unsigned sizes with the signed extents by value.
    const bool covered =
        std::cmp_greater_equal(mask.size(), height) &&
        std::all_of(mask.begin(), mask.begin() + static_cast<std::ptrdiff_t>(height),
                    [width](const std::vector<bool> &row) {
                        return std::cmp_greater_equal(row.size(), width);
                    });
    if (!covered)
        throw EArgumentOutOfRangeException(
            QStringLiteral("A máscara não cobre a área de %1 x %2 pixels a gravar.")
                .arg(width)
                .arg(height));

    const cv::Rect area(static_cast<int>(left), static_cast<int>(top), static_cast<int>(width),
                        static_cast<int>(height));
    // The crop starts white and only its overlap with the image is copied in. For an image 100
    // columns wide, x1 = 90 and x2 = 109 give a 20-column crop whose columns 0 to 9 come from
    // image columns 90 to 99, while the rest stay white. A negative x1 shifts the copied part
    // right in the same way.
    cv::Mat copy(area.height, area.width, source.type(), White(source));
    const cv::Rect inside = area & cv::Rect(0, 0, source.cols, source.rows);
    if (!inside.empty())
        source(inside).copyTo(copy(inside - area.tl()));

    const int channels = copy.channels();
    for (int i = 0; i < copy.rows; ++i) {
        uchar *row = copy.ptr<uchar>(i);
        const std::vector<bool> &maskRow = mask[static_cast<size_t>(i)];
        for (int j = 0; j < copy.cols; ++j) {
            // A false mask entry whitens the crop pixel at that row and column, counted from the
            // rectangle's top-left corner.
            if (!maskRow[static_cast<size_t>(j)])
                Whiten(row + j * channels, channels);
        }
    }
    ImageFile(fileName).WritePng(WorkingImage(copy, image.DpiX(), image.DpiY()));
}

void ImageFilters::PumpMessages() const {
    if (FPump)
        FPump();
}
