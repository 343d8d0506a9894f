#pragma once

#include "Domain/Model/AppExceptions.h"

// A failure that SQLite itself reports through the SQLite layer (a statement
// that does not compile, a constraint, a locked or unreadable file). The
// message is SQLite's own text.
WUMO_DECLARE_EXCEPTION(ESqliteError, EAppAbstractException)
