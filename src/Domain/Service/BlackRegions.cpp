#include "Domain/Service/BlackRegions.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <limits>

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

BlackRegions::BlackRegions(int width, int height, const RowReader &rowReader)
    : FWidth(width), FHeight(height) {
    const auto w = static_cast<std::size_t>(width);
    const auto h = static_cast<std::size_t>(height);
    if (w * h > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
        throw EArgumentOutOfRangeException(
            QStringLiteral("A imagem de %1 x %2 pixels é grande demais para ser rotulada.")
                .arg(width)
                .arg(height));
    FRowStart.reserve(h + 1);

    // First pass: the runs of each row, with a provisional label taken from
    // the runs of the row above that touch them (eight-connected: from one
    // column left of the run to one column right of it).
    Equivalences equivalences;
    for (std::size_t r = 0; r < h; ++r) {
        const std::uint8_t *pixels = rowReader(static_cast<int>(r));
        const std::uint8_t *rowEnd = pixels + w;
        const auto nextBlack = [rowEnd](const std::uint8_t *from) {
            const void *black = std::memchr(from, 0, static_cast<std::size_t>(rowEnd - from));
            return black != nullptr ? static_cast<const std::uint8_t *>(black) : rowEnd;
        };
        std::size_t above = r > 0 ? FRowStart[r - 1] : 0;
        const std::size_t aboveEnd = FRuns.size();
        for (const std::uint8_t *p = nextBlack(pixels); p != rowEnd; p = nextBlack(p)) {
            const std::uint8_t *after =
                std::find_if(p, rowEnd, [](std::uint8_t pixel) { return pixel != 0; });
            const auto start = static_cast<std::int32_t>(p - pixels);
            const auto end = static_cast<std::int32_t>(after - pixels) - 1;
            // A run above that ends left of this run's reach touches no later
            // run of this row either.
            while (above < aboveEnd && FRuns[above].End < start - 1)
                ++above;
            std::int32_t label = 0;
            for (std::size_t k = above; k < aboveEnd && FRuns[k].Start <= end + 1; ++k) {
                if (label == 0)
                    label = FRuns[k].Region;
                else
                    equivalences.Join(FRuns[k].Region, label);
            }
            FRuns.push_back({start, end, label != 0 ? label : equivalences.NewLabel()});
            p = after;
        }
        FRowStart.push_back(FRuns.size());
    }

    // Second pass: region numbers.
    FCount = equivalences.Number();
    for (Run &run : FRuns)
        run.Region = equivalences.RegionOf(run.Region);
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
