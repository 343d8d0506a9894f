/*
 * Tests TMyList, an owning list of entities that keeps a second list of deleted items waiting for
 * the save. When removed, items with an ID move to that list, while items without one are freed at
 * once. TItem counts live instances, and the fixture requires zero at teardown, so every test also
 * proves there are no leaks or double frees. Fill creates items, with -1 meaning new, and then
 * clears the list's dirty flag so each test starts from a clean list.
 */
#include "Domain/Model/TMyList.h"

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "LocaleGuard.h"

namespace {

// An entity that counts its live instances, so every test can tell which
// items the list freed.
class TItem : public TMyObject {
public:
    // An id of -1 leaves the item new, with no ID. Any other id is set and the dirty flag cleared,
    // so the item looks loaded from storage.
    explicit TItem(int id = -1, double valor = 0) : FValor(valor) {
        ++Alive;
        if (id != -1) {
            SetID(id);
            SetIsDirty(false);
        }
    }
    ~TItem() override { --Alive; }

    double Valor() const { return FValor; }

    // Equal only when the base comparison holds and the other object is a TItem with the same
    // value.
    bool Equals(const TMyObject *value) const override {
        const auto *other = dynamic_cast<const TItem *>(value);
        return TMyObject::Equals(value) && other != nullptr && other->FValor == FValor;
    }

    QString ToString(int identity) const override {
        return DumpIndent(identity) + QStringLiteral("{ \"Valor\": %1 }").arg(DumpFloat(FValor));
    }

    static inline int Alive = 0;

private:
    double FValor;
};

class TItems : public TMyList<TItem> {
public:
    // Sort takes a three-way comparison: negative, zero or positive.
    void SortByValor() {
        Sort([](const TItem &a, const TItem &b) {
            return a.Valor() < b.Valor() ? -1 : (a.Valor() > b.Valor() ? 1 : 0);
        });
    }
};

class TMyListTest : public testing::Test {
protected:
    void SetUp() override { TItem::Alive = 0; }
    void TearDown() override { EXPECT_EQ(0, TItem::Alive) << "items leaked or freed twice"; }

