#pragma once

#include "Domain/Model/TLaudoQualitativoItemMultiplaEscolha.h"

// The "Outras Irregularidades" group: a multiple choice of its own class,
// so that the forms can recognise it.
class TLaudoQualitativoOutrasIrregularidades : public TLaudoQualitativoItemMultiplaEscolha {
public:
    using TLaudoQualitativoItemMultiplaEscolha::TLaudoQualitativoItemMultiplaEscolha;
};
