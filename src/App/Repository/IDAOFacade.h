#pragma once

#include <memory>

#include <QDate>
#include <QString>
#include <QStringList>

#include "App/Repository/ITableDAO.h"
#include "App/Repository/TCandidatosOrderBy.h"

class IConnection;
class TAvaliacao;
class TCandidato;
class TCandidatos;
class TConjuntoDePalos;
class TFolhaDeTeste;
class TGrupo;
class TGrupos;
class THifen;
class TPalo;
class TQualitativo;

// The services' way into the main database: the table data-access object of
// each entity and every query, all on one connection, so that a transaction
// opened on GetConnection covers every write. Each find sets every parameter
// of its query before running it, so nothing of an earlier call carries
// over; the loading finds empty the target list first, except
// FindCandidatosByGroup and FindGruposByGroupoPai, which leave that to the
// caller. Errors of the data-access objects pass through unchanged.
class IDAOFacade {
public:
    virtual ~IDAOFacade() = default;

    // The main connection: transactions (with their journal), connect and disconnect.
    virtual std::shared_ptr<IConnection> GetConnection() = 0;

    virtual std::shared_ptr<ITableDAO<TAvaliacao>> GetAvaliacao() = 0;
    virtual std::shared_ptr<ITableDAO<TCandidato>> GetCandidato() = 0;
    virtual std::shared_ptr<ITableDAO<TConjuntoDePalos>> GetConjuntoDePalos() = 0;
    virtual std::shared_ptr<ITableDAO<TFolhaDeTeste>> GetFolhaDeTeste() = 0;
    virtual std::shared_ptr<ITableDAO<TGrupo>> GetGrupo() = 0;
    virtual std::shared_ptr<ITableDAO<THifen>> GetHifen() = 0;
    virtual std::shared_ptr<ITableDAO<TPalo>> GetPalo() = 0;
    virtual std::shared_ptr<ITableDAO<TQualitativo>> GetQualitativo() = 0;

    // Loads the evaluation of avaliacao's candidate into avaliacao itself;
    // true when exactly one row was found, otherwise avaliacao is untouched.
    virtual bool FindAvaliacaoByCandidatoID(TAvaliacao &avaliacao) = 0;
    // The number of other evaluations with avaliacao's lot and sheet numbers.
    virtual int FindAvaliacoesByNumeroFolha(const TAvaliacao &avaliacao) = 0;
    virtual void FindCandidatosAll(TCandidatos &candidatos, TCandidatosOrderBy orderBy,
                                   TCandidatosAvaliacaoFilter avaliacaoFilter) = 0;
    // Into avaliacao.FolhasDeTeste().
    virtual void FindFolhasByAvaliacaoID(TAvaliacao &avaliacao) = 0;
    // Into folhaDeTeste.ConjuntoDePalosLista().
    virtual void FindConjuntoDePalosByFolhaDeTesteID(TFolhaDeTeste &folhaDeTeste) = 0;
    // Into conjuntoDePalos.Palos().
    virtual void FindPalosByConjuntoDePalosID(TConjuntoDePalos &conjuntoDePalos) = 0;
    // Into avaliacao.Qualitativos().
    virtual void FindQualitativosByAvaliacaoID(TAvaliacao &avaliacao) = 0;
    // The names that contain nome, or begin with it when it ends in "%".
    virtual void FindCandidatosByNome(TCandidatos &candidatos, const QString &nome, TCandidatosOrderBy orderBy,
                                      TCandidatosAvaliacaoFilter avaliacaoFilter) = 0;
    // The evaluations applied on that calendar day; a null date finds nothing.
    virtual void FindCandidatosByDataAplicacao(TCandidatos &candidatos, const QDate &dataAplicacao,
                                               TCandidatosOrderBy orderBy,
                                               TCandidatosAvaliacaoFilter avaliacaoFilter) = 0;
    // The sheet number, or a CPF matched as the name search matches names.
    virtual void FindCandidatosByNumero(TCandidatos &candidatos, int numeroFolha, const QString &cpf,
                                        TCandidatosOrderBy orderBy, TCandidatosAvaliacaoFilter avaliacaoFilter) = 0;
    // With clearList false the group's candidates are appended.
    virtual void FindCandidatosByGroup(TCandidatos &candidatos, int groupId, TCandidatosOrderBy orderBy,
                                       TCandidatosAvaliacaoFilter avaliacaoFilter, bool clearList) = 0;
    // Into conjuntoDePalos.HifenLista().
    virtual void FindHifenByConjuntoDePalosID(TConjuntoDePalos &conjuntoDePalos) = 0;
    // Every group, ordered by name.
    virtual void FindGruposAll(TGrupos &grupos) = 0;
    // The children of one group, ordered by key; with clearList false appended.
    virtual void FindGruposByGroupoPai(TGrupos &grupos, int grupoPai, bool clearList) = 0;
    // The image file name of every sheet row, read in one query.
    virtual QStringList NomesDeArquivoDasFolhas() = 0;
    // The number of sheet rows that hold the image file name.
    virtual int ContarFolhasPorNomeArquivo(const QString &nomeArquivo) = 0;
};
