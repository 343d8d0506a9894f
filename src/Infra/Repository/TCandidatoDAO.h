#pragma once

#include <memory>

#include <QString>

#include "Domain/Model/TCandidato.h"
#include "Infra/Repository/TAbstractTableDAO.h"

// The table Candidato.
class TCandidatoDAO : public TAbstractTableDAO<TCandidato> {
public:
    // tableName is the display name of the table in the error texts.
    TCandidatoDAO(std::shared_ptr<IConnection> connection, const QString &tableName);

protected:
    void SetParams(SqliteQuery &query, const TCandidato &candidato) override;
    void LoadFromFields(TCandidato &candidato, TQueryResult &fields) override;
};
