#include "Domain/Model/TFolhasDeTeste.h"

#include <algorithm>
#include <utility>

int TFolhasDeTeste::GetMaxSequencia() const {
    int maior = 0;
    for (const TFolhaDeTeste &folha : *this)
        maior = std::max(maior, folha.Sequencia());
    for (int i = 0; i < DeletedCount(); ++i)
        maior = std::max(maior, DeletedItems(i).Sequencia());
    return maior;
}

int TFolhasDeTeste::QuantidadeMargensSuperiores() const {
    return static_cast<int>(std::count_if(begin(), end(), [](const TFolhaDeTeste &folha) {
        return !folha.MargemSuperior().IsClear();
    }));
}

int TFolhasDeTeste::Add(std::unique_ptr<TFolhaDeTeste> item) {
    ++FAlteracoes;
    return TMyList<TFolhaDeTeste>::Add(std::move(item));
}

void TFolhasDeTeste::Clear() {
    ++FAlteracoes;
    TMyList<TFolhaDeTeste>::Clear();
}

void TFolhasDeTeste::Delete(int index) {
    ++FAlteracoes;
    TMyList<TFolhaDeTeste>::Delete(index);
}

int TFolhasDeTeste::Remove(TFolhaDeTeste *item) {
    ++FAlteracoes;
    return TMyList<TFolhaDeTeste>::Remove(item);
}
