/*
 * Builds every table DAO and every search object once on the shared connection and sends each
 * facade call to one of them. A find first stores its inputs on the search object through a
 * setter, then runs Find or FindOne. The search objects are members used again by every call, so
 * the inputs of one call stay on the object until the next call of the same search replaces them.
 * Table DAOs go out to callers as shared pointers; the search objects never leave the facade. The
 * candidate searches share one helper that applies the order and the filter before running.
 */
#include "Infra/Repository/TDAOFacade.h"

#include "Domain/Model/TAvaliacao.h"
#include "Domain/Model/TCandidatos.h"
#include "Domain/Model/TFolhasDeTeste.h"
#include "Domain/Model/TGrupos.h"
#include "Domain/Model/TQualitativoLista.h"
#include "Infra/Repository/TAvaliacaoDAO.h"
#include "Infra/Repository/TCandidatoDAO.h"
#include "Infra/Repository/TCandidatosDAO.h"
#include "Infra/Repository/TConjuntoDePalosDAO.h"
#include "Infra/Repository/TFindAvaliacoesByCandidatoIDDAO.h"
#include "Infra/Repository/TFindAvaliacoesByNumeroFolhaDAO.h"
#include "Infra/Repository/TFindCandidatosByDataAplicacao.h"
#include "Infra/Repository/TFindCandidatosByGroup.h"
#include "Infra/Repository/TFindCandidatosByNome.h"
#include "Infra/Repository/TFindCandidatosByNumero.h"
#include "Infra/Repository/TFindConjuntoDePalosByFolhaDeTesteIDDAO.h"
#include "Infra/Repository/TFindFolhasDeTesteByAvaliacaoIDDAO.h"
#include "Infra/Repository/TFindGruposByGrupoPaiDAO.h"
#include "Infra/Repository/TFindHifenByConjuntoDePalosIDDAO.h"
#include "Infra/Repository/TFindPalosByConjuntoDePalosIDDAO.h"
#include "Infra/Repository/TFindQualitativosByAvaliacaoIDDAO.h"
#include "Infra/Repository/TFolhaDeTesteDAO.h"
#include "Infra/Repository/TGrupoDAO.h"
#include "Infra/Repository/TGruposDAO.h"
#include "Infra/Repository/THifenDAO.h"
#include "Infra/Repository/TNomesDeArquivoDasFolhasDAO.h"
#include "Infra/Repository/TPaloDAO.h"
#include "Infra/Repository/TQualitativoDAO.h"

namespace {

// Sets the order and the filter of a candidate query and runs it.
void FindCandidatos(TCandidatosDAO &dao, TCandidatos &candidatos, TCandidatosOrderBy orderBy,
                    TCandidatosAvaliacaoFilter avaliacaoFilter, bool clearList) {
    // Order and filter are stored on the DAO object itself. Each candidate search sets both on
    // every call, so the settings of an earlier search never carry over to the next one.
    dao.SetOrderBy(orderBy);
    dao.SetAvaliacaoFilter(avaliacaoFilter);
    // clearList is passed on to Find unchanged. Only FindCandidatosByGroup lets the caller choose
    // it; every other candidate search passes true.
    dao.Find(candidatos, clearList);
}

} // namespace

