/*
 * Builds and edits the strokes, stroke sets, hyphens and margins of a test sheet, keeping each
 * model object in step with the line drawn for it on an IMyBitmap. Lines arrive as TRect ends, are
 * clamped to non-negative coordinates and are sometimes reordered before they are stored in a
 * TReta; SetUserData then links the drawn line back to its object. Removal always takes the drawn
 * line off the bitmap before the object leaves its list. Detection makes sure the bitmap went
 * through the filter chain of the sheet's DPI before the stroke detector reads it, then draws and
 * hooks only the strokes that have no valid handle object.
 */
#include "App/TFolhaDeTesteService.h"

#include <algorithm>
#include <utility>

#include "Domain/Model/AppExceptions.h"
#include "Domain/Model/ILoggerService.h"
#include "Domain/Model/TAvaliacao.h"
#include "Domain/Model/TCandidato.h"
#include "Domain/Model/TFolhasDeTeste.h"
#include "Domain/Service/IDetectorDePalos.h"
#include "Domain/Service/IMyBitmap.h"
#include "Domain/Service/SheetFilterChain.h"
#include "Domain/Service/TAvaliadorDeFolhaDeTeste.h"

namespace {

// Colours as 0x00BBGGRR.
constexpr TColor kCorConjunto = 0x000000;
constexpr TColor kCorPalo = 0x0000FF;
constexpr TColor kCorHifen = 0x008000;
constexpr TColor kCorMargem = 0xFF0000;

// Raises only negative coordinates to 0 and leaves the far edges alone: {-5, 10, 30, -2} becomes
// {0, 10, 30, 0}.
TRect DentroDaImagem(const TRect &reta) {
    return {std::max(0, reta.Left), std::max(0, reta.Top), std::max(0, reta.Right),
            std::max(0, reta.Bottom)};
}

// Stores the rectangle's two ends as the line's ends (Left/Top first, Right/Bottom second), along
// with the handle of the object drawn for it.
void DefinirReta(TReta &reta, const TRect &r, int handleObject) {
    reta.SetCoordenadas(r.Left, r.Top, r.Right, r.Bottom);
    reta.SetHandleObject(handleObject);
}

// Sheets reached from a candidate always sit in an evaluation's sheet list; the assert guards
// against a sheet whose list has none.
const TAvaliacao &AvaliacaoDaFolha(const TFolhaDeTeste &folha) {
    const TAvaliacao *avaliacao = folha.FolhasDeTeste().Avaliacao();
    WUMO_ASSERT(avaliacao != nullptr,
                QStringLiteral("A folha de teste não pertence a nenhuma avaliação."));
    return *avaliacao;
}

// The set of the sheet whose line a stroke drawn top end first crosses; of
// several, the one crossed nearest the stroke's base. Null when it crosses
// none, or when the neighbour's strokes belong to no sheet.
TConjuntoDePalos *ConjuntoCruzado(const TPalos &vizinhos, const TRect &palo) {
    // The neighbour's list gives its set, and the set gives the sheet's set list; a missing link
    // at either step means there is nothing to search.
    const TConjuntoDePalos *vizinho = vizinhos.ConjuntoDePalos();
    TConjuntoDePalosLista *conjuntos =
        vizinho != nullptr ? vizinho->ConjuntoDePalosLista() : nullptr;
    if (conjuntos == nullptr)
        return nullptr;
    // palo arrives already ordered by AdicionarPalo, so P2 below is its lower end, the base the
    // distance is measured from.
    const TReta reta(palo.Left, palo.Top, palo.Right, palo.Bottom);
    TConjuntoDePalos *achado = nullptr;
    // menor is only read once achado is set, so its starting value never wins a comparison.
    double menor = 0;
    TPonto cruzamento;
    for (TConjuntoDePalos &conjunto : *conjuntos) {
        if (!conjunto.Reta().CruzaSegmento(reta))
            continue;
        conjunto.Reta().Interseccao(reta, cruzamento);
        const double distancia = cruzamento.DistanciaPonto(reta.P2());
        // The strict < keeps the first set found when two crossings are equally far from the base.
        if (achado == nullptr || distancia < menor) {
            achado = &conjunto;
            menor = distancia;
        }
    }
    return achado;
}

} // namespace

