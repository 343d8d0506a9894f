/*
 * Checks the SQLite connection classes one behaviour per test: releasing and reopening the file,
 * how connect errors are wrapped, read-only opening of the classification file, recording the
 * model version, ExecSql errors, transaction rules, ColumnExists and the DAO parameter helpers.
 * Each test builds its own TempDatabase, and the ConnectedDatabase fixture opens a plain
 * TDAOConnection and creates Versao before each test. Errors are checked as EDBError: Message
 * holds the text the program shows, and InnerMessage reads the wrapped cause, which is usually
 * SQLite's own message.
 */
#include "Infra/Repository/TDAOConnection.h"

#include <typeinfo>

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include "Domain/Model/AppExceptions.h"
#include "Infra/Repository/ClassificacaoConnection.h"
#include "Infra/Repository/ESqliteError.h"
#include "Infra/Repository/TAbstractDAO.h"
#include "Infra/Repository/TDAOConnectionWithMigration.h"
#include "TempDatabase.h"

namespace {

// The message of the exception an EException wraps.
QString InnerMessage(const EException &e) {
    // A std::exception_ptr can only be read by rethrowing it. An inner exception that is not a
    // std::exception is not caught here and propagates out of this helper.
    try {
        std::rethrow_exception(e.InnerException());
    } catch (const std::exception &inner) {
        return QString::fromUtf8(inner.what());
    }
    return {};
}

// The files this process holds open, as the kernel names them.
QStringList OpenFiles() {
    // Each entry under /proc/self/fd is a symbolic link to the opened path, so this check only
    // works where /proc exists.
    QStringList files;
    for (const QFileInfo &fd : QDir(QStringLiteral("/proc/self/fd")).entryInfoList(QDir::Files | QDir::System))
        files.append(fd.symLinkTarget());
    return files;
}

// The query is prepared on the raw handle before Disconnect so the test can see what happens to a
// statement that outlives its connection.
TEST(TDAOConnection, ReleasesTheFileOnDisconnectAndItsStatementsWorkAgainAfterConnect) {
    const TempDatabase db;
    const auto connection = db.Connection();
    connection->Connect();
    SqliteQuery groups(connection->Connection(), QStringLiteral("SELECT NomeGrupo FROM Grupo WHERE ID = :ID"));
    groups.Param(QStringLiteral("ID")).SetInteger(1);
    groups.Open();
    EXPECT_EQ(30, connection->GetModelVersion());
    // The link targets are resolved paths, so the database path is canonicalised too; otherwise a
    // symlinked temporary folder would never match.
    const QString file = QFileInfo(db.Path()).canonicalFilePath();
    ASSERT_TRUE(OpenFiles().contains(file));

    connection->Disconnect();
    // After Disconnect the file must be closed, and the earlier query fails with ESqliteError
    // instead of using a dead handle.
    EXPECT_FALSE(OpenFiles().contains(file));
    EXPECT_THROW(groups.Open(), ESqliteError);

    // The same query object must open again once the connection is back, and it finds row 1 of
    // Grupo.
    connection->Connect();
    groups.Open();
    EXPECT_EQ(QStringLiteral("Wumo"), groups.Field(0).AsString());
    EXPECT_EQ(30, connection->GetModelVersion());
}

// The folder does not exist, so no file can be created there. The cause is the program's own text,
// and the outer message embeds it inside "Mensagem [...]".
TEST(TDAOConnection, AFailedConnectIsTheConnectErrorWithTheCauseInside) {
    const TempDatabase db;
    TDAOConnection connection;
    connection.SetDatabase(db.Folder() + QStringLiteral("/nao/existe/Wumo.dat"));
    try {
        connection.Connect();
        FAIL() << "no error";
    } catch (const EDBError &e) {
        EXPECT_EQ(QStringLiteral("Erro ao conectar no banco de dados. Mensagem [%1].").arg(InnerMessage(e)),
                  e.Message());
        EXPECT_TRUE(InnerMessage(e).startsWith(QStringLiteral("Não foi possível criar o arquivo"))) << e.what();
    }
}

// Name becomes the suffix of the generated test name. Cause is compared exactly with the text
// inside "Mensagem [...]".
struct NormFileCase {
    const char *Name;
    // Written with the sqlite3 command; nullptr leaves the file absent.
    const char *Setup;
    // Empty when the connect succeeds.
    const char *Cause;
};

class NormTableConnection : public testing::TestWithParam<NormFileCase> {};

// A successful connect must also refuse writes. When Setup is null, connecting must not leave a
// file behind, which the last check verifies.
TEST_P(NormTableConnection, OpensAnExistingCompleteFileReadOnlyAndRefusesAnyOther) {
    const TempDatabase db;
    if (GetParam().Setup != nullptr)
        db.Sqlite3(QString::fromUtf8(GetParam().Setup));
    const auto connection = CreateClassificacaoConnection();
    connection->SetDatabase(db.Path());
    const QString cause = QString::fromUtf8(GetParam().Cause);
    try {
        connection->Connect();
        EXPECT_EQ(QString(), cause);
        EXPECT_THROW(connection->ExecSql(QStringLiteral("DELETE FROM ClassQuant;"), QStringLiteral("somente leitura")),
                     EDBError);
    } catch (const EDBError &e) {
        EXPECT_EQ(QStringLiteral("Erro ao conectar no banco de dados. Mensagem [%1].").arg(cause), e.Message());
    }
    EXPECT_EQ(GetParam().Setup != nullptr, QFileInfo::exists(db.Path()));
}

// The two tables that every file except Empty starts with. Empty creates and drops a table so that
// the file exists as a valid database holding no tables. The Empty and WithoutClassQuant causes
// show that TbClasQuant is checked before ClassQuant.
#define NORM_TABLES                                                                                                    \
    "CREATE TABLE TbClasQuant (Id, Codigo, Regiao, Variavel); "                                                        \
    "CREATE TABLE TbClasQuantItem (TabelaId, Grupo, SubGrupo, FaixaInicial, FaixaFinal, Classificacao); "

INSTANTIATE_TEST_SUITE_P(
    File, NormTableConnection,
    testing::Values(NormFileCase{"Complete", NORM_TABLES "CREATE TABLE ClassQuant (Variavel, Classificacao, Nome, Texto);",
                                 ""},
                    NormFileCase{"Missing", nullptr, "unable to open database file"},
                    NormFileCase{"WithoutClassQuant", NORM_TABLES, "Tabela ClassQuant não encontrada."},
                    NormFileCase{"Empty", "CREATE TABLE x (a); DROP TABLE x;", "Tabela TbClasQuant não encontrada."}),
    [](const testing::TestParamInfo<NormFileCase> &info) { return std::string(info.param.Name); });

// 4096 bytes of 'x' carry no SQLite header, so the wrapped cause is SQLite's "file is not a
// database".
TEST(TDAOConnection, ANonDatabaseFileIsRefusedAtConnect) {
    const TempDatabase db;
    QFile file(db.Path());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(4096, 'x'));
    file.close();
    const auto connection = CreateClassificacaoConnection();
    connection->SetDatabase(db.Path());
    try {
        connection->Connect();
        FAIL() << "no error";
    } catch (const EDBError &e) {
        EXPECT_EQ(QStringLiteral("Erro ao conectar no banco de dados. Mensagem [file is not a database]."), e.Message());
    }
}

