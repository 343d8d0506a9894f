/*
 * A candidate matches when the sheet number equals the one set or the CPF matches the pattern, so
 * both inputs are bound on every find.
 */
#include "Infra/Repository/TFindCandidatosByNumero.h"

TFindCandidatosByNumero::TFindCandidatosByNumero(std::shared_ptr<IConnection> connection)
    : TCandidatosDAO(std::move(connection)) {}

QString TFindCandidatosByNumero::GetCondicao() const {
    return QStringLiteral("(a.NumeroFolha = :NumeroFolha OR c.CPF LIKE :CPF)");
}

void TFindCandidatosByNumero::SetParams(SqliteQuery &query) {
    query.Param(QStringLiteral("NumeroFolha")).SetInteger(FNumeroFolha);
    query.Param(QStringLiteral("CPF")).SetString(FCPF);
}
