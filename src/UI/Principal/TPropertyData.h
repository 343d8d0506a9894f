#pragma once

#include <cstdint>

#include <QString>

// The kind of value a node of the group tree holds; the editor it gets
// depends on it. Every group node is vtString.
enum TValueType : std::uint8_t { vtNone, vtString, vtPickString, vtNumber, vtPickNumber, vtMemo, vtDate };

// What a node of the group tree holds.
struct TPropertyData {
    // The group's key.
    int Id = 0;
    // The parent group's key; 0 for a top-level group.
    int PaiId = 0;
    TValueType ValueType = vtNone;
    // The group's name.
    QString Value;
    // Set by the editor when it changed Value; a changed name is shown bold
    // until the tree is rebuilt.
    bool Changed = false;
};
