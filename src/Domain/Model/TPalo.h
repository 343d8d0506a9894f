#pragma once

#include <QRect>
#include <QString>

#include "Domain/Model/TMyObject.h"
#include "Domain/Model/TReta.h"

class TPalos;
class TPaloSuspeito;

// One stroke drawn by the examinee: the segment between its two ends, four
// hook flags and the suspect flag. The segment's Owner is the stroke and any
// change of it marks the stroke dirty.
//
// A stroke is never left pointing at a freed suspect entry: freeing an entry
// clears the stroke's link when it still points at that entry, and freeing
// the stroke, or taking it out of its list, removes every entry that flags it
// from the list that holds the entry.
class TPalo : public TMyObject {
public:
    // A free stroke, in no list.
    TPalo();
    ~TPalo() override;

    // A new stroke added to `palos`, which owns it.
    static TPalo &Create(TPalos &palos);

    // The hook setters mark the stroke dirty on every call.
    bool GanchoInferiorDireito() const { return FGanchoInferiorDireito; }
    void SetGanchoInferiorDireito(bool value);
    bool GanchoInferiorEsquerdo() const { return FGanchoInferiorEsquerdo; }
    void SetGanchoInferiorEsquerdo(bool value);
    bool GanchoSuperiorDireito() const { return FGanchoSuperiorDireito; }
    void SetGanchoSuperiorDireito(bool value);
    bool GanchoSuperiorEsquerdo() const { return FGanchoSuperiorEsquerdo; }
    void SetGanchoSuperiorEsquerdo(bool value);
    // The number of hook flags set, 0 to 4.
    int QtdGanchos() const;

    // Fired by DoSuspeito when the suspect flag changes.
    const TNotifyEvent &OnSuspeito() const { return FOnSuspeito; }
    void SetOnSuspeito(TNotifyEvent handler) { FOnSuspeito = std::move(handler); }

    // The list that owns the stroke; null for a free stroke.
    TPalos *Palos() const { return FPalos; }

    // The suspect entry that flags this stroke, or null. Set by the entry
    // itself (TPaloSuspeito::Create).
    TPaloSuspeito *PaloSuspeito() const { return FPaloSuspeito; }

    TReta &RetaPalo() { return FRetaPalo; }
    const TReta &RetaPalo() const { return FRetaPalo; }

    // Not stored and never marks the stroke dirty. Clearing it also clears
    // PaloSuspeito; a change fires DoSuspeito.
    bool Suspeito() const { return FSuspeito; }
    void SetSuspeito(bool value);

    // The rounded coordinates, as stored.
    int x1() const;
    int y1() const;
    int x2() const;
    int y2() const;
    QRect Coordenadas() const { return FRetaPalo.GetRect(); }

    // Fires OnSuspeito with the stroke when assigned.
    virtual void DoSuspeito();

    void SetCoordenadas(int x1, int y1, int x2, int y2);

    // The lower end (larger Y; P2 on a tie) and the upper end, as the very
    // point objects of RetaPalo.
    TPonto &Base();
    const TPonto &Base() const;
    TPonto &Topo();
    const TPonto &Topo() const;

    double GetComprimento() const { return FRetaPalo.Comprimento(); }
    // The angle in degrees, 0 to 180, between the stroke's direction (P1 to
    // P2) and the direction of the base line.
    double GetInclinacao(const TReta &retaBase) const;
    double DistanciaEntreBases(const TPalo &palo) const;
    // The distance from the upper end to the top margin, measured along the
    // direction of the left margin; 0 when the upper end lies above the top
    // margin or on it.
    double DistanciaMargemSuperior(const TReta &margemSuperior,
                                   const TReta &margemEsquerda) const;
    // The distance from the stroke's midpoint to the margin's line.
    double DistanciaMargensLaterais(const TReta &margem) const;
    // Whether the two strokes cross, ends included; false for parallel lines.
    bool SeCruzam(const TPalo &palo) const;

    // The segment and the four hooks; the suspect flag is not compared.
    bool Equals(const TMyObject *value) const override;
    QString ToString(int identity) const override;

private:
    friend class TPalos;
    friend class TPaloSuspeito;

    explicit TPalo(TPalos *palos);

    // Removes every entry that flags this stroke from the list holding it.
    void DescartarSuspeitas();

    bool FGanchoInferiorDireito = false;
    bool FGanchoInferiorEsquerdo = false;
    bool FGanchoSuperiorDireito = false;
    bool FGanchoSuperiorEsquerdo = false;
    TNotifyEvent FOnSuspeito;
    TPalos *FPalos = nullptr;
    TPaloSuspeito *FPaloSuspeito = nullptr;
    // The entries that flag this stroke, chained through the entries.
    TPaloSuspeito *FSuspeitas = nullptr;
    TReta FRetaPalo;
    bool FSuspeito = false;
};
