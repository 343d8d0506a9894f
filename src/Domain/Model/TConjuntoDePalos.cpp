/*
 * Implements the stroke set. The constructor hands the set to its stroke and hyphen lists and
 * routes the line's change callback to MarkDirty. Create moves a new set into a list and returns a
 * reference to it. The row extent combines the stroke bases with the hyphens' ends. Coordinates
 * are rounded from the line's points, equality covers interval and line, and the dump writes
 * interval, line, hyphens and strokes.
 */
#include "Domain/Model/TConjuntoDePalos.h"

#include <memory>

#include "Domain/Model/Arredondar.h"
#include "Domain/Model/TConjuntoDePalosLista.h"
#include "Domain/Model/TraceDump.h"

TConjuntoDePalos::TConjuntoDePalos() : TConjuntoDePalos(nullptr) {}

TConjuntoDePalos::TConjuntoDePalos(TConjuntoDePalosLista *lista)
    : FConjuntoDePalosLista(lista), FPalos(this), FHifenLista(this) {
    // Only the line gets a change callback, so edits inside the stroke or hyphen lists never reach
    // the set's MarkDirty.
    FReta.SetOnChange([this](TAbstractObject *) { MarkDirty(); });
}

TConjuntoDePalos &TConjuntoDePalos::Create(TConjuntoDePalosLista &lista) {
    // The reference is taken before the move, because the unique_ptr is empty afterwards while the
    // object lives on inside the list.
    std::unique_ptr<TConjuntoDePalos> conjunto(new TConjuntoDePalos(&lista));
    TConjuntoDePalos &criado = *conjunto;
    lista.Add(std::move(conjunto));
    return criado;
}

void TConjuntoDePalos::SetTempo(int value) {
    // An unchanged value returns early, so setting the same interval never marks the set dirty.
    if (value == FTempo)
        return;
    FTempo = value;
    MarkDirty();
}

int TConjuntoDePalos::x1() const { return static_cast<int>(ArredondarInteiro(FReta.P1().X())); }
int TConjuntoDePalos::y1() const { return static_cast<int>(ArredondarInteiro(FReta.P1().Y())); }
int TConjuntoDePalos::x2() const { return static_cast<int>(ArredondarInteiro(FReta.P2().X())); }
int TConjuntoDePalos::y2() const { return static_cast<int>(ArredondarInteiro(FReta.P2().Y())); }

const TPonto &TConjuntoDePalos::LimiteEsquerda() const {
    // Example: first base at X 100; a left hyphen whose left end is at X 80 replaces it, while one
    // at X 100 does not, since the test is strict.
    const TPonto *limite = &FPalos.First().Base();
    for (const THifen &hifen : FHifenLista)
        if (hifen.EstaAEsquerda(*this) && hifen.PontoEsquerdo().X() < limite->X())
            limite = &hifen.PontoEsquerdo();
    return *limite;
}

const TPonto &TConjuntoDePalos::LimiteDireita() const {
    // Ties go to the hyphen here (>=), unlike the strict < on the left side, so a hyphen ending
    // level with the last base wins.
    const TPonto *limite = &FPalos.Last().Base();
    for (const THifen &hifen : FHifenLista)
        if (!hifen.EstaAEsquerda(*this) && hifen.PontoDireito().X() >= limite->X())
            limite = &hifen.PontoDireito();
    return *limite;
}

bool TConjuntoDePalos::Equals(const TMyObject *value) const {
    const auto *other = dynamic_cast<const TConjuntoDePalos *>(value);
    return TMyObject::Equals(value) && other != nullptr && FTempo == other->FTempo &&
           FReta.Equals(&other->FReta);
}

QString TConjuntoDePalos::ToString(int identity) const {
    // Members sit one level deeper than the braces; the line is dumped at indent 0 because it
    // follows its key on the same line.
    const QString membro = DumpIndent(identity + 1);
    return DumpIndent(identity) + QLatin1Char('{') + kDumpLineBreak + membro +
           QStringLiteral("\"Tempo\": ") + QString::number(FTempo) + QStringLiteral(", \"Reta\": ") +
           FReta.ToString(0) + QLatin1Char(',') + kDumpLineBreak + membro +
           QStringLiteral("\"HifenLista\": ") + FHifenLista.ToString(identity + 1) +
           QLatin1Char(',') + kDumpLineBreak + membro + QStringLiteral("\"PalosLista\": ") +
           FPalos.ToString(identity + 1) + kDumpLineBreak + DumpIndent(identity) +
           QLatin1Char('}');
}
