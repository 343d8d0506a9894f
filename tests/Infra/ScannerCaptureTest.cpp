/*
 * Drives ScannerCapture against FakeScannerDriver and checks, from the driver's recorded call log,
 * which options the capture sets and in what order, how it reads and scales the page, and that it
 * cancels and closes when something fails. Each test builds a list of starting options, usually
 * Flatbed() with one entry swapped or dropped by With(), and loads it into a fresh fake with
 * Use(). It then runs Capture() on device "fake:0" and compares Calls() or the returned
 * WorkingImage with expected values. The fake always serves the 40 x 30 grey page from Page(), so
 * the sizes, scaling and progress figures below all derive from 1200 bytes of pixels.
 */
#include "Infra/ScannerCapture.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <opencv2/core.hpp>

#include <gtest/gtest.h>

#include "ExceptionMessage.h"
#include "FakeLogger.h"
#include "FakeScannerDriver.h"
#include "Infra/EScannerError.h"

// The capture's settings, reading and clean-up, through a fake scanner library.
namespace {

// Builds an active, settable numeric option bounded by min and max, with quant used as the step,
// as the resolution cases show. List, Texts, NotSettable and Inactive all start from this, so each
// helper changes only the fields it names.
ScannerOption Range(const char *name, double min, double max, double quant) {
    ScannerOption option;
    option.Name = name;
    option.Type = ScannerOption::Kind::Number;
    option.Active = option.Settable = true;
    option.IsRange = true;
    option.Min = min;
    option.Max = max;
    option.Quant = quant;
    return option;
}

// Takes the flags from Range, then turns off IsRange so that the device offers only the listed
// values; min, max and quant stay 0.
ScannerOption List(const char *name, std::vector<double> values) {
    ScannerOption option = Range(name, 0, 0, 0);
    option.IsRange = false;
    option.Values = std::move(values);
    return option;
}

// A list of text choices: Values stays empty and Texts holds the names the capture matches
// against, such as the grey mode names.
ScannerOption Texts(const char *name, std::vector<QByteArray> texts) {
    ScannerOption option = List(name, {});
    option.Type = ScannerOption::Kind::Text;
    option.Texts = std::move(texts);
    return option;
}

// Keeps Active, so the device still reports the option, but the capture must not set it. The
// brightness and resolution cases that the device sets by itself expect no set call.
ScannerOption NotSettable(ScannerOption option) {
    option.Settable = false;
    return option;
}

// Clears Settable as well, so an inactive option is also one the capture cannot set.
ScannerOption Inactive(ScannerOption option) {
    option.Active = option.Settable = false;
    return option;
}

// One option with the value the fake starts with: number for numeric options, text for Text
// options. Use picks the field by option.Type, so the other one is ignored.
struct StartingOption {
    ScannerOption option;
    double number = 0.0;
    QByteArray text;
};
using Options = std::vector<StartingOption>;

// A flatbed scanner that starts in colour at 75 dpi on part of its bed.
Options Flatbed() {
    // Every starting value differs from what the capture sets (grey, 8 bits, 200 dpi, the whole
    // bed, brightness and contrast 0), so each expected set line is a real change rather than a
    // value already in place.
    return {
        {Texts("mode", {"Lineart", "Color", "Gray"}), 0.0, "Color"},
        {List("depth", {1, 8, 16}), 16.0, {}},
        {List("resolution", {75, 150, 200, 300, 600}), 75.0, {}},
        {Range("tl-x", 0, 215.9, 0), 10.0, {}},
        {Range("tl-y", 0, 297, 0), 10.0, {}},
        {Range("br-x", 0, 215.9, 0), 100.0, {}},
        {Range("br-y", 0, 297, 0), 100.0, {}},
        {Range("brightness", -100, 100, 1), 20.0, {}},
        {Range("contrast", -100, 100, 1), -5.0, {}},
    };
}

// The flatbed with one option replaced (or removed, when option is empty).
Options With(const char *name, std::optional<StartingOption> option) {
    // Starts from a fresh Flatbed on every call, so cases never share a list. The name must be one
    // of the flatbed's nine option names, because the result of find_if is replaced or erased
    // directly.
    Options options = Flatbed();
    const auto it = std::find_if(options.begin(), options.end(),
                                 [name](const StartingOption &o) { return o.option.Name == name; });
    if (option)
        *it = *option;
    else
        options.erase(it);
    return options;
}

// A 40 x 30 page with a different value in every pixel of its first row.
cv::Mat Page() {
    // Filled with 200 except row 0, which holds 0 to 39, so a shifted, flipped or rescaled read
    // changes the pixel difference. 40 x 30 one-byte pixels make the 1200 bytes that the progress
    // test counts.
    cv::Mat page(30, 40, CV_8UC1, cv::Scalar(200));
    for (int column = 0; column < page.cols; ++column)
        page.at<std::uint8_t>(0, column) = static_cast<std::uint8_t>(column);
    return page;
}

class ScannerCaptureTest : public testing::Test {
protected:
    // Replaces FDriver on every call, so a loop over cases starts each case with an empty call log
    // and fresh options. Each option is added with its starting text or number, chosen by its
    // kind.
    void Use(const Options &options) {
        FDriver = std::make_shared<FakeScannerDriver>();
        for (const StartingOption &o : options) {
            if (o.option.Type == ScannerOption::Kind::Text)
                FDriver->AddOption(o.option, o.text);
            else
                FDriver->AddOption(o.option, o.number);
        }
        // The 256 matches the reads of 256 bytes that the progress test counts.
        FDriver->SetPage(Page(), 256);
    }

