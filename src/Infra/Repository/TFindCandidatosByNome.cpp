/*
 * Binds the pattern SetNome has already built to a LIKE on the candidate's name.
 */
#include "Infra/Repository/TFindCandidatosByNome.h"

TFindCandidatosByNome::TFindCandidatosByNome(std::shared_ptr<IConnection> connection)
    : TCandidatosDAO(std::move(connection)) {}

QString TFindCandidatosByNome::GetCondicao() const { return QStringLiteral("c.Nome LIKE :NomeCandidato"); }

void TFindCandidatosByNome::SetParams(SqliteQuery &query) {
    query.Param(QStringLiteral("NomeCandidato")).SetString(FNome);
}
