#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include "Domain/Model/AppExceptions.h"
#include "ExceptionMessage.h"
#include "Infra/Migration/IMigrationFactory.h"
#include "Infra/Migration/TAbstractMigration.h"
#include "Infra/Repository/SqliteConnection.h"
#include "Infra/Repository/TDAOConnectionWithMigration.h"
#include "InstalledProgramFolder.h"
#include "LimiteDeTamanhoDeArquivo.h"
#include "TempDatabase.h"
#include "TestFiles.h"
#include "TravaDoBanco.h"

namespace {

void Overwrite(const QString &path, qint64 offset, const QByteArray &bytes) {
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite) || !file.seek(offset) || file.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write");
}

struct DamageCase {
    const char *Name;
    // What the file is turned into before the connect.
    void (*Damage)(const TempDatabase &db);
    const char *State;
};

// An existing main database that is empty or damaged is refused before
// anything reads or writes it: never rebuilt into a fresh one.
class DamagedMainDatabase : public testing::TestWithParam<DamageCase> {};

TEST_P(DamagedMainDatabase, IsRefusedNamingTheFileAndLeftByteIdentical) {
    const TempDatabase db;
    GetParam().Damage(db);
    const QByteArray before = FileSha256(db.Path());
    const auto connection = db.Connection(30);
    EXPECT_EQ(QStringLiteral("O arquivo do banco de dados [%1] está %2. Restaure uma cópia de segurança.")
                  .arg(db.Path(), QString::fromUtf8(GetParam().State)),
              ExceptionMessage<EAppBusinessException>([&] { connection->Connect(); }));
    EXPECT_FALSE(connection->Connection().IsOpen());
    EXPECT_EQ(before, FileSha256(db.Path()));
    EXPECT_EQ(QStringList{QStringLiteral("Wumo.dat")}, QDir(db.Folder()).entryList(QDir::Files | QDir::Hidden));
}

INSTANTIATE_TEST_SUITE_P(
    File, DamagedMainDatabase,
    testing::Values(DamageCase{"Empty", [](const TempDatabase &db) { Overwrite(db.Path(), 0, {}); }, "vazio"},
                    DamageCase{"GarbagePage",
                               [](const TempDatabase &db) {
                                   db.MigrateTo(30);
                                   Overwrite(db.Path(), 2 * 4096, QByteArray(4096, '\xA5'));
                               },
                               "danificado"},
                    DamageCase{"NotSQLite",
                               [](const TempDatabase &db) { Overwrite(db.Path(), 0, QByteArray(8192, 'x')); },
                               "danificado"}),
    [](const testing::TestParamInfo<DamageCase> &info) { return std::string(info.param.Name); });

// A database that another connection or program keeps locked past the wait
// is refused as in use, never as damaged, closed and left byte-identical;
// one at an older version is not migrated either.
TEST(MainDatabase, AFileLockedPastTheWaitIsRefusedAsInUseAndLeftAsItIs) {
    const struct {
        const char *Nome;
        int Versao;
        // Holds the file's lock for as long as it lives.
        std::function<std::shared_ptr<void>(const QString &arquivo)> Travar;
    } casos[] = {
        {"another connection of this process", 30,
         [](const QString &arquivo) -> std::shared_ptr<void> {
             auto outra = std::make_shared<SqliteConnection>();
             outra->Open(arquivo, SqliteOpenMode::ReadWriteCreate);
             if (!outra->ExecuteDirect(QStringLiteral("BEGIN EXCLUSIVE;")))
                 throw std::runtime_error("BEGIN EXCLUSIVE failed");
             return outra;
         }},
        {"another program", 30,
         [](const QString &arquivo) -> std::shared_ptr<void> {
             return std::make_shared<TravaDoBanco>(arquivo, QStringLiteral("BEGIN EXCLUSIVE;"));
         }},
        {"another program, at an older version", 27,
         [](const QString &arquivo) -> std::shared_ptr<void> {
             return std::make_shared<TravaDoBanco>(arquivo, QStringLiteral("BEGIN EXCLUSIVE;"));
         }},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.Nome);
        const TempDatabase db;
        db.MigrateTo(caso.Versao);
        const QByteArray before = FileSha256(db.Path());
        const auto connection = db.Connection(30);
        connection->Connection().SetEsperaPorBloqueio(std::chrono::milliseconds(100));
        {
            const std::shared_ptr<void> trava = caso.Travar(db.Path());
            EXPECT_EQ(QStringLiteral("O banco de dados [%1] está em uso por outro programa. Feche-o e inicie o "
                                     "Wumo novamente.")
                          .arg(db.Path()),
                      ExceptionMessage<EAppBusinessException>([&] { connection->Connect(); }));
            EXPECT_FALSE(connection->Connection().IsOpen());
        }
        EXPECT_EQ(before, FileSha256(db.Path()));
        EXPECT_EQ(QStringList{QStringLiteral("Wumo.dat")}, QDir(db.Folder()).entryList(QDir::Files | QDir::Hidden));
        // Once the other side lets go, the same connection opens the file.
        connection->Connect();
        EXPECT_EQ(30, connection->GetModelVersion());
    }
}

