#pragma once

#include "Domain/Model/TTipoSuspeitaPalo.h"

class TPalo;
class TPalosSuspeitos;

// One flagged stroke of the review list: the stroke (not owned), the reason
// and whether the user has been shown it. The stroke's PaloSuspeito link
// points back at the newest entry that flags it; freeing an entry clears that
// link when it still points at the entry, and leaves the stroke's Suspeito
// flag as it is.
class TPaloSuspeito {
public:
    ~TPaloSuspeito();
    TPaloSuspeito(const TPaloSuspeito &) = delete;
    TPaloSuspeito &operator=(const TPaloSuspeito &) = delete;

    // Flags `palo` (its link becomes the new entry, its Suspeito flag true,
    // firing OnSuspeito when it changes) and appends the entry to `lista`,
    // which owns it.
    static TPaloSuspeito &Create(TPalosSuspeitos &lista, TPalo &palo, TTipoSuspeitaPalo tipo);

    TPalosSuspeitos &PalosSuspeitos() const { return *FPalosSuspeitos; }
    TPalo &Palo() const { return *FPalo; }
    TTipoSuspeitaPalo TipoSuspeita() const { return FTipoSuspeita; }

    bool Verificado() const { return FVerificado; }
    void SetVerificado(bool value) { FVerificado = value; }

private:
    friend class TPalo;

    TPaloSuspeito(TPalosSuspeitos &lista, TPalo &palo, TTipoSuspeitaPalo tipo);

    // Joins the chain of entries of the stroke and becomes its link.
    void Vincular();
    // Leaves the chain of entries of the stroke and clears its link when the
    // link is this entry. Doing it twice does nothing more.
    void Desvincular();

    TPalosSuspeitos *FPalosSuspeitos;
    TPalo *FPalo;
    TTipoSuspeitaPalo FTipoSuspeita;
    bool FVerificado = false;
    // The next entry that flags the same stroke.
    TPaloSuspeito *FProximaDoPalo = nullptr;
};
