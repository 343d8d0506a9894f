#include "Infra/Migration/TAbstractMigration.h"

#include "Domain/Model/AppExceptions.h"
#include "Infra/Repository/IConnection.h"

TAbstractMigration::TAbstractMigration(std::shared_ptr<IConnection> connection)
    : FConnection(std::move(connection)) {}

void TAbstractMigration::Migrate(int versaoNecessaria) {
    FConnection->ExecSql(QStringLiteral("CREATE TABLE IF NOT EXISTS Versao ( ID INTEGER PRIMARY KEY ASC "
                                        "AUTOINCREMENT, NumVersao INTEGER NOT NULL UNIQUE, DataVersao DATETIME NULL );"),
                         QStringLiteral("Erro ao criar a tabela Versao"));
    const int atual = FConnection->GetModelVersion();
    if (versaoNecessaria < atual)
        throw EDBError(QStringLiteral("Versão [%1] incompatível com a versão necessária do banco de dados [%2].")
                           .arg(atual)
                           .arg(versaoNecessaria));
    for (int versao = atual + 1; versao <= versaoNecessaria; ++versao)
        RunVersion(versao);
}

void TAbstractMigration::RunVersion(int versao) {
    try {
        BeforeVersion(versao);
        FConnection->StartTransaction();
        try {
            ApplyVersion(versao);
            FConnection->CommitTransaction();
        } catch (...) {
            FConnection->RollbackTransaction();
            throw;
        }
    } catch (...) {
        // Settings switched off before the version must come back on even
        // when it failed; the failure in flight is the one to report.
        try {
            AfterVersion(versao);
        } catch (...) {
        }
        throw;
    }
    AfterVersion(versao);
}
