/*
 * Loads a candidate's evaluation. The query selects every evaluation column, the key of the
 * candidate of the evaluation set is bound to :ID, and the shared LoadAvaliacao maps the row into
 * that same object.
 */
#include "Infra/Repository/TFindAvaliacoesByCandidatoIDDAO.h"

#include "Domain/Model/TCandidato.h"
#include "Infra/Repository/RowMapping.h"

TFindAvaliacoesByCandidatoIDDAO::TFindAvaliacoesByCandidatoIDDAO(std::shared_ptr<IConnection> connection)
    : TAbstractQueryDAO(std::move(connection)) {}

QStringList TFindAvaliacoesByCandidatoIDDAO::GetSQL() const {
    // The statement is split into pieces, each starting with a space or following a comma, so
    // together they read as one SELECT.
    return {QStringLiteral("SELECT ID, Candidato_ID, DataAplicacaoDoTeste, TipoAplicacao, "
                           "CompreendeuAsIntrucoesDoTeste, ComportamentoDuranteTeste,"),
            QStringLiteral(" NomeAvaliador, PsicologoResponsavel, CRP, DataInclusao, Status, NumeroLote, NumeroFolha, "
                           "MotivoAvaliacao, OutroMotivo, Observacao, Bloqueada, Grupo_ID, TipoTabelaProdutividade, "
                           "TabelaRegiao,"),
            QStringLiteral(" TipoAnaliseGancho, GanchosInferiorDireito, GanchosInferiorEsquerdo, "
                           "GanchosSuperiorDireito, GanchosSuperiorEsquerdo, GanchosTotal,"),
            QStringLiteral(" GanchosT1, GanchosT2, GanchosT3, GanchosT4, GanchosT5 FROM Avaliacao WHERE "
                           "Candidato_ID =:ID")};
}

void TFindAvaliacoesByCandidatoIDDAO::SetParams(SqliteQuery &query) {
    // The bound key is the candidate's, not the evaluation's own ID, so an evaluation not stored
    // yet can still be filled.
    query.Param(QStringLiteral("ID")).SetInteger(KeyOf(Required(FAvaliacao).Candidato()));
}

TAvaliacao &TFindAvaliacoesByCandidatoIDDAO::CreateObject(std::unique_ptr<TAvaliacao> &) {
    // Refused because results only go into the evaluation already set, never into new objects.
    RefuseCreateObject("TFindAvaliacoesByCandidatoIDDAO");
}

void TFindAvaliacoesByCandidatoIDDAO::LoadFromFields(TAvaliacao &avaliacao, TQueryResult &fields) {
    LoadAvaliacao(avaliacao, fields);
}
