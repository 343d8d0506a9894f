/*
 * Maps a TConjuntoDePalos onto the ConjuntoDePalos table. The row points at its test sheet through
 * the list that holds the set.
 */
#include "Infra/Repository/TConjuntoDePalosDAO.h"

#include "Domain/Model/TConjuntoDePalosLista.h"
#include "Domain/Model/TFolhaDeTeste.h"
#include "Infra/Repository/RowMapping.h"

namespace {

TTableSQL SQL() {
    // Unlike the other tables here, the insert names ID as a parameter. The update and delete find
    // their row by :OLD_ID.
    return {
        QStringList{QStringLiteral("INSERT INTO ConjuntoDePalos (ID, FolhaDeTeste_ID, NumeroTempo, X1, Y1, X2, Y2 )"),
                    QStringLiteral("VALUES (:ID, :FolhaDeTeste_ID, :NumeroTempo, :X1, :Y1, :X2, :Y2 )")},
        QStringList{
            QStringLiteral(
                "UPDATE ConjuntoDePalos SET FolhaDeTeste_ID = :FolhaDeTeste_ID, NumeroTempo = :NumeroTempo, X1 = :X1, Y1 = :Y1, X2 = :X2, Y2 = :Y2"),
            QStringLiteral(" WHERE ID = :OLD_ID")},
        QStringList{QStringLiteral("DELETE FROM ConjuntoDePalos WHERE ID = :OLD_ID")},
        QStringList{QStringLiteral("SELECT ID, FolhaDeTeste_ID, NumeroTempo, X1, Y1, X2, Y2"),
                    QStringLiteral("FROM ConjuntoDePalos WHERE ID =:ID")}};
}

} // namespace

TConjuntoDePalosDAO::TConjuntoDePalosDAO(std::shared_ptr<IConnection> connection, const QString &tableName)
    : TAbstractTableDAO(std::move(connection), tableName, SQL()) {
    // Cleared once, here. SetParams never binds ID, so every insert leaves it as cleared.
    InsertQuery().Param(QStringLiteral("ID")).Clear();
}

// FolhaDeTeste_ID is taken from the list, not from the set itself.
void TConjuntoDePalosDAO::SetParams(SqliteQuery &query, const TConjuntoDePalos &conjunto) {
    const TConjuntoDePalosLista *lista = conjunto.ConjuntoDePalosLista();
    // A set that is in no list passes nullptr to KeyOf.
    query.Param(QStringLiteral("FolhaDeTeste_ID"))
        .SetInteger(KeyOf(lista != nullptr ? lista->FolhaDeTeste() : nullptr));
    query.Param(QStringLiteral("NumeroTempo")).SetInteger(conjunto.Tempo());
    SetCoordenadas(query, QString(), conjunto.x1(), conjunto.y1(), conjunto.x2(), conjunto.y2());
}

void TConjuntoDePalosDAO::LoadFromFields(TConjuntoDePalos &conjunto, TQueryResult &fields) {
    LoadConjuntoDePalos(conjunto, fields);
}
