/*
 * Maps test sheets to the FolhaDeTeste table through TAbstractTableDAO. SQL() gives the
 * statements, SetParams binds the named values that the insert and update share, and
 * LoadFromFields reads a row back with the shared LoadFolhaDeTeste. The evaluation key comes from
 * the sheet's owning FolhasDeTeste list. Each margin line is written as four coordinates passed
 * through Pixel.
 */
#include "Infra/Repository/TFolhaDeTesteDAO.h"

#include "Domain/Model/Arredondar.h"
#include "Domain/Model/TAvaliacao.h"
#include "Domain/Model/TFolhasDeTeste.h"
#include "Infra/Repository/RowMapping.h"

namespace {

// The four lists hold, in this order, the insert, the update keyed by :OLD_ID, the delete by
// :OLD_ID and the select by :ID. The insert names no ID column.
TTableSQL SQL() {
    return {
        QStringList{
            QStringLiteral(
                "INSERT INTO FolhaDeTeste (Avaliacao_ID, Sequencia, NomeArquivo, MargemSuperiorX1, MargemSuperiorY1, MargemSuperiorX2, MargemSuperiorY2,"),
            QStringLiteral(" MargemDireitaX1, MargemDireitaY1, MargemDireitaX2, MargemDireitaY2,"),
            QStringLiteral(" MargemEsquerdaX1, MargemEsquerdaY1, MargemEsquerdaX2, MargemEsquerdaY2, DPI )"),
            QStringLiteral(
                "VALUES (:Avaliacao_ID, :Sequencia, :NomeArquivo, :MargemSuperiorX1, :MargemSuperiorY1, :MargemSuperiorX2, :MargemSuperiorY2,"),
            QStringLiteral(" :MargemDireitaX1, :MargemDireitaY1, :MargemDireitaX2, :MargemDireitaY2,"),
            QStringLiteral(" :MargemEsquerdaX1, :MargemEsquerdaY1, :MargemEsquerdaX2, :MargemEsquerdaY2, :DPI )")},
        QStringList{
            QStringLiteral("UPDATE FolhaDeTeste SET Avaliacao_ID = :Avaliacao_ID, "),
            QStringLiteral(" Sequencia = :Sequencia, "),
            QStringLiteral(
                " NomeArquivo = :NomeArquivo, MargemSuperiorX1 = :MargemSuperiorX1, MargemSuperiorY1 = :MargemSuperiorY1, MargemSuperiorX2 = :MargemSuperiorX2, MargemSuperiorY2 = :MargemSuperiorY2,"),
            QStringLiteral(
                " MargemDireitaX1 = :MargemDireitaX1, MargemDireitaY1 = :MargemDireitaY1, MargemDireitaX2 = :MargemDireitaX2, MargemDireitaY2  = :MargemDireitaY2,"),
            QStringLiteral(
                " MargemEsquerdaX1 = :MargemEsquerdaX1, MargemEsquerdaY1 = :MargemEsquerdaY1, MargemEsquerdaX2 = :MargemEsquerdaX2, MargemEsquerdaY2 = :MargemEsquerdaY2, DPI = :DPI"),
            QStringLiteral(" WHERE ID = :OLD_ID")},
        QStringList{QStringLiteral("DELETE FROM FolhaDeTeste WHERE ID = :OLD_ID")},
        QStringList{
            QStringLiteral(
                "SELECT ID, Avaliacao_ID, Sequencia, NomeArquivo, MargemSuperiorX1, MargemSuperiorY1, MargemSuperiorX2, MargemSuperiorY2,"),
            QStringLiteral(" MargemDireitaX1, MargemDireitaY1, MargemDireitaX2, MargemDireitaY2,"),
            QStringLiteral(" MargemEsquerdaX1, MargemEsquerdaY1, MargemEsquerdaX2, MargemEsquerdaY2, DPI"),
            QStringLiteral(" FROM FolhaDeTeste WHERE ID =:ID")}};
}

// A coordinate as the whole pixel stored for it.
int Pixel(double value) { return static_cast<int>(ArredondarInteiro(value)); }

} // namespace

// The statements always name FolhaDeTeste, whatever tableName is.
TFolhaDeTesteDAO::TFolhaDeTesteDAO(std::shared_ptr<IConnection> connection, const QString &tableName)
    : TAbstractTableDAO(std::move(connection), tableName, SQL()) {}

// Binds every column the insert and update write; :OLD_ID is not set here.
void TFolhaDeTesteDAO::SetParams(SqliteQuery &query, const TFolhaDeTeste &folha) {
    // The evaluation key is reached through the list that holds the sheet.
    query.Param(QStringLiteral("Avaliacao_ID")).SetInteger(KeyOf(folha.FolhasDeTeste().Avaliacao()));
    query.Param(QStringLiteral("Sequencia")).SetInteger(folha.Sequencia());
    SetStringParam(query, QStringLiteral("NomeArquivo"), folha.NomeArquivo());
    // Passes both ends of a margin line through Pixel and binds the four values under the prefix.
    // For example, MargemSuperior fills MargemSuperiorX1 through MargemSuperiorY2, as the
    // statements name them.
    const auto setMargem = [&query](const QString &prefix, const TReta &margem) {
        SetCoordenadas(query, prefix, Pixel(margem.P1().X()), Pixel(margem.P1().Y()), Pixel(margem.P2().X()),
                       Pixel(margem.P2().Y()));
    };
    setMargem(QStringLiteral("MargemSuperior"), folha.MargemSuperior());
    setMargem(QStringLiteral("MargemDireita"), folha.MargemDireita());
    setMargem(QStringLiteral("MargemEsquerda"), folha.MargemEsquerda());
    query.Param(QStringLiteral("DPI")).SetInteger(folha.DPI());
}

void TFolhaDeTesteDAO::LoadFromFields(TFolhaDeTeste &folha, TQueryResult &fields) { LoadFolhaDeTeste(folha, fields); }
