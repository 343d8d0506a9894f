/*
 * Answers the norm lookup through one query object built on the facade's connection.
 */
#include "Infra/Repository/TDAOClassificacaoQuantitativaFacade.h"

#include "Infra/Repository/TFindClassificacaoQuantitativaByAvaliacaoDAO.h"

// FConnection is declared first, so it is already set when the query object is made from it.
TDAOClassificacaoQuantitativaFacade::TDAOClassificacaoQuantitativaFacade(std::shared_ptr<IConnection> connection)
    : FConnection(std::move(connection)),
      FFindClassificacaoQuantitativaByAvaliacaoDAO(
          std::make_unique<TFindClassificacaoQuantitativaByAvaliacaoDAO>(FConnection)) {}

// Defaulted here, where TFindClassificacaoQuantitativaByAvaliacaoDAO is a complete type, as
// unique_ptr requires.
TDAOClassificacaoQuantitativaFacade::~TDAOClassificacaoQuantitativaFacade() = default;

bool TDAOClassificacaoQuantitativaFacade::Find(TClassificacaoQuantitativa &classificacao) {
    FFindClassificacaoQuantitativaByAvaliacaoDAO->SetParametros(classificacao);
    return FFindClassificacaoQuantitativaByAvaliacaoDAO->FindOne(classificacao);
}

std::shared_ptr<IConnection> TDAOClassificacaoQuantitativaFacade::GetConnection() { return FConnection; }
