/*
 * Scans one page in grey at ScannerCapture::kDpi through a scanner driver. Capture opens the
 * device, applies the settings, reads every frame while reporting progress, and rescales when the
 * device could not take kDpi. Each setting step reads the option list afresh, because setting one
 * option can change which others are active and what values they take. Options that are missing,
 * inactive or not settable are left as the device has them. A guard cancels the device on every
 * way out of Capture.
 */
#include "Infra/ScannerCapture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <span>
#include <utility>

#include <opencv2/imgproc.hpp>

#include <QElapsedTimer>
#include <QString>

#include "Domain/Model/ILoggerService.h"
#include "Infra/EScannerError.h"
#include "Infra/IScannerDriver.h"
#include "Infra/ScanFrame.h"

namespace {

// The standard option names and the grey mode of the scanner library.
const QByteArray kMode = QByteArrayLiteral("mode");
const QByteArray kDepth = QByteArrayLiteral("depth");
const QByteArray kResolution = QByteArrayLiteral("resolution");
const QByteArray kTopLeftX = QByteArrayLiteral("tl-x");
const QByteArray kTopLeftY = QByteArrayLiteral("tl-y");
const QByteArray kBottomRightX = QByteArrayLiteral("br-x");
const QByteArray kBottomRightY = QByteArrayLiteral("br-y");
const QByteArray kBrightness = QByteArrayLiteral("brightness");
const QByteArray kContrast = QByteArrayLiteral("contrast");
// Tried first as an exact match; SetGreyMode then falls back to any listed mode that contains gray
// or grey in any letter case.
const QByteArray kGreyMode = QByteArrayLiteral("Gray");

const QString kMensagemSemResolucao =
    QStringLiteral("O scanner não informa a resolução da digitalização.");

// Fixed-point option values carry 1/65536 of a unit: values this close are
// equal, and a value this close to a step of a range is on it.
constexpr double kTolerance = 1e-4;
constexpr double kStepTolerance = 1e-3;
// Each read asks for up to 64 KiB more data. While the percentage stays the same, the caller is
// pumped at least this often.
constexpr std::size_t kReadChunk = 64 * 1024;
constexpr qint64 kPumpIntervalMs = 50;

const ScannerOption *Find(const std::vector<ScannerOption> &options, const QByteArray &name,
                          ScannerOption::Kind type) {
    const auto it = std::find_if(options.begin(), options.end(), [&](const ScannerOption &o) {
        // Inactive options count as absent, and the kind must match, so a text option with a
        // matching name is not found by a number lookup.
        return o.Name == name && o.Type == type && o.Active;
    });
    return it == options.end() ? nullptr : &*it;
}

const ScannerOption *FindSettable(const std::vector<ScannerOption> &options, const QByteArray &name,
                                  ScannerOption::Kind type) {
    const ScannerOption *option = Find(options, name, type);
    return option != nullptr && option->Settable ? option : nullptr;
}

// A value passes when it lies within the bounds, widened by the tolerance, and on a step. With Min
// 50 and Quant 25, the value 100 is 2 steps and passes, while 110 is 2.4 steps and fails. A zero
// quant accepts any value in range, and an option with neither a range nor a list accepts
// anything.
bool Allows(const ScannerOption &option, double value) {
    if (option.IsRange) {
        if (value < option.Min - kTolerance || value > option.Max + kTolerance)
            return false;
        if (option.Quant <= 0.0)
            return true;
        const double steps = (value - option.Min) / option.Quant;
        return std::abs(steps - std::round(steps)) < kStepTolerance;
    }
    if (!option.Values.empty())
        return std::any_of(option.Values.begin(), option.Values.end(),
                           [value](double v) { return std::abs(v - value) < kTolerance; });
    return true;
}

// The smallest value the option takes at or above wanted; the largest it
// takes when none is.
double NearestAtOrAbove(const ScannerOption &option, double wanted) {
    if (option.IsRange) {
        if (wanted <= option.Min)
            return option.Min;
        if (option.Quant <= 0.0)
            return std::min(wanted, option.Max);
        // The tolerance is taken off before ceil so that a value already on a step does not round
        // up one more. With Min 75 and Quant 25, wanted 200 gives exactly 5 steps and 200, while
        // wanted 210 gives 5.4 steps, rounded up to 6, and 225.
        const double up = std::ceil((wanted - option.Min) / option.Quant - kStepTolerance);
        const double value = option.Min + up * option.Quant;
        if (value <= option.Max + kTolerance)
            return value;
        // Past Max, the highest step still in range is used: Min 75, Max 300 and Quant 50 give
        // floor(4.5) = 4 steps, so 275.
        return option.Min +
               std::floor((option.Max - option.Min) / option.Quant + kStepTolerance) * option.Quant;
    }
    if (!option.Values.empty()) {
        // With the list {150, 300, 600}, wanted 200 gives 300, and wanted 700 finds nothing above
        // it, so it falls back to 600.
        double above = HUGE_VAL;
        for (double v : option.Values)
            if (v >= wanted - kTolerance)
                above = std::min(above, v);
        return above != HUGE_VAL ? above
                                 : *std::max_element(option.Values.begin(), option.Values.end());
    }
    return wanted;
}

void SetNumberIfAllowed(IScannerDevice &device, const QByteArray &name, double value) {
    const auto options = device.Options();
    const ScannerOption *option = FindSettable(options, name, ScannerOption::Kind::Number);
    // A value the option refuses is skipped without error, so a depth of 8 is only a request.
    if (option != nullptr && Allows(*option, value))
        device.SetNumber(name, value);
}

// The lowest and highest values a number option takes; none when it takes any.
std::optional<std::pair<double, double>> Bounds(const ScannerOption &option) {
    if (option.IsRange)
        return std::pair(option.Min, option.Max);
    if (option.Values.empty())
        return std::nullopt;
    const auto [low, high] = std::minmax_element(option.Values.begin(), option.Values.end());
    return std::pair(*low, *high);
}

// Sets brightness or contrast to 0 where 0 is a middle setting: the option
// takes any value, or values below and above 0.
void SetNeutral(IScannerDevice &device, const QByteArray &name) {
    const auto options = device.Options();
    const ScannerOption *option = FindSettable(options, name, ScannerOption::Kind::Number);
    if (option == nullptr || !Allows(*option, 0.0))
        return;
    const auto bounds = Bounds(*option);
    // With a range of 0 to 100, 0 would be an extreme, so the option is left alone; a range of -50
    // to 50 gets 0.
    if (!bounds || (bounds->first < 0.0 && bounds->second > 0.0))
        device.SetNumber(name, 0.0);
}

void SetGreyMode(IScannerDevice &device) {
    const auto options = device.Options();
    const ScannerOption *mode = FindSettable(options, kMode, ScannerOption::Kind::Text);
    if (mode == nullptr)
        return;
    const auto &texts = mode->Texts;
    auto grey = std::find(texts.begin(), texts.end(), kGreyMode);
    if (grey == texts.end())
        grey = std::find_if(texts.begin(), texts.end(), [](const QByteArray &text) {
            const QByteArray lower = text.toLower();
            return lower.contains("gray") || lower.contains("grey");
        });
    if (grey != texts.end())
        device.SetText(kMode, *grey);
}

// Sets one edge of the scan area to the lowest or highest value it takes.
void SetEdge(IScannerDevice &device, const QByteArray &name, bool highest) {
    const auto options = device.Options();
    const ScannerOption *option = FindSettable(options, name, ScannerOption::Kind::Number);
    // Setting each edge to its extreme asks for the widest area the device offers; edges that take
    // any value are left alone.
    const auto bounds = option != nullptr ? Bounds(*option) : std::nullopt;
    if (bounds)
        device.SetNumber(name, highest ? bounds->second : bounds->first);
}

// Applies the capture settings and returns the resolution the device took.
double ApplySettings(IScannerDevice &device) {
    // Mode and depth are set before the resolution is looked up. The resolution must exist but may
    // be fixed, in which case it is only read back below.
    SetGreyMode(device);
    SetNumberIfAllowed(device, kDepth, 8.0);

    const auto options = device.Options();
    const ScannerOption *resolution = Find(options, kResolution, ScannerOption::Kind::Number);
    if (resolution == nullptr)
        throw EScannerError(kMensagemSemResolucao);
    if (resolution->Settable)
        device.SetNumber(kResolution, NearestAtOrAbove(*resolution, ScannerCapture::kDpi));

    SetEdge(device, kTopLeftX, false);
    SetEdge(device, kTopLeftY, false);
    SetEdge(device, kBottomRightX, true);
    SetEdge(device, kBottomRightY, true);
    SetNeutral(device, kBrightness);
    SetNeutral(device, kContrast);

    // The value is read back rather than taken from the request, so a device that rounds or
    // ignores the resolution is still scaled correctly. Zero, negative values and NaN all fail
    // this test.
    const double dpi = device.GetNumber(kResolution);
    if (!(dpi > 0.0))
        throw EScannerError(kMensagemSemResolucao);
    return dpi;
}

// Reports new percentages and keeps the caller painted while data comes in.
class ProgressReporter {
public:
    ProgressReporter(const IScanner::Progress &progress, const IScanner::Pump &pump)
        : FProgress(progress), FPump(pump) {
        FTimer.start();
    }

