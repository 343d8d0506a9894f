#pragma once

#include <exception>

#include <QString>

#include "Domain/Model/AppExceptions.h"

// A failure that SQLite itself reports through the SQLite layer (a statement
// that does not compile, a constraint, an unreadable file). The message is
// SQLite's own text.
WUMO_DECLARE_EXCEPTION(ESqliteError, EAppAbstractException)

// SQLite's failure of the result code (primary or extended) with its
// message: EBancoDeDadosEmUso when another connection kept the file locked
// for longer than this one waits, ESqliteError otherwise.
std::exception_ptr SqliteError(int code, const QString &message);
