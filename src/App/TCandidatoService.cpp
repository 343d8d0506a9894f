/*
 * Loads, checks, saves and deletes a candidate together with its evaluation and the evaluation's
 * tree of sheets, stroke sets, strokes, hyphens and qualitative items. The service also runs the
 * candidate searches. Each write runs in a single transaction on the main connection. Deleted-list
 * items are emptied only by commit actions. In-memory changes that the journal does not cover,
 * such as the status and the sheet image files written, are undone by rollback actions. The image
 * file of a removed sheet is removed through the removal helper when the transaction commits.
 */
#include "App/TCandidatoService.h"

#include <utility>

#include "App/IOperacoesDeArquivo.h"
#include "App/Repository/IConnection.h"
#include "App/Repository/IDAOFacade.h"
#include "App/TCandidatoValidator.h"
#include "App/TQualitativoListaValidator.h"
#include "App/TQuantidadeMinimaPalosValidator.h"
#include "Domain/Model/AppExceptions.h"
#include "Domain/Model/ILoggerService.h"
#include "Domain/Model/TAvaliacao.h"
#include "Domain/Model/TCandidato.h"
#include "Domain/Model/TCandidatos.h"
#include "Domain/Model/TConjuntoDePalos.h"
#include "Domain/Model/TConjuntoDePalosLista.h"
#include "Domain/Model/TFolhaDeTeste.h"
#include "Domain/Model/TFolhasDeTeste.h"
#include "Domain/Model/TGrupos.h"
#include "Domain/Model/THifen.h"
#include "Domain/Model/TPalo.h"
#include "Domain/Model/TQualitativoLista.h"

namespace {

// Empties the list's deleted items once the transaction has committed, so
// that a rollback finds them where they were.
template <typename TLista>
void EsvaziarExcluidosAoConfirmar(IConnection &connection, TLista &lista) {
    // The action holds the list by reference, so the list must outlive the transaction. An empty
    // deleted list registers no action.
    if (lista.DeletedCount() > 0)
        connection.AfterCommit([&lista] { lista.ClearDeletedList(); });
}

// Deletes the rows of every live and every deleted item of the list.
template <typename TLista, typename F>
void ExcluirTodos(IConnection &connection, TLista &lista, F excluir) {
    // Live items first, then deleted ones. Only the deleted list is emptied at commit; the live
    // items stay in memory.
    for (auto &item : lista)
        excluir(item);
    for (int i = 0; i < lista.DeletedCount(); ++i)
        excluir(lista.DeletedItems(i));
    EsvaziarExcluidosAoConfirmar(connection, lista);
}

// Runs the writes in one transaction, rolled back on any exception, which
// goes on to the caller: a rollback that fails is logged, so that what the
// user reads is what made the writes fail.
template <typename F>
void EmUmaTransacao(IConnection &connection, ILoggerService &logger, F escrever) {
    // The bare throw below rethrows the exception of the writes or of the commit, never the
    // rollback's. That way the user sees the cause of the failure.
    connection.StartTransaction();
    try {
        escrever();
        connection.CommitTransaction();
    } catch (...) {
        try {
            connection.RollbackTransaction();
        } catch (const std::exception &falha) {
            logger.Error(QStringLiteral("Falha ao desfazer a transação."), falha);
        }
        throw;
    }
}

} // namespace

// FConnection is read from FDAOFacade after the move. Members are initialised in declaration
// order, so FDAOFacade must be declared before FConnection. aConfiguracaoService is not moved
// because both helpers receive it.
TCandidatoService::TCandidatoService(std::shared_ptr<IDAOFacade> aDAOFacade,
                                     std::shared_ptr<IConfiguracaoService> aConfiguracaoService,
                                     std::shared_ptr<ILoggerService> aLogger,
                                     std::shared_ptr<IOperacoesDeArquivo> aOperacoesDeArquivo)
    : FDAOFacade(std::move(aDAOFacade)), FConnection(FDAOFacade->GetConnection()),
      FLogger(std::move(aLogger)), FOperacoes(std::move(aOperacoesDeArquivo)),
      FExclusaoDeImagem(aConfiguracaoService, FConnection, FOperacoes, FLogger),
      FGravacaoDeImagem(aConfiguracaoService, FOperacoes, FLogger) {
}

