#include "Infra/Repository/TQueryResult.h"

#include "Infra/Repository/SqliteQuery.h"
#include "Infra/Repository/SqliteValue.h"

TQueryResult::TQueryResult(SqliteQuery &query) : FQuery(query) { FQuery.Open(); }

TQueryResult::~TQueryResult() { FQuery.Close(); }

int TQueryResult::Count() const { return FQuery.RecordCount(); }

bool TQueryResult::Eof() const { return FQuery.Eof(); }

void TQueryResult::Next() {
    FQuery.Next();
    FNextLookup = 0;
}

int TQueryResult::IndexOf(const QString &name) const { return FQuery.FieldIndex(name); }

const SqliteValue &TQueryResult::FieldAt(int index) const { return FQuery.Field(index); }

const SqliteValue &TQueryResult::Field(const QString &name) {
    if (FNextLookup == FLookups.size() || FLookups[FNextLookup].first != name) {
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
    // The row above's text of the same column is checked first: rows often
    // repeat it, and then the query shares one string between them.
    const std::size_t slot = FNextLookup - 1;
    if (FLastDateTimes.size() <= slot)
        FLastDateTimes.resize(slot + 1);
    auto &[lastText, lastDateTime] = FLastDateTimes[slot];
    if (!lastText.isNull() && text->constData() == lastText.constData() && text->size() == lastText.size())
        return lastDateTime;
    QDateTime dateTime;
    if (const auto found = FDateTimes.constFind(*text); found != FDateTimes.cend()) {
        dateTime = *found;
    } else {
        dateTime = value.AsDateTime();
        // Bounded, so that a column of distinct date-times does not keep them all.
        constexpr qsizetype kMaxDateTimes = 4096;
        if (FDateTimes.size() >= kMaxDateTimes)
            FDateTimes.clear();
        FDateTimes.insert(*text, dateTime);
    }
    lastText = *text;
    lastDateTime = dateTime;
    return dateTime;
}
