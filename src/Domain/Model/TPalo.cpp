/*
 * Implements a drawn stroke: its segment, its hook flags and its suspect flag, plus measures taken
 * against the margins and against other strokes. The constructor makes the stroke the owner of its
 * segment and turns every change the segment reports into a dirty mark on the stroke. Destroying
 * the stroke, or dropping it through TPalos, first removes the suspect entries in the chain headed
 * by FSuspeitas, so no entry is left behind that points at it.
 */
#include "Domain/Model/TPalo.h"

#include <memory>

#include "Domain/Model/Arredondar.h"
#include "Domain/Model/TPaloSuspeito.h"
#include "Domain/Model/TPalos.h"
#include "Domain/Model/TPalosSuspeitos.h"
#include "Domain/Model/TraceDump.h"

TPalo::TPalo() : TPalo(nullptr) {}

TPalo::TPalo(TPalos *palos) : FPalos(palos) {
    FRetaPalo.SetOwner(this);
    // The lambda captures this, so a change made straight through RetaPalo() also marks the stroke
    // dirty, not only a change made through SetCoordenadas.
    FRetaPalo.SetOnChange([this](TAbstractObject *) { MarkDirty(); });
}

TPalo::~TPalo() { DescartarSuspeitas(); }

TPalo &TPalo::Create(TPalos &palos) {
    // Uses new because the constructor is private. The reference is taken before the move because
    // Add takes ownership of the pointer.
    std::unique_ptr<TPalo> palo(new TPalo(&palos));
    TPalo &criado = *palo;
    palos.Add(std::move(palo));
    return criado;
}

void TPalo::DescartarSuspeitas() {
    // Desvincular takes the head entry off the chain before Remove frees it, so each pass makes
    // the chain shorter and the loop ends when it is empty. When the entry's destructor runs, it
    // finds nothing left to unlink.
    while (FSuspeitas != nullptr) {
        TPaloSuspeito *entrada = FSuspeitas;
        entrada->Desvincular();
        entrada->PalosSuspeitos().Remove(entrada);
    }
}

void TPalo::SetGanchoInferiorDireito(bool value) {
    FGanchoInferiorDireito = value;
    MarkDirty();
}

void TPalo::SetGanchoInferiorEsquerdo(bool value) {
    FGanchoInferiorEsquerdo = value;
    MarkDirty();
}

void TPalo::SetGanchoSuperiorDireito(bool value) {
    FGanchoSuperiorDireito = value;
    MarkDirty();
}

void TPalo::SetGanchoSuperiorEsquerdo(bool value) {
    FGanchoSuperiorEsquerdo = value;
    MarkDirty();
}

int TPalo::QtdGanchos() const {
    return int(FGanchoInferiorDireito) + int(FGanchoInferiorEsquerdo) +
           int(FGanchoSuperiorDireito) + int(FGanchoSuperiorEsquerdo);
}

void TPalo::SetSuspeito(bool value) {
    // A false value drops the link to the entry even when the flag was already false. The event
    // fires only on a real change.
    const bool alterado = value != FSuspeito;
    FSuspeito = value;
    if (!value)
        FPaloSuspeito = nullptr;
    if (alterado)
        DoSuspeito();
}

// The segment keeps doubles, and these round them to whole pixels through ArredondarInteiro.
int TPalo::x1() const { return static_cast<int>(ArredondarInteiro(FRetaPalo.P1().X())); }
int TPalo::y1() const { return static_cast<int>(ArredondarInteiro(FRetaPalo.P1().Y())); }
int TPalo::x2() const { return static_cast<int>(ArredondarInteiro(FRetaPalo.P2().X())); }
int TPalo::y2() const { return static_cast<int>(ArredondarInteiro(FRetaPalo.P2().Y())); }

void TPalo::DoSuspeito() {
    if (FOnSuspeito)
        FOnSuspeito(this);
}

