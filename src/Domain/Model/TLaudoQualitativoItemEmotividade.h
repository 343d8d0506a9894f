#pragma once

#include "Domain/Model/RecordEnums.h"
#include "Domain/Model/TLaudoQualitativoItemMultiplaEscolha.h"

// The "Emotividade" group: its report is one level text chosen from how
// many signs (options 1 to 8) are marked, with thresholds that depend on the
// norm region of the bound evaluation.
class TLaudoQualitativoItemEmotividade : public TLaudoQualitativoItemMultiplaEscolha {
public:
    using TLaudoQualitativoItemMultiplaEscolha::TLaudoQualitativoItemMultiplaEscolha;

    // The norm region of the evaluation owning the bound list; rgLegado when
    // unbound or when the list has no evaluation.
    TRegiao Regiao() const;
    // Nothing when nothing is marked, else exactly one level text.
    void PopularLaudo(QStringList &lista) const override;
};
