#pragma once

#include <memory>

#include "Domain/Service/IAvaliadorDeFolhaDeTeste.h"

class ILoggerService;
class TConjuntoDePalos;
class THifen;
class TLinhaDaFolha;
class TReta;

// The sheet evaluator. Lengths go into the result in millimetres, one decimal
// (pixels / DPI x 25.4, rounded half away from zero), angles in degrees as
// measured. Slants are the angles between each stroke's direction (top to
// base) and the sheet's reference line, the perpendicular from the right
// margin's first point to the left margin.
class TAvaliadorDeFolhaDeTeste final : public IAvaliadorDeFolhaDeTeste {
public:
    explicit TAvaliadorDeFolhaDeTeste(std::shared_ptr<ILoggerService> logger);

    // Adds, in this order: per stroke set, its stroke count, sizes and slants,
    // and per group of consecutive sets of one row and one interval the
    // distance between the bases of its first and last stroke; per written
    // line its left margin and, unless dropped, its direction, right margin
    // and distances to the previous line; and the top margins of the sheet's
    // first line. The last line of the evaluation's last sheet is dropped
    // (left margin only) when its right margin exceeds 1.05 times the largest
    // one before it on the sheet, unless it is the evaluation's only line. A
    // line holding only an isolated time mark counts with its left margin
    // only.
    //
    // Raises EFalhaAoAvaliarPalos, before changing anything, for a missing
    // left or right margin, side margins that are not parallel, a top margin
    // (nearly) parallel to the left one, or a sheet below 15 dpi; and, after the
    // sets before the failing one were added, for intervals that decrease
    // along the writing order or a sheet without strokes.
    void AvaliarPalos(TFolhaDeTeste &folha, TResultadoAvaliacao &resultadoAvaliacao) override;

    // A stroke is suspect when its size lies outside the evaluation's mean
    // size +- 2 sample standard deviations (tspPequeno, tspGrande), else when
    // its slant lies outside the same bounds of the slants
    // (tspInclinadoDireita below, tspInclinadoEsquerda above), else when a
    // later stroke of the sheet has its top and its base less than 1 mm away
    // in X and in Y (tspDuplicado; only the earlier stroke of a pair). Values
    // on a bound are not suspect. Entries come in sheet order. Raises
    // EFalhaAoAvaliarPalos, with the list emptied and no flag touched, when
    // the evaluation's result holds no strokes.
    void DetectarPalosSuspeitos(TFolhaDeTeste &folhaDeTeste,
                                TPalosSuspeitos &palosSuspeitos) override;

    // Sorts the strokes of every set left to right, restores the writing
    // order of the sets (OrdenarConjuntos) and rebuilds the sheet's lines: one
    // per row, from the first stroke of its first set to the last stroke of
    // its last set, with the row's leftmost left and rightmost right time
    // mark. A left time mark lying below the first stroke of the last row
    // becomes a line of its own, without strokes.
    void IdentificarLinhas(TFolhaDeTeste &folha);

private:
    void ReconstruirLinhas(TFolhaDeTeste &folha);
    void AtribuirHifen(THifen &hifen, const TConjuntoDePalos &conjunto, TLinhaDaFolha &linha);
    void SepararHifenIsolado(TFolhaDeTeste &folha);
    void AvaliarConjuntos(TFolhaDeTeste &folha, const TReta &referencia,
                          TResultadoAvaliacao &resultado);
    void AvaliarLinhas(const TFolhaDeTeste &folha, TResultadoAvaliacao &resultado);
    void AvaliarMargensSuperiores(const TFolhaDeTeste &folha, TResultadoAvaliacao &resultado);

    std::shared_ptr<ILoggerService> FLogger;
};
