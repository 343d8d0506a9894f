#pragma once

#include <QLocale>
#include <QString>

// A measurement as the user sees it: rounded with Arredondar to one decimal
// and written with exactly one decimal in the locale's format, without
// thousands separators (12.25 gives "12,3" under pt_BR and "12.3" under
// en_US). The forms, the report and the classification thus show the same
// digit the norm tables were looked up with.
QString FormatarUmDecimal(double value, const QLocale &locale = QLocale::system());
