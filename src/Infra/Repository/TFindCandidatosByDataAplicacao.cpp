/*
 * Compares day, month and year formatted the same way on both sides, so any time of day in the
 * stored value or in the parameter is ignored.
 */
#include "Infra/Repository/TFindCandidatosByDataAplicacao.h"

TFindCandidatosByDataAplicacao::TFindCandidatosByDataAplicacao(std::shared_ptr<IConnection> connection)
    : TCandidatosDAO(std::move(connection)) {}

QString TFindCandidatosByDataAplicacao::GetCondicao() const {
    return QStringLiteral("strftime('%d-%m-%Y', a.DataAplicacaoDoTeste) = strftime('%d-%m-%Y', :DataAplicacao)");
}

void TFindCandidatosByDataAplicacao::SetParams(SqliteQuery &query) {
    // startOfDay turns the date into a date-time at midnight for the date-time binder.
    SetDateTimeParam(query, QStringLiteral("DataAplicacao"), FDataAplicacao.startOfDay());
}
