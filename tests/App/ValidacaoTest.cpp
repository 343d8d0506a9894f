/*
 * Tests the validators for candidate data, CPF check digits, qualitative checklist answers, and
 * the minimum number of strokes per interval. Validators append "Field=text" lines to a
 * QStringList in rule order, with "*" as the field of rules tied to no single field.
 * CandidatoValido builds a baseline that passes every rule, and each parameterized case changes it
 * so that exactly its own lines appear. ValidateAndRaise throws the first line's text without its
 * field prefix.
 */
#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include <QDateTime>
#include <QStringList>

#include "App/TCandidatoValidator.h"
#include "App/TQualitativoListaValidator.h"
#include "App/TQuantidadeMinimaPalosValidator.h"
#include "App/ValidarCPF.h"
#include "Domain/Model/AppExceptions.h"
#include "Domain/Model/QualitativoTabelas.h"
#include "Domain/Model/TAvaliacao.h"
#include "Domain/Model/TCandidato.h"
#include "Domain/Model/TConjuntoDePalos.h"
#include "Domain/Model/TFolhasDeTeste.h"
#include "Domain/Model/TQualitativoLista.h"
#include "ExceptionMessage.h"

namespace {

// A candidate and evaluation that pass every rule.
std::unique_ptr<TCandidato> CandidatoValido() {
    // The CPF has valid check digits, as the ValidarCPF test confirms. Both dates are yesterday,
    // so neither is later than now.
    auto candidato = std::make_unique<TCandidato>();
    candidato->SetNome(QStringLiteral("Ana Souza"));
    candidato->SetIdade(30);
    candidato->SetNaturalidade(QStringLiteral("Recife"));
    candidato->SetSexo(sFeminino);
    candidato->SetGrauDeInstrucao(QStringLiteral("Ensino Médio Completo"));
    candidato->SetCPF(QStringLiteral("52998224725"));
    // The evaluation is attached to the candidate and is reached later through Avaliacao().
    TAvaliacao &avaliacao = TAvaliacao::Create(*candidato);
    avaliacao.SetComportamentoDuranteTeste(QStringLiteral("Calmo"));
    avaliacao.SetNomeAvaliador(QStringLiteral("Bia Lima"));
    avaliacao.SetPsicologoResponsavel(QStringLiteral("Bia Lima"));
    avaliacao.SetCRP(QStringLiteral("06/1234"));
    avaliacao.SetMotivoAvaliacao(QStringLiteral("Trânsito"));
    const QDateTime ontem = QDateTime::currentDateTime().addDays(-1);
    avaliacao.SetDataAplicacaoDoTeste(ontem);
    avaliacao.SetDataInclusao(ontem);
    return candidato;
}

// Collects every line rather than stopping at the first.
QStringList Validar(const TCandidato &candidato) {
    QStringList mensagens;
    TCandidatoValidator::Validate(candidato, mensagens);
    return mensagens;
}

// A run of n 'a' characters, used to probe length limits.
QString Letras(int n) {
    return QString(n, QLatin1Char('a'));
}

TEST(TCandidatoValidatorTest, AValidCandidateGivesNoLine) {
    const auto candidato = CandidatoValido();
    EXPECT_EQ(QStringList(), Validar(*candidato));
    EXPECT_TRUE(TCandidatoValidator::IsValid(*candidato));
    EXPECT_NO_THROW(TCandidatoValidator::ValidateAndRaise(*candidato));
}

TEST(TCandidatoValidatorTest, AnEmptyCandidateGetsEveryRequiredLineInOrder) {
    TCandidato vazio;
    // No evaluation line appears, since this candidate has no evaluation attached.
    EXPECT_EQ((QStringList{
                  QStringLiteral("Nome=O nome do candidato é obrigatório."),
                  QStringLiteral("Idade=A idade do candidato é obrigatória."),
                  QStringLiteral("Naturalidade=A Naturalidade do candidato é obrigatória."),
                  QStringLiteral("Sexo=O sexo do candidato é obrigatório."),
                  QStringLiteral("GrauDeInstrucao=A escolaridade do candidato é obrigatória."),
                  QStringLiteral("CPF=O CPF do candidato é obrigatório."),
              }),
              Validar(vazio));
    EXPECT_FALSE(TCandidatoValidator::IsValid(vazio));
    // Only the first line is thrown, and without its "Nome=" prefix.
    EXPECT_EQ(QStringLiteral("O nome do candidato é obrigatório."),
              ExceptionMessage<EAppBusinessException>(
                  [&] { TCandidatoValidator::ValidateAndRaise(vazio); }));
}

// alterar changes a valid candidate and its evaluation; esperado holds the exact lines, in order,
// that the change must produce.
struct Caso {
    const char *nome;
    std::function<void(TCandidato &, TAvaliacao &)> alterar;
    QStringList esperado;
};

// Lets gtest print a failing case by its name.
void PrintTo(const Caso &caso, std::ostream *os) {
    *os << caso.nome;
}

class RegrasDoCandidatoTest : public ::testing::TestWithParam<Caso> {};

// Each change of a valid candidate gives exactly these lines.
TEST_P(RegrasDoCandidatoTest, GiveTheirLines) {
    const auto candidato = CandidatoValido();
    GetParam().alterar(*candidato, *candidato->Avaliacao());
    EXPECT_EQ(GetParam().esperado, Validar(*candidato));
}

// Lines expected by more than one case below.
const QString kNomeLongo = QStringLiteral("Nome=O Nome deve ter no máximo 100 caracteres.");
const QString kCPFInvalido = QStringLiteral("CPF=O CPF do candidato é inválido.");
const QString kCPF11 = QStringLiteral("CPF=O CPF deve conter 11 dígitos.");

INSTANTIATE_TEST_SUITE_P(
    Casos, RegrasDoCandidatoTest,
    ::testing::Values(
        // Characters, not bytes: "é" takes two bytes in UTF-8.
        Caso{"Name100Characters",
             [](TCandidato &c, TAvaliacao &) { c.SetNome(QStringLiteral("José") + Letras(96)); },
             {}},
        Caso{"Name101Characters",
             [](TCandidato &c, TAvaliacao &) { c.SetNome(QStringLiteral("José") + Letras(97)); },
             {kNomeLongo}},
        Caso{"NameOutsideTheBasicPlaneCountsOneCharacterEach",
             [](TCandidato &c, TAvaliacao &) { c.SetNome(QString::fromUtf8("😀").repeated(100)); },
             {}},
        Caso{"Birthplace51Characters",
             [](TCandidato &c, TAvaliacao &) { c.SetNaturalidade(Letras(51)); },
             {QStringLiteral("Naturalidade=A Naturalidade deve ter no máximo 50 caracteres.")}},
        Caso{"Birthplace50Characters",
             [](TCandidato &c, TAvaliacao &) { c.SetNaturalidade(Letras(50)); }, {}},
        Caso{"CpfWithOtherCheckDigits",
             [](TCandidato &c, TAvaliacao &) { c.SetCPF(QStringLiteral("12345678909")); }, {}},
        Caso{"CpfOfElevenEqualDigits",
             [](TCandidato &c, TAvaliacao &) { c.SetCPF(QStringLiteral("11111111111")); },
             {kCPFInvalido}},
        Caso{"CpfOfElevenCharactersWithDots",
             [](TCandidato &c, TAvaliacao &) { c.SetCPF(QStringLiteral("529.982.247")); },
             {kCPFInvalido}},
        Caso{"CpfDotted", [](TCandidato &c, TAvaliacao &) { c.SetCPF(QStringLiteral("529.982.247-25")); },
             {kCPF11}},
        Caso{"CpfOfTenDigits",
             [](TCandidato &c, TAvaliacao &) { c.SetCPF(QStringLiteral("5299822472")); },
             {kCPF11}},
        // Not 0, so not "required"; after the CPF lines.
        Caso{"NegativeAgeAfterTheCpf",
             [](TCandidato &c, TAvaliacao &) {
                 // -1 is not 0, so it is not reported as missing. Its line comes after the CPF
                 // line, which shows the order in which the rules run.
                 c.SetIdade(-1);
                 c.SetCPF(QString());
             },
             {QStringLiteral("CPF=O CPF do candidato é obrigatório."),
              QStringLiteral("Idade=A idade não pode ser negativa.")}},
        Caso{"MedicationWithoutDescription",
             [](TCandidato &c, TAvaliacao &) { c.SetUtilizaAlgumMedicamento(true); },
             {QStringLiteral("MedicamentosUtilizados=Descreva os mendicamentos utilizados pelo "
                             "candidato.")}},
        Caso{"EvaluationRulesFollow",
             [](TCandidato &c, TAvaliacao &a) {
                 // The candidate's sex line comes first, and the evaluation's lines follow in this
                 // order. An empty QDateTime counts as a missing date.
                 c.SetSexo(sNaoInformado);
                 a.SetComportamentoDuranteTeste(QString());
                 a.SetNomeAvaliador(Letras(101));
                 a.SetPsicologoResponsavel(QString());
                 a.SetMotivoAvaliacao(QString());
                 a.SetDataAplicacaoDoTeste(QDateTime());
                 a.SetDataInclusao(QDateTime());
             },
             {QStringLiteral("Sexo=O sexo do candidato é obrigatório."),
              QStringLiteral("ComportamentoDuranteTeste=O comportamento durante o teste do "
                             "candidato é obrigatório."),
              QStringLiteral(
                  "NomeAvaliador=O Nome do Avaliador deve ter no máximo 100 caracteres."),
              QStringLiteral(
                  "PsicologoResponsavel=O nome do psicólogo responsável é obrigatório."),
              QStringLiteral("MotivoAvaliacao=O motivo da avaliação é obrigatório."),
              QStringLiteral(
                  "DataAplicacaoDoTeste=A data de Aplicação do Teste é obrigatória."),
              QStringLiteral("DataInclusao=A data de Inclusão do Teste é obrigatória.")}},
        Caso{"Crp10Characters",
             [](TCandidato &, TAvaliacao &a) { a.SetCRP(Letras(10)); }, {}},
        Caso{"Crp11Characters", [](TCandidato &, TAvaliacao &a) { a.SetCRP(Letras(11)); },
             {QStringLiteral("CRP=O CRP deve ter no máximo 10 caracteres.")}},
        Caso{"PsychologistName101Characters",
             [](TCandidato &, TAvaliacao &a) { a.SetPsicologoResponsavel(Letras(101)); },
             {QStringLiteral("PsicologoResponsavel=O Nome do psicólogo responsável deve ter no "
                             "máximo 100 caracteres.")}},
        Caso{"OtherMotiveInLowerCaseWithBlanks",
             [](TCandidato &, TAvaliacao &a) { a.SetMotivoAvaliacao(QStringLiteral(" outros ")); },
             {QStringLiteral("OutroMotivo=Para o motivo de avaliação Outros o campo outro motivo "
                             "é obrigatório.")}},
        Caso{"OtherMotiveDescribed",
             [](TCandidato &, TAvaliacao &a) {
                 a.SetMotivoAvaliacao(QStringLiteral("Outros"));
                 a.SetOutroMotivo(QStringLiteral("Concurso"));
             },
             {}},
        // A minute from now: later than now, even when it is still today.
        Caso{"ApplicationLaterThanNow",
             [](TCandidato &, TAvaliacao &a) {
                 a.SetDataAplicacaoDoTeste(QDateTime::currentDateTime().addSecs(60));
             },
             {QStringLiteral("*=Data de Aplicação do Teste não pode ser maior que hoje.")}}),
    [](const auto &info) { return std::string(info.param.nome); });

// 00000000191 shows that leading zeros are allowed. 52998224724 and 52998224735 each change one
// check digit of a valid CPF. Twelve digits, a letter, or an empty string are refused.
TEST(ValidarCPFTest, FollowsTheCheckDigitRule) {
    const struct {
        QString cpf;
        bool valido;
    } casos[] = {
        {QStringLiteral("52998224725"), true},  {QStringLiteral("12345678909"), true},
        {QStringLiteral("00000000191"), true},  {QStringLiteral("52998224724"), false},
        {QStringLiteral("52998224735"), false}, {QStringLiteral("11111111111"), false},
        {QStringLiteral("00000000000"), false}, {QStringLiteral("529.982.247"), false},
        {QStringLiteral("5299822472a"), false}, {QStringLiteral("5299822472"), false},
        {QStringLiteral("529982247250"), false}, {QString(), false},
        // Decimal digits of another script are not the CPF's digits.
        {QString::fromUtf8("٥٢٩٩٨٢٢٤٧٢٥"), false},
    };
    for (const auto &c : casos)
        EXPECT_EQ(c.valido, ValidarCPF(c.cpf)) << c.cpf.toStdString();
}

// Answers for every group but the hooks one, each answered with option 0.
void ResponderQuatorze(TQualitativoLista &lista) {
    for (int grupo = 0; grupo < gqGanchos; ++grupo)
        lista.DefinirValorGrupo(grupo, 0);
}

// The hooks group needs an answer only for the qualitative analysis. Each kind of count checks
// only its own typed counts, and interval counts are not checked at all.
TEST(TQualitativoListaValidatorTest, JudgesTheAnswersByTheKindOfHookAnalysis) {
    const struct {
        const char *nome;
        TTipoAnaliseGancho tipo;
        std::function<void(TAvaliacao &)> alterar;
        QStringList esperado;
    } casos[] = {
        {"by interval, negative interval counts", tagQuantitativoPorTempo,
         [](TAvaliacao &a) {
             a.SetGanchosT1(-1);
             a.SetGanchosT5(-1);
         },
         {}},
        {"in the checklist, hooks not answered", tagQualitativo, [](TAvaliacao &) {},
         {QStringLiteral("*=Todos os indicadores qualitativos devem ser preenchidos.")}},
        {"in the checklist, hooks answered", tagQualitativo,
         [](TAvaliacao &a) { a.Qualitativos().DefinirValorGrupo(gqGanchos, 2); }, {}},
        // The hooks answer stays after a switch to counts, for a switch back,
        // and is not counted.
        {"by total, hooks answer left from the checklist", tagQuantitativoTotal,
         [](TAvaliacao &a) {
             a.Qualitativos().DefinirValorGrupo(gqGanchos, 2);
             a.SetGanchosTotal(0);
         },
         {}},
        {"by total, total not typed", tagQuantitativoTotal, [](TAvaliacao &) {},
         {QStringLiteral("GanchosTotal=Total de Ganchos não informado.")}},
        {"by type, one count not typed", tagQuantitativoPorTipo,
         [](TAvaliacao &a) {
             // The lower-right corner is left untyped, which is enough for the by-type line.
             a.SetGanchosSuperiorEsquerdo(1);
             a.SetGanchosSuperiorDireito(2);
             a.SetGanchosInferiorEsquerdo(3);
         },
         {QStringLiteral("GanchosPorTipo=Total de Ganchos por Tipo não informado.")}},
        {"by type, every count typed", tagQuantitativoPorTipo,
         [](TAvaliacao &a) {
             a.SetGanchosSuperiorEsquerdo(0);
             a.SetGanchosSuperiorDireito(0);
             a.SetGanchosInferiorEsquerdo(0);
             a.SetGanchosInferiorDireito(0);
         },
         {}},
        {"kind not chosen, an answer missing", tagNaoInformado,
         [](TAvaliacao &a) { a.Qualitativos().ExcluirValorGrupo(gqOrganizacao); },
         {QStringLiteral("*=Todos os indicadores qualitativos devem ser preenchidos."),
          QStringLiteral("TipoAnaliseGancho=Tipo de análise de gancho não informado.")}},
        // Only the first unanswered item, by its position in the list.
        {"two items without an answer", tagQuantitativoPorTempo,
         [](TAvaliacao &a) {
             // -1 counts as unanswered, just as a removed answer does, and the line numbers only
             // the first such item, here 3.
             a.Qualitativos().DefinirValorGrupo(gqInclinacaoPalos, -1);
             a.Qualitativos().DefinirValorGrupo(gqMargemEsquerda, -1);
         },
         {QStringLiteral(
             "QualitativoGrupoValor3=Qualitativo de número 3 está com um valor inválido.")}},
    };
    for (const auto &c : casos) {
        // A fresh evaluation with no candidate for each case, with all groups but the hooks
        // answered before the case's change.
        TAvaliacao avaliacao;
        avaliacao.SetTipoAnaliseGancho(c.tipo);
        ResponderQuatorze(avaliacao.Qualitativos());
        c.alterar(avaliacao);
        QStringList mensagens;
        TQualitativoListaValidator::Validate(avaliacao.Qualitativos(), mensagens);
        EXPECT_EQ(c.esperado, mensagens) << c.nome;
    }
}

// The first sheet covers intervals 1 to 4 with one stroke each, and the second sheet covers
// interval 5.
TEST(TQuantidadeMinimaPalosValidatorTest, WantsAStrokeInEveryIntervalOverTheLiveSheets) {
    TAvaliacao avaliacao;
    TFolhaDeTeste &primeira = TFolhaDeTeste::Create(avaliacao.FolhasDeTeste());
    TFolhaDeTeste &segunda = TFolhaDeTeste::Create(avaliacao.FolhasDeTeste());
    for (int tempo = 1; tempo <= 4; ++tempo) {
        TConjuntoDePalos &conjunto = TConjuntoDePalos::Create(primeira.ConjuntoDePalosLista());
        conjunto.SetTempo(tempo);
        TPalo::Create(conjunto.Palos());
    }
    TConjuntoDePalos &quinto = TConjuntoDePalos::Create(segunda.ConjuntoDePalosLista());
    quinto.SetTempo(5);
    TPalo &removido = TPalo::Create(quinto.Palos());
    // The stroke is given an ID and then removed, so interval 5 is left with no stroke that
    // counts.
    removido.SetID(9);
    quinto.Palos().Remove(&removido);
    const QStringList falta{QStringLiteral("*=Deve haver pelo menos um palo por tempo.")};

    QStringList mensagens;
    TQuantidadeMinimaPalosValidator::Validate(avaliacao, mensagens);
    EXPECT_EQ(falta, mensagens);

    // A remaining stroke in interval 5 satisfies the rule.
    TPalo::Create(quinto.Palos());
    EXPECT_TRUE(TQuantidadeMinimaPalosValidator::IsValid(avaliacao));

    segunda.SetID(2);
    // Removing the second sheet takes its strokes out of the count too, so interval 5 is missing
    // again.
    avaliacao.FolhasDeTeste().Remove(&segunda);
    mensagens.clear();
    TQuantidadeMinimaPalosValidator::Validate(avaliacao, mensagens);
    EXPECT_EQ(falta, mensagens);
}

} // namespace
