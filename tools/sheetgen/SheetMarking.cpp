/*
 * Copies a truth into the model sheet: its resolution and three margins, then for each set a new
 * stroke set carrying its interval as time, its line, its strokes as lines from top to base when
 * markStrokes is set, and its hyphens. Each object is made through Create with the list it belongs
 * to, in the truth's order.
 */
#include "SheetMarking.h"

#include "Domain/Model/TConjuntoDePalos.h"
#include "Domain/Model/TFolhaDeTeste.h"
#include "Domain/Model/THifen.h"
#include "Domain/Model/TPalo.h"

namespace {

void Mark(TReta &reta, const TruthPoint &from, const TruthPoint &to) {
    reta.SetCoordenadas(from.X, from.Y, to.X, to.Y);
}

void Mark(TReta &reta, const TruthSegment &segment) {
    Mark(reta, segment.From, segment.To);
}

} // namespace

void MarkSheet(const SheetTruth &truth, TFolhaDeTeste &folha, bool markStrokes) {
    folha.SetDPI(truth.Dpi);
    Mark(folha.MargemSuperior(), truth.TopMargin);
    Mark(folha.MargemEsquerda(), truth.LeftMargin);
    Mark(folha.MargemDireita(), truth.RightMargin);
    for (const TruthStrokeSet &set : truth.Sets) {
        TConjuntoDePalos &conjunto = TConjuntoDePalos::Create(folha.ConjuntoDePalosLista());
        conjunto.SetTempo(set.Interval);
        Mark(conjunto.Reta(), set.Line);
        if (markStrokes)
            for (const TruthStroke &stroke : set.Strokes)
                Mark(TPalo::Create(conjunto.Palos()).RetaPalo(), stroke.Top, stroke.Base);
        for (const TruthHyphen &hyphen : set.Hyphens)
            Mark(THifen::Create(conjunto.HifenLista()).Reta(), hyphen.Segment);
    }
}
