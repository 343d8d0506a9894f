#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <numbers>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include <QStringList>

#include "Domain/Model/TAvaliacao.h"
#include "Domain/Model/TFolhaDeTeste.h"
#include "Domain/Model/TFolhasDeTeste.h"
#include "Domain/Model/TPaloSuspeito.h"
#include "Domain/Model/TPalosSuspeitos.h"
#include "Domain/Model/TResultadoAvaliacao.h"
#include "Domain/Service/HeadlessSheetOverlay.h"
#include "Domain/Service/TAvaliadorDeFolhaDeTeste.h"
#include "Domain/Service/TDetectorDeObjetosFactory.h"
#include "Domain/Service/TDetectorDePalos.h"
#include "Domain/Service/WorkingImageBitmap.h"
#include "FakeLogger.h"
#include "FilteredSheet.h"
#include "SheetGenerator.h"
#include "SheetMarking.h"

namespace {

// A generated 200-dpi sheet with the three planted outliers, taken through
// the whole road of a correction: written as JPEG and loaded, filtered, its
// margins, lines and time marks marked as the truth has them, its strokes
// detected, then measured as the evaluation's only sheet and searched for
// suspect strokes.
class FolhaMedida {
public:
    explicit FolhaMedida(std::uint64_t seed) {
        SheetGenerator::Options options;
        options.Seed = seed;
        options.PlantOutliers = true;
        FTruth = ShowFilteredSheet(options, FBitmap);

        auto logger = std::make_shared<FakeLogger>();
        logger->SetDebugActive(false);
        logger->SetTraceActive(false);
        TFolhaDeTeste &folha = TFolhaDeTeste::Create(FAvaliacao.FolhasDeTeste());
        MarkSheet(FTruth, folha, false);
        folha.SetDPI(FBitmap.GetDpiX());
        TDetectorDePalos(std::make_shared<TDetectorDeObjetosFactory>(logger), logger)
            .DetectarPalos(folha, FBitmap);
        TAvaliadorDeFolhaDeTeste avaliador(logger);
        avaliador.AvaliarPalos(folha, FAvaliacao.ResultadoAvaliacao());
        avaliador.DetectarPalosSuspeitos(folha, FSuspeitos);
    }

    const SheetTruth &Truth() const { return FTruth; }
    const TFolhaDeTeste &Folha() const { return FAvaliacao.FolhasDeTeste().First(); }
    const TResultadoAvaliacao &Resultado() const { return FAvaliacao.ResultadoAvaliacao(); }
    const TPalosSuspeitos &Suspeitos() const { return FSuspeitos; }

