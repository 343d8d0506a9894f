// The declared identifiers of the enumerations that the trace dumps and the
// norm classification messages print.

#include <array>
#include <cstddef>

#include "Domain/Model/NormKeys.h"
#include "Domain/Model/RecordEnums.h"

namespace {

// Looks up the identifier by ordinal; an ordinal past the table prints as its number instead of
// indexing out of bounds.
template <std::size_t N>
QString NameOf(const std::array<const char *, N> &names, unsigned ordinal) {
    return ordinal < N ? QString::fromLatin1(names[ordinal]) : QString::number(ordinal);
}

} // namespace

// The enumerator's value indexes this table, so the names must follow the declaration order of
// TRegiao.
QString EnumName(TRegiao value) {
    static constexpr std::array<const char *, 7> names = {
        "rgLegado", "rgGeral", "rgSul", "rgSudeste", "rgCentroOeste", "rgNordeste", "rgNorte"};
    return NameOf(names, value);
}

// Sizing the array by kVariavelCount makes a name list longer than the enumeration fail to
// compile; order must follow TVariavel's declaration.
QString EnumName(TVariavel value) {
    static constexpr std::array<const char *, kVariavelCount> names = {
        "vaProdutividade",   "vaNOR",           "vaDistanciaPalos",
        "vaInclinacaoPalos", "vaTamanhoPalos",  "vaDistanciaLinhas",
        "vaMargemEsquerda",  "vaMargemDireita", "vaMargemSuperior",
        "vaDirecaoLinhas",   "vaGancho",        "vaImpulsividade"};
    return NameOf(names, value);
}

// Indexed by the TGrupoClassificacao value, so the order must follow its declaration.
QString EnumName(TGrupoClassificacao value) {
    static constexpr std::array<const char *, 6> names = {"gcAmostraTotal", "gcFeminino",
                                                          "gcMasculino",    "gcEnsinoFundamental",
                                                          "gcEnsinoMedio",  "gcEnsinoSuperior"};
    return NameOf(names, value);
}

// Sized by kSubGrupoClassificacaoCount like the variable table, and indexed by the enumerator's
// value.
QString EnumName(TSubGrupoClassificacao value) {
    static constexpr std::array<const char *, kSubGrupoClassificacaoCount> names = {
        "sgcNaoSeAplica",
        "sgcGanchoTotal",
        "sgcGanchoSuperiorEsquerdo",
        "sgcGanchoSuperiorDireito",
        "sgcGanchoInferirEsquerdo",
        "sgcGanchoInferirDireito",
        "sgcGanchoT1",
        "sgcGanchoT2",
        "sgcGanchoT3",
        "sgcGanchoT4",
        "sgcGanchoT5"};
    return NameOf(names, value);
}
