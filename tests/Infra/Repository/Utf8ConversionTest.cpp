/*
 * Tests the step of migration 24 that rewrites old Windows-1252 texts as UTF-8 through
 * TSQLiteUtil::ConvertToUTF8. That call takes a SELECT whose first column is ID and an UPDATE that
 * binds ID as ?1 and the other columns, in the same order, as ?2 onward. The fixture stops a
 * database at version 23, adds mixed rows and puts triggers in place that log every UPDATE into
 * Escritas, so each test can see exactly which rows were written. It also checks how TSQLiteDriver
 * fails on a file it cannot open, and that an in-memory database skips the conversion.
 */
#include "Infra/Migration/TSQLiteUtil.h"

#include <gtest/gtest.h>

#include "Domain/Model/AppExceptions.h"
#include "Infra/Migration/TSQLiteDriver.h"
#include "Infra/Repository/TDAOConnectionWithMigration.h"
#include "TempDatabase.h"

namespace {

// A database stopped just before the conversion, with one old-style row
// next to rows the conversion must leave alone, and a log of every write.
class Utf8Conversion : public testing::Test {
protected:
    // The UPDATEs of Avaliacao and Grupo run before the triggers are created, so Escritas starts
    // empty and records only the conversion's own writes.
    void SetUp() override {
        FDb.MigrateTo(23);
        FDb.Sqlite3(QStringLiteral(
            "INSERT INTO Candidato (ID, Nome, CPF, Idade, Naturalidade, Sexo, GrauDeInstrucao, "
            "UtilizaAlgumMedicamento, MedicamentosUtilizados) VALUES "
            // Windows-1252 name, 7-bit birthplace, empty medication text.
            "(3, CAST(X'4A6FE36F' AS TEXT), '1', 30, 'Santos', 'M', '', 'N', ''), "
            // Already UTF-8, NULL medication.
            "(4, 'João', '1', 30, 'São Paulo', 'M', '', 'N', NULL), "
            // 7-bit only.
            "(5, 'Joao', '1', 30, 'Santos', 'M', '', 'N', NULL), "
            // One UTF-8 text and one Windows-1252 text.
            "(6, 'João', '1', 30, CAST(X'53E36F205061756C6F' AS TEXT), 'M', '', 'N', NULL);"
            "UPDATE Avaliacao SET PsicologoResponsavel = '', OutroMotivo = CAST(X'9361E7E3' AS TEXT) WHERE ID = 2;"
            "UPDATE Grupo SET NomeGrupo = CAST(X'4772757061E7E36F' AS TEXT);"
            "CREATE TABLE Escritas (Tabela, ID);"
            "CREATE TRIGGER EscritaCandidato AFTER UPDATE ON Candidato BEGIN INSERT INTO Escritas VALUES "
            "('Candidato', NEW.ID); END;"
            "CREATE TRIGGER EscritaAvaliacao AFTER UPDATE ON Avaliacao BEGIN INSERT INTO Escritas VALUES "
            "('Avaliacao', NEW.ID); END;"
            "CREATE TRIGGER EscritaGrupo AFTER UPDATE ON Grupo BEGIN INSERT INTO Escritas VALUES ('Grupo', NEW.ID); "
            "END;"
            "CREATE TRIGGER EscritaFolha AFTER UPDATE ON FolhaDeTeste BEGIN INSERT INTO Escritas VALUES "
            "('FolhaDeTeste', NEW.ID); END;"));
    }

    // Ordering by rowid gives the writes in the order they happened, one "Tabela ID" per line.
    QString Writes() const {
        return FDb.Sqlite3(QStringLiteral("SELECT Tabela || ' ' || ID FROM Escritas ORDER BY rowid;"));
    }

    // Opens the file on its own TSQLiteUtil, separate from FDb's connection, and closes it after a
    // single conversion.
    static void Convert(const QString &path, const QByteArray &query, const QByteArray &update) {
        TSQLiteUtil util(std::make_shared<TSQLiteDriver>());
        util.Open(path);
        util.ConvertToUTF8(query, update);
        util.Close();
    }

