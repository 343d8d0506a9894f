#pragma once

#include <cstdint>
#include <optional>

#include <QString>

// The enumerations that the records, the norm lookup and the forms share.
// The ordinal of each value is its position; some are stored by ordinal, so
// the order must never change.

// Examinee's sex.
enum TSexo : std::uint8_t { sNaoInformado, sMasculino, sFeminino };

// Schooling level; the ordinal indexes the schooling texts.
enum TGrauDeInstrucao : std::uint8_t {
    giFundamentalIncompleto,
    giFundamentalCompleto,
    giMedioIncompleto,
    giMedioCompleto,
    giSuperiorIncompleto,
    giSuperiorCompleto,
    giNaoInformado
};
inline constexpr int kGrauDeInstrucaoCount = 7;

// Whether the evaluation is complete.
enum TStatusAvaliacao : std::uint8_t { saIncompleta, saCompleta };

// Test applied to one examinee or to a group.
enum TTipoAplicacao : std::uint8_t { taIndividual, taColetiva };

// Which norm population the results are compared with.
enum TTipoTabelaQuantitativa : std::uint8_t { ttqAmostraTotal, ttqEscolaridade, ttqSexo };

// Norm region: rgLegado is the older single norm table, the others the
// regional tables.
enum TRegiao : std::uint8_t {
    rgLegado,
    rgGeral,
    rgSul,
    rgSudeste,
    rgCentroOeste,
    rgNordeste,
    rgNorte
};

// How hooks are assessed: not chosen, only in the qualitative checklist, by
// total count, by count per hook type, by count per interval.
enum TTipoAnaliseGancho : std::uint8_t {
    tagNaoInformado,
    tagQualitativo,
    tagQuantitativoTotal,
    tagQuantitativoPorTipo,
    tagQuantitativoPorTempo
};

// The text under which a schooling level is stored and shown, such as
// "Ensino Médio Completo"; empty for giNaoInformado.
QString GrauDeInstrucaoToText(TGrauDeInstrucao value);

// The schooling level whose text equals `text` exactly (case-sensitive,
// untrimmed), the empty text giving giNaoInformado; nothing when no text
// matches.
std::optional<TGrauDeInstrucao> TextToGrauDeInstrucao(const QString &text);

// The identifier of a region as declared, such as "rgGeral"; an ordinal
// outside the enumeration gives its digits.
QString EnumName(TRegiao value);
