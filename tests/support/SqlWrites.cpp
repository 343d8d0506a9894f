/*
 * Hooks a profile trace on a raw SQLite handle and turns each finished statement into a short
 * label. Only inserts, updates, deletes and transaction commands are kept; reads are left out. The
 * object unhooks itself when it is destroyed.
 */
#include "SqlWrites.h"

#include <stdexcept>

#include <sqlite3.h>

#include <QRegularExpression>

SqlWrites::SqlWrites(sqlite3 *db) : FDb(db) {
    // this is passed as the context, so the static callback can reach the object.
    if (sqlite3_trace_v2(FDb, SQLITE_TRACE_PROFILE, &SqlWrites::Trace, this) != SQLITE_OK)
        throw std::runtime_error("sqlite3_trace_v2 failed");
}

SqlWrites::~SqlWrites() {
    // A zero mask with a null callback stops tracing, so SQLite never calls back into a destroyed
    // object.
    sqlite3_trace_v2(FDb, 0, nullptr, nullptr);
}

// Called once each time a statement has run; the statement's own start event
// would come again for every trigger or foreign-key subprogram it enters.
int SqlWrites::Trace(unsigned /*type*/, void *context, void *statement, void * /*nanoseconds*/) {
    static const QRegularExpression escrita(
        QStringLiteral(R"(^\s*(?:(INSERT)\s+INTO|(UPDATE)|(DELETE)\s+FROM)\s+(\w+))"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression transacao(QStringLiteral(R"(^\s*(BEGIN|COMMIT|ROLLBACK)\b)"),
                                              QRegularExpression::CaseInsensitiveOption);
    const QString texto = QString::fromUtf8(sqlite3_sql(static_cast<sqlite3_stmt *>(statement)));
    auto *self = static_cast<SqlWrites *>(context);
    if (const QRegularExpressionMatch m = escrita.match(texto); m.hasMatch()) {
        // Only one of the three verb groups can match; the others capture empty text, so joining
        // them yields the verb. For example, "insert into Palo (...)" gives "INSERT Palo".
        const QString verbo = m.captured(1) + m.captured(2) + m.captured(3);
        self->FWrites.append(verbo.toUpper() + QLatin1Char(' ') + m.captured(4));
    } else if (const QRegularExpressionMatch t = transacao.match(texto); t.hasMatch()) {
        self->FWrites.append(t.captured(1).toUpper());
    }
    return 0;
}