// The configuration is part of the registered constructor; the image files
// it locates are deleted by the candidate service, inside its transactions.
TFolhaDeTesteService::TFolhaDeTesteService(
    std::shared_ptr<IConfiguracaoService> /*aConfiguracaoService*/,
    std::shared_ptr<ILoggerService> aLogger, std::shared_ptr<IDetectorDePalos> aDetectorDePalos)
    : FLogger(std::move(aLogger)), FDetectorDePalos(std::move(aDetectorDePalos)) {
}

// Only a candidate whose evaluation is loaded can take a new sheet.
TFolhaDeTeste &TFolhaDeTesteService::CreateFolhaDeTeste(TCandidato &candidato) {
    TAvaliacao *avaliacao = candidato.Avaliacao();
    WUMO_ASSERT(avaliacao != nullptr, QStringLiteral("O candidato não possui avaliação."));
    TFolhasDeTeste &folhas = avaliacao->FolhasDeTeste();
    // With sheets numbered 1, 2 and 4 the new sheet takes 5; with no sheet it takes 1, provided
    // GetMaxSequencia reports 0 for an empty list.
    const int sequencia = folhas.GetMaxSequencia() + 1;
    TFolhaDeTeste &folha = TFolhaDeTeste::Create(folhas);
    folha.SetSequencia(sequencia);
    return folha;
}

void TFolhaDeTesteService::DefinirNomeDoArquivo(TFolhaDeTeste &folhaDeTeste) {
    const TAvaliacao &avaliacao = AvaliacaoDaFolha(folhaDeTeste);
    QString nome = QStringLiteral("F") + avaliacao.NumeroFolhaAsString();
    if (avaliacao.NumeroLote() != 0)
        nome = QStringLiteral("L") + avaliacao.NumeroLoteAsString() + QLatin1Char(' ') + nome;
    // The sequence is zero-padded to width 5 in base 10, so sequence 7 writes " - S00007.jpg".
    nome += QStringLiteral(" - S%1.jpg").arg(folhaDeTeste.Sequencia(), 5, 10, QLatin1Char('0'));
    folhaDeTeste.SetNomeArquivo(nome);
}

// Draws every stored line of the sheet and attaches the suspect callback to each stroke; margins
// that were never set (IsClear) are not drawn.
void TFolhaDeTesteService::ShowFolhaDeTeste(TFolhaDeTeste &folhaDeTeste, IMyBitmap &myBitmap,
                                            const TNotifyEvent &onPaloSuspeito) {
    for (TConjuntoDePalos &conjunto : folhaDeTeste.ConjuntoDePalosLista()) {
        myBitmap.AddLine(conjunto.Reta(), kCorConjunto);
        for (TPalo &palo : conjunto.Palos()) {
            myBitmap.AddLine(palo.RetaPalo(), kCorPalo);
            palo.SetOnSuspeito(onPaloSuspeito);
        }
        for (THifen &hifen : conjunto.HifenLista())
            myBitmap.AddLine(hifen.Reta(), kCorHifen);
    }
    // Pointers are used because a braced list of references cannot be iterated; each margin is
    // still drawn in place, not copied.
    for (TReta *margem : {&folhaDeTeste.MargemSuperior(), &folhaDeTeste.MargemDireita(),
                          &folhaDeTeste.MargemEsquerda()})
        if (!margem->IsClear())
            myBitmap.AddLine(*margem, kCorMargem);
}

// The new set goes on the sheet's list with a clamped line; tempo is what
// ExcluiUltimoConjuntoDePalosDaFolhaPorTempo matches against later.
TConjuntoDePalos &TFolhaDeTesteService::AdicionarConjuntoDePalos(TFolhaDeTeste &folhaDeTeste,
                                                                 const TRect &reta, int tempo,
                                                                 int handleObject) {
    TConjuntoDePalos &conjunto = TConjuntoDePalos::Create(folhaDeTeste.ConjuntoDePalosLista());
    DefinirReta(conjunto.Reta(), DentroDaImagem(reta), handleObject);
    conjunto.SetTempo(tempo);
    return conjunto;
}

