#include "Domain/Service/BlackRegions.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <limits>

#include <opencv2/core/utility.hpp>

#include <QString>

#include "Domain/Model/PlatformExceptions.h"

namespace {

// The label equivalences of one labelling, as a forest in which every label
// points to a label not larger than itself; the root of a class is its
// smallest label. Iterative throughout, so no image can exhaust the stack.
class Equivalences {
public:
    Equivalences() : FParent{0} {}

    std::int32_t NewLabel() {
        const auto label = static_cast<std::int32_t>(FParent.size());
        FParent.push_back(label);
        return label;
    }

    void Join(std::int32_t a, std::int32_t b) {
        const std::int32_t ra = Root(a);
        const std::int32_t rb = Root(b);
        if (ra < rb)
            FParent[static_cast<std::size_t>(rb)] = ra;
        else if (rb < ra)
            FParent[static_cast<std::size_t>(ra)] = rb;
    }

    // Turns every label into the number of its region: the roots numbered
    // 1, 2, ... in ascending order, so regions are numbered by their first
    // pixel in the row-by-row scan. Returns the number of regions.
    int Number() {
        std::int32_t regions = 0;
        for (std::size_t i = 1; i < FParent.size(); ++i) {
            // Labels below i already hold region numbers.
            const std::int32_t parent = FParent[i];
            FParent[i] = parent == static_cast<std::int32_t>(i)
                             ? ++regions
                             : FParent[static_cast<std::size_t>(parent)];
        }
        return regions;
    }

    // Takes the labels of another table after this one's; returns by how
    // much they moved.
    std::int32_t Append(const Equivalences &other) {
        const auto offset = static_cast<std::int32_t>(FParent.size()) - 1;
        for (std::size_t i = 1; i < other.FParent.size(); ++i)
            FParent.push_back(other.FParent[i] + offset);
        return offset;
    }

    std::int32_t RegionOf(std::int32_t label) const {
        return FParent[static_cast<std::size_t>(label)];
    }

private:
    std::int32_t Root(std::int32_t label) {
        auto x = static_cast<std::size_t>(label);
        while (FParent[x] != static_cast<std::int32_t>(x)) {
            FParent[x] = FParent[static_cast<std::size_t>(FParent[x])];
            x = static_cast<std::size_t>(FParent[x]);
        }
        return static_cast<std::int32_t>(x);
    }

    std::vector<std::int32_t> FParent;
};

} // namespace

namespace {

// Rows per band of the parallel labelling: bands are labelled on their own
// and joined at their seams, which gives the same regions, numbered the same,
// whatever the number of bands.
constexpr int kRowsPerBand = 64;

// The runs of a band of rows with labels of its own, numbered from 1 in the
// order of the band's scan.
struct Band {
    std::vector<BlackRegions::Run> Runs;
    // Runs of the band's row i start at Runs[RowStart[i]].
    std::vector<std::size_t> RowStart;
    Equivalences Labels;
};

// Labels rows first to last - 1: the runs of each row, with a provisional
// label taken from the runs of the row above in the band that touch them
// (eight-connected: from one column left of the run to one column right).
void LabelBand(Band &band, const std::vector<const std::uint8_t *> &rows, int first, int last,
               std::size_t width) {
    band.RowStart.reserve(static_cast<std::size_t>(last - first) + 1);
    band.RowStart.push_back(0);
    for (int r = first; r < last; ++r) {
        const std::uint8_t *pixels = rows[static_cast<std::size_t>(r)];
        const std::uint8_t *rowEnd = pixels + width;
        const auto nextBlack = [rowEnd](const std::uint8_t *from) {
            const void *black = std::memchr(from, 0, static_cast<std::size_t>(rowEnd - from));
            return black != nullptr ? static_cast<const std::uint8_t *>(black) : rowEnd;
        };
        const std::size_t i = band.RowStart.size() - 1;
        std::size_t above = i > 0 ? band.RowStart[i - 1] : 0;
        const std::size_t aboveEnd = band.Runs.size();
        for (const std::uint8_t *p = nextBlack(pixels); p != rowEnd; p = nextBlack(p)) {
            const std::uint8_t *after =
                std::find_if(p, rowEnd, [](std::uint8_t pixel) { return pixel != 0; });
            const auto start = static_cast<std::int32_t>(p - pixels);
            const auto end = static_cast<std::int32_t>(after - pixels) - 1;
            // A run above that ends left of this run's reach touches no later
            // run of this row either.
            while (above < aboveEnd && band.Runs[above].End < start - 1)
                ++above;
            std::int32_t label = 0;
            for (std::size_t k = above; k < aboveEnd && band.Runs[k].Start <= end + 1; ++k) {
                if (label == 0)
                    label = band.Runs[k].Region;
                else
                    band.Labels.Join(band.Runs[k].Region, label);
            }
            band.Runs.push_back({start, end, label != 0 ? label : band.Labels.NewLabel()});
            p = after;
        }
        band.RowStart.push_back(band.Runs.size());
    }
}

} // namespace

