#pragma once

#include <cstdint>

// The layout of one frame that a scanner sends: whole lines of BytesPerLine
// bytes (padding allowed after the samples), each line PixelsPerLine pixels
// of one or three samples of Depth bits. Samples of 16 bits are in the
// machine's byte order; samples of 1 bit are packed from the most
// significant bit. A colour page comes as one RGB frame or as three frames
// of one channel each.
struct ScanFrameFormat {
    enum class Channels : std::uint8_t { Grey, Rgb, Red, Green, Blue };

    Channels Format = Channels::Grey;
    bool LastFrame = true;
    int BytesPerLine = 0;
    int PixelsPerLine = 0;
    // -1 while the device does not know the height.
    int Lines = 0;
    int Depth = 8;
};
