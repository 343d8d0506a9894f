#pragma once

#include <memory>

#include <QString>
#include <QTemporaryDir>

class IConnection;
class ISQLiteUtilFactory;
class TDAOConnectionWithMigration;

// A main database file in a fresh temporary folder, removed with the fixture.
class TempDatabase {
public:
    TempDatabase();

    const QString &Path() const { return FPath; }
    QString Folder() const { return FFolder.path(); }

    // A main connection on the file whose migration stops at versao; not yet connected.
    std::shared_ptr<TDAOConnectionWithMigration> Connection(int versao = 30) const;
    // Connects once with the migration stopped at versao and disconnects again.
    void MigrateTo(int versao) const;

    // Runs the sqlite3 command on the file and gives what it printed; a
    // failing command raises std::runtime_error with its error output.
    QString Sqlite3(const QString &sql) const;

private:
    QTemporaryDir FFolder;
    QString FPath;
};

// A main connection whose migration stops at versao and converts texts
// through utilFactory.
std::shared_ptr<TDAOConnectionWithMigration> MakeMainConnection(const QString &path, int versao,
                                                                 std::shared_ptr<ISQLiteUtilFactory> utilFactory);

// Runs the sqlite3 command on a file, as TempDatabase::Sqlite3.
QString RunSqlite3(const QString &path, const QString &sql);
