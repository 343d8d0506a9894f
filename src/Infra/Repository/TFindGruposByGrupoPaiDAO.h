#pragma once

#include <memory>

#include "Infra/Repository/TGruposDAO.h"

// The direct children of one group, ordered by key. The root group's parent
// is NULL, so a parent of 0 finds nothing.
class TFindGruposByGrupoPaiDAO : public TGruposDAO {
public:
    explicit TFindGruposByGrupoPaiDAO(std::shared_ptr<IConnection> connection);

    void SetGrupoPai(int grupoPai) { FGrupoPai = grupoPai; }

protected:
    QStringList GetSQL() const override;
    void SetParams(SqliteQuery &query) override;

private:
    int FGrupoPai = 0;
};
