/*
 * Tests the SQLite layer: SqliteConnection, SqliteQuery with its named parameters, and SqliteValue
 * conversions. The SqliteLayer fixture opens a new temporary file and creates table T with an
 * integer key and a column V that has no declared type, so V keeps whatever storage class is
 * written. Tests check what reached the file through FDb.Sqlite3, which they treat as another
 * process. They cover how each value kind is stored and read back, date parsing, parameter errors,
 * failing statements, the locking difference between Open and OpenStepping, and the file's
 * permissions.
 */
#include "Infra/Repository/SqliteQuery.h"

#include <functional>
#include <stdexcept>
#include <variant>

#include <QStringList>

#include <gtest/gtest.h>

#include "Domain/Model/PlatformExceptions.h"
#include "Infra/Repository/ESqliteError.h"
#include "Infra/Repository/SqliteConnection.h"
#include "TempDatabase.h"

namespace {

class SqliteLayer : public testing::Test {
protected:
    // If the table can't be created, the ASSERT ends the test before its body runs.
    void SetUp() override {
        FConnection.Open(FDb.Path(), SqliteOpenMode::ReadWriteCreate);
        ASSERT_TRUE(FConnection.ExecuteDirect(QStringLiteral("CREATE TABLE T (ID INTEGER PRIMARY KEY, V);")));
    }