std::unique_ptr<TCandidato> TCandidatoService::CreateCandidato() {
    auto candidato = std::make_unique<TCandidato>();
    // This gives the candidate the evaluation that Carregar, Save and Delete dereference.
    TAvaliacao::Create(*candidato);
    return candidato;
}

std::unique_ptr<TCandidato> TCandidatoService::Load(int id) {
    // Only Load refuses a stored invalid value. DeleteById goes through Carregar so that such a
    // row can still be removed.
    std::unique_ptr<TCandidato> candidato = Carregar(id);
    RecusarValorInvalido(*candidato);
    return candidato;
}

void TCandidatoService::RecusarValorInvalido(const TCandidato &candidato) {
    const TAvaliacao &avaliacao = *candidato.Avaliacao();
    // An invalid value of the candidate is reported before one of the evaluation; only one value
    // is ever reported.
    const bool doCandidato = candidato.ValorInvalido() != nullptr;
    const TValorInvalido *valor = doCandidato ? candidato.ValorInvalido() : avaliacao.ValorInvalido();
    if (valor == nullptr)
        return;
    // The log names the row's key and table, while the user's message names the candidate.
    FLogger->ErrorFmt(QStringLiteral("O registro [%d] da tabela %s tem um valor inválido na coluna %s: [%s]."),
                      {doCandidato ? candidato.ID() : avaliacao.ID(),
                       doCandidato ? QStringLiteral("Candidato") : QStringLiteral("Avaliacao"), valor->Coluna,
                       valor->Texto});
    throw EAppBusinessException(
        QStringLiteral("A avaliação de %1 tem um valor inválido em %2: [%3]. Ela não pode ser aberta.")
            .arg(candidato.Nome(), valor->Coluna, valor->Texto));
}

std::unique_ptr<TCandidato> TCandidatoService::Carregar(int id) {
    std::unique_ptr<TCandidato> candidato = CreateCandidato();
    TAvaliacao &avaliacao = *candidato->Avaliacao();
    // The finds' results are not checked: a key with no row returns the fresh candidate from
    // CreateCandidato. Each level of the tree is loaded before the level beneath it is looked up.
    FDAOFacade->GetCandidato()->FindByPK(id, *candidato);
    FDAOFacade->FindAvaliacaoByCandidatoID(avaliacao);
    FDAOFacade->FindFolhasByAvaliacaoID(avaliacao);
    FDAOFacade->FindQualitativosByAvaliacaoID(avaliacao);
    for (TFolhaDeTeste &folha : avaliacao.FolhasDeTeste()) {
        FDAOFacade->FindConjuntoDePalosByFolhaDeTesteID(folha);
        for (TConjuntoDePalos &conjunto : folha.ConjuntoDePalosLista()) {
            FDAOFacade->FindPalosByConjuntoDePalosID(conjunto);
            FDAOFacade->FindHifenByConjuntoDePalosID(conjunto);
        }
    }
    return candidato;
}

void TCandidatoService::ValidarERaise(const TCandidato &candidato) {
    TCandidatoValidator::ValidateAndRaise(candidato);
}

void TCandidatoService::Validar(const TCandidato &candidato, QStringList &mensagens) {
    TCandidatoValidator::Validate(candidato, mensagens);
}

bool TCandidatoService::AvaliacaoCompleta(const TCandidato &candidato) {
    // Complete means all of the following: the candidate passes its validator, there is at least
    // one sheet, one sheet has a top margin, every sheet has both side margins, the minimum number
    // of strokes is met and the qualitative list is valid.
    if (!TCandidatoValidator::IsValid(candidato))
        return false;
    const TAvaliacao &avaliacao = *candidato.Avaliacao();
    const TFolhasDeTeste &folhas = avaliacao.FolhasDeTeste();
    if (folhas.Count() == 0 || !folhas.PossuiMargemSuperior())
        return false;
    for (const TFolhaDeTeste &folha : folhas)
        if (folha.MargemEsquerda().IsClear() || folha.MargemDireita().IsClear())
            return false;
    return TQuantidadeMinimaPalosValidator::IsValid(avaliacao) &&
           TQualitativoListaValidator::IsValid(avaliacao.Qualitativos());
}

