/*
 * Converts between the variant a SqliteValue holds and the program's types: booleans and
 * date-times are written as text, and the readers turn NULL, an integer, a double or a text into
 * the type asked for, raising EConvertError when a text or double does not convert. AsDateTime
 * tries a hand-written parser of the fixed written form first and only then Qt's format parser on
 * the other forms. The only state shared by these functions is the constant format text.
 */
#include "Infra/Repository/SqliteValue.h"

#include <cmath>

#include "Domain/Model/PlatformExceptions.h"
#include "Infra/Repository/Overloaded.h"

namespace {

const QString kDateTimeFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

// The number written by the `count` digits at `from`, or -1.
int Digits(const QString &text, qsizetype from, int count) {
    // The caller must make sure the digits lie inside the text; ReadWrittenForm checks the length
    // before calling.
    int value = 0;
    for (qsizetype i = from; i < from + count; ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            return -1;
        // Digits accumulate left to right: "34" gives 3, then 3 * 10 + 4 = 34.
        value = value * 10 + (c - u'0');
    }
    return value;
}

// The written form "yyyy-MM-dd HH:mm:ss", or the date alone, read without
// the general date parser, which costs far more per value; any other text
// gives the invalid date-time.
QDateTime ReadWrittenForm(const QString &text) {
    // Both lengths are checked first, so every later index, up to 18, is inside the text.
    if ((text.size() != 19 && text.size() != 10) || text[4] != QLatin1Char('-') || text[7] != QLatin1Char('-'))
        return {};
    // A month, day or time part of -1 makes its value invalid, but a year of
    // -1 is a valid QDate, so a year that is not four digits is refused here.
    const int year = Digits(text, 0, 4);
    if (year < 0)
        return {};
    // A month or day of -1 gives an invalid QDate, which makes the result invalid in both branches
    // below.
    const QDate date(year, Digits(text, 5, 2), Digits(text, 8, 2));
    if (text.size() == 10)
        return date.startOfDay();
    if (text[10] != QLatin1Char(' ') || text[13] != QLatin1Char(':') || text[16] != QLatin1Char(':'))
        return {};
    const QTime time(Digits(text, 11, 2), Digits(text, 14, 2), Digits(text, 17, 2));
    // Any time part of -1, or out of range such as an hour of 25, makes the time invalid.
    return time.isValid() ? QDateTime(date, time) : QDateTime();
}

} // namespace

// "N" is kept only for the stored text; AsBoolean reads anything but "Y" as false.
void SqliteValue::SetBoolean(bool value) { FValue = value ? QStringLiteral("Y") : QStringLiteral("N"); }

void SqliteValue::SetDateTime(const QDateTime &value) {
    WUMO_ASSERT(value.isValid(), QStringLiteral("Data inválida para o parâmetro."));
    // Converting to local time first means the stored text needs no zone, and reading it back
    // gives a local date-time again.
    FValue = value.toLocalTime().toString(kDateTimeFormat);
}

qint64 SqliteValue::AsInteger() const {
    return std::visit(Overloaded{
                          [](std::monostate) -> qint64 { return 0; },
                          [](qint64 v) { return v; },
                          [](double v) {
                              // The bound stays just under the qint64 limit, so the cast below
                              // cannot overflow; NaN and the infinities are refused too. The cast
                              // truncates toward zero: 2.7 gives 2, -2.7 gives -2.
                              if (!std::isfinite(v) || std::fabs(v) >= 9.2e18)
                                  throw EConvertError(QStringLiteral("'%1' não é um valor inteiro válido")
                                                          .arg(v, 0, 'g', 17));
                              return static_cast<qint64>(v);
                          },
                          [](const QString &v) {
                              bool ok = false;
                              // A fraction such as "3.5" fails here, and so does the empty text,
                              // unlike NULL, which reads as 0.
                              const qint64 result = v.toLongLong(&ok);
                              if (!ok)
                                  throw EConvertError(QStringLiteral("'%1' não é um valor inteiro válido").arg(v));
                              return result;
                          },
                      },
                      FValue);
}

double SqliteValue::AsDouble() const {
    return std::visit(Overloaded{
                          [](std::monostate) { return 0.0; },
                          [](qint64 v) { return static_cast<double>(v); },
                          [](double v) { return v; },
                          [](const QString &v) {
                              bool ok = false;
                              const double result = v.toDouble(&ok);
                              if (!ok)
                                  throw EConvertError(QStringLiteral("'%1' não é um valor numérico válido").arg(v));
                              return result;
                          },
                      },
                      FValue);
}

QString SqliteValue::AsString() const {
    return std::visit(Overloaded{
                          [](std::monostate) { return QString(); },
                          [](qint64 v) { return QString::number(v); },
                          [](double v) { return QString::number(v, 'g', 17); },
                          [](const QString &v) { return v; },
                      },
                      FValue);
}

bool SqliteValue::AsBoolean() const {
    const QString *text = std::get_if<QString>(&FValue);
    // The comparison is case-sensitive, so "y" is false, as are NULL and every number.
    return text != nullptr && *text == QLatin1String("Y");
}

QDateTime SqliteValue::AsDateTime() const {
    if (IsNull())
        return {};
    // A number becomes its text here, so it raises below unless that text matches one of the
    // forms.
    const QString text = AsString();
    const QDateTime written = ReadWrittenForm(text);
    if (written.isValid())
        return written;
    // The forms of SQLite's own date functions.
    for (const QString &format : {kDateTimeFormat, QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"),
                                  QStringLiteral("yyyy-MM-ddTHH:mm:ss"), QStringLiteral("yyyy-MM-dd HH:mm"),
                                  QStringLiteral("yyyy-MM-dd")}) {
        // The formats are tried in the order listed, and the first valid result wins.
        const QDateTime result = QDateTime::fromString(text, format);
        if (result.isValid())
            return result;
    }
    throw EConvertError(QStringLiteral("'%1' não é uma data válida").arg(text));
}
