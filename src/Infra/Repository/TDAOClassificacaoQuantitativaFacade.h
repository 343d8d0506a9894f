/*
 * Declares the facade that owns the norm query and hands its connection to callers.
 */
#pragma once

#include <memory>

#include "App/Repository/IDAOClassificacaoQuantitativaFacade.h"

// Only declared here, which is why the destructor is defined in the .cpp file.
class TFindClassificacaoQuantitativaByAvaliacaoDAO;

// The norm query on the norm-table connection (read-only, see
// CreateClassificacaoConnection).
class TDAOClassificacaoQuantitativaFacade : public IDAOClassificacaoQuantitativaFacade {
public:
    explicit TDAOClassificacaoQuantitativaFacade(std::shared_ptr<IConnection> connection);
    ~TDAOClassificacaoQuantitativaFacade() override;
    // Copying is disabled because the query object is owned uniquely.
    TDAOClassificacaoQuantitativaFacade(const TDAOClassificacaoQuantitativaFacade &) = delete;
    TDAOClassificacaoQuantitativaFacade &operator=(const TDAOClassificacaoQuantitativaFacade &) = delete;

    bool Find(TClassificacaoQuantitativa &classificacao) override;
    std::shared_ptr<IConnection> GetConnection() override;

private:
    std::shared_ptr<IConnection> FConnection;
    // Made on FConnection, which must stay declared above this member.
    std::unique_ptr<TFindClassificacaoQuantitativaByAvaliacaoDAO> FFindClassificacaoQuantitativaByAvaliacaoDAO;
};