void TCandidatoService::VerificaSeNumeroFolhaExiste(const TAvaliacao &avaliacao) {
    // Unlike the evaluation service, this check looks only at the sheet number: a sheet number of
    // 0 is never looked up, whatever the lot.
    if (avaliacao.NumeroFolha() != 0 && FDAOFacade->FindAvaliacoesByNumeroFolha(avaliacao) != 0)
        throw EAppBusinessException(
            QStringLiteral("O Numero da Folha [%1] já foi utilizado em outro teste. Favor trocar o "
                           "número da folha")
                .arg(avaliacao.NumeroFolha()));
}

void TCandidatoService::Save(TCandidato &candidato) {
    WUMO_ASSERT(candidato.Avaliacao() != nullptr,
                QStringLiteral("O candidato não possui avaliação."));
    FLogger->Info(QStringLiteral("Salvando o Candidato..."));
    TAvaliacao &avaliacao = *candidato.Avaliacao();
    // The status is worked out from the in-memory candidate before anything is written. A
    // duplicate sheet number raises before the transaction starts.
    const TStatusAvaliacao status = AvaliacaoCompleta(candidato) ? saCompleta : saIncompleta;
    try {
        VerificaSeNumeroFolhaExiste(avaliacao);
        EmUmaTransacao(*FConnection, *FLogger, [&] {
            // The journal gives back keys and dirty flags; the status it does not know.
            FConnection->AfterRollback(
                [&avaliacao, anterior = avaliacao.Status(), sujo = avaliacao.IsDirty()] {
                    avaliacao.SetStatus(anterior);
                    avaliacao.SetIsDirty(sujo);
                });
            avaliacao.SetStatus(status);
            // The candidate's row is written before the evaluation and its tree.
            FDAOFacade->GetCandidato()->Save(candidato);
            SalvarAvaliacao(avaliacao);
        });
    } catch (const std::exception &e) {
        // Another program kept the file locked past the connection's wait:
        // the transaction is undone and the user can simply save again.
        if (!BancoDeDadosEmUso(e))
            throw;
        // The original failure travels with the new exception as its nested cause.
        throw EAppBusinessException(QStringLiteral("O banco de dados está em uso por outro programa. Nada foi "
                                                   "gravado; tente salvar novamente em alguns instantes."),
                                    std::current_exception());
    }
    FLogger->Info(QStringLiteral("Candidato salvo."));
}

void TCandidatoService::SalvarAvaliacao(TAvaliacao &avaliacao) {
    // The evaluation is saved before its sheets, and the live sheets are saved before the deleted
    // ones are removed.
    FDAOFacade->GetAvaliacao()->Save(avaliacao);

    TFolhasDeTeste &folhas = avaliacao.FolhasDeTeste();
    const auto folhaDAO = FDAOFacade->GetFolhaDeTeste();
    for (TFolhaDeTeste &folha : folhas) {
        folhaDAO->Save(folha);
        SalvarConjuntos(folha.ConjuntoDePalosLista());
    }
    for (int i = 0; i < folhas.DeletedCount(); ++i)
        ExcluirFolha(folhas.DeletedItems(i));
    EsvaziarExcluidosAoConfirmar(*FConnection, folhas);

    TQualitativoLista &qualitativos = avaliacao.Qualitativos();
    const auto qualitativoDAO = FDAOFacade->GetQualitativo();
    // Here the deleted items are removed before the live ones are saved, the opposite order to the
    // sheets.
    for (int i = 0; i < qualitativos.DeletedCount(); ++i)
        qualitativoDAO->Delete(qualitativos.DeletedItems(i));
    for (TQualitativo &qualitativo : qualitativos)
        qualitativoDAO->Save(qualitativo);
    EsvaziarExcluidosAoConfirmar(*FConnection, qualitativos);
}

