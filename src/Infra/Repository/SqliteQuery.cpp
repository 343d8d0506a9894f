#include "Infra/Repository/SqliteQuery.h"

#include <cstring>

#include <sqlite3.h>

#include "Infra/Repository/ESqliteError.h"
#include "Infra/Repository/Overloaded.h"
#include "Infra/Repository/SqliteConnection.h"

namespace {

int BindValue(sqlite3_stmt *stmt, int index, const SqliteValue &value) {
    return std::visit(Overloaded{
                          [&](std::monostate) { return sqlite3_bind_null(stmt, index); },
                          [&](qint64 v) { return sqlite3_bind_int64(stmt, index, v); },
                          [&](double v) { return sqlite3_bind_double(stmt, index, v); },
                          [&](const QString &v) {
                              const QByteArray text = v.toUtf8();
                              // constData() is never null, so an empty text stays an empty text.
                              return sqlite3_bind_text(stmt, index, text.constData(), static_cast<int>(text.size()),
                                                       SQLITE_TRANSIENT);
                          },
                      },
                      value.Value());
}

// Reads a cell that is not text. Returns false for a text (or blob), which
// the caller reads.
bool ReadNonText(sqlite3_value *cell, SqliteValue &value) {
    switch (sqlite3_value_type(cell)) {
    case SQLITE_NULL:
        value.Clear();
        return true;
    case SQLITE_INTEGER:
        value.SetInteger(sqlite3_value_int64(cell));
        return true;
    case SQLITE_FLOAT:
        value.SetDouble(sqlite3_value_double(cell));
        return true;
    default:
        return false;
    }
}

} // namespace

SqliteQuery::SqliteQuery(SqliteConnection &connection, const QString &sql) : FConnection(connection), FSql(sql) {
    FConnection.Register(this);
}

SqliteQuery::~SqliteQuery() {
    Finalize();
    FConnection.Unregister(this);
}

void SqliteQuery::SetSql(const QString &sql) {
    Close();
    Finalize();
    FParams.clear();
    FSql = sql;
}

void SqliteQuery::SetSql(const QStringList &lines) { SetSql(lines.join(QLatin1Char('\n'))); }

SqliteValue &SqliteQuery::Param(const QString &name) {
    for (auto &[paramName, value] : FParams)
        if (paramName.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    return FParams.emplace_back(name, SqliteValue()).second;
}

int SqliteQuery::ExecSql() {
    sqlite3_stmt *stmt = Prepared();
    BindParams(stmt);
    const int rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) {
        sqlite3_reset(stmt);
        throw ESqliteError(QStringLiteral("A instrução retornou registros: %1").arg(FSql));
    }
    if (rc != SQLITE_DONE)
        RaiseStepError(stmt);
    sqlite3_reset(stmt);
    return sqlite3_changes(FConnection.Handle());
}

sqlite3_stmt *SqliteQuery::Start() {
    Close();
    sqlite3_stmt *stmt = Prepared();
    BindParams(stmt);
    FLastTexts.resize(static_cast<std::size_t>(FColumns.size()));
    return stmt;
}

void SqliteQuery::Open() {
    sqlite3_stmt *stmt = Start();
    const auto columns = static_cast<std::size_t>(FColumns.size());
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        FValues.resize(FValues.size() + columns);
        SqliteValue *row = &FValues[FValues.size() - columns];
        ReadRow(stmt, row, FRowCount > 0 ? row - columns : nullptr);
        ++FRowCount;
    }
    if (rc != SQLITE_DONE) {
        Close();
        RaiseStepError(stmt);
    }
    // Resetting ends the read, so the query holds no lock while it is open.
    sqlite3_reset(stmt);
    FIsOpen = true;
}

void SqliteQuery::OpenStepping() {
    Start();
    FValues.resize(static_cast<std::size_t>(FColumns.size()));
    FStepping = true;
    FIsOpen = true;
    StepRow();
}

void SqliteQuery::StepRow() {
    const int rc = sqlite3_step(FStmt);
    if (rc == SQLITE_ROW) {
        // The row read before stays in the buffer as the row above.
        ReadRow(FStmt, FValues.data(), FRowCount > 0 ? FValues.data() : nullptr);
        FRowCount = 1;
        return;
    }
    if (rc != SQLITE_DONE) {
        // Closed without resetting first, so the message is still SQLite's.
        FStepping = false;
        Close();
        RaiseStepError(FStmt);
    }
    // Past the last row: resetting ends the read.
    sqlite3_reset(FStmt);
    FRowCount = 0;
}

void SqliteQuery::ReadRow(sqlite3_stmt *stmt, SqliteValue *row, const SqliteValue *above) {
    for (std::size_t c = 0; c < static_cast<std::size_t>(FColumns.size()); ++c) {
        // One call per cell reaches the row's value; the value's own readers
        // then cost far less than a column call each. The connection is used
        // by one thread at a time, so the cell needs no protection.
        sqlite3_value *cell = sqlite3_column_value(stmt, static_cast<int>(c));
        if (!ReadNonText(cell, row[c]))
            ReadText(cell, c, row[c], above != nullptr ? &above[c] : nullptr);
    }
}

