#include "Domain/Service/TDetectorDePalos.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <numeric>
#include <utility>
#include <vector>

#include <opencv2/core/utility.hpp>

#include "Domain/Model/Arredondar.h"
#include "Domain/Model/ILoggerService.h"
#include "Domain/Model/TConjuntoDePalos.h"
#include "Domain/Model/TConjuntoDePalosLista.h"
#include "Domain/Model/TFolhaDeTeste.h"
#include "Domain/Service/IDetectorDeObjetos.h"
#include "Domain/Service/IDetectorDeObjetosFactory.h"
#include "Domain/Service/IMyBitmap.h"

namespace {

// The shortest and the longest stroke kept, in inches.
constexpr double kMenorPalo = 0.05;
constexpr double kMaiorPalo = 2.0;
// Ends closer than this, in pixels, are the same end.
constexpr double kMesmaPonta = 0.01;

// A stroke's top and base: X and Y of each.
using Pontas = std::array<double, 4>;

Pontas PontasDe(const TPalo &palo) {
    return {palo.Topo().X(), palo.Topo().Y(), palo.Base().X(), palo.Base().Y()};
}

// The same stroke: both its ends within kMesmaPonta in X and in Y.
bool MesmoPalo(const Pontas &a, const Pontas &b) {
    for (std::size_t i = 0; i < a.size(); ++i)
        if (!(std::abs(a[i] - b[i]) < kMesmaPonta))
            return false;
    return true;
}

bool PossuiPalo(const std::vector<Pontas> &conjunto, const Pontas &palo) {
    return std::any_of(conjunto.begin(), conjunto.end(),
                       [&palo](const Pontas &outro) { return MesmoPalo(outro, palo); });
}

} // namespace

TDetectorDePalos::TDetectorDePalos(
    std::shared_ptr<IDetectorDeObjetosFactory> aDetectorDeObjetosFactory,
    std::shared_ptr<ILoggerService> aLogger)
    : FLogger(std::move(aLogger)), FDetectorDeObjetosFactory(std::move(aDetectorDeObjetosFactory)) {
}

void TDetectorDePalos::DetectarPalos(TFolhaDeTeste &folha, IMyBitmap &imagem) {
    // One detector for the whole sheet, so the image is labelled once.
    const std::shared_ptr<IDetectorDeObjetos> detector =
        FDetectorDeObjetosFactory->CreateDetector(folha.DPI());
    const TLimitesDeComprimento limites = LimitesDeComprimento(folha, imagem);
    TConjuntoDePalosLista &conjuntos = folha.ConjuntoDePalosLista();
    for (int i = 0; i < conjuntos.Count(); ++i) {
        DetectarPalosDoConjunto(conjuntos[i], *detector, imagem, limites);
        RemoverPalosDeConjuntosAnteriores(conjuntos, i, imagem);
    }
}

// An image file without a density reads as 0 dpi, which would make both
// limits 0 and drop every stroke; the sheet's resolution stands in for it.
TDetectorDePalos::TLimitesDeComprimento
TDetectorDePalos::LimitesDeComprimento(const TFolhaDeTeste &folha, const IMyBitmap &imagem) const {
    int dpi = imagem.GetDpiX();
    if (dpi < 1) {
        FLogger->WarnFmt(QStringLiteral("A imagem da folha [%s] não informa a sua resolução. Os "
                                        "limites de tamanho dos palos usam os %d dpi da folha."),
                         {folha.NomeArquivo(), folha.DPI()});
        dpi = folha.DPI();
    }
    return {ArredondarInteiro(dpi * kMenorPalo), ArredondarInteiro(dpi * kMaiorPalo)};
}

