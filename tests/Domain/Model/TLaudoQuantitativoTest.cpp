/*
 * Tests the quantitative report. It takes ownership of classifications through AddClassificacao
 * and keeps one per variable, plus one per hook subgroup for vaGancho. TContada counts live
 * instances, and the fixture requires the count to be zero after every test, so each test also
 * proves that replaced classifications are freed exactly once and the rest are freed when the
 * report is destroyed. The Obter methods read one variable's classification, replace the caller's
 * line list with its text and return its name. ObterGancho instead appends a "name: text" line.
 */
#include "Domain/Model/TLaudoQuantitativo.h"

#include <functional>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "Domain/Model/PlatformExceptions.h"
#include "ExceptionMessage.h"

namespace {

// A classification that counts its live instances, so each test can tell
// which ones the report freed.
class TContada : public TClassificacaoQuantitativa {
public:
    // Every instance shares region, sample group and the 1.0 value; only variable, subgroup and
    // name vary. The text is derived from the name so a test can tell which classification
    // produced a line.
    TContada(TVariavel variavel, TSubGrupoClassificacao subGrupo, const QString &nome)
        : TClassificacaoQuantitativa(rgGeral, variavel, gcAmostraTotal, subGrupo, 1.0) {
        SetNome(nome);
        SetTexto(QStringLiteral("Texto de ") + nome);
        ++Alive;
    }
    ~TContada() override { --Alive; }
    // Shared live counter, reset in SetUp and checked in TearDown.
    static inline int Alive = 0;
};

std::unique_ptr<TContada> Nova(TVariavel variavel, const QString &nome,
                               TSubGrupoClassificacao subGrupo = sgcNaoSeAplica) {
    return std::make_unique<TContada>(variavel, subGrupo, nome);
}

// Hands the classification to the report and returns it.
TContada *Entregar(TLaudoQuantitativo &laudo, std::unique_ptr<TContada> classificacao) {
    // The address is taken before the move because the unique_ptr is empty afterwards. The pointer
    // stays valid only while the report still holds the object.
    TContada *entregue = classificacao.get();
    laudo.AddClassificacao(std::move(classificacao));
    return entregue;
}

class TLaudoQuantitativoTest : public testing::Test {
protected:
    void SetUp() override { TContada::Alive = 0; }
    void TearDown() override { EXPECT_EQ(0, TContada::Alive) << "leaked or freed twice"; }
};

// Message shared by every call that refuses sgcNaoSeAplica.
const QString kSemSubGrupo = QStringLiteral("O Sub Grupo sgcNaoSeAplica não é permitido");

// An empty report returns null for a plain variable and for a hook subgroup. vaGancho, though,
// reads the last hook classification added and asserts when there is none.
TEST_F(TLaudoQuantitativoTest, ANewReportHoldsNothing) {
    TLaudoQuantitativo laudo;
    EXPECT_EQ(nullptr, laudo.GetClassificacoes(vaProdutividade));
    EXPECT_EQ(nullptr, laudo.GetClassificacoesGanchos(sgcGanchoTotal));
    EXPECT_EQ(QStringLiteral("A variável UltimaClassificacaoGancho não está definida. Adicione "
                             "uma classificação de gancho primeiro."),
              ExceptionMessage<EAssertionFailed>([&] { laudo.GetClassificacoes(vaGancho); }));
}

// The first classification is freed when replaced, so only one instance is still alive.
TEST_F(TLaudoQuantitativoTest, ASecondClassificationOfAVariableReplacesAndFreesTheFirst) {
    TLaudoQuantitativo laudo;
    laudo.AddClassificacao(Nova(vaNOR, QStringLiteral("primeira")));
    TContada *segunda = Entregar(laudo, Nova(vaNOR, QStringLiteral("segunda")));
    EXPECT_EQ(segunda, laudo.GetClassificacoes(vaNOR));
    EXPECT_EQ(1, TContada::Alive);
}

// vaGancho returns the most recently added hook classification, while each subgroup keeps its own.
// Adding T1 again replaces and frees the old T1, leaving two alive, and the new T1 becomes the
// vaGancho entry.
TEST_F(TLaudoQuantitativoTest, TheLastHookClassificationIsTheHooksEntry) {
    TLaudoQuantitativo laudo;
    TContada *primeira = Entregar(laudo, Nova(vaGancho, QStringLiteral("T1"), sgcGanchoT1));
    TContada *segunda = Entregar(laudo, Nova(vaGancho, QStringLiteral("T2"), sgcGanchoT2));
    EXPECT_EQ(segunda, laudo.GetClassificacoes(vaGancho));
    EXPECT_EQ(primeira, laudo.GetClassificacoesGanchos(sgcGanchoT1));
    EXPECT_EQ(segunda, laudo.GetClassificacoesGanchos(sgcGanchoT2));
    EXPECT_EQ(nullptr, laudo.GetClassificacoes(vaImpulsividade));

    TContada *terceira = Entregar(laudo, Nova(vaGancho, QStringLiteral("T1 de novo"), sgcGanchoT1));
    EXPECT_EQ(terceira, laudo.GetClassificacoes(vaGancho));
    EXPECT_EQ(2, TContada::Alive);
}

// Handing back an object the report already owns, wrapped in a new unique_ptr, neither frees it
// nor changes any entry. t2 stays the vaGancho entry even though t1 was added again.
TEST_F(TLaudoQuantitativoTest, ReAddingTheHeldObjectChangesNothing) {
    TLaudoQuantitativo laudo;
    laudo.AddClassificacao(Nova(vaNOR, QStringLiteral("NOR")));
    laudo.AddClassificacao(Nova(vaGancho, QStringLiteral("T1"), sgcGanchoT1));
    laudo.AddClassificacao(Nova(vaGancho, QStringLiteral("T2"), sgcGanchoT2));
    TClassificacaoQuantitativa *nor = laudo.GetClassificacoes(vaNOR);
    TClassificacaoQuantitativa *t1 = laudo.GetClassificacoesGanchos(sgcGanchoT1);
    TClassificacaoQuantitativa *t2 = laudo.GetClassificacoes(vaGancho);

    laudo.AddClassificacao(std::unique_ptr<TClassificacaoQuantitativa>(nor));
    laudo.AddClassificacao(std::unique_ptr<TClassificacaoQuantitativa>(t1));
    EXPECT_EQ(nor, laudo.GetClassificacoes(vaNOR));
    EXPECT_EQ(t1, laudo.GetClassificacoesGanchos(sgcGanchoT1));
    EXPECT_EQ(t2, laudo.GetClassificacoes(vaGancho));
    EXPECT_EQ(3, TContada::Alive);
}

// sgcNaoSeAplica is refused when adding, looking up and appending a hook line. The refused add
// records nothing, so vaGancho still asserts. The zero count at teardown shows the refused object
// was freed.
TEST_F(TLaudoQuantitativoTest, TheNotApplicableSubgroupIsRefusedForHooks) {
    TLaudoQuantitativo laudo;
    EXPECT_EQ(kSemSubGrupo, ExceptionMessage<EAssertionFailed>([&] {
                  laudo.AddClassificacao(Nova(vaGancho, QStringLiteral("x"), sgcNaoSeAplica));
              }));
    EXPECT_EQ(kSemSubGrupo, ExceptionMessage<EAssertionFailed>(
                                [&] { laudo.GetClassificacoesGanchos(sgcNaoSeAplica); }));
    QStringList lista;
    EXPECT_EQ(kSemSubGrupo, ExceptionMessage<EAssertionFailed>(
                                [&] { laudo.ObterGancho(sgcNaoSeAplica, lista); }));
    EXPECT_THROW(laudo.GetClassificacoes(vaGancho), EAssertionFailed);
}

TEST_F(TLaudoQuantitativoTest, EachObterReadsItsOwnVariableAndLeavesOneLine) {
    using Obter = QString (TLaudoQuantitativo::*)(QStringList &) const;
    // Pairs each Obter member with the variable it must read, so one loop checks them all.
    const std::vector<std::pair<Obter, TVariavel>> operacoes = {
        {&TLaudoQuantitativo::ObterProdutividade, vaProdutividade},
        {&TLaudoQuantitativo::ObterNOR, vaNOR},
        {&TLaudoQuantitativo::ObterDistanciaEntrePalos, vaDistanciaPalos},
        {&TLaudoQuantitativo::ObterInclinacaoDosPalos, vaInclinacaoPalos},
        {&TLaudoQuantitativo::ObterTamanhoDosPalos, vaTamanhoPalos},
        {&TLaudoQuantitativo::ObterDistanciaEntreLinhas, vaDistanciaLinhas},
        {&TLaudoQuantitativo::ObterMargemEsquerda, vaMargemEsquerda},
        {&TLaudoQuantitativo::ObterMargemDireita, vaMargemDireita},
        {&TLaudoQuantitativo::ObterMargemSuperior, vaMargemSuperior},
        {&TLaudoQuantitativo::ObterDirecaoLinhas, vaDirecaoLinhas},
        {&TLaudoQuantitativo::ObterImpulsividade, vaImpulsividade},
    };
    TLaudoQuantitativo laudo;
    for (const auto &[obter, variavel] : operacoes)
        laudo.AddClassificacao(Nova(variavel, EnumName(variavel)));
    for (const auto &[obter, variavel] : operacoes) {
        // The list starts with three lines and must end with exactly one: Obter replaces the
        // contents rather than appending.
        QStringList lista = {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};
        EXPECT_EQ(EnumName(variavel), (laudo.*obter)(lista));
        EXPECT_EQ(QStringList{QStringLiteral("Texto de ") + EnumName(variavel)}, lista);
    }
}

// A missing classification raises an assertion naming the variable or subgroup, and the caller's
// list is left untouched.
TEST_F(TLaudoQuantitativoTest, ObterOfAMissingClassificationIsAnAssertion) {
    TLaudoQuantitativo laudo;
    QStringList lista = {QStringLiteral("mantida")};
    EXPECT_EQ(QStringLiteral("O laudo não possui classificação para a variável vaNOR."),
              ExceptionMessage<EAssertionFailed>([&] { laudo.ObterNOR(lista); }));
    EXPECT_EQ(QStringLiteral("O laudo não possui classificação para o Sub Grupo sgcGanchoT4."),
              ExceptionMessage<EAssertionFailed>([&] { laudo.ObterGancho(sgcGanchoT4, lista); }));
    EXPECT_EQ(QStringList{QStringLiteral("mantida")}, lista);
}

// ObterGancho keeps earlier lines and appends "name: text" in call order.
TEST_F(TLaudoQuantitativoTest, ObterGanchoAppendsOneLinePerSubgroup) {
    TLaudoQuantitativo laudo;
    laudo.AddClassificacao(Nova(vaGancho, QStringLiteral("Alto"), sgcGanchoSuperiorEsquerdo));
    laudo.AddClassificacao(Nova(vaGancho, QStringLiteral("Baixo"), sgcGanchoInferirDireito));
    QStringList lista = {QStringLiteral("antes")};
    laudo.ObterGancho(sgcGanchoSuperiorEsquerdo, lista);
    laudo.ObterGancho(sgcGanchoInferirDireito, lista);
    EXPECT_EQ((QStringList{QStringLiteral("antes"), QStringLiteral("Alto: Texto de Alto"),
                           QStringLiteral("Baixo: Texto de Baixo")}),
              lista);
}

} // namespace
