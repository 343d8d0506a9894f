/*
 * Runs TAvaliacaoService against the fixture's real services, on a candidate whose evaluation is
 * created in the fixture's constructor. NovaFolha adds sheets that all carry the same generated
 * strokes, so each sheet adds the same productivity to a result. The tests cover partial and full
 * evaluation, the rule that exactly one sheet has a top margin, how typed hook counts reach the
 * result, the lot and sheet number lookup, and when the old tables may be used.
 */
#include "App/TAvaliacaoService.h"

#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include "App/TCandidatoService.h"
#include "Domain/Model/AppExceptions.h"
#include "Domain/Model/TAvaliacao.h"
#include "Domain/Model/TCandidato.h"
#include "Domain/Model/TFolhasDeTeste.h"
#include "Domain/Model/TResultadoAvaliacao.h"
#include "Domain/Service/TAvaliadorDeFolhaDeTeste.h"
#include "ExceptionMessage.h"
#include "Infra/TConfiguracaoINIFileService.h"
#include "Infra/TOperacoesDeArquivo.h"
#include "RealServices.h"
#include "SheetGenerator.h"
#include "SheetMarking.h"

namespace {

class TAvaliacaoServiceTest : public testing::Test {
protected:
    // The evaluation must exist before any test runs, because Avaliacao() dereferences
    // FCandidato.Avaliacao() without a check.
    TAvaliacaoServiceTest() {
        FBanco.Logger->SetTraceActive(false);
        TAvaliacao::Create(FCandidato);
    }

    TAvaliacao &Avaliacao() { return *FCandidato.Avaliacao(); }

    // A generated sheet marked by hand, strokes included; only the first
    // sheet of an evaluation keeps its top margin.
    TFolhaDeTeste &NovaFolha() {
        TFolhaDeTeste &folha = TFolhaDeTeste::Create(Avaliacao().FolhasDeTeste());
        // Writes FTruth's strokes onto the sheet, so every sheet from here holds
        // PalosDaVerdade(FTruth) strokes.
        MarkSheet(FTruth, folha);
        // A count above one means this sheet is not the first, so its top margin is cleared and
        // the evaluation keeps exactly one top margin.
        if (Avaliacao().FolhasDeTeste().Count() > 1)
            folha.MargemSuperior().Clear();
        return folha;
    }

