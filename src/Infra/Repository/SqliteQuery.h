#pragma once

#include <string>
#include <utility>
#include <vector>

#include <QString>
#include <QStringList>

#include "Infra/Repository/SqliteValue.h"

struct sqlite3_stmt;
struct sqlite3_value;
class SqliteConnection;

// One SQL statement on a connection, with named parameters (":Name", looked
// up without regard to case) and a result that is read completely when the
// query is opened, or row by row as the cursor moves on. The statement is
// prepared on first use and kept prepared; it survives a Close and Open of
// its connection. Every parameter of the text must be given a value (Clear
// gives NULL), and every value given must name a parameter of the text. The
// query must not outlive its connection.
class SqliteQuery {
public:
    explicit SqliteQuery(SqliteConnection &connection, const QString &sql = {});
    ~SqliteQuery();
    SqliteQuery(const SqliteQuery &) = delete;
    SqliteQuery &operator=(const SqliteQuery &) = delete;

    const QString &Sql() const { return FSql; }
    // A new text drops the parameter values given for the old one.
    void SetSql(const QString &sql);
    // The lines joined by line breaks.
    void SetSql(const QStringList &lines);

    // The value of the parameter named so; kept between executions.
    SqliteValue &Param(const QString &name);

    // Runs a statement that returns no rows; the result is the number of
    // rows it changed. Raises ESqliteError with SQLite's message on failure.
    int ExecSql();

    // Runs the query and reads every row; the cursor stands on the first.
    void Open();
    // Runs the query and reads its first row only; each Next reads the next
    // row in place of the current one. Until the last row is passed or the
    // query is closed, the statement stays active and holds its read on the
    // file. The number of rows is not known; RecordCount is for Open.
    void OpenStepping();
    void Close();
    bool IsOpen() const { return FIsOpen; }
    int RecordCount() const { return static_cast<int>(FRowCount); }
    bool Eof() const { return FRow >= FRowCount; }
    void Next();

    // The index of the result column named so, or -1.
    int FieldIndex(const QString &name) const;
    // The value of a column in the current row.
    const SqliteValue &Field(int index) const;
    // The values of the current row, one per column; null when the query is
    // not on a row.
    const SqliteValue *CurrentRow() const {
        return FIsOpen && !Eof() ? &FValues[FRow * static_cast<std::size_t>(FColumns.size())]
                                 : nullptr;
    }
    // As Field, looked up by name; a missing column raises ESqliteError.
    const SqliteValue &FieldByName(const QString &name) const;

private:
    friend class SqliteConnection;
    // Drops the prepared statement; the next use prepares it again.
    void Finalize();
    sqlite3_stmt *Prepared();
    void BindParams(sqlite3_stmt *stmt);
    // Matches the parameters of the text with the values given.
    void MapParams(sqlite3_stmt *stmt);
    [[noreturn]] void RaiseStepError(sqlite3_stmt *stmt);
    // Binds the parameters and readies the buffers for a new run.
    sqlite3_stmt *Start();
    // Reads the cells of the current step into row.
    void ReadRow(sqlite3_stmt *stmt, SqliteValue *row, const SqliteValue *above);
    // Steps the stepping read to its next row, or past the last one.
    void StepRow();
    // Reads the text cell of a column of the current step into value,
    // sharing the string of the row above when the text is the same (the row
    // above may be the row being read, whose value then stays as it is).
    void ReadText(sqlite3_value *cell, std::size_t column, SqliteValue &value,
                  const SqliteValue *above);

    SqliteConnection &FConnection;
    QString FSql;
    sqlite3_stmt *FStmt = nullptr;
    std::vector<std::pair<QString, SqliteValue>> FParams;
    static constexpr std::size_t kUnmapped = static_cast<std::size_t>(-1);
    // For each parameter of the prepared text, the index of its value.
    std::vector<std::size_t> FBinding;
    std::size_t FMappedParams = kUnmapped;
    QStringList FColumns;
    // The values of every row, one row after the other; of the current row
    // only in a stepping read.
    std::vector<SqliteValue> FValues;
    // Per column, the bytes of the last text decoded while reading the rows.
    std::vector<std::string> FLastTexts;
    std::size_t FRowCount = 0;
    std::size_t FRow = 0;
    bool FIsOpen = false;
    bool FStepping = false;
};