BlackRegions::BlackRegions(int width, int height, const RowReader &rowReader)
    : FWidth(width), FHeight(height) {
    const auto w = static_cast<std::size_t>(width);
    const auto h = static_cast<std::size_t>(height);
    if (w * h > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
        throw EArgumentOutOfRangeException(
            QStringLiteral("A imagem de %1 x %2 pixels é grande demais para ser rotulada.")
                .arg(width)
                .arg(height));

    // The rows are asked for here, on the calling thread; the bands only read
    // the bytes.
    std::vector<const std::uint8_t *> rows(h);
    for (std::size_t r = 0; r < h; ++r)
        rows[r] = rowReader(static_cast<int>(r));

    const int bandCount = (height + kRowsPerBand - 1) / kRowsPerBand;
    std::vector<Band> bands(static_cast<std::size_t>(bandCount));
    cv::parallel_for_(cv::Range(0, bandCount), [&](const cv::Range &range) {
        for (int b = range.start; b < range.end; ++b)
            LabelBand(bands[static_cast<std::size_t>(b)], rows, b * kRowsPerBand,
                      std::min(height, (b + 1) * kRowsPerBand), w);
    });

    // The bands' labels follow each other in scan order, so the first label
    // of a region is still the label of its first run.
    Equivalences equivalences;
    std::vector<std::int32_t> offsets(bands.size(), 0);
    std::size_t runCount = 0;
    for (std::size_t b = 0; b < bands.size(); ++b) {
        offsets[b] = equivalences.Append(bands[b].Labels);
        runCount += bands[b].Runs.size();
    }
    FRuns.reserve(runCount);
    FRowStart.reserve(h + 1);
    for (std::size_t b = 0; b < bands.size(); ++b) {
        const std::size_t base = FRuns.size();
        for (BlackRegions::Run run : bands[b].Runs) {
            run.Region += offsets[b];
            FRuns.push_back(run);
        }
        for (std::size_t i = 1; i < bands[b].RowStart.size(); ++i)
            FRowStart.push_back(base + bands[b].RowStart[i]);
        bands[b] = Band();
    }

    // The seams: the first row of each band against the last row of the band
    // above, with the same reach as inside a band.
    for (int r = kRowsPerBand; r < height; r += kRowsPerBand) {
        const std::span<const Run> upper = RowRuns(r - 1);
        std::size_t above = 0;
        for (const Run &run : RowRuns(r)) {
            while (above < upper.size() && upper[above].End < run.Start - 1)
                ++above;
            for (std::size_t k = above; k < upper.size() && upper[k].Start <= run.End + 1; ++k)
                equivalences.Join(upper[k].Region, run.Region);
        }
    }

    // Region numbers.
    FCount = equivalences.Number();
    cv::parallel_for_(cv::Range(0, static_cast<int>(FRuns.size())), [&](const cv::Range &range) {
        for (int i = range.start; i < range.end; ++i)
            FRuns[static_cast<std::size_t>(i)].Region =
                equivalences.RegionOf(FRuns[static_cast<std::size_t>(i)].Region);
    });
}

std::span<const BlackRegions::Run> BlackRegions::RowRuns(int row) const {
    const auto r = static_cast<std::size_t>(row);
    return {FRuns.data() + FRowStart[r], FRuns.data() + FRowStart[r + 1]};
}

const BlackRegions::Run *BlackRegions::RunAt(int x, int y) const {
    const std::span<const Run> runs = RowRuns(y);
    // The last run that starts at or left of x.
    const auto after = std::upper_bound(
        runs.begin(), runs.end(), x, [](int column, const Run &run) { return column < run.Start; });
    if (after == runs.begin())
        return nullptr;
    const Run &run = *std::prev(after);
    return x <= run.End ? &run : nullptr;
}

std::int32_t BlackRegions::RegionAt(int x, int y) const {
    const Run *run = RunAt(x, y);
    return run != nullptr ? run->Region : 0;
}
