#pragma once

#include <utility>

#include <QString>

#include "Domain/Model/TAbstractObject.h"
#include "Domain/Model/Trim.h"

// The setter kinds of the record entities. None fires OnChange: a change
// only marks the entity dirty.

// A text differing from the stored one is stored trimmed and marks the
// entity; an equal text (compared untrimmed) does nothing.
inline void SetTrimmedText(TAbstractObject &entity, QString &field, const QString &value) {
    if (value == field)
        return;
    field = Trim(value);
    entity.MarkDirty();
}

// A value differing from the stored one is stored and marks the entity.
template <typename T> void SetComparedValue(TAbstractObject &entity, T &field, T value) {
    if (value == field)
        return;
    field = std::move(value);
    entity.MarkDirty();
}

// The value is stored and marks the entity even when it is the same.
template <typename T> void SetUnconditionalValue(TAbstractObject &entity, T &field, T value) {
    field = std::move(value);
    entity.MarkDirty();
}
