/*
 * Chooses the Emotividade report text from the number of marked signs, using thresholds that
 * depend on the bound evaluation's norm region.
 */
#include "Domain/Model/TLaudoQualitativoItemEmotividade.h"

#include "Domain/Model/TAvaliacao.h"
#include "Domain/Model/TQualitativoLista.h"

namespace {

// Positions of the level texts in the group's texts table.
enum TNivelEmotividade : std::uint8_t { neMuitoAumentada, neAumentada, neMedia, neDiminuida };

TNivelEmotividade Nivel(TRegiao regiao, int marcadas) {
    // Example: 5 marked signs give neMedia under rgLegado but neMuitoAumentada in any other
    // region.
    if (regiao == rgLegado) {
        if (marcadas <= 1)
            return neDiminuida;
        if (marcadas <= 5)
            return neMedia;
        if (marcadas <= 7)
            return neAumentada;
        return neMuitoAumentada;
    }
    if (marcadas == 0)
        return neDiminuida;
    if (marcadas <= 3)
        return neMedia;
    if (marcadas == 4)
        return neAumentada;
    return neMuitoAumentada;
}

} // namespace

TRegiao TLaudoQualitativoItemEmotividade::Regiao() const {
    const TQualitativoLista *lista = QualitativoLista();
    if (lista == nullptr || lista->Avaliacao() == nullptr)
        return rgLegado;
    return lista->Avaliacao()->TabelaRegiao();
}

void TLaudoQualitativoItemEmotividade::PopularLaudo(QStringList &lista) const {
    lista.clear();
    // A set with only option 0 marked is nonzero, so it still yields a text from a count of 0,
    // which is neDiminuida in either region.
    if (OpcaoSelecionada() == 0)
        return;
    // The level enum value is the index into the group's report texts.
    lista.append(Laudos()[Nivel(Regiao(), QuantidadeDeOpcoesMarcadas())]);
}
