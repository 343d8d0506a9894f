#pragma once

#include <initializer_list>

#include <QString>

#include "Domain/Model/TFormatArg.h"

// Fills a format template in the style of the original program's format
// function, independent of the user's locale (a point as decimal separator,
// no thousands separator). Placeholders: "%[-][width][.precision]type" with
//   d  integer; the precision is the minimum number of digits (zero-padded)
//   x  integer in upper-case hexadecimal; the precision as for d
//   f  floating point in fixed notation; precision = decimals, default 2
//   g  floating point, shortest general form; precision = significant
//      digits, default 15
//   p  pointer, 16 upper-case hexadecimal digits
//   s  text; the precision is the maximum number of characters
// and "%%" for a percent sign. The width pads with blanks on the left, or on
// the right with "-". A placeholder that is malformed, has no argument left or
// does not match its argument's kind raises EFormatError; arguments left over
// are ignored.
QString Formatar(const QString &format, std::initializer_list<TFormatArg> args);
