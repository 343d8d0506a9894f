#pragma once

#include <memory>

#include <QString>

#include "Domain/Model/TGrupo.h"
#include "Infra/Repository/TAbstractTableDAO.h"

// The table Grupo. A parent of 0, the form a NULL parent reads back as, is
// written as NULL again; any other parent is written as it is, so one that
// names no group (-1 for a group never given a parent) is refused by the
// foreign key.
class TGrupoDAO : public TAbstractTableDAO<TGrupo> {
public:
    // tableName is the display name of the table in the error texts.
    TGrupoDAO(std::shared_ptr<IConnection> connection, const QString &tableName);

protected:
    void SetParams(SqliteQuery &query, const TGrupo &grupo) override;
    void LoadFromFields(TGrupo &grupo, TQueryResult &fields) override;
};
