#include "Domain/Service/TDetectorDeObjetosLabeling.h"

#include <algorithm>
#include <array>
#include <limits>

#include <QRect>

#include "Domain/Model/PlatformExceptions.h"
#include "Domain/Model/TReta.h"
#include "Domain/Service/IMyBitmap.h"

namespace {

// Wider objects are strokes joined by a band (or the band itself).
constexpr int kLarguraMaxima = 562;
// A column of a wide object spanning this many rows or fewer is band only.
constexpr int kAlturaDaFaixa = 10;
constexpr TColor kBranco = 0xFFFFFF;

// The label equivalences of one labelling, as a forest in which every label
// points to a label not larger than itself; the root of a class is its
// smallest label. Iterative throughout, so no image can exhaust the stack.
class Equivalencias {
public:
    Equivalencias() : FPai{0} {}

    std::int32_t Novo() {
        const auto label = static_cast<std::int32_t>(FPai.size());
        FPai.push_back(label);
        return label;
    }

    void Unir(std::int32_t a, std::int32_t b) {
        const std::int32_t ra = Raiz(a);
        const std::int32_t rb = Raiz(b);
        if (ra < rb)
            FPai[static_cast<std::size_t>(rb)] = ra;
        else if (rb < ra)
            FPai[static_cast<std::size_t>(ra)] = rb;
    }

    // Turns every label into the number of its object: the roots numbered
    // 1, 2, ... in ascending order, so objects are numbered by their first
    // pixel in the row-by-row scan. Returns the number of objects.
    int Numerar() {
        std::int32_t objetos = 0;
        for (std::size_t i = 1; i < FPai.size(); ++i) {
            // Labels below i already hold object numbers.
            const std::int32_t pai = FPai[i];
            FPai[i] = pai == static_cast<std::int32_t>(i) ? ++objetos
                                                          : FPai[static_cast<std::size_t>(pai)];
        }
        return objetos;
    }

    std::int32_t Objeto(std::int32_t label) const { return FPai[static_cast<std::size_t>(label)]; }

private:
    std::int32_t Raiz(std::int32_t label) {
        auto x = static_cast<std::size_t>(label);
        while (FPai[x] != static_cast<std::int32_t>(x)) {
            FPai[x] = FPai[static_cast<std::size_t>(FPai[x])];
            x = static_cast<std::size_t>(FPai[x]);
        }
        return static_cast<std::int32_t>(x);
    }

    std::vector<std::int32_t> FPai;
};

void PintarDeBranco(IMyBitmap &myBitmap, int row, int from, int to) {
    for (int x = std::max(from, 0); x <= std::min(to, myBitmap.GetWidth() - 1); ++x)
        myBitmap.SetPixel(x, row, kBranco);
}

} // namespace

TObjetosDetectados TDetectorDeObjetosLabeling::Detectar(IMyBitmap &myBitmap, const TReta &reta) {
    QString hash = myBitmap.GetHash();
    if (hash != FImageHash) {
        Limpar();
        Rotular(myBitmap);
        if (DividirObjetosLargos(myBitmap)) {
            hash = myBitmap.GetHash();
            Limpar();
            Rotular(myBitmap);
        }
        CentralizarExtremos();
        FImageHash = hash;
    }
    return Selecionar(reta);
}

int TDetectorDeObjetosLabeling::GetPixelMap(int x, int y) const {
    if (x < 0 || y < 0 || x >= FWidth || y >= FHeight)
        throw EArgumentOutOfRangeException(
            QStringLiteral("O pixel (%1, %2) está fora da imagem rotulada de %3 x %4.")
                .arg(x)
                .arg(y)
                .arg(FWidth)
                .arg(FHeight));
    return Dest(y, x);
}

void TDetectorDeObjetosLabeling::Limpar() {
    FImageHash.clear();
    FDest.clear();
    FObjetosDetectados.clear();
    FNumeroDeObjetos = 0;
    FWidth = 0;
    FHeight = 0;
}

