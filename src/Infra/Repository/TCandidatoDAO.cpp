/*
 * Maps a TCandidato onto the Candidato table, in the same way TAvaliacaoDAO does for Avaliacao:
 * SQL() gives the statement texts to the base, SetParams binds the columns, and LoadCandidato
 * reads a row back.
 */
#include "Infra/Repository/TCandidatoDAO.h"

#include "Domain/Model/ValueCodes.h"
#include "Infra/Repository/RowMapping.h"

namespace {

// The lists are insert, update, delete and select, in that order. The insert omits ID, and the
// update and delete find the row by :OLD_ID, which this class does not bind.
TTableSQL SQL() {
    return {
        QStringList{
            QStringLiteral(
                "INSERT INTO Candidato (Nome, CPF, Idade, Naturalidade, Sexo, GrauDeInstrucao, UtilizaAlgumMedicamento, MedicamentosUtilizados )"),
            QStringLiteral(
                "VALUES (:Nome, :CPF, :Idade, :Naturalidade, :Sexo, :GrauDeInstrucao, :UtilizaAlgumMedicamento, :MedicamentosUtilizados )")},
        QStringList{
            QStringLiteral("UPDATE Candidato SET Nome = :Nome, CPF = :CPF, Idade = :Idade,"),
            QStringLiteral(" Naturalidade = :Naturalidade, Sexo = :Sexo, GrauDeInstrucao = :GrauDeInstrucao,"),
            QStringLiteral(
                " UtilizaAlgumMedicamento = :UtilizaAlgumMedicamento, MedicamentosUtilizados = :MedicamentosUtilizados"),
            QStringLiteral(" WHERE (Candidato.ID = :OLD_ID)")},
        QStringList{QStringLiteral("DELETE FROM Candidato WHERE (Candidato.ID = :OLD_ID)")},
        QStringList{
            QStringLiteral(
                "SELECT ID, Nome, CPF, Idade, Naturalidade, Sexo, GrauDeInstrucao, UtilizaAlgumMedicamento, MedicamentosUtilizados"),
            QStringLiteral("FROM Candidato WHERE ID =:ID")}};
}

} // namespace

TCandidatoDAO::TCandidatoDAO(std::shared_ptr<IConnection> connection, const QString &tableName)
    : TAbstractTableDAO(std::move(connection), tableName, SQL()) {}

// Binds every name that the insert and the update use. The evaluation is not written here, because
// it lives in its own table.
void TCandidatoDAO::SetParams(SqliteQuery &query, const TCandidato &candidato) {
    SetStringParam(query, QStringLiteral("Nome"), candidato.Nome());
    SetStringParam(query, QStringLiteral("CPF"), candidato.CPF());
    query.Param(QStringLiteral("Idade")).SetInteger(candidato.Idade());
    SetStringParam(query, QStringLiteral("Naturalidade"), candidato.Naturalidade());
    // Sexo is stored as its text code from SexoToStr.
    query.Param(QStringLiteral("Sexo")).SetString(SexoToStr(candidato.Sexo()));
    SetStringParam(query, QStringLiteral("GrauDeInstrucao"), candidato.GrauDeInstrucao());
    query.Param(QStringLiteral("UtilizaAlgumMedicamento")).SetBoolean(candidato.UtilizaAlgumMedicamento());
    SetStringParam(query, QStringLiteral("MedicamentosUtilizados"), candidato.MedicamentosUtilizados());
}

// LoadCandidato is also what TCandidatosDAO uses for the candidate half of its joined rows.
void TCandidatoDAO::LoadFromFields(TCandidato &candidato, TQueryResult &fields) { LoadCandidato(candidato, fields); }
