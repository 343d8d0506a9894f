/*
 * Keeps the journal of a restore that swaps the live database and evaluations folder for staged
 * copies, and uses it after a crash to tell which of the five moves were done. Iniciar makes the
 * staging folders and writes the first journal. Trocar syncs the staged data and records the
 * identity of each item and of the staging folders. It then moves steps 1 to 3 aside into
 * 'anterior' and steps 4 and 5 into place, rewriting the journal after each move. Ler rebuilds the
 * object from the journal. Estado and Diagnosticar compare the journal with the disk, so that
 * Desfazer, Concluir and Encerrar act only on proven states.
 */
#include "Infra/TTrocaDeRestauracao.h"

#include <exception>
#include <utility>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "App/IOperacoesDeArquivo.h"
#include "Domain/Model/ILoggerService.h"
#include "Domain/Model/PlatformExceptions.h"
#include "Infra/TDadosSubstituidos.h"

namespace {

// The subfolder of each staging folder that receives the live data moved aside.
const QString kAnterior = QStringLiteral("anterior");
const QString kBanco = QStringLiteral("banco");
const QString kPasta = QStringLiteral("pasta");
const QString kPreparacaoDoBanco = QStringLiteral("preparacaoDoBanco");
const QString kPreparacaoDaPasta = QStringLiteral("preparacaoDaPasta");
const QString kPasso = QStringLiteral("passo");
// Written only once Trocar has set FIdentidades, so a journal still at step -1 lacks it.
const QString kIdentidades = QStringLiteral("identidades");
// The keys of the identities, by move.
const QString kMovidos[] = {QStringLiteral("diarioDoBanco"), kBanco, kPasta,
                            QStringLiteral("novoBanco"), QStringLiteral("novaPasta")};
// The keys of the staging folders' identities, of the database's and the
// folder's.
const QString kPreparacoes[] = {kPreparacaoDoBanco, kPreparacaoDaPasta};
// What each move moves, for the user.
const QString kNomesDosMovidos[] = {QStringLiteral("o diário do banco de dados anterior"),
                                    QStringLiteral("o banco de dados anterior"),
                                    QStringLiteral("a pasta de avaliações anterior"),
                                    QStringLiteral("o banco de dados da cópia de segurança"),
                                    QStringLiteral("a pasta de avaliações da cópia de segurança")};

// Hidden and system entries are included, so no leftover escapes a discard or an emptiness test.
const QDir::Filters kTodasAsEntradas =
    QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;

QString DiarioEm(const QString &programFolder) {
    return QDir(programFolder).filePath(QStringLiteral(".wumo-restauracao.json"));
}

// The journal is written here first and then renamed over the real one, so the journal is replaced
// whole or not at all.
QString NovoDiario(const QString &programFolder) {
    return DiarioEm(programFolder) + QStringLiteral(".novo");
}

QString Pai(const QString &caminho) {
    return QFileInfo(caminho).absolutePath();
}

bool EhPastaReal(const QString &caminho) {
    const std::optional<TIdentidadeDeArquivo> identidade = TIdentidadeDeArquivo::De(caminho);
    return identidade && identidade->Tipo == TIdentidadeDeArquivo::tiPasta;
}

// Makes a uniquely named hidden folder under pai with an empty 'anterior' inside. If mkdir fails,
// the QTemporaryDir still has auto-remove on and deletes the folder it made. setAutoRemove(false)
// keeps the folder only on success.
QString CriarPreparacao(const QString &pai) {
    QTemporaryDir pasta(QDir(pai).filePath(QStringLiteral(".wumo-restauracao-XXXXXX")));
    if (!pasta.isValid() || !QDir(pasta.path()).mkdir(kAnterior))
        throw EInOutError(QStringLiteral("Não foi possível criar uma pasta em [%1]: %2")
                              .arg(pai, pasta.errorString()));
    pasta.setAutoRemove(false);
    return pasta.path();
}

} // namespace

TTrocaDeRestauracao::TTrocaDeRestauracao(QString programFolder, TLocais locais, int passo,
                                         std::optional<TIdentidades> identidades,
                                         ILoggerService &logger, IOperacoesDeArquivo &operacoes)
    : FProgramFolder(std::move(programFolder)), FLocais(std::move(locais)), FPasso(passo),
      FIdentidades(std::move(identidades)), FLogger(&logger), FOperacoes(&operacoes) {
}

