#pragma once

#include <utility>
#include <vector>

#include <QDateTime>
#include <QString>

#include "Infra/Repository/SqliteQuery.h"
#include "Infra/Repository/SqliteValue.h"

// The rows of a query, opened by the constructor and closed by the
// destructor, also when reading them raises. A whole result is read when
// opened and knows its count; a stepping result reads each row as the cursor
// reaches it and holds only that row. Columns of the current row are
// looked up by name; the index found for the n-th name asked on a row is kept
// for the next rows, so a routine that reads the same names in the same order
// on every row looks each name up once per result.
class TQueryResult {
public:
    enum class Reading { Whole, Stepping };

    explicit TQueryResult(SqliteQuery &query, Reading reading = Reading::Whole);
    ~TQueryResult();
    TQueryResult(const TQueryResult &) = delete;
    TQueryResult &operator=(const TQueryResult &) = delete;

    // The number of rows of a whole result.
    int Count() const;
    bool Eof() const;
    void Next();

    // The index of the column named so, or -1.
    int IndexOf(const QString &name) const;
    const SqliteValue &FieldAt(int index) const;
    // A column the result does not have raises ESqliteError.
    const SqliteValue &Field(const QString &name) {
        // The name of the same literal as on the row before is the same
        // column, reached without comparing characters or checking the index.
        if (FNextLookup < FLookups.size()) {
            const auto &[known, index] = FLookups[FNextLookup];
            const SqliteValue *row = FQuery.CurrentRow();
            if (row != nullptr && known.constData() == name.constData() &&
                known.size() == name.size()) {
                ++FNextLookup;
                return row[index];
            }
        }
        return LookUp(name);
    }
    // Field(name).AsDateTime(). The date-times read are kept, so that a date
    // the rows repeat is mostly converted through the local time zone once.
    QDateTime DateTimeField(const QString &name);

private:
    // Field for a name not known at this point of the row.
    const SqliteValue &LookUp(const QString &name);

    SqliteQuery &FQuery;
    // More than one row may come: the date-times read are worth a table.
    bool FManyRows;
    std::vector<std::pair<QString, int>> FLookups;
    std::size_t FNextLookup = 0;
    // The texts a lookup read as date-times, each with its date-time, and
    // the entry it used last.
    struct TDateTimes {
        std::vector<std::pair<QString, QDateTime>> Entries;
        std::size_t Last = 0;
    };
    std::vector<TDateTimes> FDateTimes;
};
