/*
 * Wraps one open SANE handle. Each option lookup walks the descriptors by name on every call, and
 * numbers are converted between SANE words and doubles by the option's type. A scan runs as Start,
 * which begins a frame and reports its layout, then repeated Read calls until the frame ends;
 * Cancel ends the scan. Every failing library status becomes EScannerError through
 * CheckSaneStatus. The session is stored before sane_open and released only after the destructor
 * body has called sane_close.
 */
#include "Infra/SaneDevice.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <utility>

#include <QString>

#include "Infra/EScannerError.h"
#include "Infra/SaneStatus.h"

namespace {

// Only options of exactly one word count as numbers, because every get and set here passes a
// single SANE_Word; array options of several words are reported as Other.
bool IsNumber(const SANE_Option_Descriptor &d) {
    return (d.type == SANE_TYPE_INT || d.type == SANE_TYPE_FIXED) &&
           d.size == static_cast<SANE_Int>(sizeof(SANE_Word));
}

// A fixed-point word carries 1/65536 of a unit, so the word 65536 reads as 1.0; int words convert
// unchanged.
double ToDouble(const SANE_Option_Descriptor &d, SANE_Word word) {
    return d.type == SANE_TYPE_FIXED ? SANE_UNFIX(word) : static_cast<double>(word);
}

SANE_Word ToWord(const SANE_Option_Descriptor &d, double value) {
    // Int options are rounded to the nearest whole number, so 2.6 sets 3 rather than being
    // truncated to 2.
    return d.type == SANE_TYPE_FIXED ? SANE_FIX(value) : static_cast<SANE_Word>(std::lround(value));
}

ScannerOption Describe(const SANE_Option_Descriptor &d) {
    ScannerOption option;
    option.Name = QByteArray(d.name);
    option.Type = IsNumber(d)                  ? ScannerOption::Kind::Number
                  : d.type == SANE_TYPE_STRING ? ScannerOption::Kind::Text
                                               : ScannerOption::Kind::Other;
    option.Active = SANE_OPTION_IS_ACTIVE(d.cap);
    // An inactive option is never reported as settable, whatever its capability bits say.
    option.Settable = option.Active && SANE_OPTION_IS_SETTABLE(d.cap);
    switch (d.constraint_type) {
    case SANE_CONSTRAINT_RANGE:
        option.IsRange = true;
        option.Min = ToDouble(d, d.constraint.range->min);
        option.Max = ToDouble(d, d.constraint.range->max);
        option.Quant = ToDouble(d, d.constraint.range->quant);
        break;
    case SANE_CONSTRAINT_WORD_LIST:
        // The first word of a word list is its count, so the list {3, 75, 150, 300} yields the
        // three values 75, 150 and 300.
        for (SANE_Int i = 1; i <= d.constraint.word_list[0]; ++i)
            option.Values.push_back(ToDouble(d, d.constraint.word_list[i]));
        break;
    case SANE_CONSTRAINT_STRING_LIST:
        // A string list ends at a null pointer, which is not copied.
        for (const SANE_String_Const *text = d.constraint.string_list; *text != nullptr; ++text)
            option.Texts.emplace_back(*text);
        break;
    default:
        break;
    }
    return option;
}

ScanFrameFormat::Channels Channels(SANE_Frame frame) {
    switch (frame) {
    case SANE_FRAME_GRAY:
        return ScanFrameFormat::Channels::Grey;
    case SANE_FRAME_RGB:
        return ScanFrameFormat::Channels::Rgb;
    case SANE_FRAME_RED:
        return ScanFrameFormat::Channels::Red;
    case SANE_FRAME_GREEN:
        return ScanFrameFormat::Channels::Green;
    case SANE_FRAME_BLUE:
        return ScanFrameFormat::Channels::Blue;
    default:
        throw EScannerError(SaneStatusMessage(SANE_STATUS_UNSUPPORTED));
    }
}

} // namespace

SaneDevice::SaneDevice(std::shared_ptr<SaneSession> session, const QByteArray &name)
    : FSession(std::move(session)) {
    // An INVAL result from sane_open is read as an unknown device name and gets its own message;
    // every other failure goes through CheckSaneStatus. Once the constructor throws, the
    // destructor does not run, so no sane_close follows.
    const SANE_Status status = sane_open(name.constData(), &FHandle);
    if (status == SANE_STATUS_INVAL)
        throw EScannerError(QStringLiteral("O scanner [%1] não foi encontrado. Verifique se ele "
                                           "está ligado e conectado.")
                                .arg(QString::fromUtf8(name)));
    CheckSaneStatus(status);
}

SaneDevice::~SaneDevice() {
    sane_close(FHandle);
}

