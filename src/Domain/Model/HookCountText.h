#pragma once

#include <QString>

// The hook-entry boxes show a count that is not informed (-1) as an empty
// box and turn an empty box back into -1.

// -1 gives the empty text, any other value its decimal digits.
QString InteiroParaTexto(int valor);

// The integer the text spells; -1 when it is empty or not a valid integer.
int TextoParaInteiro(const QString &texto);
