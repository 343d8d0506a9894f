/*
 * Narrows the shared candidate query to evaluations whose Grupo_ID equals the stored group key.
 */
#include "Infra/Repository/TFindCandidatosByGroup.h"

TFindCandidatosByGroup::TFindCandidatosByGroup(std::shared_ptr<IConnection> connection)
    : TCandidatosDAO(std::move(connection)) {}

QString TFindCandidatosByGroup::GetCondicao() const { return QStringLiteral("a.Grupo_ID = :GroupID"); }

void TFindCandidatosByGroup::SetParams(SqliteQuery &query) {
    query.Param(QStringLiteral("GroupID")).SetInteger(FGroupID);
}
