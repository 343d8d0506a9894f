/*
 * Holds the working copy of a sheet's image as an 8-bit grey or 3-channel OpenCV matrix, along
 * with its resolution and the filters applied to it. Every pixel change bumps a generation
 * counter, and Hash recomputes its MD5 only when that counter has moved, so it can be asked for
 * often. Pixel buffers may be shared with other matrices: SetPixel copies a shared buffer before
 * writing, and the rvalue constructor takes a buffer only when nothing else refers to it. Replace
 * starts a new filter history, ApplyFilter and RecordFilter extend it, and AppliedChain tells
 * which known chain the history matches.
 */
#include "Domain/Service/WorkingImage.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include <opencv2/core/utility.hpp>

#include <QCryptographicHash>

#include "Domain/Model/PlatformExceptions.h"

namespace {

// Rows hashed together. The bands are hashed in parallel; their number
// depends on the height only, so the text never depends on the threads.
constexpr int kHashRowsPerBand = 64;

// Only CV_8UC1 and CV_8UC3 pass. A resolution of zero is accepted, so an image that reports no
// density can still be held.
void CheckFormat(const cv::Mat &pixels, int dpiX, int dpiY) {
    if (pixels.type() != CV_8UC1 && pixels.type() != CV_8UC3)
        throw EArgumentException(QStringLiteral(
            "A imagem de trabalho aceita somente pixels de 8 bits em cinza ou em cores."));
    if (dpiX < 0 || dpiY < 0)
        throw EArgumentException(
            QStringLiteral("Resolução inválida para a imagem de trabalho: %1 x %2.")
                .arg(dpiX)
                .arg(dpiY));
}

// The integer weights (of 2^14) that OpenCV's colour-to-grey conversion uses,
// so that a pixel written here matches a converted image.
std::uint8_t Luminance(std::uint32_t red, std::uint32_t green, std::uint32_t blue) {
    // The weights sum to 16384 and 8192 is half of that, so the shift rounds to nearest: white
    // (255, 255, 255) gives 255.
    return static_cast<std::uint8_t>((red * 4899u + green * 9617u + blue * 1868u + 8192u) >> 14);
}

// Whether something else holds the buffer of pixels too (or nothing owns it).
bool IsShared(const cv::Mat &pixels) {
    // A refcount of 1 means this Mat is the only holder. A null u, as for a Mat over external
    // data, is treated as shared as well.
    return pixels.u == nullptr || pixels.u->refcount != 1;
}

} // namespace

WorkingImage::WorkingImage(const cv::Mat &pixels, int dpiX, int dpiY) {
    Replace(pixels, dpiX, dpiY);
}

WorkingImage::WorkingImage(cv::Mat &&pixels, int dpiX, int dpiY) {
    CheckFormat(pixels, dpiX, dpiY);
    // A Mat moved in that still shares its buffer is cloned, so later writes here do not reach the
    // caller's other matrices.
    FPixels = IsShared(pixels) ? pixels.clone() : std::move(pixels);
    FDpiX = dpiX;
    FDpiY = dpiY;
    ++FGeneration;
}

void WorkingImage::Replace(const cv::Mat &pixels, int dpiX, int dpiY) {
    CheckFormat(pixels, dpiX, dpiY);
    // Always a deep copy, and the filter history restarts with the new pixels.
    FPixels = pixels.clone();
    FDpiX = dpiX;
    FDpiY = dpiY;
    FFilters.clear();
    ++FGeneration;
}

void WorkingImage::Replace(const WorkingImage &source) {
    // Shares the source's buffer instead of copying it. SetPixel on either image clones the buffer
    // before its first write. The source's filter history is not carried over.
    FPixels = source.FPixels;
    FDpiX = source.FDpiX;
    FDpiY = source.FDpiY;
    FFilters.clear();
    ++FGeneration;
}

