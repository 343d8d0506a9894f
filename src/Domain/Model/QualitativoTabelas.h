#pragma once

#include <array>
#include <cstdint>

#include <QString>

// The fifteen groups of the qualitative checklist; the ordinal is the
// NumeroGrupo of a group's stored answer.
enum TGrupoQualitativo : std::uint8_t {
    gqProdutividade,
    gqGrafico,
    gqDistanciaPalos,
    gqInclinacaoPalos,
    gqTamanhoPalos,
    gqDirecaoLinhas,
    gqDistanciaLinhas,
    gqMargemEsquerda,
    gqMargemDireita,
    gqPressaoQualidade,
    gqIrregularidade,
    gqOutrasIrregularidades,
    gqOrganizacao,
    gqEmotividade,
    gqGanchos
};
inline constexpr int kGrupoQualitativoCount = 15;

// A table of option names or report texts of one group: entry i belongs to
// option i; 31 is the largest option count.
using TMyArray = std::array<QString, 31>;
using PMyArray = const TMyArray *;

// The title of a group, such as "Gráfico de Rendimento".
QString NomeDoGrupoQualitativo(TGrupoQualitativo grupo);
// How many options the group offers.
int QuantidadeDeOpcoesDoGrupo(TGrupoQualitativo grupo);
// The group's option names.
const TMyArray &OpcoesDoGrupo(TGrupoQualitativo grupo);
// The group's report texts, one per option (empty for the option that none
// of the others applies); for gqEmotividade its four level texts, from
// "Muito Aumentada" down to "Diminuída".
const TMyArray &LaudosDoGrupo(TGrupoQualitativo grupo);
