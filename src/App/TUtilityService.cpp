/*
 * Opens, closes and names the database through the connection the DAO facade returns, which is
 * fetched anew on each call.
 */
#include "App/TUtilityService.h"

#include <utility>

#include "App/Repository/IConnection.h"
#include "App/Repository/IDAOFacade.h"

TUtilityService::TUtilityService(std::shared_ptr<IDAOFacade> aDAOFacade)
    : FDAOFacade(std::move(aDAOFacade)) {
}

void TUtilityService::OpenDatabase() {
    FDAOFacade->GetConnection()->Connect();
}

void TUtilityService::CloseDatabase() {
    FDAOFacade->GetConnection()->Disconnect();
}

// The database name as the connection reports it.
QString TUtilityService::BancoDeDados() const {
    return FDAOFacade->GetConnection()->Database();
}
