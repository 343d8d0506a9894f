#include "Infra/Repository/TDAOConnectionWithMigration.h"

#include "Infra/Migration/IMigration.h"
#include "Infra/Migration/IMigrationFactory.h"

TDAOConnectionWithMigration::TDAOConnectionWithMigration(std::shared_ptr<IMigrationFactory> migrationFactory,
                                                         int versionRequired)
    : FMigrationFactory(std::move(migrationFactory)), FVersionRequired(versionRequired) {}

void TDAOConnectionWithMigration::Connect() {
    TDAOConnection::Connect();
    FMigrationFactory->Create()->Migrate(FVersionRequired);
}
