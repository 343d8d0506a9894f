/*
 * Stores the row key, marking the object dirty only on a change, and compares objects by identity
 * or by key.
 */
#include "Domain/Model/TMyObject.h"

void TMyObject::SetID(int value) {
    if (value == FID)
        return;
    FID = value;
    MarkDirty();
}

bool TMyObject::Equals(const TMyObject *value) const {
    if (value == this)
        return true;
    return value != nullptr && value->FID == FID;
}