// Another program's database is refused, closed and left byte-identical,
// never built into this program's; an SQLite file that holds nothing yet is
// built as a new one.
TEST(MainDatabase, AnotherProgramsDatabaseIsRefusedAndLeftAsItIs) {
    const auto sql = [](const char *texto) {
        return [texto](const TempDatabase &db) {
            db.Sqlite3(QString::fromUtf8(texto));
        };
    };
    const struct {
        const char *Nome;
        std::function<void(const TempDatabase &)> Preparar;
    } casos[] = {
        {"tables of its own", sql("CREATE TABLE Cliente (ID INTEGER PRIMARY KEY, Nome TEXT); "
                                  "INSERT INTO Cliente (Nome) VALUES ('Ana');")},
        {"a table named Versao of its own", sql("CREATE TABLE Versao (Numero INTEGER);")},
        {"a view only", sql("CREATE VIEW Hoje AS SELECT date('now');")},
        {"the norm database",
         [](const TempDatabase &db) {
             const InstalledProgramFolder pasta;
             ASSERT_TRUE(QFile::copy(pasta.NormDatabase(), db.Path()));
         }},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.Nome);
        const TempDatabase db;
        caso.Preparar(db);
        const QByteArray before = FileSha256(db.Path());
        const auto connection = db.Connection(30);
        EXPECT_EQ(QStringLiteral("O arquivo [%1] não é um banco de dados do Wumo. Verifique o arquivo indicado em "
                                 "DATFile no Wumo.ini.")
                      .arg(db.Path()),
                  ExceptionMessage<EAppBusinessException>([&] { connection->Connect(); }));
        EXPECT_FALSE(connection->Connection().IsOpen());
        EXPECT_EQ(before, FileSha256(db.Path()));
        EXPECT_EQ(QStringList{QStringLiteral("Wumo.dat")}, QDir(db.Folder()).entryList(QDir::Files | QDir::Hidden));
    }

    const TempDatabase vazio;
    vazio.Sqlite3(QStringLiteral("CREATE TABLE x (a); DROP TABLE x;"));
    ASSERT_LT(0, QFileInfo(vazio.Path()).size());
    const auto connection = vazio.Connection(30);
    connection->Connect();
    EXPECT_EQ(30, connection->GetModelVersion());
}

TEST(MainDatabase, AMissingFileIsCreatedAndBuilt) {
    const TempDatabase db;
    const auto connection = db.Connection(30);
    connection->Connect();
    EXPECT_EQ(30, connection->GetModelVersion());
    EXPECT_EQ(QStringList{QStringLiteral("Wumo.dat")}, QDir(db.Folder()).entryList(QDir::Files | QDir::Hidden));
}

TEST(MainDatabase, AMigrationThatFailsPartWayLeavesTheFileAsItWas) {
    const TempDatabase db;
    db.MigrateTo(27);
    db.Sqlite3(QStringLiteral("CREATE TRIGGER Falha BEFORE INSERT ON Versao WHEN NEW.NumVersao = 29 "
                              "BEGIN SELECT RAISE(ABORT, 'falha injetada'); END;"));
    const QByteArray before = FileSha256(db.Path());

    const auto connection = db.Connection(30);
    EXPECT_EQ(QStringLiteral("Falha ao inserir na tabela Versao. [falha injetada]"),
              ExceptionMessage<EDBError>([&] { connection->Connect(); }));
    // Version 28 committed before 29 failed, and is gone again.
    EXPECT_EQ(27, connection->GetModelVersion());
    connection->Disconnect();
    EXPECT_EQ(before, FileSha256(db.Path()));
    EXPECT_EQ(QStringList{QStringLiteral("Wumo.dat")}, QDir(db.Folder()).entryList(QDir::Files | QDir::Hidden));
}

