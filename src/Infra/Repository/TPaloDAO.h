#pragma once

#include <memory>

#include <QString>

#include "Domain/Model/TPalo.h"
#include "Infra/Repository/TAbstractTableDAO.h"

// The table Palo: a stroke as whole pixels with its four hook flags ('Y' or
// 'N'). The insert names the key :ID, bound NULL, so SQLite assigns it.
class TPaloDAO : public TAbstractTableDAO<TPalo> {
public:
    // tableName is the display name of the table in the error texts.
    TPaloDAO(std::shared_ptr<IConnection> connection, const QString &tableName);

protected:
    void SetParams(SqliteQuery &query, const TPalo &palo) override;
    void LoadFromFields(TPalo &palo, TQueryResult &fields) override;
};
