#pragma once

#include "App/TAbstractValidator.h"

class TCandidato;

// The examinee's data of step 1, then the rules of the evaluation when the
// candidate has one.
class TCandidatoValidator : public TAbstractValidator<TCandidato, TCandidatoValidator> {
public:
    static void Validate(const TCandidato &candidato, QStringList &mensagens);
};
