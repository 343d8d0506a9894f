#pragma once

#include <memory>

#include "App/IGrupoService.h"

class IDAOFacade;

// The group service: each operation is one call into the data-access facade.
class TGrupoService final : public IGrupoService {
public:
    explicit TGrupoService(std::shared_ptr<IDAOFacade> aDAOFacade);

    void Save(TGrupo &grupo) override;
    void Delete(TGrupo &grupo) override;
    void Update(TGrupo &grupo) override;
    void FindAll(TGrupos &grupos) override;
    void FindByGrupoPai(TGrupos &grupos, int grupoPai) override;

private:
    std::shared_ptr<IDAOFacade> FDAOFacade;
};