// Versao is created by hand with the columns that GetModelVersion and SetModelVersion use, because
// a plain TDAOConnection runs no migration.
class ConnectedDatabase : public testing::Test {
protected:
    void SetUp() override {
        FConnection->SetDatabase(FDb.Path());
        FConnection->Connect();
        FConnection->ExecSql(QStringLiteral("CREATE TABLE Versao ( ID INTEGER PRIMARY KEY ASC AUTOINCREMENT, "
                                            "NumVersao INTEGER NOT NULL UNIQUE, DataVersao DATETIME NULL );"),
                             QStringLiteral("Erro ao criar a tabela Versao"));
    }

    // Counts rows through the sqlite3 command, a separate connection, so only committed rows are
    // counted.
    int Rows() { return FDb.Sqlite3(QStringLiteral("SELECT count(*) FROM Versao;")).trimmed().toInt(); }

    TempDatabase FDb;
    // Held in a shared_ptr because ExposedDAO takes shared ownership of its connection.
    std::shared_ptr<TDAOConnection> FConnection = std::make_shared<TDAOConnection>();
};

TEST_F(ConnectedDatabase, TheModelVersionIsTheHighestRecordedOrZero) {
    EXPECT_EQ(0, FConnection->GetModelVersion());
    // The versions are recorded out of order, so the result is the highest one (30), not the last
    // one (12).
    for (const int versao : {3, 30, 12})
        FConnection->SetModelVersion(versao);
    EXPECT_EQ(30, FConnection->GetModelVersion());
    // Recorded in local time to the second, as SQLite's date functions read it.
    EXPECT_EQ(QStringLiteral("3\n"),
              FDb.Sqlite3(QStringLiteral("SELECT count(*) FROM Versao WHERE DataVersao = datetime(DataVersao) AND "
                                         "abs(strftime('%s', DataVersao) - strftime('%s', 'now', 'localtime')) < 60;")));
    // Recording 12 a second time breaks the UNIQUE constraint on NumVersao. SQLite's text appears
    // both inside brackets in Message and as the inner message.
    try {
        FConnection->SetModelVersion(12);
        FAIL() << "a version was recorded twice";
    } catch (const EDBError &e) {
        EXPECT_EQ(QStringLiteral("Falha ao inserir na tabela Versao. [UNIQUE constraint failed: Versao.NumVersao]"),
                  e.Message());
        EXPECT_EQ(QStringLiteral("UNIQUE constraint failed: Versao.NumVersao"), InnerMessage(e));
    }
}

