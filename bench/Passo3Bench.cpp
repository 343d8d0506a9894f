#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include "App/TAvaliacaoService.h"
#include "App/TFolhaDeTesteService.h"
#include "Domain/Model/TAvaliacao.h"
#include "Domain/Model/TCandidato.h"
#include "Domain/Model/TConjuntoDePalos.h"
#include "Domain/Model/TFolhasDeTeste.h"
#include "Domain/Model/TPalo.h"
#include "Domain/Model/TPalosSuspeitos.h"
#include "Domain/Model/TResultadoAvaliacao.h"
#include "Domain/Service/HeadlessSheetOverlay.h"
#include "Domain/Service/ImageFile.h"
#include "Domain/Service/TAvaliadorDeFolhaDeTeste.h"
#include "Domain/Service/WorkingImageBitmap.h"
#include "FakeCandidatoService.h"
#include "FakeServiceFactory.h"
#include "Infra/Repository/TDAOConnection.h"
#include "Infra/Repository/TDAOFacade.h"
#include "Infra/TConfiguracaoINIFileService.h"
#include "SheetGenerator.h"
#include "SheetMarking.h"
#include "SheetServiceSetup.h"
#include "SilentLogger.h"
#include "TPassoVazio.h"
#include "TempProgramFolder.h"
#include "UI/Assistente/Passo3/RetasDaFolha.h"
#include "UI/Assistente/Passo3/TfrmPasso3.h"
#include "UI/Assistente/TfrmAdicionarTeste.h"
#include "UI/Comum/TPainelDeComando.h"
#include "UI/Folha/SheetView.h"

// The sheet step on generated 200-dpi sheets, on the offscreen sheet view.
// Budgets on the development machine:
// - one interval line drawn on the second of two sheets whose other lines
//   are detected and measured (the new set, the detection and the
//   measurement up to that sheet): median under 50 ms; the whole handler
//   behind a mouse drag is reported beside it;
// - loading and filtering a sheet and drawing its stored objects: under
//   300 ms;
// - the suspect analysis of a measured sheet: under 20 ms.
// The maximum of the repetitions is reported with the median.

namespace {

constexpr TColor kVermelho = 0x0000FF;
constexpr TColor kLaranja = 0x00A5FF;

double Maximo(const std::vector<double> &valores) {
    return *std::max_element(valores.begin(), valores.end());
}

TRect Retangulo(const TruthSegment &segmento) {
    return {static_cast<int>(std::lround(segmento.From.X)), static_cast<int>(std::lround(segmento.From.Y)),
            static_cast<int>(std::lround(segmento.To.X)), static_cast<int>(std::lround(segmento.To.Y))};
}

// An evaluation of two generated sheets in a program folder of its own, as
// the sheet step finds it half-way: the first sheet marked and detected, the
// second marked (without its top margin) up to its last line, which is
// about to be drawn.
class DuasFolhas {
public:
    DuasFolhas() {
        PrepararPastaDoPrograma(FPasta);
        Configuracao = std::make_shared<TConfiguracaoINIFileService>(FPasta.Path());
        Servico = NovoServicoDeFolhas(FPasta, Logger);
        // Measuring reaches no database.
        Avaliacoes = std::make_shared<TAvaliacaoService>(
            std::make_shared<TDAOFacade>(std::make_shared<TDAOConnection>()), Configuracao,
            std::make_shared<TAvaliadorDeFolhaDeTeste>(Logger), Logger);
        TFolhaDeTeste &primeira = NovaFolha(1, Primeira);
        MarkSheet(Primeira, primeira, false);
        TFolhaDeTeste &segunda = NovaFolha(2, Segunda);
        MarkSheet(Segunda, segunda, false);
        segunda.MargemSuperior().Clear();
        segunda.ConjuntoDePalosLista().Delete(segunda.ConjuntoDePalosLista().Count() - 1);
        // The first sheet's strokes, detected once off screen.
        HeadlessSheetOverlay overlay;
        WorkingImageBitmap bitmap(overlay);
        Carregar(bitmap, primeira);
        Servico->DetectarPalos(primeira, bitmap, {});
        ParaCadaRetaDaFolha(primeira, [](TReta &reta) { reta.ClearHandleObject(); });
    }

    TFolhaDeTeste &Folha(int indice) const { return Avaliacao.FolhasDeTeste()[indice]; }
    const TruthStrokeSet &UltimaLinha() const { return Segunda.Sets.back(); }

