/*
 * Declares the stroke finder. SetConjuntoDePalos sets the parent that CreateObject reads through
 * Parent(), so it comes before any rows are read.
 */
#pragma once

#include <memory>

#include "Domain/Model/TConjuntoDePalos.h"
#include "Domain/Model/TPalo.h"
#include "Infra/Repository/TFindByParentDAO.h"

// The strokes of a stroke set, made into its Palos.
class TFindPalosByConjuntoDePalosIDDAO : public TFindByParentDAO<TPalo, TConjuntoDePalos> {
public:
    explicit TFindPalosByConjuntoDePalosIDDAO(std::shared_ptr<IConnection> connection);

    void SetConjuntoDePalos(TConjuntoDePalos &conjuntoDePalos) { SetParent(conjuntoDePalos); }

protected:
    QStringList GetSQL() const override;
    TPalo &CreateObject(std::unique_ptr<TPalo> &owned) override;
    void LoadFromFields(TPalo &palo, TQueryResult &fields) override;
};
