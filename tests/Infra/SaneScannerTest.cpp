#include "Infra/SaneDriver.h"

#include <algorithm>
#include <memory>
#include <vector>

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include <gtest/gtest.h>

#include "ExceptionMessage.h"
#include "FakeLogger.h"
#include "Infra/EScannerError.h"
#include "Infra/SaneStatus.h"
#include "Infra/ScannerCapture.h"
#include "LimitedScannerDriver.h"
#include "SaneTestConfig.h"

// Captures through the SANE library and its test scanner.
namespace {

// A 52 x 52 mm bed showing a grid of 10-mm black and white squares. The test
// scanner makes mm x dpi / 25.4 pixels, truncated: 409 at 200 dpi for 52 mm.
const QByteArray kBed = "geometry_min 0.0\n"
                        "geometry_max 52.0\n"
                        "geometry_quant 0.0\n"
                        "test-picture \"Grid\"\n";

// The full bed is as high as it is wide; a device whose bed is half as high
// shows which side is which (26 mm: 204 lines at 200 dpi).
void HalfHeightBed(std::vector<ScannerOption> &options) {
    for (ScannerOption &option : options)
        if (option.Name == "br-y")
            option.Max = 26.0;
}

void NoGreyMode(std::vector<ScannerOption> &options) {
    for (ScannerOption &option : options)
        if (option.Name == "mode")
            std::erase(option.Texts, QByteArray("Gray"));
}

void No8Bit(std::vector<ScannerOption> &options) {
    for (ScannerOption &option : options)
        if (option.Name == "depth")
            std::erase(option.Values, 8.0);
}

void NoGreyNor8Bit(std::vector<ScannerOption> &options) {
    NoGreyMode(options);
    No8Bit(options);
}

class SaneScannerTest : public testing::Test {
protected:
    // One capture from test:0 configured with conf after the bed lines, its
    // options narrowed by limit.
    WorkingImage Capture(const QByteArray &conf, const LimitedScannerDriver::Limit &limit = nullptr,
                         const QByteArray &device = "test:0",
                         const IScanner::Progress &progress = nullptr,
                         const IScanner::Pump &pump = nullptr) {
        const SaneTestConfig config(kBed + conf);
        ScannerCapture capture(
            std::make_shared<LimitedScannerDriver>(std::make_shared<SaneDriver>(),
                                                   [limit](std::vector<ScannerOption> &options) {
                                                       HalfHeightBed(options);
                                                       if (limit)
                                                           limit(options);
                                                   }),
            FLogger);
        return capture.Capture(device, progress, pump);
    }

    QString CaptureError(const QByteArray &conf, const QByteArray &device = "test:0") {
        return ExceptionMessage<EScannerError>([&] { Capture(conf, nullptr, device); });
    }