// Every member after FConnection is built from FConnection, not from the parameter, which has
// already been moved from. This works only because FConnection is declared first and members are
// initialised in declaration order. The table DAOs also take a name string for their entity.
TDAOFacade::TDAOFacade(std::shared_ptr<IConnection> connection)
    : FConnection(std::move(connection)),
      FCandidatoDAO(std::make_shared<TCandidatoDAO>(FConnection, QStringLiteral("Candidato"))),
      FAvaliacaoDAO(std::make_shared<TAvaliacaoDAO>(FConnection, QStringLiteral("Avaliação"))),
      FFolhaDeTesteDAO(std::make_shared<TFolhaDeTesteDAO>(FConnection, QStringLiteral("Folha de Teste"))),
      FCandidatosDAO(std::make_unique<TCandidatosDAO>(FConnection)),
      FFindCandidatosByGroup(std::make_unique<TFindCandidatosByGroup>(FConnection)),
      FFindCandidatosByNome(std::make_unique<TFindCandidatosByNome>(FConnection)),
      FFindCandidatosByDataAplicacao(std::make_unique<TFindCandidatosByDataAplicacao>(FConnection)),
      FFindCandidatosByNumero(std::make_unique<TFindCandidatosByNumero>(FConnection)),
      FFindAvaliacoesByCandidatoIdDAO(std::make_unique<TFindAvaliacoesByCandidatoIDDAO>(FConnection)),
      FFindAvaliacoesByNumeroFolhaDAO(std::make_unique<TFindAvaliacoesByNumeroFolhaDAO>(FConnection)),
      FFindFolhasDeTesteByAvaliacaoID(std::make_unique<TFindFolhasDeTesteByAvaliacaoIDDAO>(FConnection)),
      FConjuntoDePalosDAO(std::make_shared<TConjuntoDePalosDAO>(FConnection, QStringLiteral("Conjunto de Palos"))),
      FFindConjuntoDePalosByFolhaDeTesteID(std::make_unique<TFindConjuntoDePalosByFolhaDeTesteIDDAO>(FConnection)),
      FPaloDAO(std::make_shared<TPaloDAO>(FConnection, QStringLiteral("Palo"))),
      FFindPalosByConjuntoDePalosIDDAO(std::make_unique<TFindPalosByConjuntoDePalosIDDAO>(FConnection)),
      FQualitativoDAO(std::make_shared<TQualitativoDAO>(FConnection, QStringLiteral("Qualitativo"))),
      FFindQualitativosByAvaliacaoIDDAO(std::make_unique<TFindQualitativosByAvaliacaoIDDAO>(FConnection)),
      FHifenDAO(std::make_shared<THifenDAO>(FConnection, QStringLiteral("Hifen"))),
      FFindHifenByConjuntoDePalosIDDAO(std::make_unique<TFindHifenByConjuntoDePalosIDDAO>(FConnection)),
      FGrupoDAO(std::make_shared<TGrupoDAO>(FConnection, QStringLiteral("Grupo"))),
      FFindGruposByGrupoPaiDAO(std::make_unique<TFindGruposByGrupoPaiDAO>(FConnection)),
      FGruposDAO(std::make_unique<TGruposDAO>(FConnection)),
      FNomesDeArquivoDasFolhasDAO(std::make_unique<TNomesDeArquivoDasFolhasDAO>(FConnection)) {}

// Defaulted here rather than in the header, because the unique_ptr members need the complete DAO
// types to be destroyed and the header only forward-declares them.
TDAOFacade::~TDAOFacade() = default;

// Each getter returns shared ownership of the one object made in the constructor; no call makes a
// new DAO.
std::shared_ptr<IConnection> TDAOFacade::GetConnection() { return FConnection; }
std::shared_ptr<ITableDAO<TAvaliacao>> TDAOFacade::GetAvaliacao() { return FAvaliacaoDAO; }
std::shared_ptr<ITableDAO<TCandidato>> TDAOFacade::GetCandidato() { return FCandidatoDAO; }
std::shared_ptr<ITableDAO<TConjuntoDePalos>> TDAOFacade::GetConjuntoDePalos() { return FConjuntoDePalosDAO; }
std::shared_ptr<ITableDAO<TFolhaDeTeste>> TDAOFacade::GetFolhaDeTeste() { return FFolhaDeTesteDAO; }
std::shared_ptr<ITableDAO<TGrupo>> TDAOFacade::GetGrupo() { return FGrupoDAO; }
std::shared_ptr<ITableDAO<THifen>> TDAOFacade::GetHifen() { return FHifenDAO; }
std::shared_ptr<ITableDAO<TPalo>> TDAOFacade::GetPalo() { return FPaloDAO; }
std::shared_ptr<ITableDAO<TQualitativo>> TDAOFacade::GetQualitativo() { return FQualitativoDAO; }

// The evaluation is both the input and the output. The key of its candidate is bound to the query,
// FindOne loads the row into this same object, and its result is returned as it comes.
bool TDAOFacade::FindAvaliacaoByCandidatoID(TAvaliacao &avaliacao) {
    FFindAvaliacoesByCandidatoIdDAO->SetAvaliacao(avaliacao);
    return FFindAvaliacoesByCandidatoIdDAO->FindOne(avaliacao);
}

// Only the count leaves this method; the found evaluations go into a local list and are dropped on
// return. For example, if two other evaluations share the lot and sheet numbers of this one, the
// result is 2, and 0 means the pair is free.
int TDAOFacade::FindAvaliacoesByNumeroFolha(const TAvaliacao &avaliacao) {
    TMyList<TAvaliacao> outras;
    FFindAvaliacoesByNumeroFolhaDAO->SetAvaliacao(avaliacao);
    FFindAvaliacoesByNumeroFolhaDAO->Find(outras, true);
    return outras.Count();
}

void TDAOFacade::FindCandidatosAll(TCandidatos &candidatos, TCandidatosOrderBy orderBy,
                                   TCandidatosAvaliacaoFilter avaliacaoFilter) {
    FindCandidatos(*FCandidatosDAO, candidatos, orderBy, avaliacaoFilter, true);
}

// Fills the evaluation's own list of test sheets, with clearList true.
void TDAOFacade::FindFolhasByAvaliacaoID(TAvaliacao &avaliacao) {
    FFindFolhasDeTesteByAvaliacaoID->SetAvaliacao(avaliacao);
    FFindFolhasDeTesteByAvaliacaoID->Find(avaliacao.FolhasDeTeste(), true);
}

