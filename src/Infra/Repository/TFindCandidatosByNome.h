#pragma once

#include <memory>

#include <QString>

#include "Infra/Repository/TCandidatosDAO.h"

// The candidates whose name matches a text, without regard to the case of
// ASCII letters: the names that contain it, or that begin with it when it
// ends in "%".
class TFindCandidatosByNome : public TCandidatosDAO {
public:
    explicit TFindCandidatosByNome(std::shared_ptr<IConnection> connection);

    // The LIKE pattern made of the text set.
    const QString &Nome() const { return FNome; }
    void SetNome(const QString &value) { FNome = PadraoDeBusca(value); }

protected:
    QString GetCondicao() const override;
    void SetParams(SqliteQuery &query) override;

private:
    QString FNome;
};
