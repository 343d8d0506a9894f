/*
 * Caps a stroke set's hyphen list at two by checking the count before handing the item to the base
 * Add.
 */
#include "Domain/Model/THifenLista.h"

#include "Domain/Model/AppExceptions.h"

namespace {
constexpr int kMaximoHifens = 2;
}

int THifenLista::Add(std::unique_ptr<THifen> item) {
    // A third hyphen raises before the base Add, so the list is left unchanged.
    if (Count() >= kMaximoHifens)
        throw EConjuntoDePalosJaPossuiHifen(QStringLiteral(
            "Conjunto de palos já possui dois hífens (traço horizontal) associados a ele."));
    return TMyList<THifen>::Add(std::move(item));
}
