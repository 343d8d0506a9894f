/*
 * Turns an SQLite result code into an exception. The mask keeps the primary code, so extended busy
 * codes count as busy too.
 */
#include "Infra/Repository/ESqliteError.h"

#include <sqlite3.h>

std::exception_ptr SqliteError(int code, const QString &message) {
    if ((code & 0xFF) == SQLITE_BUSY)
        return std::make_exception_ptr(EBancoDeDadosEmUso(message));
    return std::make_exception_ptr(ESqliteError(message));
}
