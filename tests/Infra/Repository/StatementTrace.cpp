/*
 * Records the SQL text of each statement SQLite starts on one connection by installing a trace
 * callback on its handle. The constructor registers Record with FStatements as its context. The
 * destructor removes the callback only if the connection still holds the same handle.
 */
#include "StatementTrace.h"

#include <stdexcept>

#include <sqlite3.h>

#include "Infra/Repository/SqliteConnection.h"

namespace {

// With SQLITE_TRACE_STMT, SQLite passes the prepared statement. Its text is trimmed so that the
// keyword checks in CountStartingWith see the first word.
int Record(unsigned, void *context, void *statement, void *) {
    const char *text = sqlite3_sql(static_cast<sqlite3_stmt *>(statement));
    static_cast<QStringList *>(context)->append(QString::fromUtf8(text != nullptr ? text : "").trimmed());
    return 0;
}

} // namespace

StatementTrace::StatementTrace(SqliteConnection &connection) : FConnection(connection), FHandle(connection.Handle()) {
    if (sqlite3_trace_v2(FHandle, SQLITE_TRACE_STMT, &Record, &FStatements) != SQLITE_OK)
        throw std::runtime_error("no statement trace");
}

StatementTrace::~StatementTrace() {
    if (FConnection.Handle() == FHandle)
        sqlite3_trace_v2(FHandle, 0, nullptr, nullptr);
}

int StatementTrace::Writes() const {
    return CountStartingWith(QStringLiteral("INSERT")) + CountStartingWith(QStringLiteral("UPDATE")) +
           CountStartingWith(QStringLiteral("DELETE"));
}

// The match ignores case, so "insert into" also counts.
int StatementTrace::CountStartingWith(const QString &keyword) const {
    int count = 0;
    for (const QString &statement : FStatements)
        count += statement.startsWith(keyword, Qt::CaseInsensitive) ? 1 : 0;
    return count;
}
