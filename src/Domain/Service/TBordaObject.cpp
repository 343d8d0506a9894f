/*
 * Finds where a stroke's ink starts and ends on one image row, around the window's darkest pixel,
 * using a threshold shared along the whole trace through TBordaAcumulador. CreateDetectarBorda
 * reads the window, checks the darkest pixel against the previous span, derives the threshold,
 * then widens out from the darkest pixel while samples stay below it. The accumulator is advanced
 * only after all of that succeeds. The adjusted accessors let callers use the darkest pixel in
 * place of a missing edge.
 */
#include "Domain/Service/TBordaObject.h"

#include <vector>

#include "Domain/Model/Arredondar.h"
#include "Domain/Service/IMyBitmap.h"
#include "Domain/Service/TBordaAcumulador.h"

namespace {

// A threshold above this is lowered to it while the window holds a darker
// pixel, so that a faint stroke on bright paper keeps its edges.
constexpr int kLimiarMaximo = 250;

} // namespace

std::unique_ptr<TBordaObject> TBordaObject::Create(const TBordaObject &borda) {
    std::unique_ptr<TBordaObject> copia(new TBordaObject());
    copia->FEsquerdaX = borda.FEsquerdaX;
    copia->FY = borda.FY;
    copia->FDireitaX = borda.FDireitaX;
    copia->FPontoMaisEscuroX = borda.FPontoMaisEscuroX;
    copia->FPontoMaisEscuroY = borda.FPontoMaisEscuroY;
    return copia;
}

std::unique_ptr<TBordaObject> TBordaObject::CreateDetectarBorda(int x1, int x2, int y,
                                                                TBordaAcumulador &bordaAcumulador,
                                                                const IMyBitmap &imagem) {
    std::unique_ptr<TBordaObject> borda(new TBordaObject());
    const int n = x2 - x1 + 1;
    if (n <= 0)
        return borda;

    std::vector<int> amostras(static_cast<std::size_t>(n));
    // Starts above white so the first sample read always becomes the darkest; on ties the leftmost
    // pixel is kept because the test is strict.
    int minimo = 257;
    int kd = 0;
    std::int64_t soma = bordaAcumulador.Soma();
    for (int k = 0; k < n; ++k) {
        const int v = LerPixel(imagem, x1 + k, y);
        amostras[static_cast<std::size_t>(k)] = v;
        if (v < minimo) {
            minimo = v;
            kd = k;
            borda->FPontoMaisEscuroX = x1 + k;
            borda->FPontoMaisEscuroY = y;
        }
        soma += v;
    }
    if (bordaAcumulador.PontoMaisEscuroEstaForaDaFaixa(borda->FPontoMaisEscuroX))
        return borda;

    const int quantidade = bordaAcumulador.Quantidade() + n;
    // Mean over all accepted windows plus this one: 2000 over 10 earlier pixels and 1000 over 5
    // new ones gives 3000 / 15 = 200.
    std::int64_t limiar =
        RoundHalfEven(static_cast<double>(soma) / static_cast<double>(quantidade));
    if (limiar > kLimiarMaximo && minimo < kLimiarMaximo)
        limiar = kLimiarMaximo;
    if (limiar <= minimo)
        return borda;

    const auto escuro = [&amostras, limiar](int k) {
        return amostras[static_cast<std::size_t>(k)] < limiar;
    };
    int k = kd;
    // Stops on the first light sample, so the left edge is the light pixel just outside the dark
    // run, or x1 - 1 when the run reaches the window's start.
    while (k >= 0 && escuro(k))
        --k;
    borda->FEsquerdaX = x1 + k;
    borda->FY = y;
    k = kd;
    while (k < n && escuro(k))
        ++k;
    borda->FDireitaX = x1 + k;
    bordaAcumulador.ProximaBorda(borda->FEsquerdaX, borda->FDireitaX, soma, quantidade);
    return borda;
}

int TBordaObject::LerPixel(const IMyBitmap &imagem, int x, int y) {
    if (x < 0 || y < 0 || x >= imagem.GetWidth() || y >= imagem.GetHeight())
        return 255;
    return imagem.GetPixelColor(x, y);
}

int TBordaObject::EsquerdaXAjustada() const {
    return FEsquerdaX == -1 ? FPontoMaisEscuroX : FEsquerdaX;
}

int TBordaObject::DireitaXAjustada() const {
    return FDireitaX == -1 ? FPontoMaisEscuroX : FDireitaX;
}

int TBordaObject::EsquerdaYAjustada() const {
    return FEsquerdaX == -1 ? FPontoMaisEscuroY : FY;
}

int TBordaObject::DireitaYAjustada() const {
    return FDireitaX == -1 ? FPontoMaisEscuroY : FY;
}

int TBordaObject::CentroX() const {
    // Integer division truncates: edges at 10 and 13 give a centre of 11.
    return (EsquerdaXAjustada() + DireitaXAjustada()) / 2;
}

int TBordaObject::CentroY() const {
    return (EsquerdaYAjustada() + DireitaYAjustada()) / 2;
}
