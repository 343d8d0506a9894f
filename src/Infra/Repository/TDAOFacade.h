/*
 * Declares the facade that owns one DAO for each table and one search object for each query, all
 * on a single shared connection. Table DAOs are held in shared pointers because the getters hand
 * them out. Search objects are held in unique pointers because only the facade's own find methods
 * use them. Copying is deleted.
 */
#pragma once

#include <memory>

#include "App/Repository/IDAOFacade.h"

// Forward declarations are enough here because the members are smart pointers to these types and
// the destructor is defined in the source file.
class TAvaliacaoDAO;
class TCandidatoDAO;
class TCandidatosDAO;
class TConjuntoDePalosDAO;
class TFindAvaliacoesByCandidatoIDDAO;
class TFindAvaliacoesByNumeroFolhaDAO;
class TFindCandidatosByDataAplicacao;
class TFindCandidatosByGroup;
class TFindCandidatosByNome;
class TFindCandidatosByNumero;
class TFindConjuntoDePalosByFolhaDeTesteIDDAO;
class TFindFolhasDeTesteByAvaliacaoIDDAO;
class TFindGruposByGrupoPaiDAO;
class TFindHifenByConjuntoDePalosIDDAO;
class TFindPalosByConjuntoDePalosIDDAO;
class TFindQualitativosByAvaliacaoIDDAO;
class TFolhaDeTesteDAO;
class TGrupoDAO;
class TGruposDAO;
class THifenDAO;
class TNomesDeArquivoDasFolhasDAO;
class TPaloDAO;
class TQualitativoDAO;

// Every data-access object of the main database, made once on the given
// connection (no SQL runs at construction) and used again after the
// connection is closed and opened (back-up and restore).
class TDAOFacade : public IDAOFacade {
public:
    explicit TDAOFacade(std::shared_ptr<IConnection> connection);
    ~TDAOFacade() override;
    TDAOFacade(const TDAOFacade &) = delete;
    TDAOFacade &operator=(const TDAOFacade &) = delete;

    std::shared_ptr<IConnection> GetConnection() override;
    std::shared_ptr<ITableDAO<TAvaliacao>> GetAvaliacao() override;
    std::shared_ptr<ITableDAO<TCandidato>> GetCandidato() override;
    std::shared_ptr<ITableDAO<TConjuntoDePalos>> GetConjuntoDePalos() override;
    std::shared_ptr<ITableDAO<TFolhaDeTeste>> GetFolhaDeTeste() override;
    std::shared_ptr<ITableDAO<TGrupo>> GetGrupo() override;
    std::shared_ptr<ITableDAO<THifen>> GetHifen() override;
    std::shared_ptr<ITableDAO<TPalo>> GetPalo() override;
    std::shared_ptr<ITableDAO<TQualitativo>> GetQualitativo() override;

