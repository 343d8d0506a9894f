/*
 * Holds the dirty flag and the four event handlers, firing each handler only when one is set.
 */
#include "Domain/Model/TAbstractObject.h"

TAbstractObject::~TAbstractObject() = default;

// The flag is set first, so the handler already sees the object dirty.
void TAbstractObject::DoChange() {
    FIsDirty = true;
    Fire(FOnChange);
}

void TAbstractObject::MarkDirty() { FIsDirty = true; }

void TAbstractObject::DoDelete() { Fire(FOnDelete); }

void TAbstractObject::DoInsert() { Fire(FOnInsert); }

void TAbstractObject::DoUpdate() { Fire(FOnUpdate); }

QString TAbstractObject::ToString(int) const { return {}; }

void TAbstractObject::Fire(const TNotifyEvent &event) {
    if (event)
        event(this);
}
