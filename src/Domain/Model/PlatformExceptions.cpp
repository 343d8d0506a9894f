/*
 * Throws EListError with a Portuguese message that embeds the offending index or capacity in
 * decimal.
 */
#include "Domain/Model/PlatformExceptions.h"

void RaiseListIndexError(int index) {
    throw EListError(QStringLiteral("Índice de lista fora dos limites (%1)").arg(index));
}

void RaiseListCapacityError(int capacity) {
    throw EListError(QStringLiteral("Capacidade de lista fora dos limites (%1)").arg(capacity));
}
