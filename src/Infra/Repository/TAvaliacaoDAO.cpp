/*
 * Maps a TAvaliacao onto the Avaliacao table. SQL() supplies the statement texts, the constructor
 * hands them to TAbstractTableDAO, and SetParams binds every named value that the insert and the
 * update share. The row keys are not bound here: :OLD_ID in the update and delete, and :ID in the
 * select. A row is read back through LoadAvaliacao, the same mapping that TCandidatosDAO applies
 * to its joined rows.
 */
#include "Infra/Repository/TAvaliacaoDAO.h"

#include "Domain/Model/TCandidato.h"
#include "Domain/Model/ValueCodes.h"
#include "Infra/Repository/RowMapping.h"

namespace {

// Built anew on each call. The four lists are the insert, update, delete and select texts, in that
// order. A column added to the table needs its name in the insert's column list, in its value
// list, in the update and in the select, plus a binding in SetParams.
TTableSQL SQL() {
    // The insert lists no ID column, so the new row's key is never taken from the object. The
    // update writes every column but ID and finds its row by :OLD_ID.
    return {
        QStringList{
            QStringLiteral(
                "INSERT INTO Avaliacao (Candidato_ID, DataAplicacaoDoTeste, TipoAplicacao, CompreendeuAsIntrucoesDoTeste, ComportamentoDuranteTeste, NomeAvaliador, PsicologoResponsavel,"),
            QStringLiteral(
                " CRP, DataInclusao, Status, NumeroLote, NumeroFolha, MotivoAvaliacao, OutroMotivo, Observacao, Bloqueada, Grupo_ID, TipoTabelaProdutividade, TabelaRegiao,"),
            QStringLiteral(
                " TipoAnaliseGancho, GanchosInferiorDireito, GanchosInferiorEsquerdo, GanchosSuperiorDireito, GanchosSuperiorEsquerdo, GanchosTotal,"),
            QStringLiteral(" GanchosT1, GanchosT2, GanchosT3, GanchosT4, GanchosT5) "),
            QStringLiteral(
                "VALUES (:Candidato_ID, :DataAplicacaoDoTeste, :TipoAplicacao, :CompreendeuAsIntrucoesDoTeste, :ComportamentoDuranteTeste, :NomeAvaliador, :PsicologoResponsavel,"),
            QStringLiteral(
                " :CRP, :DataInclusao, :Status, :NumeroLote, :NumeroFolha, :MotivoAvaliacao, :OutroMotivo, :Observacao, :Bloqueada, :Grupo_ID, :TipoTabelaProdutividade, :TabelaRegiao,"),
            QStringLiteral(
                " :TipoAnaliseGancho, :GanchosInferiorDireito, :GanchosInferiorEsquerdo, :GanchosSuperiorDireito, :GanchosSuperiorEsquerdo, :GanchosTotal,"),
            QStringLiteral(" :GanchosT1, :GanchosT2, :GanchosT3, :GanchosT4, :GanchosT5)")},
        QStringList{
            QStringLiteral(
                "UPDATE Avaliacao SET Candidato_ID = :Candidato_ID, DataAplicacaoDoTeste = :DataAplicacaoDoTeste,"),
            QStringLiteral(
                " TipoAplicacao = :TipoAplicacao, CompreendeuAsIntrucoesDoTeste = :CompreendeuAsIntrucoesDoTeste,"),
            QStringLiteral(
                " ComportamentoDuranteTeste = :ComportamentoDuranteTeste, NomeAvaliador = :NomeAvaliador, DataInclusao = :DataInclusao,"),
            QStringLiteral(" PsicologoResponsavel = :PsicologoResponsavel, CRP = :CRP,"),
            QStringLiteral(" Status = :Status, NumeroLote = :NumeroLote, NumeroFolha = :NumeroFolha,"),
            QStringLiteral(" MotivoAvaliacao = :MotivoAvaliacao,"),
            QStringLiteral(" OutroMotivo = :OutroMotivo,"),
            QStringLiteral(" Observacao = :Observacao, "),
            QStringLiteral(" Bloqueada = :Bloqueada,"),
            QStringLiteral(" Grupo_ID = :Grupo_ID,"),
            QStringLiteral(" TipoTabelaProdutividade = :TipoTabelaProdutividade,"),
            QStringLiteral(" TabelaRegiao = :TabelaRegiao,"),
            QStringLiteral(" TipoAnaliseGancho =:TipoAnaliseGancho,"),
            QStringLiteral(" GanchosInferiorDireito =:GanchosInferiorDireito,"),
            QStringLiteral(" GanchosInferiorEsquerdo =:GanchosInferiorEsquerdo,"),
            QStringLiteral(" GanchosSuperiorDireito =:GanchosSuperiorDireito,"),
            QStringLiteral(" GanchosSuperiorEsquerdo =:GanchosSuperiorEsquerdo,"),
            QStringLiteral(" GanchosTotal =:GanchosTotal,"),
            QStringLiteral(" GanchosT1 =:GanchosT1,"),
            QStringLiteral(" GanchosT2 =:GanchosT2,"),
            QStringLiteral(" GanchosT3 =:GanchosT3,"),
            QStringLiteral(" GanchosT4 =:GanchosT4,"),
            QStringLiteral(" GanchosT5 =:GanchosT5"),
            QStringLiteral(" WHERE ID = :OLD_ID")},
        QStringList{QStringLiteral("DELETE FROM Avaliacao WHERE ID = :OLD_ID")},
        QStringList{
            QStringLiteral(
                "SELECT ID, Candidato_ID, DataAplicacaoDoTeste, TipoAplicacao, CompreendeuAsIntrucoesDoTeste, ComportamentoDuranteTeste,"),
            QStringLiteral(
                " NomeAvaliador, PsicologoResponsavel, CRP, DataInclusao, Status, NumeroLote, NumeroFolha, MotivoAvaliacao, OutroMotivo, Observacao, Bloqueada, Grupo_ID, TipoTabelaProdutividade, TabelaRegiao,"),
            QStringLiteral(
                " TipoAnaliseGancho, GanchosInferiorDireito, GanchosInferiorEsquerdo, GanchosSuperiorDireito, GanchosSuperiorEsquerdo, GanchosTotal,"),
            QStringLiteral(" GanchosT1, GanchosT2, GanchosT3, GanchosT4, GanchosT5 FROM Avaliacao WHERE ID =:ID")}};
}

} // namespace

