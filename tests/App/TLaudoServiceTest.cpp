/*
 * Tests TLaudoService::Classificar and ClassificarEsteResultado against NormasDeTeste, which
 * records each lookup as "variable/subgroup/population=value" and returns the records through
 * Pesquisas(). The cases cover the order of lookups, which hook subgroups are classified for each
 * kind of hook analysis, and the choice of population from the table type with a fall back to the
 * whole sample "A". They also cover business errors raised before any lookup, the rounding and
 * inclusive range limits of a lookup, and the logging of a value that has no norm row. The fixture
 * holds a service, a logger and a candidate with an evaluation; tests that count lookups per case
 * build their own service with fresh norms.
 */
#include "App/TLaudoService.h"

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "Domain/Model/AppExceptions.h"
#include "Domain/Model/TAvaliacao.h"
#include "Domain/Model/TCandidato.h"
#include "Domain/Model/TClassificacaoQuantitativa.h"
#include "Domain/Model/TLaudoQuantitativo.h"
#include "Domain/Model/TResultadoAvaliacao.h"
#include "Domain/Model/ValueCodes.h"
#include "ExceptionMessage.h"
#include "FakeLogger.h"
#include "NormasDeTeste.h"

namespace {

// The lookups of every variable but the hooks, in order, for a cleared
// result (all values 0) in the population `grupo`.
QStringList PesquisasAntesDosGanchos(const QString &grupo) {
    // The middle field is "?" for these variables, where hook lookups put their subgroup code
    // instead.
    QStringList pesquisas;
    for (const char *variavel : {"PR", "NR", "DP", "IN", "TP", "DI", "ME", "MD", "MS", "DR"})
        pesquisas << QStringLiteral("%1/?/%2=0").arg(QLatin1String(variavel), grupo);
    return pesquisas;
}

class LaudoService : public testing::Test {
protected:
    // FNormas and FLogger are declared before FService, so they are initialized before the
    // service's constructor receives them. Create attaches the evaluation to FCandidato, and
    // Avaliacao() dereferences it.
    LaudoService()
        : FNormas(std::make_shared<NormasDeTeste>()), FLogger(std::make_shared<FakeLogger>()),
          FService(FNormas, FLogger) {
        TAvaliacao::Create(FCandidato);
    }

    TAvaliacao &Avaliacao() { return *FCandidato.Avaliacao(); }

