#include "App/TGrupoService.h"

#include <utility>

#include "Domain/Model/TGrupo.h"
#include "Infra/Repository/IDAOFacade.h"

TGrupoService::TGrupoService(std::shared_ptr<IDAOFacade> aDAOFacade)
    : FDAOFacade(std::move(aDAOFacade)) {
}

void TGrupoService::Save(TGrupo &grupo) {
    FDAOFacade->GetGrupo()->Save(grupo);
}

void TGrupoService::Delete(TGrupo &grupo) {
    FDAOFacade->GetGrupo()->Delete(grupo);
}

void TGrupoService::Update(TGrupo &grupo) {
    FDAOFacade->GetGrupo()->Update(grupo);
}

void TGrupoService::FindAll(TGrupos &grupos) {
    FDAOFacade->FindGruposAll(grupos);
}

void TGrupoService::FindByGrupoPai(TGrupos &grupos, int grupoPai) {
    FDAOFacade->FindGruposByGroupoPai(grupos, grupoPai, true);
}
