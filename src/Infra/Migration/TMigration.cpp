#include "Infra/Migration/TMigration.h"

#include "App/Repository/IConnection.h"
#include "Infra/Migration/ISQLiteUtil.h"
#include "Infra/Migration/ISQLiteUtilFactory.h"
#include "Infra/Migration/MigrationStatements.h"

namespace {

// The versions that rebuild a table: foreign keys must be off while the old
// table is renamed, and a rename must leave the other tables' references
// to the rebuilt name as they are.
bool RebuildsATable(int versao) { return versao == 17 || versao == 18 || versao == 29; }

// The version whose text conversion runs in BeforeVersion, before the version's own transaction is
// started.
const int kConversaoUTF8 = 24;

// The statement and its message are UTF-8 literals; the message is the error text ExecSql reports
// when the statement fails.
void Run(IConnection &connection, const TMigrationStatement &statement) {
    connection.ExecSql(QString::fromUtf8(statement.Sql), QString::fromUtf8(statement.ErrorMessage));
}

// Runs the statements in the span's order. An empty span runs nothing, so a version with no
// statements only records its number.
void Run(IConnection &connection, std::span<const TMigrationStatement> statements) {
    for (const TMigrationStatement &statement : statements)
        Run(connection, statement);
}

} // namespace

TMigration::TMigration(std::shared_ptr<IConnection> connection, std::shared_ptr<ISQLiteUtilFactory> sqliteUtilFactory)
    : TAbstractMigration(std::move(connection)), FSQLiteUtilFactory(std::move(sqliteUtilFactory)) {}

void TMigration::BeforeVersion(int versao) {
    if (RebuildsATable(versao)) {
        Connection().ExecSql(QStringLiteral("PRAGMA foreign_keys = OFF;"),
                             QStringLiteral("Erro ao desativar as foreign_keys"));
        Connection().ExecSql(QStringLiteral("PRAGMA legacy_alter_table = ON;"),
                             QStringLiteral("Erro ao ativar o legacy_alter_table"));
    } else if (versao == kConversaoUTF8) {
        // The conversion uses its own connection, so it runs while this connection has not yet
        // started the version's transaction.
        ConvertTextsToUTF8();
    }
}

void TMigration::ApplyVersion(int versao) {
    // Each column is added only when it is missing, so a database that already has one of them
    // does not fail on a duplicate column. For example, a database with DPI but no NumeroLote runs
    // only the lot-number statements.
    if (versao == 26) {
        if (!Connection().ColumnExists(QStringLiteral("FolhaDeTeste"), QStringLiteral("DPI")))
            Run(Connection(), kAddDPIColumn);
        if (!Connection().ColumnExists(QStringLiteral("Avaliacao"), QStringLiteral("NumeroLote")))
            Run(Connection(), LotNumberStatements());
    } else {
        Run(Connection(), VersionStatements(versao));
    }
    // The version row is written inside the same transaction as the statements, so it commits or
    // rolls back together with them.
    Connection().SetModelVersion(versao);
}

void TMigration::AfterVersion(int versao) {
    if (RebuildsATable(versao)) {
        Connection().ExecSql(QStringLiteral("PRAGMA legacy_alter_table = OFF;"),
                             QStringLiteral("Erro ao desativar o legacy_alter_table"));
        Connection().ExecSql(QStringLiteral("PRAGMA foreign_keys = ON;"),
                             QStringLiteral("Erro ao ativar as foreign_keys"));
    }
}

void TMigration::ConvertTextsToUTF8() {
    const QString database = Connection().Database();
    // A second connection to ":memory:" would open a separate, empty database, so an in-memory
    // database is not converted.
    if (database == QLatin1String(":memory:"))
        return;
    const std::shared_ptr<ISQLiteUtil> util = FSQLiteUtilFactory->Create();
    util->Open(database);
    try {
        // Each pair selects ID first and then the text columns. The update binds ?1 to the ID and
        // ?2 onward to the columns in select order. Avaliacao's six columns, for example, become
        // ?2 to ?7.
        util->ConvertToUTF8("SELECT ID, NomeArquivo FROM FolhaDeTeste",
                            "UPDATE FolhaDeTeste SET NomeArquivo = ?2 WHERE ID = ?1");
        util->ConvertToUTF8("SELECT ID, NomeGrupo FROM Grupo", "UPDATE Grupo SET NomeGrupo = ?2 WHERE ID = ?1");
        util->ConvertToUTF8("SELECT ID, ComportamentoDuranteTeste, NomeAvaliador, MotivoAvaliacao, "
                            "PsicologoResponsavel, OutroMotivo, Observacao FROM Avaliacao",
                            "UPDATE Avaliacao SET ComportamentoDuranteTeste  = ?2, NomeAvaliador = ?3, "
                            "MotivoAvaliacao = ?4, PsicologoResponsavel = ?5, OutroMotivo = ?6, Observacao  = ?7 "
                            "WHERE ID = ?1");
        util->ConvertToUTF8("SELECT ID, Nome, Naturalidade, GrauDeInstrucao, MedicamentosUtilizados FROM Candidato",
                            "UPDATE Candidato SET Nome = ?2, Naturalidade = ?3, GrauDeInstrucao = ?4, "
                            "MedicamentosUtilizados = ?5 WHERE ID = ?1");
    } catch (...) {
        try {
            // A failing Close is ignored here so that the conversion's exception is the one
            // rethrown.
            util->Close();
        } catch (...) {
            // The conversion's own failure is the one to report.
        }
        throw;
    }
    // On success a Close failure does propagate. It fails version 24, which then restores the
    // database file.
    util->Close();
}
