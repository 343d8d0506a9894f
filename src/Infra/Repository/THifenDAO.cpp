/*
 * Maps hyphens to the Hifen table through TAbstractTableDAO. SQL() holds the insert, update,
 * delete and select-by-key statements. SetParams binds the owning stroke set's key and the four
 * coordinates, and LoadFromFields reuses LoadHifen.
 */
#include "Infra/Repository/THifenDAO.h"

#include "Domain/Model/TConjuntoDePalos.h"
#include "Domain/Model/THifenLista.h"
#include "Infra/Repository/RowMapping.h"

namespace {

TTableSQL SQL() {
    return {
        QStringList{QStringLiteral("INSERT INTO Hifen (ConjuntoDePalos_ID, X1, Y1, X2, Y2)"),
                    QStringLiteral(" VALUES (:ConjuntoDePalos_ID, :X1, :Y1, :X2, :Y2)")},
        QStringList{
            QStringLiteral(
                "UPDATE Hifen SET ConjuntoDePalos_ID = :ConjuntoDePalos_ID, X1 = :X1, Y1 = :Y1, X2 = :X2, Y2 = :Y2"),
            QStringLiteral(" WHERE ID = :OLD_ID")},
        QStringList{QStringLiteral("DELETE FROM Hifen WHERE ID = :OLD_ID")},
        QStringList{QStringLiteral("SELECT ID, ConjuntoDePalos_ID, X1, Y1, X2, Y2"),
                    QStringLiteral(" FROM Hifen WHERE ID =:ID")}};
}

} // namespace

THifenDAO::THifenDAO(std::shared_ptr<IConnection> connection, const QString &tableName)
    : TAbstractTableDAO(std::move(connection), tableName, SQL()) {}

void THifenDAO::SetParams(SqliteQuery &query, const THifen &hifen) {
    // A hyphen that is in no HifenLista gives KeyOf a null stroke set, and the absent list is
    // never dereferenced.
    const THifenLista *lista = hifen.HifenLista();
    query.Param(QStringLiteral("ConjuntoDePalos_ID"))
        .SetInteger(KeyOf(lista != nullptr ? lista->ConjuntoDePalos() : nullptr));
    // The empty prefix makes the coordinate names plain X1, Y1, X2 and Y2, as in the statements.
    SetCoordenadas(query, QString(), hifen.x1(), hifen.y1(), hifen.x2(), hifen.y2());
}

void THifenDAO::LoadFromFields(THifen &hifen, TQueryResult &fields) { LoadHifen(hifen, fields); }
