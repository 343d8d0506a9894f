/*
 * Declares the main database's schema migration. It overrides TAbstractMigration's three
 * per-version hooks and keeps the factory that opens a second connection for the UTF-8 conversion.
 */
#pragma once

#include <memory>

#include "Infra/Migration/TAbstractMigration.h"

class ISQLiteUtilFactory;

// The thirty versions of the main database's schema.
class TMigration : public TAbstractMigration {
public:
    TMigration(std::shared_ptr<IConnection> connection, std::shared_ptr<ISQLiteUtilFactory> sqliteUtilFactory);

protected:
    void BeforeVersion(int versao) override;
    void ApplyVersion(int versao) override;
    void AfterVersion(int versao) override;

private:
    void ConvertTextsToUTF8();

    std::shared_ptr<ISQLiteUtilFactory> FSQLiteUtilFactory;
};
