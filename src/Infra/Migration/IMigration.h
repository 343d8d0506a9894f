#pragma once

// Brings the schema of one database to a required version.
class IMigration {
public:
    virtual ~IMigration() = default;
    virtual void Migrate(int versaoNecessaria) = 0;
};
