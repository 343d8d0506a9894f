/*
 * Implements the review list of suspect entries and its cursor. The list owns the entries: Remove
 * and Clear free them and set the cursor to -1, while Add leaves the cursor alone. First, Last,
 * Next and Previous all go through MoverPara, which moves the cursor and marks the entry it lands
 * on as Verificado.
 */
#include "Domain/Model/TPalosSuspeitos.h"

#include <algorithm>

#include "Domain/Model/PlatformExceptions.h"

namespace {

// Frees the entries after the container has let go of them.
void LiberarTodos(std::vector<std::unique_ptr<TPaloSuspeito>> &lista) {
    // The member vector is emptied before any entry is destroyed, so each destructor, which
    // unlinks its entry from the stroke, runs while the list already holds nothing.
    auto entradas = std::move(lista);
    lista.clear();
    entradas.clear();
}

} // namespace

TPalosSuspeitos::~TPalosSuspeitos() { LiberarTodos(FList); }

TPaloSuspeito &TPalosSuspeitos::GetItems(int index) const {
    if (index < 0 || index >= Count())
        throw EArgumentOutOfRangeException(
            QStringLiteral("Índice fora dos limites (%1)").arg(index));
    return *FList[static_cast<std::size_t>(index)];
}

int TPalosSuspeitos::Add(std::unique_ptr<TPaloSuspeito> item) {
    FList.push_back(std::move(item));
    return Count() - 1;
}

void TPalosSuspeitos::Clear() {
    LiberarTodos(FList);
    FPosicao = -1;
}

int TPalosSuspeitos::Remove(TPaloSuspeito *item) {
    // The cursor resets even when the item is not found.
    FPosicao = -1;
    const auto it = std::find_if(FList.begin(), FList.end(),
                                 [item](const auto &entrada) { return entrada.get() == item; });
    if (it == FList.end())
        return -1;
    const auto index = static_cast<int>(it - FList.begin());
    // The entry is held until the end of the scope and freed after erase, so its destructor runs
    // once the list no longer holds it.
    const std::unique_ptr<TPaloSuspeito> entrada = std::move(*it);
    FList.erase(it);
    return index;
}

TPaloSuspeito &TPalosSuspeitos::MoverPara(int posicao) {
    // The empty check comes before the cursor is set, so a failure leaves the cursor unchanged. On
    // a non-empty list, the callers pass only indexes from 0 to Count-1.
    if (FList.empty())
        throw EArgumentOutOfRangeException(
            QStringLiteral("A lista de Palos Suspeitas está vazia"));
    FPosicao = posicao;
    TPaloSuspeito &entrada = *FList[static_cast<std::size_t>(posicao)];
    entrada.SetVerificado(true);
    return entrada;
}

TPaloSuspeito &TPalosSuspeitos::First() { return MoverPara(0); }

TPaloSuspeito &TPalosSuspeitos::Last() { return MoverPara(Count() - 1); }

TPaloSuspeito &TPalosSuspeitos::Next() {
    // With 3 entries, Next from -1 goes to 0. From 2 it calls Last, stays at 2 and marks that
    // entry again.
    return FPosicao >= Count() - 1 ? Last() : MoverPara(FPosicao + 1);
}

TPaloSuspeito &TPalosSuspeitos::Previous() {
    // From -1 or from 0, Previous goes through First and lands on entry 0.
    return FPosicao <= 0 ? First() : MoverPara(FPosicao - 1);
}

bool TPalosSuspeitos::TodosForamVerificados() const {
    // all_of is true on an empty range.
    return std::all_of(FList.begin(), FList.end(),
                       [](const auto &entrada) { return entrada->Verificado(); });
}
