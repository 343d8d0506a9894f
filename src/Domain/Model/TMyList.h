#pragma once

#include <algorithm>
#include <functional>
#include <iterator>
#include <memory>
#include <type_traits>
#include <vector>

#include "Domain/Model/PlatformExceptions.h"
#include "Domain/Model/TAbstractObject.h"
#include "Domain/Model/TMyObject.h"
#include "Domain/Model/TraceDump.h"

// The owning list of entities. It owns its live items and, until the next
// save, the stored items taken out of it (the deleted list), so that the
// saving service can delete their rows. A new item taken out is freed at once.
// Changes mark only the list; no owner hears of them.
template <typename T>
class TMyList : public TAbstractObject {
    static_assert(std::is_base_of_v<TMyObject, T>, "TMyList holds TMyObject descendants");

    using Storage = std::vector<std::unique_ptr<T>>;

public:
    // Iterates the live items as references, in list order.
    class Iterator {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = T *;
        using reference = T &;

        Iterator() = default;
        explicit Iterator(typename Storage::const_iterator it) : FIt(it) {}
        T &operator*() const { return **FIt; }
        T *operator->() const { return FIt->get(); }
        Iterator &operator++() {
            ++FIt;
            return *this;
        }
        Iterator operator++(int) { return Iterator(FIt++); }
        Iterator &operator--() {
            --FIt;
            return *this;
        }
        difference_type operator-(const Iterator &other) const { return FIt - other.FIt; }
        Iterator operator+(difference_type n) const { return Iterator(FIt + n); }
        bool operator==(const Iterator &other) const { return FIt == other.FIt; }

    private:
        typename Storage::const_iterator FIt;
    };

    TMyList() = default;
    ~TMyList() override {
        FreeAll(FList);
        FreeAll(FDeletedList);
    }

    int Count() const { return static_cast<int>(FList.size()); }

    int Capacity() const { return static_cast<int>(FList.capacity()); }
    void SetCapacity(int value) {
        if (value < Count())
            RaiseListCapacityError(value);
        if (value < Capacity())
            FList.shrink_to_fit();
        FList.reserve(static_cast<std::size_t>(value));
    }

    T &Items(int index) const {
        CheckIndex(FList, index);
        return *FList[static_cast<std::size_t>(index)];
    }
    T &operator[](int index) const { return Items(index); }
    T &First() const { return Items(0); }
    T &Last() const { return Items(Count() - 1); }

    int DeletedCount() const { return static_cast<int>(FDeletedList.size()); }
    T &DeletedItems(int index) const {
        CheckIndex(FDeletedList, index);
        return *FDeletedList[static_cast<std::size_t>(index)];
    }

    Iterator begin() const { return Iterator(FList.cbegin()); }
    Iterator end() const { return Iterator(FList.cend()); }

    // Appends the item, marks the list dirty and returns its index. No
    // duplicate test.
    virtual int Add(std::unique_ptr<T> item) {
        WUMO_ASSERT(item != nullptr, QStringLiteral("Item nulo adicionado à lista."));
        FList.push_back(std::move(item));
        MarkDirty();
        return Count() - 1;
    }

    // Frees every live and every waiting item; waiting deletions are forgotten.
    virtual void Clear() {
        FreeAll(FList);
        FreeAll(FDeletedList);
        MarkDirty();
    }

    // Takes the live item at `index` out: a new item is freed, a stored one
    // waits in the deleted list.
    virtual void Delete(int index) {
        CheckIndex(FList, index);
        TakeOut(static_cast<std::size_t>(index));
        MarkDirty();
    }

    // Deletes every live item from the last to the first, so stored items
    // reach the deleted list in reverse list order.
    virtual void DeleteAll() {
        for (int i = Count() - 1; i >= 0; --i)
            Delete(i);
    }

