/*
 * Implements a qualitative answer of a group: a group number and a group value. The value can also
 * serve as a set of multiple-choice option bits. The setters for number and value go through
 * SetComparedValue, while the option-bit helpers write FValorGrupo directly. Create builds an item
 * and hands ownership to its list.
 */
#include "Domain/Model/TQualitativo.h"

#include <memory>

#include "Domain/Model/EntitySetters.h"
#include "Domain/Model/TQualitativoLista.h"
#include "Domain/Model/TraceDump.h"

std::uint32_t BitDaOpcao(int opcao) {
    // Only the low five bits of the option choose the bit. So option 3 gives 8, option 32 wraps to
    // bit 0, and -1 gives bit 31.
    return 1u << (static_cast<std::uint32_t>(opcao) & 31u);
}

TQualitativo::TQualitativo(TQualitativoLista &lista) : FQualitativoLista(lista) {
}

TQualitativo &TQualitativo::Create(TQualitativoLista &lista) {
    // Uses new because the constructor is not public. The reference is taken before Add takes
    // ownership.
    std::unique_ptr<TQualitativo> item(new TQualitativo(lista));
    TQualitativo &qualitativo = *item;
    lista.Add(std::move(item));
    return qualitativo;
}

void TQualitativo::SetNumeroGrupo(int value) {
    SetComparedValue(*this, FNumeroGrupo, value);
}

void TQualitativo::SetValorGrupo(int value) {
    SetComparedValue(*this, FValorGrupo, value);
}

bool TQualitativo::IsMultiplaEscolhaSet(int opcao) const {
    // The test works on the unsigned form, so bit 31 is checked like any other bit.
    return (static_cast<std::uint32_t>(FValorGrupo) & BitDaOpcao(opcao)) != 0;
}

void TQualitativo::SetMultiplaEscolha(int opcao) {
    // Sets one bit and keeps the others: a value of 5 with option 1 set becomes 7.
    FValorGrupo = static_cast<int>(static_cast<std::uint32_t>(FValorGrupo) | BitDaOpcao(opcao));
}

void TQualitativo::ResetMultiplaEscolha(int opcao) {
    // Clears one bit and keeps the others: a value of 7 with option 0 reset becomes 6.
    FValorGrupo = static_cast<int>(static_cast<std::uint32_t>(FValorGrupo) & ~BitDaOpcao(opcao));
}

bool TQualitativo::Equals(const TMyObject *value) const {
    const auto *other = dynamic_cast<const TQualitativo *>(value);
    // A value of another class fails the cast. The base check also requires equal IDs.
    return TMyObject::Equals(value) && other != nullptr && FNumeroGrupo == other->FNumeroGrupo &&
           FValorGrupo == other->FValorGrupo;
}

QString TQualitativo::ToString(int identity) const {
    const QString indent = DumpIndent(identity);
    const QString inner = DumpIndent(identity + 1);
    // Writes a labelled block with each field on its own line, one level deeper than the label.
    return indent + QStringLiteral("\"Qualitativo\": {") + kDumpLineBreak + inner +
           QStringLiteral("\"NumeroGrupo\": %1,").arg(FNumeroGrupo) + kDumpLineBreak + inner +
           QStringLiteral("\"ValorGrupo\": %1").arg(FValorGrupo) + kDumpLineBreak + indent +
           QLatin1Char('}');
}
