#pragma once

#include "Domain/Model/TCandidato.h"
#include "App/Repository/IQueryDAO.h"
#include "App/Repository/TCandidatosOrderBy.h"

// The candidates joined with their one evaluation, filtered by the
// evaluation's status, in one of two orders. Changing the order or the
// filter rebuilds the query's text at its next run.
class ICandidatosDAO : public virtual IQueryDAO<TCandidato> {
public:
    virtual TCandidatosOrderBy GetOrderBy() const = 0;
    virtual void SetOrderBy(TCandidatosOrderBy value) = 0;
    virtual TCandidatosAvaliacaoFilter GetAvaliacaoFilter() const = 0;
    virtual void SetAvaliacaoFilter(TCandidatosAvaliacaoFilter value) = 0;
};
