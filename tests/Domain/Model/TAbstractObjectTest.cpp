/*
 * Tests the change-tracking base object and TMyObject. TAbstractObject keeps a dirty flag and four
 * optional handlers: DoChange sets the flag and then calls OnChange, MarkDirty sets it without
 * calling anything, and DoInsert, DoUpdate and DoDelete call only their own handler. TMyObject
 * adds an ID, where -1 means not stored, an owner pointer and Equals.
 */
#include "Domain/Model/TAbstractObject.h"

#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

#include "Domain/Model/TMyObject.h"

namespace {

TEST(TAbstractObject, DoChangeMarksDirtyBeforeFiringOncePerCall) {
    TAbstractObject o;
    std::vector<bool> dirtyWhenFired;
    o.SetOnChange([&](TAbstractObject *sender) {
        EXPECT_EQ(&o, sender);
        // Recording IsDirty inside the handler shows the flag is already set when OnChange runs,
        // on every call.
        dirtyWhenFired.push_back(sender->IsDirty());
    });
    o.DoChange();
    o.DoChange();
    EXPECT_EQ((std::vector<bool>{true, true}), dirtyWhenFired);
}

TEST(TAbstractObject, MarkDirtyFiresNothing) {
    TAbstractObject o;
    int fired = 0;
    o.SetOnChange([&](TAbstractObject *) { ++fired; });
    o.MarkDirty();
    EXPECT_TRUE(o.IsDirty());
    EXPECT_EQ(0, fired);
}

TEST(TAbstractObject, PersistenceEventsFireTheirOwnHandlerAndChangeNothing) {
    TAbstractObject o;
    std::vector<std::string> fired;
    o.SetOnInsert([&](TAbstractObject *) { fired.push_back("insert"); });
    o.SetOnUpdate([&](TAbstractObject *) { fired.push_back("update"); });
    o.SetOnDelete([&](TAbstractObject *) { fired.push_back("delete"); });
    o.DoInsert();
    o.DoUpdate();
    o.DoDelete();
    EXPECT_EQ((std::vector<std::string>{"insert", "update", "delete"}), fired);
    EXPECT_FALSE(o.IsDirty());
}

TEST(TAbstractObject, UnassignedEventsAreNotFired) {
    TAbstractObject o;
    // An unassigned handler is skipped, not called.
    EXPECT_NO_THROW(o.DoChange());
    EXPECT_NO_THROW(o.DoInsert());
    EXPECT_NO_THROW(o.DoUpdate());
    EXPECT_NO_THROW(o.DoDelete());
    // A bare object converts to an empty text.
    EXPECT_EQ(QString(), o.ToString(2));
}

TEST(TAbstractObject, HandlerExceptionsReachTheCaller) {
    TAbstractObject o;
    o.SetOnInsert([](TAbstractObject *) { throw std::runtime_error("disco cheio"); });
    o.SetOnChange([](TAbstractObject *) { throw std::runtime_error("owner"); });
    EXPECT_THROW(o.DoInsert(), std::runtime_error);
    EXPECT_THROW(o.DoChange(), std::runtime_error);
    // The flag was set before the throwing handler ran, so the failed call still leaves the object
    // marked.
    EXPECT_TRUE(o.IsDirty());
}

TEST(TMyObject, NewObjectIsUnstoredAndClean) {
    TMyObject o;
    EXPECT_EQ(-1, o.ID());
    EXPECT_TRUE(o.IsNew());
    EXPECT_FALSE(o.IsDirty());
    EXPECT_EQ(nullptr, o.Owner());
}

TEST(TMyObject, SettingTheIdMarksDirtyOnlyOnAChange) {
    TMyObject o;
    // SetID compares first: setting the current -1 again is no change and leaves the object clean.
    o.SetID(-1);
    EXPECT_FALSE(o.IsDirty());
    o.SetID(5);
    EXPECT_TRUE(o.IsDirty());
    EXPECT_FALSE(o.IsNew());
    EXPECT_EQ(5, o.ID());
}

TEST(TMyObject, OwnerIsAPlainStore) {
    TMyObject owner;
    TMyObject part;
    part.SetOwner(&owner);
    EXPECT_EQ(&owner, part.Owner());
    // SetOwner neither marks the object nor fires anything.
    EXPECT_FALSE(part.IsDirty());
}

TEST(TMyObject, EqualsComparesIdentityThenKey) {
    TMyObject a;
    TMyObject b;
    // Equals is false for null, true for the same object, and otherwise compares IDs, so two
    // unstored objects both holding -1 are equal.
    EXPECT_FALSE(a.Equals(nullptr));
    EXPECT_TRUE(a.Equals(&a));
    EXPECT_TRUE(a.Equals(&b)) << "two new objects share the key -1";
    a.SetID(3);
    b.SetID(4);
    EXPECT_FALSE(a.Equals(&b));
    b.SetID(3);
    EXPECT_TRUE(a.Equals(&b));
}

} // namespace
