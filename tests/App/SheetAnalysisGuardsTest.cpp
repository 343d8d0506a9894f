/*
 * Parameterized tests that take one sheet image through margins, one line and its strokes, then
 * measure it. Each case must either measure the expected strokes or raise EFalhaAoAvaliarPalos
 * with its message. A refused measurement must leave the sheet, the overlay and the result
 * unchanged. The fixture builds the program folder, the sheet service and a candidate whose
 * evaluation has sheet number 7. EstadoDa takes a snapshot of what measuring must keep.
 */
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "App/TFolhaDeTesteService.h"
#include "Domain/Model/AppExceptions.h"
#include "Domain/Model/TAvaliacao.h"
#include "Domain/Model/TCandidato.h"
#include "Domain/Model/TConjuntoDePalos.h"
#include "Domain/Model/TFolhasDeTeste.h"
#include "Domain/Model/TResultadoAvaliacao.h"
#include "Domain/Service/HeadlessSheetOverlay.h"
#include "Domain/Service/ImageFile.h"
#include "Domain/Service/TAvaliadorDeFolhaDeTeste.h"
#include "Domain/Service/WorkingImageBitmap.h"
#include "ExceptionMessage.h"
#include "FakeLogger.h"
#include "SheetServiceSetup.h"
#include "TempProgramFolder.h"

namespace {

// One case: the file's density, whether strokes are detected or placed by hand, the top margin,
// the stroke count expected before measuring, and the expected message.
struct CasoDeGuarda {
    const char *nome;
    // The density written into the JPEG file; 0 writes none.
    int dpiDoArquivo;
    // Strokes found by detection, or marked as a sheet loaded from the
    // database holds them.
    bool detectar;
    TRect margemSuperior;
    int palos;
    // Empty for a sheet that measures.
    const char *mensagem;
};

// Lets gtest print a failing case by its name.
void PrintTo(const CasoDeGuarda &caso, std::ostream *os) {
    *os << caso.nome;
}

// What measuring must not change when it refuses a sheet.
struct Estado {
    int conjuntos;
    int palos;
    std::vector<double> margens;
    std::size_t desenhados;
    int dpi;

    // The defaulted comparison checks every field in order, the margin coordinates included, so
    // any change fails the EXPECT_EQ.
    bool operator==(const Estado &) const = default;
};

void PrintTo(const Estado &e, std::ostream *os) {
    *os << e.conjuntos << " sets, " << e.palos << " strokes, " << e.desenhados << " drawn, "
        << e.dpi << " dpi, margins";
    for (double v : e.margens)
        *os << ' ' << v;
}

// A sheet image of three upright strokes (TresPalos), written as a real JPEG
// file and taken through step 3: loaded, filtered, margins and one line
// marked, strokes detected, then measured as the evaluation service does, on
// a cleared result.
class GuardaDaMedicaoTest : public testing::TestWithParam<CasoDeGuarda> {
protected:
    // Trace output is off for these tests; the cases' messages name the sheet 'F0000007 -
    // S00001.jpg'.
    GuardaDaMedicaoTest() {
        PrepararPastaDoPrograma(FFolder);
        FLogger->SetTraceActive(false);
        FService = NovoServicoDeFolhas(FFolder, FLogger);
        TAvaliacao::Create(FCandidato).SetNumeroFolha(7);
    }

    // Draws the segment on the overlay and returns what AddLine gives back; the service calls
    // receive that value together with the segment it drew.
    int Desenhar(const TRect &r) {
        return FOverlay.AddLine(QLine(r.Left, r.Top, r.Right, r.Bottom), 0);
    }

    Estado EstadoDa(const TFolhaDeTeste &folha) const {
        // The number of sets and the sum of their strokes, twelve margin coordinates (top, left,
        // right, four each), the overlay's object count and the sheet's dpi.
        Estado estado{folha.ConjuntoDePalosLista().Count(), 0, {}, FOverlay.Objects().size(),
                      folha.DPI()};
        for (const TConjuntoDePalos &conjunto : folha.ConjuntoDePalosLista())
            estado.palos += conjunto.Palos().Count();
        for (const TReta *margem :
             {&folha.MargemSuperior(), &folha.MargemEsquerda(), &folha.MargemDireita()})
            estado.margens.insert(estado.margens.end(), {margem->P1().X(), margem->P1().Y(),
                                                         margem->P2().X(), margem->P2().Y()});
        return estado;
    }

