#pragma once

#include <QLineF>
#include <QPointF>

class TAvaliacao;
class TConjuntoDePalos;
class TFolhaDeTeste;
class THifen;
class TPalo;

// Sheets marked by hand for the sheet evaluator's tests, in pixels.

// A new sheet of the evaluation with the given resolution and the margins a
// user marks on a 200-dpi page: left x = 150 and right x = 1537, both drawn
// from y = 100 down to y = 2400, and the top one at y = 100 between them.
TFolhaDeTeste &NovaFolha(TAvaliacao &avaliacao, int dpi = 200);

void MarcarMargens(TFolhaDeTeste &folha, const QLineF &esquerda, const QLineF &direita,
                   const QLineF &superior);

TConjuntoDePalos &NovoConjunto(TFolhaDeTeste &folha, int tempo, const QLineF &reta = {});

// A stroke drawn from its top to its base, as the detector gives them.
TPalo &NovoPalo(TConjuntoDePalos &conjunto, const QPointF &topo, const QPointF &base);
// An upright stroke of the given height standing on (baseX, baseY).
TPalo &PaloVertical(TConjuntoDePalos &conjunto, double baseX, double baseY, double altura = 80);

THifen &NovoHifen(TConjuntoDePalos &conjunto, const QLineF &reta);

// Two rows of interval 4 and 5 at base y = 300 and 420, each with upright
// strokes at x = 300 and 400, and the time mark written alone below the
// second row, from x = 160 to 190 at y = 480; returns that mark.
THifen &MarcarHifenIsoladoAbaixoDaUltimaLinha(TFolhaDeTeste &folha);
