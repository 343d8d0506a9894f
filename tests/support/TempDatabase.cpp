#include "TempDatabase.h"

#include <stdexcept>

#include <QProcess>

#include "Infra/Migration/TMigrationFactory.h"
#include "Infra/Migration/TSQLiteUtilFactory.h"
#include "Infra/Repository/TDAOConnectionWithMigration.h"

TempDatabase::TempDatabase() : FPath(FFolder.filePath(QStringLiteral("Wumo.dat"))) {
    if (!FFolder.isValid())
        throw std::runtime_error("no temporary folder");
}

std::shared_ptr<TDAOConnectionWithMigration> TempDatabase::Connection(int versao) const {
    return MakeMainConnection(FPath, versao, std::make_shared<TSQLiteUtilFactory>());
}

void TempDatabase::MigrateTo(int versao) const {
    const auto connection = Connection(versao);
    connection->Connect();
    connection->Disconnect();
}

QString TempDatabase::Sqlite3(const QString &sql) const { return RunSqlite3(FPath, sql); }

std::shared_ptr<TDAOConnectionWithMigration> MakeMainConnection(const QString &path, int versao,
                                                                 std::shared_ptr<ISQLiteUtilFactory> utilFactory) {
    // The factory asks for the connection only when it migrates, by then
    // the connection exists; a weak link keeps the two from owning each other.
    auto link = std::make_shared<std::weak_ptr<IConnection>>();
    auto factory = std::make_shared<TMigrationFactory>([link] { return link->lock(); }, std::move(utilFactory));
    auto connection = std::make_shared<TDAOConnectionWithMigration>(factory, versao);
    *link = connection;
    connection->SetDatabase(path);
    return connection;
}

QString RunSqlite3(const QString &path, const QString &sql) {
    QProcess process;
    process.start(QStringLiteral("sqlite3"), {QStringLiteral("-batch"), QStringLiteral("-bail"), path});
    if (!process.waitForStarted(30000))
        throw std::runtime_error("sqlite3 did not start");
    process.write(sql.toUtf8());
    process.closeWriteChannel();
    if (!process.waitForFinished(60000))
        throw std::runtime_error("sqlite3 did not finish");
    const QString error = QString::fromUtf8(process.readAllStandardError());
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0 || !error.isEmpty())
        throw std::runtime_error(("sqlite3 failed: " + error).toStdString());
    return QString::fromUtf8(process.readAllStandardOutput());
}
