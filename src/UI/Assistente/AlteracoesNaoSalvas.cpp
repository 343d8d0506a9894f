/*
 * Decides whether a candidate's object tree holds unsaved work by walking it from the candidate
 * down. The walk covers its evaluation, the evaluation's test sheets and qualitative answers, each
 * sheet's stroke sets, and each set's strokes and hyphen list. The first changed record found ends
 * the walk with true.
 */
#include "UI/Assistente/AlteracoesNaoSalvas.h"

#include "Domain/Model/TAvaliacao.h"
#include "Domain/Model/TCandidato.h"
#include "Domain/Model/TConjuntoDePalos.h"
#include "Domain/Model/TFolhaDeTeste.h"
#include "Domain/Model/TFolhasDeTeste.h"
#include "Domain/Model/TQualitativoLista.h"

namespace {

bool Alterado(const TMyObject &registro) {
    return registro.IsNew() || registro.IsDirty();
}

// Any item of the list new or changed, or any deletion waiting.
template <typename TLista> bool ListaAlterada(const TLista &lista) {
    if (lista.DeletedCount() > 0)
        return true;
    for (const auto &item : lista)
        if (Alterado(item))
            return true;
    return false;
}

bool FolhaAlterada(const TFolhaDeTeste &folha) {
    // The sheet's own set list is checked for deletions and new or changed sets before each set's
    // inner lists.
    if (Alterado(folha) || ListaAlterada(folha.ConjuntoDePalosLista()))
        return true;
    for (const TConjuntoDePalos &conjunto : folha.ConjuntoDePalosLista())
        if (ListaAlterada(conjunto.Palos()) || ListaAlterada(conjunto.HifenLista()))
            return true;
    return false;
}

} // namespace

bool AlteracoesNaoSalvas(const TCandidato &candidato) {
    if (!candidato.IsNew() && candidato.IsDirty())
        return true;
    const TAvaliacao *avaliacao = candidato.Avaliacao();
    if (avaliacao == nullptr)
        return false;
    if (!avaliacao->IsNew() && avaliacao->IsDirty())
        return true;
    const TFolhasDeTeste &folhas = avaliacao->FolhasDeTeste();
    // New or changed sheets are caught by FolhaAlterada below, so only their deletions are checked
    // on the list itself.
    if (folhas.DeletedCount() > 0 || ListaAlterada(avaliacao->Qualitativos()))
        return true;
    for (const TFolhaDeTeste &folha : folhas)
        if (FolhaAlterada(folha))
            return true;
    return false;
}
