/*
 * Maps schooling levels to their texts and back through one table indexed by ordinal, built once
 * on first use.
 */
#include "Domain/Model/RecordEnums.h"

#include <array>

namespace {

const std::array<QString, kGrauDeInstrucaoCount> &TextosGrauDeInstrucao() {
    static const std::array<QString, kGrauDeInstrucaoCount> textos = {
        QStringLiteral("Ensino Fundamental Incompleto"),
        QStringLiteral("Ensino Fundamental Completo"),
        QStringLiteral("Ensino Médio Incompleto"),
        QStringLiteral("Ensino Médio Completo"),
        QStringLiteral("Ensino Superior Incompleto"),
        QStringLiteral("Ensino Superior Completo"),
        QString(),
    };
    return textos;
}

} // namespace

QString GrauDeInstrucaoToText(TGrauDeInstrucao value) {
    // std::array::at throws std::out_of_range for an ordinal of seven or more.
    return TextosGrauDeInstrucao().at(value);
}

std::optional<TGrauDeInstrucao> TextToGrauDeInstrucao(const QString &text) {
    const auto &textos = TextosGrauDeInstrucao();
    // A linear scan; the empty text matches the last entry, giNaoInformado.
    for (std::size_t i = 0; i < textos.size(); ++i)
        if (textos[i] == text)
            return static_cast<TGrauDeInstrucao>(i);
    return std::nullopt;
}
