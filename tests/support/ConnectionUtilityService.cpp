/*
 * Opening and closing the database map straight to Connect and Disconnect on the shared connection
 * given at construction.
 */
#include "ConnectionUtilityService.h"

#include <utility>

#include "Infra/Repository/IConnection.h"

ConnectionUtilityService::ConnectionUtilityService(std::shared_ptr<IConnection> connection)
    : FConnection(std::move(connection)) {}

void ConnectionUtilityService::OpenDatabase() { FConnection->Connect(); }

void ConnectionUtilityService::CloseDatabase() { FConnection->Disconnect(); }
