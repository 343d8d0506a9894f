/*
 * Tests ImageFile reading and writing of JPEG and PNG working images. It covers round trips of
 * pixels, pixel format and resolution, and the JFIF density that is written and read back. It also
 * covers the refusal of oversized, truncated, corrupt or missing files with a business error that
 * names the file, and writes that go through a temporary file so that a failed write leaves the
 * old file or nothing at all. Each test works in its own temporary directory. JPEG files are made
 * with ImageFile, OpenCV's encoder or libjpeg directly, or taken from the demonstration sheets,
 * and their headers are patched byte by byte; the last test checks the reader against Qt's JPEG
 * reader sample for sample.
 */
#include "Domain/Service/ImageFile.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

#include <gtest/gtest.h>
#include <jpeglib.h>
#include <opencv2/core.hpp>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>

#include "Domain/Model/AppExceptions.h"
#include "Domain/Model/Arredondar.h"
#include "ExceptionMessage.h"
#include "LimiteDeTamanhoDeArquivo.h"
#include "SheetGenerator.h"

namespace {

// Sets every channel byte to 40 + (3r + c) mod 180, so values run from 40 to 219 and neighbouring
// samples differ; for example, row 1, byte 2 holds 45. Walking each row's bytes through ptr covers
// multi-channel images byte by byte.
cv::Mat Gradient(int width, int height, int type) {
    cv::Mat pixels(height, width, type);
    for (int r = 0; r < height; ++r)
        for (int c = 0; c < width * pixels.channels(); ++c)
            pixels.ptr<uchar>(r)[c] = static_cast<uchar>(40 + (r * 3 + c) % 180);
    return pixels;
}

double MeanDifference(const cv::Mat &a, const cv::Mat &b) {
    // Gives the mean absolute difference per sample: the L1 norm over all channels divided by the
    // number of pixels times channels. A result of 0 means the images are identical.
    return cv::norm(a, b, cv::NORM_L1) / a.total() / a.channels();
}

class ImageFileTest : public testing::Test {
protected:
    QString Path(const QString &name) const { return FDir.filePath(name); }

    QByteArray Bytes(const QString &name) const {
        QFile file(Path(name));
        // EXPECT rather than ASSERT, because gtest's ASSERT macros need a void function. On
        // failure the test goes on with an empty byte array.
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    }

    void Store(const QString &name, const QByteArray &bytes) const {
        QFile file(Path(name));
        // Store returns void, so ASSERT is allowed here, but a failure only returns from Store,
        // not from the test.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(bytes.size(), file.write(bytes));
    }

    // A small grey JPEG written by our writer, as raw bytes.
    QByteArray SmallJpeg(int dpi) const {
        // Writes through ImageFile so that the header carries the given density exactly as the
        // program writes it; several tests then patch these bytes.
        ImageFile(Path("small.jpg"))
            .WriteJpeg(WorkingImage(Gradient(64, 48, CV_8UC1), dpi, dpi), 90);
        return Bytes("small.jpg");
    }

    // Expects reading the file to fail with a business error naming it.
    void ExpectRefused(const QString &name, const QString &reason) const {
        try {
            // Reaching this line means the file was accepted. Any exception other than
            // EFolhaDeTesteFileError escapes and fails the test.
            ImageFile(Path(name)).Read();
            ADD_FAILURE() << name.toStdString() << " was read";
        } catch (const EFolhaDeTesteFileError &e) {
            // The message must carry the full path with the platform's separators, not just the
            // file name.
            EXPECT_TRUE(e.Message().contains(QDir::toNativeSeparators(Path(name))))
                << e.Message().toStdString();
            EXPECT_TRUE(e.Message().contains(reason)) << e.Message().toStdString();
        }
    }

