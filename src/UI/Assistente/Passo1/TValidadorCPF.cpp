/*
 * Accepts digits as typed and rewrites a recognised punctuated CPF into its digits.
 */
#include "UI/Assistente/Passo1/TValidadorCPF.h"

#include <algorithm>
#include <optional>

#include <QRegularExpression>

#include "UI/Comum/CPFFormatado.h"

QValidator::State TValidadorCPF::validate(QString &input, int &pos) const {
    static const QRegularExpression digitos(QStringLiteral("^[0-9]{0,%1}$").arg(kDigitos));
    if (digitos.match(input).hasMatch())
        return Acceptable;
    const std::optional<QString> cpf = DigitosDoCPFFormatado(input);
    if (!cpf)
        return Invalid;
    input = *cpf;
    // The text shrinks when the punctuation goes, so the cursor is clamped: a 14-character CPF
    // becomes 11 digits, and a cursor at 14 moves to 11.
    pos = std::min(pos, static_cast<int>(input.size()));
    return Acceptable;
}
