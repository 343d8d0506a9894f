#include "Domain/Service/BlackRegions.h"

#include <map>
#include <vector>

#include <gtest/gtest.h>
#include <opencv2/imgproc.hpp>

#include "Domain/Model/PlatformExceptions.h"

namespace {

BlackRegions Label(const cv::Mat &pixels) {
    return BlackRegions(pixels.cols, pixels.rows,
                        [&pixels](int row) { return pixels.ptr<std::uint8_t>(row); });
}

// OpenCV's eight-connected components of the black pixels, renumbered by
// their first pixel in the row-by-row scan.
cv::Mat ReferenceRegions(const cv::Mat &pixels, int &count) {
    cv::Mat labels;
    cv::connectedComponents(pixels == 0, labels, 8, CV_32S);
    std::map<int, int> numbers{{0, 0}};
    for (int y = 0; y < labels.rows; ++y)
        for (int x = 0; x < labels.cols; ++x) {
            int &label = labels.at<int>(y, x);
            label = numbers.emplace(label, static_cast<int>(numbers.size())).first->second;
        }
    count = static_cast<int>(numbers.size()) - 1;
    return labels;
}

struct RandomInkCase {
    int width;
    int height;
    double ink;
};

// Random ink at several densities, on sizes whose runs reach both sides of
// the image: every pixel must fall in the region OpenCV gives it.
TEST(BlackRegions, NumbersTheEightConnectedRegionsByTheirFirstPixel) {
    // The taller ones are labelled in bands of rows joined at their seams.
    const RandomInkCase cases[] = {{37, 23, 0.1},  {37, 23, 0.45}, {37, 23, 0.7}, {1, 40, 0.5},
                                   {40, 1, 0.5},   {2, 2, 1.0},    {5, 3, 0.0},   {301, 200, 0.45},
                                   {97, 260, 0.6}, {64, 193, 0.3}, {3, 500, 0.7}, {120, 129, 1.0}};
    cv::RNG rng(11);
    for (const RandomInkCase &c : cases) {
        cv::Mat pixels(c.height, c.width, CV_8UC1);
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x)
                pixels.at<uchar>(y, x) = rng.uniform(0.0, 1.0) < c.ink ? 0 : 255;
        int count = 0;
        const cv::Mat expected = ReferenceRegions(pixels, count);
        const BlackRegions regions = Label(pixels);
        EXPECT_EQ(count, regions.Count()) << c.width << " x " << c.height << ", " << c.ink;
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x)
                ASSERT_EQ(expected.at<int>(y, x), regions.RegionAt(x, y))
                    << "(" << x << ", " << y << ") of " << c.width << " x " << c.height << ", "
                    << c.ink;
    }
}

// A comb whose teeth hang from a bar near the bottom: each tooth starts a
// region of its own, and only the bar, far below, makes them one, numbered
// by the first tooth.
TEST(BlackRegions, JoinsRegionsThatMeetFarBelowTheirStart) {
    cv::Mat pixels(300, 50, CV_8UC1, cv::Scalar(255));
    for (int x = 1; x < 50; x += 4)
        pixels(cv::Rect(x, 0 + x % 3, 1, 280)).setTo(0);
    pixels(cv::Rect(0, 279, 50, 1)).setTo(0);
    pixels.at<uchar>(290, 10) = 0;
    const BlackRegions regions = Label(pixels);
    EXPECT_EQ(2, regions.Count());
    for (int x = 1; x < 50; x += 4)
        EXPECT_EQ(1, regions.RegionAt(x, 100)) << x;
    EXPECT_EQ(2, regions.RegionAt(10, 290));
}

TEST(BlackRegions, KeepsEachRowAsMaximalRunsLeftToRight) {
    // A run ending on the right side and one starting on the left side of
    // the next row are not neighbours.
    cv::Mat pixels(2, 8, CV_8UC1, cv::Scalar(255));
    pixels(cv::Rect(4, 0, 4, 1)).setTo(0);
    pixels.at<uchar>(1, 0) = 0;
    pixels.at<uchar>(1, 3) = 0; // diagonal to the run above
    const BlackRegions regions = Label(pixels);

    std::vector<std::vector<int>> runs;
    for (int y = 0; y < 2; ++y)
        for (const BlackRegions::Run &run : regions.RowRuns(y))
            runs.push_back({y, run.Start, run.End, run.Region});
    EXPECT_EQ((std::vector<std::vector<int>>{{0, 4, 7, 1}, {1, 0, 0, 2}, {1, 3, 3, 1}}), runs);
    EXPECT_EQ(2, regions.Count());
    EXPECT_EQ(nullptr, regions.RunAt(2, 0));
    EXPECT_EQ(4, regions.RunAt(7, 0)->Start);
    EXPECT_EQ(0, regions.RegionAt(1, 1));
}

TEST(BlackRegions, RefusesImagesWithMorePixelsThanLabels) {
    const BlackRegions::RowReader unread = [](int) -> const std::uint8_t * {
        ADD_FAILURE() << "a row was read";
        return nullptr;
    };
    EXPECT_THROW(BlackRegions(46341, 46341, unread), EArgumentOutOfRangeException);
    EXPECT_EQ(0, BlackRegions(0, 0, unread).Count());
}

} // namespace
