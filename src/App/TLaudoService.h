#pragma once

#include <memory>

#include "App/ILaudoService.h"
#include "Domain/Model/NormKeys.h"

class IDAOClassificacaoQuantitativaFacade;
class ILoggerService;
class TClassificacaoQuantitativa;

// Classifies a result against the read-only norm tables: one lookup per
// variable, and for the hooks one per subgroup of the evaluation's hook
// analysis whose count was informed. A population without a row for a
// value falls back to the whole sample.
class TLaudoService final : public ILaudoService {
public:
    TLaudoService(
        std::shared_ptr<IDAOClassificacaoQuantitativaFacade> aDAOClassificacaoQuantitativa,
        std::shared_ptr<ILoggerService> aLoggerService);

    std::unique_ptr<TLaudoQuantitativo> Classificar(TAvaliacao &avaliacao) override;
    // Raises EAppBusinessException when the table type needs the candidate's
    // schooling or sex and it was not informed, or when a value has no norm
    // row even for the whole sample (naming the variable, as in "vaNOR").
    std::unique_ptr<TLaudoQuantitativo>
    ClassificarEsteResultado(TAvaliacao &avaliacao, TResultadoAvaliacao &resultado) override;

private:
    // The norm population of the evaluation's table type.
    static TGrupoClassificacao GetGrupoClassificacao(const TAvaliacao &avaliacao);
    // Fills the classification from its norm row, retrying with the whole
    // sample; on failure the classification keeps the population it came with.
    void Pesquisar(TClassificacaoQuantitativa &classificacao);

    std::shared_ptr<IDAOClassificacaoQuantitativaFacade> FDAOClassificacaoQuantitativa;
    std::shared_ptr<ILoggerService> FLoggerService;
};
