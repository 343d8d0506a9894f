/*
 * Builds the migration utility over a new driver that has no database open yet.
 */
#include "Infra/Migration/TSQLiteUtilFactory.h"

#include "Infra/Migration/TSQLiteDriver.h"
#include "Infra/Migration/TSQLiteUtil.h"

std::shared_ptr<ISQLiteUtil> TSQLiteUtilFactory::Create() {
    return std::make_shared<TSQLiteUtil>(std::make_shared<TSQLiteDriver>());
}