SANE_Int SaneDevice::OptionCount() const {
    SANE_Int count = 0;
    // Option 0 of a SANE device holds the number of options, itself included, as one word.
    CheckSaneStatus(sane_control_option(FHandle, 0, SANE_ACTION_GET_VALUE, &count, nullptr));
    return count;
}

std::vector<ScannerOption> SaneDevice::Options() {
    std::vector<ScannerOption> options;
    const SANE_Int count = OptionCount();
    // Starting at 1 skips the count option. Groups and nameless descriptors are dropped because no
    // caller can name them.
    for (SANE_Int i = 1; i < count; ++i) {
        const SANE_Option_Descriptor *d = sane_get_option_descriptor(FHandle, i);
        if (d != nullptr && d->name != nullptr && d->type != SANE_TYPE_GROUP)
            options.push_back(Describe(*d));
    }
    return options;
}

std::pair<SANE_Int, const SANE_Option_Descriptor *>
SaneDevice::Descriptor(const QByteArray &name) const {
    const SANE_Int count = OptionCount();
    // A linear search on every call; when two options share a name, the one with the lower index
    // wins.
    for (SANE_Int i = 1; i < count; ++i) {
        const SANE_Option_Descriptor *d = sane_get_option_descriptor(FHandle, i);
        if (d != nullptr && d->name != nullptr && name == d->name)
            return {i, d};
    }
    throw EScannerError(SaneStatusMessage(SANE_STATUS_UNSUPPORTED));
}

double SaneDevice::SetNumber(const QByteArray &name, double value) {
    const auto [index, d] = Descriptor(name);
    if (!IsNumber(*d))
        throw EScannerError(SaneStatusMessage(SANE_STATUS_INVAL));
    SANE_Word word = ToWord(*d, value);
    CheckSaneStatus(sane_control_option(FHandle, index, SANE_ACTION_SET_VALUE, &word, nullptr));
    // The device may round or clamp what it is given, so the value read back is returned rather
    // than the one asked for.
    return GetNumber(name);
}

void SaneDevice::SetText(const QByteArray &name, const QByteArray &value) {
    const auto [index, d] = Descriptor(name);
    // The option buffer must also hold the terminating zero, so with d->size of 8 at most 7 bytes
    // of text are accepted.
    if (d->type != SANE_TYPE_STRING || value.size() >= d->size)
        throw EScannerError(SaneStatusMessage(SANE_STATUS_INVAL));
    // Filled with zeros to the option's full size; the copy overwrites only the front, leaving the
    // text zero-terminated.
    std::vector<char> text(static_cast<std::size_t>(d->size), '\0');
    std::copy(value.begin(), value.end(), text.begin());
    CheckSaneStatus(
        sane_control_option(FHandle, index, SANE_ACTION_SET_VALUE, text.data(), nullptr));
}

double SaneDevice::GetNumber(const QByteArray &name) {
    const auto [index, d] = Descriptor(name);
    if (!IsNumber(*d))
        throw EScannerError(SaneStatusMessage(SANE_STATUS_INVAL));
    SANE_Word word = 0;
    CheckSaneStatus(sane_control_option(FHandle, index, SANE_ACTION_GET_VALUE, &word, nullptr));
    return ToDouble(*d, word);
}

ScanFrameFormat SaneDevice::Start() {
    CheckSaneStatus(sane_start(FHandle));
    // Read after sane_start so the parameters describe the frame just started; Channels throws for
    // any frame kind it does not map.
    SANE_Parameters parameters{};
    CheckSaneStatus(sane_get_parameters(FHandle, &parameters));
    ScanFrameFormat format;
    format.Format = Channels(parameters.format);
    format.LastFrame = parameters.last_frame != SANE_FALSE;
    format.BytesPerLine = parameters.bytes_per_line;
    format.PixelsPerLine = parameters.pixels_per_line;
    format.Lines = parameters.lines;
    format.Depth = parameters.depth;
    return format;
}

std::optional<std::size_t> SaneDevice::Read(std::span<std::uint8_t> buffer) {
    // sane_read takes an int length, so a larger buffer is filled only up to INT_MAX bytes per
    // call.
    const auto size = static_cast<SANE_Int>(std::min<std::size_t>(buffer.size(), INT_MAX));
    SANE_Int length = 0;
    const SANE_Status status = sane_read(FHandle, buffer.data(), size, &length);
    // End of frame maps to no value, while a good read of zero bytes returns 0, so callers must
    // loop until they get nullopt. A negative length is reported as 0.
    if (status == SANE_STATUS_EOF)
        return std::nullopt;
    CheckSaneStatus(status);
    return static_cast<std::size_t>(std::max<SANE_Int>(length, 0));
}

void SaneDevice::Cancel() noexcept {
    sane_cancel(FHandle);
}