void TDetectorDeObjetosLabeling::Rotular(const IMyBitmap &myBitmap) {
    const int width = myBitmap.GetWidth();
    const int height = myBitmap.GetHeight();
    const auto w = static_cast<std::size_t>(width);
    const auto h = static_cast<std::size_t>(height);
    if (w * h > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
        throw EArgumentOutOfRangeException(
            QStringLiteral("A imagem de %1 x %2 pixels é grande demais para ser rotulada.")
                .arg(width)
                .arg(height));
    FDest.assign(w * h, 0);

    // First pass: provisional labels from the neighbours already visited.
    Equivalencias equivalencias;
    for (std::size_t r = 0; r < h; ++r) {
        const std::uint8_t *pixels = myBitmap.GetScanLine(static_cast<int>(r));
        std::int32_t *row = FDest.data() + r * w;
        const std::int32_t *above = r > 0 ? row - w : nullptr;
        for (std::size_t c = 0; c < w; ++c) {
            if (pixels[c] != 0)
                continue;
            // A neighbour is black exactly when it has a label.
            const std::array<std::int32_t, 4> vizinhos{
                c > 0 ? row[c - 1] : 0,                        // W
                above != nullptr ? above[c] : 0,               // N
                above != nullptr && c > 0 ? above[c - 1] : 0,  // NW
                above != nullptr && c + 1 < w ? above[c + 1] : 0 // NE
            };
            std::int32_t label = 0;
            for (const std::int32_t vizinho : vizinhos)
                label = vizinho != 0 ? vizinho : label;
            if (label == 0) {
                label = equivalencias.Novo();
            } else {
                for (const std::int32_t vizinho : vizinhos)
                    if (vizinho != 0 && vizinho != label)
                        equivalencias.Unir(vizinho, label);
            }
            row[c] = label;
        }
    }

    // Second pass: object numbers, boxes, weights, and the leftmost pixels of
    // the top and the bottom row.
    FNumeroDeObjetos = equivalencias.Numerar();
    FWidth = width;
    FHeight = height;
    TObjetoDetectado vazio;
    vazio.Rect = {width, height, -1, -1};
    FObjetosDetectados.assign(static_cast<std::size_t>(FNumeroDeObjetos) + 1, vazio);
    for (int r = 0; r < height; ++r) {
        std::int32_t *row = FDest.data() + static_cast<std::size_t>(r) * w;
        for (int c = 0; c < width; ++c) {
            if (row[c] == 0)
                continue;
            const std::int32_t k = equivalencias.Objeto(row[c]);
            row[c] = k;
            TObjetoDetectado &objeto = FObjetosDetectados[static_cast<std::size_t>(k)];
            ++objeto.Weight;
            if (c < objeto.Rect.Left)
                objeto.Rect.Left = c;
            if (r < objeto.Rect.Top) {
                objeto.Rect.Top = r;
                objeto.TX = c;
            }
            if (c > objeto.Rect.Right)
                objeto.Rect.Right = c;
            if (r > objeto.Rect.Bottom) {
                objeto.Rect.Bottom = r;
                objeto.BX = c;
            }
        }
    }
}

bool TDetectorDeObjetosLabeling::DividirObjetosLargos(IMyBitmap &myBitmap) const {
    bool dividiu = false;
    for (int k = 1; k <= FNumeroDeObjetos; ++k) {
        const TObjetoDetectado &objeto = FObjetosDetectados[static_cast<std::size_t>(k)];
        if (objeto.Largura() <= kLarguraMaxima)
            continue;
        dividiu = true;
        // Inside a tall part: a is the column before it, s the row under the
        // band in that column, where the cut runs.
        bool emParteAlta = false;
        int a = 0;
        int s = 0;
        for (int j = objeto.Rect.Left; j <= objeto.Rect.Right; ++j) {
            int primeira = -1;
            int ultima = -1;
            for (int row = objeto.Rect.Top; row <= objeto.Rect.Bottom; ++row) {
                if (Dest(row, j) == k) {
                    primeira = primeira < 0 ? row : primeira;
                    ultima = row;
                }
            }
            const int extensao = primeira < 0 ? 0 : ultima - primeira + 1;
            if (extensao <= kAlturaDaFaixa) {
                if (emParteAlta)
                    PintarDeBranco(myBitmap, s, a, j + 1);
                emParteAlta = false;
            } else if (!emParteAlta) {
                emParteAlta = true;
                a = j - 1;
                s = primeira;
                while (a >= 0 && s < FHeight - 1 && Dest(s, a) == k)
                    ++s;
            }
        }
        if (emParteAlta)
            PintarDeBranco(myBitmap, s, a, objeto.Rect.Right);
    }
    return dividiu;
}

void TDetectorDeObjetosLabeling::CentralizarExtremos() {
    // The middle of the run that starts at the leftmost pixel of a row.
    const auto centro = [this](int row, int inicio, int k) {
        int col = inicio;
        do
            ++col;
        while (col < FWidth && Dest(row, col) == k);
        return (inicio + col) / 2;
    };
    for (int k = 1; k <= FNumeroDeObjetos; ++k) {
        TObjetoDetectado &objeto = FObjetosDetectados[static_cast<std::size_t>(k)];
        objeto.TX = centro(objeto.Rect.Top, objeto.TX, k);
        objeto.BX = centro(objeto.Rect.Bottom, objeto.BX, k);
    }
}

TObjetosDetectados TDetectorDeObjetosLabeling::Selecionar(const TReta &reta) const {
    const QRect pontas = reta.GetRect();
    const int esquerda = std::min(pontas.left(), pontas.right());
    const int direita = std::max(pontas.left(), pontas.right());
    const int topo = std::min(pontas.top(), pontas.bottom());
    const int base = std::max(pontas.top(), pontas.bottom());
    TObjetosDetectados objetos;
    objetos.reserve(static_cast<std::size_t>(FNumeroDeObjetos / 10));
    TReta segmento;
    for (int k = 1; k <= FNumeroDeObjetos; ++k) {
        const TObjetoDetectado &objeto = FObjetosDetectados[static_cast<std::size_t>(k)];
        const TRect &caixa = objeto.Rect;
        if (esquerda < caixa.Right && direita > caixa.Left && topo < caixa.Bottom &&
            base > caixa.Top) {
            objeto.CopyTo(segmento);
            if (reta.CruzaSegmento(segmento))
                objetos.push_back(objeto);
        }
    }
    return objetos;
}
