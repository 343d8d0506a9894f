#pragma once

#include <memory>

#include <QDateTime>
#include <QString>
#include <QTemporaryDir>

class IConnection;
class IDAOFacade;
class ISQLiteUtilFactory;
class TAvaliacao;
class TCandidato;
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

// A new candidate named nome whose data fill every required column, with its
// new evaluation (applied at aplicacao, sheet number numeroFolha).
std::unique_ptr<TCandidato> NewCandidato(const QString &nome, const QString &cpf = QStringLiteral("52998224725"),
                                         int numeroFolha = 0,
                                         const QDateTime &aplicacao = QDateTime(QDate(2024, 3, 5), QTime(14, 30)));

// Adds `sheets` new sheets to the evaluation, each with `sets` stroke sets of
// `strokes` strokes and one hyphen; every coordinate differs.
void AddSheets(TAvaliacao &avaliacao, int sheets, int sets, int strokes);

// Saves the whole tree in one transaction, parents before children (the
// candidate, the evaluation, each sheet with its sets, strokes and hyphens,
// the qualitative answers); rolls back and raises again on failure.
void SaveTree(IDAOFacade &facade, TCandidato &candidato);

// Loads the tree of the candidate with key id: the candidate, its
// evaluation, sheets and answers, then each sheet's sets and each set's
// strokes and hyphens.
std::unique_ptr<TCandidato> LoadTree(IDAOFacade &facade, int id);