// A database another tool switched to WAL, whose last committed change is
// still in its "-wal" file only. Its change is in the file the failed
// migration puts back, and none of the failed versions is, also when
// another program keeps the database open, so that the WAL outlives the
// migration's close.
TEST(MainDatabase, AFailedMigrationOfAWalDatabaseKeepsEveryCommittedChange) {
    // The other program's connection: it does not move the WAL into the
    // file when it closes.
    const QString alteracao =
        QStringLiteral(".dbconfig no_ckpt_on_close on\n"
                       "INSERT INTO Grupo (NomeGrupo, GrupoPai) VALUES ('Do usuário', 1);");
    for (const bool abertoPorOutro : {false, true}) {
        SCOPED_TRACE(abertoPorOutro);
        const TempDatabase db;
        db.MigrateTo(27);
        db.Sqlite3(QStringLiteral("PRAGMA journal_mode = WAL;"
                                  "CREATE TRIGGER Falha BEFORE INSERT ON Versao WHEN NEW.NumVersao = 29 "
                                  "BEGIN SELECT RAISE(ABORT, 'falha injetada'); END;"));
        std::optional<TravaDoBanco> outro;
        if (abertoPorOutro)
            outro.emplace(db.Path(), alteracao);
        else
            db.Sqlite3(alteracao);
        ASSERT_LT(0, QFileInfo(db.Path() + QStringLiteral("-wal")).size());

        const auto connection = db.Connection(30);
        EXPECT_EQ(QStringLiteral("Falha ao inserir na tabela Versao. [falha injetada]"),
                  ExceptionMessage<EDBError>([&] { connection->Connect(); }));
        EXPECT_EQ(27, connection->GetModelVersion());
        connection->Disconnect();
        outro.reset();
        EXPECT_EQ(QStringLiteral("27\nWumo\nDo usuário\n"),
                  db.Sqlite3(QStringLiteral("SELECT MAX(NumVersao) FROM Versao;"
                                            "SELECT NomeGrupo FROM Grupo ORDER BY ID;")));
        EXPECT_EQ(QStringList{QStringLiteral("Wumo.dat")},
                  QDir(db.Folder()).entryList(QDir::Files | QDir::Hidden));
    }
}

// While another program reads an older state of a WAL database, the WAL
// cannot be moved into the file before the migration, and a copy of the file
// would miss what is only in the WAL: the database is refused as in use,
// with no version applied and no copy left. Once the reader lets go, a
// migration that fails puts the file back with the change in it.
TEST(MainDatabase, AWalDatabaseThatCannotBeCopiedWholeIsRefusedAsInUse) {
    const TempDatabase db;
    db.MigrateTo(27);
    db.Sqlite3(QStringLiteral("PRAGMA journal_mode = WAL;"
                              "CREATE TRIGGER Falha BEFORE INSERT ON Versao WHEN NEW.NumVersao = 29 "
                              "BEGIN SELECT RAISE(ABORT, 'falha injetada'); END;"));
    const auto connection = db.Connection(30);
    connection->Connection().SetEsperaPorBloqueio(std::chrono::milliseconds(100));
    {
        const TravaDoBanco leitor(db.Path(), QStringLiteral("BEGIN; SELECT count(*) FROM Grupo;"));
        db.Sqlite3(QStringLiteral(".dbconfig no_ckpt_on_close on\n"
                                  "INSERT INTO Grupo (NomeGrupo, GrupoPai) VALUES ('Do usuário', 1);"));

        EXPECT_EQ(QStringLiteral("O banco de dados [%1] está em uso por outro programa. Feche-o e inicie o "
                                 "Wumo novamente.")
                      .arg(db.Path()),
                  ExceptionMessage<EAppBusinessException>([&] { connection->Connect(); }));
        EXPECT_FALSE(connection->Connection().IsOpen());
        EXPECT_FALSE(QFileInfo::exists(db.Path() + QStringLiteral(".migracao")));
    }
    EXPECT_EQ(QStringLiteral("27\n"), db.Sqlite3(QStringLiteral("SELECT MAX(NumVersao) FROM Versao;")));

    EXPECT_EQ(QStringLiteral("Falha ao inserir na tabela Versao. [falha injetada]"),
              ExceptionMessage<EDBError>([&] { connection->Connect(); }));
    connection->Disconnect();
    EXPECT_EQ(QStringLiteral("27\nWumo\nDo usuário\n"),
              db.Sqlite3(QStringLiteral("SELECT MAX(NumVersao) FROM Versao;"
                                        "SELECT NomeGrupo FROM Grupo ORDER BY ID;")));
}

// The copy kept before a migration is written in blocks of 1 MiB; a last
// block shorter than Qt's write buffer (16 KiB) only reaches the file when
// the copy is committed.
constexpr qint64 kBlocoDaCopia = 1 << 20;
constexpr qint64 kBufferDeEscrita = 16 * 1024;

