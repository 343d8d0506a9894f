/*
 * Lists the child groups of FGrupoPai. It reuses TGruposDAO's row creation and mapping but
 * replaces the query and binds only :GrupoPai.
 */
#include "Infra/Repository/TFindGruposByGrupoPaiDAO.h"

TFindGruposByGrupoPaiDAO::TFindGruposByGrupoPaiDAO(std::shared_ptr<IConnection> connection)
    : TGruposDAO(std::move(connection)) {}

QStringList TFindGruposByGrupoPaiDAO::GetSQL() const {
    return {QStringLiteral("SELECT ID, NomeGrupo, GrupoPai FROM Grupo WHERE GrupoPai =:GrupoPai ORDER BY ID")};
}

void TFindGruposByGrupoPaiDAO::SetParams(SqliteQuery &query) {
    query.Param(QStringLiteral("GrupoPai")).SetInteger(FGrupoPai);
}