    WorkingImage Capture(const IScanner::Progress &progress = nullptr,
                         const IScanner::Pump &pump = nullptr) {
        // Builds a new ScannerCapture on each call, with the shared FLogger. "fake:0" is the
        // device name that appears as "open fake:0" in the call log. Most tests use the null
        // progress and pump defaults.
        return ScannerCapture(FDriver, FLogger).Capture("fake:0", progress, pump);
    }

    QString CaptureError() {
        // Runs a capture that is expected to throw EScannerError and returns its message, so
        // failure cases can compare the text directly.
        return ExceptionMessage<EScannerError>([this] { Capture(); });
    }

    // The settings the capture made, in order.
    QStringList Settings() const { return FDriver->Calls().filter(QStringLiteral("set ")); }

    // Set by Use; every helper that touches it needs Use to have run first.
    std::shared_ptr<FakeScannerDriver> FDriver;
    // Created once per test and shared by every case in a loop, while FDriver is replaced for each
    // case.
    std::shared_ptr<FakeLogger> FLogger = std::make_shared<FakeLogger>();
};

TEST_F(ScannerCaptureTest, SetsGrey8Bit200DpiOnTheWholeBedReadsToTheEndAndCancels) {
    Use(Flatbed());
    const WorkingImage image = Capture();
    // The full log in order: open, the nine settings (mode, depth, resolution, the four edges,
    // brightness, contrast), then start, read, cancel and close. Cancel follows even a successful
    // read, and close comes last. The edges take each range's min and max, so the scan covers the
    // whole bed.
    EXPECT_EQ(
        (QStringList{"open fake:0", "set mode=Gray", "set depth=8", "set resolution=200",
                     "set tl-x=0", "set tl-y=0", "set br-x=215.9", "set br-y=297",
                     "set brightness=0", "set contrast=0", "start", "read", "cancel", "close"}),
        FDriver->Calls());
    EXPECT_TRUE(image.IsGrey());
    EXPECT_EQ(200, image.DpiX());
    EXPECT_EQ(200, image.DpiY());
    cv::Mat diff;
    // absdiff is zero everywhere only if the captured pixels match Page() exactly. At 200 dpi no
    // scaling happens, so the 0 to 39 ramp in row 0 must arrive unchanged.
    cv::absdiff(Page(), image.Pixels(), diff);
    EXPECT_EQ(0, cv::countNonZero(diff));
}

TEST_F(ScannerCaptureTest, ChoosesTheGreyModeAndNeutralSettingsOnlyWhereTheDeviceHasThem) {
    struct Case {
        const char *name;
        Options options;
        QStringList settings;
    };
    // The nine settings a full flatbed gets. Each case below expects this list, with one line
    // removed or changed where the device lacks or controls that option.
    const QStringList all{"set mode=Gray", "set depth=8",      "set resolution=200",
                          "set tl-x=0",    "set tl-y=0",       "set br-x=215.9",
                          "set br-y=297",  "set brightness=0", "set contrast=0"};
    // removeAll drops only the named line, so the remaining settings keep the order the capture
    // uses.
    const auto without = [&all](const char *setting) {
        QStringList settings = all;
        settings.removeAll(QString::fromUtf8(setting));
        return settings;
    };
    // When "Gray" is absent, the capture picks the other grey mode name, "True Gray", still as the
    // first setting.
    QStringList otherGrey = all;
    otherGrey[0] = QStringLiteral("set mode=True Gray");
    // Contrast from the list -2 to 2 still gets 0, because 0 is among the values. A 0 to 255
    // brightness gets no setting, because its 0 is the darkest value, not a neutral one. br-x from
    // the list {210, 100, 215.9} gets 215.9, its largest value, not its last.
    const std::vector<Case> cases{
        {"a grey mode of another name",
         With("mode", StartingOption{Texts("mode", {"Color", "True Gray"}), 0.0, "Color"}),
         otherGrey},
        {"no grey mode",
         With("mode", StartingOption{Texts("mode", {"Lineart", "Color"}), 0.0, "Color"}),
         without("set mode=Gray")},
        {"no 8-bit depth", With("depth", StartingOption{List("depth", {1, 16}), 16.0, {}}),
         without("set depth=8")},
        {"no brightness", With("brightness", std::nullopt), without("set brightness=0")},
        {"brightness it sets by itself",
         With("brightness",
              StartingOption{NotSettable(Range("brightness", -100, 100, 1)), 20.0, {}}),
         without("set brightness=0")},
        {"inactive brightness",
         With("brightness", StartingOption{Inactive(Range("brightness", -100, 100, 1)), 20.0, {}}),
         without("set brightness=0")},
        {"brightness from 0 to 255, where 0 is darkest",
         With("brightness", StartingOption{Range("brightness", 0, 255, 1), 128.0, {}}),
         without("set brightness=0")},
        {"contrast from a list around 0",
         With("contrast", StartingOption{List("contrast", {-2, -1, 0, 1, 2}), 1.0, {}}), all},
        {"no contrast", With("contrast", std::nullopt), without("set contrast=0")},
        {"edges from lists",
         With("br-x", StartingOption{List("br-x", {210, 100, 215.9}), 100.0, {}}), all},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Use rebuilds FDriver for each case, so Settings() reflects only this capture.
        Use(c.options);
        Capture();
        EXPECT_EQ(c.settings, Settings());
    }
}

// A device without 200 dpi takes the nearest resolution above (the highest
// when none is above); the 40 x 30 page is then scaled by 200/dpi.
TEST_F(ScannerCaptureTest, ScalesAPageOfAnotherResolutionTo200Dpi) {
    struct Case {
        const char *name;
        StartingOption resolution;
        const char *setting; // empty when the device takes no setting
        int width;
        int height;
    };
    // Sizes are 40 x 30 times 200/dpi, rounded to the nearest pixel: at 300 dpi, 26.7 x 20 gives
    // 27 x 20; at 150 dpi, 53.3 x 40 gives 53 x 40; at 250 dpi, 32 x 24; at the device's own 400
    // dpi, 20 x 15. Steps matter: with steps of 150 from 150, 200 is not on a step, so 300 is
    // taken. From 50 in steps of 50 up to 160, the highest reachable value is 150.
    const std::vector<Case> cases{
        {"list above and below",
         {List("resolution", {75, 150, 300, 600}), 75.0, {}},
         "set resolution=300",
         27,
         20},
        {"list all below", {List("resolution", {75, 150}), 75.0, {}}, "set resolution=150", 53, 40},
        {"range with 200 on a step",
         {Range("resolution", 100, 1200, 100), 100.0, {}},
         "set resolution=200",
         40,
         30},
        {"range in steps of 150",
         {Range("resolution", 150, 1200, 150), 150.0, {}},
         "set resolution=300",
         27,
         20},
        {"range starting above",
         {Range("resolution", 250, 600, 0), 600.0, {}},
         "set resolution=250",
         32,
         24},
        {"range ending below",
         {Range("resolution", 50, 160, 50), 50.0, {}},
         "set resolution=150",
         53,
         40},
        {"resolution the device sets by itself",
         {NotSettable(Range("resolution", 50, 1200, 1)), 400.0, {}},
         "",
         20,
         15},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Use(With("resolution", c.resolution));
        const WorkingImage image = Capture();
        // filter keeps only the lines that mention resolution, and join gives an empty string when
        // there are none, which matches the case with no setting.
        EXPECT_EQ(c.setting, Settings().filter(QStringLiteral("resolution")).join(QString()));
        EXPECT_EQ(c.width, image.Width());
        EXPECT_EQ(c.height, image.Height());
        // Both DPI values report 200 after scaling, whatever resolution the device scanned at.
        EXPECT_EQ(200, image.DpiX());
        EXPECT_EQ(200, image.DpiY());
    }
}

TEST_F(ScannerCaptureTest, CancelsAndClosesOnEveryFailure) {
    const QString jammed = QStringLiteral("A folha ficou presa no scanner.");
    struct Case {
        const char *name;
        Options options;
        std::optional<FakeScannerDriver::Step> step;
        QString message;
        QStringList lastCalls;
    };
    // An open failure happens before anything is open, so the log ends at the open call with no
    // cancel or close. The other failures happen after open and end in cancel, then close. A
    // device without a resolution option fails right after the depth setting, before any edge is
    // set, with its own message instead of the injected one.
    const std::vector<Case> cases{
        {"open", Flatbed(), FakeScannerDriver::Step::Open, jammed, {"open fake:0"}},
        {"start",
         Flatbed(),
         FakeScannerDriver::Step::Start,
         jammed,
         {"set contrast=0", "start", "cancel", "close"}},
        {"read",
         Flatbed(),
         FakeScannerDriver::Step::Read,
         jammed,
         {"start", "read", "cancel", "close"}},
        {"no resolution",
         With("resolution", std::nullopt),
         std::nullopt,
         QStringLiteral("O scanner não informa a resolução da digitalização."),
         {"set depth=8", "cancel", "close"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Use(c.options);
        // Only cases that name a step inject the failure; the no-resolution case fails without any
        // injected failure.
        if (c.step)
            FDriver->FailAt(*c.step, jammed);
        EXPECT_EQ(c.message, CaptureError());
        // mid(size - n) takes the last n calls, so each case checks only how the log ends.
        EXPECT_EQ(c.lastCalls, FDriver->Calls().mid(FDriver->Calls().size() - c.lastCalls.size()));
    }
}

// The caller repaints between reads: its pump runs while the device is still
// scanning, and the percentages climb to 100.
TEST_F(ScannerCaptureTest, PumpsAndReportsProgressWhileTheDeviceScans) {
    Use(Flatbed());
    QStringList events;
    // The hook adds "read" to the same list as the pump's entries, so the order of the two kinds
    // of entry shows whether pumping happens between reads.
    FDriver->SetWhileScanning([&events] { events.append(QStringLiteral("read")); });
    std::vector<int> percents;
    Capture([&percents](int percent) { percents.push_back(percent); },
            [&events] { events.append(QStringLiteral("pump")); });

    // 1200 bytes in reads of 256: five reads with data and one that ends the page.
    EXPECT_EQ(6, events.count(QStringLiteral("read")));
    // The first pump comes right after the first read, while the device is still scanning, not
    // after the whole page has arrived.
    EXPECT_EQ(events.indexOf(QStringLiteral("read")) + 1, events.indexOf(QStringLiteral("pump")));
    // Each percent is the bytes read so far times 100 over 1200, rounded down: 256 gives 21, 512
    // gives 42, 768 gives 64, 1024 gives 85. The read that brings the total to 1200 reports 99,
    // and 100 comes only from the read that ends the page.
    EXPECT_EQ((std::vector<int>{21, 42, 64, 85, 99, 100}), percents);
}

} // namespace