// A copy whose end cannot reach the disk, as when the disk fills up just
// then, stops the migration before it starts: a failing version would
// otherwise put the file back from a copy that misses its end.
TEST(MainDatabase, ACopyThatCannotReachTheDiskStopsTheMigrationAndLeavesTheFileAsItWas) {
    const TempDatabase db;
    db.MigrateTo(27);
    // Rows of about a page each, added until the file passes the first block;
    // and a first version that fails, so that a migration that starts puts
    // the file back from its copy.
    db.Sqlite3(
        QStringLiteral("PRAGMA recursive_triggers = ON;"
                       "CREATE TABLE Enchimento (Dado BLOB);"
                       "CREATE TEMP TRIGGER Encher AFTER INSERT ON Enchimento "
                       "WHEN (SELECT page_count * page_size FROM pragma_page_count(), "
                       "pragma_page_size()) <= %1 "
                       "BEGIN INSERT INTO Enchimento VALUES (zeroblob(3000)); END;"
                       "INSERT INTO Enchimento VALUES (zeroblob(3000));"
                       "CREATE TRIGGER Falha BEFORE INSERT ON Versao WHEN NEW.NumVersao = 28 "
                       "BEGIN SELECT RAISE(ABORT, 'falha injetada'); END;")
            .arg(kBlocoDaCopia));
    const qint64 excesso = QFileInfo(db.Path()).size() - kBlocoDaCopia;
    ASSERT_LT(0, excesso);
    ASSERT_GE(kBufferDeEscrita, excesso);
    const QByteArray before = FileSha256(db.Path());

    const auto connection = db.Connection(30);
    QString message;
    {
        const LimiteDeTamanhoDeArquivo limite(kBlocoDaCopia);
        message = ExceptionMessage<EDBError>([&] { connection->Connect(); });
    }
    EXPECT_EQ(QStringLiteral("Falha ao copiar o banco de dados [%1] para [%1.migracao]: %2")
                  .arg(db.Path(), LimiteDeTamanhoDeArquivo::Motivo()),
              message);
    connection->Disconnect();
    EXPECT_EQ(before, FileSha256(db.Path()));
    EXPECT_EQ(QStringList{QStringLiteral("Wumo.dat")},
              QDir(db.Folder()).entryList(QDir::Files | QDir::Hidden));
}

// A copy that cannot even be opened, here because a folder holds its name,
// gives that file's reason alone and leaves the database as it was.
TEST(MainDatabase, ACopyThatCannotBeOpenedGivesOnlyItsOwnReason) {
    const TempDatabase db;
    db.MigrateTo(27);
    const QString copia = db.Path() + QStringLiteral(".migracao");
    ASSERT_TRUE(QDir().mkdir(copia));
    const QByteArray before = FileSha256(db.Path());

    const auto connection = db.Connection(30);
    const QString message = ExceptionMessage<EDBError>([&] { connection->Connect(); });
    connection->Disconnect();
    EXPECT_EQ(QStringLiteral(
                  "Falha ao copiar o banco de dados [%1] para [%2]: Filename refers to a directory")
                  .arg(db.Path(), copia),
              message);
    EXPECT_EQ(before, FileSha256(db.Path()));
}

// A migration that only records versions, looking at the runner's copy of
// the file each time, and fails at one version.
class SpyMigration : public TAbstractMigration {
public:
    SpyMigration(std::shared_ptr<IConnection> connection, int failAt, QList<int> &copyModes)
        : TAbstractMigration(std::move(connection)), FFailAt(failAt), FCopyModes(copyModes) {}

protected:
    void BeforeVersion(int) override {}
    void ApplyVersion(int versao) override {
        FCopyModes << FileMode(Connection().Database() + QStringLiteral(".migracao"));
        if (versao == FFailAt)
            throw EDBError(QStringLiteral("falha injetada"));
        Connection().SetModelVersion(versao);
    }
    void AfterVersion(int) override {}

private:
    int FFailAt;
    QList<int> &FCopyModes;
};

class SpyMigrationFactory : public IMigrationFactory {
public:
    SpyMigrationFactory(int failAt, QList<int> &copyModes) : FFailAt(failAt), FCopyModes(copyModes) {}
    std::shared_ptr<IMigration> Create() override {
        return std::make_shared<SpyMigration>(Connection.lock(), FFailAt, FCopyModes);
    }
    std::weak_ptr<IConnection> Connection;

private:
    int FFailAt;
    QList<int> &FCopyModes;
};

TEST(MainDatabase, TheRunnersCopyIsOwnerOnlyAndGoesOnceTheMigrationEnds) {
    const TempDatabase db;
    db.MigrateTo(27);
    for (const int failAt : {29, 0}) {
        QList<int> copyModes;
        const auto factory = std::make_shared<SpyMigrationFactory>(failAt, copyModes);
        const auto connection = std::make_shared<TDAOConnectionWithMigration>(factory, 29);
        factory->Connection = connection;
        connection->SetDatabase(db.Path());
        if (failAt != 0)
            EXPECT_THROW(connection->Connect(), EDBError);
        else
            connection->Connect();
        EXPECT_EQ((QList<int>{0600, 0600}), copyModes) << failAt;
        EXPECT_EQ(failAt != 0 ? 27 : 29, connection->GetModelVersion());
        EXPECT_EQ(QStringList{QStringLiteral("Wumo.dat")}, QDir(db.Folder()).entryList(QDir::Files | QDir::Hidden));
    }
}

} // namespace