    TempDatabase FDb;
};

TEST_F(Utf8Conversion, RewritesOnlyRowsWithOldTextsAndWritesBackExactlyWhatItRead) {
    // Only Grupo 1, Avaliacao 2 and Candidato rows 3 and 6 hold old texts, so they are the only
    // writes; rows 4 and 5, already UTF-8 or 7-bit only, are never written.
    FDb.MigrateTo(24);

    EXPECT_EQ(QStringLiteral("Grupo 1\nAvaliacao 2\nCandidato 3\nCandidato 6\n"), Writes());
    // Row 3 keeps '' and rows 4 to 6 keep NULL for the medication text, so an empty text and NULL
    // each come back exactly as they were read.
    EXPECT_EQ(QStringLiteral("3|'João'|'Santos'|''\n4|'João'|'São Paulo'|NULL\n5|'Joao'|'Santos'|NULL\n"
                             "6|'João'|'São Paulo'|NULL\n"),
              FDb.Sqlite3(QStringLiteral("SELECT ID, quote(Nome), quote(Naturalidade), quote(MedicamentosUtilizados) "
                                         "FROM Candidato WHERE ID > 2 ORDER BY ID;")));
    EXPECT_EQ(QStringLiteral("''|'“açã'|NULL|'Pesquisa'\n"),
              FDb.Sqlite3(QStringLiteral("SELECT quote(PsicologoResponsavel), quote(OutroMotivo), quote(Observacao), "
                                         "quote(MotivoAvaliacao) FROM Avaliacao WHERE ID = 2;")));
    EXPECT_EQ(QStringLiteral("Grupação\n"), FDb.Sqlite3(QStringLiteral("SELECT NomeGrupo FROM Grupo;")));
    EXPECT_EQ(QStringLiteral("24\n"), FDb.Sqlite3(QStringLiteral("SELECT max(NumVersao) FROM Versao;")));

    // Running the Candidato conversion again over converted rows adds no write, because no row
    // holds an old text any more.
    Convert(FDb.Path(), "SELECT ID, Nome, Naturalidade, GrauDeInstrucao, MedicamentosUtilizados FROM Candidato",
            "UPDATE Candidato SET Nome = ?2, Naturalidade = ?3, GrauDeInstrucao = ?4, MedicamentosUtilizados = ?5 "
            "WHERE ID = ?1");
    EXPECT_EQ(QStringLiteral("Grupo 1\nAvaliacao 2\nCandidato 3\nCandidato 6\n"), Writes());
}

// The Recusa trigger aborts every UPDATE on Candidato, so the conversion fails with SQLite's
// message appended. The model version stays 23, and once the trigger is dropped, migrating to 30
// runs the conversion again and converts rows 3 and 6.
TEST_F(Utf8Conversion, AFailingConversionStopsVersion24BeforeItsTransactionAndRunsAgainNextTime) {
    FDb.Sqlite3(QStringLiteral("CREATE TRIGGER Recusa BEFORE UPDATE ON Candidato BEGIN SELECT RAISE(ABORT, 'nao'); "
                               "END;"));
    const auto connection = FDb.Connection(30);
    try {
        connection->Connect();
        FAIL() << "no error";
    } catch (const ESqLiteException &e) {
        EXPECT_EQ(QStringLiteral("Falha ao converter para UTF-8. [constraint failed]"), e.Message());
    }
    EXPECT_EQ(23, connection->GetModelVersion());
    connection->Disconnect();

    FDb.Sqlite3(QStringLiteral("DROP TRIGGER Recusa;"));
    FDb.MigrateTo(30);
    EXPECT_EQ(QStringLiteral("3|João|Santos\n6|João|São Paulo\n"),
              FDb.Sqlite3(QStringLiteral("SELECT ID, Nome, Naturalidade FROM Candidato WHERE ID IN (3, 6);")));
}

// The SELECT reads three columns while the UPDATE binds only ?1 and ?2, so the pair is refused
// with EAssertionFailed before any row is read, and nothing is written.
TEST_F(Utf8Conversion, StatementsThatDoNotMatchAreRefusedBeforeAnyRowIsRead) {
    TSQLiteUtil util(std::make_shared<TSQLiteDriver>());
    util.Open(FDb.Path());
    try {
        util.ConvertToUTF8("SELECT ID, Nome, Naturalidade FROM Candidato", "UPDATE Candidato SET Nome = ?2 WHERE ID = ?1");
        FAIL() << "no error";
    } catch (const EAssertionFailed &e) {
        EXPECT_EQ(QStringLiteral("Sqls de conversao para UTF8 inválidos"), e.Message());
    }
    // Closing succeeds only when both statements were finalised.
    util.Close();
    EXPECT_EQ(QString(), Writes());
}

// The WHERE ID < 0 selects no row, so the UPDATE never runs.
TEST_F(Utf8Conversion, ATableWithoutRowsWritesNothing) {
    Convert(FDb.Path(), "SELECT ID, NomeGrupo FROM Grupo WHERE ID < 0", "UPDATE Grupo SET NomeGrupo = ?2 WHERE ID = ?1");
    EXPECT_EQ(QString(), Writes());
}

// The TempDatabase is never migrated, and the driver's open is expected to fail with SQLite's
// message and to leave no file at the path.
TEST(TSQLiteDriver, RaisesOnAFileThatCannotBeOpened) {
    const TempDatabase db;
    TSQLiteDriver driver;
    try {
        driver.Open(db.Path());
        FAIL() << "no error";
    } catch (const ESqLiteException &e) {
        EXPECT_EQ(QStringLiteral("Falha ao converter para UTF-8. [unable to open database file]"), e.Message());
    }
    EXPECT_FALSE(QFile::exists(db.Path()));
}

// With a null conversion factory and ":memory:", the connection still reaches version 30.
TEST(Migration, AnInMemoryDatabaseSkipsTheConversion) {
    const auto connection = MakeMainConnection(QStringLiteral(":memory:"), 30, nullptr);
    connection->Connect();
    EXPECT_EQ(30, connection->GetModelVersion());
}

} // namespace
