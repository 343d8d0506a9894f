/*
 * Converts enumerations to and from short text codes held in arrays indexed by ordinal, so each
 * array must follow its enum's declaration order. Writing a value indexes its array. Reading scans
 * the array for the first code matching the text and casts that index back to the enum, raising
 * EConvertError with the field name when none matches. The norm table type is stored as a
 * range-checked integer instead.
 */
#include "Domain/Model/ValueCodes.h"

#include <array>
#include <cstddef>

#include "Domain/Model/PlatformExceptions.h"

namespace {

template <std::size_t N> using Codes = std::array<const char *, N>;

constexpr Codes<3> kSexo = {"?", "M", "F"};
constexpr Codes<2> kTipoAplicacao = {"I", "C"};
constexpr Codes<2> kStatusAvaliacao = {"I", "C"};
constexpr Codes<7> kRegiao = {"LG", "GE", "S", "SE", "CO", "NE", "N"};
constexpr Codes<5> kTipoAnaliseGancho = {"?", "Q", "T", "P", "I"};
// The array is sized by the enum's count constant, so a longer list fails to compile.
constexpr Codes<kVariavelCount> kVariavel = {"PR", "NR", "DP", "IN", "TP", "DI", "ME", "MD", "MS", "DR", "GA", "IM"};
constexpr Codes<6> kGrupoClassificacao = {"A", "F", "M", "FU", "ME", "SU"};
constexpr Codes<kSubGrupoClassificacaoCount> kSubGrupoClassificacao = {"?",  "T",  "SE", "SD", "IE", "ID",
                                                                       "T1", "T2", "T3", "T4", "T5"};

template <std::size_t N> QString CodeOf(const Codes<N> &codes, unsigned ordinal) {
    // at() throws std::out_of_range for an ordinal beyond the array.
    return QString::fromLatin1(codes.at(ordinal));
}

// Only a to z are shifted: 'm' gives 'M', while digits and '?' stay as they are.
char AsciiUpper(char16_t c) { return static_cast<char>(c >= u'a' && c <= u'z' ? c - (u'a' - u'A') : c); }

// Equal texts where ASCII letters match their capitals; every other
// character must be the same.
bool SameCode(const QString &text, const char *code) {
    qsizetype i = 0;
    for (; code[i] != '\0'; ++i) {
        // Units above 0x7F are rejected before AsciiUpper narrows them to char, where U+0153 would
        // otherwise become 0x53, 'S'.
        if (i >= text.size() || text[i].unicode() > 0x7F || AsciiUpper(text[i].unicode()) != AsciiUpper(code[i]))
            return false;
    }
    // A longer text fails: "SE" against "S" stops at 1 of 2 characters, so StrToRegiao goes on to
    // match "SE" at ordinal 3.
    return i == text.size();
}

template <typename E, std::size_t N> E ValueOf(const Codes<N> &codes, const QString &text, const char *field) {
    for (std::size_t i = 0; i < N; ++i)
        if (SameCode(text, codes[i]))
            return static_cast<E>(i);
    // The text appears inside the brackets exactly as given, untrimmed.
    throw EConvertError(QStringLiteral("Valor inválido para o campo %1: [%2]").arg(QLatin1String(field), text));
}

} // namespace

QString SexoToStr(TSexo value) { return CodeOf(kSexo, value); }
QString TipoAplicacaoToStr(TTipoAplicacao value) { return CodeOf(kTipoAplicacao, value); }
QString StatusAvaliacaoToStr(TStatusAvaliacao value) { return CodeOf(kStatusAvaliacao, value); }
QString RegiaoToStr(TRegiao value) { return CodeOf(kRegiao, value); }
QString TipoAnaliseGanchoToStr(TTipoAnaliseGancho value) { return CodeOf(kTipoAnaliseGancho, value); }
QString VariavelToStr(TVariavel value) { return CodeOf(kVariavel, value); }
QString GrupoClassificacaoToStr(TGrupoClassificacao value) { return CodeOf(kGrupoClassificacao, value); }
QString SubGrupoClassificacaoToStr(TSubGrupoClassificacao value) { return CodeOf(kSubGrupoClassificacao, value); }

// "?" is an ordinary code, so StrToSexo("?") returns ordinal 0 instead of raising.
TSexo StrToSexo(const QString &text) { return ValueOf<TSexo>(kSexo, text, "Sexo"); }

TTipoAplicacao StrToTipoAplicacao(const QString &text) {
    return ValueOf<TTipoAplicacao>(kTipoAplicacao, text, "TipoAplicacao");
}

TStatusAvaliacao StrToStatusAvaliacao(const QString &text) {
    return ValueOf<TStatusAvaliacao>(kStatusAvaliacao, text, "StatusAvaliacao");
}

TRegiao StrToRegiao(const QString &text) { return ValueOf<TRegiao>(kRegiao, text, "Regiao"); }

TTipoAnaliseGancho StrToTipoAnaliseGancho(const QString &text) {
    return ValueOf<TTipoAnaliseGancho>(kTipoAnaliseGancho, text, "TipoAnaliseGancho");
}

int TipoTabelaQuantitativaToInt(TTipoTabelaQuantitativa value) { return static_cast<int>(value); }

TTipoTabelaQuantitativa IntToTipoTabelaQuantitativa(qint64 value) {
    // The parameter is qint64 so that a stored integer is range-checked before it is narrowed to
    // the enum.
    if (value < ttqAmostraTotal || value > ttqSexo)
        throw EConvertError(QStringLiteral("Valor inválido para o campo TipoTabelaProdutividade: [%1]").arg(value));
    return static_cast<TTipoTabelaQuantitativa>(value);
}