    // Reads and filters the sheet's image as the step does.
    void Carregar(WorkingImageBitmap &bitmap, TFolhaDeTeste &folha) const {
        bitmap.Show(ImageFile(Configuracao->NomeArquivoCompleto(folha.NomeArquivo())).Read());
        bitmap.Update();
        Servico->AplicarFiltro(bitmap, folha);
    }

    std::shared_ptr<SilentLogger> Logger = std::make_shared<SilentLogger>();
    std::shared_ptr<IConfiguracaoService> Configuracao;
    std::shared_ptr<TFolhaDeTesteService> Servico;
    std::shared_ptr<TAvaliacaoService> Avaliacoes;
    TCandidato Candidato;
    TAvaliacao &Avaliacao = TAvaliacao::Create(Candidato);
    SheetTruth Primeira;
    SheetTruth Segunda;

private:
    TFolhaDeTeste &NovaFolha(std::uint64_t semente, SheetTruth &verdade) {
        TFolhaDeTeste &folha = Servico->CreateFolhaDeTeste(Candidato);
        Servico->DefinirNomeDoArquivo(folha);
        folha.SetDPI(200);
        SheetGenerator::Options opcoes;
        opcoes.Seed = semente;
        opcoes.PlantOutliers = semente == 1;
        verdade = SheetGenerator(opcoes).Save(
            QDir(FPasta.FilePath(QStringLiteral("Avaliacoes"))).filePath(folha.NomeArquivo()));
        return folha;
    }

