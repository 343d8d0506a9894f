#pragma once

#include <memory>

#include "Domain/Model/TAvaliacao.h"
#include "Infra/Repository/TAbstractQueryDAO.h"

// The other evaluations with the lot and sheet numbers of the evaluation
// set: the evaluation itself is never among them (a new one, key -1,
// excludes nothing). Each row gives a free evaluation holding only its key.
class TFindAvaliacoesByNumeroFolhaDAO : public TAbstractQueryDAO<TAvaliacao> {
public:
    explicit TFindAvaliacoesByNumeroFolhaDAO(std::shared_ptr<IConnection> connection);

    void SetAvaliacao(const TAvaliacao &avaliacao) { FAvaliacao = &avaliacao; }

protected:
    QStringList GetSQL() const override;
    void SetParams(SqliteQuery &query) override;
    TAvaliacao &CreateObject(std::unique_ptr<TAvaliacao> &owned) override;
    void LoadFromFields(TAvaliacao &avaliacao, TQueryResult &fields) override;

private:
    const TAvaliacao *FAvaliacao = nullptr;
};
