#pragma once

#include <memory>

class TAvaliacao;
class TLaudoQuantitativo;
class TResultadoAvaliacao;

// Classifies an evaluation's quantitative result against the norm tables.
class ILaudoService {
public:
    virtual ~ILaudoService() = default;

    // ClassificarEsteResultado over the evaluation's own result.
    virtual std::unique_ptr<TLaudoQuantitativo> Classificar(TAvaliacao &avaliacao) = 0;
    // A new report, owned by the caller, with one classification per variable
    // (and per hook subgroup the evaluation counts).
    virtual std::unique_ptr<TLaudoQuantitativo> ClassificarEsteResultado(
        TAvaliacao &avaliacao, TResultadoAvaliacao &resultado) = 0;
};
