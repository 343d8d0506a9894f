/*
 * Declares the finder of an evaluation's sheets. SetAvaliacao passes the evaluation to SetParent,
 * and that parent's FolhasDeTeste is where CreateObject creates each loaded sheet.
 */
#pragma once

#include <memory>

#include "Domain/Model/TAvaliacao.h"
#include "Domain/Model/TFolhaDeTeste.h"
#include "Infra/Repository/TFindByParentDAO.h"

// The sheets of an evaluation, made into its FolhasDeTeste.
class TFindFolhasDeTesteByAvaliacaoIDDAO : public TFindByParentDAO<TFolhaDeTeste, TAvaliacao> {
public:
    explicit TFindFolhasDeTesteByAvaliacaoIDDAO(std::shared_ptr<IConnection> connection);

    void SetAvaliacao(TAvaliacao &avaliacao) { SetParent(avaliacao); }

protected:
    QStringList GetSQL() const override;
    TFolhaDeTeste &CreateObject(std::unique_ptr<TFolhaDeTeste> &owned) override;
    void LoadFromFields(TFolhaDeTeste &folha, TQueryResult &fields) override;
};
