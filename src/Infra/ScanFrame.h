#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include <opencv2/core/mat.hpp>

#include "Infra/ScanFrameFormat.h"

// The frames of one scan turned into one 8-bit grey image: colour by its
// luminance, 1-bit samples as black and white, 16-bit samples by their
// nearest 8-bit level. A frame whose layout the program cannot read, frames
// of different sizes, a colour page missing a channel or a scan without any
// line raise EScannerError.
class ScanFrame {
public:
    // Adds one frame; data holds its lines one after the other. Without a
    // known height every whole line counts; a trailing partial line is
    // dropped.
    void AddFrame(const ScanFrameFormat &format, const std::vector<std::uint8_t> &data);

    // Raises EScannerError for a layout the program cannot read.
    static void CheckLayout(const ScanFrameFormat &format);
    // Raises EScannerError once a frame of this layout holds more bytes than
    // an image of ImageFile::kMaxPixels pixels needs.
    static void CheckSize(const ScanFrameFormat &format, std::size_t bytes);

    cv::Mat ToGrey() const;

private:
    void Keep(cv::Mat &slot, cv::Mat plane);

    cv::Mat FGrey;
    // The red, green and blue planes of a page sent one channel at a time.
    std::array<cv::Mat, 3> FPlanes;
};
