#pragma once

#include <QString>

// The check-digit rule of the Brazilian taxpayer number: exactly 11 decimal
// digits, not all equal, whose 10th and 11th digits are the check digits of
// the ones before them.
bool ValidarCPF(const QString &cpf);
