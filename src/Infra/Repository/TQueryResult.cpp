#include "Infra/Repository/TQueryResult.h"

#include <QHashFunctions>

#include "Infra/Repository/SqliteQuery.h"
#include "Infra/Repository/SqliteValue.h"

namespace {

// Equal texts; the same string (a name given by the same literal, a text the
// query shares between rows) is known equal without comparing characters.
bool SameText(const QString &a, const QString &b) {
    return (a.constData() == b.constData() && a.size() == b.size()) || a == b;
}

} // namespace

TQueryResult::TQueryResult(SqliteQuery &query, Reading reading) : FQuery(query) {
    if (reading == Reading::Stepping)
        FQuery.OpenStepping();
    else
        FQuery.Open();
    FManyRows = reading == Reading::Stepping || FQuery.RecordCount() > 1;
}

TQueryResult::~TQueryResult() { FQuery.Close(); }

int TQueryResult::Count() const { return FQuery.RecordCount(); }

bool TQueryResult::Eof() const { return FQuery.Eof(); }

void TQueryResult::Next() {
    FQuery.Next();
    FNextLookup = 0;
}

int TQueryResult::IndexOf(const QString &name) const { return FQuery.FieldIndex(name); }

const SqliteValue &TQueryResult::FieldAt(int index) const { return FQuery.Field(index); }

const SqliteValue &TQueryResult::LookUp(const QString &name) {
    if (FNextLookup == FLookups.size() || !SameText(FLookups[FNextLookup].first, name)) {
        const int index = FQuery.FieldIndex(name);
        if (index < 0)
            return FQuery.FieldByName(name); // raises the missing-column error
        if (FNextLookup == FLookups.size())
            FLookups.emplace_back(name, index);
        else
            FLookups[FNextLookup] = {name, index};
    }
    return FQuery.Field(FLookups[FNextLookup++].second);
}

QDateTime TQueryResult::DateTimeField(const QString &name) {
    const SqliteValue &value = Field(name);
    const auto *text = std::get_if<QString>(&value.Value());
    if (text == nullptr)
        return value.AsDateTime();
    // Each lookup keeps the date-times it read in a table indexed by the
    // text's hash (of one entry for a whole result of one row); a text found
    // there is not converted again. The entry the lookup used last is tried
    // first: a text the row above repeats is the same string (see
    // SqliteQuery::ReadText), known without hashing it.
    constexpr std::size_t kEntries = 1024;
    const std::size_t slot = FNextLookup - 1;
    if (FDateTimes.size() <= slot)
        FDateTimes.resize(slot + 1);
    TDateTimes &read = FDateTimes[slot];
    if (read.Entries.empty())
        read.Entries.resize(FManyRows ? kEntries : 1);
    const auto &[lastText, lastDateTime] = read.Entries[read.Last];
    if (!lastText.isNull() && lastText.constData() == text->constData() &&
        lastText.size() == text->size())
        return lastDateTime;
    read.Last = qHash(*text) % read.Entries.size();
    auto &[readText, dateTime] = read.Entries[read.Last];
    if (!readText.isNull() && SameText(readText, *text))
        return dateTime;
    dateTime = value.AsDateTime();
    readText = *text;
    return dateTime;
}
