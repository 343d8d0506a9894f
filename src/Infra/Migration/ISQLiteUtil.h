#pragma once

#include <QByteArray>
#include <QString>

// Re-encodes stored texts to UTF-8 on a raw connection of its own.
class ISQLiteUtil {
public:
    virtual ~ISQLiteUtil() = default;
    virtual void Close() = 0;
    // queryStmt selects the key and then n text columns of one table;
    // updateStmt writes them back, the key as ?1 and the k-th text as ?(k+1).
    virtual void ConvertToUTF8(const QByteArray &queryStmt, const QByteArray &updateStmt) = 0;
    virtual void Open(const QString &databaseName) = 0;
};