    TempDatabase FDb;
    SqliteConnection FConnection;
};

// One case of the storage test. Name becomes the suffix of the test's name, and Set binds the
// value to the :V parameter.
struct ValueCase {
    const char *Name;
    std::function<void(SqliteValue &)> Set;
    // How SQLite stores it, as quote() shows it.
    const char *Stored;
};

class SqliteValueForms : public SqliteLayer, public testing::WithParamInterface<ValueCase> {};

TEST_P(SqliteValueForms, AreStoredAsSQLiteReadsThem) {
    SqliteQuery insert(FConnection, QStringLiteral("INSERT INTO T (ID, V) VALUES (1, :V)"));
    GetParam().Set(insert.Param(QStringLiteral("V")));
    EXPECT_EQ(1, insert.ExecSql());
    // The connection is closed before the file is read from outside.
    FConnection.Close();
    EXPECT_EQ(QString::fromUtf8(GetParam().Stored) + QLatin1Char('\n'),
              FDb.Sqlite3(QStringLiteral("SELECT quote(V) FROM T;")));
}

// The expectations fix the stored forms. An empty QString is stored as '' and not NULL. Booleans
// are stored as the texts 'Y' and 'N'. -7000000000 needs more than 32 bits. A date-time is written
// to the second only.
INSTANTIATE_TEST_SUITE_P(
    Kind, SqliteValueForms,
    testing::Values(ValueCase{"Null", [](SqliteValue &v) { v.Clear(); }, "NULL"},
                    ValueCase{"EmptyText", [](SqliteValue &v) { v.SetString(QString()); }, "''"},
                    ValueCase{"Text", [](SqliteValue &v) { v.SetString(QStringLiteral("Psicólogo")); }, "'Psicólogo'"},
                    ValueCase{"Integer", [](SqliteValue &v) { v.SetInteger(-7000000000); }, "-7000000000"},
                    ValueCase{"Double", [](SqliteValue &v) { v.SetDouble(12.35); }, "12.35"},
                    ValueCase{"True", [](SqliteValue &v) { v.SetBoolean(true); }, "'Y'"},
                    ValueCase{"False", [](SqliteValue &v) { v.SetBoolean(false); }, "'N'"},
                    ValueCase{"DateTime",
                              [](SqliteValue &v) {
                                  // 29 February 2024 is a leap day, and its 870 milliseconds are
                                  // not written.
                                  v.SetDateTime(QDateTime(QDate(2024, 2, 29), QTime(23, 5, 9, 870)));
                              },
                              "'2024-02-29 23:05:09'"}),
    [](const testing::TestParamInfo<ValueCase> &info) { return std::string(info.param.Name); });

// Rows 1 to 8 each hold one kind of value and are read in ID order. NULL reads as empty text, 0,
// an invalid date and false, while '' is not null.
TEST_F(SqliteLayer, ReadsColumnsBackInTheirOwnKindWithNullApartFromEmptyText) {
    ASSERT_TRUE(FConnection.ExecuteDirect(
        QStringLiteral("INSERT INTO T (ID, V) VALUES (1, NULL), (2, ''), (3, 'Y'), (4, 42), (5, 2.5), "
                       "(6, '2015-03-02 10:11:12'), (7, date('2015-03-02')), (8, 'abc');")));
    SqliteQuery query(FConnection, QStringLiteral("SELECT ID, V AS Valor FROM T ORDER BY ID"));
    query.Open();
    ASSERT_EQ(8, query.RecordCount());
    // The lookup ignores case, so "VALOR" finds the alias Valor. An unknown name gives -1.
    const int v = query.FieldIndex(QStringLiteral("VALOR"));
    ASSERT_EQ(1, v);
    EXPECT_EQ(-1, query.FieldIndex(QStringLiteral("Outro")));

    EXPECT_TRUE(query.Field(v).IsNull());
    EXPECT_EQ(QString(), query.Field(v).AsString());
    EXPECT_EQ(0, query.Field(v).AsInteger());
    EXPECT_EQ(QDateTime(), query.Field(v).AsDateTime());
    EXPECT_FALSE(query.Field(v).AsBoolean());
    query.Next();
    EXPECT_FALSE(query.Field(v).IsNull());
    EXPECT_EQ(QString(""), query.Field(v).AsString());
    query.Next();
    // The text 'Y' reads as true.
    EXPECT_TRUE(query.Field(v).AsBoolean());
    query.Next();
    EXPECT_EQ(42, query.Field(v).AsInteger());
    // An integer also reads as its decimal text.
    EXPECT_EQ(QStringLiteral("42"), query.Field(v).AsString());
    query.Next();
    EXPECT_EQ(2.5, query.Field(v).AsDouble());
    query.Next();
    EXPECT_EQ(QDateTime(QDate(2015, 3, 2), QTime(10, 11, 12)), query.Field(v).AsDateTime());
    query.Next();
    // date() stores a date with no time, and it reads back as midnight.
    EXPECT_EQ(QDateTime(QDate(2015, 3, 2), QTime(0, 0)), query.Field(v).AsDateTime());
    query.Next();
    // 'abc' throws EConvertError when read as an integer or a date, instead of turning into 0.
    EXPECT_THROW(query.Field(v).AsInteger(), EConvertError);
    EXPECT_THROW(query.Field(v).AsDateTime(), EConvertError);
    query.Next();
    EXPECT_TRUE(query.Eof());
    // Past the last row, reading a field by name throws.
    EXPECT_THROW(query.FieldByName(QStringLiteral("Valor")), ESqliteError);
}

// Each row is placed where it could show an earlier row's value by mistake. Row 2 repeats 'a', row
// 4 follows NULL, row 6 follows the longer 'ab', row 8 is the text '7' after the integer 7, and
// row 12 'c' follows 'ç'.
TEST_F(SqliteLayer, EveryRowReadsItsOwnValueWhereRowsRepeatTheTextAbove) {
    ASSERT_TRUE(FConnection.ExecuteDirect(QStringLiteral(
        "INSERT INTO T (ID, V) VALUES (1, 'a'), (2, 'a'), (3, NULL), (4, 'a'), (5, 'ab'), "
        "(6, 'a'), (7, 7), (8, '7'), (9, ''), (10, ''), (11, 'ç'), (12, 'c');")));
    SqliteQuery query(FConnection, QStringLiteral("SELECT V FROM T ORDER BY ID"));
    // Both readings, each run twice: a second run starts after a last row
    // holding a text.
    for (const auto open : {&SqliteQuery::Open, &SqliteQuery::Open, &SqliteQuery::OpenStepping,
                            &SqliteQuery::OpenStepping}) {
        (query.*open)();
        QStringList lidos;
        for (; !query.Eof(); query.Next()) {
            // holds_alternative<qint64> tells the integer 7 apart from the text '7', which
            // AsString would show the same way.
            const SqliteValue &valor = query.Field(0);
            if (valor.IsNull())
                lidos << QStringLiteral("NULL");
            else if (std::holds_alternative<qint64>(valor.Value()))
                lidos << QStringLiteral("int:%1").arg(valor.AsInteger());
            else
                lidos << QLatin1Char('\'') + valor.AsString() + QLatin1Char('\'');
        }
        EXPECT_EQ(QStringLiteral("'a' 'a' NULL 'a' 'ab' 'a' int:7 '7' '' '' 'ç' 'c'"),
                  lidos.join(QLatin1Char(' ')));
        // The query is closed before the next pass opens it again.
        query.Close();
    }
}

// Accepted forms: date and time joined by a space or by T, with seconds, milliseconds or neither,
// and a date alone. Refused: 30 February, hour 24, a non-digit in the time or the year, and
// day/month/year order.
TEST(SqliteValue, ReadsTheDateFormsOfSQLiteAndRefusesImpossibleDates) {
    struct Case {
        const char *Text;
        QDateTime Expected; // invalid when the text is refused
    };
    const QDate dia(2015, 3, 2);
    for (const Case &c : {Case{"2015-03-02 10:11:12", QDateTime(dia, QTime(10, 11, 12))},
                          Case{"2015-03-02", QDateTime(dia, QTime(0, 0))},
                          Case{"2015-03-02T10:11:12", QDateTime(dia, QTime(10, 11, 12))},
                          Case{"2015-03-02 10:11:12.345", QDateTime(dia, QTime(10, 11, 12, 345))},
                          Case{"2015-03-02 10:11", QDateTime(dia, QTime(10, 11))},
                          Case{"2015-02-30 10:11:12", QDateTime()}, Case{"2015-03-02 24:00:00", QDateTime()},
                          Case{"2015-03-02 10:11:1x", QDateTime()}, Case{"20x5-03-02 10:11:12", QDateTime()},
                          Case{"20x5-03-02", QDateTime()}, Case{"02/03/2015", QDateTime()}}) {
        SqliteValue value;
        value.SetString(QString::fromUtf8(c.Text));
        if (c.Expected.isValid())
            EXPECT_EQ(c.Expected, value.AsDateTime()) << c.Text;
        else
            EXPECT_THROW(value.AsDateTime(), EConvertError) << c.Text;
    }
}

// Names match without regard to case, so ID binds :Id and valor binds :Valor. A missing value and
// a name absent from the SQL are both reported by ExecSql, not by Param.
TEST_F(SqliteLayer, ParametersAreNamedWithoutCaseAndMustMatchTheText) {
    SqliteQuery insert(FConnection, QStringLiteral("INSERT INTO T (ID, V) VALUES (:Id, :Valor)"));
    insert.Param(QStringLiteral("ID")).SetInteger(1);
    try {
        insert.ExecSql();
        FAIL() << "a parameter without value ran";
    } catch (const ESqliteError &e) {
        EXPECT_EQ(QStringLiteral("Parâmetro sem valor: [Valor]"), e.Message());
    }
    insert.Param(QStringLiteral("valor")).SetString(QStringLiteral("a"));
    insert.Param(QStringLiteral("Vlaor")).SetString(QStringLiteral("b"));
    try {
        insert.ExecSql();
        FAIL() << "a misspelt parameter ran";
    } catch (const ESqliteError &e) {
        EXPECT_EQ(QStringLiteral("Parâmetro não encontrado: [Vlaor]"), e.Message());
    }
    // Neither failed ExecSql left a row in T.
    EXPECT_EQ(QStringLiteral(""), FDb.Sqlite3(QStringLiteral("SELECT * FROM T;")));
}

// After the duplicate key fails, the same statement object runs again with a new key.
TEST_F(SqliteLayer, AFailingStatementRaisesSQLitesMessageAndCanRunAgain) {
    SqliteQuery insert(FConnection, QStringLiteral("INSERT INTO T (ID, V) VALUES (:Id, 'x')"));
    insert.Param(QStringLiteral("Id")).SetInteger(1);
    EXPECT_EQ(1, insert.ExecSql());
    try {
        insert.ExecSql();
        FAIL() << "a duplicate key was accepted";
    } catch (const ESqliteError &e) {
        // The message is SQLite's own text.
        EXPECT_EQ(QStringLiteral("UNIQUE constraint failed: T.ID"), e.Message());
    }
    insert.Param(QStringLiteral("Id")).SetInteger(2);
    EXPECT_EQ(1, insert.ExecSql());
}

// A text with two statements is refused as a whole. The count stays 0, so the INSERT before the
// DROP did not run either.
TEST_F(SqliteLayer, ExecuteDirectRunsOneStatementOnlyAndReportsFailuresByResult) {
    EXPECT_FALSE(FConnection.ExecuteDirect(QStringLiteral("INSERT INTO T VALUES (1, 'a'); DROP TABLE T;")));
    EXPECT_EQ(QStringLiteral("O texto SQL contém mais de uma instrução."), FConnection.LastErrorMessage());
    EXPECT_EQ(QStringLiteral("0\n"), FDb.Sqlite3(QStringLiteral("SELECT count(*) FROM T;")));

    // A comment after the one statement is accepted.
    EXPECT_TRUE(FConnection.ExecuteDirect(QStringLiteral("INSERT INTO T VALUES (1, 'a'); -- um comentário\n")));
    // Failures return false and leave SQLite's message in LastErrorMessage, with no exception.
    EXPECT_FALSE(FConnection.ExecuteDirect(QStringLiteral("INSERT INTO Nada VALUES (1);")));
    EXPECT_EQ(QStringLiteral("no such table: Nada"), FConnection.LastErrorMessage());
}

// After Open, the rows walked are the ones read at Open time. The outside UPDATE succeeds and
// doesn't change them.
TEST_F(SqliteLayer, AnOpenQueryHoldsNoLockOnTheFile) {
    ASSERT_TRUE(FConnection.ExecuteDirect(QStringLiteral("INSERT INTO T VALUES (1, 'a'), (2, 'b');")));
    SqliteQuery query(FConnection, QStringLiteral("SELECT V FROM T ORDER BY ID"));
    query.Open();
    // Another process can write while the rows are walked.
    FDb.Sqlite3(QStringLiteral("UPDATE T SET V = 'z';"));
    EXPECT_EQ(QStringLiteral("a"), query.Field(0).AsString());
    query.Next();
    EXPECT_EQ(QStringLiteral("b"), query.Field(0).AsString());
}

// While an OpenStepping read has a row pending, the outside UPDATE fails and Sqlite3 throws. Close
// frees the file. So does reaching Eof, after which the last outside write succeeds and a further
// Next stays at Eof.
TEST_F(SqliteLayer, ASteppingReadHoldsTheFileOnlyUntilItsLastRowOrItsClose) {
    ASSERT_TRUE(
        FConnection.ExecuteDirect(QStringLiteral("INSERT INTO T VALUES (1, 'a'), (2, 'b');")));
    SqliteQuery query(FConnection, QStringLiteral("SELECT V FROM T ORDER BY ID"));
    query.OpenStepping();
    EXPECT_EQ(QStringLiteral("a"), query.Field(0).AsString());
    EXPECT_THROW(FDb.Sqlite3(QStringLiteral("UPDATE T SET V = 'z';")), std::runtime_error);
    query.Close();
    EXPECT_FALSE(query.IsOpen());
    FDb.Sqlite3(QStringLiteral("UPDATE T SET V = 'y' WHERE ID = 2;"));

    query.OpenStepping();
    query.Next();
    // FieldByName finds column V from "v", and it sees the 'y' written while the query was closed.
    EXPECT_EQ(QStringLiteral("y"), query.FieldByName(QStringLiteral("v")).AsString());
    query.Next();
    EXPECT_TRUE(query.Eof());
    // At Eof, Field throws instead of returning the last row.
    EXPECT_THROW(query.Field(0), ESqliteError);
    FDb.Sqlite3(QStringLiteral("UPDATE T SET V = 'x';"));
    query.Next();
    EXPECT_TRUE(query.Eof());
}

TEST(SqliteConnectionFile, IsCreatedReadableByItsOwnerOnly) {
    const TempDatabase db;
    SqliteConnection connection;
    connection.Open(db.Path(), SqliteOpenMode::ReadWriteCreate);
    ASSERT_TRUE(connection.ExecuteDirect(QStringLiteral("CREATE TABLE T (V);")));
    connection.Close();
    // Qt sets ReadUser and WriteUser along with the owner bits when the current user owns the
    // file. No group or other bits are set.
    EXPECT_EQ(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser,
              QFile::permissions(db.Path()));
}

} // namespace
