#pragma once

#include <cstdint>

#include <QByteArray>
#include <QString>

#include "Domain/Service/WorkingImage.h"

// A JPEG or PNG image file on disk, read into and written from a working
// image together with its resolution. The resolution is round(dots per metre
// x 0.0254); a file that carries no density (a JPEG without JFIF units, a PNG
// without pHYs) reads as 0 dpi, and an image of 0 dpi is written without one.
// Reading refuses, with EFolhaDeTesteFileError naming the file, an image above
// 60 megapixels before its pixels are allocated, and a truncated or corrupt
// file; no partial image is ever returned. Writing goes through a temporary
// file renamed over the target and leaves a file readable by its owner only.
class ImageFile {
public:
    static constexpr std::int64_t kMaxPixels = 60'000'000;

    explicit ImageFile(QString fileName);

    const QString &FileName() const { return FFileName; }

    // Grey files (8 or 16 bits, or a grey palette) read as 8-bit grey, any
    // other as 8-bit colour. Grey and YCbCr JPEG files are decoded by OpenCV,
    // other JPEG files and PNG files by Qt, to the same pixels.
    WorkingImage Read() const;

    // quality 0..100.
    void WriteJpeg(const WorkingImage &image, int quality) const;
    // The bytes WriteJpeg would write, for a caller that writes them itself.
    static QByteArray EncodeJpeg(const WorkingImage &image, int quality);
    void WritePng(const WorkingImage &image) const;

private:
    void Write(const WorkingImage &image, const char *format, int quality) const;
    // The file's bytes; shown names the file in the error raised.
    static QByteArray Encode(const WorkingImage &image, const char *format, int quality,
                             const QString &shown);

    QString FFileName;
};
