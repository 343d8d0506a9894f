#pragma once

#include <cstdint>

#include <QString>

// The keys of a norm-table lookup: the classified variable, the population
// and the hook subgroup.

// The twelve classified variables.
enum TVariavel : std::uint8_t {
    vaProdutividade,
    vaNOR,
    vaDistanciaPalos,
    vaInclinacaoPalos,
    vaTamanhoPalos,
    vaDistanciaLinhas,
    vaMargemEsquerda,
    vaMargemDireita,
    vaMargemSuperior,
    vaDirecaoLinhas,
    vaGancho,
    vaImpulsividade
};
inline constexpr int kVariavelCount = 12;

// The norm population: the whole sample, by sex, by schooling.
enum TGrupoClassificacao : std::uint8_t {
    gcAmostraTotal,
    gcFeminino,
    gcMasculino,
    gcEnsinoFundamental,
    gcEnsinoMedio,
    gcEnsinoSuperior
};

// The hook subgroup; sgcNaoSeAplica for every variable but the hooks.
enum TSubGrupoClassificacao : std::uint8_t {
    sgcNaoSeAplica,
    sgcGanchoTotal,
    sgcGanchoSuperiorEsquerdo,
    sgcGanchoSuperiorDireito,
    sgcGanchoInferirEsquerdo,
    sgcGanchoInferirDireito,
    sgcGanchoT1,
    sgcGanchoT2,
    sgcGanchoT3,
    sgcGanchoT4,
    sgcGanchoT5
};
inline constexpr int kSubGrupoClassificacaoCount = 11;

// The identifier of a value as declared, such as "vaNOR"; an ordinal outside
// the enumeration gives its digits.
QString EnumName(TVariavel value);
QString EnumName(TGrupoClassificacao value);
QString EnumName(TSubGrupoClassificacao value);