QString WorkingImage::Hash() const {
    if (FHashGeneration != FGeneration) {
        // Only cols * channels bytes of each row are hashed, so any padding past them is left out.
        const auto rowBytes = static_cast<qsizetype>(FPixels.cols) * FPixels.channels();
        // Rounds up: 130 rows give 3 bands, the last of them holding 2 rows.
        const int bands = (FPixels.rows + kHashRowsPerBand - 1) / kHashRowsPerBand;
        std::vector<QByteArray> digests(static_cast<std::size_t>(bands));
        cv::parallel_for_(cv::Range(0, bands), [&](const cv::Range &range) {
            for (int b = range.start; b < range.end; ++b) {
                QCryptographicHash band(QCryptographicHash::Md5);
                const int last = std::min(FPixels.rows, (b + 1) * kHashRowsPerBand);
                for (int r = b * kHashRowsPerBand; r < last; ++r)
                    band.addData(QByteArrayView(FPixels.ptr<char>(r), rowBytes));
                digests[static_cast<std::size_t>(b)] = band.result();
            }
        });
        QCryptographicHash md5(QCryptographicHash::Md5);
        // Width, height and channel count go into the final digest, so images whose rows hold the
        // same bytes in another shape are told apart.
        const std::array<std::int32_t, 3> header{FPixels.cols, FPixels.rows, FPixels.channels()};
        md5.addData(QByteArrayView(reinterpret_cast<const char *>(header.data()),
                                   static_cast<qsizetype>(sizeof(header))));
        for (const QByteArray &digest : digests)
            md5.addData(digest);
        // The hex of an MD5 over the header and the band digests in band order, which is not the
        // MD5 of the raw pixels.
        FHash = QString::fromLatin1(md5.result().toHex());
        FHashGeneration = FGeneration;
    }
    return FHash;
}

const std::uint8_t *WorkingImage::ScanLine(int row) const {
    CheckInside(0, row);
    return FPixels.ptr<std::uint8_t>(row);
}

// On a colour image this returns channel 2, which is red in OpenCV's BGR order.
std::uint8_t WorkingImage::PixelColor(int x, int y) const {
    CheckInside(x, y);
    if (IsGrey())
        return FPixels.at<std::uint8_t>(y, x);
    return FPixels.at<cv::Vec3b>(y, x)[2];
}

void WorkingImage::SetPixel(int x, int y, std::uint32_t color) {
    CheckInside(x, y);
    // color carries red in its low byte, then green, then blue, so 0x0000FF is red and 0xFFFFFF is
    // white.
    const std::uint32_t red = color & 0xFFu;
    const std::uint32_t green = (color >> 8) & 0xFFu;
    const std::uint32_t blue = (color >> 16) & 0xFFu;
    // Pixels shared with another image are copied before the first write.
    if (IsShared(FPixels))
        FPixels = FPixels.clone();
    // A grey image stores the colour's luminance; a colour image stores it as BGR.
    if (IsGrey())
        FPixels.at<std::uint8_t>(y, x) = Luminance(red, green, blue);
    else
        FPixels.at<cv::Vec3b>(y, x) =
            cv::Vec3b(static_cast<std::uint8_t>(blue), static_cast<std::uint8_t>(green),
                      static_cast<std::uint8_t>(red));
    // Each write moves the generation, so the next Hash hashes the image again.
    ++FGeneration;
}

FilterChain WorkingImage::AppliedChain() const {
    static const std::vector<FilterRun> chain600{
        {Filter::WhiteBalance, 0.0}, {Filter::ZeShold, 0.0}, {Filter::Blur, 2.0}};
    static const std::vector<FilterRun> newChain{{Filter::ConvertToGray, 0.0},
                                                 {Filter::Blur, 1.0},
                                                 {Filter::Openning, 0.0},
                                                 {Filter::ThresholdAdaptive, 0.0},
                                                 {Filter::RemovePixels, 0.0}};
    // The history matches a chain only with the same count, the same order and equal radii, and
    // radii are compared exactly.
    const auto same = [this](const std::vector<FilterRun> &chain) {
        return std::equal(FFilters.begin(), FFilters.end(), chain.begin(), chain.end(),
                          [](const FilterRun &a, const FilterRun &b) {
                              return a.filter == b.filter && a.radius == b.radius;
                          });
    };
    if (FFilters.empty())
        return FilterChain::None;
    if (same(chain600))
        return FilterChain::Chain600Dpi;
    if (same(newChain))
        return FilterChain::NewChain;
    return FilterChain::Other;
}

// Takes result without copying it and checks only its format, so a filter may change the size or
// the channel count; the dpi stays as it was.
void WorkingImage::ApplyFilter(Filter filter, double radius, cv::Mat result) {
    CheckFormat(result, FDpiX, FDpiY);
    FPixels = std::move(result);
    RecordFilter(filter, radius);
}

void WorkingImage::RecordFilter(Filter filter, double radius) {
    FFilters.push_back({filter, radius});
    ++FGeneration;
}

// Changes no pixels, so the generation and the cached hash stay as they are.
void WorkingImage::SetDpi(int dpiX, int dpiY) {
    FDpiX = dpiX;
    FDpiY = dpiY;
}

void WorkingImage::CheckInside(int x, int y) const {
    if (x < 0 || y < 0 || x >= FPixels.cols || y >= FPixels.rows)
        throw EArgumentOutOfRangeException(
            QStringLiteral("O pixel (%1, %2) está fora da imagem de %3 x %4.")
                .arg(x)
                .arg(y)
                .arg(FPixels.cols)
                .arg(FPixels.rows));
}
