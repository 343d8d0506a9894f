#pragma once

#include <QString>

// A value of a stored row that the program does not know (a code outside its
// table, a schooling text outside the list), as it was read: the column and
// its text. The entity that holds one keeps, in that property, the value it
// had before the row was read; it is listed but neither opened nor written,
// so what is stored stays as stored.
struct TValorInvalido {
    QString Coluna;
    QString Texto;
};