void TCandidatoService::SalvarConjuntos(TConjuntoDePalosLista &conjuntos) {
    const auto conjuntoDAO = FDAOFacade->GetConjuntoDePalos();
    const auto hifenDAO = FDAOFacade->GetHifen();
    // For each set the order is: the set's row, its strokes, its hyphens saved, then its deleted
    // hyphens. The deleted sets are removed after every live set.
    for (TConjuntoDePalos &conjunto : conjuntos) {
        conjuntoDAO->Save(conjunto);
        SalvarPalos(conjunto.Palos());
        THifenLista &hifens = conjunto.HifenLista();
        for (THifen &hifen : hifens)
            hifenDAO->Save(hifen);
        for (int i = 0; i < hifens.DeletedCount(); ++i)
            hifenDAO->Delete(hifens.DeletedItems(i));
        EsvaziarExcluidosAoConfirmar(*FConnection, hifens);
    }
    for (int i = 0; i < conjuntos.DeletedCount(); ++i)
        ExcluirConjunto(conjuntos.DeletedItems(i));
    EsvaziarExcluidosAoConfirmar(*FConnection, conjuntos);
}

void TCandidatoService::SalvarPalos(TPalos &palos) {
    const auto paloDAO = FDAOFacade->GetPalo();
    // The deleted strokes below `livres` keep their rows to be deleted; those
    // from `livres` on lend their keys to new strokes. They stay in the list
    // until the commit, so a rollback finds the list as it was.
    int livres = palos.DeletedCount();
    // Example: with three deleted strokes and two new ones, the first new stroke takes the key of
    // deleted item 2 and the second takes the key of item 1. livres ends at 1, so only item 0's
    // row is deleted. Each stroke is journaled before its key changes, so a rollback gives it back
    // its own key.
    for (TPalo &palo : palos) {
        if (palo.IsNew() && livres > 0) {
            --livres;
            FConnection->Journal(palo);
            palo.SetID(palos.DeletedItems(livres).ID());
        }
        paloDAO->Save(palo);
    }
    // Deleted items from livres on are not deleted here: their rows now belong to the new strokes
    // that took their keys.
    for (int i = 0; i < livres; ++i)
        paloDAO->Delete(palos.DeletedItems(i));
    EsvaziarExcluidosAoConfirmar(*FConnection, palos);
}

void TCandidatoService::ExcluirConjunto(TConjuntoDePalos &conjunto) {
    const auto paloDAO = FDAOFacade->GetPalo();
    // The strokes and hyphens go before the set's own row.
    ExcluirTodos(*FConnection, conjunto.Palos(), [&](TPalo &palo) { paloDAO->Delete(palo); });
    const auto hifenDAO = FDAOFacade->GetHifen();
    ExcluirTodos(*FConnection, conjunto.HifenLista(),
                 [&](THifen &hifen) { hifenDAO->Delete(hifen); });
    FDAOFacade->GetConjuntoDePalos()->Delete(conjunto);
}

void TCandidatoService::ExcluirFolha(TFolhaDeTeste &folha) {
    // Also the sets removed from a sheet that was removed itself: their rows
    // hold the sheet's row.
    ExcluirTodos(*FConnection, folha.ConjuntoDePalosLista(),
                 [this](TConjuntoDePalos &conjunto) { ExcluirConjunto(conjunto); });
    // The image file goes with the row, when the transaction commits.
    FExclusaoDeImagem.Anexar(folha);
    // The sheet's row goes last, after the rows that refer to it.
    FDAOFacade->GetFolhaDeTeste()->Delete(folha);
}

void TCandidatoService::Delete(TCandidato &candidato) {
    WUMO_ASSERT(candidato.Avaliacao() != nullptr,
                QStringLiteral("O candidato não possui avaliação."));
    TAvaliacao &avaliacao = *candidato.Avaliacao();
    // Children are deleted before their parents: sheets, then qualitative items, then the
    // evaluation, then the candidate. Deleted-list items are removed too, so nothing removed
    // earlier in memory is left behind.
    EmUmaTransacao(*FConnection, *FLogger, [&] {
        ExcluirTodos(*FConnection, avaliacao.FolhasDeTeste(),
                     [this](TFolhaDeTeste &folha) { ExcluirFolha(folha); });
        const auto qualitativoDAO = FDAOFacade->GetQualitativo();
        ExcluirTodos(*FConnection, avaliacao.Qualitativos(),
                     [&](TQualitativo &qualitativo) { qualitativoDAO->Delete(qualitativo); });
        FDAOFacade->GetAvaliacao()->Delete(avaliacao);
        FDAOFacade->GetCandidato()->Delete(candidato);
    });
}

