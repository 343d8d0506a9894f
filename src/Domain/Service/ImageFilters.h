#pragma once

#include <functional>

#include <QString>

#include "Domain/Service/TMyBitmapMask.h"
#include "Domain/Service/WorkingImage.h"

// The filters that prepare a sheet image for stroke detection. Two chains are
// used: WhiteBalance, ZeShold, Blur(2.0) for 600-dpi sheets, and
// ConvertToGray, Blur(1.0), Openning, ThresholdAdaptive, RemovePixels for any
// other, whose output is strictly black (0) and white (255) 8-bit grey. Each
// filter replaces the pixels of the working image and is recorded in it.
//
// The long filters call the pump when they finish, so that a window can
// repaint while its owner works; ZeShold reports its progress in percent
// after every row, then 100, then calls finishWork. Every callback is
// optional.
class ImageFilters {
public:
    using Pump = std::function<void()>;
    using Progress = std::function<void(int percent)>;

    explicit ImageFilters(Pump pump = {}, Progress progress = {}, Pump finishWork = {});

    // White-patch stretch per channel: the 99.5th-percentile level of each
    // channel becomes 255 through a lookup table.
    void WhiteBalance(WorkingImage &image) const;
    // Row threshold: every pixel whose red channel is at least the row's
    // integer mean becomes white; darker pixels keep their value.
    void ZeShold(WorkingImage &image) const;
    // Gaussian blur with sigma = radius.
    void Blur(WorkingImage &image, double radius) const;
    void ConvertToGray(WorkingImage &image) const;
    // Grey-level opening with a 3 x 3 square.
    void Openning(WorkingImage &image) const;
    // Gaussian adaptive threshold, block 17, constant 5, into 8-bit grey.
    void ThresholdAdaptive(WorkingImage &image) const;
    // Whitens every 8-connected black (0) component of 20 pixels or fewer,
    // then converts to 8-bit grey.
    void RemovePixels(WorkingImage &image) const;
    // Sets 200 x 200 dpi and resamples (Lanczos) to fit, aspect kept, inside
    // the 8.435 x 12.554419 inch page at that resolution. An empty image
    // keeps its pixels.
    void Resample(WorkingImage &image) const;

    // Writes as PNG the rectangle (x1, y1)-(x2, y2), corners included, with
    // white outside the image and wherever mask[row][column] is false; the
    // whole image when x2 < x1 or y2 < y1. The image is not changed. Raises
    // EArgumentOutOfRangeException when the mask does not cover the rectangle.
    void Save(const WorkingImage &image, const QString &fileName, int x1, int y1, int x2, int y2,
              const TMyBitmapMask &mask) const;

private:
    void PumpMessages() const;

    Pump FPump;
    Progress FProgress;
    Pump FFinishWork;
};
