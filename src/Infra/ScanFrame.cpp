/*
 * Collects the frames of one scan and builds the final grey image. Each frame is checked,
 * converted line by line to 8-bit samples and stored in a slot: either the grey image or one of
 * three colour planes. Keep refuses a second frame for a filled slot and any frame whose size
 * differs from an image already held. ToGrey accepts either one grey image alone or all three
 * planes alone; it merges the planes and converts them by luminance.
 */
#include "Infra/ScanFrame.h"

#include <algorithm>
#include <cstring>

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include <QString>

#include "Domain/Service/ImageFile.h"
#include "Infra/EScannerError.h"

namespace {

const QString kMensagemFormato =
    QStringLiteral("O scanner enviou a imagem num formato que o programa não lê.");
const QString kMensagemGrande =
    QStringLiteral("A imagem enviada pelo scanner é grande demais para uma folha.");
const QString kMensagemSemImagem =
    QStringLiteral("O scanner não enviou a imagem da folha. Verifique se a folha está no "
                   "scanner e digitalize de novo.");

int SamplesPerPixel(ScanFrameFormat::Channels channels) {
    return channels == ScanFrameFormat::Channels::Rgb ? 3 : 1;
}

// One line of samples as 8-bit levels.
void ConvertLine(const std::uint8_t *in, std::uint8_t *out, int samples, int depth, bool grey) {
    switch (depth) {
    case 8:
        std::memcpy(out, in, static_cast<std::size_t>(samples));
        break;
    case 16:
        for (int s = 0; s < samples; ++s) {
            std::uint16_t value;
            std::memcpy(&value, in + 2 * s, sizeof value);
            // Rounding division by 257 maps 0..65535 onto 0..255 with both ends exact: 65535 gives
            // 255 and 32896 gives 128.
            out[s] = static_cast<std::uint8_t>((value + 128U) / 257U);
        }
        break;
    default: {
        // A set bit is black in a grey frame and full intensity in a colour one.
        const std::uint8_t set = grey ? 0 : 255;
        for (int s = 0; s < samples; ++s) {
            // Sample s sits in byte s/8, counted from the most significant bit, so sample 9 is bit
            // 6 of byte 1.
            const bool bit = ((in[s / 8] >> (7 - s % 8)) & 1U) != 0;
            out[s] = bit ? set : static_cast<std::uint8_t>(255 - set);
        }
        break;
    }
    }
}

} // namespace

void ScanFrame::CheckLayout(const ScanFrameFormat &format) {
    const bool knownDepth = format.Depth == 1 || format.Depth == 8 || format.Depth == 16;
    // Computed in long long so the product cannot overflow int. For example, 2550 RGB pixels at 16
    // bits need 122400 bits, so BytesPerLine must be at least 15300.
    const long long bits = static_cast<long long>(format.PixelsPerLine) *
                           SamplesPerPixel(format.Format) * format.Depth;
    if (!knownDepth || format.PixelsPerLine <= 0 ||
        static_cast<long long>(format.BytesPerLine) * 8 < bits)
        throw EScannerError(kMensagemFormato);
}

void ScanFrame::CheckSize(const ScanFrameFormat &format, std::size_t bytes) {
    // Divides by PixelsPerLine, so it needs CheckLayout to have passed first, as ReadScan does.
    // The limit counts whole lines: kMaxPixels / PixelsPerLine lines of BytesPerLine bytes each.
    const long long maxLines = ImageFile::kMaxPixels / format.PixelsPerLine;
    if (static_cast<long long>(bytes) > maxLines * format.BytesPerLine)
        throw EScannerError(kMensagemGrande);
}

void ScanFrame::AddFrame(const ScanFrameFormat &format, const std::vector<std::uint8_t> &data) {
    CheckLayout(format);
    const int samples = format.PixelsPerLine * SamplesPerPixel(format.Format);

    // Integer division drops a partial last line, and a known height also cuts off any data beyond
    // it.
    long long lines = static_cast<long long>(data.size()) / format.BytesPerLine;
    if (format.Lines >= 0)
        lines = std::min<long long>(lines, format.Lines);
    if (lines == 0)
        throw EScannerError(kMensagemSemImagem);

    cv::Mat plane(static_cast<int>(lines), format.PixelsPerLine,
                  format.Format == ScanFrameFormat::Channels::Rgb ? CV_8UC3 : CV_8UC1);
    const bool grey = format.Format == ScanFrameFormat::Channels::Grey;
    for (int row = 0; row < plane.rows; ++row)
        ConvertLine(data.data() + static_cast<std::size_t>(row) * format.BytesPerLine,
                    plane.ptr<std::uint8_t>(row), samples, format.Depth, grey);

    switch (format.Format) {
    case ScanFrameFormat::Channels::Grey:
        Keep(FGrey, std::move(plane));
        break;
    case ScanFrameFormat::Channels::Rgb: {
        cv::Mat converted;
        // An RGB frame becomes grey at once and takes the grey slot, so it cannot be mixed with
        // separate channel frames.
        cv::cvtColor(plane, converted, cv::COLOR_RGB2GRAY);
        Keep(FGrey, std::move(converted));
        break;
    }
    case ScanFrameFormat::Channels::Red:
        Keep(FPlanes[0], std::move(plane));
        break;
    case ScanFrameFormat::Channels::Green:
        Keep(FPlanes[1], std::move(plane));
        break;
    case ScanFrameFormat::Channels::Blue:
        Keep(FPlanes[2], std::move(plane));
        break;
    }
}

void ScanFrame::Keep(cv::Mat &slot, cv::Mat plane) {
    const auto sameSize = [&plane](const cv::Mat &other) {
        return other.empty() || other.size() == plane.size();
    };
    // The plane must match the size of every image already held, so, for example, channel frames
    // of different heights are refused.
    if (!slot.empty() || !sameSize(FGrey) || !std::all_of(FPlanes.begin(), FPlanes.end(), sameSize))
        throw EScannerError(kMensagemFormato);
    slot = std::move(plane);
}

cv::Mat ScanFrame::ToGrey() const {
    const auto present = [](const cv::Mat &plane) {
        return !plane.empty();
    };
    const auto planes = std::count_if(FPlanes.begin(), FPlanes.end(), present);
    // A grey image together with any plane is an error, and so is a partial set of planes; no
    // image at all gets the message about a missing page.
    if (!FGrey.empty() && planes == 0)
        return FGrey;
    if (FGrey.empty() && planes == 3) {
        cv::Mat rgb;
        cv::merge(FPlanes.data(), FPlanes.size(), rgb);
        cv::Mat grey;
        cv::cvtColor(rgb, grey, cv::COLOR_RGB2GRAY);
        return grey;
    }
    throw EScannerError(planes == 0 ? kMensagemSemImagem : kMensagemFormato);
}
