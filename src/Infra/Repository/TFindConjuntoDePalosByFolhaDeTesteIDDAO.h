/*
 * Declares the finder of a sheet's stroke sets. SetFolhaDeTeste gives the base the sheet that
 * CreateObject later reaches through Parent(), so it has to be called before any rows are read.
 */
#pragma once

#include <memory>

#include "Domain/Model/TConjuntoDePalos.h"
#include "Domain/Model/TFolhaDeTeste.h"
#include "Infra/Repository/TFindByParentDAO.h"

// The stroke sets of a sheet, made into its ConjuntoDePalosLista.
class TFindConjuntoDePalosByFolhaDeTesteIDDAO : public TFindByParentDAO<TConjuntoDePalos, TFolhaDeTeste> {
public:
    explicit TFindConjuntoDePalosByFolhaDeTesteIDDAO(std::shared_ptr<IConnection> connection);

    void SetFolhaDeTeste(TFolhaDeTeste &folhaDeTeste) { SetParent(folhaDeTeste); }

protected:
    QStringList GetSQL() const override;
    TConjuntoDePalos &CreateObject(std::unique_ptr<TConjuntoDePalos> &owned) override;
    void LoadFromFields(TConjuntoDePalos &conjunto, TQueryResult &fields) override;
};