// The database's staging folder is made outside the try, because nothing exists to clean up before
// it. The folder's staging folder is shared when both live places have the same parent. Step -1
// marks the journal as prepared with nothing recorded moved. If anything after the first folder
// fails, both folders are removed and the error goes on.
TTrocaDeRestauracao TTrocaDeRestauracao::Iniciar(const QString &programFolder, const QString &banco,
                                                 const QString &pasta, ILoggerService &logger,
                                                 IOperacoesDeArquivo &operacoes) {
    TLocais locais{banco, pasta, CriarPreparacao(Pai(banco)), {}};
    try {
        locais.PreparacaoDaPasta =
            Pai(pasta) == Pai(banco) ? locais.PreparacaoDoBanco : CriarPreparacao(Pai(pasta));
        TTrocaDeRestauracao troca(programFolder, locais, -1, std::nullopt, logger, operacoes);
        // Lets EhCopiaPreparada accept the staged copies by type alone while no identities are
        // recorded.
        troca.FPreparadaNestaExecucao = true;
        troca.Gravar();
        return troca;
    } catch (...) {
        QDir(locais.PreparacaoDoBanco).removeRecursively();
        if (!locais.PreparacaoDaPasta.isEmpty())
            QDir(locais.PreparacaoDaPasta).removeRecursively();
        throw;
    }
}

// With no journal there is no swap, and a leftover '.novo' is removed. Each of the four paths must
// be absolute. Unparsable JSON gives an empty object, whose empty paths fail that test.
std::optional<TTrocaDeRestauracao> TTrocaDeRestauracao::Ler(const QString &programFolder,
                                                            ILoggerService &logger,
                                                            IOperacoesDeArquivo &operacoes) {
    QFile arquivo(DiarioEm(programFolder));
    if (!arquivo.exists()) {
        // A first journal not yet renamed into place records nothing.
        QFile::remove(NovoDiario(programFolder));
        return std::nullopt;
    }
    if (!arquivo.open(QIODevice::ReadOnly))
        throw EInOutError(QStringLiteral("Não foi possível ler o arquivo [%1]: %2")
                              .arg(arquivo.fileName(), arquivo.errorString()));
    const auto danificado = [&] {
        return EInOutError(QStringLiteral("O diário da restauração [%1] está danificado.")
                               .arg(arquivo.fileName()));
    };
    const QJsonObject json = QJsonDocument::fromJson(arquivo.readAll()).object();
    TLocais locais{json.value(kBanco).toString(), json.value(kPasta).toString(),
                   json.value(kPreparacaoDoBanco).toString(),
                   json.value(kPreparacaoDaPasta).toString()};
    // A missing or non-integer step reads as -2 and is refused below; the valid range is -1 to
    // kResolvida.
    const int passo = json.value(kPasso).toInt(-2);
    for (const QString *caminho :
         {&locais.Banco, &locais.Pasta, &locais.PreparacaoDoBanco, &locais.PreparacaoDaPasta})
        if (!QDir::isAbsolutePath(*caminho))
            throw danificado();
    if (passo < -1 || passo > kResolvida)
        throw danificado();
    // A journal of an earlier version has none.
    std::optional<TIdentidades> identidades;
    if (json.contains(kIdentidades)) {
        const QJsonObject objeto = json.value(kIdentidades).toObject();
        identidades.emplace();
        // One entry per move, stored at index step - 1. A null value marks a move that Trocar
        // found nothing to move; any other value must parse, or the journal counts as damaged.
        for (int i = 0; i < kUltimoPasso; ++i) {
            const QJsonValue valor = objeto.value(kMovidos[i]);
            if (valor.isNull())
                continue;
            (*identidades)[i] = TIdentidadeDeArquivo::DeJson(valor);
            if (!(*identidades)[i])
                throw danificado();
        }
    }
    TTrocaDeRestauracao troca(programFolder, std::move(locais), passo, std::move(identidades),
                              logger, operacoes);
    // The staging identities are optional keys, because Gravar writes only those it has. They are
    // set after construction because the constructor takes no such argument.
    if (json.contains(kIdentidades)) {
        const QJsonObject objeto = json.value(kIdentidades).toObject();
        for (std::size_t i = 0; i < troca.FPreparacoes.size(); ++i) {
            const QString &chave = kPreparacoes[i];
            if (!objeto.contains(chave))
                continue;
            troca.FPreparacoes[i] = TIdentidadeDeArquivo::DeJson(objeto.value(chave));
            if (!troca.FPreparacoes[i])
                throw danificado();
        }
    }
    return troca;
}

