#include "SchemaDump.h"

#include <map>

#include <QRegularExpression>
#include <QStringList>

#include "Infra/Repository/SqliteConnection.h"
#include "Infra/Repository/SqliteQuery.h"

namespace {

// Finds each "CONSTRAINT name CHECK (" and walks forward, counting parentheses, until it reaches
// the matching close, so nested parentheses stay in the body. Example: for "CONSTRAINT C CHECK (a
// IN (1, 2))" the match ends just after the first "(". Depth then goes 1→2→1→0, and end stops one
// past the final ")".
QStringList NamedChecks(const QString &sql) {
    QStringList checks;
    static const QRegularExpression start(QStringLiteral(R"(CONSTRAINT\s+(\w+)\s+CHECK\s*\()"));
    auto it = start.globalMatch(sql);
    while (it.hasNext()) {
        const auto match = it.next();
        int depth = 1;
        qsizetype end = match.capturedEnd();
        while (end < sql.size() && depth > 0) {
            if (sql[end] == QLatin1Char('('))
                ++depth;
            else if (sql[end] == QLatin1Char(')'))
                --depth;
            ++end;
        }
        // Taking end - 1 drops the closing parenthesis, which gives "a IN (1, 2)" in the example.
        // simplified() collapses line breaks and runs of spaces, so the layout of the written SQL
        // doesn't change the dump.
        const QString body = sql.mid(match.capturedEnd(), end - 1 - match.capturedEnd()).simplified();
        checks.append(QStringLiteral("  check %1 %2").arg(match.captured(1), body));
    }
    return checks;
}

// Maps the single local column of each named FOREIGN KEY to its constraint name. A key over
// several columns doesn't match the pattern, so it stays unnamed. If a column appears in two
// constraints, the later name replaces the earlier one.
std::map<QString, QString> ForeignKeyNames(const QString &sql) {
    std::map<QString, QString> names;
    static const QRegularExpression fk(QStringLiteral(R"(CONSTRAINT\s+(\w+)\s+FOREIGN\s+KEY\s*\(\s*(\w+)\s*\))"));
    auto it = fk.globalMatch(sql);
    while (it.hasNext()) {
        const auto match = it.next();
        names[match.captured(2)] = match.captured(1);
    }
    return names;
}

} // namespace

QString DumpSchema(const QString &path) {
    SqliteConnection connection;
    connection.Open(path, SqliteOpenMode::ReadOnly);
    QStringList lines;
    // NOT LIKE 'sqlite_%' drops SQLite's internal tables, and ORDER BY name fixes the order of
    // tables in the dump.
    SqliteQuery tables(connection, QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'table' AND name "
                                                  "NOT LIKE 'sqlite_%' ORDER BY name"));
    // These queries are prepared once and reused for every table by rebinding the parameter.
    // notnull, from, table, to, unique and desc are quoted because they collide with SQL keywords.
    SqliteQuery columns(connection, QStringLiteral("SELECT name, type, \"notnull\", dflt_value, pk FROM "
                                                   "pragma_table_info(:Tabela) ORDER BY cid"));
    SqliteQuery foreignKeys(connection, QStringLiteral("SELECT \"from\", \"table\", \"to\", on_update, on_delete FROM "
                                                       "pragma_foreign_key_list(:Tabela) ORDER BY id, seq"));
    SqliteQuery indexes(connection,
                        QStringLiteral("SELECT name, \"unique\" FROM pragma_index_list(:Tabela) ORDER BY name"));
    // key = 1 keeps only the indexed columns and leaves out the extra entries, such as the rowid,
    // that index_xinfo also lists.
    SqliteQuery indexColumns(connection, QStringLiteral("SELECT name, \"desc\" FROM pragma_index_xinfo(:Indice) WHERE "
                                                        "key = 1 ORDER BY seqno"));
    for (tables.Open(); !tables.Eof(); tables.Next()) {
        const QString table = tables.Field(0).AsString();
        const QString sql = tables.Field(1).AsString();
        lines.append(QStringLiteral("table %1").arg(table));

        columns.Param(QStringLiteral("Tabela")).SetString(table);
        for (columns.Open(); !columns.Eof(); columns.Next()) {
            // Each flag is appended only when set. For example, a primary-key column declared
            // INTEGER reads "  column ID INTEGER PK".
            QString line = QStringLiteral("  column %1 %2").arg(columns.Field(0).AsString(), columns.Field(1).AsString());
            if (columns.Field(2).AsInteger() != 0)
                line += QStringLiteral(" NOT NULL");
            // dflt_value holds the default as SQL text, so NULL here means no default clause at
            // all.
            if (!columns.Field(3).IsNull())
                line += QStringLiteral(" DEFAULT ") + columns.Field(3).AsString();
            if (columns.Field(4).AsInteger() != 0)
                line += QStringLiteral(" PK");
            lines.append(line);
        }

        lines.append(NamedChecks(sql));

        const auto names = ForeignKeyNames(sql);
        QStringList fkLines;
        foreignKeys.Param(QStringLiteral("Tabela")).SetString(table);
        for (foreignKeys.Open(); !foreignKeys.Eof(); foreignKeys.Next()) {
            const QString from = foreignKeys.Field(0).AsString();
            // A foreign key with no name in the CREATE text is listed under the name "?".
            const auto name = names.find(from);
            fkLines.append(QStringLiteral("  fk %1 (%2) REFERENCES %3 (%4) ON UPDATE %5 ON DELETE %6")
                               .arg(name == names.end() ? QStringLiteral("?") : name->second, from,
                                    foreignKeys.Field(1).AsString(), foreignKeys.Field(2).AsString(),
                                    foreignKeys.Field(3).AsString(), foreignKeys.Field(4).AsString()));
        }
        fkLines.sort();
        lines.append(fkLines);

        indexes.Param(QStringLiteral("Tabela")).SetString(table);
        for (indexes.Open(); !indexes.Eof(); indexes.Next()) {
            const QString index = indexes.Field(0).AsString();
            QStringList keys;
            indexColumns.Param(QStringLiteral("Indice")).SetString(index);
            for (indexColumns.Open(); !indexColumns.Eof(); indexColumns.Next())
                keys.append(indexColumns.Field(0).AsString() +
                            (indexColumns.Field(1).AsInteger() != 0 ? QStringLiteral(" DESC") : QString()));
            lines.append(QStringLiteral("  index %1%2 (%3)")
                             .arg(index, indexes.Field(1).AsInteger() != 0 ? QStringLiteral(" UNIQUE") : QString(),
                                  keys.join(QStringLiteral(", "))));
        }
    }
    // The last line also ends with a newline.
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}
