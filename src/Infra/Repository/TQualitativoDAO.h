#pragma once

#include <memory>

#include <QString>

#include "Domain/Model/TQualitativo.h"
#include "Infra/Repository/TAbstractTableDAO.h"

// The table Qualitativo: one answer of the qualitative checklist.
class TQualitativoDAO : public TAbstractTableDAO<TQualitativo> {
public:
    // tableName is the display name of the table in the error texts.
    TQualitativoDAO(std::shared_ptr<IConnection> connection, const QString &tableName);

protected:
    void SetParams(SqliteQuery &query, const TQualitativo &qualitativo) override;
    void LoadFromFields(TQualitativo &qualitativo, TQueryResult &fields) override;
};