    // The true stroke whose base lies nearest the detected stroke's.
    const TruthStroke &Verdade(const TPalo &palo) const {
        const TruthStroke *nearest = nullptr;
        double distance = 0;
        for (const TruthStrokeSet &set : FTruth.Sets)
            for (const TruthStroke &s : set.Strokes) {
                const double d = std::hypot(palo.Base().X() - s.Base.X, palo.Base().Y() - s.Base.Y);
                if (nearest == nullptr || d < distance) {
                    nearest = &s;
                    distance = d;
                }
            }
        return *nearest;
    }

private:
    SheetTruth FTruth;
    HeadlessSheetOverlay FOverlay;
    WorkingImageBitmap FBitmap{FOverlay};
    TAvaliacao FAvaliacao;
    TPalosSuspeitos FSuspeitos;
};

double Milimetros(double pixels, int dpi) {
    return pixels / dpi * 25.4;
}

class MedicaoDeFolhaGerada : public ::testing::TestWithParam<std::uint64_t> {};

TEST_P(MedicaoDeFolhaGerada, MeasuresWhatWasWrittenAndFlagsOnlyThePlantedOutliers) {
    const FolhaMedida medida(GetParam());
    const SheetTruth &truth = medida.Truth();
    const TResultadoAvaliacao &resultado = medida.Resultado();

    // Productivity per interval: a pair of strokes meeting at a corner is one.
    std::map<int, int> produtividade;
    std::set<int> linhasEscritas;
    for (const TruthStrokeSet &set : truth.Sets) {
        produtividade[set.Interval] += set.ObjectCount();
        linhasEscritas.insert(set.Row);
    }
    for (int t = 1; t <= 5; ++t)
        EXPECT_EQ(produtividade[t], resultado.GetProdutividade(t)) << "interval " << t;

    // One line per written row, and one more for a time mark written alone
    // below the last row.
    const TruthStrokeSet &ultimo = truth.Sets.back();
    double baseMaisBaixa = 0;
    for (const TruthStroke &s : ultimo.Strokes)
        baseMaisBaixa = std::max(baseMaisBaixa, s.Base.Y);
    const bool hifenIsolado =
        std::any_of(ultimo.Hyphens.begin(), ultimo.Hyphens.end(),
                    [&](const TruthHyphen &h) { return h.Segment.From.Y > baseMaisBaixa; });
    EXPECT_EQ(static_cast<int>(linhasEscritas.size()) + (hifenIsolado ? 1 : 0),
              medida.Folha().Linhas().Count());

    // Sizes: the ink's extent, end to end plus the pen's width.
    double somaDaTinta = 0;
    int palos = 0;
    for (const TruthStrokeSet &set : truth.Sets)
        for (const TruthStroke &s : set.Strokes) {
            somaDaTinta += Milimetros(
                std::hypot(s.Top.X - s.Base.X, s.Top.Y - s.Base.Y) + s.Thickness, truth.Dpi);
            ++palos;
        }
    double media = 0;
    double desvioPadrao = 0;
    resultado.TamanhoMedioEDesvioPadrao(media, desvioPadrao);
    EXPECT_NEAR(somaDaTinta / palos, media, 0.3);

    // Slants against the sheet's horizontal reference line: 90 degrees for an
    // upright stroke, more when its top leans right. Whole-pixel ends tilt a
    // short stroke by up to about 3 degrees, so each stroke is compared from
    // 7 mm up, and the mean over all of them. The arms of the corner pair are
    // found as one stroke and not compared.
    const TReta referencia(0, 0, 1, 0);
    const double seteMm = 7 / 25.4 * truth.Dpi;
    for (const TConjuntoDePalos &conjunto : medida.Folha().ConjuntoDePalosLista())
        for (const TPalo &palo : conjunto.Palos()) {
            const TruthStroke &verdade = medida.Verdade(palo);
            if (!verdade.TouchesNext && std::hypot(verdade.Top.X - verdade.Base.X,
                                                   verdade.Top.Y - verdade.Base.Y) >= seteMm) {
                EXPECT_NEAR(90 + verdade.SlantDegrees, palo.GetInclinacao(referencia), 2.0)
                    << "stroke at (" << verdade.Base.X << ", " << verdade.Base.Y << ")";
            }
        }
    double somaDasInclinacoes = 0;
    for (const TruthStrokeSet &set : truth.Sets)
        for (const TruthStroke &s : set.Strokes)
            somaDasInclinacoes += 90 + s.SlantDegrees;
    resultado.InclinacaoMediaEDesvioPadrao(media, desvioPadrao);
    EXPECT_NEAR(somaDasInclinacoes / palos, media, 0.1);

    // The suspects are the planted outliers, each once, for its own reason;
    // of the doubled pair only the first one.
    const auto descrever = [](const TruthStroke &s, TTipoSuspeitaPalo tipo) {
        return QStringLiteral("outlier %1 at (%2, %3): kind %4")
            .arg(static_cast<int>(s.Outlier))
            .arg(s.Base.X)
            .arg(s.Base.Y)
            .arg(static_cast<int>(tipo));
    };
    QStringList esperados;
    bool primeiroDoPar = true;
    for (const TruthStrokeSet &set : truth.Sets)
        for (const TruthStroke &s : set.Strokes) {
            if (s.Outlier == PlantedOutlier::Long)
                esperados << descrever(s, tspGrande);
            else if (s.Outlier == PlantedOutlier::Slanted)
                esperados << descrever(s, tspInclinadoEsquerda);
            else if (s.Outlier == PlantedOutlier::Doubled && std::exchange(primeiroDoPar, false))
                esperados << descrever(s, tspDuplicado);
        }
    QStringList suspeitos;
    for (const TPaloSuspeito &suspeito : medida.Suspeitos())
        suspeitos << descrever(medida.Verdade(suspeito.Palo()), suspeito.TipoSuspeita());
    esperados.sort();
    suspeitos.sort();
    EXPECT_EQ(esperados, suspeitos);
}

// One written row as the truth has it: its first and last stroke and the
// time marks the line identification gives it (the leftmost on the left of
// its sets, the rightmost on their right).
struct LinhaVerdadeira {
    const TruthStroke *Primeiro = nullptr;
    const TruthStroke *Ultimo = nullptr;
    const TruthHyphen *HifenEsquerdo = nullptr;
    const TruthHyphen *HifenDireito = nullptr;
};

double Esquerda(const TruthHyphen &h) {
    return std::min(h.Segment.From.X, h.Segment.To.X);
}

double Direita(const TruthHyphen &h) {
    return std::max(h.Segment.From.X, h.Segment.To.X);
}

// Rows in writing order; a time mark written alone below the last row, after
// the last interval, becomes a line of its own (a line without strokes).
std::vector<LinhaVerdadeira> LinhasVerdadeiras(const SheetTruth &truth) {
    std::vector<LinhaVerdadeira> linhas;
    int linha = -1;
    for (const TruthStrokeSet &set : truth.Sets) {
        if (set.Row != linha) {
            linhas.push_back({&set.Strokes.front()});
            linha = set.Row;
        }
        LinhaVerdadeira &atual = linhas.back();
        atual.Ultimo = &set.Strokes.back();
        for (const TruthHyphen &h : set.Hyphens) {
            const bool aEsquerda = h.Segment.From.X + h.Segment.To.X <= set.Line.From.X + set.Line.To.X;
            if (aEsquerda && (atual.HifenEsquerdo == nullptr || Esquerda(h) < Esquerda(*atual.HifenEsquerdo)))
                atual.HifenEsquerdo = &h;
            if (!aEsquerda && (atual.HifenDireito == nullptr || Direita(h) >= Direita(*atual.HifenDireito)))
                atual.HifenDireito = &h;
        }
    }
    LinhaVerdadeira &ultima = linhas.back();
    const double base = ultima.Primeiro->Base.Y;
    if (ultima.HifenEsquerdo != nullptr && ultima.HifenEsquerdo->Segment.From.Y > base &&
        ultima.HifenEsquerdo->Segment.To.Y > base) {
        linhas.push_back({nullptr, nullptr, ultima.HifenEsquerdo});
        linhas[linhas.size() - 2].HifenEsquerdo = nullptr;
    }
    return linhas;
}

// The ink's ends: the pen's width reaches half beyond each end of a stroke.
double TopoDaTinta(const TruthStroke &s) {
    return s.Top.Y - s.Thickness / 2;
}

double BaseDaTinta(const TruthStroke &s) {
    return s.Base.Y + s.Thickness / 2;
}

// The margins, line directions and distances between lines of the sheet as
// the generator wrote it, under the measurement's own rules: a line's side
// margin from its end stroke's middle or a nearer time mark; the last line
// left out (but for its left margin) when its right margin stands out; a line
// of a lone time mark with its left margin only; directions from base to base
// against the left margin; distances from a row's base to the next row's top;
// the top margins from the first row's end strokes.
TEST_P(MedicaoDeFolhaGerada, MeasuresMarginsLinesAndDistancesAsWritten) {
    const FolhaMedida medida(GetParam());
    const SheetTruth &truth = medida.Truth();
    const TResultadoAvaliacao &resultado = medida.Resultado();
    // Margins as the generator marks them: the left and right ones upright,
    // drawn downwards, the top one level.
    ASSERT_EQ(truth.LeftMargin.From.X, truth.LeftMargin.To.X);
    ASSERT_LT(truth.LeftMargin.From.Y, truth.LeftMargin.To.Y);
    ASSERT_EQ(truth.RightMargin.From.X, truth.RightMargin.To.X);
    ASSERT_EQ(truth.TopMargin.From.Y, truth.TopMargin.To.Y);
    const double margemEsquerda = truth.LeftMargin.From.X;
    const double margemDireita = truth.RightMargin.From.X;
    const double margemSuperior = truth.TopMargin.From.Y;
    const auto mm = [&](double pixels) { return Milimetros(pixels, truth.Dpi); };
    const auto meio = [](const TruthStroke &s) { return (s.Top.X + s.Base.X) / 2; };

    const std::vector<LinhaVerdadeira> linhas = LinhasVerdadeiras(truth);
    ASSERT_EQ(static_cast<int>(linhas.size()), medida.Folha().Linhas().Count());
    std::vector<double> esquerdas;
    std::vector<double> direitas;
    std::vector<double> direcoes;
    std::vector<double> distanciasEsquerda;
    std::vector<double> distanciasDireita;
    double maiorDireita = 0;
    for (std::size_t q = 0; q < linhas.size(); ++q) {
        const LinhaVerdadeira &linha = linhas[q];
        double esquerda = std::numeric_limits<double>::infinity();
        double direita = esquerda;
        if (linha.Primeiro != nullptr) {
            esquerda = meio(*linha.Primeiro) - margemEsquerda;
            direita = margemDireita - meio(*linha.Ultimo);
        }
        if (linha.HifenEsquerdo != nullptr)
            esquerda = std::min(esquerda, Esquerda(*linha.HifenEsquerdo) - margemEsquerda);
        if (linha.HifenDireito != nullptr)
            direita = std::min(direita, margemDireita - Direita(*linha.HifenDireito));
        esquerdas.push_back(mm(esquerda));
        const bool ultima = q + 1 == linhas.size();
        if ((ultima && linhas.size() > 1 && direita > 1.05 * maiorDireita) ||
            linha.Primeiro == nullptr)
            continue;
        direitas.push_back(mm(direita));
        maiorDireita = std::max(maiorDireita, direita);
        const TruthPoint &inicio = linha.Primeiro->Base;
        const TruthPoint &fim = linha.Ultimo->Base;
        direcoes.push_back(-std::atan2(fim.Y - inicio.Y, fim.X - inicio.X) * 180 / std::numbers::pi);
        if (q > 0) {
            const LinhaVerdadeira &anterior = linhas[q - 1];
            distanciasEsquerda.push_back(
                mm(TopoDaTinta(*linha.Primeiro) - BaseDaTinta(*anterior.Primeiro)));
            distanciasDireita.push_back(
                mm(TopoDaTinta(*linha.Ultimo) - BaseDaTinta(*anterior.Ultimo)));
        }
    }

    const auto comparar = [](const char *nome, const std::vector<double> &esperados,
                             int quantidade, auto valor, double tolerancia) {
        ASSERT_EQ(static_cast<int>(esperados.size()), quantidade) << nome;
        for (int i = 0; i < quantidade; ++i)
            EXPECT_NEAR(esperados[static_cast<std::size_t>(i)], valor(i), tolerancia)
                << nome << " of line " << i;
    };
    comparar("left margin", esquerdas, resultado.MargemEsquerdaCount(),
             [&](int i) { return resultado.GetMargemEsquerda(i); }, 0.5);
    comparar("right margin", direitas, resultado.MargemDireitaCount(),
             [&](int i) { return resultado.GetMargemDireita(i); }, 0.5);
    comparar("line direction", direcoes, resultado.DirecaoDaLinhaCount(),
             [&](int i) { return resultado.GetDirecaoDaLinha(i); }, 0.5);
    comparar("left distance between lines", distanciasEsquerda,
             resultado.DistanciaEntreLinhasEsquerdaCount(),
             [&](int i) { return resultado.GetDistanciaEntreLinhasEsquerda(i); }, 0.5);
    comparar("right distance between lines", distanciasDireita,
             resultado.DistanciaEntreLinhasDireitaCount(),
             [&](int i) { return resultado.GetDistanciaEntreLinhasDireita(i); }, 0.5);

    const LinhaVerdadeira &primeira = linhas.front();
    EXPECT_NEAR(mm(TopoDaTinta(*primeira.Primeiro) - margemSuperior),
                resultado.GetMargemSuperior(1), 0.5);
    EXPECT_NEAR(mm(TopoDaTinta(*primeira.Ultimo) - margemSuperior),
                resultado.GetMargemSuperior(2), 0.5);
}

INSTANTIATE_TEST_SUITE_P(Sementes, MedicaoDeFolhaGerada, ::testing::Values(3u, 11u));

} // namespace
