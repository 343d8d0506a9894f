/*
 * Tests ImageFilters, the filters that prepare a working image: row thresholding, white balance,
 * blur, grey conversion, opening, adaptive thresholding, noise removal, resampling to 200 dpi and
 * saving a masked crop. The inputs are small synthetic images whose results can be worked out by
 * hand, noisy sheets with a stroke, and generated sheets compared with OpenCV's own functions.
 * Further tests check the progress, pump and finish handlers a filter calls and that every filter
 * advances the image's generation. They also check that the image records which of the known
 * chains of filters prepared it.
 */
#include "Domain/Service/ImageFilters.h"

#include <algorithm>
#include <cmath>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <opencv2/imgproc.hpp>

#include <QTemporaryDir>

#include "Domain/Model/PlatformExceptions.h"
#include "Domain/Service/ImageFile.h"
#include "SheetGenerator.h"

namespace {

using Chain = FilterChain;

// Builds a one-row grey image holding the given values.
cv::Mat Row(const std::vector<int> &values) {
    cv::Mat row(1, static_cast<int>(values.size()), CV_8UC1);
    for (size_t i = 0; i < values.size(); ++i)
        row.at<uchar>(0, static_cast<int>(i)) = static_cast<uchar>(values[i]);
    return row;
}

// Flattens every sample row by row, with channels interleaved, for comparison with plain vectors.
std::vector<int> Values(const cv::Mat &pixels) {
    std::vector<int> values;
    for (int r = 0; r < pixels.rows; ++r)
        for (int c = 0; c < pixels.cols * pixels.channels(); ++c)
            values.push_back(pixels.ptr<uchar>(r)[c]);
    return values;
}

// Counts pixels that are neither 0 nor 255; zero means the image is strictly binary.
int CountNotBlackOrWhite(const cv::Mat &grey) {
    return static_cast<int>(grey.total()) - cv::countNonZero(grey == 0) -
           cv::countNonZero(grey == 255);
}

// Paper from 170 to 240 across the image with noise, and a dark 3-pixel stroke.
cv::Mat NoisySheet() {
    // The image has 120 rows and 200 columns; the fixed seed 7 keeps the noise the same on every
    // run.
    cv::Mat sheet(120, 200, CV_8UC1);
    cv::RNG rng(7);
    for (int r = 0; r < sheet.rows; ++r)
        for (int c = 0; c < sheet.cols; ++c)
            sheet.at<uchar>(r, c) =
                cv::saturate_cast<uchar>(170 + c * 70 / sheet.cols + rng.gaussian(4.0));
    // Draws a dark line of value 60 and width 3 from (100, 20) to (104, 100); it crosses y = 60
    // near x = 102.
    cv::line(sheet, {100, 20}, {104, 100}, cv::Scalar(60), 3);
    return sheet;
}

struct ZeSholdCase {
    std::vector<int> row;
    std::vector<int> expected;
};

TEST(ImageFilters, ZeSholdWhitensEveryPixelAtLeastTheIntegerMeanOfItsRow) {
    const ZeSholdCase cases[] = {
        {{10, 11, 12, 200}, {10, 11, 12, 255}}, // mean 58
        {{1, 2}, {255, 255}},                   // 3 div 2 = 1, and 1 >= 1
        {{7, 7, 7, 7}, {255, 255, 255, 255}},   // all at the mean
        {{0, 0, 0, 9}, {0, 0, 0, 255}},         // 9 div 4 = 2
        {{100, 50, 0}, {255, 255, 0}},          // 50 >= 50
    };
    const ImageFilters filters;
    for (const ZeSholdCase &c : cases) {
        WorkingImage image(Row(c.row), 600, 600);
        filters.ZeShold(image);
        // PrintToString puts the failing row into the failure message.
        EXPECT_EQ(c.expected, Values(image.Pixels())) << testing::PrintToString(c.row);
    }

    // Colour pixels are judged by their red channel and whitened whole.
    cv::Mat colour(1, 2, CV_8UC3);
    // OpenCV stores B, G, R, so the red channel is the last value.
    colour.at<cv::Vec3b>(0, 0) = cv::Vec3b(200, 200, 10); // red 10
    colour.at<cv::Vec3b>(0, 1) = cv::Vec3b(0, 0, 30);     // red 30, mean 20
    WorkingImage image(colour, 600, 600);
    filters.ZeShold(image);
    // The first pixel (red 10, below the mean of 20) is left as it was; the second (red 30)
    // becomes white in all three channels.
    EXPECT_EQ((std::vector<int>{200, 200, 10, 255, 255, 255}), Values(image.Pixels()));
}

TEST(ImageFilters, ZeSholdReportsProgressPerRowThenFinishes) {
    std::vector<int> events;
    // The handlers push -1 for the pump, the percent for progress, and -2 for the finish.
    const ImageFilters filters([&events] { events.push_back(-1); },
                               [&events](int percent) { events.push_back(percent); },
                               [&events] { events.push_back(-2); });
    // Three rows of 9: each row's mean is 9, so every pixel turns white and only the handler calls
    // matter.
    WorkingImage image(cv::Mat(3, 5, CV_8UC1, cv::Scalar(9)), 600, 600);
    filters.ZeShold(image);
    // Trunc(r x (100 / 3)), then 100, then the finish handler; no pump.
    EXPECT_EQ((std::vector<int>{0, 33, 66, 100, -2}), events);

    // A tall image is thresholded in parallel, yet every row is reported, in
    // order and on the calling thread.
    const std::thread::id caller = std::this_thread::get_id();
    std::vector<int> percents;
    int elsewhere = 0;
    // Only a progress handler is given; it counts the calls that arrive on a thread other than the
    // caller's.
    const ImageFilters tall({}, [&](int percent) {
        elsewhere += std::this_thread::get_id() != caller ? 1 : 0;
        percents.push_back(percent);
    });
    WorkingImage big(cv::Mat(1000, 5, CV_8UC1, cv::Scalar(9)), 600, 600);
    tall.ZeShold(big);
    std::vector<int> expected;
    for (int r = 0; r < 1000; ++r)
        expected.push_back(static_cast<int>(r * (100.0 / 1000)));
    expected.push_back(100);
    EXPECT_EQ(expected, percents);
    EXPECT_EQ(0, elsewhere);
    // Every row equals its own mean, so the whole image turns white.
    EXPECT_EQ(0, cv::countNonZero(big.Pixels() != 255));
}

TEST(ImageFilters, WhiteBalanceStretchesEachChannelFromItsTopHalfPercent) {
    // 995 pixels at 100 and 5 at 250 in blue; 200 everywhere in green; red
    // black but for 5 pixels.
    cv::Mat pixels(1, 1000, CV_8UC3, cv::Scalar(100, 200, 0));
    for (int i = 0; i < 5; ++i)
        pixels.at<cv::Vec3b>(0, i) = cv::Vec3b(250, 200, 40);
    WorkingImage image(pixels, 600, 600);
    ImageFilters().WhiteBalance(image);
    // Blue's 99.5th percentile is 100: 100 -> 255, 250 saturates. Green's is
    // 200. Red's is 0: nothing to stretch.
    EXPECT_EQ(cv::Vec3b(255, 255, 0), image.Pixels().at<cv::Vec3b>(0, 999));
    EXPECT_EQ(cv::Vec3b(255, 255, 40), image.Pixels().at<cv::Vec3b>(0, 0));

    cv::Mat grey(10, 20, CV_8UC1, cv::Scalar(200));
    grey.at<uchar>(3, 3) = 100;
    WorkingImage greyImage(grey, 600, 600);
    ImageFilters().WhiteBalance(greyImage);
    // A grey image stays one-channel.
    EXPECT_TRUE(greyImage.IsGrey());
    // Its 99.5th percentile is 200, so 200 maps to 255.
    EXPECT_EQ(255, greyImage.PixelColor(0, 0));
    EXPECT_EQ(128, greyImage.PixelColor(3, 3)); // 100 x 255 / 200 = 127.5, to even
}

TEST(ImageFilters, BlurIsGaussianWithSigmaEqualToTheRadius) {
    for (const double radius : {1.0, 2.0}) {
        // A single white column at x = 20 on black, repeated over 41 rows.
        cv::Mat line(1, 41, CV_8UC1, cv::Scalar(0));
        line.at<uchar>(0, 20) = 255;
        cv::Mat pixels;
        cv::repeat(line, 41, 1, pixels);
        WorkingImage image(pixels, 200, 200);
        ImageFilters().Blur(image, radius);
        const double centre = image.PixelColor(20, 20);
        const double next = image.PixelColor(21, 20);
        // For sigma equal to the radius, the neighbour divided by the centre is exp(-1 / (2
        // sigma^2)): 0.607 for radius 1 and 0.882 for radius 2. The tolerance of 0.03 allows for
        // the discrete kernel.
        EXPECT_NEAR(std::exp(-1.0 / (2.0 * radius * radius)), next / centre, 0.03) << radius;
    }
}

TEST(ImageFilters, ConvertToGrayUsesLuminance) {
    cv::Mat pixels(1, 3, CV_8UC3);
    pixels.at<cv::Vec3b>(0, 0) = cv::Vec3b(0, 0, 255);
    pixels.at<cv::Vec3b>(0, 1) = cv::Vec3b(0, 255, 0);
    pixels.at<cv::Vec3b>(0, 2) = cv::Vec3b(255, 0, 0);
    WorkingImage image(pixels, 200, 200);
    ImageFilters().ConvertToGray(image);
    EXPECT_TRUE(image.IsGrey());
    // The weights are 0.299, 0.587 and 0.114: pure red gives 76, green 150 and blue 29.
    EXPECT_EQ((std::vector<int>{76, 150, 29}), Values(image.Pixels()));
}

TEST(ImageFilters, ConvertToGrayLeavesAGreyImageAsItsColourCopyConverts) {
    cv::Mat colour;
    cv::cvtColor(NoisySheet(), colour, cv::COLOR_GRAY2BGR);
    WorkingImage fromColour(colour, 200, 200);
    WorkingImage grey(NoisySheet(), 200, 200);
    ImageFilters().ConvertToGray(fromColour);
    ImageFilters().ConvertToGray(grey);
    EXPECT_TRUE(grey.IsGrey());
    // A grey image is left untouched, and converting its colour copy gives the same values.
    EXPECT_EQ(Values(NoisySheet()), Values(grey.Pixels()));
    EXPECT_EQ(Values(fromColour.Pixels()), Values(grey.Pixels()));
}

TEST(ImageFilters, OpenningRemovesLightSpecksAndKeepsDarkOnes) {
    cv::Mat pixels(9, 18, CV_8UC1, cv::Scalar(0));
    // The left half is black and the right half white; each half holds one speck of the other
    // colour.
    pixels(cv::Rect(9, 0, 9, 9)).setTo(255);
    pixels.at<uchar>(4, 4) = 255; // light speck on black
    pixels.at<uchar>(4, 13) = 0;  // dark speck on white
    WorkingImage image(pixels, 200, 200);
    ImageFilters().Openning(image);
    // PixelColor takes x then y, the reverse of at's row then column.
    EXPECT_EQ(0, image.PixelColor(4, 4));
    EXPECT_EQ(0, image.PixelColor(13, 4));
    EXPECT_EQ(255, image.PixelColor(15, 4));
}

TEST(ImageFilters, ThresholdAdaptiveGivesBlackInkOnWhitePaper) {
    WorkingImage grey(NoisySheet(), 200, 200);
    ImageFilters().ThresholdAdaptive(grey);
    EXPECT_TRUE(grey.IsGrey());
    // The output must be strictly binary, with the stroke black and the paper white on both sides
    // of the brightness gradient.
    EXPECT_EQ(0, CountNotBlackOrWhite(grey.Pixels()));
    EXPECT_EQ(0, grey.PixelColor(102, 60));
    EXPECT_EQ(255, grey.PixelColor(150, 60));
    EXPECT_EQ(255, grey.PixelColor(30, 60));

    // A colour image is thresholded on its luminance and comes out grey.
    cv::Mat colour;
    cv::cvtColor(NoisySheet(), colour, cv::COLOR_GRAY2BGR);
    WorkingImage colourImage(colour, 200, 200);
    ImageFilters().ThresholdAdaptive(colourImage);
    EXPECT_TRUE(colourImage.IsGrey());
    // Equal hashes show the colour path gives the grey result pixel for pixel.
    EXPECT_EQ(grey.Hash(), colourImage.Hash());
}

// The threshold works band by band; every pixel must still be what OpenCV's
// adaptive threshold of the whole image gives, bands' seams and the image's
// edges included, on images smaller and larger than a band and on a
// generated sheet as the chain prepares it.
TEST(ImageFilters, ThresholdAdaptiveIsOpenCvsAdaptiveThresholdOfTheWholeImage) {
    std::vector<cv::Mat> images;
    cv::RNG rng(3);
    // Sizes run from a single pixel to a tall 64 x 640; the blur gives the threshold local
    // structure to work on.
    for (const cv::Size size : {cv::Size(1, 1), cv::Size(7, 300), cv::Size(300, 7),
                                cv::Size(203, 129), cv::Size(64, 640)}) {
        cv::Mat noise(size, CV_8UC1);
        rng.fill(noise, cv::RNG::UNIFORM, 0, 256);
        cv::GaussianBlur(noise, noise, cv::Size(), 1.5);
        images.push_back(noise);
    }
    SheetGenerator::Options options;
    options.PlantOutliers = true;
    WorkingImage sheet(SheetGenerator(options).Draw(), 200, 200);
    const ImageFilters filters;
    // Blur and opening run first, as the chain prepares a sheet before thresholding.
    filters.Blur(sheet, 1.0);
    filters.Openning(sheet);
    images.push_back(sheet.Pixels().clone());

    for (const cv::Mat &pixels : images) {
        cv::Mat expected;
        // A Gaussian-weighted block of 17 and a constant of 5 are the parameters the filter must
        // reproduce.
        cv::adaptiveThreshold(pixels, expected, 255.0, cv::ADAPTIVE_THRESH_GAUSSIAN_C,
                              cv::THRESH_BINARY, 17, 5.0);
        WorkingImage image(pixels, 200, 200);
        filters.ThresholdAdaptive(image);
        ASSERT_EQ(expected.size(), image.Pixels().size());
        EXPECT_EQ(0, cv::countNonZero(expected != image.Pixels()))
            << pixels.cols << " x " << pixels.rows;
    }
}

struct NoiseCase {
    const char *name;
    std::vector<cv::Rect> blobs;
    bool removed;
};

TEST(ImageFilters, RemovePixelsWhitensEightConnectedBlackComponentsUpToTwentyPixels) {
    // 5 x 4 is 20 pixels and is removed; 7 x 3 is 21 and is kept. Two 4 x 3 blocks meeting only at
    // a corner form one 24-pixel component and stay. Two 5 x 2 blocks sharing a side form 20
    // pixels and go.
    const NoiseCase cases[] = {
        {"20 pixels", {{5, 5, 5, 4}}, true},
        {"21 pixels", {{5, 5, 7, 3}}, false},
        {"one pixel", {{9, 9, 1, 1}}, true},
        {"12 + 12 touching at a corner", {{5, 5, 4, 3}, {9, 8, 4, 3}}, false},
        {"10 + 10 touching along a side", {{5, 5, 5, 2}, {5, 7, 5, 2}}, true},
    };
    for (const NoiseCase &c : cases) {
        cv::Mat pixels(30, 40, CV_8UC1, cv::Scalar(255));
        for (const cv::Rect &blob : c.blobs)
            pixels(blob).setTo(0);
        WorkingImage image(pixels, 200, 200);
        ImageFilters().RemovePixels(image);
        // A kept component keeps every black pixel; a removed one leaves none.
        EXPECT_EQ(c.removed ? 0 : cv::countNonZero(pixels == 0),
                  cv::countNonZero(image.Pixels() == 0))
            << c.name;
    }

    // Only pure black is noise; a colour image comes out grey.
    cv::Mat colour(30, 40, CV_8UC3, cv::Scalar(255, 255, 255));
    colour(cv::Rect(2, 2, 2, 2)).setTo(cv::Scalar(0, 0, 0));
    colour(cv::Rect(20, 2, 2, 2)).setTo(cv::Scalar(1, 1, 1));
    colour(cv::Rect(30, 2, 2, 2)).setTo(cv::Scalar(0, 0, 255));
    WorkingImage image(colour, 200, 200);
    ImageFilters().RemovePixels(image);
    EXPECT_TRUE(image.IsGrey());
    // Pure black goes. Value 1 stays, because only 0 counts as black. Pure red becomes grey 76 and
    // is not black either.
    EXPECT_EQ(255, image.PixelColor(2, 2));
    EXPECT_EQ(1, image.PixelColor(20, 2));
    EXPECT_EQ(76, image.PixelColor(30, 2));
}

struct ResampleCase {
    int width;
    int height;
    int expectedWidth;
    int expectedHeight;
};

TEST(ImageFilters, ResampleFitsThePageAtTwoHundredDpiKeepingTheAspect) {
    // The page at 200 dpi is 1687 x 2511, and the scale is the smaller of the width and height
    // ratios. For A4 at 300 dpi the scale is 1687 / 2480 = 0.680, giving a height of 3508 x 0.680
    // = 2386. 100 x 150 is enlarged by 2511 / 150 = 16.74, giving a width of 1674.
    const ResampleCase cases[] = {
        {2480, 3508, 1687, 2386},                          // A4 at 300 dpi: width-bound
        {3000, 1000, 1687, 562},  {1000, 3000, 837, 2511}, // height-bound
        {100, 150, 1674, 2511},                            // enlarged
        {1687, 2511, 1687, 2511},
    };
    for (const ResampleCase &c : cases) {
        WorkingImage image(cv::Mat(c.height, c.width, CV_8UC1, cv::Scalar(90)), 300, 300);
        ImageFilters().Resample(image);
        EXPECT_EQ(c.expectedWidth, image.Width()) << c.width << " x " << c.height;
        EXPECT_EQ(c.expectedHeight, image.Height()) << c.width << " x " << c.height;
        EXPECT_EQ(200, image.DpiX());
        EXPECT_EQ(200, image.DpiY());
        // A uniform image stays 90 after interpolation.
        EXPECT_EQ(90, image.PixelColor(image.Width() / 2, image.Height() / 2));
    }

    // An empty image stays empty but still takes 200 dpi.
    WorkingImage empty;
    ImageFilters().Resample(empty);
    EXPECT_TRUE(empty.IsEmpty());
    EXPECT_EQ(200, empty.DpiX());
}

class ImageFiltersSave : public testing::Test {
protected:
    // Pixel (r, c) holds r x 10 + c, so every saved value shows where it came from. The 300 dpi
    // lets Saved check that the file keeps the density.
    ImageFiltersSave() : FImage(Numbered(), 300, 300) {}