    RealServices FBanco;
    // Members initialize in declaration order, so FService can take FBanco's facade, configuration
    // and logger only because FBanco is declared above it.
    TAvaliacaoService FService{FBanco.Facade, FBanco.Configuracao,
                               std::make_shared<TAvaliadorDeFolhaDeTeste>(FBanco.Logger),
                               FBanco.Logger};
    const SheetTruth FTruth = SheetGenerator(SheetGenerator::Options()).Truth();
    TCandidato FCandidato;
};

// The productivity one sheet marked with truth adds: the number of strokes summed over all of its
// sets.
int PalosDaVerdade(const SheetTruth &truth) {
    int palos = 0;
    for (const TruthStrokeSet &conjunto : truth.Sets)
        palos += static_cast<int>(conjunto.Strokes.size());
    return palos;
}

// Each sheet holds P strokes. Up to the first sheet gives P, up to the third gives 3P, and a sheet
// that belongs to another evaluation gives 3P, the same total as a full Avaliar.
TEST_F(TAvaliacaoServiceTest, MeasuresTheSheetsUpToTheOneGiven) {
    TFolhaDeTeste &primeira = NovaFolha();
    NovaFolha();
    TFolhaDeTeste &terceira = NovaFolha();
    const int porFolha = PalosDaVerdade(FTruth);
    TAvaliacao outra;
    TFolhaDeTeste &alheia = TFolhaDeTeste::Create(outra.FolhasDeTeste());

    EXPECT_EQ(porFolha,
              FService.AvaliarParcialmenteAteAFolha(Avaliacao(), &primeira).ProdutividadeTotal());
    EXPECT_EQ(3 * porFolha,
              FService.AvaliarParcialmenteAteAFolha(Avaliacao(), &terceira).ProdutividadeTotal());
    EXPECT_EQ(3 * porFolha,
              FService.AvaliarParcialmenteAteAFolha(Avaliacao(), &alheia).ProdutividadeTotal());
    TResultadoAvaliacao &resultado = FService.Avaliar(Avaliacao());
    // Avaliar hands back the result object the evaluation itself holds, not a copy.
    EXPECT_EQ(&Avaliacao().ResultadoAvaliacao(), &resultado);
    EXPECT_EQ(3 * porFolha, resultado.ProdutividadeTotal());
}

// The reference to the result is taken before the failures, so the checks of 0 below see that a
// failing evaluation leaves the result object reset.
TEST_F(TAvaliacaoServiceTest, MeasuresNothingUnlessExactlyOneSheetHasATopMargin) {
    NovaFolha();
    TFolhaDeTeste &segunda = NovaFolha();
    TResultadoAvaliacao &resultado = Avaliacao().ResultadoAvaliacao();
    FService.Avaliar(Avaliacao());

    // Giving the second sheet a top margin makes two sheets with one, which Avaliar refuses.
    segunda.MargemSuperior().SetCoordenadas(100, 100, 1500, 101);
    EXPECT_EQ(QStringLiteral("Existem 2 Margens Superiores identificadas nas folhas. Defina "
                             "somente uma Margem Superior."),
              ExceptionMessage<EFalhaAoAvaliarPalos>([&] { FService.Avaliar(Avaliacao()); }));
    EXPECT_EQ(0, resultado.ProdutividadeTotal());

    segunda.MargemSuperior().Clear();
    FService.Avaliar(Avaliacao());
    // With the second sheet's margin already cleared, this leaves no top margin on any sheet; a
    // null sheet is passed for the partial evaluation.
    Avaliacao().FolhasDeTeste().First().MargemSuperior().Clear();
    EXPECT_EQ(QStringLiteral("Margem Superior não identificada em nenhuma folha."),
              ExceptionMessage<EFalhaAoAvaliarPalos>(
                  [&] { FService.AvaliarParcialmenteAteAFolha(Avaliacao(), nullptr); }));
    EXPECT_EQ(0, resultado.ProdutividadeTotal());
}

// Defaulted == lets EXPECT_EQ compare whole results, and PrintTo lets gtest print both sides when
// they differ.
struct Ganchos {
    int total;
    std::array<int, 4> porTipo; // upper-left, lower-left, upper-right, lower-right
    std::array<int, 5> porTempo;
    bool operator==(const Ganchos &) const = default;
};

void PrintTo(const Ganchos &g, std::ostream *os) {
    *os << "total " << g.total << ", by type";
    for (int n : g.porTipo)
        *os << ' ' << n;
    *os << ", by interval";
    for (int n : g.porTempo)
        *os << ' ' << n;
}

Ganchos GanchosDo(const TResultadoAvaliacao &r) {
    Ganchos g{r.Ganchos(),
              {r.GetGanchosPorTipo(vSuperior, hEsquerdo), r.GetGanchosPorTipo(vInferior, hEsquerdo),
               r.GetGanchosPorTipo(vSuperior, hDireito), r.GetGanchosPorTipo(vInferior, hDireito)},
              {}};
    // The intervals are numbered 1 to 5 and stored at indexes 0 to 4.
    for (int t = 1; t <= 5; ++t)
        g.porTempo[static_cast<std::size_t>(t - 1)] = r.GetGanchosPorTempo(t);
    return g;
}

// The counts typed by hand reach the result by the kind of analysis; a count
// of -1 (not informed) is left out.
TEST_F(TAvaliacaoServiceTest, AddsTheHookCountsOfTheKindOfAnalysisChosen) {
    // Worked cases: by type, the total 9 is ignored and the result is 1+2+3+4 = 10; with one type
    // at -1 it is 1+3+4 = 8; by interval it is 1+0+2+3 = 6, with the -1 read as 0. The checklist
    // and "not informed" kinds add no hooks.
    const struct {
        const char *nome;
        TTipoAnaliseGancho tipo;
        int total;
        std::array<int, 4> porTipo;
        std::array<int, 5> porTempo;
        Ganchos esperado;
    } casos[] = {
        {"total", tagQuantitativoTotal, 7, {1, 2, 3, 4}, {1, 1, 1, 1, 1}, {7, {}, {}}},
        {"total not informed", tagQuantitativoTotal, -1, {1, 2, 3, 4}, {}, {0, {}, {}}},
        {"by type",
         tagQuantitativoPorTipo,
         9,
         {1, 2, 3, 4},
         {1, 1, 1, 1, 1},
         {10, {1, 2, 3, 4}, {}}},
        {"by type, one not informed",
         tagQuantitativoPorTipo,
         -1,
         {1, -1, 3, 4},
         {},
         {8, {1, 0, 3, 4}, {}}},
        {"by interval",
         tagQuantitativoPorTempo,
         9,
         {1, 2, 3, 4},
         {1, 0, 2, -1, 3},
         {6, {}, {1, 0, 2, 0, 3}}},
        {"in the checklist", tagQualitativo, 5, {1, 2, 3, 4}, {1, 1, 1, 1, 1}, {0, {}, {}}},
        {"not informed", tagNaoInformado, 5, {1, 2, 3, 4}, {1, 1, 1, 1, 1}, {0, {}, {}}},
    };
    // One sheet gives the evaluation its single top margin, without which Avaliar throws.
    NovaFolha();
    TAvaliacao &a = Avaliacao();
    // Every case sets all eleven counts, so nothing carried over from the previous case can change
    // the result.
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        a.SetTipoAnaliseGancho(c.tipo);
        a.SetGanchosTotal(c.total);
        a.SetGanchosSuperiorEsquerdo(c.porTipo[0]);
        a.SetGanchosInferiorEsquerdo(c.porTipo[1]);
        a.SetGanchosSuperiorDireito(c.porTipo[2]);
        a.SetGanchosInferiorDireito(c.porTipo[3]);
        a.SetGanchosT1(c.porTempo[0]);
        a.SetGanchosT2(c.porTempo[1]);
        a.SetGanchosT3(c.porTempo[2]);
        a.SetGanchosT4(c.porTempo[3]);
        a.SetGanchosT5(c.porTempo[4]);
        EXPECT_EQ(c.esperado, GanchosDo(FService.Avaliar(a)));
    }
}