    // Returns true when the candidate's evaluation was found; the passed object then holds that
    // row.
    bool FindAvaliacaoByCandidatoID(TAvaliacao &avaliacao) override;
    // Returns how many other evaluations share the lot and sheet numbers, not the evaluations
    // themselves.
    int FindAvaliacoesByNumeroFolha(const TAvaliacao &avaliacao) override;
    void FindCandidatosAll(TCandidatos &candidatos, TCandidatosOrderBy orderBy,
                           TCandidatosAvaliacaoFilter avaliacaoFilter) override;
    void FindFolhasByAvaliacaoID(TAvaliacao &avaliacao) override;
    void FindConjuntoDePalosByFolhaDeTesteID(TFolhaDeTeste &folhaDeTeste) override;
    void FindPalosByConjuntoDePalosID(TConjuntoDePalos &conjuntoDePalos) override;
    void FindQualitativosByAvaliacaoID(TAvaliacao &avaliacao) override;
    void FindCandidatosByNome(TCandidatos &candidatos, const QString &nome, TCandidatosOrderBy orderBy,
                              TCandidatosAvaliacaoFilter avaliacaoFilter) override;
    void FindCandidatosByDataAplicacao(TCandidatos &candidatos, const QDate &dataAplicacao, TCandidatosOrderBy orderBy,
                                       TCandidatosAvaliacaoFilter avaliacaoFilter) override;
    void FindCandidatosByNumero(TCandidatos &candidatos, int numeroFolha, const QString &cpf,
                                TCandidatosOrderBy orderBy, TCandidatosAvaliacaoFilter avaliacaoFilter) override;
    // clearList is passed on to Find as given; the other candidate searches always pass true.
    void FindCandidatosByGroup(TCandidatos &candidatos, int groupId, TCandidatosOrderBy orderBy,
                               TCandidatosAvaliacaoFilter avaliacaoFilter, bool clearList) override;
    void FindHifenByConjuntoDePalosID(TConjuntoDePalos &conjuntoDePalos) override;
    void FindGruposAll(TGrupos &grupos) override;
    // grupoPai is the key of the parent group; clearList is passed on to Find as given.
    void FindGruposByGroupoPai(TGrupos &grupos, int grupoPai, bool clearList) override;
    QStringList NomesDeArquivoDasFolhas() override;
    int ContarFolhasPorNomeArquivo(const QString &nomeArquivo) override;

private:
    // Must stay the first member: the constructor builds every other member from it, and members
    // are initialised in declaration order.
    std::shared_ptr<IConnection> FConnection;
    // The table DAOs are shared pointers because the getters return them and callers may keep
    // them.
    std::shared_ptr<TCandidatoDAO> FCandidatoDAO;
    std::shared_ptr<TAvaliacaoDAO> FAvaliacaoDAO;
    std::shared_ptr<TFolhaDeTesteDAO> FFolhaDeTesteDAO;
    // The search objects keep the inputs of the last call made through the facade.
    std::unique_ptr<TCandidatosDAO> FCandidatosDAO;
    std::unique_ptr<TFindCandidatosByGroup> FFindCandidatosByGroup;
    std::unique_ptr<TFindCandidatosByNome> FFindCandidatosByNome;
    std::unique_ptr<TFindCandidatosByDataAplicacao> FFindCandidatosByDataAplicacao;
    std::unique_ptr<TFindCandidatosByNumero> FFindCandidatosByNumero;
    std::unique_ptr<TFindAvaliacoesByCandidatoIDDAO> FFindAvaliacoesByCandidatoIdDAO;
    std::unique_ptr<TFindAvaliacoesByNumeroFolhaDAO> FFindAvaliacoesByNumeroFolhaDAO;
    std::unique_ptr<TFindFolhasDeTesteByAvaliacaoIDDAO> FFindFolhasDeTesteByAvaliacaoID;
    std::shared_ptr<TConjuntoDePalosDAO> FConjuntoDePalosDAO;
    std::unique_ptr<TFindConjuntoDePalosByFolhaDeTesteIDDAO> FFindConjuntoDePalosByFolhaDeTesteID;
    std::shared_ptr<TPaloDAO> FPaloDAO;
    std::unique_ptr<TFindPalosByConjuntoDePalosIDDAO> FFindPalosByConjuntoDePalosIDDAO;
    std::shared_ptr<TQualitativoDAO> FQualitativoDAO;
    std::unique_ptr<TFindQualitativosByAvaliacaoIDDAO> FFindQualitativosByAvaliacaoIDDAO;
    std::shared_ptr<THifenDAO> FHifenDAO;
    std::unique_ptr<TFindHifenByConjuntoDePalosIDDAO> FFindHifenByConjuntoDePalosIDDAO;
    std::shared_ptr<TGrupoDAO> FGrupoDAO;
    std::unique_ptr<TFindGruposByGrupoPaiDAO> FFindGruposByGrupoPaiDAO;
    std::unique_ptr<TGruposDAO> FGruposDAO;
    std::unique_ptr<TNomesDeArquivoDasFolhasDAO> FNomesDeArquivoDasFolhasDAO;
};
