#pragma once

#include <cstdint>

#include <QString>

#include "Domain/Service/FilterChain.h"
#include "Domain/Service/TColor.h"
#include "Domain/Service/TMyBitmapMask.h"

class TMyObject;
class TReta;

// A sheet image as sheet analysis sees it. Coordinates are whole pixels, X to
// the right and Y downward from (0, 0), the top-left pixel. The pixels read,
// written, filtered, hashed and saved are those of the working image; the
// resolution and the drawn objects belong to the image as shown. So the
// filters never change what the user sees, and the drawn objects never reach
// the pixels the detectors read. Failures of the image library propagate.
class IMyBitmap {
public:
    virtual ~IMyBitmap() = default;

    virtual int GetDpiX() const = 0;
    virtual int GetDpiY() const = 0;
    virtual int GetHeight() const = 0;
    // The grey level (0 black, 255 white) of a grey image, the red channel of
    // a colour one.
    virtual std::uint8_t GetPixelColor(int x, int y) const = 0;
    // The first byte of a row, read-only; one byte per pixel when grey.
    virtual const std::uint8_t *GetScanLine(int row) const = 0;
    virtual int GetWidth() const = 0;

    // An ellipse in the rectangle (x - raio, y - raio)-(x + raio, y + raio);
    // returns its handle.
    virtual int AddCircle(int x, int y, int raio, TColor color) = 0;
    // A line from the rounded first to the rounded second point of reta. The
    // handle is stored in reta and returned. The object carries the stroke or
    // hyphen that owns reta, or reta itself when a sheet owns it (a margin);
    // any other line (a stroke set's) carries nothing.
    virtual int AddLine(TReta &reta, TColor color) = 0;

    // The filter chain the working image went through since the last Update.
    virtual FilterChain AppliedChain() const = 0;
    virtual void Blur(double radius) = 0;
    virtual void ConvertToGray() = 0;
    // The MD5-based text of the working image: equal images give equal text,
    // any pixel change another text.
    virtual QString GetHash() const = 0;
    virtual void Openning() = 0;
    virtual void RemovePixels() = 0;
    // Removes the object drawn for reta and clears its handle; nothing when
    // reta has no drawn object.
    virtual void RemoverReta(TReta &reta) = 0;
    // 200 x 200 dpi, resampled to fit the 8.435 x 12.554419 inch page; the
    // working image first, then the shown one.
    virtual void Resample() = 0;
    virtual void SetPixel(int x, int y, TColor color) = 0;
    // Ties obj to the object drawn for reta.
    virtual void SetUserData(const TReta &reta, TMyObject *obj) = 0;
    virtual void ThresholdAdaptive() = 0;
    // Replaces the working image by a copy of the shown one, discarding
    // earlier filtering.
    virtual void Update() = 0;
    // Writes the rectangle (x1, y1)-(x2, y2), corners included, of the working
    // image as PNG, white outside the image and where mask[row][column] is
    // false; the whole image when x2 < x1 or y2 < y1.
    virtual void Save(const QString &fileName, int x1, int y1, int x2, int y2,
                      const TMyBitmapMask &mask) const = 0;
    virtual void WhiteBalance() = 0;
    virtual void ZeShold() = 0;
};
