/*
 * Finds the evaluations that share the lot and sheet numbers of a given one while leaving out its
 * own ID, and selects nothing but the key.
 */
#include "Infra/Repository/TFindAvaliacoesByNumeroFolhaDAO.h"

TFindAvaliacoesByNumeroFolhaDAO::TFindAvaliacoesByNumeroFolhaDAO(std::shared_ptr<IConnection> connection)
    : TAbstractQueryDAO(std::move(connection)) {}

QStringList TFindAvaliacoesByNumeroFolhaDAO::GetSQL() const {
    return {QStringLiteral(
        "SELECT ID FROM Avaliacao WHERE NumeroLote = :NumeroLote and NumeroFolha =:NumeroFolha and ID <> :ID")};
}

void TFindAvaliacoesByNumeroFolhaDAO::SetParams(SqliteQuery &query) {
    const TAvaliacao &avaliacao = Required(FAvaliacao);
    query.Param(QStringLiteral("NumeroLote")).SetInteger(avaliacao.NumeroLote());
    query.Param(QStringLiteral("NumeroFolha")).SetInteger(avaliacao.NumeroFolha());
    query.Param(QStringLiteral("ID")).SetInteger(avaliacao.ID());
}

TAvaliacao &TFindAvaliacoesByNumeroFolhaDAO::CreateObject(std::unique_ptr<TAvaliacao> &owned) {
    // Each row gets a fresh evaluation owned by the slot the caller passes in.
    owned = std::make_unique<TAvaliacao>();
    return *owned;
}

// Loads no field: the facade only counts the rows.
void TFindAvaliacoesByNumeroFolhaDAO::LoadFromFields(TAvaliacao &, TQueryResult &) {}