void SqliteQuery::ReadText(sqlite3_value *cell, std::size_t column, SqliteValue &value,
                           const SqliteValue *above) {
    const auto *text = reinterpret_cast<const char *>(sqlite3_value_text(cell));
    const auto size = static_cast<std::size_t>(sqlite3_value_bytes(cell));
    // A column often repeats the text of the row above (a town, an examiner,
    // a code): that row's string is shared instead of decoding and allocating
    // the same text again. The bytes of the column's last decoded text tell
    // whether the row above holds the same one.
    std::string &last = FLastTexts[column];
    if (above != nullptr && std::holds_alternative<QString>(above->Value()) &&
        last.size() == size && std::memcmp(last.data(), text, size) == 0) {
        if (above != &value)
            value = *above;
        return;
    }
    value.SetString(QString::fromUtf8(text, static_cast<qsizetype>(size)));
    last.assign(text, size);
}

void SqliteQuery::Close() {
    // A stepping read left before its last row still holds its read.
    if (FStepping && FRowCount > 0)
        sqlite3_reset(FStmt);
    FStepping = false;
    FValues.clear();
    FRowCount = 0;
    FRow = 0;
    FIsOpen = false;
}

void SqliteQuery::Next() {
    if (Eof())
        return;
    if (FStepping)
        StepRow();
    else
        ++FRow;
}

int SqliteQuery::FieldIndex(const QString &name) const {
    for (int i = 0; i < FColumns.size(); ++i)
        if (FColumns[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

const SqliteValue &SqliteQuery::Field(int index) const {
    if (!FIsOpen || Eof() || index < 0 || index >= FColumns.size())
        throw ESqliteError(QStringLiteral("Campo %1 fora do resultado da consulta.").arg(index));
    return FValues[FRow * static_cast<std::size_t>(FColumns.size()) + static_cast<std::size_t>(index)];
}

const SqliteValue &SqliteQuery::FieldByName(const QString &name) const {
    const int index = FieldIndex(name);
    if (index < 0)
        throw ESqliteError(QStringLiteral("Campo não encontrado: [%1]").arg(name));
    return Field(index);
}

void SqliteQuery::Finalize() {
    // A stepping read cannot go on without its statement.
    if (FStepping)
        Close();
    sqlite3_finalize(FStmt);
    FStmt = nullptr;
    FMappedParams = kUnmapped;
}

sqlite3_stmt *SqliteQuery::Prepared() {
    if (FStmt != nullptr)
        return FStmt;
    sqlite3 *db = FConnection.Handle();
    if (db == nullptr)
        throw ESqliteError(QStringLiteral("Banco de dados não conectado."));
    const QByteArray text = FSql.toUtf8();
    const char *tail = nullptr;
    sqlite3_stmt *stmt = nullptr;
    if (sqlite3_prepare_v3(db, text.constData(), static_cast<int>(text.size()), SQLITE_PREPARE_PERSISTENT, &stmt,
                           &tail) != SQLITE_OK)
        std::rethrow_exception(SqliteError(sqlite3_extended_errcode(db), QString::fromUtf8(sqlite3_errmsg(db))));
    sqlite3_stmt *next = nullptr;
    sqlite3_prepare_v2(db, tail, static_cast<int>(text.constData() + text.size() - tail), &next, nullptr);
    if (stmt == nullptr || next != nullptr) {
        sqlite3_finalize(next);
        sqlite3_finalize(stmt);
        throw ESqliteError(QStringLiteral("O texto SQL deve conter uma instrução: %1").arg(FSql));
    }
    FColumns.clear();
    for (int c = 0; c < sqlite3_column_count(stmt); ++c)
        FColumns.append(QString::fromUtf8(sqlite3_column_name(stmt, c)));
    FStmt = stmt;
    return FStmt;
}

void SqliteQuery::BindParams(sqlite3_stmt *stmt) {
    if (FMappedParams != FParams.size())
        MapParams(stmt);
    for (std::size_t i = 0; i < FBinding.size(); ++i)
        if (BindValue(stmt, static_cast<int>(i) + 1, FParams[FBinding[i]].second) != SQLITE_OK)
            throw ESqliteError(QString::fromUtf8(sqlite3_errmsg(FConnection.Handle())));
}

void SqliteQuery::MapParams(sqlite3_stmt *stmt) {
    const int count = sqlite3_bind_parameter_count(stmt);
    std::vector<std::size_t> binding;
    std::vector<bool> used(FParams.size(), false);
    for (int i = 1; i <= count; ++i) {
        const char *rawName = sqlite3_bind_parameter_name(stmt, i);
        const QString name = rawName != nullptr ? QString::fromUtf8(rawName + 1) : QString();
        std::size_t found = 0;
        while (found < FParams.size() && FParams[found].first.compare(name, Qt::CaseInsensitive) != 0)
            ++found;
        if (found == FParams.size())
            throw ESqliteError(QStringLiteral("Parâmetro sem valor: [%1]").arg(name));
        used[found] = true;
        binding.push_back(found);
    }
    for (std::size_t p = 0; p < FParams.size(); ++p)
        if (!used[p])
            throw ESqliteError(QStringLiteral("Parâmetro não encontrado: [%1]").arg(FParams[p].first));
    FBinding = std::move(binding);
    FMappedParams = FParams.size();
}

void SqliteQuery::RaiseStepError(sqlite3_stmt *stmt) {
    const std::exception_ptr error = SqliteError(sqlite3_extended_errcode(FConnection.Handle()),
                                                 QString::fromUtf8(sqlite3_errmsg(FConnection.Handle())));
    sqlite3_reset(stmt);
    std::rethrow_exception(error);
}
