#pragma once

#include <memory>

#include "Infra/Repository/TDAOConnection.h"

class IMigrationFactory;

// The connection to the main database: every connect also brings the schema
// to the required version. A file that does not exist is created and built;
// an existing file that is empty or fails SQLite's quick check is refused
// with a business error naming it, before anything reads or writes it; so is
// a file that another program keeps locked, as in use (never as damaged), and
// another program's database (one that holds tables but no version table of
// this program), which is left closed and untouched. A failing migration puts
// the file back as it was and leaves the connection open on it.
class TDAOConnectionWithMigration : public TDAOConnection {
public:
    TDAOConnectionWithMigration(std::shared_ptr<IMigrationFactory> migrationFactory, int versionRequired);

    void Connect() override;
    // True when the last Connect found the file holding nothing (a file it
    // created, or an SQLite file with no table yet): whatever the database
    // holds now was made by that connect.
    bool BancoNovo() const { return FBancoNovo; }

    // True when SQLite's quick check finds the open file sound; a file that
    // is not an SQLite database at all is not. A file locked by another
    // program raises EBancoDeDadosEmUso.
    static bool PassesQuickCheck(SqliteConnection &connection);

private:
    // True when the database holds a table, view, index or trigger.
    bool TemObjetos();
    void Migrar();

    std::shared_ptr<IMigrationFactory> FMigrationFactory;
    int FVersionRequired;
    bool FBancoNovo = false;
};
