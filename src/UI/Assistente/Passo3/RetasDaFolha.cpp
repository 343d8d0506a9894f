/*
 * Walks a sheet's drawable lines in a fixed order: for each stroke set, its own line, then its
 * strokes' lines and its hyphens' lines; after all sets, the top, right and left margins. Each
 * line is passed by reference, so the visitor may change it.
 */
#include "UI/Assistente/Passo3/RetasDaFolha.h"

#include "Domain/Model/TConjuntoDePalos.h"
#include "Domain/Model/TFolhaDeTeste.h"
#include "Domain/Model/THifen.h"
#include "Domain/Model/TPalo.h"

void ParaCadaRetaDaFolha(TFolhaDeTeste &folha, const std::function<void(TReta &)> &visitar) {
    for (TConjuntoDePalos &conjunto : folha.ConjuntoDePalosLista()) {
        visitar(conjunto.Reta());
        for (TPalo &palo : conjunto.Palos())
            visitar(palo.RetaPalo());
        for (THifen &hifen : conjunto.HifenLista())
            visitar(hifen.Reta());
    }
    visitar(folha.MargemSuperior());
    visitar(folha.MargemDireita());
    visitar(folha.MargemEsquerda());
}
