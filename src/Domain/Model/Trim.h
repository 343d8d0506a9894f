#pragma once

#include <QString>

// The text without its leading and trailing blanks, where a blank is any
// character up to U+0020 (spaces, tabs, line breaks and the other control
// characters), as entity setters and validators trim what the user typed.
QString Trim(const QString &text);
