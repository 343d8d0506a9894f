#pragma once

#include <memory>

#include <QString>

#include <gtest/gtest.h>

#include "Infra/Repository/TDAOConnectionWithMigration.h"
#include "Infra/Repository/TDAOFacade.h"
#include "TempDatabase.h"

// A main database built by the real migration, its connection open and the
// facade made on it.
class MainDatabase : public testing::Test {
protected:
    MainDatabase();

    // What the sqlite3 command prints for sql, without the last line break.
    QString Sql(const QString &sql) const;
    // Empties the candidate tables of the demonstration rows.
    void RemoveDemonstrationRows() const;

    TempDatabase FDb;
    std::shared_ptr<TDAOConnectionWithMigration> FConnection;
    std::unique_ptr<TDAOFacade> FFacade;
};
