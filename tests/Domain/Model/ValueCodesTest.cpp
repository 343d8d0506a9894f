/*
 * Checks the text codes of the enumerations in ValueCodes. Each value is written as its code, in
 * declaration order. Codes are read back ignoring the case of ASCII letters but without trimming
 * blanks, and a refused text raises EConvertError naming the field and the text. The norm table
 * type converts to and from its ordinal. Codes and Read turn every outcome into a string, so one
 * table of expectations covers values and errors alike.
 */
#include "Domain/Model/ValueCodes.h"

#include <functional>
#include <utility>
#include <vector>

#include <QStringList>

#include <gtest/gtest.h>

#include "Domain/Model/PlatformExceptions.h"
#include "ExceptionMessage.h"

namespace {

// The codes of the first `count` values, in declaration order.
template <typename E> QString Codes(int count, QString (*toStr)(E)) {
    // Casts 0 to count - 1 into the enum, which relies on its values being numbered from zero
    // without gaps.
    QStringList codes;
    for (int i = 0; i < count; ++i)
        codes << toStr(static_cast<E>(i));
    return codes.join(QLatin1Char(' '));
}

TEST(ValueCodes, EachValueIsWrittenAsItsCode) {
    const std::vector<std::pair<const char *, QString>> cases = {
        {"? M F", Codes(3, &SexoToStr)},
        {"I C", Codes(2, &TipoAplicacaoToStr)},
        {"I C", Codes(2, &StatusAvaliacaoToStr)},
        {"LG GE S SE CO NE N", Codes(7, &RegiaoToStr)},
        {"? Q T P I", Codes(5, &TipoAnaliseGanchoToStr)},
        {"PR NR DP IN TP DI ME MD MS DR GA IM", Codes(kVariavelCount, &VariavelToStr)},
        {"A F M FU ME SU", Codes(6, &GrupoClassificacaoToStr)},
        {"? T SE SD IE ID T1 T2 T3 T4 T5", Codes(kSubGrupoClassificacaoCount, &SubGrupoClassificacaoToStr)},
    };
    for (const auto &[expected, written] : cases)
        EXPECT_EQ(QString::fromUtf8(expected), written);
}

// The ordinal a conversion reads from the text, or the message of its error.
QString Read(const std::function<int(const QString &)> &convert, const QString &text) {
    try {
        // A refused text yields the exception's message instead of a number, so both outcomes
        // compare as strings.
        return QString::number(convert(text));
    } catch (const EConvertError &e) {
        return e.Message();
    }
}

struct ReadCase {
    const char *Text;
    int Expected; // -1 when the text is refused
};

TEST(ValueCodes, ReadingComparesAsciiLettersWithoutCaseAndNamesTheFieldOfATextItRefuses) {
    struct Conversion {
        const char *Field;
        std::function<int(const QString &)> Convert;
        std::vector<ReadCase> Cases;
    };
    // Surrounding blanks are not trimmed, and an accented letter does not match a plain code, so "
    // M" and "SÉ" are refused.
    const std::vector<Conversion> conversions = {
        {"Sexo",
         [](const QString &t) { return int(StrToSexo(t)); },
         {{"m", 1}, {"M", 1}, {"?", 0}, {" M", -1}, {"M ", -1}, {"X", -1}}},
        {"StatusAvaliacao",
         [](const QString &t) { return int(StrToStatusAvaliacao(t)); },
         {{"c", 1}, {"I", 0}, {"", -1}}},
        {"TipoAplicacao",
         [](const QString &t) { return int(StrToTipoAplicacao(t)); },
         {{"i", 0}, {"C", 1}, {"IC", -1}}},
        {"Regiao",
         [](const QString &t) { return int(StrToRegiao(t)); },
         {{"se", rgSudeste}, {"S", rgSul}, {"lg", rgLegado}, {"n", rgNorte}, {"SÉ", -1}}},
        {"TipoAnaliseGancho",
         [](const QString &t) { return int(StrToTipoAnaliseGancho(t)); },
         {{"q", 1}, {"I", 4}, {"", -1}}},
    };
    for (const Conversion &conversion : conversions) {
        for (const ReadCase &c : conversion.Cases) {
            // The expected error text names the field and shows the raw text in brackets.
            const QString expected = c.Expected >= 0
                                         ? QString::number(c.Expected)
                                         : QStringLiteral("Valor inválido para o campo %1: [%2]")
                                               .arg(QString::fromUtf8(conversion.Field), QString::fromUtf8(c.Text));
            EXPECT_EQ(expected, Read(conversion.Convert, QString::fromUtf8(c.Text)))
                << conversion.Field << " [" << c.Text << "]";
        }
    }
}

TEST(ValueCodes, TheNormTableTypeIsItsOrdinalAndAnyOtherNumberIsRefused) {
    // ttqSexo's ordinal is 2, and ordinal 1 reads back as ttqEscolaridade.
    EXPECT_EQ(2, TipoTabelaQuantitativaToInt(ttqSexo));
    EXPECT_EQ(ttqEscolaridade, IntToTipoTabelaQuantitativa(1));
    // The values are below zero, past the last ordinal, and 2^32, which would become the valid
    // ordinal 0 if cut to 32 bits.
    for (const qint64 value : {-1LL, 3LL, 4294967296LL})
        EXPECT_EQ(QStringLiteral("Valor inválido para o campo TipoTabelaProdutividade: [%1]").arg(value),
                  ExceptionMessage<EConvertError>([&] { IntToTipoTabelaQuantitativa(value); }));
}

} // namespace
