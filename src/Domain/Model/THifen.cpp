/*
 * Implements the hyphen. Its segment is owned by the hyphen, and changes to it mark the hyphen
 * dirty. Create adds a new hyphen to a list that may refuse it. The left and right ends are picked
 * by comparing the X of the two points on each call, and the margin distances and side tests build
 * on those ends. Rounded coordinates, equality on the segment and a one-line dump complete it.
 */
#include "Domain/Model/THifen.h"

#include <memory>

#include "Domain/Model/AppExceptions.h"
#include "Domain/Model/Arredondar.h"
#include "Domain/Model/TConjuntoDePalos.h"
#include "Domain/Model/THifenLista.h"
#include "Domain/Model/TraceDump.h"

THifen::THifen() : THifen(nullptr) {}

THifen::THifen(THifenLista *lista) : FHifenLista(lista) {
    FReta.SetOwner(this);
    FReta.SetOnChange([this](TAbstractObject *) { MarkDirty(); });
}

THifen &THifen::Create(THifenLista &lista) {
    // If Add raises on a full list, the hyphen is freed while the exception leaves, so no
    // reference escapes.
    std::unique_ptr<THifen> hifen(new THifen(&lista));
    THifen &criado = *hifen;
    lista.Add(std::move(hifen));
    return criado;
}

int THifen::x1() const { return static_cast<int>(ArredondarInteiro(FReta.P1().X())); }
int THifen::y1() const { return static_cast<int>(ArredondarInteiro(FReta.P1().Y())); }
int THifen::x2() const { return static_cast<int>(ArredondarInteiro(FReta.P2().X())); }
int THifen::y2() const { return static_cast<int>(ArredondarInteiro(FReta.P2().Y())); }

TPonto &THifen::PontoDireito() {
    // On equal X, P1 is taken as the right end here and P2 as the left end below, so the two ends
    // are always different objects.
    return FReta.P1().X() >= FReta.P2().X() ? FReta.P1() : FReta.P2();
}

const TPonto &THifen::PontoDireito() const {
    return FReta.P1().X() >= FReta.P2().X() ? FReta.P1() : FReta.P2();
}

TPonto &THifen::PontoEsquerdo() {
    return FReta.P1().X() < FReta.P2().X() ? FReta.P1() : FReta.P2();
}

const TPonto &THifen::PontoEsquerdo() const {
    return FReta.P1().X() < FReta.P2().X() ? FReta.P1() : FReta.P2();
}

double THifen::DistanciaMargemDireita(const TReta &margem) const {
    const TPonto &ponto = PontoDireito();
    if (margem.PontoEstaADireita(ponto))
        throw ETesteInvalido(QStringLiteral(
            "O Traço Horizontal (Hifen) da direita não pode ultrapassar a margem direta."));
    return margem.DistanciaPonto(ponto);
}

double THifen::DistanciaMargemEsquerda(const TReta &margem) const {
    const TPonto &ponto = PontoEsquerdo();
    if (margem.PontoEstaAEsquerda(ponto))
        throw ETesteInvalido(QStringLiteral(
            "O Traço Horizontal (Hifen) da esquerda não pode ultrapassar a margem esquerda."));
    return margem.DistanciaPonto(ponto);
}

bool THifen::EstaAEsquerda(const TConjuntoDePalos &conjunto) const {
    const TReta &linha = conjunto.Reta();
    // Comparing sums of X compares midpoints without halving. Example: a hyphen from 10 to 30 (sum
    // 40) against a line from 20 to 100 (sum 120) is on the left.
    return FReta.P1().X() + FReta.P2().X() <= linha.P1().X() + linha.P2().X();
}

bool THifen::EstaMaisAEsquerda(const THifen &hifen) const {
    return PontoEsquerdo().EstaAEsquerda(hifen.PontoEsquerdo());
}

bool THifen::Equals(const TMyObject *value) const {
    const auto *other = dynamic_cast<const THifen *>(value);
    return TMyObject::Equals(value) && other != nullptr && FReta.Equals(&other->FReta);
}

QString THifen::ToString(int identity) const {
    return DumpIndent(identity) + QStringLiteral("{ \"Reta\": ") + FReta.ToString(0) +
           QStringLiteral(" }");
}
