#pragma once

#include <memory>

#include <QDate>

#include "Infra/Repository/TCandidatosDAO.h"

// The candidates whose test was applied on one calendar day, whatever the
// time of day. A null date finds nothing.
class TFindCandidatosByDataAplicacao : public TCandidatosDAO {
public:
    explicit TFindCandidatosByDataAplicacao(std::shared_ptr<IConnection> connection);

    const QDate &DataAplicacao() const { return FDataAplicacao; }
    void SetDataAplicacao(const QDate &value) { FDataAplicacao = value; }

protected:
    QString GetCondicao() const override;
    void SetParams(SqliteQuery &query) override;

private:
    QDate FDataAplicacao;
};