    static cv::Mat Numbered() {
        cv::Mat pixels(8, 10, CV_8UC1);
        for (int r = 0; r < 8; ++r)
            for (int c = 0; c < 10; ++c)
                pixels.at<uchar>(r, c) = static_cast<uchar>(r * 10 + c);
        return pixels;
    }

    // Saves the area from (x1, y1) to (x2, y2) through the mask, then reads the file back.
    cv::Mat Saved(int x1, int y1, int x2, int y2, const TMyBitmapMask &mask) {
        const QString file = FDir.filePath("saved.png");
        ImageFilters().Save(FImage, file, x1, y1, x2, y2, mask);
        const WorkingImage saved = ImageFile(file).Read();
        EXPECT_EQ(300, saved.DpiX());
        return saved.Pixels().clone();
    }

    // The mask is indexed [row][column]: height rows of width entries, all set to keep.
    static TMyBitmapMask Full(int width, int height) {
        return TMyBitmapMask(static_cast<size_t>(height),
                             std::vector<bool>(static_cast<size_t>(width), true));
    }

    QTemporaryDir FDir;
    WorkingImage FImage;
};

TEST_F(ImageFiltersSave, CropsBothCornersIncluded) {
    // x runs 2 to 5 and y 1 to 3, both ends included: 4 x 3 pixels starting at 1 x 10 + 2 = 12.
    EXPECT_EQ((std::vector<int>{12, 13, 14, 15, 22, 23, 24, 25, 32, 33, 34, 35}),
              Values(Saved(2, 1, 5, 3, Full(4, 3))));
}

TEST_F(ImageFiltersSave, FillsWhiteOutsideTheImageAndWhereTheMaskIsFalse) {
    TMyBitmapMask mask = Full(4, 3);
    mask[2][3] = false;
    // The area spans x -2 to 1 and y -1 to 1. Row -1 and columns -2 and -1 lie outside the image
    // and are white. mask[2][3] clears pixel (1, 1), value 11, to white.
    EXPECT_EQ((std::vector<int>{255, 255, 255, 255, 255, 255, 0, 1, 255, 255, 10, 255}),
              Values(Saved(-2, -1, 1, 1, mask)));
}

TEST_F(ImageFiltersSave, KeepsTheWholeImageWhenTheCornersAreReversed) {
    const QString hash = FImage.Hash();
    // Here x2 is less than x1, so the whole 10 x 8 image is saved and the image itself is left
    // unchanged.
    EXPECT_EQ(Values(Numbered()), Values(Saved(5, 5, 4, 9, Full(10, 8))));
    EXPECT_EQ(hash, FImage.Hash());
}

TEST_F(ImageFiltersSave, RefusesAMaskThatDoesNotCoverTheArea) {
    // The area is 4 wide and 3 high: a 4 x 2 mask lacks a row, and a 3 x 3 mask lacks a column.
    // Neither call writes the file.
    EXPECT_THROW(ImageFilters().Save(FImage, FDir.filePath("x.png"), 0, 0, 3, 2, Full(4, 2)),
                 EArgumentOutOfRangeException);
    EXPECT_THROW(ImageFilters().Save(FImage, FDir.filePath("x.png"), 0, 0, 3, 2, Full(3, 3)),
                 EArgumentOutOfRangeException);
    EXPECT_FALSE(QFile::exists(FDir.filePath("x.png")));
}

TEST(ImageFilters, LongFiltersPumpOnceWhenTheyFinish) {
    int pumps = 0;
    // Only the pump handler is given.
    const ImageFilters filters([&pumps] { ++pumps; });
    WorkingImage image(NoisySheet(), 200, 200);
    const struct {
        const char *name;
        std::function<void()> run;
        int pumps;
    } cases[] = {
        {"WhiteBalance", [&] { filters.WhiteBalance(image); }, 1},
        {"Blur", [&] { filters.Blur(image, 1.0); }, 1},
        {"Openning", [&] { filters.Openning(image); }, 1},
        {"ThresholdAdaptive", [&] { filters.ThresholdAdaptive(image); }, 1},
        {"RemovePixels", [&] { filters.RemovePixels(image); }, 1},
        {"ConvertToGray", [&] { filters.ConvertToGray(image); }, 0},
        {"Resample", [&] { filters.Resample(image); }, 0},
    };
    // Each of the first five filters pumps exactly once; grey conversion and resampling do not
    // pump here.
    for (const auto &c : cases) {
        pumps = 0;
        c.run();
        EXPECT_EQ(c.pumps, pumps) << c.name;
    }
}

TEST(ImageFilters, EveryFilterMovesTheGenerationOn) {
    const ImageFilters filters;
    WorkingImage image(NoisySheet(), 200, 200);
    const std::function<void()> runs[] = {
        [&] { filters.WhiteBalance(image); }, [&] { filters.ZeShold(image); },
        [&] { filters.Blur(image, 2.0); },    [&] { filters.ConvertToGray(image); },
        [&] { filters.Openning(image); },     [&] { filters.ThresholdAdaptive(image); },
        [&] { filters.RemovePixels(image); }, [&] { filters.Resample(image); },
    };
    for (const auto &run : runs) {
        // Each filter, run in turn on the same image, must leave it with a different generation
        // than before.
        const std::uint64_t before = image.Generation();
        run();
        EXPECT_NE(before, image.Generation());
    }
}

// Lists the steps to run on a fresh noisy sheet and the chain the image must report afterwards.
struct ChainCase {
    const char *name;
    std::vector<std::function<void(const ImageFilters &, WorkingImage &)>> steps;
    Chain expected;
};

TEST(ImageFilters, TheImageRecordsWhichChainPreparedIt) {
    const auto whiteBalance = [](const ImageFilters &f, WorkingImage &i) {
        f.WhiteBalance(i);
    };
    const auto zeShold = [](const ImageFilters &f, WorkingImage &i) {
        f.ZeShold(i);
    };
    const auto blur1 = [](const ImageFilters &f, WorkingImage &i) {
        f.Blur(i, 1.0);
    };
    const auto blur2 = [](const ImageFilters &f, WorkingImage &i) {
        f.Blur(i, 2.0);
    };
    const auto grey = [](const ImageFilters &f, WorkingImage &i) {
        f.ConvertToGray(i);
    };
    const auto opening = [](const ImageFilters &f, WorkingImage &i) {
        f.Openning(i);
    };
    const auto threshold = [](const ImageFilters &f, WorkingImage &i) {
        f.ThresholdAdaptive(i);
    };
    const auto noise = [](const ImageFilters &f, WorkingImage &i) {
        f.RemovePixels(i);
    };
    const auto write = [](const ImageFilters &, WorkingImage &i) {
        // A direct pixel write, as when cuts are drawn; it keeps the recorded chain.
        i.SetPixel(1, 1, 0xFFFFFF);
    };
    const auto replace = [](const ImageFilters &, WorkingImage &i) {
        // Replaces the pixels wholesale; the record of applied filters starts again from none.
        i.Replace(NoisySheet(), 200, 200);
    };

    // Only the exact sequences count: the 600 dpi chain needs blur 2, and the new chain needs all
    // five steps, once. Anything else is Other. A replacement starts the record afresh, so filters
    // applied after it can still form the new chain.
    const ChainCase cases[] = {
        {"nothing", {}, Chain::None},
        {"600 dpi", {whiteBalance, zeShold, blur2}, Chain::Chain600Dpi},
        {"new", {grey, blur1, opening, threshold, noise}, Chain::NewChain},
        {"new, then cuts written",
         {grey, blur1, opening, threshold, noise, write},
         Chain::NewChain},
        {"600 dpi with the other blur", {whiteBalance, zeShold, blur1}, Chain::Other},
        {"new, incomplete", {grey, blur1, opening, threshold}, Chain::Other},
        {"new, twice",
         {grey, blur1, opening, threshold, noise, grey, blur1, opening, threshold, noise},
         Chain::Other},
        {"new after 600 dpi",
         {whiteBalance, zeShold, blur2, grey, blur1, opening, threshold, noise},
         Chain::Other},
        {"new after a replacement",
         {whiteBalance, replace, grey, blur1, opening, threshold, noise},
         Chain::NewChain},
        {"filtered, then replaced", {whiteBalance, zeShold, blur2, replace}, Chain::None},
    };
    const ImageFilters filters;
    for (const ChainCase &c : cases) {
        // Each case starts from its own fresh image.
        WorkingImage image(NoisySheet(), 200, 200);
        for (const auto &step : c.steps)
            step(filters, image);
        EXPECT_EQ(c.expected, image.AppliedChain()) << c.name;
    }
}

} // namespace
