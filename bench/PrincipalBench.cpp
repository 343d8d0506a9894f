/*
 * Times the main window's list, search and sort over one seeded program folder. Programa seeds it
 * on the first call and keeps it for the rest of the run, so all three benchmarks see the same
 * evaluations. Each benchmark opens its own window, and the list and search benchmarks report the
 * table's row count afterwards.
 */
#include <memory>

#include <benchmark/benchmark.h>

#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>

#include "AmbientePrincipal.h"
#include "UI/Principal/TfrmPrincipal.h"

// The main window over 50,000 evaluations of the root group: reloading the
// list, a name search and a sort by a column header. Budget: under 150 ms
// each.

namespace {

// The seed inserts kAvaliacoes - 2 candidates and gives an evaluation to each whose ID is above 2.
// Dates step by ID: ID % 700 days, and ID minutes for the inclusion time. Every third evaluation
// has status 'C' and every fifth is blocked.
constexpr int kAvaliacoes = 50000;

// The program folder with the evaluations, seeded once for every benchmark.
const AmbientePrincipal &Programa() {
    // A function-local static is built once, on the first call, so the 50,000-row seed is not
    // repeated for each benchmark.
    static const std::unique_ptr<AmbientePrincipal> programa = [] {
        auto semeado = std::make_unique<AmbientePrincipal>();
        semeado->Sql(QStringLiteral(
                        "BEGIN;"
                        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                        "INSERT INTO Candidato (Nome, CPF, Idade, Naturalidade, Sexo, GrauDeInstrucao, "
                        "UtilizaAlgumMedicamento) SELECT 'Candidato ' || i, printf('%011d', i), 30, 'Recife', 'F', "
                        "'Ensino Médio Completo', 'N' FROM n;"
                        "INSERT INTO Avaliacao (Candidato_ID, DataAplicacaoDoTeste, NumeroFolha, TipoAplicacao, "
                        "Status, CompreendeuAsIntrucoesDoTeste, NomeAvaliador, DataInclusao, PsicologoResponsavel, "
                        "CRP, TabelaRegiao, TipoAnaliseGancho, Bloqueada, Grupo_ID) SELECT ID, "
                        "date('2024-01-01', '+' || (ID % 700) || ' days'), ID, 'C', "
                        "CASE WHEN ID % 3 = 0 THEN 'C' ELSE 'I' END, 'Y', 'Eva', "
                        "datetime('2024-01-01 08:00:00', '+' || ID || ' minutes'), 'Eva', '06/123456', 'GE', 'Q', "
                        "CASE WHEN ID % 5 = 0 THEN 'Y' ELSE 'N' END, 1 FROM Candidato WHERE ID > 2;"
                        "COMMIT;")
                        .arg(kAvaliacoes - 2));
        return semeado;
    }();
    return *programa;
}

void BM_RecarregarLista(benchmark::State &state) {
    const std::unique_ptr<TfrmPrincipal> janela = Programa().AbrirJanela();
    for (auto _ : state)
        janela->CarregarAvaliacoes();
    // The model is read after the loop, so the count is what the last reload left.
    state.counters["linhas"] = janela->findChild<QTableView *>(QStringLiteral("vstAvaliacoes"))->model()->rowCount();
}
BENCHMARK(BM_RecarregarLista)->Unit(benchmark::kMillisecond);

void BM_BuscarPorNome(benchmark::State &state) {
    const std::unique_ptr<TfrmPrincipal> janela = Programa().AbrirJanela();
    auto *busca = janela->findChild<QLineEdit *>(QStringLiteral("edBusca"));
    busca->setText(QStringLiteral("Candidato 4"));
    for (auto _ : state)
        emit busca->returnPressed();
    state.counters["linhas"] = janela->findChild<QTableView *>(QStringLiteral("vstAvaliacoes"))->model()->rowCount();
}
BENCHMARK(BM_BuscarPorNome)->Unit(benchmark::kMillisecond);

// Each iteration sorts by another column, as a click on its header does.
void BM_OrdenarPelaColuna(benchmark::State &state) {
    const std::unique_ptr<TfrmPrincipal> janela = Programa().AbrirJanela();
    QHeaderView *cabecalho = janela->findChild<QTableView *>(QStringLiteral("vstAvaliacoes"))->horizontalHeader();
    int coluna = 0;
    for (auto _ : state) {
        // The column cycles 1, 2, 3, 0, so each iteration asks for a different column than the one
        // before.
        coluna = (coluna + 1) % 4;
        cabecalho->setSortIndicator(coluna, Qt::AscendingOrder);
    }
}
BENCHMARK(BM_OrdenarPelaColuna)->Unit(benchmark::kMillisecond);

} // namespace