    std::shared_ptr<FakeLogger> FLogger = std::make_shared<FakeLogger>();
};

int Differences(const cv::Mat &a, const cv::Mat &b) {
    if (a.size() != b.size())
        return -1;
    cv::Mat diff;
    cv::absdiff(a, b, diff);
    return cv::countNonZero(diff);
}

// The pixels of b that differ from a, leaving out those less than six
// columns or three rows from an edge of a and those of the last column.
int DifferencesAwayFromEdges(const cv::Mat &a, const cv::Mat &b) {
    if (a.size() != b.size())
        return -1;
    cv::Mat diff;
    cv::absdiff(a, b, diff);
    cv::Mat edges;
    cv::morphologyEx(a, edges, cv::MORPH_GRADIENT,
                     cv::getStructuringElement(cv::MORPH_RECT, cv::Size(11, 5)));
    diff.setTo(0, edges);
    diff.col(diff.cols - 1).setTo(0);
    return cv::countNonZero(diff);
}

TEST_F(SaneScannerTest, ListsTheDevicesWithTheirUniqueNames) {
    const SaneTestConfig config("number_of_devices 2\n");
    const auto devices = SaneDriver().ListDevices();
    ASSERT_EQ(2U, devices.size());
    EXPECT_EQ(QByteArray("test:0"), devices[0].Name);
    EXPECT_EQ(QByteArray("test:1"), devices[1].Name);
    EXPECT_EQ(QByteArray("Noname"), devices[1].Vendor);
    EXPECT_EQ(QByteArray("Noname frontend-tester"), devices[1].VendorModel());
}

TEST_F(SaneScannerTest, CapturesTheWholeBedInGreyAt200Dpi) {
    // The device starts in 16-bit colour at 50 dpi on a 10-mm square.
    const WorkingImage image = Capture("mode Color\ndepth 16\nresolution 50.0\n"
                                       "tl_x 10.0\ntl_y 10.0\nbr_x 20.0\nbr_y 20.0\n");
    EXPECT_TRUE(image.IsGrey());
    EXPECT_EQ(200, image.DpiX());
    EXPECT_EQ(200, image.DpiY());
    EXPECT_EQ(409, image.Width());
    EXPECT_EQ(204, image.Height());
    // The grid: black and white squares of 10 mm (78.7 pixels).
    EXPECT_EQ(image.PixelColor(10, 10), image.PixelColor(170, 10));
    EXPECT_NE(image.PixelColor(10, 10), image.PixelColor(90, 10));
    EXPECT_NE(image.PixelColor(10, 10), image.PixelColor(10, 90));
}

// Every kind of frame a device may send when it has no grey 8-bit mode
// becomes the same grey image as the grey 8-bit scan.
TEST_F(SaneScannerTest, TurnsEveryFrameKindIntoTheSameGreyImage) {
    const WorkingImage reference = Capture("");
    const int black =
        static_cast<int>(reference.Pixels().total()) - cv::countNonZero(reference.Pixels());
    ASSERT_GT(black, 0);
    ASSERT_LT(black, static_cast<int>(reference.Pixels().total()));

    struct Case {
        const char *name;
        QByteArray conf;
        LimitedScannerDriver::Limit limit;
        // In 1-bit colour the test scanner draws coloured fringes up to five
        // pixels wide beside the grid lines and in the last column.
        bool fringes;
    };
    const std::vector<Case> cases{
        {"colour", "mode Color\n", NoGreyMode, false},
        {"colour in three frames", "mode Color\nthree-pass true\nthree-pass-order GBR\n",
         NoGreyMode, false},
        {"grey 1-bit", "depth 1\n", No8Bit, false},
        {"grey 16-bit", "depth 16\n", No8Bit, false},
        {"colour 1-bit", "mode Color\ndepth 1\n", NoGreyNor8Bit, true},
        {"colour 16-bit", "mode Color\ndepth 16\n", NoGreyNor8Bit, false},
        {"reads of 333 bytes", "read-limit true\nread-limit-size 333\n", nullptr, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const WorkingImage image = Capture(c.conf, c.limit);
        EXPECT_TRUE(image.IsGrey());
        EXPECT_EQ(200, image.DpiX());
        if (c.fringes)
            EXPECT_EQ(0, DifferencesAwayFromEdges(reference.Pixels(), image.Pixels()));
        else
            EXPECT_EQ(0, Differences(reference.Pixels(), image.Pixels()));
    }
}

TEST_F(SaneScannerTest, ReadsLinesWithPaddingAndPagesOfUnknownHeight) {
    const WorkingImage reference = Capture("");

    // Five pixels of every line are padding.
    const WorkingImage padded = Capture("ppl-loss 5\n");
    ASSERT_EQ(404, padded.Width());
    ASSERT_EQ(204, padded.Height());
    EXPECT_EQ(0, Differences(reference.Pixels().colRange(0, 404), padded.Pixels()));

    // A hand scanner sends a page 11 cm wide whose height it learns while scanning.
    const WorkingImage hand = Capture("hand-scanner true\n");
    EXPECT_EQ(866, hand.Width());
    EXPECT_EQ(1338, hand.Height());
    EXPECT_EQ(200, hand.DpiY());
}

// A device without 200 dpi scans at the nearest resolution above (the
// highest it has when none is above), and the page is scaled by 200/dpi.
TEST_F(SaneScannerTest, ScalesAPageScannedAtAnotherResolutionTo200Dpi) {
    const WorkingImage reference = Capture("");
    struct Case {
        const char *name;
        QByteArray conf;
        const char *taken;
        int width; // 52 mm at the taken resolution x 200 / taken
        int height;
    };
    const std::vector<Case> cases{
        {"steps of 150 dpi", "resolution_min 150.0\nresolution_quant 150.0\nresolution 150.0\n",
         "300 dpi", 409, 205},
        {"at most 150 dpi", "resolution_max 150.0\nresolution 75.0\n", "150 dpi", 409, 204},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        FLogger = std::make_shared<FakeLogger>();
        const WorkingImage image = Capture(c.conf);
        EXPECT_EQ(200, image.DpiX());
        EXPECT_EQ(200, image.DpiY());
        EXPECT_EQ(c.width, image.Width());
        EXPECT_EQ(c.height, image.Height());
        const QStringList warnings = FLogger->TextsAt(FakeLogger::lvWarn);
        ASSERT_EQ(1, warnings.size());
        EXPECT_TRUE(warnings[0].contains(QString::fromUtf8(c.taken))) << warnings[0].toStdString();

        // Scaled, the grid lies where it lies at 200 dpi, but for its edges.
        const cv::Rect common(0, 0, reference.Width(),
                              std::min(reference.Height(), image.Height()));
        cv::Mat diff;
        cv::absdiff(reference.Pixels()(common), image.Pixels()(common), diff);
        EXPECT_LT(cv::mean(diff)[0], 12.0);
    }
}

TEST_F(SaneScannerTest, ReportsProgressUpTo100AndPumpsWhileReading) {
    std::vector<int> percents;
    int pumps = 0;
    Capture(
        "read-limit true\nread-limit-size 4096\n", nullptr, "test:0",
        [&percents](int percent) { percents.push_back(percent); }, [&pumps] { ++pumps; });
    ASSERT_GE(percents.size(), 10U);
    EXPECT_TRUE(std::is_sorted(percents.begin(), percents.end()));
    EXPECT_EQ(percents.end(), std::adjacent_find(percents.begin(), percents.end()));
    EXPECT_EQ(100, percents.back());
    EXPECT_GE(pumps, static_cast<int>(percents.size()));
}

// The test scanner's own failure statuses ("read-status-code") leave its
// reader thread cancelled with its buffer lost, so device failures on a scan
// are driven through the fake library; here SANE refuses to open a device
// that is not attached.
TEST_F(SaneScannerTest, ADeviceNotAttachedIsABusinessError) {
    EXPECT_EQ(QStringLiteral("O scanner [absent:libusb:001:005] não foi encontrado. Verifique se "
                             "ele está ligado e conectado."),
              CaptureError("", "absent:libusb:001:005"));
}

TEST(SaneStatusTest, EveryDeviceFailureHasAText) {
    struct Case {
        SANE_Status status;
        QString message;
    };
    const std::vector<Case> cases{
        {SANE_STATUS_NO_DOCS,
         QStringLiteral("Não há folha no scanner. Coloque a folha e digitalize de novo.")},
        {SANE_STATUS_JAMMED,
         QStringLiteral("A folha ficou presa no scanner. Retire-a e digitalize de novo.")},
        {SANE_STATUS_COVER_OPEN,
         QStringLiteral("A tampa do scanner está aberta. Feche-a e digitalize de novo.")},
        {SANE_STATUS_DEVICE_BUSY,
         QStringLiteral("O scanner está ocupado. Aguarde um momento e digitalize de novo.")},
        {SANE_STATUS_IO_ERROR,
         QStringLiteral("Falha na comunicação com o scanner. Verifique se ele está ligado e "
                        "conectado e digitalize de novo.")},
        {SANE_STATUS_NO_MEM, QStringLiteral("Não há memória suficiente para digitalizar a folha.")},
        {SANE_STATUS_ACCESS_DENIED,
         QStringLiteral("O acesso ao scanner foi negado. Verifique as permissões do dispositivo.")},
        {SANE_STATUS_CANCELLED, QStringLiteral("A digitalização foi cancelada no scanner.")},
        {SANE_STATUS_INVAL, QStringLiteral("O scanner recusou a operação (Invalid argument).")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.status);
        EXPECT_EQ(c.message, ExceptionMessage<EScannerError>([&c] { CheckSaneStatus(c.status); }));
    }
    EXPECT_EQ(QStringLiteral("<no exception>"),
              ExceptionMessage<EScannerError>([] { CheckSaneStatus(SANE_STATUS_GOOD); }));
}

} // namespace
