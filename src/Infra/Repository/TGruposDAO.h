#pragma once

#include <memory>

#include "Domain/Model/TGrupo.h"
#include "Infra/Repository/TAbstractQueryDAO.h"

// Every group, ordered by name without regard to the case of ASCII letters.
class TGruposDAO : public TAbstractQueryDAO<TGrupo> {
public:
    explicit TGruposDAO(std::shared_ptr<IConnection> connection);

protected:
    QStringList GetSQL() const override;
    void SetParams(SqliteQuery &query) override;
    TGrupo &CreateObject(std::unique_ptr<TGrupo> &owned) override;
    void LoadFromFields(TGrupo &grupo, TQueryResult &fields) override;
};
