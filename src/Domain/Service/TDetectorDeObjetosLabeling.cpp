#include "Domain/Service/TDetectorDeObjetosLabeling.h"

#include <algorithm>
#include <cstddef>
#include <vector>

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

void PintarDeBranco(IMyBitmap &myBitmap, int row, int from, int to) {
    for (int x = std::max(from, 0); x <= std::min(to, myBitmap.GetWidth() - 1); ++x)
        myBitmap.SetPixel(x, row, kBranco);
}

} // namespace

TObjetosDetectados TDetectorDeObjetosLabeling::Detectar(IMyBitmap &myBitmap, const TReta &reta) {
    // The first call labels whatever the hash; the hash kept is the one of
    // the image as labelled, after any cut.
    if (FImageHash.isEmpty() || myBitmap.GetHash() != FImageHash) {
        Limpar();
        Rotular(myBitmap);
        // The image is only read from here on, so its hash is the one of the
        // image as labelled after the cut. Both run their bands in parallel.
        if (DividirObjetosLargos(myBitmap)) {
            Limpar();
            Rotular(myBitmap);
        }
        const QString hash = myBitmap.GetHash();
        CentralizarExtremos();
        FImageHash = hash;
    }
    return Selecionar(reta);
}

int TDetectorDeObjetosLabeling::GetPixelMap(int x, int y) const {
    if (x < 0 || y < 0 || x >= FRegioes.Width() || y >= FRegioes.Height())
        throw EArgumentOutOfRangeException(
            QStringLiteral("O pixel (%1, %2) está fora da imagem rotulada de %3 x %4.")
                .arg(x)
                .arg(y)
                .arg(FRegioes.Width())
                .arg(FRegioes.Height()));
    return FRegioes.RegionAt(x, y);
}

void TDetectorDeObjetosLabeling::Limpar() {
    FImageHash.clear();
    FRegioes = BlackRegions();
    FObjetosDetectados.clear();
    FNumeroDeObjetos = 0;
}

void TDetectorDeObjetosLabeling::Rotular(const IMyBitmap &myBitmap) {
    FRegioes = BlackRegions(myBitmap.GetWidth(), myBitmap.GetHeight(),
                            [&myBitmap](int row) { return myBitmap.GetScanLine(row); });

    // Boxes, weights, and the leftmost pixels of the top and the bottom row
    // (the runs of a row come left to right).
    FNumeroDeObjetos = FRegioes.Count();
    TObjetoDetectado vazio;
    vazio.Rect = {FRegioes.Width(), FRegioes.Height(), -1, -1};
    FObjetosDetectados.assign(static_cast<std::size_t>(FNumeroDeObjetos) + 1, vazio);
    for (int r = 0; r < FRegioes.Height(); ++r) {
        for (const BlackRegions::Run &trecho : FRegioes.RowRuns(r)) {
            TObjetoDetectado &objeto = FObjetosDetectados[static_cast<std::size_t>(trecho.Region)];
            objeto.Weight += trecho.End - trecho.Start + 1;
            if (trecho.Start < objeto.Rect.Left)
                objeto.Rect.Left = trecho.Start;
            if (r < objeto.Rect.Top) {
                objeto.Rect.Top = r;
                objeto.TX = trecho.Start;
            }
            if (trecho.End > objeto.Rect.Right)
                objeto.Rect.Right = trecho.End;
            if (r > objeto.Rect.Bottom) {
                objeto.Rect.Bottom = r;
                objeto.BX = trecho.Start;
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
        // The first and the last row of the object in each of its columns.
        const auto colunas = static_cast<std::size_t>(objeto.Largura()) + 1;
        std::vector<int> primeiraLinha(colunas, -1);
        std::vector<int> ultimaLinha(colunas, -1);
        for (int row = objeto.Rect.Top; row <= objeto.Rect.Bottom; ++row) {
            for (const BlackRegions::Run &trecho : FRegioes.RowRuns(row)) {
                if (trecho.Region != k)
                    continue;
                for (int j = trecho.Start; j <= trecho.End; ++j) {
                    const auto coluna = static_cast<std::size_t>(j - objeto.Rect.Left);
                    if (primeiraLinha[coluna] < 0)
                        primeiraLinha[coluna] = row;
                    ultimaLinha[coluna] = row;
                }
            }
        }
        // Inside a tall part: a is the column before it, s the row under the
        // band in that column, where the cut runs.
        bool emParteAlta = false;
        int a = 0;
        int s = 0;
        for (int j = objeto.Rect.Left; j <= objeto.Rect.Right; ++j) {
            const auto coluna = static_cast<std::size_t>(j - objeto.Rect.Left);
            const int primeira = primeiraLinha[coluna];
            const int extensao = primeira < 0 ? 0 : ultimaLinha[coluna] - primeira + 1;
            if (extensao <= kAlturaDaFaixa) {
                if (emParteAlta)
                    PintarDeBranco(myBitmap, s, a, j + 1);
                emParteAlta = false;
            } else if (!emParteAlta) {
                emParteAlta = true;
                a = j - 1;
                s = primeira;
                while (a >= 0 && s < FRegioes.Height() - 1 && FRegioes.RegionAt(a, s) == k)
                    ++s;
            }
        }
        if (emParteAlta)
            PintarDeBranco(myBitmap, s, a, objeto.Rect.Right);
    }
    return dividiu;
}

void TDetectorDeObjetosLabeling::CentralizarExtremos() {
    // The middle of the run that starts at the leftmost pixel of a row, from
    // its start to one past its end.
    const auto centro = [this](int row, int inicio) {
        return (inicio + FRegioes.RunAt(inicio, row)->End + 1) / 2;
    };
    for (int k = 1; k <= FNumeroDeObjetos; ++k) {
        TObjetoDetectado &objeto = FObjetosDetectados[static_cast<std::size_t>(k)];
        objeto.TX = centro(objeto.Rect.Top, objeto.TX);
        objeto.BX = centro(objeto.Rect.Bottom, objeto.BX);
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
