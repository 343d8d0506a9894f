#pragma once

#include <cstdint>
#include <optional>

#include <QString>

#include "Domain/Model/NormKeys.h"
#include "Domain/Model/RecordEnums.h"
#include "Domain/Model/TMyObject.h"

// One norm-table comparison: the keys of the lookup (region, variable,
// population, hook subgroup, measured value) and the answer that the
// norm-table query fills in (table code, class name, interpretation text).
// Never stored; the setters mark nothing.
class TClassificacaoQuantitativa : public TMyObject {
public:
    TClassificacaoQuantitativa(TRegiao regiao, TVariavel variavel, TGrupoClassificacao grupo,
                               TSubGrupoClassificacao subGrupo, double valor);

    const QString &CodigoTabela() const { return FCodigoTabela; }
    void SetCodigoTabela(const QString &value) { FCodigoTabela = value; }
    TGrupoClassificacao Grupo() const { return FGrupo; }
    void SetGrupo(TGrupoClassificacao value) { FGrupo = value; }
    TSubGrupoClassificacao SubGrupo() const { return FSubGrupo; }
    void SetSubGrupo(TSubGrupoClassificacao value) { FSubGrupo = value; }
    const QString &Nome() const { return FNome; }
    void SetNome(const QString &value) { FNome = value; }
    TRegiao Regiao() const { return FRegiao; }
    void SetRegiao(TRegiao value) { FRegiao = value; }
    const QString &Texto() const { return FTexto; }
    void SetTexto(const QString &value) { FTexto = value; }
    TVariavel Variavel() const { return FVariavel; }
    void SetVariavel(TVariavel value) { FVariavel = value; }

    // The measured value with exactly one decimal, as the double nearest to
    // it (n / 10.0); NaN when a non-finite value was given.
    double Valor() const;
    // Takes the value to four decimals (ties to even) and then to one decimal
    // with Arredondar. A non-finite value is held as "not a number", which no
    // norm range contains. Raises EArgumentOutOfRangeException for a value
    // whose four-decimal form does not fit in 64 bits.
    void SetValor(double value);

    // Same key (see TMyObject), and the same answer and keys; two values held
    // as "not a number" are equal.
    bool Equals(const TMyObject *value) const override;
    QString ToString(int identity) const override;

private:
    QString FCodigoTabela;
    TGrupoClassificacao FGrupo;
    TSubGrupoClassificacao FSubGrupo;
    QString FNome;
    TRegiao FRegiao;
    QString FTexto;
    // Tenths; empty for "not a number".
    std::optional<std::int64_t> FValorDecimos;
    TVariavel FVariavel;
};