void TFolhaDeTesteService::DetectarPalos(TFolhaDeTeste &folhaDeTeste, IMyBitmap &myBitmap,
                                         const TNotifyEvent &onPaloSuspeito) {
    // An image file without a density reads as 0 dpi, which no sheet may take.
    if (myBitmap.GetDpiX() >= 1)
        folhaDeTeste.SetDPI(myBitmap.GetDpiX());
    // Compares the chain the bitmap reports having applied with the chain for the sheet's DPI,
    // which may have just changed above.
    if (myBitmap.AppliedChain() != SheetFilterChainFor(folhaDeTeste.DPI())) {
        FLogger->WarnFmt(QStringLiteral("A imagem da folha [%s] não passou pelos filtros da "
                                        "resolução de %d dpi e será filtrada novamente."),
                         {folhaDeTeste.NomeArquivo(), folhaDeTeste.DPI()});
        // Update runs before filtering so the chain works on a fresh copy rather than on an image
        // another chain already filtered.
        myBitmap.Update();
        AplicarFiltro(myBitmap, folhaDeTeste);
    }
    FDetectorDePalos->DetectarPalos(folhaDeTeste, myBitmap);
    // A stroke whose line already has a valid handle object is drawn on the bitmap and is skipped,
    // so it is neither drawn nor hooked twice.
    for (TConjuntoDePalos &conjunto : folhaDeTeste.ConjuntoDePalosLista())
        for (TPalo &palo : conjunto.Palos())
            if (!palo.RetaPalo().IsValidHandleObject()) {
                palo.SetOnSuspeito(onPaloSuspeito);
                myBitmap.AddLine(palo.RetaPalo(), kCorPalo);
            }
}

// The old drawn line is removed before the coordinates change; otherwise the bitmap would keep a
// line that no longer matches the margin.
void TFolhaDeTesteService::MarcarMargem(TReta &margem, const TRect &reta, bool inverter,
                                        int handleObjectNum, IMyBitmap &myBitmap) {
    myBitmap.RemoverReta(margem);
    // Swapping both ends reverses the line's direction: (300, 50)-(20, 52) is stored as (20,
    // 52)-(300, 50).
    if (inverter)
        DefinirReta(margem, {reta.Right, reta.Bottom, reta.Left, reta.Top}, handleObjectNum);
    else
        DefinirReta(margem, reta, handleObjectNum);
    // Links the drawn line back to the margin so a later action on that line can find it.
    myBitmap.SetUserData(margem, &margem);
}

void TFolhaDeTesteService::AdicionarMargemSuperior(TFolhaDeTeste &folhaDeTeste,
                                                   const TRect &reta, int handleObjectNum,
                                                   IMyBitmap &myBitmap) {
    // Reversed when the left end is not first: a top margin drawn right to left starts at its left
    // end once stored.
    MarcarMargem(folhaDeTeste.MargemSuperior(), reta, !(reta.Left < reta.Right),
                 handleObjectNum, myBitmap);
}

void TFolhaDeTesteService::AdicionarMargemEsquerda(TFolhaDeTeste &folhaDeTeste,
                                                   const TRect &reta, int handleObjectNum,
                                                   IMyBitmap &myBitmap) {
    // Reversed when the upper end is not first, so the stored line runs downward.
    MarcarMargem(folhaDeTeste.MargemEsquerda(), reta, !(reta.Top < reta.Bottom),
                 handleObjectNum, myBitmap);
}

void TFolhaDeTesteService::AdicionarMargemDireita(TFolhaDeTeste &folhaDeTeste, const TRect &reta,
                                                  int handleObjectNum, IMyBitmap &myBitmap) {
    MarcarMargem(folhaDeTeste.MargemDireita(), reta, false, handleObjectNum, myBitmap);
}

// Scans from the end of the list, so the last set stamped with tempo is the one removed; when none
// has that tempo nothing happens.
void TFolhaDeTesteService::ExcluiUltimoConjuntoDePalosDaFolhaPorTempo(TFolhaDeTeste &folhaDeTeste,
                                                                      int tempo,
                                                                      IMyBitmap &myBitmap) {
    TConjuntoDePalosLista &conjuntos = folhaDeTeste.ConjuntoDePalosLista();
    for (int i = conjuntos.Count() - 1; i >= 0; --i) {
        TConjuntoDePalos &conjunto = conjuntos[i];
        if (conjunto.Tempo() != tempo)
            continue;
        // The set's own line, its strokes and its hyphens all leave the bitmap before Delete drops
        // the set, so no drawn line outlives its object.
        myBitmap.RemoverReta(conjunto.Reta());
        for (TPalo &palo : conjunto.Palos())
            myBitmap.RemoverReta(palo.RetaPalo());
        for (THifen &hifen : conjunto.HifenLista())
            myBitmap.RemoverReta(hifen.Reta());
        conjuntos.Delete(i);
        return;
    }
}