// Example: '.wumo-restauracao-Ab12Cd' matches; '.wumo-restauracao-Ab12Cd\n' and names with seven
// suffix characters do not.
bool TTrocaDeRestauracao::EhPreparacao(const QString &nome) {
    // Anchored whole: "$" would also match before a final line break.
    static const QRegularExpression padrao(
        QRegularExpression::anchoredPattern(QStringLiteral("\\.wumo-restauracao-[A-Za-z0-9]{6}")));
    return padrao.match(nome).hasMatch();
}

void TTrocaDeRestauracao::Descartar(const QString &preparacao, TDadosSubstituidos &substituidos,
                                    ILoggerService &logger) {
    // No entry counts as a staged copy here. Beyond the contents of 'anterior', anything the
    // folder holds makes the whole folder be put away rather than deleted.
    DescartarPasta(preparacao, substituidos, logger, [](const QString &) { return false; });
}

// First hands each item of a real 'anterior' to substituidos. Then it deletes only the entries
// copiaPreparada proves to be staged copies. If anything is left, the whole staging folder is put
// away; otherwise it is removed. A path that is not a real folder is left untouched. An error
// while sorting leaves the folder as it is.
void TTrocaDeRestauracao::DescartarPasta(
    const QString &preparacao, TDadosSubstituidos &substituidos, ILoggerService &logger,
    const std::function<bool(const QString &)> &copiaPreparada) {
    if (!EhPastaReal(preparacao))
        return;
    const QString anterior = QDir(preparacao).filePath(kAnterior);
    // Each move of substituidos syncs the folder it leaves, so the folders
    // removed here are emptied on disk before they go.
    IOperacoesDeArquivo &operacoes = substituidos.Operacoes();
    try {
        // An "anterior" that is a link is left among the rest, never followed.
        if (EhPastaReal(anterior)) {
            for (const QFileInfo &item : QDir(anterior).entryInfoList(kTodasAsEntradas))
                substituidos.GuardarNaPasta(item.absoluteFilePath());
            try {
                // If the removal fails, 'anterior' stays in the staging folder. It is not a staged
                // copy, so the loop below counts it as left and the folder is put away.
                operacoes.RemoverPasta(anterior);
            } catch (const EInOutError &) {
                // Left among the rest, which is then put away.
            }
        }
        bool restaAlgo = false;
        for (const QFileInfo &item : QDir(preparacao).entryInfoList(kTodasAsEntradas)) {
            const QString caminho = item.absoluteFilePath();
            if (!copiaPreparada(caminho)) {
                restaAlgo = true;
                continue;
            }
            logger.InfoFmt(EhPastaReal(caminho) ? QStringLiteral("Excluindo a pasta [%s].")
                                                : QStringLiteral("Excluindo o arquivo [%s]."),
                           {caminho});
            // A failed delete also counts as something left, so the folder is kept rather than
            // removed.
            const bool excluida =
                EhPastaReal(caminho) ? QDir(caminho).removeRecursively() : QFile::remove(caminho);
            restaAlgo = restaAlgo || !excluida;
        }
        if (restaAlgo) {
            // Nothing proves what is left to be the archive's staged copy:
            // it is kept, in its staging folder, where the user can find it.
            logger.WarnFmt(QStringLiteral("A pasta [%s] contém o que não se comprova ser da "
                                          "restauração e será guardada à parte."),
                           {preparacao});
            substituidos.Guardar(preparacao);
            return;
        }
    } catch (const std::exception &e) {
        logger.ErrorFmt(QStringLiteral("A pasta [%s] fica como está. Mensagem [%s]."),
                        {preparacao, QString::fromUtf8(e.what())});
        return;
    }
    // Reached only when every entry was a proven staged copy and was deleted.
    logger.InfoFmt(QStringLiteral("Excluindo a pasta [%s]."), {preparacao});
    try {
        operacoes.RemoverPasta(preparacao);
    } catch (const EInOutError &) {
        logger.WarnFmt(QStringLiteral("Não foi possível excluir a pasta [%s]."), {preparacao});
    }
}

QString TTrocaDeRestauracao::Diario() const {
    return DiarioEm(FProgramFolder);
}

// Example: Banco '/d/w.db' with staging folder '/d/.wumo-restauracao-X' gives
// '/d/.wumo-restauracao-X/w.db'.
QString TTrocaDeRestauracao::NovoBanco() const {
    return QDir(FLocais.PreparacaoDoBanco).filePath(QFileInfo(FLocais.Banco).fileName());
}