    // Frees the waiting item at `index`; does not mark the list.
    virtual void DeletedDelete(int index) {
        CheckIndex(FDeletedList, index);
        auto item = std::move(FDeletedList[static_cast<std::size_t>(index)]);
        FDeletedList.erase(FDeletedList.begin() + index);
    }

    // True for this same list, or one whose live items are pairwise Equals.
    virtual bool Equals(const TMyList<T> *value) const {
        if (value == this)
            return true;
        if (value == nullptr || value->Count() != Count())
            return false;
        for (std::size_t i = 0; i < FList.size(); ++i)
            if (!FList[i]->Equals(value->FList[i].get()))
                return false;
        return true;
    }

    // Delete for the given object, found by identity. Returns the index it
    // had, or -1 when it is not a live item (then nothing is freed or parked,
    // but the list is still marked dirty).
    virtual int Remove(T *item) {
        const int index = IndexOf(item);
        if (index >= 0)
            TakeOut(static_cast<std::size_t>(index));
        MarkDirty();
        return index;
    }

    // Frees every waiting item; does not mark the list. Called after the
    // waiting rows were deleted.
    void ClearDeletedList() { FreeAll(FDeletedList); }

    void Exchange(int index1, int index2) {
        CheckIndex(FList, index1);
        CheckIndex(FList, index2);
        std::swap(FList[static_cast<std::size_t>(index1)], FList[static_cast<std::size_t>(index2)]);
    }

    void Move(int curIndex, int newIndex) {
        CheckIndex(FList, curIndex);
        CheckIndex(FList, newIndex);
        auto from = FList.begin() + curIndex;
        auto to = FList.begin() + newIndex;
        if (curIndex < newIndex)
            std::rotate(from, from + 1, to + 1);
        else
            std::rotate(to, from, from + 1);
    }

    int IndexOf(const T *obj) const {
        for (std::size_t i = 0; i < FList.size(); ++i)
            if (FList[i].get() == obj)
                return static_cast<int>(i);
        return -1;
    }

    // "[]" when empty, otherwise one item dump per line at level identity + 1.
    QString ToString(int identity) const override {
        if (FList.empty())
            return QStringLiteral("[]");
        QString text = QStringLiteral("[") + kDumpLineBreak;
        for (std::size_t i = 0; i < FList.size(); ++i) {
            text += FList[i]->ToString(identity + 1);
            if (i + 1 < FList.size())
                text += QLatin1Char(',');
            text += kDumpLineBreak;
        }
        return text + DumpIndent(identity) + QLatin1Char(']');
    }

protected:
    // Sorts the live items by a comparison returning <0, 0 or >0; not stable.
    void Sort(const std::function<int(const T &, const T &)> &compare) {
        std::sort(FList.begin(), FList.end(),
                  [&compare](const std::unique_ptr<T> &a, const std::unique_ptr<T> &b) {
                      return compare(*a, *b) < 0;
                  });
    }

private:
    static void CheckIndex(const Storage &list, int index) {
        if (index < 0 || static_cast<std::size_t>(index) >= list.size())
            RaiseListIndexError(index);
    }

    // Frees the items after the container has let go of them, so that an
    // item's destructor never sees itself in the list.
    static void FreeAll(Storage &list) {
        Storage items = std::move(list);
        list.clear();
        items.clear();
    }

    // Takes the live item at `index` out of the live list; a stored item
    // moves to the deleted list, a new one is freed. Room in the deleted list
    // is made first, so a failed allocation changes nothing.
    void TakeOut(std::size_t index) {
        const bool park = !FList[index]->IsNew();
        if (park && FDeletedList.size() == FDeletedList.capacity())
            FDeletedList.reserve(std::max<std::size_t>(4, 2 * FDeletedList.capacity()));
        auto item = std::move(FList[index]);
        FList.erase(FList.begin() + static_cast<std::ptrdiff_t>(index));
        if (park)
            FDeletedList.push_back(std::move(item));
    }

    Storage FDeletedList;
    Storage FList;
};
