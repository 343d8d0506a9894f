#pragma once

#include <memory>

#include <QString>

#include "App/Repository/ICandidatosDAO.h"
#include "Domain/Model/TCandidato.h"
#include "Infra/Repository/TAbstractQueryDAO.h"

// Every candidate with its evaluation, loaded and clean. The searches derive
// from it and add one condition, always as one term, so that the status
// filter applies to the whole of it; every searched value is a bound
// parameter.
class TCandidatosDAO : public TAbstractQueryDAO<TCandidato>, public ICandidatosDAO {
public:
    explicit TCandidatosDAO(std::shared_ptr<IConnection> connection);

    TCandidatosOrderBy GetOrderBy() const override { return FOrderBy; }
    void SetOrderBy(TCandidatosOrderBy value) override;
    TCandidatosAvaliacaoFilter GetAvaliacaoFilter() const override { return FAvaliacaoFilter; }
    void SetAvaliacaoFilter(TCandidatosAvaliacaoFilter value) override;

protected:
    QStringList GetSQL() const override;
    void SetParams(SqliteQuery &query) override;
    TCandidato &CreateObject(std::unique_ptr<TCandidato> &owned) override;
    void LoadFromFields(TCandidato &candidato, TQueryResult &fields) override;

    // The search condition, empty for none.
    virtual QString GetCondicao() const;

    // The LIKE pattern of a searched text: wrapped in "%" unless it already
    // ends with one, so the bare text finds the values that contain it and a
    // text ending in "%" those that begin with it.
    static QString PadraoDeBusca(const QString &text);

private:
    TCandidatosOrderBy FOrderBy = TCandidatosOrderBy::cobOrderByNome;
    TCandidatosAvaliacaoFilter FAvaliacaoFilter = TCandidatosAvaliacaoFilter::cfTodos;
};