// Fills the test sheet's own list of palo sets, with clearList true.
void TDAOFacade::FindConjuntoDePalosByFolhaDeTesteID(TFolhaDeTeste &folhaDeTeste) {
    FFindConjuntoDePalosByFolhaDeTesteID->SetFolhaDeTeste(folhaDeTeste);
    FFindConjuntoDePalosByFolhaDeTesteID->Find(folhaDeTeste.ConjuntoDePalosLista(), true);
}

// Fills the palo set's own list of palos, with clearList true.
void TDAOFacade::FindPalosByConjuntoDePalosID(TConjuntoDePalos &conjuntoDePalos) {
    FFindPalosByConjuntoDePalosIDDAO->SetConjuntoDePalos(conjuntoDePalos);
    FFindPalosByConjuntoDePalosIDDAO->Find(conjuntoDePalos.Palos(), true);
}

// Fills the evaluation's own list of qualitative items, with clearList true.
void TDAOFacade::FindQualitativosByAvaliacaoID(TAvaliacao &avaliacao) {
    FFindQualitativosByAvaliacaoIDDAO->SetAvaliacao(avaliacao);
    FFindQualitativosByAvaliacaoIDDAO->Find(avaliacao.Qualitativos(), true);
}

void TDAOFacade::FindCandidatosByNome(TCandidatos &candidatos, const QString &nome, TCandidatosOrderBy orderBy,
                                      TCandidatosAvaliacaoFilter avaliacaoFilter) {
    // The setter turns the name into a LIKE pattern, so the value stored on the search differs
    // from the argument.
    FFindCandidatosByNome->SetNome(nome);
    FindCandidatos(*FFindCandidatosByNome, candidatos, orderBy, avaliacaoFilter, true);
}

void TDAOFacade::FindCandidatosByDataAplicacao(TCandidatos &candidatos, const QDate &dataAplicacao,
                                               TCandidatosOrderBy orderBy, TCandidatosAvaliacaoFilter avaliacaoFilter) {
    FFindCandidatosByDataAplicacao->SetDataAplicacao(dataAplicacao);
    FindCandidatos(*FFindCandidatosByDataAplicacao, candidatos, orderBy, avaliacaoFilter, true);
}

void TDAOFacade::FindCandidatosByNumero(TCandidatos &candidatos, int numeroFolha, const QString &cpf,
                                        TCandidatosOrderBy orderBy, TCandidatosAvaliacaoFilter avaliacaoFilter) {
    // Both inputs are set on every call. The condition accepts a candidate that matches either
    // one, the sheet number or the CPF pattern.
    FFindCandidatosByNumero->SetNumeroFolha(numeroFolha);
    FFindCandidatosByNumero->SetCPF(cpf);
    FindCandidatos(*FFindCandidatosByNumero, candidatos, orderBy, avaliacaoFilter, true);
}

void TDAOFacade::FindCandidatosByGroup(TCandidatos &candidatos, int groupId, TCandidatosOrderBy orderBy,
                                       TCandidatosAvaliacaoFilter avaliacaoFilter, bool clearList) {
    // The only candidate search that passes the caller's clearList on to Find instead of always
    // true.
    FFindCandidatosByGroup->SetGroupID(groupId);
    FindCandidatos(*FFindCandidatosByGroup, candidatos, orderBy, avaliacaoFilter, clearList);
}

// Fills the palo set's own hyphen list, with clearList true.
void TDAOFacade::FindHifenByConjuntoDePalosID(TConjuntoDePalos &conjuntoDePalos) {
    FFindHifenByConjuntoDePalosIDDAO->SetConjuntoDePalos(conjuntoDePalos);
    FFindHifenByConjuntoDePalosIDDAO->Find(conjuntoDePalos.HifenLista(), true);
}

// Loads every group, with clearList true.
void TDAOFacade::FindGruposAll(TGrupos &grupos) { FGruposDAO->Find(grupos, true); }

// The parent key stays on the search object until the next call replaces it; clearList comes from
// the caller.
void TDAOFacade::FindGruposByGroupoPai(TGrupos &grupos, int grupoPai, bool clearList) {
    FFindGruposByGrupoPaiDAO->SetGrupoPai(grupoPai);
    FFindGruposByGrupoPaiDAO->Find(grupos, clearList);
}

QStringList TDAOFacade::NomesDeArquivoDasFolhas() { return FNomesDeArquivoDasFolhasDAO->Todos(); }

// Passed through to the DAO's Contar with the given file name.
int TDAOFacade::ContarFolhasPorNomeArquivo(const QString &nomeArquivo) {
    return FNomesDeArquivoDasFolhasDAO->Contar(nomeArquivo);
}
