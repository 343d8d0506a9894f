#pragma once

#include "App/TAbstractValidator.h"

class TAvaliacao;

// The test data of an evaluation typed in step 1.
class TAvaliacaoValidator : public TAbstractValidator<TAvaliacao, TAvaliacaoValidator> {
public:
    static void Validate(const TAvaliacao &avaliacao, QStringList &mensagens);
};