QString TTrocaDeRestauracao::NovaPasta() const {
    return QDir(FLocais.PreparacaoDaPasta).filePath(QFileInfo(FLocais.Pasta).fileName());
}

// Steps 1 to 3 move live items into 'anterior': the database's '-journal' file, the database, and
// the evaluations folder. Steps 4 and 5 move the staged copies into the live places; the default
// case serves step 5. Example: Banco '/d/w.db' at step 1 moves '/d/w.db-journal' to
// '<staging>/anterior/w.db-journal'.
TTrocaDeRestauracao::TMovimento TTrocaDeRestauracao::Movimento(int passo) const {
    const QString nomeBanco = QFileInfo(FLocais.Banco).fileName();
    const QString journal = nomeBanco + QStringLiteral("-journal");
    const auto anterior = [](const QString &preparacao, const QString &nome) {
        return QDir(preparacao).filePath(kAnterior + QLatin1Char('/') + nome);
    };
    switch (passo) {
    case 1:
        return {FLocais.Banco + QStringLiteral("-journal"),
                anterior(FLocais.PreparacaoDoBanco, journal), false};
    case 2:
        return {FLocais.Banco, anterior(FLocais.PreparacaoDoBanco, nomeBanco), false};
    case 3:
        return {FLocais.Pasta,
                anterior(FLocais.PreparacaoDaPasta, QFileInfo(FLocais.Pasta).fileName()), true};
    case 4:
        return {NovoBanco(), FLocais.Banco, false};
    default:
        return {NovaPasta(), FLocais.Pasta, true};
    }
}

// Gives the identity of what is at caminho. It gives none when any folder from the path's parent
// up to its staging folder is not a real folder, so a link inside a staging folder is never looked
// through. Paths outside the staging folders are looked up directly.
std::optional<TIdentidadeDeArquivo> TTrocaDeRestauracao::Ali(const QString &caminho) const {
    for (const QString &preparacao : {FLocais.PreparacaoDoBanco, FLocais.PreparacaoDaPasta}) {
        if (!caminho.startsWith(preparacao + QLatin1Char('/')))
            continue;
        for (QString pasta = Pai(caminho); pasta.size() >= preparacao.size(); pasta = Pai(pasta))
            if (!EhPastaReal(pasta))
                return std::nullopt;
    }
    return TIdentidadeDeArquivo::De(caminho);
}

// Classifies one step as done, not done, not planned, or uncertain, from what is at its source and
// destination. It uses three levels of evidence: existence only when there are no identities;
// types plus the recorded step when the staging folders no longer confirm the identities; and
// exact Mesma matches otherwise.
TTrocaDeRestauracao::TEstado TTrocaDeRestauracao::Estado(int passo) const {
    const TMovimento movimento = Movimento(passo);
    const std::optional<TIdentidadeDeArquivo> naOrigem = Ali(movimento.De);
    const std::optional<TIdentidadeDeArquivo> noDestino = Ali(movimento.Para);
    // Steps 4 and 5 move staged copies into the live places.
    const bool preparado = passo > 3;
    if (!FIdentidades) {
        // Only existence is known: a staged copy still staged was not moved,
        // and whether one was moved cannot be told.
        if (preparado)
            return naOrigem ? TEstado::NaoFeito : TEstado::Incerto;
        // Without identities, a move aside counts as done whenever its place in 'anterior' holds
        // something.
        if (noDestino)
            return TEstado::Feito;
        return naOrigem ? TEstado::NaoFeito : TEstado::NaoPlanejado;
    }
    // An empty entry means Trocar found nothing at the step's source, so the step never moved.
    const std::optional<TIdentidadeDeArquivo> &movido = (*FIdentidades)[passo - 1];
    if (!movido)
        return TEstado::NaoPlanejado;
    if (!IdentidadesConfiaveis()) {
        // Only where things are can be told, as with a journal without
        // identities: a staged move is never proven; a move aside is done
        // where "anterior" holds what it moved and its live place is empty
        // (or holds what a staged move, recorded, put there), and not done
        // where only its live place holds it and the journal does not yet
        // record it.
        const auto doTipo = [&](const std::optional<TIdentidadeDeArquivo> &ali) {
            return ali && ali->Tipo == movido->Tipo;
        };
        // A staged copy still in staging counts as not moved only when the recorded step is below
        // this one. Example: FPasso 3 with the copy at its source gives NaoFeito for step 4;
        // FPasso 4 in the same state gives Incerto.
        if (preparado)
            return doTipo(naOrigem) && passo > FPasso ? TEstado::NaoFeito : TEstado::Incerto;
        // Done when 'anterior' holds an item of the recorded type and the live place is empty, or
        // when the journal is past step 3, so that a staged copy may fill the live place.
        if (doTipo(noDestino) && (!naOrigem || FPasso > 3))
            return TEstado::Feito;
        if (doTipo(naOrigem) && !noDestino && passo > FPasso)
            return TEstado::NaoFeito;
        return TEstado::Incerto;
    }
    // Mesma ties the recorded item to what is found now; being of the same type is not enough.
    const bool estaNaOrigem = naOrigem && movido->Mesma(*naOrigem);
    const bool estaNoDestino = noDestino && movido->Mesma(*noDestino);
    if (preparado) {
        // Done only when the recorded item is at the live place and nothing is left at its staging
        // path.
        if (estaNoDestino && !naOrigem)
            return TEstado::Feito;
        // The live place holds the live data yet, nothing or an occupant.
        if (estaNaOrigem && !estaNoDestino)
            return TEstado::NaoFeito;
        return TEstado::Incerto;
    }
    // The live place is empty, taken by an occupant or by the staged copy.
    if (estaNoDestino)
        return TEstado::Feito;
    if (estaNaOrigem && !noDestino)
        return TEstado::NaoFeito;
    return TEstado::Incerto;
}

