#pragma once

#include <cstdint>
#include <memory>

#include "Domain/Service/IDetectorDePalos.h"

class IDetectorDeObjetos;
class IDetectorDeObjetosFactory;
class ILoggerService;
class TConjuntoDePalos;
class TConjuntoDePalosLista;
class TPalos;

// Makes one stroke per object found along each set's line, drops the strokes
// too short (0.05 inch or less) or too long (over 2 inches) for the scan
// resolution (the sheet's when the image reports none), and drops strokes that an earlier set of the sheet already
// holds. A set that has been through detection before, or was read from the
// database, keeps its strokes, even none, and so does a set whose first
// stroke is drawn on the image.
// A stroke that is drawn when it is deleted loses its drawn object first, and
// its suspect entries go with it, so no view object is left holding it.
class TDetectorDePalos : public IDetectorDePalos {
public:
    TDetectorDePalos(std::shared_ptr<IDetectorDeObjetosFactory> aDetectorDeObjetosFactory,
                     std::shared_ptr<ILoggerService> aLogger);

    void DetectarPalos(TFolhaDeTeste &folha, IMyBitmap &imagem) override;

private:
    // The shortest length dropped and the longest kept, in whole pixels.
    struct TLimitesDeComprimento {
        std::int64_t Minimo;
        std::int64_t Maximo;
    };

    TLimitesDeComprimento LimitesDeComprimento(const TFolhaDeTeste &folha,
                                               const IMyBitmap &imagem) const;
    void DetectarPalosDoConjunto(TConjuntoDePalos &conjunto, IDetectorDeObjetos &detector,
                                 IMyBitmap &imagem, const TLimitesDeComprimento &limites) const;
    static void RemoverPalosDeConjuntosAnteriores(const TConjuntoDePalosLista &conjuntos,
                                                  int posicao, IMyBitmap &imagem);
    static void ExcluirPalo(TPalos &palos, int indice, IMyBitmap &imagem);

    std::shared_ptr<ILoggerService> FLogger;
    std::shared_ptr<IDetectorDeObjetosFactory> FDetectorDeObjetosFactory;
};
