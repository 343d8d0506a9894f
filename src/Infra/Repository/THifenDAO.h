#pragma once

#include <memory>

#include <QString>

#include "Domain/Model/THifen.h"
#include "Infra/Repository/TAbstractTableDAO.h"

// The table Hifen: a time mark as whole pixels.
class THifenDAO : public TAbstractTableDAO<THifen> {
public:
    // tableName is the display name of the table in the error texts.
    THifenDAO(std::shared_ptr<IConnection> connection, const QString &tableName);

protected:
    void SetParams(SqliteQuery &query, const THifen &hifen) override;
    void LoadFromFields(THifen &hifen, TQueryResult &fields) override;
};