// Walks steps 1 to 5 through Estado, skipping unplanned ones, and builds the texts for the user
// plus three verdicts. Confere means no step is uncertain and the done moves form a prefix that
// ends at most one past the step recorded. TodasFeitas means every considered step is done.
// DadosNoLugar means no planned move aside is done or uncertain.
TTrocaDeRestauracao::TDiagnostico TTrocaDeRestauracao::Diagnosticar() const {
    TDiagnostico diagnostico;
    const bool confiaveis = IdentidadesConfiaveis();
    if (!confiaveis)
        diagnostico.Encontrado << QStringLiteral(
            "os números que identificam os arquivos mudaram desde que o diário foi gravado (o "
            "disco pode ter sido montado de novo)");
    // An undo puts the moves back from the last without recording it: the
    // moves done are always the first ones, up to the step recorded or the
    // move after it, whose record may not have been written.
    bool haNaoFeito = false;
    bool proximoVisto = false;
    for (int passo = 1; passo <= kUltimoPasso; ++passo) {
        const TEstado estado = Estado(passo);
        if (estado == TEstado::NaoPlanejado)
            continue;
        const TMovimento movimento = Movimento(passo);
        const QString &nome = kNomesDosMovidos[passo - 1];
        if (Concluida() && passo <= 3 && estado != TEstado::Feito && !Ali(movimento.Para)) {
            // A finished swap whose put-away was cut short: this part of the
            // replaced data is already away.
            diagnostico.DadosNoLugar = false;
            diagnostico.Encontrado
                << QStringLiteral("%1 não está mais em [%2]").arg(nome, movimento.Para);
            continue;
        }
        // Example: with FPasso 2 and steps 3 and 4 planned, step 3 may be done with its record
        // unwritten. Step 4 done would be past that allowance, so it clears Confere.
        const bool depoisDoProximo = passo > FPasso && proximoVisto;
        proximoVisto = proximoVisto || passo > FPasso;
        if (estado == TEstado::Incerto ||
            (estado == TEstado::Feito && (haNaoFeito || depoisDoProximo)))
            diagnostico.Confere = false;
        haNaoFeito = haNaoFeito || estado == TEstado::NaoFeito;
        diagnostico.TodasFeitas = diagnostico.TodasFeitas && estado == TEstado::Feito;
        // The user's data counts as in place only when every planned move aside is still not done.
        if (passo <= 3)
            diagnostico.DadosNoLugar = diagnostico.DadosNoLugar && estado == TEstado::NaoFeito;
        // The live source can hold the old data only when the step is past the record, and
        // 'anterior' only when the step is at most one past it. Example: with FPasso 1, an
        // uncertain step 2 lists both places that are occupied, and an uncertain step 3 lists only
        // its source.
        if (estado == TEstado::Incerto) {
            diagnostico.Encontrado << NaoComprovado(passo);
            // Only where the journal's step lets the data from before be.
            if (passo <= 3)
                for (const QString &lugar : {movimento.De, movimento.Para})
                    if ((lugar == movimento.De ? passo > FPasso : passo <= FPasso + 1) &&
                        Ali(lugar))
                        diagnostico.PossiveisAnteriores << lugar;
            continue;
        }
        // A done move leaves the data at its destination; a move not done leaves it at its source.
        const QString &onde = estado == TEstado::Feito ? movimento.Para : movimento.De;
        diagnostico.Encontrado << QStringLiteral("%1 está em [%2]").arg(nome, onde);
        if (passo <= 3)
            diagnostico.Anteriores << onde;
    }
    return diagnostico;
}

