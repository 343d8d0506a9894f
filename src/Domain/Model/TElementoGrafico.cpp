/*
 * Implements name truncation and the attribute comparison of a drawable element.
 */
#include "Domain/Model/TElementoGrafico.h"

namespace {
constexpr int kTamanhoMaximoNome = 30;
}

// QString::left returns the whole string when it is shorter than the limit, so short names are
// kept unchanged.
void TElementoGrafico::SetNome(const QString &value) { FNome = value.left(kTamanhoMaximoNome); }

bool TElementoGrafico::Equals(const TMyObject *value) const {
    const auto *other = dynamic_cast<const TElementoGrafico *>(value);
    return TMyObject::Equals(value) && other != nullptr && other->FIDObjeto == FIDObjeto &&
           other->FCor == FCor && other->FEspessura == FEspessura && other->FEstilo == FEstilo &&
           other->FNome == FNome;
}
