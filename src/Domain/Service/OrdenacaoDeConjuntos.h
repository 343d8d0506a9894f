#pragma once

#include <QPoint>

class ILoggerService;
class TConjuntoDePalosLista;

// The cost, in squared pixels, of continuing a written row from the right end
// `from` of one stroke set into the left end `to` of another. Not weighted: the
// plain squared distance. Weighted: ends within a thirtieth of an inch of each
// other in X and in Y touch and cost 0; beyond that a vertical offset costs
// more than its square; and the cost comes back negative (no link, -0 for
// touching ends) unless `to` lies right of `from` and rises or falls at most
// 2.2 times its run. The weighted cost needs a resolution of at least 15 dpi.
double DistanciaEntreConjuntos(const QPoint &from, const QPoint &to, int dpi, bool weighted);

// Restores the writing order of a sheet's stroke sets: each written row's sets
// one after the other left to right, the rows top to bottom, the sets without
// strokes last (in their old order). Numbers each set's row in Linha from 0,
// top row first; sets without strokes keep their Linha, except a lone set,
// which gets 0. The strokes inside the sets are not touched.
//
// Sets are chained greedily by the cheapest weighted continuation of one
// set's right end into another's left end, each set getting at most one
// successor and one predecessor; each chain is one row. After a row ends, the
// not yet placed chain head whose left end lies nearest the first set's
// starts the next one. Chains closed into a cycle (possible only among very
// short sets whose ends touch) are opened at the unplaced set nearest the
// first set's left end, so every set is always placed.
void OrdenarConjuntos(TConjuntoDePalosLista &lista, int dpi, ILoggerService &logger);
