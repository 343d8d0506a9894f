#pragma once

#include <variant>

#include <QDateTime>
#include <QString>

// One value of a statement parameter or of a result column. NULL is distinct
// from the empty text. Booleans travel as the texts "Y" and "N", date-times
// as "yyyy-MM-dd HH:mm:ss" in local time, the forms SQLite's date functions read.
class SqliteValue {
public:
    using Storage = std::variant<std::monostate, qint64, double, QString>;

    bool IsNull() const { return std::holds_alternative<std::monostate>(FValue); }
    const Storage &Value() const { return FValue; }

    void Clear() { FValue = std::monostate{}; }
    void SetInteger(qint64 value) { FValue = value; }
    void SetDouble(double value) { FValue = value; }
    void SetString(const QString &value) { FValue = value; }
    void SetBoolean(bool value);
    // A valid date-time; the empty date is written by Clear.
    void SetDateTime(const QDateTime &value);

    // NULL reads as 0; a text that is not a whole number raises EConvertError.
    qint64 AsInteger() const;
    // NULL reads as 0; a text that is not a number raises EConvertError.
    double AsDouble() const;
    // NULL reads as the empty text.
    QString AsString() const;
    // True only for "Y".
    bool AsBoolean() const;
    // NULL reads as the null date-time; a text that is not a date raises EConvertError.
    QDateTime AsDateTime() const;

private:
    Storage FValue;
};
