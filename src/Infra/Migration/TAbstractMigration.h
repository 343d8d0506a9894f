#pragma once

#include <memory>

#include "Infra/Migration/IMigration.h"

class IConnection;

// Applies each missing schema version in turn, each in a transaction of its
// own that ends with the version's row in Versao. Work that cannot run inside
// a transaction goes before (BeforeVersion) or after it (AfterVersion).
// Before the first change the database file (and any journal) is copied
// beside it, once a WAL's commits are moved into it; when a version fails,
// the file is closed and put back from the copy, so a failed migration
// leaves the database exactly as it was.
class TAbstractMigration : public IMigration {
public:
    explicit TAbstractMigration(std::shared_ptr<IConnection> connection);

    // Raises EDBError when the database is newer than versaoNecessaria,
    // without writing anything, and EBancoDeDadosEmUso, before any version,
    // when another connection's read keeps a WAL from being moved into the
    // file; a failing version is raised again once the file is back as it
    // was before the migration (the connection is then closed).
    void Migrate(int versaoNecessaria) override;

protected:
    virtual void BeforeVersion(int versao) = 0;
    // The version's statements, ending with SetModelVersion.
    virtual void ApplyVersion(int versao) = 0;
    // Runs once the version's transaction has ended, committed or not.
    virtual void AfterVersion(int versao) = 0;

    IConnection &Connection() const { return *FConnection; }

private:
    void RunVersion(int versao);

    std::shared_ptr<IConnection> FConnection;
};
