/*
 * Implements a group's name and parent setters through the shared entity setter helpers, and an
 * equality that adds name and parent to the base key test.
 */
#include "Domain/Model/TGrupo.h"

#include "Domain/Model/EntitySetters.h"

TGrupo::TGrupo() = default;

void TGrupo::SetNomeGrupo(const QString &value) {
    SetTrimmedText(*this, FNomeGrupo, value);
}

void TGrupo::SetGrupoPai(int value) {
    SetComparedValue(*this, FGrupoPai, value);
}

bool TGrupo::Equals(const TMyObject *value) const {
    const auto *other = dynamic_cast<const TGrupo *>(value);
    return TMyObject::Equals(value) && other != nullptr && FNomeGrupo == other->FNomeGrupo &&
           FGrupoPai == other->FGrupoPai;
}
