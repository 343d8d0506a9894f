#pragma once

#include "Domain/Model/TAbstractObject.h"

// Base of every persistent entity and of the drawable geometry: the row key
// (-1 while not stored) and a non-owning reference to the object holding it.
class TMyObject : public TAbstractObject {
public:
    TMyObject() = default;

    int ID() const { return FID; }
    // Stores the key; marks dirty only when it changes.
    void SetID(int value);

    TMyObject *Owner() const { return FOwner; }
    void SetOwner(TMyObject *value) { FOwner = value; }

    bool IsNew() const { return FID == -1; }

    // True for this same object, or for another with the same ID. Entities
    // override it to also require their own class and equal fields.
    virtual bool Equals(const TMyObject *value) const;

private:
    int FID = -1;
    TMyObject *FOwner = nullptr;
};