    // A new percentage is passed on and pumped at once. An unchanged one pumps only after
    // kPumpIntervalMs since the last pump, so the caller keeps painting during long reads without
    // a pump on every chunk.
    void Report(int percent) {
        if (percent != FPercent) {
            FPercent = percent;
            if (FProgress)
                FProgress(percent);
            Pump();
        } else if (FTimer.hasExpired(kPumpIntervalMs)) {
            Pump();
        }
    }

private:
    void Pump() {
        FTimer.restart();
        if (FPump)
            FPump();
    }

    // These refer to Capture's arguments, so the reporter must not outlive that call.
    const IScanner::Progress &FProgress;
    const IScanner::Pump &FPump;
    QElapsedTimer FTimer;
    int FPercent = 0;
};

// Reads every frame of the scan, each until its end, into one grey image.
cv::Mat ReadScan(IScannerDevice &device, ProgressReporter &reporter) {
    ScanFrame frame;
    int framesDone = 0;
    for (;;) {
        const ScanFrameFormat format = device.Start();
        ScanFrame::CheckLayout(format);
        const bool onePlane = format.Format == ScanFrameFormat::Channels::Red ||
                              format.Format == ScanFrameFormat::Channels::Green ||
                              format.Format == ScanFrameFormat::Channels::Blue;
        const int framesTotal = onePlane ? 3 : 1;
        // Zero when the height is unknown. In that case the frame's progress stays at 0, and only
        // CheckSize bounds the data.
        const std::size_t expected = format.Lines > 0
                                         ? static_cast<std::size_t>(format.BytesPerLine) *
                                               static_cast<std::size_t>(format.Lines)
                                         : 0;
        ScanFrame::CheckSize(format, expected);

        std::vector<std::uint8_t> data;
        data.reserve(expected);
        for (;;) {
            const std::size_t filled = data.size();
            // The buffer grows by one chunk, the read fills what it can, and the size is cut back
            // to the bytes actually received. At end of frame nothing is added and the loop stops.
            data.resize(filled + kReadChunk);
            const auto count = device.Read(std::span(data).subspan(filled));
            data.resize(filled + count.value_or(0));
            if (!count)
                break;
            // Checked after every chunk, so a device that keeps sending data is stopped once it
            // passes the image limit.
            ScanFrame::CheckSize(format, data.size());
            const int framePercent =
                expected > 0
                    ? static_cast<int>(std::min<std::size_t>(99, data.size() * 100 / expected))
                    : 0;
            // Channel frames share the bar: the second of three frames at 50% reports (100 + 50) /
            // 3 = 50. The percentage is capped at 99, leaving 100 for the end.
            reporter.Report(std::min(99, (framesDone * 100 + framePercent) / framesTotal));
        }
        frame.AddFrame(format, data);
        ++framesDone;
        if (format.LastFrame)
            break;
    }
    reporter.Report(100);
    return frame.ToGrey();
}

// The page scanned at dpi, scaled by exactly 200/dpi.
cv::Mat ScaleTo200Dpi(const cv::Mat &grey, double dpi) {
    const double factor = ScannerCapture::kDpi / dpi;
    const cv::Size size(std::max(1, static_cast<int>(std::lround(grey.cols * factor))),
                        std::max(1, static_cast<int>(std::lround(grey.rows * factor))));
    cv::Mat scaled;
    // Shrinking uses INTER_AREA, which averages pixels; enlarging uses linear interpolation. At
    // 300 dpi, a 1700 by 2200 page becomes 1133 by 1467.
    cv::resize(grey, scaled, size, 0.0, 0.0, factor < 1.0 ? cv::INTER_AREA : cv::INTER_LINEAR);
    return scaled;
}

// Ends the scan however the capture leaves.
class CancelGuard {
public:
    explicit CancelGuard(IScannerDevice &device) : FDevice(device) {}
    // Cancel runs even after a complete scan, so the device's scan ends whether reading finished,
    // failed or was cut short by an exception.
    ~CancelGuard() { FDevice.Cancel(); }
    CancelGuard(const CancelGuard &) = delete;
    CancelGuard &operator=(const CancelGuard &) = delete;

private:
    IScannerDevice &FDevice;
};

} // namespace

