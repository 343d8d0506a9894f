/*
 * Maps qualitative answers to the Qualitativo table through TAbstractTableDAO. SQL() supplies the
 * insert, update, delete and select-by-key statements. SetParams binds the evaluation key, group
 * number and value, and LoadFromFields reuses LoadQualitativo.
 */
#include "Infra/Repository/TQualitativoDAO.h"

#include "Domain/Model/TAvaliacao.h"
#include "Domain/Model/TQualitativoLista.h"
#include "Infra/Repository/RowMapping.h"

namespace {

TTableSQL SQL() {
    return {
        QStringList{QStringLiteral("INSERT INTO Qualitativo (Avaliacao_ID,NumeroGrupo_ID, ValorGrupo )"),
                    QStringLiteral("VALUES ( :Avaliacao_ID, :NumeroGrupo_ID, :ValorGrupo )")},
        QStringList{
            QStringLiteral(
                "UPDATE Qualitativo SET Avaliacao_ID = :Avaliacao_ID, NumeroGrupo_ID = :NumeroGrupo_ID, ValorGrupo = :ValorGrupo"),
            QStringLiteral(" WHERE ID = :OLD_ID")},
        QStringList{QStringLiteral("DELETE FROM Qualitativo WHERE ID = :OLD_ID")},
        QStringList{
            QStringLiteral("SELECT ID, Avaliacao_ID, NumeroGrupo_ID, ValorGrupo FROM Qualitativo WHERE ID =:ID")}};
}

} // namespace

TQualitativoDAO::TQualitativoDAO(std::shared_ptr<IConnection> connection, const QString &tableName)
    : TAbstractTableDAO(std::move(connection), tableName, SQL()) {}

void TQualitativoDAO::SetParams(SqliteQuery &query, const TQualitativo &qualitativo) {
    // The evaluation key is reached through the QualitativoLista that holds the answer.
    query.Param(QStringLiteral("Avaliacao_ID")).SetInteger(KeyOf(qualitativo.QualitativoLista().Avaliacao()));
    // NumeroGrupo() is written to the NumeroGrupo_ID column.
    query.Param(QStringLiteral("NumeroGrupo_ID")).SetInteger(qualitativo.NumeroGrupo());
    query.Param(QStringLiteral("ValorGrupo")).SetInteger(qualitativo.ValorGrupo());
}

void TQualitativoDAO::LoadFromFields(TQualitativo &qualitativo, TQueryResult &fields) {
    LoadQualitativo(qualitativo, fields);
}
