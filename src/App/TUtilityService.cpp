#include "App/TUtilityService.h"

#include <utility>

#include "Infra/Repository/IConnection.h"
#include "Infra/Repository/IDAOFacade.h"

TUtilityService::TUtilityService(std::shared_ptr<IDAOFacade> aDAOFacade)
    : FDAOFacade(std::move(aDAOFacade)) {
}

void TUtilityService::OpenDatabase() {
    FDAOFacade->GetConnection()->Connect();
}

void TUtilityService::CloseDatabase() {
    FDAOFacade->GetConnection()->Disconnect();
}
