#pragma once

#include <functional>

#include <QString>

class TAbstractObject;

// A notification: called with the object that fires it.
using TNotifyEvent = std::function<void(TAbstractObject *sender)>;

// Change tracking and the four persistence events. Owners attach a handler to
// OnChange of each part they own; the persistence layer fires OnInsert,
// OnUpdate and OnDelete after a statement that affected exactly one row and
// clears IsDirty. A handler's exception propagates to the caller unchanged.
//
// Objects are neither copyable nor movable: handlers and back-references hold
// their addresses.
class TAbstractObject {
public:
    TAbstractObject() = default;
    virtual ~TAbstractObject();
    TAbstractObject(const TAbstractObject &) = delete;
    TAbstractObject &operator=(const TAbstractObject &) = delete;

    bool IsDirty() const { return FIsDirty; }
    void SetIsDirty(bool value) { FIsDirty = value; }

    // Sets IsDirty and fires OnChange.
    virtual void DoChange();
    // Sets IsDirty only.
    virtual void MarkDirty();
    virtual void DoDelete();
    virtual void DoInsert();
    virtual void DoUpdate();

    // The indented trace dump at level `identity`; empty unless overridden.
    virtual QString ToString(int identity) const;

    const TNotifyEvent &OnChange() const { return FOnChange; }
    void SetOnChange(TNotifyEvent handler) { FOnChange = std::move(handler); }
    const TNotifyEvent &OnDelete() const { return FOnDelete; }
    void SetOnDelete(TNotifyEvent handler) { FOnDelete = std::move(handler); }
    const TNotifyEvent &OnInsert() const { return FOnInsert; }
    void SetOnInsert(TNotifyEvent handler) { FOnInsert = std::move(handler); }
    const TNotifyEvent &OnUpdate() const { return FOnUpdate; }
    void SetOnUpdate(TNotifyEvent handler) { FOnUpdate = std::move(handler); }

private:
    void Fire(const TNotifyEvent &event);

    bool FIsDirty = false;
    TNotifyEvent FOnChange;
    TNotifyEvent FOnDelete;
    TNotifyEvent FOnInsert;
    TNotifyEvent FOnUpdate;
};
