#pragma once

#include <span>

// One schema statement and the error text raised when it fails.
struct TMigrationStatement {
    const char *Sql;
    const char *ErrorMessage;
};

// The statements that a version runs inside its transaction, in order; empty
// for the versions that only record their number and for version 26, whose
// statements depend on the columns present (see below).
std::span<const TMigrationStatement> VersionStatements(int versao);

// Version 26: the resolution column of the sheets, added when missing.
extern const TMigrationStatement kAddDPIColumn;
// Version 26 also runs the lot-number statements of version 25 when the
// lot-number column is missing.
std::span<const TMigrationStatement> LotNumberStatements();