void TCandidatoService::DeleteById(int id) {
    // Deleting writes no value back: a row that cannot be opened can go.
    const std::unique_ptr<TCandidato> candidato = Carregar(id);
    Delete(*candidato);
}

void TCandidatoService::GravarImagemDaFolha(const TFolhaDeTeste &folha,
                                            const QByteArray &conteudo) {
    // The new sheet's own row is inserted already: another row makes two.
    const bool outraFolhaUsaONome = FDAOFacade->ContarFolhasPorNomeArquivo(folha.NomeArquivo()) > 1;
    const QString arquivo = FGravacaoDeImagem.Gravar(folha, conteudo, outraFolhaUsaONome);
    // A rollback removes the file that was just written. The shared pointer and the path are
    // copied into the action. This must run inside a transaction, because adding an action outside
    // one raises.
    FConnection->AfterRollback([operacoes = FOperacoes, arquivo] { operacoes->Remover(arquivo); });
}

void TCandidatoService::FindAll(TCandidatos &candidatos, TCandidatosOrderBy orderBy,
                                TCandidatosAvaliacaoFilter avaliacaoFilter) {
    FDAOFacade->FindCandidatosAll(candidatos, orderBy, avaliacaoFilter);
}

void TCandidatoService::FindByNome(TCandidatos &candidatos, const QString &nome,
                                   TCandidatosOrderBy orderBy,
                                   TCandidatosAvaliacaoFilter avaliacaoFilter) {
    FDAOFacade->FindCandidatosByNome(candidatos, nome, orderBy, avaliacaoFilter);
}

void TCandidatoService::FindByDataAplicacao(TCandidatos &candidatos, const QDate &dataAplicacao,
                                            TCandidatosOrderBy orderBy,
                                            TCandidatosAvaliacaoFilter avaliacaoFilter) {
    FDAOFacade->FindCandidatosByDataAplicacao(candidatos, dataAplicacao, orderBy, avaliacaoFilter);
}

void TCandidatoService::FindByNumero(TCandidatos &candidatos, int numeroFolha, const QString &cpf,
                                     TCandidatosOrderBy orderBy,
                                     TCandidatosAvaliacaoFilter avaliacaoFilter) {
    FDAOFacade->FindCandidatosByNumero(candidatos, numeroFolha, cpf, orderBy, avaliacaoFilter);
}

void TCandidatoService::FindByGroup(TCandidatos &candidatos, int grupoId,
                                    TCandidatosOrderBy orderBy,
                                    TCandidatosAvaliacaoFilter avaliacaoFilter) {
    // The list is emptied first, and only this group is searched, not its children.
    FDAOFacade->FindCandidatosByGroup(candidatos, grupoId, orderBy, avaliacaoFilter, true);
}

void TCandidatoService::FindByGroupHierarquico(TCandidatos &candidatos, int grupoId,
                                               TCandidatosOrderBy orderBy,
                                               TCandidatosAvaliacaoFilter avaliacaoFilter) {
    // The list is cleared once here; every group in the walk then appends to it.
    candidatos.Clear();
    std::unordered_set<int> visitados;
    AdicionarGrupo(candidatos, grupoId, orderBy, avaliacaoFilter, visitados);
}

void TCandidatoService::AdicionarGrupo(TCandidatos &candidatos, int grupoId,
                                       TCandidatosOrderBy orderBy,
                                       TCandidatosAvaliacaoFilter avaliacaoFilter,
                                       std::unordered_set<int> &visitados) {
    // A group that is reached again, through a cycle or a repeated key, ends the walk there, so
    // its candidates are added only once.
    if (!visitados.insert(grupoId).second)
        return;
    FDAOFacade->FindCandidatosByGroup(candidatos, grupoId, orderBy, avaliacaoFilter, false);
    TGrupos filhos;
    // A new child list is made on each call. The children are walked depth-first in key order, so
    // each child's subtree is added before the next child.
    FDAOFacade->FindGruposByGroupoPai(filhos, grupoId, true);
    for (const TGrupo &filho : filhos)
        AdicionarGrupo(candidatos, filho.ID(), orderBy, avaliacaoFilter, visitados);
}