// Logs the sheet's and the image's resolutions and which chain applies, then filters the bitmap in
// place with the chain chosen by the sheet's DPI.
void TFolhaDeTesteService::AplicarFiltro(IMyBitmap &myBitmap, const TFolhaDeTeste &folha) {
    FLogger->Debug(QStringLiteral("Aplicando o Filtros na imagem"));
    FLogger->InfoFmt(QStringLiteral("DPI da folha %d, DPI da imagem %d %d"),
                     {folha.DPI(), myBitmap.GetDpiX(), myBitmap.GetDpiY()});
    if (SheetFilterChainFor(folha.DPI()) == FilterChain::Chain600Dpi)
        FLogger->Debug(QStringLiteral("Filtros antigos de 600 dpi"));
    else
        FLogger->Debug(QStringLiteral("Filtros novos"));
    ApplySheetFilterChain(myBitmap, folha.DPI());
}

void TFolhaDeTesteService::AdicionarHifen(TConjuntoDePalos &conjuntoDePalos, const TRect &reta,
                                          int handleObjectNum, IMyBitmap &myBitmap) {
    THifenLista &hifens = conjuntoDePalos.HifenLista();
    // RemoverHifen also takes the oldest hyphen's line off the bitmap, so the count never exceeds
    // two.
    if (hifens.Count() >= 2)
        RemoverHifen(hifens.First(), myBitmap);
    THifen &hifen = THifen::Create(hifens);
    DefinirReta(hifen.Reta(), DentroDaImagem(reta), handleObjectNum);
    myBitmap.SetUserData(hifen.Reta(), &hifen);
}

// Needs a neighbour stroke that belongs to a list; that list is the fallback home of the new
// stroke.
TPalo &TFolhaDeTesteService::AdicionarPalo(TPalo &paloVizinho, const TRect &retaNovoPalo,
                                           int handleNovoPalo, IMyBitmap &myBitmap,
                                           const TNotifyEvent &onPaloSuspeito) {
    TPalos *palos = paloVizinho.Palos();
    WUMO_ASSERT(palos != nullptr, QStringLiteral("O palo vizinho não pertence a nenhum conjunto."));
    // Clamping comes before ordering, so the ends compared are those that will be stored.
    TRect r = DentroDaImagem(retaNovoPalo);
    // Both ends swap together: a stroke drawn from (40, 200) up to (45, 80) becomes (45, 80)-(40,
    // 200), top end first.
    if (r.Top > r.Bottom)
        r = {r.Right, r.Bottom, r.Left, r.Top};
    TConjuntoDePalos *conjunto = ConjuntoCruzado(*palos, r);
    TPalo &palo = TPalo::Create(conjunto != nullptr ? conjunto->Palos() : *palos);
    palo.SetOnSuspeito(onPaloSuspeito);
    DefinirReta(palo.RetaPalo(), r, handleNovoPalo);
    myBitmap.SetUserData(palo.RetaPalo(), &palo);
    return palo;
}

// The hyphen must belong to a list; its drawn line goes before the list drops it.
void TFolhaDeTesteService::RemoverHifen(THifen &hifen, IMyBitmap &myBitmap) {
    THifenLista *hifens = hifen.HifenLista();
    WUMO_ASSERT(hifens != nullptr, QStringLiteral("O hífen não pertence a nenhum conjunto."));
    myBitmap.RemoverReta(hifen.Reta());
    hifens->Remove(&hifen);
}

void TFolhaDeTesteService::RemoverPalo(TPalo &palo, IMyBitmap &myBitmap) {
    TPalos *palos = palo.Palos();
    WUMO_ASSERT(palos != nullptr, QStringLiteral("O palo não pertence a nenhum conjunto."));
    myBitmap.RemoverReta(palo.RetaPalo());
    // Taking the stroke out of its list also takes it out of the suspect list.
    palos->Remove(&palo);
}

// A new evaluator is built for each call with this service's logger, so nothing carries over
// between calls.
void TFolhaDeTesteService::DetectarPalosSuspeitos(TFolhaDeTeste &folhaDeTeste,
                                                  TPalosSuspeitos &palosSuspeitos) {
    TAvaliadorDeFolhaDeTeste(FLogger).DetectarPalosSuspeitos(folhaDeTeste, palosSuspeitos);
}
