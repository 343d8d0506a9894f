#pragma once

#include <memory>

#include <QString>

#include "Domain/Model/TConjuntoDePalos.h"
#include "Infra/Repository/TAbstractTableDAO.h"

// The table ConjuntoDePalos: the line drawn through one row of one interval,
// stored as whole pixels. The insert names the key :ID, bound NULL, so
// SQLite assigns it.
class TConjuntoDePalosDAO : public TAbstractTableDAO<TConjuntoDePalos> {
public:
    // tableName is the display name of the table in the error texts.
    TConjuntoDePalosDAO(std::shared_ptr<IConnection> connection, const QString &tableName);

protected:
    void SetParams(SqliteQuery &query, const TConjuntoDePalos &conjunto) override;
    void LoadFromFields(TConjuntoDePalos &conjunto, TQueryResult &fields) override;
};