void TDetectorDePalos::DetectarPalosDoConjunto(TConjuntoDePalos &conjunto,
                                               IDetectorDeObjetos &detector, IMyBitmap &imagem,
                                               const TLimitesDeComprimento &limites) const {
    FLogger->Info(QStringLiteral("Inicio do método TConjuntoDePalos.DetectarPalos"));
    TPalos &palos = conjunto.Palos();
    // A set detected before, or read from the database, keeps the strokes
    // the user left in it, even none; strokes shown on the image are never
    // replaced either.
    if (conjunto.Detectado() ||
        (palos.Count() > 0 && palos.First().RetaPalo().IsValidHandleObject())) {
        conjunto.MarcarDetectado();
        FLogger->Info(
            QStringLiteral("Conjunto de Palos já detectado. Não é necessário detectar novamente."));
        return;
    }

    const TObjetosDetectados objetos = detector.Detectar(imagem, conjunto.Reta());
    for (int i = palos.Count() - 1; i >= 0; --i)
        ExcluirPalo(palos, i, imagem);
    for (const TObjetoDetectado &objeto : objetos)
        objeto.CopyTo(TPalo::Create(palos).RetaPalo());

    for (int i = palos.Count() - 1; i >= 0; --i) {
        const double comprimento = palos[i].RetaPalo().Comprimento();
        if (comprimento <= static_cast<double>(limites.Minimo) ||
            comprimento > static_cast<double>(limites.Maximo)) {
            FLogger->DebugFmt(QStringLiteral("Palo %d será eliminado por seu tamanho é %f pixels."),
                              {i, comprimento});
            ExcluirPalo(palos, i, imagem);
        }
    }
    conjunto.MarcarDetectado();
    FLogger->Info(QStringLiteral("Fim do método TConjuntoDePalos.DetectarPalos"));
}

void TDetectorDePalos::RemoverPalosDeConjuntosAnteriores(const TConjuntoDePalosLista &conjuntos,
                                                         int posicao, IMyBitmap &imagem) {
    // The ends of the strokes of every earlier set, read line by line in
    // parallel, then the first earlier set that holds each stroke of this
    // one, looked up for all its strokes in parallel.
    std::vector<std::vector<Pontas>> anteriores(static_cast<std::size_t>(posicao));
    cv::parallel_for_(cv::Range(0, posicao), [&](const cv::Range &faixa) {
        for (int p = faixa.start; p < faixa.end; ++p)
            for (const TPalo &palo : conjuntos[p].Palos())
                anteriores[static_cast<std::size_t>(p)].push_back(PontasDe(palo));
    });
    TPalos &palos = conjuntos[posicao].Palos();
    std::vector<int> primeiroDono(static_cast<std::size_t>(palos.Count()), posicao);
    cv::parallel_for_(cv::Range(0, palos.Count()), [&](const cv::Range &faixa) {
        for (int i = faixa.start; i < faixa.end; ++i) {
            const Pontas palo = PontasDe(palos[i]);
            int p = 0;
            while (p < posicao && !PossuiPalo(anteriores[static_cast<std::size_t>(p)], palo))
                ++p;
            primeiroDono[static_cast<std::size_t>(i)] = p;
        }
    });
    // Deleted here, in the order in which one earlier set after the other
    // takes its strokes away, each from the last stroke to the first.
    std::vector<int> restantes(primeiroDono.size());
    std::iota(restantes.begin(), restantes.end(), 0);
    for (int p = 0; p < posicao; ++p) {
        for (int i = static_cast<int>(restantes.size()) - 1; i >= 0; --i) {
            const auto original = static_cast<std::size_t>(restantes[static_cast<std::size_t>(i)]);
            if (primeiroDono[original] != p)
                continue;
            ExcluirPalo(palos, i, imagem);
            restantes.erase(restantes.begin() + i);
        }
    }
}

void TDetectorDePalos::ExcluirPalo(TPalos &palos, int indice, IMyBitmap &imagem) {
    // Removing the drawn object first, as removing a stroke by hand does;
    // taking the stroke out of its list also removes its suspect entries.
    imagem.RemoverReta(palos[indice].RetaPalo());
    palos.Delete(indice);
}
