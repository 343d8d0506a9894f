#include "Infra/Repository/TDAOConnectionWithMigration.h"

#include <QFileInfo>

#include "Domain/Model/AppExceptions.h"
#include "Infra/Migration/IMigration.h"
#include "Infra/Migration/IMigrationFactory.h"
#include "Infra/Repository/SqliteQuery.h"

namespace {

[[noreturn]] void RecusarArquivo(const QString &arquivo, const QString &estado) {
    throw EAppBusinessException(
        QStringLiteral("O arquivo do banco de dados [%1] está %2. Restaure uma cópia de segurança.")
            .arg(arquivo, estado));
}

} // namespace

TDAOConnectionWithMigration::TDAOConnectionWithMigration(std::shared_ptr<IMigrationFactory> migrationFactory,
                                                         int versionRequired)
    : FMigrationFactory(std::move(migrationFactory)), FVersionRequired(versionRequired) {}

void TDAOConnectionWithMigration::Connect() {
    FBancoNovo = false;
    // An empty file would otherwise be built into a fresh database with
    // the demonstration rows, hiding that the user's data is gone.
    const QFileInfo arquivo(Database());
    if (arquivo.exists() && arquivo.size() == 0)
        RecusarArquivo(Database(), QStringLiteral("vazio"));
    TDAOConnection::Connect();
    try {
        if (!PassesQuickCheck(Connection())) {
            Disconnect();
            RecusarArquivo(Database(), QStringLiteral("danificado"));
        }
        // Every database of this program keeps its version in Versao, made
        // before anything else; one that holds nothing yet is a new one. The
        // migration would build this program's tables into another
        // program's database.
        const bool novo = !TemObjetos();
        if (!novo && !ColumnExists(QStringLiteral("Versao"), QStringLiteral("NumVersao"))) {
            Disconnect();
            throw EAppBusinessException(
                QStringLiteral("O arquivo [%1] não é um banco de dados do Wumo. Verifique o arquivo indicado em "
                               "DATFile no Wumo.ini.")
                    .arg(Database()));
        }
        Migrar();
        FBancoNovo = novo;
    } catch (const std::exception &e) {
        // Another program holds the file: it is neither damaged nor to be
        // migrated now, and stays closed as it is.
        if (!BancoDeDadosEmUso(e))
            throw;
        if (Connection().IsOpen())
            Disconnect();
        RecusarEmUso();
    }
}

bool TDAOConnectionWithMigration::TemObjetos() {
    SqliteQuery objetos(Connection(),
                        QStringLiteral("SELECT 1 FROM sqlite_master WHERE name NOT LIKE 'sqlite!_%' ESCAPE '!' LIMIT 1;"));
    objetos.Open();
    return !objetos.Eof();
}

void TDAOConnectionWithMigration::Migrar() {
    try {
        FMigrationFactory->Create()->Migrate(FVersionRequired);
    } catch (...) {
        // The migration closed the file to put it back; the connection
        // stays usable on the file as it was. A file the migration removed
        // (one this connect had created) is not made again.
        if (!Connection().IsOpen() && QFileInfo::exists(Database())) {
            try {
                TDAOConnection::Connect();
            } catch (...) {
                // The migration's failure is the one to report.
            }
        }
        throw;
    }
}

bool TDAOConnectionWithMigration::PassesQuickCheck(SqliteConnection &connection) {
    SqliteQuery check(connection, QStringLiteral("PRAGMA quick_check;"));
    try {
        check.Open();
    } catch (const EBancoDeDadosEmUso &) {
        throw;
    } catch (const std::exception &) {
        return false;
    }
    return !check.Eof() && check.RecordCount() == 1 && check.Field(0).AsString() == QLatin1String("ok");
}
