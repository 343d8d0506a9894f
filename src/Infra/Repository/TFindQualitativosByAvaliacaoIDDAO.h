/*
 * Declares the finder of an evaluation's qualitative answers. SetAvaliacao sets the parent whose
 * Qualitativos CreateObject uses, so it must be called before rows are read.
 */
#pragma once

#include <memory>

#include "Domain/Model/TAvaliacao.h"
#include "Domain/Model/TQualitativo.h"
#include "Infra/Repository/TFindByParentDAO.h"

// The qualitative answers of an evaluation, made into its Qualitativos.
class TFindQualitativosByAvaliacaoIDDAO : public TFindByParentDAO<TQualitativo, TAvaliacao> {
public:
    explicit TFindQualitativosByAvaliacaoIDDAO(std::shared_ptr<IConnection> connection);

    void SetAvaliacao(TAvaliacao &avaliacao) { SetParent(avaliacao); }

protected:
    QStringList GetSQL() const override;
    TQualitativo &CreateObject(std::unique_ptr<TQualitativo> &owned) override;
    void LoadFromFields(TQualitativo &qualitativo, TQueryResult &fields) override;
};
