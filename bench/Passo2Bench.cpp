/*
 * Times step 2 of the add-test wizard over the real services, with a temporary database and
 * program folder. Assistente builds a wizard whose steps are all empty pages except step 2, which
 * captures through the given scanner driver. The first benchmark stores an evaluation with six
 * generated sheet images, then times moving from the first page to step 2 in a new wizard each
 * run. The second benchmark captures one page from a fake driver, then times only that sheet's
 * insert, inside a transaction that is rolled back after each run.
 */
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <utility>

#include <QPushButton>
#include <QStackedWidget>

#include "App/ICandidatoService.h"
#include "App/IFolhaDeTesteService.h"
#include "Domain/Model/TAvaliacao.h"
#include "Domain/Model/TCandidato.h"
#include "Domain/Model/TFolhasDeTeste.h"
#include "FakeLogger.h"
#include "FakeScannerDriver.h"
#include "Infra/Repository/TDAOConnectionWithMigration.h"
#include "Infra/SaneDriver.h"
#include "Infra/ScannerCapture.h"
#include "RealServices.h"
#include "SaneTestConfig.h"
#include "SheetGenerator.h"
#include "TPassoVazio.h"
#include "UI/Assistente/Passo2/TGradeDeMiniaturas.h"
#include "UI/Assistente/Passo2/TfrmPasso2.h"
#include "UI/Assistente/TfrmAdicionarTeste.h"

// Step 2 of the wizard over the real services, a temporary database and
// program folder, with synthetic A4 sheets at 200 dpi.
namespace {

// The wizard with step 2 capturing through driver and empty pages around it.
std::unique_ptr<TfrmAdicionarTeste> Assistente(RealServices &servicos,
                                               std::shared_ptr<IScannerDriver> driver) {
    // Fills every slot with a factory for an empty page; slot 1 is then replaced by the real step
    // 2.
    TCriadoresDePassos passos;
    for (std::size_t i = 0; i < passos.size(); ++i)
        passos[i] = [](TfrmAdicionarTeste &host,
                       std::shared_ptr<IServiceFactory> factory) -> std::unique_ptr<TFormWizard> {
            return std::make_unique<TPassoVazio>(host, std::move(factory), QStringLiteral("Passo"),
                                                 QStringLiteral("VOLTAR"),
                                                 QStringLiteral("PRÓXIMO"));
        };
    // The driver is captured by shared pointer, so each capture object that step 2 creates uses
    // the same driver.
    passos[1] = [driver](TfrmAdicionarTeste &host,
                         std::shared_ptr<IServiceFactory> factory) -> std::unique_ptr<TFormWizard> {
        return std::make_unique<TfrmPasso2>(
            host, std::move(factory), [driver](std::shared_ptr<ILoggerService> logger) {
                return std::make_shared<ScannerCapture>(driver, std::move(logger));
            });
    };
    return std::make_unique<TfrmAdicionarTeste>(nullptr, servicos.Factory, passos);
}

std::unique_ptr<TCandidato> NovoCandidato() {
    auto candidato = NewCandidato(QStringLiteral("Ana Lima"), QStringLiteral("52998224725"), 345);
    // Batch number 12 for the evaluation.
    candidato->Avaliacao()->SetNumeroLote(12);
    return candidato;
}

void Avancar(TfrmAdicionarTeste &assistente) {
    // Clicking Next on the first, empty page is what enters step 2.
    assistente.findChild<QPushButton *>(QStringLiteral("btProximo"))->click();
}

// Entering step 2 of a stored evaluation with six sheets: the scanners of
// SANE's test backend are listed and every sheet's image is read from its
// file and reduced to its thumbnail.
void BM_ShowStepWithSixStoredSheets(benchmark::State &state) {
    // This object lives for the whole function, so the SaneDriver made in each run sees the SANE
    // test backend's configuration.
    const SaneTestConfig sane("");
    RealServices servicos;
    servicos.Logger->SetDebugActive(false);
    servicos.Logger->SetTraceActive(false);
    auto novo = NovoCandidato();
    IFolhaDeTesteService &folhas = *servicos.Factory->FolhasDeTeste;
    // Each sheet gets its file name before its image is saved, so the generated image lands at the
    // path that step 2 will read.
    for (std::uint64_t semente = 1; semente <= 6; ++semente) {
        TFolhaDeTeste &folha = folhas.CreateFolhaDeTeste(*novo);
        folha.SetDPI(200);
        folhas.DefinirNomeDoArquivo(folha);
        SheetGenerator({.Seed = semente}).Save(servicos.Imagem(folha.NomeArquivo()));
    }
    // The candidate is saved and then loaded again, so the wizard receives the evaluation as it is
    // read back from the database.
    servicos.Factory->Candidatos->Save(*novo);
    const auto candidato = servicos.Factory->Candidatos->Load(novo->ID());

    int miniaturas = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // A new wizard is built and shown outside the timing each run, so only the step change is
        // measured.
        auto assistente = Assistente(servicos, std::make_shared<SaneDriver>());
        assistente->SetCandidato(candidato.get());
        assistente->show();
        state.ResumeTiming();
        Avancar(*assistente);
        state.PauseTiming();
        // The thumbnail count is read outside the timing; with the six stored sheets it should
        // report 6.
        miniaturas =
            assistente->findChild<TGradeDeMiniaturas *>(QStringLiteral("viewGrid"))->count();
        assistente.reset();
        state.ResumeTiming();
    }
    state.counters["thumbnails"] = miniaturas;
}
BENCHMARK(BM_ShowStepWithSixStoredSheets)->Unit(benchmark::kMillisecond);

// Writing the image file of one captured A4 sheet when the save inserts its
// row, inside a transaction that is rolled back (removing the file) between
// runs.
void BM_WriteOneCapturedSheet(benchmark::State &state) {
    RealServices servicos;
    servicos.Logger->SetDebugActive(false);
    servicos.Logger->SetTraceActive(false);
    const cv::Mat pagina = SheetGenerator({.Seed = 7}).Draw();
    auto driver = FakeScannerDriver::OneDevice(pagina, 64 * 1024);
    auto candidato = NovoCandidato();
    auto assistente = Assistente(servicos, driver);
    assistente->SetCandidato(candidato.get());
    assistente->show();
    Avancar(*assistente);
    // Scanning one page adds a sheet to the candidate's evaluation, which is why First() has a
    // sheet to return.
    assistente->findChild<QPushButton *>(QStringLiteral("btDigitalizarFolha"))->click();
    TFolhaDeTeste &folha = candidato->Avaliacao()->FolhasDeTeste().First();

    for (auto _ : state) {
        state.PauseTiming();
        // The rollback after each insert removes the row and its file, so every run inserts the
        // same sheet again from scratch.
        servicos.Connection->StartTransaction();
        state.ResumeTiming();
        folha.DoInsert();
        state.PauseTiming();
        servicos.Connection->RollbackTransaction();
        state.ResumeTiming();
    }
    // The page's pixel count, reported to give the measured write a size.
    state.counters["pixels"] = static_cast<double>(pagina.total());
}
BENCHMARK(BM_WriteOneCapturedSheet)->Unit(benchmark::kMillisecond);

} // namespace
