#include "Domain/Service/ImageFile.h"

#include <algorithm>
#include <utility>

#include <opencv2/imgcodecs.hpp>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QSaveFile>

#include "Domain/Model/AppExceptions.h"
#include "Domain/Model/Arredondar.h"
#include "Domain/Model/ConfirmarGravacao.h"

namespace {

enum class FileKind { Jpeg, Png };

constexpr double kInchesPerMetre = 0.0254;
const QByteArray kPngSignature("\x89PNG\r\n\x1a\n", 8);
const QByteArray kJpegEnd("\xFF\xD9", 2);
const QByteArray kPngEnd("\x00\x00\x00\x00IEND\xAE\x42\x60\x82", 12);
constexpr qint64 kPngDensityChunkSize = 12 + 9;

// Where a file keeps its density: the JFIF units byte of a JPEG (followed by
// the two 16-bit densities) or the start of the pHYs chunk of a PNG.
struct DensityRecord {
    qint64 offset = -1;
    bool known = false;
};

QByteArray ReadAt(QIODevice &device, qint64 pos, qint64 count) {
    if (pos < 0 || !device.seek(pos))
        return {};
    return device.read(count);
}

quint32 BigEndian(const QByteArray &bytes, int at, int count) {
    quint32 value = 0;
    for (int i = 0; i < count; ++i)
        value = (value << 8) | static_cast<quint8>(bytes[at + i]);
    return value;
}

// What the headers of a JPEG file say before its first scan.
struct JpegHeader {
    DensityRecord density;
    // The JFIF units (1 per inch, 2 per cm) and densities.
    int units = 0;
    quint32 densityX = 0;
    quint32 densityY = 0;
    // Colour components of the frame; 0 when no frame header came first.
    int components = 0;
    bool huffmanTables = false;
};

bool IsFrameHeader(quint8 marker) {
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// Walks the marker segments up to the start of the scan, reading the JFIF
// header, the frame header and whether Huffman tables are defined. Qt reports
// a default resolution when the density is missing, has no unit or is zero,
// so only units 1 (per inch) or 2 (per cm) with non-zero densities count as
// known.
JpegHeader ReadJpegHeader(QIODevice &device) {
    JpegHeader header;
    qint64 pos = 2;
    for (;;) {
        const QByteArray head = ReadAt(device, pos, 4);
        if (head.size() < 2 || static_cast<quint8>(head[0]) != 0xFF)
            return header;
        const auto marker = static_cast<quint8>(head[1]);
        if (marker == 0xFF) {
            pos += 1;
            continue;
        }
        if (marker == 0xDA || marker == 0xD9 || head.size() < 4)
            return header;
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            pos += 2;
            continue;
        }
        const quint32 length = BigEndian(head, 2, 2);
        if (length < 2)
            return header;
        if (marker == 0xE0 && length >= 16 && header.density.offset < 0) {
            const QByteArray data = ReadAt(device, pos + 4, 12);
            if (data.size() == 12 && data.startsWith(QByteArrayView("JFIF\0", 5))) {
                header.units = static_cast<quint8>(data[7]);
                header.densityX = BigEndian(data, 8, 2);
                header.densityY = BigEndian(data, 10, 2);
                header.density = {pos + 4 + 7, (header.units == 1 || header.units == 2) &&
                                                   header.densityX > 0 && header.densityY > 0};
            }
        } else if (marker == 0xC4) {
            header.huffmanTables = true;
        } else if (IsFrameHeader(marker) && length >= 8 && header.components == 0) {
            const QByteArray data = ReadAt(device, pos + 4, 6);
            if (data.size() == 6)
                header.components = static_cast<quint8>(data[5]);
        }
        pos += 2 + length;
    }
}

// Walks the chunks before the image data looking for pHYs in dots per metre.
DensityRecord FindPngDensity(QIODevice &device) {
    qint64 pos = kPngSignature.size();
    for (;;) {
        const QByteArray head = ReadAt(device, pos, 8);
        if (head.size() < 8)
            return {};
        const quint32 length = BigEndian(head, 0, 4);
        const QByteArray type = head.mid(4, 4);
        if (type == "IDAT" || type == "IEND")
            return {};
        if (type == "pHYs" && length == 9) {
            const QByteArray data = ReadAt(device, pos + 8, 9);
            return {pos, data.size() == 9 && BigEndian(data, 0, 4) > 0 &&
                             BigEndian(data, 4, 4) > 0 && data[8] == 1};
        }
        pos += 12 + static_cast<qint64>(length);
    }
}

DensityRecord FindDensity(QIODevice &device, FileKind kind) {
    return kind == FileKind::Jpeg ? ReadJpegHeader(device).density : FindPngDensity(device);
}

// A decoder may fill a cut-off image with grey and report success; a complete
// file ends with the JPEG end-of-image marker or the PNG end chunk.
bool EndsComplete(QIODevice &device, FileKind kind) {
    const QByteArray &end = kind == FileKind::Jpeg ? kJpegEnd : kPngEnd;
    return ReadAt(device, device.size() - end.size(), end.size()) == end;
}

// Marks a freshly encoded file as carrying no density: JFIF units 0 with an
// aspect ratio of 1:1, or no pHYs chunk.
void ForgetDensity(QByteArray &bytes, FileKind kind) {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    const DensityRecord density = FindDensity(buffer, kind);
    buffer.close();
    WUMO_ASSERT(density.offset >= 0,
                QStringLiteral("O codificador não gravou o registro de resolução."));
    if (kind == FileKind::Jpeg)
        bytes.replace(density.offset, 5, QByteArray("\x00\x00\x01\x00\x01", 5));
    else
        bytes.remove(density.offset, kPngDensityChunkSize);
}

// The resolution Qt gives a JFIF density: dots per metre truncated from dots
// per inch, exact from dots per centimetre.
int JfifDotsPerMeter(int units, quint32 density) {
    return units == 1 ? static_cast<int>(100.0 * density / 2.54) : static_cast<int>(100 * density);
}

int DpiOf(int dotsPerMeter) {
    return static_cast<int>(RoundHalfEven(dotsPerMeter * kInchesPerMetre));
}

bool IsGreyImage(const QImage &image) {
    switch (image.format()) {
    case QImage::Format_Grayscale8:
    case QImage::Format_Grayscale16:
        return true;
    case QImage::Format_Indexed8:
    case QImage::Format_Mono:
    case QImage::Format_MonoLSB:
        return image.isGrayscale();
    default:
        return false;
    }
}

// The image in the working image's formats: 8-bit grey or 24-bit colour
// stored blue, green, red.
QImage ToWorkingFormat(const QImage &image) {
    return image.convertToFormat(IsGreyImage(image) ? QImage::Format_Grayscale8
                                                    : QImage::Format_BGR888);
}

// A header over the pixels of an image in a working format, valid while the
// image lives and is not changed.
cv::Mat PixelsOf(const QImage &image) {
    return cv::Mat(image.height(), image.width(),
                   image.format() == QImage::Format_Grayscale8 ? CV_8UC1 : CV_8UC3,
                   const_cast<uchar *>(image.constBits()),
                   static_cast<size_t>(image.bytesPerLine()));
}

QImage ToQImage(const cv::Mat &pixels) {
    const bool grey = pixels.channels() == 1;
    QImage image(pixels.cols, pixels.rows,
                 grey ? QImage::Format_Grayscale8 : QImage::Format_BGR888);
    const auto rowBytes = static_cast<size_t>(pixels.cols) * pixels.elemSize();
    for (int r = 0; r < pixels.rows; ++r)
        std::copy_n(pixels.ptr<uchar>(r), rowBytes, image.scanLine(r));
    // The JPEG encoder takes grey and 24-bit RGB as they are.
    return grey ? image : image.convertToFormat(QImage::Format_RGB888);
}

EFolhaDeTesteFileError WriteFailed(const QString &shown, const QString &detail) {
    return EFolhaDeTesteFileError(
        QStringLiteral("Falha ao gravar o arquivo de imagem [%1]. %2").arg(shown, detail));
}

} // namespace

