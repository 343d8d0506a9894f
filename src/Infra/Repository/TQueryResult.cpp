#include "Infra/Repository/TQueryResult.h"

#include "Infra/Repository/SqliteQuery.h"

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
