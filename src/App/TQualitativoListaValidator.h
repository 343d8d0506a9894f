#pragma once

#include "App/TAbstractValidator.h"

class TQualitativoLista;

// The qualitative answers of an evaluation, judged by the evaluation's kind
// of hook analysis: all fifteen groups answered when hooks are judged in the
// checklist, the fourteen others otherwise (the hook counts then stand in for
// the hook group, whose answer a switch of the kind leaves in the list and
// which is then not counted).
class TQualitativoListaValidator
    : public TAbstractValidator<TQualitativoLista, TQualitativoListaValidator> {
public:
    // The list must belong to an evaluation (an assertion).
    static void Validate(const TQualitativoLista &lista, QStringList &mensagens);
};
