/*
 * Builds a new TMigration at each Create. It asks connectionSource for the connection at that
 * moment and shares one ISQLiteUtilFactory among every migration it builds.
 */
#include "Infra/Migration/TMigrationFactory.h"

#include "Infra/Migration/TMigration.h"

TMigrationFactory::TMigrationFactory(std::function<std::shared_ptr<IConnection>()> connectionSource,
                                     std::shared_ptr<ISQLiteUtilFactory> sqliteUtilFactory)
    : FConnectionSource(std::move(connectionSource)), FSQLiteUtilFactory(std::move(sqliteUtilFactory)) {}

std::shared_ptr<IMigration> TMigrationFactory::Create() {
    return std::make_shared<TMigration>(FConnectionSource(), FSQLiteUtilFactory);
}