    // Adds items with the given keys (-1 = new) and returns their addresses.
    static std::vector<TItem *> Fill(TItems &list, std::initializer_list<int> ids) {
        std::vector<TItem *> added;
        for (int id : ids) {
            // Each item's value equals its id, so stored and new items can be told apart by value
            // too.
            auto item = std::make_unique<TItem>(id, id);
            added.push_back(item.get());
            list.Add(std::move(item));
        }
        // Add marks the list dirty, so the flag is cleared to give each test a clean start.
        list.SetIsDirty(false);
        return added;
    }
};

// Add returns the new item's index: 0, then 1.
TEST_F(TMyListTest, AddAppendsMarksDirtyAndReturnsTheIndex) {
    TItems list;
    EXPECT_EQ(0, list.Add(std::make_unique<TItem>()));
    EXPECT_EQ(1, list.Add(std::make_unique<TItem>()));
    EXPECT_TRUE(list.IsDirty());
    EXPECT_EQ(2, list.Count());
    EXPECT_EQ(&list.Items(0), &list.First());
    EXPECT_EQ(&list.Items(1), &list.Last());
}

// Deleting the new item (-1) frees it at once. Deleting the stored one (7) moves it to the deleted
// list at the same address and keeps it alive.
TEST_F(TMyListTest, DeleteFreesANewItemAndParksAStoredOne) {
    TItems list;
    auto items = Fill(list, {-1, 7});
    list.Delete(0);
    EXPECT_EQ(1, TItem::Alive);
    EXPECT_EQ(0, list.DeletedCount());

    list.Delete(0);
    EXPECT_EQ(0, list.Count());
    ASSERT_EQ(1, list.DeletedCount());
    EXPECT_EQ(items[1], &list.DeletedItems(0));
    EXPECT_EQ(7, list.DeletedItems(0).ID());
    EXPECT_EQ(1, TItem::Alive);
}

// The deleted list receives the items last first: 3, 2, 1.
TEST_F(TMyListTest, DeleteAllParksStoredItemsInReverseOrder) {
    TItems list;
    auto items = Fill(list, {1, 2, 3});
    list.DeleteAll();
    EXPECT_EQ(0, list.Count());
    ASSERT_EQ(3, list.DeletedCount());
    EXPECT_EQ(items[2], &list.DeletedItems(0));
    EXPECT_EQ(items[1], &list.DeletedItems(1));
    EXPECT_EQ(items[0], &list.DeletedItems(2));
}

// Clear frees both the live items and those waiting in the deleted list.
TEST_F(TMyListTest, ClearFreesLiveAndWaitingItems) {
    TItems list;
    Fill(list, {1, 2, -1});
    list.Delete(0);
    list.Clear();
    EXPECT_EQ(0, list.Count());
    EXPECT_EQ(0, list.DeletedCount());
    EXPECT_EQ(0, TItem::Alive);
}

// DeletedDelete(1) frees the middle waiting item (ID 2) and shifts the next one up, leaving 3 then
// 1. ClearDeletedList frees the rest.
TEST_F(TMyListTest, ClearDeletedListAndDeletedDeleteFreeWaitingItems) {
    TItems list;
    auto items = Fill(list, {1, 2, 3});
    list.DeleteAll();
    list.DeletedDelete(1);
    EXPECT_EQ(2, TItem::Alive);
    EXPECT_EQ(items[2], &list.DeletedItems(0));
    EXPECT_EQ(items[0], &list.DeletedItems(1));
    list.ClearDeletedList();
    EXPECT_EQ(0, list.DeletedCount());
    EXPECT_EQ(0, TItem::Alive);
}

// Remove matches by address and returns the index the item had. After removing items[1], items[2]
// has moved to index 1, so both calls return 1. The stored item waits; the new one is freed.
TEST_F(TMyListTest, RemoveTakesOutByIdentity) {
    TItems list;
    auto items = Fill(list, {-1, 8, -1});
    EXPECT_EQ(1, list.Remove(items[1]));
    EXPECT_EQ(1, list.DeletedCount());
    EXPECT_EQ(1, list.Remove(items[2]));
    EXPECT_EQ(2, TItem::Alive);
    EXPECT_EQ(items[0], &list.Items(0));
}

// An item not in the list gives -1, and nothing is freed or parked; the stack objects here could
// not be freed anyway. The dirty flag is still set.
TEST_F(TMyListTest, RemoveOfAForeignItemChangesNothingButTheDirtyFlag) {
    TItems list;
    Fill(list, {1});
    TItem foreignStored(9);
    TItem foreignNew;
    EXPECT_EQ(-1, list.Remove(&foreignStored));
    EXPECT_EQ(-1, list.Remove(&foreignNew));
    EXPECT_EQ(1, list.Count());
    EXPECT_EQ(0, list.DeletedCount());
    EXPECT_TRUE(list.IsDirty());
}

// Only operations that change which items are live mark the list. Reordering and work on the
// deleted list leave the flag alone.
TEST_F(TMyListTest, WhichOperationsMarkTheList) {
    struct Case {
        const char *name;
        std::function<void(TItems &)> op;
        bool marks;
    };
    const std::vector<Case> cases = {
        {"Add", [](TItems &l) { l.Add(std::make_unique<TItem>()); }, true},
        {"Clear", [](TItems &l) { l.Clear(); }, true},
        {"Delete", [](TItems &l) { l.Delete(0); }, true},
        {"DeleteAll", [](TItems &l) { l.DeleteAll(); }, true},
        {"Remove", [](TItems &l) { l.Remove(&l.Items(1)); }, true},
        {"Exchange", [](TItems &l) { l.Exchange(0, 1); }, false},
        {"Move", [](TItems &l) { l.Move(0, 1); }, false},
        {"ClearDeletedList", [](TItems &l) { l.ClearDeletedList(); }, false},
        {"DeletedDelete", [](TItems &l) { l.DeletedDelete(0); }, false},
    };
    for (const Case &c : cases) {
        TItems list;
        Fill(list, {1, 2, 3});
        // Puts one item in the deleted list so that DeletedDelete(0) has something to free.
        list.Delete(2);
        list.SetIsDirty(false);
        c.op(list);
        EXPECT_EQ(c.marks, list.IsDirty()) << c.name;
    }
}

// Exchange swaps two positions. Move takes an item out and reinserts it at the target index,
// shifting the items in between.
TEST_F(TMyListTest, ExchangeAndMoveReorderLiveItems) {
    TItems list;
    auto items = Fill(list, {1, 2, 3, 4});
    list.Exchange(0, 3);
    EXPECT_EQ(items[3], &list.Items(0));
    EXPECT_EQ(items[0], &list.Items(3));
    list.Move(0, 2); // 4 2 3 1 -> 2 3 4 1
    EXPECT_EQ(items[1], &list.Items(0));
    EXPECT_EQ(items[2], &list.Items(1));
    EXPECT_EQ(items[3], &list.Items(2));
    list.Move(3, 0); // -> 1 2 3 4
    EXPECT_EQ(items[0], &list.Items(0));
    EXPECT_EQ(items[3], &list.Items(3));
}

// After Fill and Delete, one item is live and one waits, so index 1 is out of range for both. The
// flag stays false, so no failing call changed anything.
TEST_F(TMyListTest, BadIndexesRaiseTheListErrorAndChangeNothing) {
    TItems list;
    EXPECT_THROW(list.First(), EListError);
    EXPECT_THROW(list.Last(), EListError);
    Fill(list, {1, 2});
    list.Delete(1);
    list.SetIsDirty(false);
    EXPECT_THROW(list.Items(-1), EListError);
    EXPECT_THROW(list.Items(1), EListError);
    EXPECT_THROW(list.Delete(1), EListError);
    EXPECT_THROW(list.Exchange(0, 1), EListError);
    EXPECT_THROW(list.Move(1, 0), EListError);
    EXPECT_THROW(list.DeletedItems(1), EListError);
    EXPECT_THROW(list.DeletedDelete(1), EListError);
    EXPECT_EQ(1, list.Count());
    EXPECT_EQ(1, list.DeletedCount());
    EXPECT_FALSE(list.IsDirty());
}

// Capacity cannot go below Count. A request at or above Count gives at least that much.
TEST_F(TMyListTest, CapacityBelowTheCountIsRefused) {
    TItems list;
    Fill(list, {1, 2, 3});
    EXPECT_THROW(list.SetCapacity(2), EListError);
    list.SetCapacity(10);
    EXPECT_GE(list.Capacity(), 10);
    list.SetCapacity(3);
    EXPECT_GE(list.Capacity(), 3);
    EXPECT_EQ(3, list.Count());
}

// Equals compares live items pairwise, in order. A null argument gives false, and two empty lists
// are equal.
TEST_F(TMyListTest, EqualsComparesLiveItemsPairwise) {
    TItems a;
    TItems b;
    EXPECT_TRUE(a.Equals(&b)) << "two empty lists";
    EXPECT_FALSE(a.Equals(nullptr));
    Fill(a, {-1, -1});
    Fill(b, {-1, -1});
    EXPECT_TRUE(a.Equals(&a));
    EXPECT_TRUE(a.Equals(&b));
    // The stored item with ID 5 is added and then deleted from index 2, so it only waits and does
    // not count.
    b.Add(std::make_unique<TItem>(5));
    b.Delete(2);
    EXPECT_TRUE(a.Equals(&b)) << "waiting items take no part";
    b.Add(std::make_unique<TItem>(-1, 1.5));
    EXPECT_FALSE(a.Equals(&b)) << "counts differ";
    a.Add(std::make_unique<TItem>(-1, 2.5));
    EXPECT_FALSE(a.Equals(&b)) << "last items differ";
}

TEST_F(TMyListTest, SortOrdersLiveItemsByTheComparison) {
    TItems list;
    for (double v : {3.0, 1.0, 2.0})
        list.Add(std::make_unique<TItem>(-1, v));
    list.SortByValor();
    std::vector<double> values;
    for (const TItem &item : list)
        values.push_back(item.Valor());
    EXPECT_EQ((std::vector<double>{1.0, 2.0, 3.0}), values);
}

// An empty list dumps as "[]" whatever the indent level.
TEST_F(TMyListTest, DumpOfAnEmptyListIsBracketsAtAnyLevel) {
    TItems list;
    EXPECT_EQ(QStringLiteral("[]"), list.ToString(0));
    EXPECT_EQ(QStringLiteral("[]"), list.ToString(3));
}

// At level 1 each item goes on its own line with 4 spaces and the closing bracket gets 2, so each
// level adds two spaces. Lines end in CRLF, and every item but the last gets a comma. The deleted
// new item is gone from the output.
TEST_F(TMyListTest, DumpPutsOneItemPerLineOneLevelDeeper) {
    // Under pt_BR the values still print with a decimal point, so DumpFloat does not follow the
    // locale. The test fails rather than skips when the locale is absent.
    LocaleGuard locale("pt_BR.UTF-8");
    ASSERT_TRUE(locale.Ok()) << "the pt_BR.UTF-8 locale is not installed";
    TItems list;
    list.Add(std::make_unique<TItem>(-1, 1.5));
    list.Add(std::make_unique<TItem>(-1, 2.0));
    list.Delete(1);
    list.Add(std::make_unique<TItem>(-1, 10.25));
    EXPECT_EQ(QStringLiteral("[\r\n"
                             "    { \"Valor\": 1.5 },\r\n"
                             "    { \"Valor\": 10.25 }\r\n"
                             "  ]"),
              list.ToString(1));
}

// The list's destructor frees both the live items and the waiting one.
TEST_F(TMyListTest, DestroyingTheListFreesEveryItem) {
    {
        TItems list;
        Fill(list, {1, 2, -1});
        list.Delete(0);
        EXPECT_EQ(3, TItem::Alive);
    }
    EXPECT_EQ(0, TItem::Alive);
}

} // namespace
