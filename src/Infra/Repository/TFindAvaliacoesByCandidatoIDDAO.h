#pragma once

#include <memory>

#include "Domain/Model/TAvaliacao.h"
#include "Infra/Repository/TAbstractQueryDAO.h"

// The evaluation of a candidate, loaded with FindOne into the very
// evaluation object set, which the candidate owns. Find is refused.
class TFindAvaliacoesByCandidatoIDDAO : public TAbstractQueryDAO<TAvaliacao> {
public:
    explicit TFindAvaliacoesByCandidatoIDDAO(std::shared_ptr<IConnection> connection);

    void SetAvaliacao(TAvaliacao &avaliacao) { FAvaliacao = &avaliacao; }

protected:
    QStringList GetSQL() const override;
    void SetParams(SqliteQuery &query) override;
    // Raises EAssertionFailed.
    TAvaliacao &CreateObject(std::unique_ptr<TAvaliacao> &owned) override;
    void LoadFromFields(TAvaliacao &avaliacao, TQueryResult &fields) override;

private:
    TAvaliacao *FAvaliacao = nullptr;
};
