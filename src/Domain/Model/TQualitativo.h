#pragma once

#include <cstdint>

#include <QString>

#include "Domain/Model/TMyObject.h"

class TQualitativoLista;

// The bit of a multiple-choice option in an answer's value: bit (opcao
// modulo 32), as the value is a 32-bit set.
std::uint32_t BitDaOpcao(int opcao);

// The stored answer of one group of the qualitative checklist: for a
// single-choice group the index of the chosen option, for a multiple-choice
// group a set with bit i for option i. A new answer holds -1 (no answer yet).
class TQualitativo : public TMyObject {
public:
    // Builds an answer and appends it to `lista` (which marks the list, not
    // the answer). If the list cannot take it, it is freed and the error
    // reaches the caller.
    static TQualitativo &Create(TQualitativoLista &lista);

    // The group, as the ordinal of TGrupoQualitativo.
    int NumeroGrupo() const { return FNumeroGrupo; }
    void SetNumeroGrupo(int value);
    int ValorGrupo() const { return FValorGrupo; }
    void SetValorGrupo(int value);
    TQualitativoLista &QualitativoLista() const { return FQualitativoLista; }

    // Reading and changing one option's bit of the value in place; the
    // changes do not mark the answer.
    bool IsMultiplaEscolhaSet(int opcao) const;
    void SetMultiplaEscolha(int opcao);
    void ResetMultiplaEscolha(int opcao);

    // Same key (see TMyObject), same group and value.
    bool Equals(const TMyObject *value) const override;
    QString ToString(int identity) const override;

private:
    explicit TQualitativo(TQualitativoLista &lista);

    int FNumeroGrupo = 0;
    int FValorGrupo = -1;
    TQualitativoLista &FQualitativoLista;
};