ImageFile::ImageFile(QString fileName) : FFileName(std::move(fileName)) {
}

WorkingImage ImageFile::Read() const {
    const QString shown = QDir::toNativeSeparators(FFileName);
    const auto corrupt = [&shown](const QString &detail) {
        return EFolhaDeTesteFileError(
            QStringLiteral("O arquivo de imagem [%1] está truncado ou corrompido. %2")
                .arg(shown, detail));
    };

    QFile file(FFileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EFolhaDeTesteFileError(QStringLiteral("Falha ao abrir o arquivo de imagem [%1]. %2")
                                         .arg(shown, file.errorString()));

    const QByteArray magic = file.peek(kPngSignature.size());
    FileKind kind;
    if (magic.startsWith("\xFF\xD8\xFF"))
        kind = FileKind::Jpeg;
    else if (magic == kPngSignature)
        kind = FileKind::Png;
    else
        throw EFolhaDeTesteFileError(
            QStringLiteral("O arquivo [%1] não é uma imagem JPEG ou PNG.").arg(shown));

    const JpegHeader jpeg = kind == FileKind::Jpeg ? ReadJpegHeader(file) : JpegHeader{};
    const DensityRecord density = kind == FileKind::Jpeg ? jpeg.density : FindPngDensity(file);
    if (!EndsComplete(file, kind))
        throw corrupt(QStringLiteral("O fim da imagem não foi encontrado."));

    const auto openReader = [&file, kind, &corrupt](QImageReader &reader) {
        if (!file.seek(0))
            throw corrupt(file.errorString());
        reader.setDevice(&file);
        reader.setFormat(kind == FileKind::Jpeg ? "jpeg" : "png");
        // The pixels are analysed as stored; an orientation tag must not move them.
        reader.setAutoTransform(false);
    };
    {
        QImageReader reader;
        openReader(reader);
        const QSize size = reader.size();
        if (!size.isValid())
            throw corrupt(reader.errorString());
        if (static_cast<std::int64_t>(size.width()) * size.height() > kMaxPixels)
            throw EFolhaDeTesteFileError(
                QStringLiteral(
                    "A imagem [%1] tem %2 x %3 pixels, acima do limite de 60 megapixels.")
                    .arg(shown)
                    .arg(size.width())
                    .arg(size.height()));
    }

    // OpenCV's decoder runs the same library with the same settings as Qt's
    // for grey and YCbCr files. Files with other colour models, or without
    // Huffman tables (which OpenCV would supply), keep Qt's decoder; so does
    // a file OpenCV cannot decode, to be refused as Qt refuses it.
    if (kind == FileKind::Jpeg && (jpeg.components == 1 || jpeg.components == 3) &&
        jpeg.huffmanTables) {
        if (!file.seek(0))
            throw corrupt(file.errorString());
        const QByteArray bytes = file.readAll();
        cv::Mat pixels = cv::imdecode(
            cv::Mat(1, static_cast<int>(bytes.size()), CV_8UC1, const_cast<char *>(bytes.data())),
            cv::IMREAD_ANYCOLOR | cv::IMREAD_IGNORE_ORIENTATION);
        if (!pixels.empty()) {
            const int dpiX = density.known ? DpiOf(JfifDotsPerMeter(jpeg.units, jpeg.densityX)) : 0;
            const int dpiY = density.known ? DpiOf(JfifDotsPerMeter(jpeg.units, jpeg.densityY)) : 0;
            return WorkingImage(std::move(pixels), dpiX, dpiY);
        }
    }

    QImageReader reader;
    openReader(reader);
    // Room for the largest accepted image decoded as 32-bit colour.
    reader.setAllocationLimit(static_cast<int>(kMaxPixels * 4 / (1024 * 1024) + 1));
    QImage image;
    if (!reader.read(&image))
        throw corrupt(reader.errorString());

    const int dpiX = density.known ? DpiOf(image.dotsPerMeterX()) : 0;
    const int dpiY = density.known ? DpiOf(image.dotsPerMeterY()) : 0;
    // The working image takes its own copy of the pixels.
    const QImage converted = ToWorkingFormat(image);
    return WorkingImage(PixelsOf(converted), dpiX, dpiY);
}

void ImageFile::WriteJpeg(const WorkingImage &image, int quality) const {
    Write(image, "jpeg", quality);
}

void ImageFile::WritePng(const WorkingImage &image) const {
    Write(image, "png", -1);
}

QByteArray ImageFile::EncodeJpeg(const WorkingImage &image, int quality) {
    return Encode(image, "jpeg", quality, QString());
}

QByteArray ImageFile::Encode(const WorkingImage &image, const char *format, int quality,
                             const QString &shown) {
    const FileKind kind = qstrcmp(format, "jpeg") == 0 ? FileKind::Jpeg : FileKind::Png;
    const bool densityKnown = image.DpiX() > 0 && image.DpiY() > 0;

    QImage picture = ToQImage(image.Pixels());
    if (densityKnown) {
        picture.setDotsPerMeterX(static_cast<int>(RoundHalfEven(image.DpiX() / kInchesPerMetre)));
        picture.setDotsPerMeterY(static_cast<int>(RoundHalfEven(image.DpiY() / kInchesPerMetre)));
    }

    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, format);
        writer.setQuality(quality);
        if (!writer.write(picture))
            throw WriteFailed(shown, writer.errorString());
    }
    if (!densityKnown)
        ForgetDensity(bytes, kind);
    return bytes;
}

void ImageFile::Write(const WorkingImage &image, const char *format, int quality) const {
    const QString shown = QDir::toNativeSeparators(FFileName);
    const QByteArray bytes = Encode(image, format, quality, shown);
    QSaveFile file(FFileName);
    if (!file.open(QIODevice::WriteOnly))
        throw WriteFailed(shown, file.errorString());
    if (!file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        throw WriteFailed(shown, file.errorString());
    if (file.write(bytes) != bytes.size())
        throw WriteFailed(shown, file.errorString());
    const QString reason = ConfirmarGravacao(file);
    if (!reason.isEmpty())
        throw WriteFailed(shown, reason);
}
