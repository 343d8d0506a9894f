#pragma once

#include <functional>
#include <memory>

#include "Infra/Migration/IMigrationFactory.h"

class IConnection;
class ISQLiteUtilFactory;

// Makes a TMigration of the connection that connectionSource gives. The
// connection is asked for at each Create, because the connection itself
// holds this factory and is made after it.
class TMigrationFactory : public IMigrationFactory {
public:
    TMigrationFactory(std::function<std::shared_ptr<IConnection>()> connectionSource,
                      std::shared_ptr<ISQLiteUtilFactory> sqliteUtilFactory);

    std::shared_ptr<IMigration> Create() override;

private:
    std::function<std::shared_ptr<IConnection>()> FConnectionSource;
    std::shared_ptr<ISQLiteUtilFactory> FSQLiteUtilFactory;
};
