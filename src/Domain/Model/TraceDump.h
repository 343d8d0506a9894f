#pragma once

#include <QString>

// Pieces of the indented, JSON-like trace dumps that entities return from
// ToString. They are written for the trace log only and never parsed, but
// must not depend on the user's locale.

// Lines of a dump are joined by CR LF.
inline const QString kDumpLineBreak = QStringLiteral("\r\n");

// The indentation of level `identity`: two spaces per level.
QString DumpIndent(int identity);

// "%g" with the en-US settings: the shortest general form with up to 15
// significant digits, a point as decimal separator, no thousands separator
// (2.5 -> "2.5", 100 -> "100", 0.1 + 0.2 -> "0.3").
QString DumpFloat(double value);

// "true" or "false".
QString DumpBool(bool value);
