/*
 * Maps groups to the Grupo table through TAbstractTableDAO. SQL() supplies the insert, update,
 * delete and select-by-key statements over the name and parent columns. SetParams binds a group's
 * name and parent, and LoadFromFields reuses LoadGrupo.
 */
#include "Infra/Repository/TGrupoDAO.h"

#include "Infra/Repository/RowMapping.h"

namespace {

TTableSQL SQL() {
    return {QStringList{QStringLiteral("INSERT INTO Grupo (NomeGrupo, GrupoPai) VALUES (:NomeGrupo, :GrupoPai )")},
            QStringList{QStringLiteral("UPDATE Grupo SET NomeGrupo = :NomeGrupo, GrupoPai = :GrupoPai "),
                        QStringLiteral("WHERE (Grupo.ID = :OLD_ID)")},
            QStringList{QStringLiteral("DELETE FROM Grupo WHERE (Grupo.ID = :OLD_ID)")},
            QStringList{QStringLiteral("SELECT ID, NomeGrupo, GrupoPai FROM Grupo WHERE ID =:ID")}};
}

} // namespace

TGrupoDAO::TGrupoDAO(std::shared_ptr<IConnection> connection, const QString &tableName)
    : TAbstractTableDAO(std::move(connection), tableName, SQL()) {}

void TGrupoDAO::SetParams(SqliteQuery &query, const TGrupo &grupo) {
    SetStringParam(query, QStringLiteral("NomeGrupo"), grupo.NomeGrupo());
    SqliteValue &grupoPai = query.Param(QStringLiteral("GrupoPai"));
    // A parent of 0 is cleared to NULL; any other value, for example 5, is bound as it is.
    if (grupo.GrupoPai() == 0)
        grupoPai.Clear();
    else
        grupoPai.SetInteger(grupo.GrupoPai());
}

void TGrupoDAO::LoadFromFields(TGrupo &grupo, TQueryResult &fields) { LoadGrupo(grupo, fields); }
