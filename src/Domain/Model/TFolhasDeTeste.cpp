/*
 * Implements the sheet list's queries over live sheets and sheets pending deletion, and a change
 * counter that every mark moves on.
 */
#include "Domain/Model/TFolhasDeTeste.h"

#include <algorithm>

int TFolhasDeTeste::GetMaxSequencia() const {
    int maior = 0;
    for (const TFolhaDeTeste &folha : *this)
        maior = std::max(maior, folha.Sequencia());
    // Pending deletions count too: with live sheets 1 and 2 and a deleted 3, the result is 3.
    for (int i = 0; i < DeletedCount(); ++i)
        maior = std::max(maior, DeletedItems(i).Sequencia());
    return maior;
}

int TFolhasDeTeste::QuantidadeMargensSuperiores() const {
    return static_cast<int>(std::count_if(begin(), end(), [](const TFolhaDeTeste &folha) {
        return !folha.MargemSuperior().IsClear();
    }));
}

void TFolhasDeTeste::MarkDirty() {
    // The counter moves before the base mark, on every call.
    ++FAlteracoes;
    TMyList<TFolhaDeTeste>::MarkDirty();
}
