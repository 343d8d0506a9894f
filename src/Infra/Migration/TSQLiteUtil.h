#pragma once

#include <memory>

#include "Infra/Migration/ISQLiteDriver.h"
#include "Infra/Migration/ISQLiteUtil.h"

// Rewrites in UTF-8 every row that holds a text in the 8-bit Windows-1252
// code page of older databases; texts already in UTF-8 are left as they are,
// so a second run writes nothing. Each call runs in one transaction of the
// raw connection.
class TSQLiteUtil : public ISQLiteUtil {
public:
    explicit TSQLiteUtil(std::shared_ptr<ISQLiteDriver> sqliteDriver);

    void Close() override;
    void ConvertToUTF8(const QByteArray &queryStmt, const QByteArray &updateStmt) override;
    void Open(const QString &databaseName) override;

private:
    void ConvertRows(TSQLiteStmt query, TSQLiteStmt update, int columns);

    std::shared_ptr<ISQLiteDriver> FDriver;
};
