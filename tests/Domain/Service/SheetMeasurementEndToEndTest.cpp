#include <algorithm>
#include <cmath>
#include <map>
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

INSTANTIATE_TEST_SUITE_P(Sementes, MedicaoDeFolhaGerada, ::testing::Values(3u, 11u));

} // namespace
