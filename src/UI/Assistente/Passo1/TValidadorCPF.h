#pragma once

#include <QValidator>

// What the CPF field takes: up to 11 decimal digits and nothing else, and a
// CPF pasted with its punctuation (ddd.ddd.ddd-dd), which becomes its digits.
// The field's own length limit must be kLimiteDoCampo, so that a pasted text
// reaches the validator whole instead of cut to a shorter one that may read
// as a CPF.
class TValidadorCPF final : public QValidator {
public:
    static constexpr int kDigitos = 11;
    // QLineEdit's own default limit.
    static constexpr int kLimiteDoCampo = 32767;

    using QValidator::QValidator;

    State validate(QString &input, int &pos) const override;
};
