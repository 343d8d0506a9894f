#pragma once

#include <memory>

#include "Domain/Model/TClassificacaoQuantitativa.h"
#include "Infra/Repository/TAbstractQueryDAO.h"

// The norm-table query: the classification set is both the source of the
// keys (region, variable, group, hook subgroup, value) and the target of the
// answer (table code, class name and text), found with FindOne when exactly
// one range holds the value, both limits included. The result has no "ID",
// so the classification's key is never touched. Find is refused.
class TFindClassificacaoQuantitativaByAvaliacaoDAO : public TAbstractQueryDAO<TClassificacaoQuantitativa> {
public:
    explicit TFindClassificacaoQuantitativaByAvaliacaoDAO(std::shared_ptr<IConnection> connection);

    void SetParametros(TClassificacaoQuantitativa &classificacao) { FClassificacao = &classificacao; }

protected:
    QStringList GetSQL() const override;
    void SetParams(SqliteQuery &query) override;
    // Raises EAssertionFailed.
    TClassificacaoQuantitativa &CreateObject(std::unique_ptr<TClassificacaoQuantitativa> &owned) override;
    void LoadFromFields(TClassificacaoQuantitativa &classificacao, TQueryResult &fields) override;

private:
    TClassificacaoQuantitativa *FClassificacao = nullptr;
};