TEST_F(ConnectedDatabase, ExecSqlRaisesTheCallersTextWithSQLitesMessageInside) {
    try {
        FConnection->ExecSql(QStringLiteral("INSERT INTO Nada VALUES (1);"), QStringLiteral("Erro ao inserir"));
        FAIL() << "no error";
    } catch (const EDBError &e) {
        EXPECT_EQ(QStringLiteral("Erro ao inserir"), e.Message());
        EXPECT_EQ(QStringLiteral("no such table: Nada"), InnerMessage(e));
    }
    // A text with two statements must be refused.
    EXPECT_THROW(FConnection->ExecSql(QStringLiteral("DELETE FROM Versao; DROP TABLE Versao;"), QStringLiteral("x")),
                 EDBError);
    EXPECT_EQ(0, Rows());
}

// Nesting raises an error, but the outer transaction stays open: the rollback that follows still
// undoes version 1, leaving 0 rows.
TEST_F(ConnectedDatabase, TransactionsCommitRollBackAndDoNotNest) {
    FConnection->StartTransaction();
    FConnection->SetModelVersion(1);
    try {
        FConnection->StartTransaction();
        FAIL() << "a transaction nested";
    } catch (const EDBError &e) {
        EXPECT_EQ(QStringLiteral("Falha ao abrir uma transação"), e.Message());
    }
    FConnection->RollbackTransaction();
    EXPECT_EQ(0, Rows());

    FConnection->StartTransaction();
    FConnection->SetModelVersion(2);
    FConnection->CommitTransaction();
    EXPECT_EQ(1, Rows());
    // Committing with no open transaction is an error.
    EXPECT_THROW(FConnection->CommitTransaction(), EDBError);
}

TEST_F(ConnectedDatabase, RollbackAfterSQLiteEndedTheTransactionKeepsTheOriginalError) {
    FConnection->StartTransaction();
    FConnection->SetModelVersion(1);
    // The transaction ends behind the connection's back, as SQLite does
    // by itself after an I/O error or a full disk.
    FConnection->ExecSql(QStringLiteral("ROLLBACK;"), QStringLiteral("x"));
    // RollbackTransaction runs inside the catch-all and must not throw. Otherwise its own error
    // would replace the "disco cheio" error being rethrown.
    try {
        try {
            throw EDBError(QStringLiteral("disco cheio"));
        } catch (...) {
            FConnection->RollbackTransaction();
            throw;
        }
    } catch (const EDBError &e) {
        EXPECT_EQ(QStringLiteral("disco cheio"), e.Message());
    }
    EXPECT_EQ(0, Rows());
}

