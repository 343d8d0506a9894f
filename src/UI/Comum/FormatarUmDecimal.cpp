#include "UI/Comum/FormatarUmDecimal.h"

#include "Domain/Model/Arredondar.h"

QString FormatarUmDecimal(double value, const QLocale &locale) {
    QLocale format = locale;
    format.setNumberOptions(format.numberOptions() | QLocale::OmitGroupSeparator);
    // Rounding first means toString never rounds 12.25 on its own, so the digit shown is always
    // Arredondar's.
    return format.toString(Arredondar(1, value), 'f', 1);
}
