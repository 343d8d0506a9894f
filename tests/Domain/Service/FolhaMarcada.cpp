/*
 * Builds test sheets by hand. NovaFolha adds a sheet with fixed margins to an evaluation,
 * NovoConjunto adds a set with a time and a reference line, and NovoPalo, PaloVertical and
 * NovoHifen add strokes and hyphens to a set. Each helper writes lines through Marcar, creates its
 * object inside the owning list and returns a reference, so callers chain from sheet to set to
 * stroke.
 */
#include "FolhaMarcada.h"

#include "Domain/Model/TAvaliacao.h"
#include "Domain/Model/TConjuntoDePalos.h"
#include "Domain/Model/TFolhaDeTeste.h"
#include "Domain/Model/TFolhasDeTeste.h"
#include "Domain/Model/THifen.h"
#include "Domain/Model/TPalo.h"

namespace {

void Marcar(TReta &reta, const QLineF &linha) {
    // Copies the endpoints in order, so the line's first point becomes the stored first point.
    reta.SetCoordenadas(linha.x1(), linha.y1(), linha.x2(), linha.y2());
}

} // namespace

TFolhaDeTeste &NovaFolha(TAvaliacao &avaliacao, int dpi) {
    TFolhaDeTeste &folha = TFolhaDeTeste::Create(avaliacao.FolhasDeTeste());
    folha.SetDPI(dpi);
    // The count already includes the new sheet, so the first sheet is named folha1.jpg.
    folha.SetNomeArquivo(QStringLiteral("folha%1.jpg").arg(avaliacao.FolhasDeTeste().Count()));
    // Default margins are vertical lines at x = 150 and x = 1537, plus a top line along y = 100.
    MarcarMargens(folha, QLineF(150, 100, 150, 2400), QLineF(1537, 100, 1537, 2400),
                  QLineF(150, 100, 1537, 100));
    return folha;
}

void MarcarMargens(TFolhaDeTeste &folha, const QLineF &esquerda, const QLineF &direita,
                   const QLineF &superior) {
    Marcar(folha.MargemEsquerda(), esquerda);
    Marcar(folha.MargemDireita(), direita);
    Marcar(folha.MargemSuperior(), superior);
}

TConjuntoDePalos &NovoConjunto(TFolhaDeTeste &folha, int tempo, const QLineF &reta) {
    TConjuntoDePalos &conjunto = TConjuntoDePalos::Create(folha.ConjuntoDePalosLista());
    conjunto.SetTempo(tempo);
    Marcar(conjunto.Reta(), reta);
    return conjunto;
}

TPalo &NovoPalo(TConjuntoDePalos &conjunto, const QPointF &topo, const QPointF &base) {
    TPalo &palo = TPalo::Create(conjunto.Palos());
    // The top is stored as the first point and the base as the second.
    Marcar(palo.RetaPalo(), QLineF(topo, base));
    return palo;
}

TPalo &PaloVertical(TConjuntoDePalos &conjunto, double baseX, double baseY, double altura) {
    return NovoPalo(conjunto, QPointF(baseX, baseY - altura), QPointF(baseX, baseY));
}

THifen &NovoHifen(TConjuntoDePalos &conjunto, const QLineF &reta) {
    THifen &hifen = THifen::Create(conjunto.HifenLista());
    Marcar(hifen.Reta(), reta);
    return hifen;
}

// Builds two sets with reference lines at y = 280 and y = 400, each holding upright strokes at x =
// 300 and x = 400 with bases 20 px below the line. The hyphen, added to the second set, lies at y
// = 480, left of both lines' start at x = 280 and below the last line.
THifen &MarcarHifenIsoladoAbaixoDaUltimaLinha(TFolhaDeTeste &folha) {
    TConjuntoDePalos &primeira = NovoConjunto(folha, 4, QLineF(280, 280, 420, 280));
    PaloVertical(primeira, 300, 300);
    PaloVertical(primeira, 400, 300);
    TConjuntoDePalos &segunda = NovoConjunto(folha, 5, QLineF(280, 400, 420, 400));
    PaloVertical(segunda, 300, 420);
    PaloVertical(segunda, 400, 420);
    return NovoHifen(segunda, QLineF(160, 480, 190, 480));
}
