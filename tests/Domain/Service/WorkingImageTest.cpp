#include "Domain/Service/WorkingImage.h"

#include <type_traits>
#include <utility>

#include <gtest/gtest.h>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include "Domain/Model/PlatformExceptions.h"

namespace {

cv::Mat Ramp(int width, int height, int type) {
    cv::Mat pixels(height, width, type);
    for (int r = 0; r < height; ++r)
        for (int c = 0; c < width * pixels.channels(); ++c)
            pixels.ptr<uchar>(r)[c] = static_cast<uchar>((r * 7 + c * 3) % 256);
    return pixels;
}

// Detectors read rows through this pointer; writing through it would bypass
// the generation counter.
static_assert(std::is_same_v<decltype(std::declval<const WorkingImage &>().ScanLine(0)),
                             const std::uint8_t *>);

// A freshly decoded image is taken over as it is; pixels that something else
// still shares are copied, so a write through the other holder never reaches
// the working image behind its generation counter.
TEST(WorkingImage, TakesOverOnlyPixelsThatNothingElseShares) {
    cv::Mat fresh = Ramp(30, 40, CV_8UC1);
    const uchar *buffer = fresh.data;
    const WorkingImage adopted(std::move(fresh), 200, 200);
    EXPECT_EQ(buffer, adopted.Pixels().data);

    cv::Mat shared = Ramp(30, 40, CV_8UC3);
    cv::Mat holder = shared;
    const WorkingImage copied(std::move(shared), 200, 200);
    EXPECT_NE(holder.data, copied.Pixels().data);
    const QString hash = copied.Hash();
    holder.setTo(cv::Scalar(0, 0, 0));
    EXPECT_EQ(hash, copied.Hash());
    // The red channel of pixel (2, 3) is its row's byte 2 x 3 + 2.
    EXPECT_EQ((3 * 7 + 8 * 3) % 256, copied.PixelColor(2, 3));

    cv::Mat rows = Ramp(30, 40, CV_8UC1);
    const WorkingImage part(rows.rowRange(5, 10), 200, 200);
    rows.setTo(cv::Scalar(0));
    EXPECT_EQ(5 * 7 % 256, part.PixelColor(0, 0));
    EXPECT_THROW(WorkingImage(cv::Mat(2, 2, CV_16UC1), 200, 200), EArgumentException);
}

TEST(WorkingImage, HashFollowsThePixelsAndNothingElse) {
    WorkingImage image(Ramp(30, 40, CV_8UC1), 200, 200);
    const QString original = image.Hash();
    const std::uint64_t generation = image.Generation();
    EXPECT_EQ(32, original.size());

    // Reads change nothing.
    EXPECT_EQ(7 * 3 % 256, image.PixelColor(0, 3));
    EXPECT_EQ(image.Pixels().ptr<std::uint8_t>(5), image.ScanLine(5));
    EXPECT_EQ(original, image.Hash());
    EXPECT_EQ(generation, image.Generation());

    const std::uint8_t before = image.PixelColor(12, 20);
    image.SetPixel(12, 20, before == 255 ? 0x000000u : 0xFFFFFFu);
    EXPECT_NE(generation, image.Generation());
    EXPECT_NE(original, image.Hash());

    // The same pixels again give the same text, under a new generation.
    const std::uint64_t changed = image.Generation();
    image.SetPixel(12, 20, before * 0x010101u);
    EXPECT_NE(changed, image.Generation());
    EXPECT_EQ(original, image.Hash());

    EXPECT_EQ(original, WorkingImage(Ramp(30, 40, CV_8UC1), 600, 600).Hash());
    // Same bytes, other shape.
    EXPECT_NE(original, WorkingImage(Ramp(30, 40, CV_8UC1).reshape(1, 30), 200, 200).Hash());
}

// A tall image is hashed in bands of rows on several threads: a change in
// any band, or bands in another order, gives another text, and the number of
// threads gives none.
TEST(WorkingImage, HashOfATallImageSeesEveryBandWhateverTheThreads) {
    const cv::Mat pixels = Ramp(50, 300, CV_8UC1);
    WorkingImage image(pixels, 200, 200);
    const QString original = image.Hash();

    const int threads = cv::getNumThreads();
    cv::setNumThreads(1);
    const QString alone = WorkingImage(pixels, 200, 200).Hash();
    cv::setNumThreads(threads);
    EXPECT_EQ(original, alone);

    for (const int row : {0, 63, 64, 200, 299}) {
        const std::uint8_t before = image.PixelColor(49, row);
        image.SetPixel(49, row, before == 255 ? 0x000000u : 0xFFFFFFu);
        EXPECT_NE(original, image.Hash()) << "row " << row;
        image.SetPixel(49, row, before * 0x010101u);
        EXPECT_EQ(original, image.Hash()) << "row " << row;
    }

    cv::Mat swapped;
    cv::vconcat(pixels.rowRange(64, 128), pixels.rowRange(0, 64), swapped);
    cv::vconcat(swapped, pixels.rowRange(128, 300), swapped);
    EXPECT_NE(original, WorkingImage(swapped, 200, 200).Hash());
}

TEST(WorkingImage, ReadsAndWritesGreyLevelOrRedChannel) {
    WorkingImage colour(cv::Mat(2, 2, CV_8UC3, cv::Scalar(10, 20, 30)), 0, 0);
    EXPECT_EQ(30, colour.PixelColor(1, 1));
    colour.SetPixel(1, 0, 0x00A5FFu);
    EXPECT_EQ(cv::Vec3b(0x00, 0xA5, 0xFF), colour.Pixels().at<cv::Vec3b>(0, 1));
    EXPECT_EQ(0xFF, colour.PixelColor(1, 0));

    // A grey image takes the luminance the grey conversion would give.
    WorkingImage grey(cv::Mat(2, 2, CV_8UC1, cv::Scalar(9)), 0, 0);
    const std::uint32_t colours[] = {0x000000u, 0xFFFFFFu, 0x0000FFu,
                                     0x00A5FFu, 0x8000u,   0xFF0000u};
    for (const std::uint32_t c : colours) {
        grey.SetPixel(0, 1, c);
        cv::Mat pixel(1, 1, CV_8UC3, cv::Scalar((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF));
        cv::Mat converted;
        cv::cvtColor(pixel, converted, cv::COLOR_BGR2GRAY);
        EXPECT_EQ(converted.at<uchar>(0, 0), grey.PixelColor(0, 1)) << std::hex << c;
    }
}

TEST(WorkingImage, PixelsOutsideTheImageAreRefused) {
    WorkingImage image(cv::Mat(40, 30, CV_8UC1, cv::Scalar(255)), 200, 200);
    const std::pair<int, int> outside[] = {{-1, 0}, {0, -1}, {30, 0}, {0, 40}};
    for (const auto &[x, y] : outside) {
        EXPECT_THROW(image.PixelColor(x, y), EArgumentOutOfRangeException) << x << ", " << y;
        EXPECT_THROW(image.SetPixel(x, y, 0), EArgumentOutOfRangeException) << x << ", " << y;
    }
    EXPECT_THROW(image.ScanLine(40), EArgumentOutOfRangeException);
    EXPECT_EQ(255, image.PixelColor(29, 39));
}

TEST(WorkingImage, KeepsItsOwnCopyOfEightBitGreyOrColourPixels) {
    cv::Mat source(4, 4, CV_8UC1, cv::Scalar(100));
    WorkingImage image(source, 300, 200);
    source.setTo(0);
    EXPECT_EQ(100, image.PixelColor(2, 2));
    EXPECT_EQ(300, image.DpiX());
    EXPECT_EQ(200, image.DpiY());

    EXPECT_THROW(WorkingImage(cv::Mat(4, 4, CV_16UC1), 200, 200), EArgumentException);
    EXPECT_THROW(WorkingImage(cv::Mat(4, 4, CV_8UC4), 200, 200), EArgumentException);
    EXPECT_THROW(WorkingImage(source, -1, 200), EArgumentException);
    EXPECT_THROW(image.Replace(cv::Mat(4, 4, CV_32FC1), 200, 200), EArgumentException);
    EXPECT_EQ(100, image.PixelColor(2, 2));
}

} // namespace
