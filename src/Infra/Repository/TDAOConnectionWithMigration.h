#pragma once

#include <memory>

#include "Infra/Repository/TDAOConnection.h"

class IMigrationFactory;

// The connection to the main database: every connect also brings the schema
// to the required version. A failing migration leaves the connection open.
class TDAOConnectionWithMigration : public TDAOConnection {
public:
    TDAOConnectionWithMigration(std::shared_ptr<IMigrationFactory> migrationFactory, int versionRequired);

    void Connect() override;

private:
    std::shared_ptr<IMigrationFactory> FMigrationFactory;
    int FVersionRequired;
};
