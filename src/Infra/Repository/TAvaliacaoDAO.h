#pragma once

#include <memory>

#include <QString>

#include "Domain/Model/TAvaliacao.h"
#include "Infra/Repository/TAbstractTableDAO.h"

// The table Avaliacao. The candidate's key is written, never read: an
// evaluation is loaded into its candidate's own object.
class TAvaliacaoDAO : public TAbstractTableDAO<TAvaliacao> {
public:
    // tableName is the display name of the table in the error texts.
    TAvaliacaoDAO(std::shared_ptr<IConnection> connection, const QString &tableName);

protected:
    void SetParams(SqliteQuery &query, const TAvaliacao &avaliacao) override;
    void LoadFromFields(TAvaliacao &avaliacao, TQueryResult &fields) override;
};
