/*
 * Checks how ScanFrame turns the frames a scanner sends into one 8-bit grey cv::Mat, and which
 * inputs it refuses. Each case builds frame formats with Format, and Convert feeds the frames in
 * order through AddFrame and then calls ToGrey once. Results are flattened row by row with Pixels
 * and compared whole. Refusals are compared by their EScannerError message, and CheckSize's limit
 * is probed at its exact boundary.
 */
#include "Infra/ScanFrame.h"

#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "ExceptionMessage.h"
#include "Infra/EScannerError.h"

namespace {

using Channels = ScanFrameFormat::Channels;
using Bytes = std::vector<std::uint8_t>;

// LastFrame defaults to true, which the single-frame cases rely on; the three-frame cases pass
// false for every frame but the one added last. A lines value of -1 stands for a height learnt
// while scanning, as the cases' names show.
ScanFrameFormat Format(Channels channels, int depth, int pixels, int bytesPerLine, int lines,
                       bool last = true) {
    ScanFrameFormat format;
    format.Format = channels;
    format.Depth = depth;
    format.PixelsPerLine = pixels;
    format.BytesPerLine = bytesPerLine;
    format.Lines = lines;
    format.LastFrame = last;
    return format;
}

// 16-bit samples in the machine's byte order.
Bytes Samples16(const std::vector<std::uint16_t> &samples) {
    // Copying the uint16 values as they lie in memory gives host byte order, so 0x0080 is read as
    // 128 on any machine.
    Bytes bytes(samples.size() * 2);
    std::memcpy(bytes.data(), samples.data(), bytes.size());
    return bytes;
}

// Reads line by line, left to right, so each expected vector lists the first line and then the
// next; it reads the Mat as single 8-bit bytes, whose type the test checks first.
std::vector<int> Pixels(const cv::Mat &grey) {
    std::vector<int> pixels;
    for (int row = 0; row < grey.rows; ++row)
        for (int column = 0; column < grey.cols; ++column)
            pixels.push_back(grey.at<std::uint8_t>(row, column));
    return pixels;
}

struct Frame {
    ScanFrameFormat format;
    Bytes data;
};

cv::Mat Convert(const std::vector<Frame> &frames) {
    ScanFrame scan;
    for (const Frame &frame : frames)
        scan.AddFrame(frame.format, frame.data);
    return scan.ToGrey();
}

TEST(ScanFrameTest, TurnsEveryLayoutInto8BitGrey) {
    struct Case {
        const char *name;
        std::vector<Frame> frames;
        int width;
        std::vector<int> pixels;
    };
    // Worked values: padding drops byte 99 from each 3-byte line; 16-bit samples divide by 257 and
    // round (129/257 gives 1, 32767/257 gives 127); luminance weights 0.299, 0.587, 0.114 give 76,
    // 150 and 29 for pure red, green and blue; the three-frame second pixel is 0.299·90 + 0.587·90
    // ≈ 80; an unknown height keeps 2 whole lines of 5 bytes.
    const std::vector<Case> cases{
        {"grey 8-bit, one padding byte per line",
         {{Format(Channels::Grey, 8, 2, 3, 2), {10, 200, 99, 0, 255, 99}}},
         2,
         {10, 200, 0, 255}},
        {"grey 16-bit to the nearest level",
         {{Format(Channels::Grey, 16, 5, 10, 1),
           Samples16({0x0000, 0x0080, 0x0081, 0x7FFF, 0xFFFF})}},
         5,
         {0, 0, 1, 127, 255}},
        {"grey 1-bit, leftmost pixel in the top bit, a set bit black",
         {{Format(Channels::Grey, 1, 10, 2, 1), {0b10100000, 0b01000000}}},
         10,
         {0, 255, 0, 255, 255, 255, 255, 255, 255, 0}},
        {"colour 8-bit by luminance",
         {{Format(Channels::Rgb, 8, 4, 12, 1), {255, 0, 0, 0, 255, 0, 0, 0, 255, 90, 90, 90}}},
         4,
         {76, 150, 29, 90}},
        {"colour 16-bit",
         {{Format(Channels::Rgb, 16, 2, 12, 1), Samples16({0xFFFF, 0, 0, 0x5A5A, 0x5A5A, 0x5A5A})}},
         2,
         {76, 90}},
        {"colour 1-bit, three bits a pixel, a set bit full intensity",
         {{Format(Channels::Rgb, 1, 3, 2, 1), {0b10001011, 0b10000000}}},
         3,
         {76, 150, 255}},
        {"colour in three frames of one channel, in any order",
         {{Format(Channels::Blue, 8, 2, 2, 1, false), {0, 0}},
          {Format(Channels::Red, 8, 2, 2, 1, false), {255, 90}},
          {Format(Channels::Green, 8, 2, 2, 1), {0, 90}}},
         2,
         {76, 80}},
        {"unknown height: whole lines only",
         {{Format(Channels::Grey, 8, 2, 2, -1), {1, 2, 3, 4, 5}}},
         2,
         {1, 2, 3, 4}},
        {"lines beyond the announced height are left out",
         {{Format(Channels::Grey, 8, 2, 2, 1), {1, 2, 3, 4}}},
         2,
         {1, 2}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const cv::Mat grey = Convert(c.frames);
        EXPECT_EQ(CV_8UC1, grey.type());
        EXPECT_EQ(c.width, grey.cols);
        EXPECT_EQ(c.pixels, Pixels(grey));
    }
}

// Two messages only: one for a layout that cannot be read, another when no whole line or no frame
// arrives. An RGB 8-bit line of 2 pixels needs 6 bytes, so 5 bytes per line is refused.
TEST(ScanFrameTest, RefusesWhatItCannotRead) {
    const QString formato =
        QStringLiteral("O scanner enviou a imagem num formato que o programa não lê.");
    const QString semImagem = QStringLiteral("O scanner não enviou a imagem da folha. Verifique "
                                             "se a folha está no scanner e digitalize de novo.");
    struct Case {
        const char *name;
        std::vector<Frame> frames;
        QString message;
    };
    const std::vector<Case> cases{
        {"4-bit samples", {{Format(Channels::Grey, 4, 2, 1, 1), {0x12}}}, formato},
        {"lines shorter than their pixels",
         {{Format(Channels::Rgb, 8, 2, 5, 1), Bytes(5)}},
         formato},
        {"no pixels in a line", {{Format(Channels::Grey, 8, 0, 0, 1), {}}}, formato},
        {"not one whole line", {{Format(Channels::Grey, 8, 4, 4, -1), {1, 2, 3}}}, semImagem},
        {"no frame", {}, semImagem},
        {"a colour page without its blue frame",
         {{Format(Channels::Red, 8, 1, 1, 1, false), {1}},
          {Format(Channels::Green, 8, 1, 1, 1), {1}}},
         formato},
        {"the same channel twice",
         {{Format(Channels::Red, 8, 1, 1, 1, false), {1}},
          {Format(Channels::Red, 8, 1, 1, 1), {1}}},
         formato},
        {"frames of different sizes",
         {{Format(Channels::Red, 8, 1, 1, 1, false), {1}},
          {Format(Channels::Green, 8, 2, 2, 1, false), {1, 2}},
          {Format(Channels::Blue, 8, 1, 1, 1), {1}}},
         formato},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.message, ExceptionMessage<EScannerError>([&] { Convert(c.frames); }));
    }
}

// With 10'000 bytes a line, 6'000 lines' worth of bytes passes and one byte more throws, pinning
// the limit at that boundary.
TEST(ScanFrameTest, RefusesAFrameLargerThanAnImageMayBe) {
    const ScanFrameFormat format = Format(Channels::Grey, 8, 10'000, 10'000, -1);
    EXPECT_EQ(QStringLiteral("<no exception>"), ExceptionMessage<EScannerError>([&] {
                  ScanFrame::CheckSize(format, 6'000 * 10'000);
              }));
    EXPECT_EQ(
        QStringLiteral("A imagem enviada pelo scanner é grande demais para uma folha."),
        ExceptionMessage<EScannerError>([&] { ScanFrame::CheckSize(format, 6'000 * 10'000 + 1); }));
}

} // namespace
