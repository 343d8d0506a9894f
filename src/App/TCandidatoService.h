#pragma once

#include <memory>
#include <unordered_set>

#include "App/ICandidatoService.h"
#include "App/TExclusaoDeImagemDaFolha.h"
#include "App/TGravacaoDeImagemDaFolha.h"

class IConfiguracaoService;
class IConnection;
class IDAOFacade;
class ILoggerService;
class IOperacoesDeArquivo;
class TConjuntoDePalos;
class TConjuntoDePalosLista;
class TPalos;

// The candidate service over the main database. Save and Delete run in one
// transaction on the facade's connection, whose journal gives a failed one
// back the keys, dirty flags, deleted lists and image files it had: deleted
// lists are emptied, and images of deleted sheets removed, only once the
// transaction has committed, so a retry writes exactly what the failed
// attempt tried to write. A rollback that fails is logged, and the error
// that caused it is the one raised.
class TCandidatoService final : public ICandidatoService {
public:
    TCandidatoService(std::shared_ptr<IDAOFacade> aDAOFacade,
                      std::shared_ptr<IConfiguracaoService> aConfiguracaoService,
                      std::shared_ptr<ILoggerService> aLogger,
                      std::shared_ptr<IOperacoesDeArquivo> aOperacoesDeArquivo);

    std::unique_ptr<TCandidato> CreateCandidato() override;
    std::unique_ptr<TCandidato> Load(int id) override;
    void ValidarERaise(const TCandidato &candidato) override;
    void Validar(const TCandidato &candidato, QStringList &mensagens) override;
    // Status, then the candidate, the evaluation, each sheet with its stroke
    // sets, strokes and hyphens, the removed sheets, the qualitative answers.
    // A new stroke takes over the row of a removed stroke of its set, the one
    // removed last first. A database that another program keeps locked past
    // the connection's wait fails the save as a business error, with nothing
    // written.
    void Save(TCandidato &candidato) override;
    void Delete(TCandidato &candidato) override;
    void DeleteById(int id) override;
    void GravarImagemDaFolha(const TFolhaDeTeste &folha, const QByteArray &conteudo) override;

    void FindAll(TCandidatos &candidatos, TCandidatosOrderBy orderBy,
                 TCandidatosAvaliacaoFilter avaliacaoFilter) override;
    void FindByNome(TCandidatos &candidatos, const QString &nome, TCandidatosOrderBy orderBy,
                    TCandidatosAvaliacaoFilter avaliacaoFilter) override;
    void FindByDataAplicacao(TCandidatos &candidatos, const QDate &dataAplicacao,
                             TCandidatosOrderBy orderBy,
                             TCandidatosAvaliacaoFilter avaliacaoFilter) override;
    void FindByNumero(TCandidatos &candidatos, int numeroFolha, const QString &cpf,
                      TCandidatosOrderBy orderBy,
                      TCandidatosAvaliacaoFilter avaliacaoFilter) override;
    void FindByGroup(TCandidatos &candidatos, int grupoId, TCandidatosOrderBy orderBy,
                     TCandidatosAvaliacaoFilter avaliacaoFilter) override;
    // Depth first, each group once: a parent cycle in the stored groups ends
    // at the group met again.
    void FindByGroupHierarquico(TCandidatos &candidatos, int grupoId, TCandidatosOrderBy orderBy,
                                TCandidatosAvaliacaoFilter avaliacaoFilter) override;

private:
    // The tree stored under id, as Load reads it, with any invalid value it holds.
    std::unique_ptr<TCandidato> Carregar(int id);
    // Logs the row and the column and raises EAppBusinessException when the
    // candidate or its evaluation holds a stored value the program does not know.
    void RecusarValorInvalido(const TCandidato &candidato);
    static bool AvaliacaoCompleta(const TCandidato &candidato);
    // Raises EAppBusinessException when the sheet number is not 0 and another
    // evaluation has the same lot and sheet numbers.
    void VerificaSeNumeroFolhaExiste(const TAvaliacao &avaliacao);

    void SalvarAvaliacao(TAvaliacao &avaliacao);
    void SalvarConjuntos(TConjuntoDePalosLista &conjuntos);
    void SalvarPalos(TPalos &palos);
    void ExcluirConjunto(TConjuntoDePalos &conjunto);
    void ExcluirFolha(TFolhaDeTeste &folha);
    void AdicionarGrupo(TCandidatos &candidatos, int grupoId, TCandidatosOrderBy orderBy,
                        TCandidatosAvaliacaoFilter avaliacaoFilter,
                        std::unordered_set<int> &visitados);
    std::shared_ptr<IDAOFacade> FDAOFacade;
    std::shared_ptr<IConnection> FConnection;
    std::shared_ptr<ILoggerService> FLogger;
    std::shared_ptr<IOperacoesDeArquivo> FOperacoes;
    TExclusaoDeImagemDaFolha FExclusaoDeImagem;
    TGravacaoDeImagemDaFolha FGravacaoDeImagem;
};
