/*
 * Maps strokes to the Palo table through TAbstractTableDAO. SQL() supplies the insert, update,
 * delete and select-by-key statements. SetParams binds the owning stroke set's key, the four
 * coordinates and the four hook flags, and LoadFromFields reuses LoadPalo. Unlike the other table
 * statements here, the insert lists the key column, so the constructor clears :ID once.
 */
#include "Infra/Repository/TPaloDAO.h"

#include "Domain/Model/TConjuntoDePalos.h"
#include "Domain/Model/TPalos.h"
#include "Infra/Repository/RowMapping.h"

namespace {

// Only the insert names ID; the update and delete match on :OLD_ID, and the select matches on :ID.
TTableSQL SQL() {
    return {
        QStringList{
            QStringLiteral("INSERT INTO Palo (ID, ConjuntoDePalos_ID, X1, Y1, X2, Y2,"),
            QStringLiteral(
                " GanchoInferiorEsquerdo, GanchoInferiorDireito, GanchoSuperiorEsquerdo, GanchoSuperiorDireito)"),
            QStringLiteral(" VALUES (:ID, :ConjuntoDePalos_ID, :X1, :Y1, :X2, :Y2,"),
            QStringLiteral(
                " :GanchoInferiorEsquerdo, :GanchoInferiorDireito, :GanchoSuperiorEsquerdo, :GanchoSuperiorDireito)")},
        QStringList{
            QStringLiteral(
                "UPDATE Palo SET ConjuntoDePalos_ID = :ConjuntoDePalos_ID, X1 = :X1, Y1 = :Y1, X2 = :X2, Y2 = :Y2,"),
            QStringLiteral(
                " GanchoInferiorEsquerdo = :GanchoInferiorEsquerdo, GanchoInferiorDireito = :GanchoInferiorDireito,"),
            QStringLiteral(
                " GanchoSuperiorEsquerdo = :GanchoSuperiorEsquerdo, GanchoSuperiorDireito = :GanchoSuperiorDireito"),
            QStringLiteral(" WHERE ID = :OLD_ID")},
        QStringList{QStringLiteral("DELETE FROM Palo WHERE ID = :OLD_ID")},
        QStringList{
            QStringLiteral("SELECT ID, ConjuntoDePalos_ID, X1, Y1, X2, Y2,"),
            QStringLiteral(
                " GanchoInferiorEsquerdo, GanchoInferiorDireito, GanchoSuperiorEsquerdo, GanchoSuperiorDireito"),
            QStringLiteral(" FROM Palo WHERE ID =:ID")}};
}

} // namespace

TPaloDAO::TPaloDAO(std::shared_ptr<IConnection> connection, const QString &tableName)
    : TAbstractTableDAO(std::move(connection), tableName, SQL()) {
    // :ID is cleared once here and set nowhere in SetParams, so every insert sends it as NULL.
    InsertQuery().Param(QStringLiteral("ID")).Clear();
}

void TPaloDAO::SetParams(SqliteQuery &query, const TPalo &palo) {
    // A stroke that is in no Palos list gives KeyOf a null stroke set.
    const TPalos *palos = palo.Palos();
    query.Param(QStringLiteral("ConjuntoDePalos_ID"))
        .SetInteger(KeyOf(palos != nullptr ? palos->ConjuntoDePalos() : nullptr));
    // The empty prefix binds the plain names X1 to Y2.
    SetCoordenadas(query, QString(), palo.x1(), palo.y1(), palo.x2(), palo.y2());
    query.Param(QStringLiteral("GanchoInferiorEsquerdo")).SetBoolean(palo.GanchoInferiorEsquerdo());
    query.Param(QStringLiteral("GanchoInferiorDireito")).SetBoolean(palo.GanchoInferiorDireito());
    query.Param(QStringLiteral("GanchoSuperiorEsquerdo")).SetBoolean(palo.GanchoSuperiorEsquerdo());
    query.Param(QStringLiteral("GanchoSuperiorDireito")).SetBoolean(palo.GanchoSuperiorDireito());
}

void TPaloDAO::LoadFromFields(TPalo &palo, TQueryResult &fields) { LoadPalo(palo, fields); }