TEST_F(TAvaliacaoServiceTest, LooksTheLotAndSheetNumberUpUnlessBothAreZero) {
    TCandidatoService candidatos(FBanco.Facade, FBanco.Configuracao, FBanco.Logger,
                                 std::make_shared<TOperacoesDeArquivo>());
    // Stored lot/sheet pairs 0/0, 5/0 and 5/8 are saved on other candidates for the cases below to
    // collide with.
    for (const auto &[lote, folha] : {std::pair{0, 0}, {5, 0}, {5, 8}}) {
        auto outro = NewCandidato(QStringLiteral("Outro"));
        outro->Avaliacao()->SetNumeroLote(lote);
        outro->Avaliacao()->SetNumeroFolha(folha);
        candidatos.Save(*outro);
    }
    const struct {
        int lote;
        int folha;
        const char *mensagem;
    } casos[] = {
        {0, 0, nullptr},
        {5, 0,
         "O Numero da Folha [0] do Lote [5] já foi utilizado em outro teste. Favor verificar "
         "o número do lote e da folha."},
        {5, 8,
         "O Numero da Folha [8] do Lote [5] já foi utilizado em outro teste. Favor verificar "
         "o número do lote e da folha."},
        {6, 8, nullptr},
        {0, 9, nullptr},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(testing::Message() << c.lote << '/' << c.folha);
        Avaliacao().SetNumeroLote(c.lote);
        Avaliacao().SetNumeroFolha(c.folha);
        if (c.mensagem == nullptr)
            EXPECT_NO_THROW(FService.VerificaSeNumeroFolhaExiste(Avaliacao()));
        else
            EXPECT_EQ(QString::fromUtf8(c.mensagem), ExceptionMessage<EAppBusinessException>([&] {
                          FService.VerificaSeNumeroFolhaExiste(Avaliacao());
                      }));
    }
}

TEST_F(TAvaliacaoServiceTest, AllowsTheOldTablesForTheLegacyRegionOrAnEarlierInclusion) {
    const QDate inicio = FBanco.Configuracao->Value().DataInicioNovasTabelas;
    // Pins the configured start of the new tables, so the cases below are relative to a known day.
    ASSERT_EQ(QDate(2019, 9, 2), inicio);
    const struct {
        TRegiao regiao;
        QDateTime inclusao;
        bool pode;
    } casos[] = {
        {rgLegado, QDateTime(inicio.addYears(2), QTime(10, 0)), true},
        {rgGeral, QDateTime(inicio.addDays(-1), QTime(23, 59, 59)), true},
        {rgGeral, QDateTime(inicio, QTime(0, 0)), false},
        {rgGeral, QDateTime(inicio, QTime(15, 0)), false},
        {rgSudeste, QDateTime(inicio.addDays(1), QTime(8, 0)), false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.inclusao.toString(Qt::ISODate).toStdString());
        Avaliacao().SetTabelaRegiao(c.regiao);
        Avaliacao().SetDataInclusao(c.inclusao);
        EXPECT_EQ(c.pode, FService.PodeUtilizarTabelaAntiga(Avaliacao()));
    }
}

} // namespace
