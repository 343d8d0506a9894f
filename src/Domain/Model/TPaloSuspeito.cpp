/*
 * Implements suspect entries and their two-way link with a stroke. Each entry joins a singly
 * linked chain headed at the stroke's FSuspeitas and becomes the stroke's PaloSuspeito. Create
 * links the entry before handing it to the list, and the destructor unlinks it.
 */
#include "Domain/Model/TPaloSuspeito.h"

#include <memory>

#include "Domain/Model/TPalo.h"
#include "Domain/Model/TPalosSuspeitos.h"

TPaloSuspeito::TPaloSuspeito(TPalosSuspeitos &lista, TPalo &palo, TTipoSuspeitaPalo tipo)
    : FPalosSuspeitos(&lista), FPalo(&palo), FTipoSuspeita(tipo) {}

TPaloSuspeito::~TPaloSuspeito() { Desvincular(); }

TPaloSuspeito &TPaloSuspeito::Create(TPalosSuspeitos &lista, TPalo &palo,
                                     TTipoSuspeitaPalo tipo) {
    // The entry is linked and the stroke flagged before Add moves the entry into the list. The
    // reference is taken first because the list then owns the entry.
    std::unique_ptr<TPaloSuspeito> entrada(new TPaloSuspeito(lista, palo, tipo));
    entrada->Vincular();
    palo.SetSuspeito(true);
    TPaloSuspeito &criada = *entrada;
    lista.Add(std::move(entrada));
    return criada;
}

void TPaloSuspeito::Vincular() {
    FProximaDoPalo = FPalo->FSuspeitas;
    FPalo->FSuspeitas = this;
    FPalo->FPaloSuspeito = this;
}

void TPaloSuspeito::Desvincular() {
    // Walks the chain through pointers to the links, so removing the head and removing an inner
    // entry are the same step: the link that pointed here now points at the next entry.
    for (TPaloSuspeito **elo = &FPalo->FSuspeitas; *elo != nullptr; elo = &(*elo)->FProximaDoPalo)
        if (*elo == this) {
            *elo = FProximaDoPalo;
            // A detached entry keeps no pointer into the chain.
            FProximaDoPalo = nullptr;
            break;
        }
    if (FPalo->FPaloSuspeito == this)
        FPalo->FPaloSuspeito = nullptr;
}