void TPalo::SetCoordenadas(int x1, int y1, int x2, int y2) {
    FRetaPalo.SetCoordenadas(x1, y1, x2, y2);
    MarkDirty();
}

TPonto &TPalo::Base() {
    // Y grows downward, so the end with the larger Y is the lower one. For example, with P1 (3,10)
    // and P2 (5,40), 10 > 40 is false, so the base is P2. On a tie the test is also false, so P2
    // is the base and P1 is the top.
    return FRetaPalo.P1().Y() > FRetaPalo.P2().Y() ? FRetaPalo.P1() : FRetaPalo.P2();
}

const TPonto &TPalo::Base() const {
    return FRetaPalo.P1().Y() > FRetaPalo.P2().Y() ? FRetaPalo.P1() : FRetaPalo.P2();
}

TPonto &TPalo::Topo() {
    return FRetaPalo.P1().Y() > FRetaPalo.P2().Y() ? FRetaPalo.P2() : FRetaPalo.P1();
}

const TPonto &TPalo::Topo() const {
    return FRetaPalo.P1().Y() > FRetaPalo.P2().Y() ? FRetaPalo.P2() : FRetaPalo.P1();
}

double TPalo::GetInclinacao(const TReta &retaBase) const {
    return FRetaPalo.AnguloVectorGraus(retaBase);
}

double TPalo::DistanciaEntreBases(const TPalo &palo) const {
    return Base().DistanciaPonto(palo.Base());
}

double TPalo::DistanciaMargemSuperior(const TReta &margemSuperior,
                                      const TReta &margemEsquerda) const {
    // A line parallel to the left margin is drawn through the upper end and met with the top
    // margin, so the distance is taken along the left margin's direction.
    TReta paralela;
    margemEsquerda.RetaParalela(Topo(), paralela);
    TPonto interseccao;
    margemSuperior.Interseccao(paralela, interseccao);
    // An upper end whose Y is not greater than that of the meeting point already reaches the
    // margin, so the result is 0.
    if (Topo().EstaAcima(interseccao))
        return 0;
    return Topo().DistanciaPonto(interseccao);
}

double TPalo::DistanciaMargensLaterais(const TReta &margem) const {
    TPonto meio;
    // Measures from the segment's midpoint, so a slanted stroke counts by its centre and not by
    // either end.
    FRetaPalo.PontoMedio(meio);
    return margem.DistanciaPonto(meio);
}

bool TPalo::SeCruzam(const TPalo &palo) const {
    return FRetaPalo.CruzaSegmento(palo.FRetaPalo);
}

bool TPalo::Equals(const TMyObject *value) const {
    // dynamic_cast gives null for a value of another class, so that value compares unequal. The
    // base check also requires equal IDs.
    const auto *other = dynamic_cast<const TPalo *>(value);
    return TMyObject::Equals(value) && other != nullptr &&
           FRetaPalo.Equals(&other->FRetaPalo) &&
           FGanchoInferiorDireito == other->FGanchoInferiorDireito &&
           FGanchoInferiorEsquerdo == other->FGanchoInferiorEsquerdo &&
           FGanchoSuperiorDireito == other->FGanchoSuperiorDireito &&
           FGanchoSuperiorEsquerdo == other->FGanchoSuperiorEsquerdo;
}

QString TPalo::ToString(int identity) const {
    // The segment is dumped at level 0, so it stays inline inside this single-line object.
    return DumpIndent(identity) + QStringLiteral("{ \"Reta\": ") + FRetaPalo.ToString(0) +
           QStringLiteral(", \"GIE\": ") + DumpBool(FGanchoInferiorEsquerdo) +
           QStringLiteral(", \"GID\": ") + DumpBool(FGanchoInferiorDireito) +
           QStringLiteral(", \"GSE\": ") + DumpBool(FGanchoSuperiorEsquerdo) +
           QStringLiteral(", \"GSD\": ") + DumpBool(FGanchoSuperiorDireito) +
           QStringLiteral(" }");
}
