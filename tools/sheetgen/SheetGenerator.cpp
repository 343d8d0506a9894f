/*
 * Turns a layout built at 200 dpi into a page at the requested resolution. The constructor builds
 * the layout from the seed and scales every coordinate, pen width and radius of its truth by
 * dpi/200. Draw renders that truth as an 8-bit grey image, and Save writes it as a JPEG tagged
 * with the dpi. The truth is fixed after construction, so each Draw or Save with the same options
 * gives the same page.
 */
#include "SheetGenerator.h"

#include <opencv2/imgproc.hpp>

#include "Domain/Model/Arredondar.h"
#include "Domain/Model/PlatformExceptions.h"
#include "Domain/Service/ImageFile.h"
#include "SheetLayout.h"

namespace {

constexpr int kLayoutDpi = 200;
constexpr double kPaperNoise = 5.0;
constexpr int kJpegQuality = 90;
// Drawing coordinates carry four fractional bits.
constexpr int kShift = 4;

// Converts to OpenCV's fixed-point form with kShift fractional bits, e.g. x = 10.3 becomes
// round(10.3 * 16) = 165, that is 10.3125 pixels.
cv::Point Fixed(const TruthPoint &p) {
    return {static_cast<int>(RoundHalfEven(p.X * (1 << kShift))),
            static_cast<int>(RoundHalfEven(p.Y * (1 << kShift)))};
}

TruthPoint Scaled(const TruthPoint &p, double scale) {
    return {p.X * scale, p.Y * scale};
}

TruthSegment Scaled(const TruthSegment &s, double scale) {
    return {Scaled(s.From, scale), Scaled(s.To, scale)};
}

// At 600 dpi the scale is 3, so width 1687 becomes 5061, height 2511 becomes 7533 and a 2-pixel
// pen becomes 6.
SheetTruth ScaledTruth(SheetTruth truth, int dpi) {
    const double scale = static_cast<double>(dpi) / kLayoutDpi;
    truth.Dpi = dpi;
    truth.Width = static_cast<int>(RoundHalfEven(truth.Width * scale));
    truth.Height = static_cast<int>(RoundHalfEven(truth.Height * scale));
    truth.TopMargin = Scaled(truth.TopMargin, scale);
    truth.LeftMargin = Scaled(truth.LeftMargin, scale);
    truth.RightMargin = Scaled(truth.RightMargin, scale);
    for (TruthStrokeSet &set : truth.Sets) {
        for (TruthStroke &s : set.Strokes) {
            s.Top = Scaled(s.Top, scale);
            s.Base = Scaled(s.Base, scale);
            s.Thickness *= scale;
        }
        set.Line = Scaled(set.Line, scale);
        for (TruthHyphen &h : set.Hyphens) {
            h.Segment = Scaled(h.Segment, scale);
            h.Thickness *= scale;
        }
    }
    for (TruthSpeck &s : truth.Specks) {
        s.Centre = Scaled(s.Centre, scale);
        s.Radius *= scale;
    }
    truth.Band = Scaled(truth.Band, scale);
    truth.BandThickness *= scale;
    return truth;
}

void DrawSegment(cv::Mat &page, const TruthPoint &from, const TruthPoint &to, double thickness,
                 int ink) {
    // The pen width is rounded to whole pixels with a minimum of 1, since cv::line takes an
    // integer thickness; only the endpoints keep sub-pixel precision.
    cv::line(page, Fixed(from), Fixed(to), cv::Scalar(ink),
             std::max(1, static_cast<int>(RoundHalfEven(thickness))), cv::LINE_AA, kShift);
}

} // namespace

SheetGenerator::SheetGenerator(const Options &options) : FOptions(options) {
    // A dpi of 0 would scale the page to 0 x 0 pixels, so it is refused before any layout is
    // built.
    if (options.Dpi < 1)
        throw EArgumentOutOfRangeException(
            QStringLiteral("Resolução inválida para a folha sintética: %1.").arg(options.Dpi));
    FTruth = ScaledTruth(SheetLayout::Build(options.Seed, options.PlantOutliers), options.Dpi);
}

cv::Mat SheetGenerator::Draw() const {
    // The paper has its own random stream, so the layout does not depend on
    // the resolution it is drawn at.
    cv::RNG rng(FOptions.Seed ^ 0x9E3779B97F4A7C15ull);
    cv::Mat page(FTruth.Height, FTruth.Width, CV_8UC1);
    // Gaussian grain around the layout's paper grey with a standard deviation of 5.
    rng.fill(page, cv::RNG::NORMAL, FTruth.Paper, kPaperNoise);
    // A coarse 6 x 4 grid of light levels near 126, cubic-upscaled to the page and added with an
    // offset of -126, shifts the paper by a few grey levels in smooth patches; addWeighted
    // saturates the sum to 0..255.
    cv::Mat light(6, 4, CV_8UC1);
    rng.fill(light, cv::RNG::UNIFORM, 120, 133);
    cv::Mat illumination;
    cv::resize(light, illumination, page.size(), 0, 0, cv::INTER_CUBIC);
    cv::addWeighted(page, 1.0, illumination, 1.0, -126.0, page);

    // Drawn before the strokes so the strokes that hang from it are painted over it; a zero
    // thickness means no band unit was placed.
    if (FTruth.BandThickness > 0.0)
        DrawSegment(page, FTruth.Band.From, FTruth.Band.To, FTruth.BandThickness, FTruth.BandInk);
    for (const TruthStrokeSet &set : FTruth.Sets) {
        for (const TruthStroke &s : set.Strokes)
            DrawSegment(page, s.Base, s.Top, s.Thickness, s.Ink);
        for (const TruthHyphen &h : set.Hyphens)
            DrawSegment(page, h.Segment.From, h.Segment.To, h.Thickness, h.Ink);
    }
    // The radius is scaled by 16 as well, since the shift argument of cv::circle applies to the
    // radius too.
    for (const TruthSpeck &s : FTruth.Specks)
        cv::circle(page, Fixed(s.Centre), static_cast<int>(RoundHalfEven(s.Radius * (1 << kShift))),
                   cv::Scalar(s.Ink), cv::FILLED, cv::LINE_AA, kShift);
    return page;
}

const SheetTruth &SheetGenerator::Save(const QString &fileName) const {
    // The page is drawn anew on each call rather than cached.
    ImageFile(fileName).WriteJpeg(WorkingImage(Draw(), FTruth.Dpi, FTruth.Dpi), kJpegQuality);
    return FTruth;
}