    TempProgramFolder FPasta;
};

struct VistaExibida {
    VistaExibida() {
        Vista.resize(760, 560);
        Vista.show();
    }
    SheetView Vista;
    WorkingImageBitmap Bitmap{Vista};
};

void BM_LinhaNaSegundaFolha(benchmark::State &state) {
    DuasFolhas folhas;
    VistaExibida exibida;
    TFolhaDeTeste &segunda = folhas.Folha(1);
    folhas.Carregar(exibida.Bitmap, segunda);
    folhas.Servico->ShowFolhaDeTeste(segunda, exibida.Bitmap, {});
    folhas.Servico->DetectarPalos(segunda, exibida.Bitmap, {});
    const TruthStrokeSet &linha = folhas.UltimaLinha();
    const TRect reta = Retangulo(linha.Line);
    for (auto _ : state) {
        const int handle = exibida.Vista.AddLine(QLine(reta.Left, reta.Top, reta.Right, reta.Bottom), 0);
        folhas.Servico->AdicionarConjuntoDePalos(segunda, reta, linha.Interval, handle);
        folhas.Servico->DetectarPalos(segunda, exibida.Bitmap, {});
        folhas.Avaliacoes->AvaliarParcialmenteAteAFolha(folhas.Avaliacao, &segunda);

        state.PauseTiming();
        folhas.Servico->ExcluiUltimoConjuntoDePalosDaFolhaPorTempo(segunda, linha.Interval,
                                                                   exibida.Bitmap);
        state.ResumeTiming();
    }
    state.counters["strokes"] = folhas.Avaliacao.ResultadoAvaliacao().ProdutividadeTotal();
}
BENCHMARK(BM_LinhaNaSegundaFolha)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ComputeStatistics("max", Maximo)
    ->ReportAggregatesOnly(true);

// The same line drawn with the mouse on the step itself: the drag, the
// handler with the tree and the guidance, as the user waits for them.
void BM_ManipuladorDaLinha(benchmark::State &state) {
    DuasFolhas folhas;
    auto factory = std::make_shared<FakeServiceFactory>();
    factory->Candidatos = std::make_shared<FakeCandidatoService>();
    factory->Avaliacoes = folhas.Avaliacoes;
    factory->FolhasDeTeste = folhas.Servico;
    factory->Configuracao = folhas.Configuracao;
    factory->Logger = folhas.Logger;
    // Steps 1 and 2 let the user on at once, as in the step's form tests.
    TfrmAdicionarTeste assistente(nullptr, factory, PassosCom<TfrmPasso3>(2));
    assistente.SetCandidato(&folhas.Candidato);
    assistente.show();
    if (!QTest::qWaitForWindowExposed(&assistente)) {
        state.SkipWithError("the wizard did not show");
        return;
    }
    auto *proximo = assistente.findChild<QPushButton *>(QStringLiteral("btProximo"));
    proximo->click();
    proximo->click();
    auto *passo = assistente.findChild<TfrmPasso3 *>();
    if (passo == nullptr || !passo->isVisible()) {
        state.SkipWithError("the wizard did not reach the sheet step");
        return;
    }
    auto *arvore = passo->findChild<QTreeWidget *>(QStringLiteral("tvFolhas"));
    auto *vista = passo->findChild<SheetView *>(QStringLiteral("svFolha"));
    QTreeWidgetItem *segunda = arvore->topLevelItem(0)->child(1);
    QTest::mouseClick(arvore->viewport(), Qt::LeftButton, {}, arvore->visualItemRect(segunda).center());
    const TruthStrokeSet &linha = folhas.UltimaLinha();
    QTest::mouseClick(passo->findChild<TPainelDeComando *>(QStringLiteral("pnTempo%1").arg(linha.Interval)),
                      Qt::LeftButton);
    const TRect reta = Retangulo(linha.Line);
    vista->centerOn(QPointF((reta.Left + reta.Right) / 2.0, (reta.Top + reta.Bottom) / 2.0));
    const auto tela = [vista](int x, int y) { return vista->mapFromScene(QPointF(x + 0.5, y + 0.5)); };
    auto *desfazer = passo->findChild<QToolButton *>(QStringLiteral("btDesfazer"));
    const int conjuntos = folhas.Folha(1).ConjuntoDePalosLista().Count();
    for (auto _ : state) {
        QTest::mousePress(vista->viewport(), Qt::LeftButton, {}, tela(reta.Left, reta.Top));
        QTest::mouseMove(vista->viewport(), tela(reta.Right, reta.Bottom));
        QTest::mouseRelease(vista->viewport(), Qt::LeftButton, {}, tela(reta.Right, reta.Bottom));

        state.PauseTiming();
        if (folhas.Folha(1).ConjuntoDePalosLista().Count() != conjuntos + 1) {
            state.SkipWithError("the line did not become a stroke set");
            break;
        }
        desfazer->click();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ManipuladorDaLinha)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ComputeStatistics("max", Maximo)
    ->ReportAggregatesOnly(true);

// A stored sheet opened again: its image read, shown and filtered, and its
// stroke-set lines, strokes, time marks and margins drawn.
void BM_CarregarFolhaComObjetos(benchmark::State &state) {
    DuasFolhas folhas;
    TFolhaDeTeste &folha = folhas.Folha(0);
    VistaExibida exibida;
    for (auto _ : state) {
        folhas.Carregar(exibida.Bitmap, folha);
        folhas.Servico->ShowFolhaDeTeste(folha, exibida.Bitmap, {});

        state.PauseTiming();
        ParaCadaRetaDaFolha(folha, [&exibida](TReta &reta) { exibida.Bitmap.RemoverReta(reta); });
        exibida.Vista.Clear();
        state.ResumeTiming();
    }
    int palos = 0;
    for (const TConjuntoDePalos &conjunto : folha.ConjuntoDePalosLista())
        palos += conjunto.Palos().Count();
    state.counters["strokes"] = palos;
}
BENCHMARK(BM_CarregarFolhaComObjetos)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ComputeStatistics("max", Maximo)
    ->ReportAggregatesOnly(true);

// The suspect search over a measured sheet whose strokes are drawn, each
// flagged stroke recoloured on the view.
void BM_AnaliseDeSuspeitos(benchmark::State &state) {
    DuasFolhas folhas;
    TFolhaDeTeste &folha = folhas.Folha(0);
    VistaExibida exibida;
    folhas.Carregar(exibida.Bitmap, folha);
    SheetView &vista = exibida.Vista;
    folhas.Servico->ShowFolhaDeTeste(folha, exibida.Bitmap, [&vista](TAbstractObject *sender) {
        const auto &palo = dynamic_cast<const TPalo &>(*sender);
        vista.SetObjectColor(palo.RetaPalo().HandleObject(), palo.Suspeito() ? kLaranja : kVermelho);
    });
    folhas.Avaliacoes->AvaliarParcialmenteAteAFolha(folhas.Avaliacao, &folha);
    TPalosSuspeitos suspeitos;
    for (auto _ : state)
        folhas.Servico->DetectarPalosSuspeitos(folha, suspeitos);
    state.counters["suspects"] = suspeitos.Count();
}
BENCHMARK(BM_AnaliseDeSuspeitos)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ComputeStatistics("max", Maximo)
    ->ReportAggregatesOnly(true);

} // namespace
