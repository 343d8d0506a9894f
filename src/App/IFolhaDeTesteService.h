#pragma once

#include "Domain/Model/TAbstractObject.h"
#include "Domain/Service/TRect.h"

class IMyBitmap;
class TCandidato;
class TConjuntoDePalos;
class TFolhaDeTeste;
class THifen;
class TPalo;
class TPalosSuspeitos;

// The bridge between the sheet entities and the sheet image shown in step 3:
// creates and names sheets, filters images, turns drawn lines into margins,
// stroke sets, hyphens and strokes, draws sheets, detects strokes and
// searches suspects. Rectangles are image pixels (Left, Top)-(Right, Bottom)
// as drawn, never normalised; handles are those of the objects just drawn.
class IFolhaDeTesteService {
public:
    virtual ~IFolhaDeTesteService() = default;

    // A new sheet in the list of the candidate's evaluation, with the next
    // sequence number; the list owns it.
    virtual TFolhaDeTeste &CreateFolhaDeTeste(TCandidato &candidato) = 0;
    virtual void DefinirNomeDoArquivo(TFolhaDeTeste &folhaDeTeste) = 0;
    virtual void ShowFolhaDeTeste(TFolhaDeTeste &folhaDeTeste, IMyBitmap &myBitmap,
                                  const TNotifyEvent &onPaloSuspeito) = 0;
    virtual TConjuntoDePalos &AdicionarConjuntoDePalos(TFolhaDeTeste &folhaDeTeste,
                                                       const TRect &reta, int tempo,
                                                       int handleObject) = 0;
    virtual void DetectarPalos(TFolhaDeTeste &folhaDeTeste, IMyBitmap &myBitmap,
                               const TNotifyEvent &onPaloSuspeito) = 0;
    virtual void AdicionarMargemSuperior(TFolhaDeTeste &folhaDeTeste, const TRect &reta,
                                         int handleObjectNum, IMyBitmap &myBitmap) = 0;
    virtual void AdicionarMargemEsquerda(TFolhaDeTeste &folhaDeTeste, const TRect &reta,
                                         int handleObjectNum, IMyBitmap &myBitmap) = 0;
    virtual void AdicionarMargemDireita(TFolhaDeTeste &folhaDeTeste, const TRect &reta,
                                        int handleObjectNum, IMyBitmap &myBitmap) = 0;
    virtual void ExcluiUltimoConjuntoDePalosDaFolhaPorTempo(TFolhaDeTeste &folhaDeTeste,
                                                            int tempo, IMyBitmap &myBitmap) = 0;
    virtual void AplicarFiltro(IMyBitmap &myBitmap, const TFolhaDeTeste &folha) = 0;
    virtual void AdicionarHifen(TConjuntoDePalos &conjuntoDePalos, const TRect &reta,
                                int handleObjectNum, IMyBitmap &myBitmap) = 0;
    // A stroke drawn by hand, in the set it belongs to; the set owns it.
    virtual TPalo &AdicionarPalo(TPalo &paloVizinho, const TRect &retaNovoPalo,
                                 int handleNovoPalo, IMyBitmap &myBitmap,
                                 const TNotifyEvent &onPaloSuspeito) = 0;
    virtual void RemoverHifen(THifen &hifen, IMyBitmap &myBitmap) = 0;
    virtual void RemoverPalo(TPalo &palo, IMyBitmap &myBitmap) = 0;
    virtual void DetectarPalosSuspeitos(TFolhaDeTeste &folhaDeTeste,
                                        TPalosSuspeitos &palosSuspeitos) = 0;
};
