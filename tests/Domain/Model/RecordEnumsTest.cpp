/*
 * Pins down the record enumerations and small text helpers: ordinal values, the schooling texts
 * and their exact reverse lookup, EnumName's identifier text, Trim, and the hook-count conversions
 * in which -1 means not informed.
 */
#include "Domain/Model/RecordEnums.h"

#include <gtest/gtest.h>

#include "Domain/Model/HookCountText.h"
#include "Domain/Model/NormKeys.h"
#include "Domain/Model/Trim.h"
#include "ExceptionMessage.h"

namespace {

// Stored ordinals and the norm-table region list depend on these positions.
TEST(RecordEnums, OrdinalsThatStorageAndFormsRelyOn) {
    // giNaoInformado comes right after the six schooling levels.
    EXPECT_EQ(6, giNaoInformado);
    EXPECT_EQ(0, rgLegado);
    EXPECT_EQ(6, rgNorte);
    EXPECT_EQ(2, ttqSexo);
    EXPECT_EQ(4, tagQuantitativoPorTempo);
    EXPECT_EQ(10, vaGancho);
    // The count constants equal the last enumerator plus one, so an enumerator appended after
    // vaImpulsividade or sgcGanchoT5 fails these two checks.
    EXPECT_EQ(kVariavelCount - 1, vaImpulsividade);
    EXPECT_EQ(kSubGrupoClassificacaoCount - 1, sgcGanchoT5);
}

TEST(RecordEnums, SchoolingTextsRoundTripInTableOrder) {
    const QString expected[] = {QStringLiteral("Ensino Fundamental Incompleto"),
                                QStringLiteral("Ensino Fundamental Completo"),
                                QStringLiteral("Ensino Médio Incompleto"),
                                QStringLiteral("Ensino Médio Completo"),
                                QStringLiteral("Ensino Superior Incompleto"),
                                QStringLiteral("Ensino Superior Completo"),
                                QString()};
    // The last entry pairs giNaoInformado with the empty text, so the empty string maps back to it
    // and each level maps to its text and back.
    for (int i = 0; i < kGrauDeInstrucaoCount; ++i) {
        const auto grau = static_cast<TGrauDeInstrucao>(i);
        EXPECT_EQ(expected[i], GrauDeInstrucaoToText(grau)) << i;
        EXPECT_EQ(grau, TextToGrauDeInstrucao(expected[i])) << i;
    }
}

// Lookup needs an exact match: lower case, a leading blank or a missing accent each give nullopt.
TEST(RecordEnums, SchoolingLookupIsExactAndCaseSensitive) {
    EXPECT_EQ(std::nullopt, TextToGrauDeInstrucao(QStringLiteral("ensino médio completo")));
    EXPECT_EQ(std::nullopt, TextToGrauDeInstrucao(QStringLiteral(" Ensino Médio Completo")));
    EXPECT_EQ(std::nullopt, TextToGrauDeInstrucao(QStringLiteral("Ensino Medio Completo")));
}

TEST(RecordEnums, DeclaredIdentifiers) {
    EXPECT_EQ(QStringLiteral("rgLegado"), EnumName(rgLegado));
    EXPECT_EQ(QStringLiteral("rgCentroOeste"), EnumName(rgCentroOeste));
    EXPECT_EQ(QStringLiteral("vaNOR"), EnumName(vaNOR));
    EXPECT_EQ(QStringLiteral("vaImpulsividade"), EnumName(vaImpulsividade));
    EXPECT_EQ(QStringLiteral("gcEnsinoSuperior"), EnumName(gcEnsinoSuperior));
    EXPECT_EQ(QStringLiteral("sgcGanchoInferirDireito"), EnumName(sgcGanchoInferirDireito));
    EXPECT_EQ(QStringLiteral("sgcGanchoT5"), EnumName(sgcGanchoT5));
    // A value with no enumerator gives its number as text.
    EXPECT_EQ(QStringLiteral("12"), EnumName(static_cast<TVariavel>(12)));
}

// Trim drops every character up to and including U+0020, such as tab, CR, LF and control codes,
// from both ends, keeps inner blanks, and turns an all-blank text into an empty one.
TEST(Trim, RemovesEveryCharacterUpToSpaceAtBothEndsOnly) {
    EXPECT_EQ(QStringLiteral("a b"), Trim(QStringLiteral(" \t\r\n\x01"
                                                         "a b\x1f ")));
    EXPECT_EQ(QString(), Trim(QStringLiteral(" \t ")));
    // A no-break space is not a blank.
    EXPECT_EQ(QStringLiteral("\u00a0x"), Trim(QStringLiteral("\u00a0x ")));
}

// -1 means not informed and shows as the empty box; every other number, negative ones too, prints
// as is. Reading back, empty text, letters, trailing junk and numbers too large to fit all give
// -1, and so does "-1" itself.
TEST(HookCountText, NotInformedIsTheEmptyBox) {
    const struct {
        int valor;
        const char *texto;
    } toText[] = {{-1, ""}, {0, "0"}, {12, "12"}, {-2, "-2"}};
    for (const auto &c : toText)
        EXPECT_EQ(QString::fromLatin1(c.texto), InteiroParaTexto(c.valor)) << c.valor;

    const struct {
        const char *texto;
        int valor;
    } toInt[] = {{"", -1},   {"a", -1},  {"7", 7},           {"0", 0},
                 {"-1", -1}, {"3x", -1}, {"99999999999", -1}};
    for (const auto &c : toInt)
        EXPECT_EQ(c.valor, TextoParaInteiro(QString::fromLatin1(c.texto))) << c.texto;
}

} // namespace
