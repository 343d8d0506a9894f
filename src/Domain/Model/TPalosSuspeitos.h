#pragma once

#include <memory>
#include <vector>

#include "Domain/Model/TPaloSuspeito.h"

// The review list of suspect strokes with its cursor. It owns its entries
// (removing or clearing frees them) and never frees a stroke. Every move of
// the cursor marks the entry it lands on as Verificado.
class TPalosSuspeitos {
    using Storage = std::vector<std::unique_ptr<TPaloSuspeito>>;

public:
    class Iterator {
    public:
        explicit Iterator(Storage::const_iterator it) : FIt(it) {}
        TPaloSuspeito &operator*() const { return **FIt; }
        Iterator &operator++() {
            ++FIt;
            return *this;
        }
        bool operator==(const Iterator &other) const { return FIt == other.FIt; }

    private:
        Storage::const_iterator FIt;
    };

    TPalosSuspeitos() = default;
    ~TPalosSuspeitos();
    TPalosSuspeitos(const TPalosSuspeitos &) = delete;
    TPalosSuspeitos &operator=(const TPalosSuspeitos &) = delete;

    int Count() const { return static_cast<int>(FList.size()); }
    // Raises EArgumentOutOfRangeException outside 0..Count-1.
    TPaloSuspeito &GetItems(int index) const;
    Iterator begin() const { return Iterator(FList.cbegin()); }
    Iterator end() const { return Iterator(FList.cend()); }

    // The cursor; -1 for no current entry.
    int Posicao() const { return FPosicao; }

    // Frees every entry; the cursor goes to -1.
    void Clear();
    // Resets the cursor, then takes the entry out and frees it. Returns the
    // index it had, or -1 (freeing nothing) when it is not in the list.
    int Remove(TPaloSuspeito *item);

    // The cursor moves: each raises EArgumentOutOfRangeException, leaving the
    // cursor as it was, on an empty list. Next stays on the last entry and
    // Previous on the first; after Clear or Remove both start at the first.
    TPaloSuspeito &First();
    TPaloSuspeito &Last();
    TPaloSuspeito &Next();
    TPaloSuspeito &Previous();

    // Every entry has been shown; true for an empty list.
    bool TodosForamVerificados() const;

private:
    friend class TPaloSuspeito;

    // Appends without moving the cursor; returns the new index.
    int Add(std::unique_ptr<TPaloSuspeito> item);
    TPaloSuspeito &MoverPara(int posicao);

    Storage FList;
    int FPosicao = -1;
};
