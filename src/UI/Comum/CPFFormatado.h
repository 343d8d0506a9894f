#pragma once

#include <optional>

#include <QString>

// A CPF written with its punctuation, ddd.ddd.ddd-dd and nothing else around
// it, as its 11 digits; nothing for any other text. The search box and the
// CPF field of the examinee's data take such a text as the digits alone.
std::optional<QString> DigitosDoCPFFormatado(const QString &texto);