    QTemporaryDir FDir;
};

// Describes one file to write and read back. The extension of name picks PNG or JPEG, a dpi of 0
// must also read back as 0, and type is the OpenCV pixel type.
struct RoundTripCase {
    const char *name;
    int dpi;
    int type;
};

class ImageFileRoundTrip : public ImageFileTest,
                           public testing::WithParamInterface<RoundTripCase> {};

TEST_P(ImageFileRoundTrip, KeepsPixelsFormatAndResolution) {
    const RoundTripCase c = GetParam();
    const cv::Mat pixels = Gradient(64, 48, c.type);
    const ImageFile file(Path(QString::fromLatin1(c.name)));
    // The extension decides which writer is used; JPEG is written at quality 95 so the lossy
    // difference stays small.
    if (file.FileName().endsWith(QLatin1String(".png")))
        file.WritePng(WorkingImage(pixels, c.dpi, c.dpi));
    else
        file.WriteJpeg(WorkingImage(pixels, c.dpi, c.dpi), 95);

    const WorkingImage read = file.Read();
    EXPECT_EQ(c.dpi, read.DpiX());
    EXPECT_EQ(c.dpi, read.DpiY());
    // Grey files must come back with one channel and colour files with three, not converted.
    EXPECT_EQ(c.type, read.Pixels().type());
    ASSERT_EQ(pixels.size(), read.Pixels().size());
    // PNG is lossless and must match exactly; JPEG only needs to stay under a mean difference of 2
    // levels.
    if (file.FileName().endsWith(QLatin1String(".png")))
        EXPECT_EQ(0.0, MeanDifference(pixels, read.Pixels()));
    else
        EXPECT_GT(2.0, MeanDifference(pixels, read.Pixels()));
}

INSTANTIATE_TEST_SUITE_P(Files, ImageFileRoundTrip,
                         testing::Values(RoundTripCase{"grey200.jpg", 200, CV_8UC1},
                                         RoundTripCase{"grey300.jpg", 300, CV_8UC1},
                                         RoundTripCase{"grey600.jpg", 600, CV_8UC1},
                                         RoundTripCase{"unknown.jpg", 0, CV_8UC1},
                                         RoundTripCase{"colour.jpg", 200, CV_8UC3},
                                         RoundTripCase{"grey.png", 200, CV_8UC1},
                                         RoundTripCase{"colour.png", 0, CV_8UC3}),
                         [](const testing::TestParamInfo<RoundTripCase> &info) {
                             std::string name = info.param.name;
                             // gtest allows only letters, digits and underscores in parameter
                             // names, so the dot is erased: grey200.jpg becomes grey200jpg.
                             name.erase(name.find('.'), 1);
                             return name;
                         });

// Rows whose bytes are not a multiple of four are padded in the decoded
// image; the working image must take the pixels without the padding.
TEST_F(ImageFileTest, ReadsEveryRowOfAnyWidthExactly) {
    for (const int type : {CV_8UC1, CV_8UC3}) {
        // The row byte counts are 1, 61, 62 and 63 for grey and 3, 183, 186 and 189 for colour,
        // covering each non-zero remainder modulo 4.
        for (const int width : {1, 61, 62, 63}) {
            const cv::Mat pixels = Gradient(width, 5, type);
            // The same file is overwritten on every pass.
            const ImageFile file(Path("odd.png"));
            file.WritePng(WorkingImage(pixels, 200, 200));
            const WorkingImage read = file.Read();
            ASSERT_EQ(type, read.Pixels().type());
            EXPECT_EQ(0.0, MeanDifference(pixels, read.Pixels())) << width << " " << type;
        }
    }
}

TEST_F(ImageFileTest, WritesTheDensityIntoTheJfifHeader) {
    // Units byte, then the horizontal and vertical densities.
    const QByteArray known = SmallJpeg(200);
    // The offsets follow the JFIF segment that comes right after the start-of-image marker: the
    // identifier at 6, then the units at 13 and the two 16-bit densities at 14 to 17.
    EXPECT_EQ(QByteArray("JFIF\0", 5), known.mid(6, 5));
    EXPECT_EQ(QByteArray("\x01\x00\xC8\x00\xC8", 5), known.mid(13, 5));
    EXPECT_EQ(QByteArray("\x00\x00\x01\x00\x01", 5), SmallJpeg(0).mid(13, 5));
}

// Holds a JFIF units byte and the two densities to patch into the header, plus the dpi the reader
// must report for them.
struct DensityCase {
    int units;
    int x;
    int y;
    int dpiX;
    int dpiY;
};

TEST_F(ImageFileTest, ReadsTheJfifDensityRoundedAndMissingAsZero) {
    // Units 1 are dots per inch. Units 2 are dots per centimetre, converted by 2.54 and rounded:
    // 118 per cm is 299.72, read as 300.
    const DensityCase cases[] = {{1, 300, 300, 300, 300},
                                 {1, 72, 150, 72, 150},
                                 // 79 dots per cm are 200.66 dpi.
                                 {2, 79, 79, 201, 201},
                                 {2, 118, 118, 300, 300},
                                 // No unit, or a zero density: Qt reports its default of 96 dpi.
                                 {0, 1, 1, 0, 0},
                                 {0, 200, 200, 0, 0},
                                 {1, 0, 0, 0, 0}};
    // One valid file is patched in place for every case; only bytes 13 to 17 change between
    // passes.
    QByteArray bytes = SmallJpeg(200);
    for (const DensityCase &c : cases) {
        bytes[13] = static_cast<char>(c.units);
        // JFIF densities are big-endian 16-bit values, so the high byte is written first.
        bytes[14] = static_cast<char>(c.x >> 8);
        bytes[15] = static_cast<char>(c.x & 0xFF);
        bytes[16] = static_cast<char>(c.y >> 8);
        bytes[17] = static_cast<char>(c.y & 0xFF);
        Store("density.jpg", bytes);
        const WorkingImage read = ImageFile(Path("density.jpg")).Read();
        EXPECT_EQ(c.dpiX, read.DpiX()) << "units " << c.units << ", density " << c.x;
        EXPECT_EQ(c.dpiY, read.DpiY()) << "units " << c.units << ", density " << c.y;
    }
}

TEST_F(ImageFileTest, RefusesAnImageAboveSixtyMegapixelsFromItsHeader) {
    const QByteArray small = SmallJpeg(200);
    // Finds the baseline frame header, marker FF C0. The test stops if the writer emitted none.
    const qsizetype frame = small.indexOf(QByteArray("\xFF\xC0", 2));
    ASSERT_LT(0, frame);
    // 8000 x 7501 is 60,008,000 pixels, just over sixty million. The other sizes approach the
    // 16-bit limit of a JPEG dimension.
    const std::pair<int, int> sizes[] = {{8000, 7501}, {30000, 30000}, {65500, 65500}};
    for (const auto &[width, height] : sizes) {
        // Only the declared size changes; the scan data still describes 64 x 48. The refusal must
        // therefore come from the header, before the pixels are decoded.
        QByteArray huge = small;
        // Frame header: marker, length, precision, height, width.
        huge[frame + 5] = static_cast<char>(height >> 8);
        huge[frame + 6] = static_cast<char>(height & 0xFF);
        huge[frame + 7] = static_cast<char>(width >> 8);
        huge[frame + 8] = static_cast<char>(width & 0xFF);
        Store("huge.jpg", huge);
        ExpectRefused("huge.jpg", QStringLiteral("%1 x %2 pixels, acima do limite de 60 megapixels")
                                      .arg(width)
                                      .arg(height));
    }
}

TEST_F(ImageFileTest, RefusesTruncatedAndCorruptFiles) {
    const QByteArray jpeg = SmallJpeg(200);
    ImageFile(Path("source.png")).WritePng(WorkingImage(Gradient(64, 48, CV_8UC1), 200, 200));
    const QByteArray png = Bytes("source.png");
    // Finds the start-of-scan marker; cutting the file there keeps every header but no image data.
    const qsizetype scan = jpeg.indexOf(QByteArray("\xFF\xDA", 2));
    ASSERT_LT(0, scan);

    const QString corrupt = QStringLiteral("está truncado ou corrompido");
    const struct {
        const char *name;
        QByteArray bytes;
        QString reason;
    } cases[] = {
        {"half.jpg", jpeg.left(jpeg.size() / 2), corrupt},
        {"no-end.jpg", jpeg.left(jpeg.size() - 2), corrupt},
        {"headers-only.jpg", jpeg.left(scan) + QByteArray("\xFF\xD9", 2), corrupt},
        {"no-frame.jpg", QByteArray("\xFF\xD8\xFF\xD9", 4), corrupt},
        {"half.png", png.left(png.size() / 2), corrupt},
        {"text.jpg", QByteArray("not an image at all"),
         QStringLiteral("não é uma imagem JPEG ou PNG")},
        {"empty.jpg", QByteArray(), QStringLiteral("não é uma imagem JPEG ou PNG")},
    };
    // half.jpg and no-end.jpg lose data and the end marker. headers-only.jpg ends properly but
    // holds no scan, and no-frame.jpg holds only the start and end markers. Text and empty bytes
    // are recognised as neither format.
    for (const auto &c : cases) {
        Store(QString::fromLatin1(c.name), c.bytes);
        ExpectRefused(QString::fromLatin1(c.name), c.reason);
    }
    // This file is never stored, so opening it fails, with a reason of its own.
    ExpectRefused("missing.jpg", QStringLiteral("Falha ao abrir o arquivo de imagem"));
}

TEST_F(ImageFileTest, WritesThroughATemporaryFileReadableByTheOwnerOnly) {
    Store("sheet.jpg", QByteArray("old contents"));
    // Group and others can read the old file. The later check therefore shows that the write
    // replaces the file rather than reusing it: the result is owner read-write only, 0600.
    ASSERT_TRUE(QFile::setPermissions(Path("sheet.jpg"),
                                      QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                          QFileDevice::ReadGroup | QFileDevice::ReadOther));
    ImageFile(Path("sheet.jpg")).WriteJpeg(WorkingImage(Gradient(64, 48, CV_8UC1), 200, 200), 90);
    ImageFile(Path("new.png")).WritePng(WorkingImage(Gradient(64, 48, CV_8UC1), 200, 200));

    for (const char *name : {"sheet.jpg", "new.png"}) {
        struct stat info {};
        // stat reports the full mode; only the permission bits, masked with 0777, are compared.
        ASSERT_EQ(0, stat(Path(QString::fromLatin1(name)).toLocal8Bit().constData(), &info));
        EXPECT_EQ(0600u, info.st_mode & 0777u) << name;
    }
    // The replaced file now holds the new JPEG, not the old text.
    EXPECT_EQ(200, ImageFile(Path("sheet.jpg")).Read().DpiX());
    // Only the two targets remain, sorted by name, so no temporary file is left behind.
    EXPECT_EQ((QStringList{"new.png", "sheet.jpg"}),
              QDir(FDir.path()).entryList(QDir::Files, QDir::Name));
}

TEST_F(ImageFileTest, AFailedWriteLeavesNothingAndNamesTheFile) {
    // The folder does not exist, so the write cannot even start.
    const QString target = Path("missing-folder/sheet.jpg");
    try {
        ImageFile(target).WriteJpeg(WorkingImage(Gradient(8, 8, CV_8UC1), 200, 200), 90);
        ADD_FAILURE() << "written";
    } catch (const EFolhaDeTesteFileError &e) {
        EXPECT_TRUE(
            e.Message().startsWith(QStringLiteral("Falha ao gravar o arquivo de imagem [%1]")
                                       .arg(QDir::toNativeSeparators(target))))
            << e.Message().toStdString();
    }
    // Nothing is left in the directory, temporary file included.
    EXPECT_TRUE(QDir(FDir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
}

// An image whose bytes cannot all reach the disk is not written, even when
// the failure shows only as the buffer is flushed: the sheet stays as it was.
TEST_F(ImageFileTest, AWriteThatCannotReachTheDiskLeavesTheOldFile) {
    Store("sheet.jpg", QByteArray("old contents"));
    QString message;
    {
        // The limit object lives only inside these braces, so it has ended before the old file is
        // read back below.
        const LimiteDeTamanhoDeArquivo limit(0);
        message = ExceptionMessage<EFolhaDeTesteFileError>([&] {
            ImageFile(Path("sheet.jpg"))
                .WriteJpeg(WorkingImage(Gradient(8, 8, CV_8UC1), 200, 200), 90);
        });
    }
    // The message names the target, not any temporary file, followed by the reason the limit
    // gives.
    EXPECT_EQ(
        QStringLiteral("Falha ao gravar o arquivo de imagem [%1]. %2")
            .arg(QDir::toNativeSeparators(Path("sheet.jpg")), LimiteDeTamanhoDeArquivo::Motivo()),
        message);
    // The old contents survive intact, and the listing below shows that no temporary file remains.
    EXPECT_EQ(QByteArray("old contents"), Bytes("sheet.jpg"));
    EXPECT_EQ(QStringList{"sheet.jpg"},
              QDir(FDir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot));
}

// What Qt's own JPEG reader makes of a file, as the working image took it
// before OpenCV decoded JPEG files: the reference the decoder must match.
struct QtReading {
    cv::Mat Pixels;
    int DpiX = 0;
    int DpiY = 0;
};

// Forces the jpeg format and turns off Exif rotation, so the reference sees the pixels as stored.
QtReading ReadWithQt(const QString &fileName) {
    QImageReader reader(fileName, "jpeg");
    reader.setAutoTransform(false);
    // Qt's allocation limit is in megabytes. Four bytes per pixel for kMaxPixels, plus one to
    // round up, lets an image of kMaxPixels fit.
    reader.setAllocationLimit(static_cast<int>(ImageFile::kMaxPixels * 4 / (1024 * 1024) + 1));
    QImage image;
    EXPECT_TRUE(reader.read(&image)) << reader.errorString().toStdString();
    // Qt reads grey JPEGs as Grayscale8. Anything else is converted to BGR888 to match OpenCV's
    // channel order.
    const bool grey = image.format() == QImage::Format_Grayscale8;
    const QImage converted =
        image.convertToFormat(grey ? QImage::Format_Grayscale8 : QImage::Format_BGR888);
    // The Mat wraps the QImage buffer with its possibly padded row stride. clone below copies the
    // pixels out before converted is destroyed.
    const cv::Mat pixels(converted.height(), converted.width(), grey ? CV_8UC1 : CV_8UC3,
                         const_cast<uchar *>(converted.constBits()),
                         static_cast<size_t>(converted.bytesPerLine()));
    // Qt gives dots per metre; multiplying by 0.0254 and rounding half to even gives dpi. For
    // example, 7874 per metre is 199.9996, read as 200.
    return {pixels.clone(), static_cast<int>(RoundHalfEven(image.dotsPerMeterX() * 0.0254)),
            static_cast<int>(RoundHalfEven(image.dotsPerMeterY() * 0.0254))};
}

// A colour picture with detail in every channel.
cv::Mat Picture(int width, int height) {
    cv::Mat picture(height, width, CV_8UC3);
    // The fixed seed 5 builds the same picture on every run; the blur and the circle give both
    // smooth areas and sharp edges.
    cv::RNG(5).fill(picture, cv::RNG::UNIFORM, 0, 256);
    cv::GaussianBlur(picture, picture, cv::Size(), 2.0);
    cv::circle(picture, {width / 2, height / 2}, height / 3, cv::Scalar(30, 120, 220), 5);
    return picture;
}

void WriteBytes(const QString &fileName, const std::vector<uchar> &bytes) {
    QFile file(fileName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(static_cast<qint64>(bytes.size()),
              file.write(reinterpret_cast<const char *>(bytes.data()),
                         static_cast<qint64>(bytes.size())));
}

void WriteWithOpenCv(const QString &fileName, const cv::Mat &pixels,
                     const std::vector<int> &parameters) {
    std::vector<uchar> bytes;
    // Encodes in memory with the given OpenCV parameters, such as progressive mode, then writes
    // the bytes out.
    ASSERT_TRUE(cv::imencode(".jpg", pixels, bytes, parameters));
    WriteBytes(fileName, bytes);
}

// A CMYK JPEG with the Adobe marker, as desktop publishing writes them.
void WriteCmyk(const QString &fileName, const cv::Mat &picture) {
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    // libjpeg requires the error manager to be installed before jpeg_create_compress.
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char *buffer = nullptr;
    unsigned long size = 0;
    // libjpeg allocates the output buffer and fills in buffer and size when compression finishes;
    // the buffer is released with free below.
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(picture.cols);
    info.image_height = static_cast<JDIMENSION>(picture.rows);
    info.input_components = 4;
    // The input colour space must be set before jpeg_set_defaults, which derives its choices from
    // it.
    info.in_color_space = JCS_CMYK;
    jpeg_set_defaults(&info);
    jpeg_start_compress(&info, TRUE);
    std::vector<JSAMPLE> row(static_cast<size_t>(picture.cols) * 4);
    while (info.next_scanline < info.image_height) {
        const uchar *bgr = picture.ptr<uchar>(static_cast<int>(info.next_scanline));
        for (int x = 0; x < picture.cols; ++x) {
            // Cyan, magenta and yellow are the inverses of red, green and blue, and OpenCV holds
            // them as B, G, R. Black runs as the ramp x mod 200 so that channel carries detail
            // too.
            row[4 * x] = static_cast<JSAMPLE>(255 - bgr[3 * x + 2]);
            row[4 * x + 1] = static_cast<JSAMPLE>(255 - bgr[3 * x + 1]);
            row[4 * x + 2] = static_cast<JSAMPLE>(255 - bgr[3 * x]);
            row[4 * x + 3] = static_cast<JSAMPLE>(x % 200);
        }
        JSAMPROW rows[] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    // Copies the encoded bytes out before libjpeg's buffer is freed.
    WriteBytes(fileName, std::vector<uchar>(buffer, buffer + size));
    std::free(buffer);
    jpeg_destroy_compress(&info);
}

// An Exif segment that asks for a quarter turn, put right after the start
// of the image.
void AddOrientation(const QString &fileName) {
    QFile file(fileName);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    QByteArray bytes = file.readAll();
    const QByteArray exif("\xFF\xE1\x00\x22"
                          "Exif\0\0"
                          "II*\0\x08\0\0\0"
                          "\x01\0"
                          "\x12\x01\x03\0\x01\0\0\0\x06\0\0\0"
                          "\0\0\0\0",
                          36);
    // Offset 2 is just past the start-of-image marker, so the Exif segment becomes the first
    // segment.
    bytes.insert(2, exif);
    // Rewinds and writes the longer content over the old. Because the file only grows, nothing of
    // the old tail remains.
    ASSERT_TRUE(file.seek(0));
    ASSERT_EQ(bytes.size(), file.write(bytes));
}

struct DecoderCase {
    const char *name;
    // Writes the file; empty for a demonstration sheet of the repository.
    std::function<void(const QString &)> write;
    // The resolution ImageFile must report; it is 0 where the reader must report none.
    int dpi;
    int type;
};

// Every kind of JPEG file the program meets reads to the very pixels, format
// and resolution that Qt's reader gave; OpenCV decodes some of them, the
// rest keep Qt's reader.
TEST_F(ImageFileTest, JpegFilesReadAsQtReadThemByteForByte) {
    // Builds a writer for a demonstration sheet at the given dpi, with outliers planted.
    const auto sheet = [](int dpi) {
        return [dpi](const QString &fileName) {
            SheetGenerator::Options options;
            options.Dpi = dpi;
            options.PlantOutliers = true;
            SheetGenerator(options).Save(fileName);
        };
    };
    // The odd sizes keep rows and columns from filling whole 8-pixel blocks.
    const cv::Mat picture = Picture(331, 257);
    cv::Mat grey;
    cv::cvtColor(picture, grey, cv::COLOR_BGR2GRAY);
    const DecoderCase cases[] = {
        {"F0011452 - S00001.jpg", {}, 200, CV_8UC1},
        {"F0136417 - S00001.jpg", {}, 200, CV_8UC1},
        {"generated 200 dpi", sheet(200), 200, CV_8UC1},
        {"generated 600 dpi", sheet(600), 600, CV_8UC1},
        {"colour",
         [&picture](const QString &f) {
             ImageFile(f).WriteJpeg(WorkingImage(picture, 300, 300), 90);
         },
         300, CV_8UC3},
        {"colour turned by Exif",
         [&picture](const QString &f) {
             ImageFile(f).WriteJpeg(WorkingImage(picture, 150, 150), 85);
             AddOrientation(f);
         },
         150, CV_8UC3},
        {"progressive grey",
         [&grey](const QString &f) {
             WriteWithOpenCv(f, grey, {cv::IMWRITE_JPEG_PROGRESSIVE, 1});
         },
         0, CV_8UC1},
        {"progressive colour",
         [&picture](const QString &f) {
             WriteWithOpenCv(f, picture, {cv::IMWRITE_JPEG_PROGRESSIVE, 1});
         },
         0, CV_8UC3},
        {"CMYK", [&picture](const QString &f) { WriteCmyk(f, picture); }, 0, CV_8UC3},
    };
    for (const DecoderCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Written cases go to the temporary folder under the case name; the others are read from
        // the repository's demonstration assets.
        const QString fileName =
            c.write ? Path(QStringLiteral("%1.jpg").arg(QString::fromLatin1(c.name)))
                    : QStringLiteral(WUMO_SOURCE_DIR "/assets/demo/") + QString::fromLatin1(c.name);
        if (c.write)
            c.write(fileName);

        const WorkingImage read = ImageFile(fileName).Read();
        const QtReading qt = ReadWithQt(fileName);
        ASSERT_EQ(c.type, read.Pixels().type());
        ASSERT_EQ(qt.Pixels.type(), read.Pixels().type());
        ASSERT_EQ(qt.Pixels.size(), read.Pixels().size());
        // NORM_INF is the largest difference of any sample, so zero means every byte is equal.
        EXPECT_EQ(0.0, cv::norm(qt.Pixels, read.Pixels(), cv::NORM_INF));
        EXPECT_EQ(c.dpi, read.DpiX());
        EXPECT_EQ(c.dpi, read.DpiY());
        // Where no resolution is expected, Qt's figure is not compared, because Qt reports its own
        // default in that case.
        if (c.dpi > 0) {
            EXPECT_EQ(qt.DpiX, read.DpiX());
            EXPECT_EQ(qt.DpiY, read.DpiY());
        }
    }
}

} // namespace