// Nothing more is set up after the base is built; unlike TConjuntoDePalosDAO, there is no :ID
// insert parameter to clear.
TAvaliacaoDAO::TAvaliacaoDAO(std::shared_ptr<IConnection> connection, const QString &tableName)
    : TAbstractTableDAO(std::move(connection), tableName, SQL()) {}

// Parameters are bound by name, so the order of these calls does not matter, but each name must
// appear in the texts above.
void TAvaliacaoDAO::SetParams(SqliteQuery &query, const TAvaliacao &avaliacao) {
    // Only the candidate's key is stored here; the candidate's own columns belong to the Candidato
    // table and TCandidatoDAO.
    query.Param(QStringLiteral("Candidato_ID")).SetInteger(KeyOf(avaliacao.Candidato()));
    SetDateTimeParam(query, QStringLiteral("DataAplicacaoDoTeste"), avaliacao.DataAplicacaoDoTeste());
    // Coded values are stored as their text from ValueCodes, and LoadAvaliacao must map each text
    // back to the same value.
    query.Param(QStringLiteral("TipoAplicacao")).SetString(TipoAplicacaoToStr(avaliacao.TipoAplicacao()));
    query.Param(QStringLiteral("CompreendeuAsIntrucoesDoTeste")).SetBoolean(avaliacao.CompreendeuAsIntrucoesDoTeste());
    SetStringParam(query, QStringLiteral("ComportamentoDuranteTeste"), avaliacao.ComportamentoDuranteTeste());
    SetStringParam(query, QStringLiteral("NomeAvaliador"), avaliacao.NomeAvaliador());
    SetDateTimeParam(query, QStringLiteral("DataInclusao"), avaliacao.DataInclusao());
    // This is the same status text that TCandidatosDAO::GetSQL compares a.Status against. Changing
    // StatusAvaliacaoToStr therefore changes which stored rows its filters find, unless the
    // existing rows are converted too.
    query.Param(QStringLiteral("Status")).SetString(StatusAvaliacaoToStr(avaliacao.Status()));
    query.Param(QStringLiteral("NumeroLote")).SetInteger(avaliacao.NumeroLote());
    query.Param(QStringLiteral("NumeroFolha")).SetInteger(avaliacao.NumeroFolha());
    SetStringParam(query, QStringLiteral("MotivoAvaliacao"), avaliacao.MotivoAvaliacao());
    SetStringParam(query, QStringLiteral("OutroMotivo"), avaliacao.OutroMotivo());
    SetStringParam(query, QStringLiteral("Observacao"), avaliacao.Observacao());
    SetStringParam(query, QStringLiteral("PsicologoResponsavel"), avaliacao.PsicologoResponsavel());
    SetStringParam(query, QStringLiteral("CRP"), avaliacao.CRP());
    query.Param(QStringLiteral("Bloqueada")).SetBoolean(avaliacao.Bloqueada());
    query.Param(QStringLiteral("Grupo_ID")).SetInteger(avaliacao.Grupo_ID());
    // The column keeps the name TipoTabelaProdutividade but holds the integer code of
    // TipoTabelaQuantitativa. Unlike the other coded values, it is not stored as text.
    query.Param(QStringLiteral("TipoTabelaProdutividade"))
        .SetInteger(TipoTabelaQuantitativaToInt(avaliacao.TipoTabelaQuantitativa()));
    query.Param(QStringLiteral("TabelaRegiao")).SetString(RegiaoToStr(avaliacao.TabelaRegiao()));
    query.Param(QStringLiteral("TipoAnaliseGancho")).SetString(TipoAnaliseGanchoToStr(avaliacao.TipoAnaliseGancho()));
    // These counts and GanchosTotal are written as the object holds them; nothing here checks that
    // the total equals the sum of the others.
    query.Param(QStringLiteral("GanchosInferiorDireito")).SetInteger(avaliacao.GanchosInferiorDireito());
    query.Param(QStringLiteral("GanchosInferiorEsquerdo")).SetInteger(avaliacao.GanchosInferiorEsquerdo());
    query.Param(QStringLiteral("GanchosSuperiorDireito")).SetInteger(avaliacao.GanchosSuperiorDireito());
    query.Param(QStringLiteral("GanchosSuperiorEsquerdo")).SetInteger(avaliacao.GanchosSuperiorEsquerdo());
    query.Param(QStringLiteral("GanchosTotal")).SetInteger(avaliacao.GanchosTotal());
    // GanchosT1 to GanchosT5 follow the same rule.
    query.Param(QStringLiteral("GanchosT1")).SetInteger(avaliacao.GanchosT1());
    query.Param(QStringLiteral("GanchosT2")).SetInteger(avaliacao.GanchosT2());
    query.Param(QStringLiteral("GanchosT3")).SetInteger(avaliacao.GanchosT3());
    query.Param(QStringLiteral("GanchosT4")).SetInteger(avaliacao.GanchosT4());
    query.Param(QStringLiteral("GanchosT5")).SetInteger(avaliacao.GanchosT5());
}

// TCandidatosDAO::LoadFromFields calls the same LoadAvaliacao on its joined rows, so the column
// names in this select must stay equal to the ones in that join. There, the evaluation's key
// arrives as Avaliacao_ID and is set separately.
void TAvaliacaoDAO::LoadFromFields(TAvaliacao &avaliacao, TQueryResult &fields) { LoadAvaliacao(avaliacao, fields); }
