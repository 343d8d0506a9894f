#pragma once

#include <memory>

#include "App/IFolhaDeTesteService.h"

class IConfiguracaoService;
class IDetectorDePalos;
class ILoggerService;
class TReta;

// The sheet service over any bitmap. A line dragged past the image's left or
// top edge arrives with negative coordinates; they become 0 before they reach
// a stroke set, stroke or hyphen, whose stored rows refuse negative pixels.
class TFolhaDeTesteService final : public IFolhaDeTesteService {
public:
    TFolhaDeTesteService(std::shared_ptr<IConfiguracaoService> aConfiguracaoService,
                         std::shared_ptr<ILoggerService> aLogger,
                         std::shared_ptr<IDetectorDePalos> aDetectorDePalos);

    // Sequence: the highest of the evaluation's sheets, live or waiting for
    // deletion, plus one. The candidate service, which deletes sheet rows
    // inside its transactions, deletes the image file with the row.
    TFolhaDeTeste &CreateFolhaDeTeste(TCandidato &candidato) override;
    // "L<lot, 6 digits> F<sheet, 7 digits> - S<sequence, 5 digits>.jpg", or
    // without the lot part when the lot number is 0.
    void DefinirNomeDoArquivo(TFolhaDeTeste &folhaDeTeste) override;
    void ShowFolhaDeTeste(TFolhaDeTeste &folhaDeTeste, IMyBitmap &myBitmap,
                          const TNotifyEvent &onPaloSuspeito) override;
    TConjuntoDePalos &AdicionarConjuntoDePalos(TFolhaDeTeste &folhaDeTeste, const TRect &reta,
                                               int tempo, int handleObject) override;
    // The sheet takes the image's resolution when the image has one. When the
    // image did not go through the filter chain of the sheet's resolution, it
    // is copied again from the image shown and filtered by that chain first,
    // so the detector always reads what it expects.
    void DetectarPalos(TFolhaDeTeste &folhaDeTeste, IMyBitmap &myBitmap,
                       const TNotifyEvent &onPaloSuspeito) override;
    // The margins replace the drawn line they had. The top margin is stored
    // left end first, the left one upper end first, the right one as drawn.
    void AdicionarMargemSuperior(TFolhaDeTeste &folhaDeTeste, const TRect &reta,
                                 int handleObjectNum, IMyBitmap &myBitmap) override;
    void AdicionarMargemEsquerda(TFolhaDeTeste &folhaDeTeste, const TRect &reta,
                                 int handleObjectNum, IMyBitmap &myBitmap) override;
    void AdicionarMargemDireita(TFolhaDeTeste &folhaDeTeste, const TRect &reta,
                                int handleObjectNum, IMyBitmap &myBitmap) override;
    void ExcluiUltimoConjuntoDePalosDaFolhaPorTempo(TFolhaDeTeste &folhaDeTeste, int tempo,
                                                    IMyBitmap &myBitmap) override;
    void AplicarFiltro(IMyBitmap &myBitmap, const TFolhaDeTeste &folha) override;
    // A set keeps at most two hyphens: a third replaces the oldest.
    void AdicionarHifen(TConjuntoDePalos &conjuntoDePalos, const TRect &reta,
                        int handleObjectNum, IMyBitmap &myBitmap) override;
    // The new stroke is stored top end first, so its slant does not depend
    // on the direction it was drawn in. It joins the set of the sheet whose
    // line it crosses, as detection counts a stroke in the set whose line
    // crosses it; crossing several, the one crossed nearest its base;
    // crossing none, the neighbour's set.
    TPalo &AdicionarPalo(TPalo &paloVizinho, const TRect &retaNovoPalo, int handleNovoPalo,
                         IMyBitmap &myBitmap, const TNotifyEvent &onPaloSuspeito) override;
    void RemoverHifen(THifen &hifen, IMyBitmap &myBitmap) override;
    // Its suspect entries go with it.
    void RemoverPalo(TPalo &palo, IMyBitmap &myBitmap) override;
    // Runs the suspect search with an evaluator of its own.
    void DetectarPalosSuspeitos(TFolhaDeTeste &folhaDeTeste,
                                TPalosSuspeitos &palosSuspeitos) override;

private:
    static void MarcarMargem(TReta &margem, const TRect &reta, bool inverter,
                             int handleObjectNum, IMyBitmap &myBitmap);

    std::shared_ptr<ILoggerService> FLogger;
    std::shared_ptr<IDetectorDePalos> FDetectorDePalos;
};
