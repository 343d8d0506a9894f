/*
 * Re-encodes, through an ISQLiteDriver, the text columns of the rows a query selects, when they
 * hold Windows-1252 rather than UTF-8. ConvertToUTF8 prepares the caller's query and update
 * statements and checks that their widths match. Inside BEGIN and COMMIT it hands both to
 * ConvertRows, which steps the query and runs the update only for rows where some text was
 * converted. On any failure, both statements are finalised and the transaction is rolled back
 * before the error goes on.
 */
#include "Infra/Migration/TSQLiteUtil.h"

#include <vector>

#include "Domain/Model/PlatformExceptions.h"
#include "Domain/Model/TextEncoding.h"

namespace {

// A text made only of bytes below 0x80 is the same in both encodings, so only texts with a high
// byte need the UTF-8 test.
bool HasHighByte(const QByteArray &bytes) {
    for (const char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80)
            return true;
    return false;
}

} // namespace

TSQLiteUtil::TSQLiteUtil(std::shared_ptr<ISQLiteDriver> sqliteDriver) : FDriver(std::move(sqliteDriver)) {}

void TSQLiteUtil::Close() { FDriver->Close(); }

void TSQLiteUtil::Open(const QString &databaseName) { FDriver->Open(databaseName); }

void TSQLiteUtil::ConvertToUTF8(const QByteArray &queryStmt, const QByteArray &updateStmt) {
    TSQLiteStmt query = FDriver->Prepare(queryStmt);
    TSQLiteStmt update = nullptr;
    bool inTransaction = false;
    try {
        update = FDriver->Prepare(updateStmt);
        const int columns = FDriver->ColumnCounts(query);
        // The update binds the key as parameter 1 and each other column after it, so it needs as
        // many parameters as the query has columns; a query of id, a, b gives 3 columns and needs
        // 3 parameters.
        WUMO_ASSERT(FDriver->BindParamCount(update) == columns,
                    QStringLiteral("Sqls de conversao para UTF8 inválidos"));
        FDriver->Execute(QByteArrayLiteral("BEGIN;"));
        inTransaction = true;
        ConvertRows(query, update, columns);
        FDriver->Finalize(query);
        query = nullptr;
        FDriver->Finalize(update);
        update = nullptr;
        FDriver->Execute(QByteArrayLiteral("COMMIT;"));
    } catch (...) {
        // Both statements go before the rollback; their own errors and the
        // rollback's would only hide the failure in flight.
        for (TSQLiteStmt stmt : {query, update}) {
            if (stmt == nullptr)
                continue;
            try {
                FDriver->Finalize(stmt);
            } catch (...) {
            }
        }
        if (inTransaction) {
            try {
                FDriver->Execute(QByteArrayLiteral("ROLLBACK;"));
            } catch (...) {
            }
        }
        throw;
    }
}

void TSQLiteUtil::ConvertRows(TSQLiteStmt query, TSQLiteStmt update, int columns) {
    // There is one slot per non-key column, since column 0 is the key. A query of zero columns
    // gets an empty vector instead of a negative size.
    std::vector<std::optional<QByteArray>> values(static_cast<std::size_t>(columns > 0 ? columns - 1 : 0));
    while (FDriver->Step(query)) {
        const qint64 id = FDriver->ColumnAsInt(query, 0);
        bool rewrite = false;
        for (int i = 1; i < columns; ++i) {
            std::optional<QByteArray> value = FDriver->ColumnAsText(query, i);
            // A NULL stays NULL. A text with a high byte that is not valid UTF-8 is read as
            // Windows-1252 and written back as UTF-8; the lone byte 0xE9, for example, becomes
            // 0xC3 0xA9.
            if (value && HasHighByte(*value) && !IsValidUtf8(*value)) {
                value = DecodeWindows1252(*value).toUtf8();
                rewrite = true;
            }
            values[static_cast<std::size_t>(i - 1)] = std::move(value);
        }
        // A row whose texts all stand unchanged is skipped, which is why a second run writes
        // nothing.
        if (!rewrite)
            continue;
        // The statement is reset before it is bound again, and every parameter is rebound, so no
        // value from the previous row is carried over.
        FDriver->Reset(update);
        FDriver->BindInt(update, 1, id);
        for (int i = 1; i < columns; ++i) {
            const std::optional<QByteArray> &value = values[static_cast<std::size_t>(i - 1)];
            if (value)
                FDriver->BindText(update, i + 1, *value);
            else
                FDriver->BindNull(update, i + 1);
        }
        FDriver->Execute(update);
    }
}
