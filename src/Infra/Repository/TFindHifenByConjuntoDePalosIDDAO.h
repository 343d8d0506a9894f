#pragma once

#include <memory>

#include "Domain/Model/TConjuntoDePalos.h"
#include "Domain/Model/THifen.h"
#include "Infra/Repository/TFindByParentDAO.h"

// The hyphens of a stroke set, made into its HifenLista. A set with more
// than two hyphen rows raises EConjuntoDePalosJaPossuiHifen at the third;
// the hyphens loaded before it stay in the list.
class TFindHifenByConjuntoDePalosIDDAO : public TFindByParentDAO<THifen, TConjuntoDePalos> {
public:
    explicit TFindHifenByConjuntoDePalosIDDAO(std::shared_ptr<IConnection> connection);

    void SetConjuntoDePalos(TConjuntoDePalos &conjuntoDePalos) { SetParent(conjuntoDePalos); }

protected:
    QStringList GetSQL() const override;
    THifen &CreateObject(std::unique_ptr<THifen> &owned) override;
    void LoadFromFields(THifen &hifen, TQueryResult &fields) override;
};
