/*
 * Lists candidates joined with their evaluations. GetSQL builds the text from the status filter,
 * the GetCondicao hook and the sort order. Each row fills a new candidate together with its
 * evaluation. Changing the order or the filter calls ResetSQL.
 */
#include "Infra/Repository/TCandidatosDAO.h"

#include "Domain/Model/TAvaliacao.h"
#include "Domain/Model/Trim.h"
#include "Domain/Model/ValueCodes.h"
#include "Infra/Repository/RowMapping.h"
#include "Infra/Repository/SqliteValue.h"

TCandidatosDAO::TCandidatosDAO(std::shared_ptr<IConnection> connection) : TAbstractQueryDAO(std::move(connection)) {}

// Setting the current value again returns early, so ResetSQL runs only on a real change.
void TCandidatosDAO::SetOrderBy(TCandidatosOrderBy value) {
    if (value == FOrderBy)
        return;
    FOrderBy = value;
    ResetSQL();
}

void TCandidatosDAO::SetAvaliacaoFilter(TCandidatosAvaliacaoFilter value) {
    if (value == FAvaliacaoFilter)
        return;
    FAvaliacaoFilter = value;
    ResetSQL();
}

QStringList TCandidatosDAO::GetSQL() const {
    QStringList sql{
        QStringLiteral("SELECT c.ID, c.Nome, c.CPF, c.Idade, c.Naturalidade, c.Sexo, c.GrauDeInstrucao, "),
        QStringLiteral(" c.UtilizaAlgumMedicamento, c.MedicamentosUtilizados, "),
        QStringLiteral(" a.ID as Avaliacao_ID, a.DataAplicacaoDoTeste, a.TipoAplicacao, "
                       "a.CompreendeuAsIntrucoesDoTeste, a.ComportamentoDuranteTeste,"),
        QStringLiteral(" a.NomeAvaliador, a.PsicologoResponsavel, a.CRP, a.DataInclusao, a.Status, a.NumeroLote, "
                       "a.NumeroFolha, a.MotivoAvaliacao, a.OutroMotivo, a.Observacao, a.Bloqueada, a.Grupo_ID, "
                       "a.TipoTabelaProdutividade, a.TabelaRegiao,"),
        QStringLiteral(" a.TipoAnaliseGancho, a.GanchosInferiorDireito, a.GanchosInferiorEsquerdo, "
                       "a.GanchosSuperiorDireito, a.GanchosSuperiorEsquerdo, a.GanchosTotal,"),
        QStringLiteral(" a.GanchosT1, a.GanchosT2, a.GanchosT3, a.GanchosT4, a.GanchosT5"),
        QStringLiteral(" FROM Candidato c JOIN Avaliacao a On c.ID = a.Candidato_ID")};
    // Records whether a WHERE has already been written, which decides how the search condition is
    // joined.
    bool filtered = true;
    switch (FAvaliacaoFilter) {
    case TCandidatosAvaliacaoFilter::cfIncompleta:
        // The status text is the one TAvaliacaoDAO writes, put in as a quoted literal rather than
        // a parameter.
        sql.append(QStringLiteral(" WHERE a.Status = '%1'").arg(StatusAvaliacaoToStr(saIncompleta)));
        break;
    case TCandidatosAvaliacaoFilter::cfCompleta:
        sql.append(QStringLiteral(" WHERE a.Status = '%1'").arg(StatusAvaliacaoToStr(saCompleta)));
        break;
    case TCandidatosAvaliacaoFilter::cfTodos:
        filtered = false;
        break;
    }
    const QString condicao = GetCondicao();
    // A condition of blanks counts as none. With cfTodos the condition opens the WHERE itself;
    // with either status filter it follows AND.
    if (!Trim(condicao).isEmpty())
        sql.append((filtered ? QStringLiteral(" AND ") : QStringLiteral(" WHERE ")) + condicao);
    // Names sort ignoring case; dates sort ascending.
    sql.append(FOrderBy == TCandidatosOrderBy::cobOrderByDataAvaliacao
                   ? QStringLiteral(" ORDER BY a.DataAplicacaoDoTeste")
                   : QStringLiteral(" ORDER BY c.Nome COLLATE NOCASE"));
    return sql;
}

void TCandidatosDAO::SetParams(SqliteQuery &) {}

// LoadFromFields dereferences candidato.Avaliacao(), and it relies on TAvaliacao::Create having
// given the new candidate its evaluation.
TCandidato &TCandidatosDAO::CreateObject(std::unique_ptr<TCandidato> &owned) {
    owned = std::make_unique<TCandidato>();
    TAvaliacao::Create(*owned);
    return *owned;
}

void TCandidatosDAO::LoadFromFields(TCandidato &candidato, TQueryResult &fields) {
    LoadCandidato(candidato, fields);
    TAvaliacao &avaliacao = *candidato.Avaliacao();
    // The join renames the evaluation's key to Avaliacao_ID because c.ID already holds the name
    // ID.
    avaliacao.SetID(static_cast<int>(fields.Field(QStringLiteral("Avaliacao_ID")).AsInteger()));
    LoadAvaliacao(avaliacao, fields);
    // The evaluation has just been loaded, so it starts with no pending changes.
    avaliacao.SetIsDirty(false);
}

QString TCandidatosDAO::GetCondicao() const { return {}; }

// Example: "Silva" becomes "%Silva%", while "Sil%" is returned unchanged.
QString TCandidatosDAO::PadraoDeBusca(const QString &text) {
    if (text.endsWith(QLatin1Char('%')))
        return text;
    return QLatin1Char('%') + text + QLatin1Char('%');
}