    std::shared_ptr<NormasDeTeste> FNormas;
    std::shared_ptr<FakeLogger> FLogger;
    TLaudoService FService;
    TCandidato FCandidato;
};

// The counts typed on the evaluation decide which hook subgroups are looked up; the hook values in
// the result stay the same in every case.
TEST_F(LaudoService, ClassifiesEveryVariableInOrderWithTheHookSubgroupsWhoseCountsWereInformed) {
    struct Case {
        const char *Nome;
        TTipoAnaliseGancho Tipo;
        int Total;
        // A count of -1 means not informed and drops that subgroup's lookup, while 0 is still
        // looked up, as the upper-left/lower-left cases show.
        std::vector<int> PorTipo; // SE, SD, IE, ID
        std::vector<int> PorTempo;
        QStringList Ganchos;
    };
    const std::vector<int> todos = {1, 1, 1, 1};
    const std::vector<int> tempos = {1, 1, 1, 1, 1};
    // With a -1 total, no hook lookup is made for "total". With a -1 total, "by type" still looks
    // up every corner, because only the counts of the chosen kind matter.
    const std::vector<Case> cases = {
        {"not chosen", tagNaoInformado, 7, todos, tempos, {}},
        {"qualitative", tagQualitativo, 7, todos, tempos, {}},
        {"total", tagQuantitativoTotal, 7, todos, tempos, {"GA/T/A=7"}},
        {"total not informed", tagQuantitativoTotal, -1, todos, tempos, {}},
        {"by type",
         tagQuantitativoPorTipo,
         -1,
         todos,
         tempos,
         {"GA/SE/A=10", "GA/SD/A=20", "GA/IE/A=30", "GA/ID/A=40"}},
        {"by type, upper right not informed",
         tagQuantitativoPorTipo,
         7,
         {1, -1, 0, 1},
         tempos,
         {"GA/SE/A=10", "GA/IE/A=30", "GA/ID/A=40"}},
        {"by interval",
         tagQuantitativoPorTempo,
         7,
         todos,
         tempos,
         {"GA/T1/A=5", "GA/T2/A=10", "GA/T3/A=15", "GA/T4/A=20", "GA/T5/A=25"}},
        {"by interval, third not informed",
         tagQuantitativoPorTempo,
         7,
         todos,
         {1, 1, -1, 1, 1},
         {"GA/T1/A=5", "GA/T2/A=10", "GA/T4/A=20", "GA/T5/A=25"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Nome);
        TCandidato candidato;
        TAvaliacao &avaliacao = TAvaliacao::Create(candidato);
        avaliacao.SetTipoAnaliseGancho(c.Tipo);
        avaliacao.SetGanchosTotal(c.Total);
        avaliacao.SetGanchosSuperiorEsquerdo(c.PorTipo[0]);
        avaliacao.SetGanchosSuperiorDireito(c.PorTipo[1]);
        avaliacao.SetGanchosInferiorEsquerdo(c.PorTipo[2]);
        avaliacao.SetGanchosInferiorDireito(c.PorTipo[3]);
        avaliacao.SetGanchosT1(c.PorTempo[0]);
        avaliacao.SetGanchosT2(c.PorTempo[1]);
        avaliacao.SetGanchosT3(c.PorTempo[2]);
        avaliacao.SetGanchosT4(c.PorTempo[3]);
        avaliacao.SetGanchosT5(c.PorTempo[4]);
        // 100 strokes, 20 per interval: the hook counts below are percentages
        // of the whole result, and five times their number of each interval.
        TResultadoAvaliacao &resultado = avaliacao.ResultadoAvaliacao();
        // Interval t gets t hooks over 20 strokes, so interval 3, for example, is looked up as 3 /
        // 20 x 100 = 15.
        for (int t = 1; t <= 5; ++t) {
            resultado.SetProdutividade(t, 20);
            resultado.SetGanchosPorTempo(t, t);
        }
        resultado.SetGanchos(7);
        resultado.SetGanchosPorTipo(vSuperior, hEsquerdo, 10);
        resultado.SetGanchosPorTipo(vSuperior, hDireito, 20);
        resultado.SetGanchosPorTipo(vInferior, hEsquerdo, 30);
        resultado.SetGanchosPorTipo(vInferior, hDireito, 40);
        // Fresh norms for each case, so that Pesquisas() holds only this case's lookups.
        auto normas = std::make_shared<NormasDeTeste>();
        TLaudoService service(normas, FLogger);

        const auto laudo = service.Classificar(avaliacao);

        QStringList esperado;
        // The productivity is 5 intervals x 20 strokes = 100. Every other variable is 0, and the
        // impulsiveness comes last, after the hooks.
        esperado << QStringLiteral("PR/?/A=100");
        for (const char *variavel : {"NR", "DP", "IN", "TP", "DI", "ME", "MD", "MS", "DR"})
            esperado << QStringLiteral("%1/?/A=0").arg(QLatin1String(variavel));
        esperado << c.Ganchos << QStringLiteral("IM/?/A=0");
        EXPECT_EQ(esperado, normas->Pesquisas());
        QStringList classificados;
        for (int v = 0; v < kVariavelCount; ++v)
            if (v != vaGancho && laudo->GetClassificacoes(static_cast<TVariavel>(v)) != nullptr)
                classificados << laudo->GetClassificacoes(static_cast<TVariavel>(v))->Nome();
        // Each hook subgroup from sgcGanchoTotal on is checked, and only those that got a
        // classification are counted. The subgroup code is prefixed so that a failure message
        // shows which one was classified.
        for (int s = sgcGanchoTotal; s < kSubGrupoClassificacaoCount; ++s)
            if (const auto *gancho =
                    laudo->GetClassificacoesGanchos(static_cast<TSubGrupoClassificacao>(s)))
                classificados << SubGrupoClassificacaoToStr(gancho->SubGrupo()) +
                                     QStringLiteral(" ") + gancho->Nome();
        // The 11 non-hook classifications are PR, the nine listed after it, and IM, plus one for
        // each expected hook lookup.
        EXPECT_EQ(11 + c.Ganchos.size(), classificados.size())
            << classificados.join(QStringLiteral(", ")).toStdString();
        // An impulsiveness of 0 falls in the "Baixa" range of the whole sample.
        EXPECT_EQ(QStringLiteral("Baixa"), laudo->GetClassificacoes(vaImpulsividade)->Nome());
    }
}

TEST_F(LaudoService, LooksUpThePopulationOfTheTableTypeAndFallsBackToTheWholeSample) {
    struct Case {
        TTipoTabelaQuantitativa Tipo;
        TSexo Sexo;
        const char *GrauDeInstrucao;
        TGrupoClassificacao Grupo;
    };
    // Every pair of incomplete and complete schooling maps to the same group; the sex and
    // schooling left unset do not matter for the other table types.
    const std::vector<Case> cases = {
        {ttqAmostraTotal, sNaoInformado, "", gcAmostraTotal},
        {ttqSexo, sMasculino, "", gcMasculino},
        {ttqSexo, sFeminino, "", gcFeminino},
        {ttqEscolaridade, sNaoInformado, "Ensino Fundamental Incompleto", gcEnsinoFundamental},
        {ttqEscolaridade, sNaoInformado, "Ensino Fundamental Completo", gcEnsinoFundamental},
        {ttqEscolaridade, sNaoInformado, "Ensino Médio Incompleto", gcEnsinoMedio},
        {ttqEscolaridade, sNaoInformado, "Ensino Médio Completo", gcEnsinoMedio},
        {ttqEscolaridade, sNaoInformado, "Ensino Superior Incompleto", gcEnsinoSuperior},
        {ttqEscolaridade, sNaoInformado, "Ensino Superior Completo", gcEnsinoSuperior},
    };
    for (const Case &c : cases) {
        const QString codigo = GrupoClassificacaoToStr(c.Grupo);
        SCOPED_TRACE(codigo.toStdString());
        TCandidato candidato;
        candidato.SetSexo(c.Sexo);
        candidato.SetGrauDeInstrucao(QString::fromUtf8(c.GrauDeInstrucao));
        TAvaliacao &avaliacao = TAvaliacao::Create(candidato);
        avaliacao.SetTipoTabelaQuantitativa(c.Tipo);
        auto normas = std::make_shared<NormasDeTeste>();
        TLaudoService service(normas, FLogger);

        const auto laudo = service.Classificar(avaliacao);

        // The schooling "ME" has no row for the distance between lines:
        // looked up for "ME" first, it is classified for the whole sample.
        const bool semLinhaDoGrupo = c.Grupo == gcEnsinoMedio;
        QStringList esperado = PesquisasAntesDosGanchos(codigo);
        if (semLinhaDoGrupo)
            esperado.insert(6, QStringLiteral("DI/?/A=0"));
        // No hook lookup is expected, so the impulsiveness follows the ten variables directly.
        esperado << QStringLiteral("IM/?/%1=0").arg(codigo);
        EXPECT_EQ(esperado, normas->Pesquisas());
        for (int v = 0; v < kVariavelCount; ++v) {
            if (v == vaGancho)
                continue;
            const TClassificacaoQuantitativa &classificacao =
                *laudo->GetClassificacoes(static_cast<TVariavel>(v));
            const bool todaAmostra = semLinhaDoGrupo && v == vaDistanciaLinhas;
            EXPECT_EQ(todaAmostra ? gcAmostraTotal : c.Grupo, classificacao.Grupo()) << v;
            // In the whole sample, the impulsiveness rows carry the names "Baixa" and "Alta", as
            // the first test expects, not "Grupo A", so that name is not checked.
            if (v != vaImpulsividade || c.Grupo != gcAmostraTotal) {
                EXPECT_EQ(QStringLiteral("Grupo ") + (todaAmostra ? QStringLiteral("A") : codigo),
                          classificacao.Nome())
                    << v;
            }
            // The table code depends only on the variable, not on the population the row came
            // from.
            EXPECT_EQ(QStringLiteral("Tabela ") + VariavelToStr(static_cast<TVariavel>(v)),
                      classificacao.CodigoTabela());
        }
    }
}

// Sex and schooling left at their defaults cannot pick a population for these table types.
TEST_F(LaudoService, ATableTypeTheCandidatesDataCannotServeIsABusinessErrorBeforeAnyLookup) {
    struct Case {
        TTipoTabelaQuantitativa Tipo;
        bool ComCandidato;
        const char *Mensagem;
    };
    // The same message comes from the fixture candidate with unset data and from an evaluation
    // with no candidate at all.
    for (const Case &c : {
             Case{ttqEscolaridade, true,
                  "Grau de Instrução inválido durante o método GetGrupoClassificacao"},
             Case{ttqSexo, true, "Tipo de sexo inválido durante o método GetGrupoClassificacao"},
             Case{ttqEscolaridade, false,
                  "Grau de Instrução inválido durante o método GetGrupoClassificacao"},
             Case{ttqSexo, false, "Tipo de sexo inválido durante o método GetGrupoClassificacao"},
         }) {
        // Built directly rather than through TAvaliacao::Create, so it has no candidate.
        TAvaliacao semCandidato;
        TAvaliacao &avaliacao = c.ComCandidato ? Avaliacao() : semCandidato;
        avaliacao.SetTipoTabelaQuantitativa(c.Tipo);
        EXPECT_EQ(QString::fromUtf8(c.Mensagem), ExceptionMessage<EAppBusinessException>(
                                                     [&] { FService.Classificar(avaliacao); }));
    }
    // None of the four failures reached the norms.
    EXPECT_EQ(QStringList(), FNormas->Pesquisas());
}

TEST_F(LaudoService, LooksUpTheValueTakenToFourDecimalsAndThenToOneWithBothRangeLimitsIncluded) {
    struct Case {
        double Valor;
        const char *Nome; // null: no range holds it
    };
    // Rounding to four decimals first turns 2.44999 into 2.4500, which then becomes 2.5 ("Alta"),
    // while 2.44 becomes 2.4 ("Baixa"). The cases show "Baixa" holds up to 2.4 and "Alta" holds
    // 2.5 to 5.0, with both limits included. 5.04999 rounds to 5.1 and is outside every range.
    for (const Case &c : {
             Case{0.0, "Baixa"},
             Case{2.4, "Baixa"},
             Case{2.44, "Baixa"},
             Case{2.44999, "Alta"},
             Case{2.45, "Alta"},
             Case{2.5, "Alta"},
             Case{5.0, "Alta"},
             Case{5.0444, "Alta"},
             Case{5.04999, nullptr},
             Case{5.05, nullptr},
         }) {
        SCOPED_TRACE(c.Valor);
        // The impulsiveness is the largest stroke less the smallest, 0 here.
        TResultadoAvaliacao resultado;
        // Only interval 1 gets a largest stroke, so the value itself is the impulsiveness.
        resultado.SetTamanhoMaior(1, c.Valor);
        if (c.Nome == nullptr) {
            EXPECT_EQ(
                QStringLiteral(
                    "Classificação Quantitativa não encontrada para a variável vaImpulsividade."),
                ExceptionMessage<EAppBusinessException>(
                    [&] { FService.ClassificarEsteResultado(Avaliacao(), resultado); }));
            // A value outside every range raises the business error named after the variable
            // instead of returning a laudo.
            continue;
        }
        // The given result is classified in place of the evaluation's own result.
        const auto laudo = FService.ClassificarEsteResultado(Avaliacao(), resultado);
        EXPECT_EQ(QString::fromUtf8(c.Nome), laudo->GetClassificacoes(vaImpulsividade)->Nome());
    }
}

TEST_F(LaudoService, AValueWithoutANormRowIsLoggedWithItsOwnPopulationAndReportedByVariable) {
    // This schooling selects population "ME".
    FCandidato.SetGrauDeInstrucao(QStringLiteral("Ensino Médio Completo"));
    Avaliacao().SetTipoTabelaQuantitativa(ttqEscolaridade);
    // NOR = (30 + 30 + 30 + 30) x 100 / 110 = 109.1, beyond every NOR range.
    TResultadoAvaliacao &resultado = Avaliacao().ResultadoAvaliacao();
    // Productivity alternates 10, 40, 10, 40, 10, which totals 110, as the first lookup shows.
    for (int t = 1; t <= 5; ++t)
        resultado.SetProdutividade(t, t % 2 == 1 ? 10 : 40);

    EXPECT_EQ(QStringLiteral("Classificação Quantitativa não encontrada para a variável vaNOR."),
              ExceptionMessage<EAppBusinessException>([&] { FService.Classificar(Avaliacao()); }));

    // NOR is looked up in "ME" and then in "A"; after both fail, no later variable is looked up.
    EXPECT_EQ((QStringList{QStringLiteral("PR/?/ME=110"), QStringLiteral("NR/?/ME=109.1"),
                           QStringLiteral("NR/?/A=109.1")}),
              FNormas->Pesquisas());
    // The logged search keeps the candidate's own population "ME", though the last lookup was for
    // "A".
    const TClassificacaoQuantitativa procurada(rgGeral, vaNOR, gcEnsinoMedio, sgcNaoSeAplica,
                                               109.1);
    EXPECT_EQ(QStringList{QStringLiteral("Classificação Quantitativa não encontrada. Dados= { ") +
                          procurada.ToString(0) + QStringLiteral(" }")},
              FLogger->TextsAt(FakeLogger::lvError));
}

} // namespace
