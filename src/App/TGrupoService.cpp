#include "App/TGrupoService.h"

#include <utility>

#include "App/Repository/IDAOFacade.h"
#include "Domain/Model/AppExceptions.h"
#include "Domain/Model/TGrupo.h"

namespace {

// A group is shown and found by its name: it cannot be stored without one
// (the name is kept trimmed, so a blank name is empty here).
void ExigirNome(const TGrupo &grupo) {
    if (grupo.NomeGrupo().isEmpty())
        throw EAppBusinessException(QStringLiteral("O nome do grupo não pode ficar vazio."));
}

} // namespace

TGrupoService::TGrupoService(std::shared_ptr<IDAOFacade> aDAOFacade)
    : FDAOFacade(std::move(aDAOFacade)) {
}

void TGrupoService::Save(TGrupo &grupo) {
    ExigirNome(grupo);
    FDAOFacade->GetGrupo()->Save(grupo);
}

void TGrupoService::Delete(TGrupo &grupo) {
    FDAOFacade->GetGrupo()->Delete(grupo);
}

void TGrupoService::Update(TGrupo &grupo) {
    ExigirNome(grupo);
    FDAOFacade->GetGrupo()->Update(grupo);
}

void TGrupoService::FindAll(TGrupos &grupos) {
    FDAOFacade->FindGruposAll(grupos);
}

void TGrupoService::FindByGrupoPai(TGrupos &grupos, int grupoPai) {
    FDAOFacade->FindGruposByGroupoPai(grupos, grupoPai, true);
}
