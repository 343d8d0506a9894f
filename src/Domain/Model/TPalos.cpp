/*
 * Makes the stroke list drop the suspect entries of a stroke before taking the stroke out, and
 * orders strokes by whole-pixel columns.
 */
#include "Domain/Model/TPalos.h"

#include <cmath>
#include <cstdint>

namespace {

// Truncates toward zero: an X of 12.9 gives column 12, and -0.5 gives 0.
std::int64_t Coluna(const TPonto &ponto) { return static_cast<std::int64_t>(std::trunc(ponto.X())); }

int Comparar(std::int64_t a, std::int64_t b) { return a < b ? -1 : (a > b ? 1 : 0); }

int CompararPalos(const TPalo &a, const TPalo &b) {
    const int bases = Comparar(Coluna(a.Base()), Coluna(b.Base()));
    return bases != 0 ? bases : Comparar(Coluna(a.Topo()), Coluna(b.Topo()));
}

} // namespace

void TPalos::Delete(int index) {
    // Items checks the index first, so a bad index raises before any entry is dropped.
    Items(index).DescartarSuspeitas();
    TMyList<TPalo>::Delete(index);
}

int TPalos::Remove(TPalo *item) {
    // Entries are dropped only for a live item. A stroke that is not in the list keeps its
    // entries.
    if (IndexOf(item) >= 0)
        item->DescartarSuspeitas();
    return TMyList<TPalo>::Remove(item);
}

void TPalos::Sort() { TMyList<TPalo>::Sort(CompararPalos); }