ScannerCapture::ScannerCapture(std::shared_ptr<IScannerDriver> driver,
                               std::shared_ptr<ILoggerService> logger)
    : FDriver(std::move(driver)), FLogger(std::move(logger)) {
}

std::vector<ScannerDeviceInfo> ScannerCapture::ListDevices() const {
    return FDriver->ListDevices();
}

WorkingImage ScannerCapture::Capture(const QByteArray &deviceName, const Progress &progress,
                                     const Pump &pump) const {
    const QString name = QString::fromUtf8(deviceName);
    FLogger->InfoFmt(QStringLiteral("Digitalizando uma folha no scanner [%s]."), {name});
    // The guard is declared after the device, so it is destroyed first and calls Cancel while the
    // device still exists.
    const std::unique_ptr<IScannerDevice> device = FDriver->Open(deviceName);
    const CancelGuard cancel(*device);

    const double dpi = ApplySettings(*device);
    FLogger->DebugFmt(QStringLiteral("Resolução aceita pelo scanner: %g dpi."), {dpi});

    ProgressReporter reporter(progress, pump);
    cv::Mat grey = ReadScan(*device, reporter);
    // A resolution within kTolerance of kDpi is used as it is, with no rescale.
    if (std::abs(dpi - kDpi) > kTolerance) {
        FLogger->WarnFmt(QStringLiteral("O scanner [%s] não digitaliza a %d dpi: a folha lida a "
                                        "%g dpi foi redimensionada para %d dpi."),
                         {name, kDpi, dpi, kDpi});
        grey = ScaleTo200Dpi(grey, dpi);
    }
    FLogger->InfoFmt(QStringLiteral("Folha digitalizada com %d x %d pixels."),
                     {grey.cols, grey.rows});
    return WorkingImage(grey, kDpi, kDpi);
}