// Each name is bound as a value. Names containing quotes or comment markers are matched literally,
// so they find nothing.
TEST_F(ConnectedDatabase, ColumnExistsTakesTheNamesAsValuesOnly) {
    struct Case {
        const char *Table;
        const char *Column;
        bool Exists;
    };
    for (const Case &c : {Case{"Versao", "NumVersao", true}, Case{"Versao", "Nada", false},
                          Case{"Nada", "NumVersao", false}, Case{"Versao\") --", "NumVersao", false},
                          Case{"Versao", "x' OR '1'='1", false}})
        EXPECT_EQ(c.Exists, FConnection->ColumnExists(QString::fromUtf8(c.Table), QString::fromUtf8(c.Column)))
            << c.Table << "." << c.Column;
}

// The using-declarations make the protected members public and inherit TAbstractDAO's
// constructors.
class ExposedDAO : public TAbstractDAO {
public:
    using TAbstractDAO::Connection;
    using TAbstractDAO::SetDateTimeParam;
    using TAbstractDAO::SetStringParam;
    using TAbstractDAO::TAbstractDAO;
};

// Null, all-space and all-whitespace texts are stored as NULL, and so is the invalid QDateTime.
// Any valid date, such as 1899-12-30 midnight, is stored as 'yyyy-MM-dd hh:mm:ss', and " a " keeps
// its spaces.
TEST_F(ConnectedDatabase, BlankTextsAndTheEmptyDateAreWrittenAsNull) {
    ExposedDAO dao(FConnection);
    FConnection->ExecSql(QStringLiteral("CREATE TABLE T (S, D);"), QStringLiteral("x"));
    SqliteQuery insert(dao.Connection(), QStringLiteral("INSERT INTO T (S, D) VALUES (:S, :D)"));
    struct Case {
        QString Text;
        QDateTime Date;
    };
    for (const Case &c : {Case{QString(), QDateTime()}, Case{QStringLiteral("   "), QDateTime()},
                          Case{QStringLiteral(" \t\r\n "), QDateTime(QDate(1899, 12, 30), QTime(0, 0))},
                          Case{QStringLiteral(" a "), QDateTime(QDate(1850, 1, 2), QTime(3, 4, 5))}}) {
        ExposedDAO::SetStringParam(insert, QStringLiteral("S"), c.Text);
        ExposedDAO::SetDateTimeParam(insert, QStringLiteral("D"), c.Date);
        insert.ExecSql();
    }
    EXPECT_EQ(QStringLiteral("NULL|NULL\nNULL|NULL\nNULL|'1899-12-30 00:00:00'\n' a '|'1850-01-02 03:04:05'\n"),
              FDb.Sqlite3(QStringLiteral("SELECT quote(S), quote(D) FROM T ORDER BY rowid;")));
}

// Every member is a no-op, so this class differs from a DAO connection only in its dynamic type.
class NotADAOConnection : public IConnection {
public:
    QString Database() const override { return {}; }
    void SetDatabase(const QString &) override {}
    void Connect() override {}
    void Disconnect() override {}
    void StartTransaction() override {}
    void CommitTransaction() override {}
    void RollbackTransaction() override {}
    int GetModelVersion() override { return 0; }
    void SetModelVersion(int) override {}
    void ExecSql(const QString &, const QString &) override {}
    bool ColumnExists(const QString &, const QString &) override { return false; }
    void Journal(TMyObject &) override {}
    void AfterCommit(TTransactionAction) override {}
    void AfterRollback(TTransactionAction) override {}
};

// The TAbstractDAO constructor's cast of its connection fails with std::bad_cast for any other
// IConnection.
TEST(TAbstractDAO, RefusesAConnectionThatIsNotADAOConnection) {
    EXPECT_THROW(ExposedDAO(std::make_shared<NotADAOConnection>()), std::bad_cast);
}

} // namespace
