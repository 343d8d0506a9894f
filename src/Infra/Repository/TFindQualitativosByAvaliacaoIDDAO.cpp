/*
 * Reads an evaluation's qualitative rows, matched on :Avaliacao_ID, the name given to
 * TFindByParentDAO. Each row is created through the parent evaluation's Qualitativos and filled by
 * LoadQualitativo from its group number and value columns.
 */
#include "Infra/Repository/TFindQualitativosByAvaliacaoIDDAO.h"

#include "Domain/Model/TQualitativoLista.h"
#include "Infra/Repository/RowMapping.h"

TFindQualitativosByAvaliacaoIDDAO::TFindQualitativosByAvaliacaoIDDAO(std::shared_ptr<IConnection> connection)
    : TFindByParentDAO(std::move(connection), QStringLiteral("Avaliacao_ID")) {}

QStringList TFindQualitativosByAvaliacaoIDDAO::GetSQL() const {
    return {QStringLiteral("SELECT ID, Avaliacao_ID, NumeroGrupo_ID, ValorGrupo"),
            QStringLiteral(" FROM Qualitativo WHERE Avaliacao_ID = :Avaliacao_ID")};
}

TQualitativo &TFindQualitativosByAvaliacaoIDDAO::CreateObject(std::unique_ptr<TQualitativo> &) {
    return TQualitativo::Create(Parent().Qualitativos());
}

void TFindQualitativosByAvaliacaoIDDAO::LoadFromFields(TQualitativo &qualitativo, TQueryResult &fields) {
    LoadQualitativo(qualitativo, fields);
}