// False only when a staging folder with a recorded identity exists now with a different one. A
// missing record or a missing folder passes.
bool TTrocaDeRestauracao::IdentidadesConfiaveis() const {
    const QString preparacoes[] = {FLocais.PreparacaoDoBanco, FLocais.PreparacaoDaPasta};
    for (std::size_t i = 0; i < FPreparacoes.size(); ++i) {
        const std::optional<TIdentidadeDeArquivo> ali = TIdentidadeDeArquivo::De(preparacoes[i]);
        if (FPreparacoes[i] && ali && !FPreparacoes[i]->Mesma(*ali))
            return false;
    }
    return true;
}

// Example: with neither place occupied it says the item is at neither path; otherwise it lists the
// occupied places as not proven to hold the item.
QString TTrocaDeRestauracao::NaoComprovado(int passo) const {
    const TMovimento movimento = Movimento(passo);
    const QString &nome = kNomesDosMovidos[passo - 1];
    QStringList ocupados;
    for (const QString &lugar : {movimento.De, movimento.Para})
        if (Ali(lugar))
            ocupados << lugar;
    if (ocupados.isEmpty())
        return QStringLiteral("%1 não está em [%2] nem em [%3]")
            .arg(nome, movimento.De, movimento.Para);
    return QStringLiteral("não se comprova que o que está em [%1] seja %2")
        .arg(ocupados.join(QStringLiteral("] e em [")), nome);
}

// Syncs the files directly inside the staged folder (not the contents of its subfolders), the
// staged database and folder, the staging folders, and their parents, syncing each shared folder
// only once.
void TTrocaDeRestauracao::SincronizarPreparacao() {
    for (const QFileInfo &item : QDir(NovaPasta()).entryInfoList(kTodasAsEntradas)) {
        const std::optional<TIdentidadeDeArquivo> identidade =
            TIdentidadeDeArquivo::De(item.absoluteFilePath());
        if (identidade && identidade->Tipo == TIdentidadeDeArquivo::tiArquivo)
            FOperacoes->Sincronizar(item.absoluteFilePath());
    }
    FOperacoes->Sincronizar(NovoBanco());
    FOperacoes->Sincronizar(NovaPasta());
    FOperacoes->Sincronizar(FLocais.PreparacaoDaPasta);
    if (FLocais.PreparacaoDoBanco != FLocais.PreparacaoDaPasta)
        FOperacoes->Sincronizar(FLocais.PreparacaoDoBanco);
    // The staging folders' own names in the folders of the live data.
    FOperacoes->Sincronizar(Pai(FLocais.PreparacaoDaPasta));
    if (Pai(FLocais.PreparacaoDoBanco) != Pai(FLocais.PreparacaoDaPasta))
        FOperacoes->Sincronizar(Pai(FLocais.PreparacaoDoBanco));
}

void TTrocaDeRestauracao::Mover(const QString &de, const QString &para) {
    FOperacoes->Renomear(de, para);
    // The destination first: a power cut between the two syncs leaves the
    // item named in both folders, never in neither.
    FOperacoes->Sincronizar(Pai(para));
    // When both ends share a parent, a single sync covers them.
    if (Pai(de) != Pai(para))
        FOperacoes->Sincronizar(Pai(de));
}

