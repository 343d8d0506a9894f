#pragma once

#include "App/TAbstractValidator.h"

class TAvaliacao;

// At least one stroke in each of the five intervals, over the live stroke
// sets of the live sheets of the evaluation.
class TQuantidadeMinimaPalosValidator
    : public TAbstractValidator<TAvaliacao, TQuantidadeMinimaPalosValidator> {
public:
    static void Validate(const TAvaliacao &avaliacao, QStringList &mensagens);
};
