/*
 * Tests cover how a quantitative classification is built, stored and dumped. The constructor
 * stores region, variable, group, subgroup and value, and leaves ID, table code, name and text
 * unset. The value is rounded to four decimals and then to one, both by the constructor and by
 * SetValor. Non-finite values are kept as NaN, and too large a value throws. Equals is checked
 * field by field, and ToString is checked under a comma-decimal locale.
 */
#include "Domain/Model/TClassificacaoQuantitativa.h"

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "Domain/Model/PlatformExceptions.h"
#include "ExceptionMessage.h"
#include "LocaleGuard.h"

namespace {

// Fixes all four keys, so objects built here differ only in the value passed in.
TClassificacaoQuantitativa Make(double valor) {
    return TClassificacaoQuantitativa(rgGeral, vaNOR, gcEnsinoMedio, sgcNaoSeAplica, valor);
}

TEST(TClassificacaoQuantitativa, CreateStoresTheKeysAndLeavesTheAnswerEmpty) {
    const TClassificacaoQuantitativa c(rgSul, vaGancho, gcFeminino, sgcGanchoT3, 1.0);
    EXPECT_EQ(rgSul, c.Regiao());
    EXPECT_EQ(vaGancho, c.Variavel());
    EXPECT_EQ(gcFeminino, c.Grupo());
    EXPECT_EQ(sgcGanchoT3, c.SubGrupo());
    // A new object has ID -1 and empty strings until the answer fields are set.
    EXPECT_EQ(-1, c.ID());
    EXPECT_EQ(QString(), c.CodigoTabela());
    EXPECT_EQ(QString(), c.Nome());
    EXPECT_EQ(QString(), c.Texto());
    EXPECT_FALSE(c.IsDirty());
}

TEST(TClassificacaoQuantitativa, ValorIsTakenToFourDecimalsThenToOne) {
    const struct {
        double given;
        double held;
    } cases[] = {
        {12.25, 12.3},
        {-12.25, -12.3},
        {7.0, 7.0},
        {0.0, 0.0},
        {12.35, 12.4},
        {12.34, 12.3},
        {0.15, 0.2},
        {26.3, 26.3},
        {1e9 + 0.05, 1e9 + 0.1},
        // 0.04996 becomes 0.0500 first, which then rounds away from zero;
        // rounding straight to one decimal would give 0.0.
        {0.04996, 0.1},
        {-0.04996, -0.1},
        {0.04994, 0.0},
    };
    for (const auto &c : cases) {
        TClassificacaoQuantitativa classificacao = Make(c.given);
        EXPECT_EQ(c.held, classificacao.Valor()) << c.given;
        // Resetting to 0.0 first makes the second call store a real change, so the setter's
        // rounding is exercised rather than a no-op.
        classificacao.SetValor(0.0);
        classificacao.SetValor(c.given);
        EXPECT_EQ(c.held, classificacao.Valor()) << "through the setter, " << c.given;
        // Setting the value, even to a new one, does not mark the object dirty.
        EXPECT_FALSE(classificacao.IsDirty());
    }
}

TEST(TClassificacaoQuantitativa, NonFiniteValuesAreHeldAsNotANumber) {
    for (double v :
         {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
          -std::numeric_limits<double>::infinity()}) {
        EXPECT_TRUE(std::isnan(Make(v).Valor())) << v;
    }
    // Finite values are not all accepted: 1e9 passes in the rounding cases above, but 1e16 is
    // rejected instead of stored.
    EXPECT_THROW(Make(1e16), EArgumentOutOfRangeException);
}

TEST(TClassificacaoQuantitativa, EqualsComparesEveryKeyAndAnswerField) {
    using Change = std::function<void(TClassificacaoQuantitativa &)>;
    // Each entry names one field and a change that touches only that field, so a failure points to
    // the comparison that is missing.
    const std::vector<std::pair<const char *, Change>> changes = {
        {"CodigoTabela",
         [](auto &c) {
             c.SetCodigoTabela(QStringLiteral("T2"));
         }},
        {"Grupo",
         [](auto &c) {
             c.SetGrupo(gcAmostraTotal);
         }},
        {"SubGrupo",
         [](auto &c) {
             c.SetSubGrupo(sgcGanchoTotal);
         }},
        {"Nome",
         [](auto &c) {
             c.SetNome(QStringLiteral("Alto"));
         }},
        {"Regiao",
         [](auto &c) {
             c.SetRegiao(rgNorte);
         }},
        {"Texto",
         [](auto &c) {
             c.SetTexto(QStringLiteral("outro"));
         }},
        {"Valor",
         [](auto &c) {
             // 26.4 differs from the held 26.3 even after rounding.
             c.SetValor(26.4);
         }},
        {"Variavel",
         [](auto &c) {
             c.SetVariavel(vaProdutividade);
         }},
        {"ID",
         [](auto &c) {
             c.SetID(4);
         }},
    };
    for (const auto &[field, change] : changes) {
        TClassificacaoQuantitativa a = Make(26.3);
        // 26.34 rounds to 26.3, so a and b start equal: Equals compares the rounded value.
        TClassificacaoQuantitativa b = Make(26.34);
        EXPECT_TRUE(a.Equals(&b)) << field;
        change(b);
        EXPECT_FALSE(a.Equals(&b)) << field;
    }
    TClassificacaoQuantitativa nan1 = Make(std::nan(""));
    TClassificacaoQuantitativa nan2 = Make(std::nan(""));
    EXPECT_TRUE(nan1.Equals(&nan1));
    // Two NaN values count as equal here, unlike the built-in == on doubles.
    EXPECT_TRUE(nan1.Equals(&nan2));
    EXPECT_FALSE(nan1.Equals(nullptr));
    const TMyObject other;
    // Equals returns false for a null pointer and for an object of another class.
    EXPECT_FALSE(nan1.Equals(&other)) << "another class with the same key";
}

TEST(TClassificacaoQuantitativa, DumpClosesWithoutIndentation) {
    // pt_BR uses a comma as its decimal separator, so this checks that the dump still writes 12.3
    // with a dot.
    LocaleGuard locale("pt_BR.UTF-8");
    ASSERT_TRUE(locale.Ok()) << "the pt_BR.UTF-8 locale is not installed";
    TClassificacaoQuantitativa c(rgGeral, vaGancho, gcEnsinoMedio, sgcGanchoInferirEsquerdo, 12.25);
    c.SetCodigoTabela(QStringLiteral("GA-02"));
    c.SetNome(QStringLiteral("Médio"));
    c.SetTexto(QStringLiteral("Dentro da média."));
    // Level 1 indents the header by two spaces and fields by four. Lines end in CRLF, and the
    // value shows as rounded. Every field, the last included, ends with a comma, and the closing
    // brace has no indent.
    EXPECT_EQ(QStringLiteral("  \"ClassificacaoQuantitativa\": {\r\n"
                             "    \"Regiao\": \"rgGeral\",\r\n"
                             "    \"Grupo\": \"gcEnsinoMedio\",\r\n"
                             "    \"SubGrupo\": \"sgcGanchoInferirEsquerdo\",\r\n"
                             "    \"Variavel\": \"vaGancho\",\r\n"
                             "    \"Valor\": 12.3,\r\n"
                             "    \"CodigoTabela\": \"GA-02\",\r\n"
                             "    \"Nome\": \"Médio\",\r\n"
                             "    \"Texto\": \"Dentro da média.\",\r\n"
                             "}"),
              c.ToString(1));
}

} // namespace