// Records the identity at each step's source; steps 4 and 5 must exist. It writes the journal at
// step 0 with these identities and the staging folders' own. It then moves each planned step in
// order, recording the step after each move.
void TTrocaDeRestauracao::Trocar() {
    // The staged data must survive a power failure before the live data
    // leaves its place for it.
    SincronizarPreparacao();
    TIdentidades identidades;
    for (int passo = 1; passo <= kUltimoPasso; ++passo) {
        identidades[passo - 1] = Ali(Movimento(passo).De);
        // Steps 1 to 3 may be empty, for example when there is no '-journal' file. A missing
        // staged copy throws while the journal is still at step -1.
        if (passo > 3 && !identidades[passo - 1])
            throw EInOutError(QStringLiteral("A cópia preparada [%1] não foi encontrada.")
                                  .arg(Movimento(passo).De));
    }
    FIdentidades = identidades;
    FPreparacoes = {TIdentidadeDeArquivo::De(FLocais.PreparacaoDoBanco),
                    TIdentidadeDeArquivo::De(FLocais.PreparacaoDaPasta)};
    FPasso = 0;
    Gravar();
    for (int passo = 1; passo <= kUltimoPasso; ++passo) {
        // The live data moves aside only when it was there.
        if (!identidades[passo - 1])
            continue;
        const TMovimento movimento = Movimento(passo);
        FLogger->InfoFmt(movimento.EhPasta ? QStringLiteral("Renomeando a pasta [%s] para [%s].")
                                           : QStringLiteral("Renomeando arquivo [%s] para [%s]."),
                         {movimento.De, movimento.Para});
        Mover(movimento.De, movimento.Para);
        // Recorded after the move, so a crash between the two leaves the disk one step past the
        // record, which Diagnosticar allows.
        FPasso = passo;
        Gravar();
    }
}

// Acts only on a diagnosis that fits. The done moves are put back from the last to the first, so
// each staged copy leaves a live place before the old data returns to it. The journal is not
// rewritten during the undo.
void TTrocaDeRestauracao::Desfazer() {
    // Before step 0 nothing live moved; once resolved, the staging folders
    // may be partly discarded.
    if (!Iniciada() || Resolvida())
        return;
    const TDiagnostico diagnostico = Diagnosticar();
    if (!diagnostico.Confere)
        throw EInOutError(QStringLiteral("Os arquivos não conferem com o diário da restauração "
                                         "[%1]: %2.")
                              .arg(Diario(), diagnostico.Encontrado.join(QStringLiteral("; "))));
    // The states are taken before any move back, since moving changes what Estado would find.
    std::array<TEstado, kUltimoPasso> estados{};
    for (int passo = 1; passo <= kUltimoPasso; ++passo)
        estados[passo - 1] = Estado(passo);
    // Made only when a live place was taken meanwhile.
    std::optional<TDadosSubstituidos> ocupantes;
    for (int passo = kUltimoPasso; passo >= 1; --passo) {
        if (estados[passo - 1] != TEstado::Feito)
            continue;
        const TMovimento movimento = Movimento(passo);
        if (passo <= 3 && Ali(movimento.De)) {
            // The user's data is in "anterior"; what holds its live place
            // came after the move (a database a reconnect created, say) and
            // goes aside instead, so that it never hides the user's data.
            FLogger->WarnFmt(QStringLiteral("O lugar de [%s] foi ocupado depois que os dados "
                                            "anteriores saíram dele; o que o ocupa será guardado "
                                            "à parte."),
                             {movimento.De});
            // Made once, beside the database, on the first occupied place found.
            if (!ocupantes)
                ocupantes.emplace(Pai(FLocais.Banco), *FLogger, *FOperacoes);
            ocupantes->GuardarNaPasta(movimento.De);
        }
        FLogger->InfoFmt(movimento.EhPasta ? QStringLiteral("Renomeando a pasta [%s] para [%s].")
                                           : QStringLiteral("Renomeando o arquivo [%s] para [%s]."),
                         {movimento.Para, movimento.De});
        Mover(movimento.Para, movimento.De);
    }
}

// Goes on only when every planned move is proven done. It syncs the live parents, the staging
// folders and any real 'anterior', then hands each move-aside destination that still exists to
// substituidos.
void TTrocaDeRestauracao::Concluir(TDadosSubstituidos &substituidos) {
    const TDiagnostico diagnostico = Diagnosticar();
    if (!diagnostico.Confere || !diagnostico.TodasFeitas)
        throw EInOutError(QStringLiteral("Os dados restaurados não estão comprovadamente no "
                                         "lugar: %1.")
                              .arg(diagnostico.Encontrado.join(QStringLiteral("; "))));
    // What the moves changed reaches the disk before the data they replaced
    // is put away.
    QStringList pastas{Pai(FLocais.Banco), Pai(FLocais.Pasta), FLocais.PreparacaoDoBanco,
                       FLocais.PreparacaoDaPasta};
    for (const QString &preparacao : {FLocais.PreparacaoDoBanco, FLocais.PreparacaoDaPasta})
        if (EhPastaReal(QDir(preparacao).filePath(kAnterior)))
            pastas << QDir(preparacao).filePath(kAnterior);
    pastas.removeDuplicates();
    for (const QString &pasta : pastas)
        FOperacoes->Sincronizar(pasta);
    // Order: the evaluations folder, then the database, then its '-journal' file.
    for (const int passo : {3, 2, 1}) {
        const QString anterior = Movimento(passo).Para;
        if (Ali(anterior))
            substituidos.Guardar(anterior);
    }
}