    TempProgramFolder FFolder;
    std::shared_ptr<FakeLogger> FLogger = std::make_shared<FakeLogger>();
    std::unique_ptr<TFolhaDeTesteService> FService;
    HeadlessSheetOverlay FOverlay;
    WorkingImageBitmap FBitmap{FOverlay};
    TCandidato FCandidato;
};

TEST_P(GuardaDaMedicaoTest, RefusesWhatCannotBeMeasuredAndLosesNothing) {
    const CasoDeGuarda &caso = GetParam();
    TFolhaDeTeste &folha = FService->CreateFolhaDeTeste(FCandidato);
    FService->DefinirNomeDoArquivo(folha);
    // The image lives under Avaliacoes in the program folder, under the name the service chose for
    // the sheet.
    const QString arquivo = FFolder.FilePath(QStringLiteral("Avaliacoes/") + folha.NomeArquivo());
    // A density of 0 writes none in the JPEG; 200 writes 200 on both axes.
    ImageFile(arquivo).WriteJpeg(
        WorkingImage(TresPalos(), caso.dpiDoArquivo, caso.dpiDoArquivo), 90);

    FBitmap.Show(ImageFile(arquivo).Read());
    FBitmap.Update();
    FService->AplicarFiltro(FBitmap, folha);
    // Left margin at x 20, right margin at x 380, both from y 10 to 290; the marked line at y 130
    // runs from x 80 to 220, between them.
    FService->AdicionarMargemEsquerda(folha, {20, 10, 20, 290}, Desenhar({20, 10, 20, 290}),
                                      FBitmap);
    FService->AdicionarMargemDireita(folha, {380, 10, 380, 290}, Desenhar({380, 10, 380, 290}),
                                     FBitmap);
    FService->AdicionarMargemSuperior(folha, caso.margemSuperior, Desenhar(caso.margemSuperior),
                                      FBitmap);
    TConjuntoDePalos &conjunto = FService->AdicionarConjuntoDePalos(
        folha, {80, 130, 220, 130}, 1, Desenhar({80, 130, 220, 130}));
    // Without detection, three strokes at x 101, 151 and 201 from y 100 to 160 are created
    // directly, as a sheet loaded from the database holds them.
    if (caso.detectar) {
        FService->DetectarPalos(folha, FBitmap, {});
    } else {
        for (int x : {101, 151, 201})
            TPalo::Create(conjunto.Palos()).RetaPalo().SetCoordenadas(x, 100, x, 160);
    }
    // The run stops here when setup did not give the expected count, such as 0 for the JPEG
    // without density.
    ASSERT_EQ(caso.palos, conjunto.Palos().Count());

    const Estado antes = EstadoDa(folha);
    // Cleared first, as the evaluation service does, so the totals checked below start at zero.
    TResultadoAvaliacao &resultado = FCandidato.Avaliacao()->ResultadoAvaliacao();
    resultado.Clear();
    TAvaliadorDeFolhaDeTeste avaliador(FLogger);
    // A measurable sheet's ProdutividadeTotal equals its stroke count, 3 in the only such case.
    if (caso.mensagem == nullptr) {
        avaliador.AvaliarPalos(folha, resultado);
        EXPECT_EQ(caso.palos, resultado.ProdutividadeTotal());
        return;
    }
    EXPECT_EQ(QString::fromUtf8(caso.mensagem),
              ExceptionMessage<EFalhaAoAvaliarPalos>(
                  [&] { avaliador.AvaliarPalos(folha, resultado); }));
    // After a refusal, the snapshot must match, the sheet must have no lines, and the result's
    // totals must still be zero.
    EXPECT_EQ(antes, EstadoDa(folha));
    EXPECT_EQ(0, folha.Linhas().Count());
    EXPECT_EQ(0, resultado.ProdutividadeTotal());
    EXPECT_EQ(0, resultado.MargemEsquerdaCount());
}

// A nearly horizontal top margin from x 20, y 10 to x 380, y 12, used by every case except the
// vertical one.
constexpr TRect kMargemSuperior{20, 10, 380, 12};

// The test names come from each case's nome. VerticalTopMargin places the top margin upright at x
// 300, and measuring must refuse it as parallel to the left margin.
INSTANTIATE_TEST_SUITE_P(
    Casos, GuardaDaMedicaoTest,
    ::testing::Values(
        CasoDeGuarda{"MeasurableSheet", 200, true, kMargemSuperior, 3, nullptr},
        // The sheet keeps its 1 dpi, whose length limits leave no stroke.
        CasoDeGuarda{"JpegWithoutDensityOnANewSheet", 0, true, kMargemSuperior, 0,
                     "A folha 'F0000007 - S00001.jpg' está com 1 dpi, resolução baixa demais para "
                     "medir os palos. Detecte os palos sobre uma imagem que informe a sua "
                     "resolução."},
        CasoDeGuarda{"SheetStoredAtOneDpi", 200, false, kMargemSuperior, 3,
                     "A folha 'F0000007 - S00001.jpg' está com 1 dpi, resolução baixa demais para "
                     "medir os palos. Detecte os palos sobre uma imagem que informe a sua "
                     "resolução."},
        CasoDeGuarda{"VerticalTopMargin", 200, true, {300, 20, 300, 200}, 3,
                     "A margem Superior não pode ser paralela a margem Esquerda na folha "
                     "'F0000007 - S00001.jpg'. Marque a margem Superior novamente."}),
    [](const auto &info) { return std::string(info.param.nome); });

} // namespace
