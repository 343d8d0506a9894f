#pragma once

#include <initializer_list>

#include <opencv2/core.hpp>

#include "Domain/Service/HeadlessSheetOverlay.h"
#include "Domain/Service/WorkingImageBitmap.h"

// A sheet image on a headless overlay, shown and copied into the working
// image, as the step-3 form leaves it after loading a file.
template <typename Bitmap = WorkingImageBitmap> struct SheetBitmap {
    SheetBitmap(const cv::Mat &pixels, int dpi) {
        bitmap.Show(WorkingImage(pixels, dpi, dpi));
        bitmap.Update();
    }

    HeadlessSheetOverlay overlay;
    Bitmap bitmap{overlay};
};

// A rectangle of pixels, corners included.
struct Box {
    int x1;
    int y1;
    int x2;
    int y2;
};

// White 8-bit grey paper with boxes of ink.
inline cv::Mat Drawing(int width, int height, std::initializer_list<Box> boxes, int ink = 0) {
    cv::Mat pixels(height, width, CV_8UC1, cv::Scalar(255));
    for (const Box &b : boxes)
        pixels(cv::Rect(b.x1, b.y1, b.x2 - b.x1 + 1, b.y2 - b.y1 + 1)).setTo(cv::Scalar(ink));
    return pixels;
}