// Each real, non-empty 'anterior' is listed once, even when both staging paths are the same
// folder.
QStringList TTrocaDeRestauracao::AnterioresComDados() const {
    QStringList anteriores;
    for (const QString &preparacao : {FLocais.PreparacaoDoBanco, FLocais.PreparacaoDaPasta}) {
        const QString anterior = QDir(preparacao).filePath(kAnterior);
        if (EhPastaReal(anterior) && !QDir(anterior).isEmpty(kTodasAsEntradas) &&
            !anteriores.contains(anterior))
            anteriores << anterior;
    }
    return anteriores;
}

// Only the staged database and folder paths can qualify. With identities, the staging identities
// must be trusted and the recorded item must still be at the path. Without identities, only copies
// staged in this run count, judged by type alone.
bool TTrocaDeRestauracao::EhCopiaPreparada(const QString &caminho) const {
    const int passo = caminho == NovoBanco() ? 4 : caminho == NovaPasta() ? 5 : 0;
    if (passo == 0)
        return false;
    if (FIdentidades)
        return IdentidadesConfiaveis() && (*FIdentidades)[passo - 1] &&
               (*FIdentidades)[passo - 1]->EstaEm(caminho);
    if (!FPreparadaNestaExecucao)
        return false;
    const std::optional<TIdentidadeDeArquivo> identidade = TIdentidadeDeArquivo::De(caminho);
    return identidade && identidade->Tipo == (passo == 4 ? TIdentidadeDeArquivo::tiArquivo
                                                         : TIdentidadeDeArquivo::tiPasta);
}

// Records the resolved step before discarding, so a crash during the discard is read at the next
// start as already resolved. The journal is removed last, and a failure there only logs a warning.
void TTrocaDeRestauracao::Encerrar() {
    FPasso = kResolvida;
    Gravar();
    TDadosSubstituidos substituidos(Pai(FLocais.Banco), *FLogger, *FOperacoes);
    const auto copiaPreparada = [this](const QString &caminho) {
        return EhCopiaPreparada(caminho);
    };
    DescartarPasta(FLocais.PreparacaoDoBanco, substituidos, *FLogger, copiaPreparada);
    if (FLocais.PreparacaoDaPasta != FLocais.PreparacaoDoBanco)
        DescartarPasta(FLocais.PreparacaoDaPasta, substituidos, *FLogger, copiaPreparada);
    try {
        FOperacoes->Remover(Diario());
        FOperacoes->Sincronizar(FProgramFolder);
    } catch (const std::exception &) {
        FLogger->WarnFmt(QStringLiteral("Não foi possível excluir o arquivo [%s]."), {Diario()});
    }
}

// Removes any leftover '.novo', writes it, syncs it, renames it over the journal, and syncs the
// program folder so the rename itself survives a power cut. Moves with no identity are written as
// null, which Ler skips.
void TTrocaDeRestauracao::Gravar() {
    QJsonObject json{{kBanco, FLocais.Banco},
                     {kPasta, FLocais.Pasta},
                     {kPreparacaoDoBanco, FLocais.PreparacaoDoBanco},
                     {kPreparacaoDaPasta, FLocais.PreparacaoDaPasta},
                     {kPasso, FPasso}};
    if (FIdentidades) {
        QJsonObject identidades;
        for (int i = 0; i < kUltimoPasso; ++i)
            identidades.insert(kMovidos[i],
                               (*FIdentidades)[i] ? (*FIdentidades)[i]->ParaJson() : QJsonValue());
        for (std::size_t i = 0; i < FPreparacoes.size(); ++i)
            if (FPreparacoes[i])
                identidades.insert(kPreparacoes[i], FPreparacoes[i]->ParaJson());
        json.insert(kIdentidades, identidades);
    }
    const QString novo = NovoDiario(FProgramFolder);
    // What a write cut short left.
    FOperacoes->Remover(novo);
    FOperacoes->Gravar(novo, QJsonDocument(json).toJson());
    FOperacoes->Sincronizar(novo);
    FOperacoes->Renomear(novo, Diario());
    FOperacoes->Sincronizar(FProgramFolder);
}
