/*
 * Finds strokes along a drawn line in two passes. A preliminary scan samples the image at each
 * column of the line and cuts it into runs darker than the mean, making one TPaloDetectado per run
 * that is long enough. Detectar then gives each stroke a search window bounded by the midpoints
 * with its neighbours, has it trace its own edges, and copies the rounded ends of each traced
 * segment into a TObjetoDetectado. The strokes live only for one call and nothing is kept between
 * calls, so GetPixelMap has no map to give.
 */
#include "Domain/Service/TDetectorDeObjetosOriginal.h"

#include <utility>

#include "Domain/Model/AppExceptions.h"
#include "Domain/Model/Arredondar.h"
#include "Domain/Model/ILoggerService.h"
#include "Domain/Model/TReta.h"
#include "Domain/Service/IMyBitmap.h"
#include "Domain/Service/TBordaObject.h"

namespace {

// Runs of this many pixels or fewer along the line are not strokes.
constexpr int kTamanhoMinimoDoPalo = 6;

// Every coordinate of the line is rounded here, so the preliminary scan and Detectar put the same
// ends on the same pixels.
int Round(double value) {
    return static_cast<int>(RoundHalfEven(value));
}

} // namespace

TDetectorDeObjetosOriginal::TDetectorDeObjetosOriginal(std::shared_ptr<ILoggerService> logger)
    : FLogger(std::move(logger)) {
}

int TDetectorDeObjetosOriginal::GetPixelMap(int /*x*/, int /*y*/) const {
    throw EAppAbstractException(
        QStringLiteral("GetPixelMap not implemented for TDetectorDeObjetosOriginal"));
}

TObjetosDetectados TDetectorDeObjetosOriginal::Detectar(IMyBitmap &myBitmap, const TReta &reta) {
    FLogger->Info(QStringLiteral("Inicio do método TDetectorDeObjetosOriginal.Detectar"));
    // These are the line's ends rounded as in DeteccaoPreliminar, so the first window starts and
    // the last one ends where the sampled line does.
    const int x1 = Round(reta.P1().X());
    const int y1 = Round(reta.P1().Y());
    const int x2 = Round(reta.P2().X());
    const int y2 = Round(reta.P2().Y());

    // Throws ETesteInvalido before any stroke is traced when the line does not run left to right.
    TPalosDetectados palos = DeteccaoPreliminar(myBitmap, reta);
    FLogger->DebugFmt(QStringLiteral("Foram detectados %d palos de forma preliminar"),
                      {static_cast<int>(palos.size())});

    // Each stroke is searched from the midpoint with its left neighbour (or
    // the line's first point) to the midpoint with its right neighbour (or the
    // line's last point).
    int anteriorX = x1;
    int anteriorY = y1;
    // With strokes centred at x 100 and 140 on a line from x 50 to 300, the first searches 50..120
    // and the second 120..300. The Y of each bound is the mean of the two centres' Y, worked out
    // the same way with truncating division.
    for (std::size_t i = 0; i < palos.size(); ++i) {
        int fimX = x2;
        int fimY = y2;
        if (i + 1 < palos.size()) {
            fimX = (palos[i]->PmX() + palos[i + 1]->PmX()) / 2;
            fimY = (palos[i]->PmY() + palos[i + 1]->PmY()) / 2;
        }
        FLogger->TraceFmt(QStringLiteral("RetaCentral[%d]: { %d, %d, %d, %d}"),
                          {static_cast<int>(i), anteriorX, anteriorY, fimX, fimY});
        // This overwrites the central segment from the preliminary scan and widens it to the
        // neighbour midpoints. Detectar must come after it, since it reads this window and PmY.
        palos[i]->SetRetaCentral({anteriorX, anteriorY, fimX, fimY});
        palos[i]->Detectar(myBitmap);
        anteriorX = fimX;
        anteriorY = fimY;
    }

    TObjetosDetectados objetos;
    objetos.reserve(palos.size());
    // Only the rounded ends are carried over, with the top end first. Weight stays 0 because this
    // detector counts no pixels.
    for (const auto &palo : palos) {
        TObjetoDetectado objeto;
        objeto.TX = palo->X1();
        objeto.BX = palo->X2();
        objeto.Rect = {palo->X1(), palo->Y1(), palo->X2(), palo->Y2()};
        objetos.push_back(objeto);
    }
    return objetos;
}

TDetectorDeObjetosOriginal::TPalosDetectados
TDetectorDeObjetosOriginal::DeteccaoPreliminar(const IMyBitmap &myBitmap,
                                               const TReta &reta) const {
    const int x1 = Round(reta.P1().X());
    const int x2 = Round(reta.P2().X());
    if (x1 >= x2)
        throw ETesteInvalido(QStringLiteral("A reta deve ser desenhada da esquerda para a direita."));

    // The line sampled at every column, and the integer mean of the samples.
    const auto n = static_cast<std::size_t>(x2 - x1 + 1);
    // ys keeps the row sampled at each column, so a run's ends can be mapped back to points on the
    // line. The sum is kept in 64 bits.
    std::vector<int> ys(n);
    std::vector<int> valores(n);
    std::int64_t soma = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const int x = x1 + static_cast<int>(i);
        ys[i] = Round(reta.EquacaoReta().GetY(x));
        valores[i] = TBordaObject::LerPixel(myBitmap, x, ys[i]);
        soma += valores[i];
    }
    // Integer division truncates: samples 0, 255 and 255 give 170, and a pixel counts as dark only
    // when it is strictly below that.
    const std::int64_t media = soma / static_cast<std::int64_t>(n);

    // Runs darker than the mean; a run ends at its first pixel that is not,
    // and a run still open at the line's end is dropped.
    std::vector<std::pair<std::size_t, std::size_t>> corridas;
    bool dentro = false;
    std::size_t inicio = 0;
    // Samples 200, 10, 10, 200 have a mean of 105 and give the run (1, 3). fim is the first bright
    // index, so fim - comeco is the run's length.
    for (std::size_t i = 0; i < n; ++i) {
        if (!dentro && valores[i] < media) {
            inicio = i;
            dentro = true;
        } else if (dentro && valores[i] >= media) {
            corridas.emplace_back(inicio, i);
            dentro = false;
        }
    }
    FLogger->DebugFmt(QStringLiteral("Foram detectados %d palos brutos"),
                      {static_cast<int>(corridas.size())});

    TPalosDetectados palos;
    for (std::size_t k = 0; k < corridas.size(); ++k) {
        const auto [comeco, fim] = corridas[k];
        // A run of 7 dark samples (fim - comeco = 7) is the shortest kept; runs of 6 or fewer are
        // logged and skipped.
        if (fim - comeco <= kTamanhoMinimoDoPalo) {
            FLogger->DebugFmt(
                QStringLiteral("Palo %d foi ignorado pois seu tamanho é inferior a %d pixels."),
                {static_cast<int>(k), kTamanhoMinimoDoPalo});
            continue;
        }
        // Each stroke holds a reference to the logger. Its central segment runs on the sampled
        // line, from the run's first dark sample to the first bright one after it.
        auto palo = std::make_unique<TPaloDetectado>(*FLogger);
        palo->SetRetaCentral({x1 + static_cast<int>(comeco), ys[comeco],
                              x1 + static_cast<int>(fim), ys[fim]});
        palos.push_back(std::move(palo));
    }
    return palos;
}
