#pragma once

#include <QString>

// The program's own version and the comparison of version texts. A version
// text is two to four dot-separated decimal numbers: major, minor, and
// optionally build and revision.

// The product name, a blank and the four-part version ("Wumo 2.2.0.74").
QString GetProdutoVersao();

// The four-part version ("2.2.0.74").
QString GetVersao();

// The text padded to four parts with ".0" ("2.1" -> "2.1.0.0"). A text of
// fewer than two or more than four parts raises EArgumentException
// ("version"); a part that is not a decimal number raises EFormatError.
QString NormalizarVersao(const QString &versao);

// -1 when a is lower than b, 0 when equal, 1 when higher, comparing the
// numbers part by part; raises as NormalizarVersao.
int CompararVersoes(const QString &a, const QString &b);
