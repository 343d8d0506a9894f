/*
 * Implements a test sheet. The constructor makes the sheet the owner of its three margins and
 * routes their change callback to MarkDirty. Create passes the new sheet to the sheet list and
 * returns a reference to it. The setters for DPI, file name and sequence mark the sheet only on a
 * real change, and DPI is validated before anything is compared. The first-sheet and last-sheet
 * tests compare addresses with the ends of the list, and the dump writes the scalar fields, the
 * margins and the stroke sets.
 */
#include "Domain/Model/TFolhaDeTeste.h"

#include <memory>

#include "Domain/Model/PlatformExceptions.h"
#include "Domain/Model/TFolhasDeTeste.h"
#include "Domain/Model/TraceDump.h"

TFolhaDeTeste::TFolhaDeTeste(TFolhasDeTeste &folhasDeTeste)
    : FConjuntoDePalosLista(this), FFolhasDeTeste(&folhasDeTeste), FLinhas(this) {
    // One callback is shared by all three margins; it ignores its argument and marks the sheet.
    const TNotifyEvent margemAlterada = [this](TAbstractObject *) { MarkDirty(); };
    for (TReta *margem : {&FMargemSuperior, &FMargemEsquerda, &FMargemDireita}) {
        margem->SetOwner(this);
        margem->SetOnChange(margemAlterada);
    }
}

TFolhaDeTeste &TFolhaDeTeste::Create(TFolhasDeTeste &folhasDeTeste) {
    // The reference is taken before the move, because the unique_ptr is empty afterwards.
    std::unique_ptr<TFolhaDeTeste> folha(new TFolhaDeTeste(folhasDeTeste));
    TFolhaDeTeste &criada = *folha;
    folhasDeTeste.Add(std::move(folha));
    return criada;
}

void TFolhaDeTeste::SetDPI(int value) {
    // Validation runs first, so 0 or a negative value raises even if it matches, and FDPI keeps
    // its value.
    if (value < 1)
        throw EInvalidArgument(QStringLiteral("O DPI deve ser maior que zero."));
    // An equal value returns without marking the sheet.
    if (value == FDPI)
        return;
    FDPI = value;
    MarkDirty();
}

void TFolhaDeTeste::SetNomeArquivo(const QString &value) {
    if (value == FNomeArquivo)
        return;
    FNomeArquivo = value;
    MarkDirty();
}

void TFolhaDeTeste::SetSequencia(int value) {
    if (value == FSequencia)
        return;
    FSequencia = value;
    MarkDirty();
}

bool TFolhaDeTeste::PossuiMargemSuperiorEMargemEsquerda() const {
    return !FMargemSuperior.IsClear() && !FMargemEsquerda.IsClear();
}

bool TFolhaDeTeste::PrimeiraFolha() const {
    // The count test keeps First from being called on an empty list; the address comparison means
    // a distinct but equal sheet never counts.
    return FFolhasDeTeste->Count() > 0 && &FFolhasDeTeste->First() == this;
}

bool TFolhaDeTeste::UltimaFolha() const {
    return FFolhasDeTeste->Count() > 0 && &FFolhasDeTeste->Last() == this;
}

bool TFolhaDeTeste::Equals(const TMyObject *value) const {
    const auto *other = dynamic_cast<const TFolhaDeTeste *>(value);
    return TMyObject::Equals(value) && other != nullptr && FNomeArquivo == other->FNomeArquivo &&
           FSequencia == other->FSequencia && FDPI == other->FDPI &&
           FMargemSuperior.Equals(&other->FMargemSuperior) &&
           FMargemEsquerda.Equals(&other->FMargemEsquerda) &&
           FMargemDireita.Equals(&other->FMargemDireita);
}

QString TFolhaDeTeste::ToString(int identity) const {
    const QString membro = DumpIndent(identity + 1);
    // The object is keyed as "FolhaDeTeste", the closing brace gets no indent, and neither DPI nor
    // the lines are written.
    return DumpIndent(identity) + QStringLiteral("\"FolhaDeTeste\": {") + kDumpLineBreak + membro +
           QStringLiteral("\"Sequencia\": ") + QString::number(FSequencia) + QLatin1Char(',') +
           kDumpLineBreak + membro + QStringLiteral("\"NomeArquivo\": \"") + FNomeArquivo +
           QStringLiteral("\",") + kDumpLineBreak + membro + QStringLiteral("\"MargemSuperior\": ") +
           FMargemSuperior.ToString(0) + QLatin1Char(',') + kDumpLineBreak + membro +
           QStringLiteral("\"MargemEsquerda\": ") + FMargemEsquerda.ToString(0) + QLatin1Char(',') +
           kDumpLineBreak + membro + QStringLiteral("\"MargemDireita\": ") +
           FMargemDireita.ToString(0) + QLatin1Char(',') + kDumpLineBreak + membro +
           QStringLiteral("\"CjPalosLista\": ") + FConjuntoDePalosLista.ToString(identity + 1) +
           kDumpLineBreak + QLatin1Char('}');
}
