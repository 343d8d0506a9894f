/*
 * Holds one norm lookup's keys and answer, storing the measured value as a whole number of tenths
 * so that Equals compares exact integers. Values enter only through SetValor, the constructor
 * included, and ToString writes the trace dump.
 */
#include "Domain/Model/TClassificacaoQuantitativa.h"

#include <cmath>
#include <limits>

#include "Domain/Model/Arredondar.h"
#include "Domain/Model/TraceDump.h"

TClassificacaoQuantitativa::TClassificacaoQuantitativa(TRegiao regiao, TVariavel variavel,
                                                       TGrupoClassificacao grupo,
                                                       TSubGrupoClassificacao subGrupo,
                                                       double valor)
    : FGrupo(grupo), FSubGrupo(subGrupo), FRegiao(regiao), FVariavel(variavel) {
    // Goes through SetValor, so a value given to the constructor is rounded the same way as a set
    // one.
    SetValor(valor);
}

double TClassificacaoQuantitativa::Valor() const {
    // The empty tenths, left by a non-finite input, read back as NaN.
    if (!FValorDecimos)
        return std::numeric_limits<double>::quiet_NaN();
    return static_cast<double>(*FValorDecimos) / 10.0;
}

void TClassificacaoQuantitativa::SetValor(double value) {
    // NaN and infinities clear the tenths instead of being rounded.
    if (!std::isfinite(value)) {
        FValorDecimos.reset();
        return;
    }
    // Rounds in two steps. For 1.23456, times 10000 gives 12345.6, rounded to 12346, which is
    // 1.2346 to four decimals; Arredondar then takes it to 1.2.
    const std::int64_t decimosDeMilesimo = RoundHalfEven(value * 10000.0);
    const double umaCasa = Arredondar(1, static_cast<double>(decimosDeMilesimo) / 10000.0);
    // Multiplying by ten and rounding to an integer makes 1.2 exactly 12 tenths even when the
    // product is not exactly 12.0.
    FValorDecimos = RoundHalfEven(umaCasa * 10.0);
}

bool TClassificacaoQuantitativa::Equals(const TMyObject *value) const {
    const auto *other = dynamic_cast<const TClassificacaoQuantitativa *>(value);
    return TMyObject::Equals(value) && other != nullptr && FCodigoTabela == other->FCodigoTabela &&
           FGrupo == other->FGrupo && FNome == other->FNome && FRegiao == other->FRegiao &&
           FTexto == other->FTexto && FValorDecimos == other->FValorDecimos &&
           FVariavel == other->FVariavel && FSubGrupo == other->FSubGrupo;
}

QString TClassificacaoQuantitativa::ToString(int identity) const {
    // The header line sits at `identity` and each field one level deeper; the closing brace gets
    // no indent and no line break.
    const QString inner = DumpIndent(identity + 1);
    const auto line = [&inner](const QString &text) {
        return inner + text + kDumpLineBreak;
    };
    const auto quoted = [](const QString &text) {
        return QLatin1Char('"') + text + QLatin1Char('"');
    };
    return DumpIndent(identity) + QStringLiteral("\"ClassificacaoQuantitativa\": {") +
           kDumpLineBreak + line(QStringLiteral("\"Regiao\": ") + quoted(EnumName(FRegiao)) + ',') +
           line(QStringLiteral("\"Grupo\": ") + quoted(EnumName(FGrupo)) + ',') +
           line(QStringLiteral("\"SubGrupo\": ") + quoted(EnumName(FSubGrupo)) + ',') +
           line(QStringLiteral("\"Variavel\": ") + quoted(EnumName(FVariavel)) + ',') +
           line(QStringLiteral("\"Valor\": ") + DumpFloat(Valor()) + ',') +
           line(QStringLiteral("\"CodigoTabela\": ") + quoted(FCodigoTabela) + ',') +
           line(QStringLiteral("\"Nome\": ") + quoted(FNome) + ',') +
           line(QStringLiteral("\"Texto\": ") + quoted(FTexto) + ',') + QLatin1Char('}');
}
