/*
 * Sums the strokes of each interval over every stroke set of every sheet and adds one message when
 * any interval ends with none.
 */
#include "App/TQuantidadeMinimaPalosValidator.h"

#include <algorithm>
#include <array>

#include "Domain/Model/TAvaliacao.h"
#include "Domain/Model/TFolhasDeTeste.h"
#include "Domain/Model/TResultadoAvaliacao.h"

void TQuantidadeMinimaPalosValidator::Validate(const TAvaliacao &avaliacao,
                                               QStringList &mensagens) {
    constexpr int kTempos = TResultadoAvaliacao::kTempos;
    // palos[i] holds interval i + 1. A set whose interval lies outside 1..kTempos is skipped, so
    // it cannot satisfy the rule for any interval.
    std::array<int, kTempos> palos{};
    for (const TFolhaDeTeste &folha : avaliacao.FolhasDeTeste())
        for (const TConjuntoDePalos &conjunto : folha.ConjuntoDePalosLista())
            if (conjunto.Tempo() >= 1 && conjunto.Tempo() <= kTempos)
                palos[static_cast<std::size_t>(conjunto.Tempo() - 1)] += conjunto.Palos().Count();
    if (std::find(palos.begin(), palos.end(), 0) != palos.end())
        Adicionar(mensagens, QStringLiteral("*"),
                  QStringLiteral("Deve haver pelo menos um palo por tempo."));
}
