/*
 * Runs a restore in the order ExecutarAntes, ExecutarOperacao, ExecutarDepois. Restaurar reads the
 * archive's entries, Planejar turns them into a checked plan, and the total size is compared with
 * the free space. After that, TTrocaDeRestauracao receives the extraction, the staged database is
 * checked and the swap is made. Any failure up to the swap goes through DesfazerTroca. Once the
 * swap is done, the data it replaced is handed to TDadosSubstituidos. FTrocaPendente and
 * FTrocaConcluida record how far a failed run got, and ExecutarOperacao uses them to choose
 * between rethrowing and showing a message.
 */
#include "Infra/TProcessoRestore.h"

#include <cstdint>
#include <exception>
#include <optional>
#include <utility>
#include <vector>

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

#include "App/IConfiguracaoService.h"
#include "Domain/Model/AppExceptions.h"
#include "Domain/Model/ILoggerService.h"
#include "Infra/ERestauracaoNaoDesfeita.h"
#include "Infra/IFileDialogs.h"
#include "Infra/IFormularioProgresso.h"
#include "Infra/IMessageBox.h"
#include "Infra/Repository/TDAOConnectionWithMigration.h"
#include "Infra/TDadosSubstituidos.h"
#include "Infra/TTrocaDeRestauracao.h"
#include "Infra/TZipReader.h"

namespace {

// Turns byte counts into the MB shown in messages.
const std::uint64_t kMiB = 1024 * 1024;

// An entry's place in the restored data.
struct TDestino {
    // Points into the vector passed to Planejar, so that vector must outlive the plan.
    const TZipEntry *Entrada;
    // Chooses both the destination and which limit applies.
    bool EhBanco;
    // Relative to the staging folder of its kind: the database's file name,
    // or the folder's name followed by the image's name.
    QString Nome;
};

[[noreturn]] void RecusarEntrada(const QString &nome) {
    throw EAppBusinessException(QStringLiteral("O arquivo de backup contém uma entrada inválida [%1].").arg(nome));
}

// Maps every entry to the database or to a plain file of the evaluations
// folder; anything else refuses the archive before anything is written.
std::vector<TDestino> Planejar(const std::vector<TZipEntry> &entradas, const QString &entradaBanco,
                               const QString &entradaPasta, const TLimitesDaRestauracao &limites) {
    std::vector<TDestino> plano;
    bool temBanco = false;
    const QString prefixo = entradaPasta + QLatin1Char('/');
    for (const TZipEntry &entrada : entradas) {
        const QString &nome = entrada.Name;
        // Refuses entries flagged IsSpecial, absolute names and names with any ".." component. For
        // example, "x/../../y" splits into parts that include "..".
        if (entrada.IsSpecial || nome.startsWith(QLatin1Char('/')) ||
            nome.split(QLatin1Char('/')).contains(QStringLiteral("..")))
            RecusarEntrada(nome);
        // Directory entries add nothing to the plan: the staging folder is created in Restaurar.
        // Only prefixes of the folder path or of the database name pass. With the prefix "A/B/",
        // the entries "A/" and "A/B/" pass and "C/" is refused.
        if (entrada.IsDirectory) {
            // Folders that lead to what is restored, as archivers store them.
            if (!prefixo.startsWith(nome) && !entradaBanco.startsWith(nome))
                RecusarEntrada(nome);
            continue;
        }
        if (nome == entradaBanco) {
            temBanco = true;
            plano.push_back({&entrada, true, QFileInfo(entradaBanco).fileName()});
            continue;
        }
        // With the prefix "P/", "P/a.png" yields "a.png" and is accepted. "P/sub/a.png", "P/",
        // "P/." and names outside "P/" are refused.
        const QString arquivo = nome.mid(prefixo.size());
        if (!nome.startsWith(prefixo) || arquivo.isEmpty() || arquivo.contains(QLatin1Char('/')) ||
            arquivo == QLatin1String("."))
            RecusarEntrada(nome);
        // The last component of the folder entry is joined to the image name, so "X/P" with
        // "a.png" gives "P/a.png". Restaurar later resolves this against PreparacaoDaPasta.
        plano.push_back({&entrada, false, QFileInfo(entradaPasta).fileName() + QLatin1Char('/') + arquivo});
    }
    if (!temBanco)
        throw EAppBusinessException(
            QStringLiteral("O arquivo de backup não contém o banco de dados [%1].").arg(entradaBanco));
    // The extraction holds each entry to its declared size.
    for (const TDestino &destino : plano) {
        const std::uint64_t maximo = destino.EhBanco ? limites.Banco : limites.Arquivo;
        if (destino.Entrada->Size > maximo)
            throw EAppBusinessException(
                QStringLiteral(
                    "Arquivo de backup inválido: a entrada [%1] excede o tamanho máximo de %2 MB.")
                    .arg(destino.Entrada->Name)
                    .arg(maximo / kMiB));
    }
    return plano;
}

// The declared sizes and a margin must fit in the free space of every
// disk that receives the staged data.
void VerificarEspacoLivre(const std::vector<TDestino> &plano, const QStringList &pastas,
                          std::uint64_t margem) {
    // Starts from the margin: 64 MiB plus entries of 300 MiB needs 364 MiB.
    std::uint64_t necessario = margem;
    for (const TDestino &destino : plano)
        necessario += destino.Entrada->Size;
    // Each folder must have room for the whole total on its own, which also covers the two folders
    // being on separate disks.
    for (const QString &pasta : pastas) {
        const qint64 livre = QStorageInfo(pasta).bytesAvailable();
        // A negative value, meaning the space is unknown, refuses the restore. The MB shown is
        // rounded up, so 1.5 MiB shows as 2.
        if (livre < 0 || static_cast<std::uint64_t>(livre) < necessario)
            throw EAppBusinessException(
                QStringLiteral(
                    "Espaço livre insuficiente para restaurar o backup: são necessários %1 MB.")
                    .arg((necessario + kMiB - 1) / kMiB));
    }
}

// The text of a failure caught as anything.
QString Mensagem(const std::exception_ptr &falha) {
    // Rethrows the captured failure only to read its text; a failure that is not a std::exception
    // gets a fixed text.
    try {
        std::rethrow_exception(falha);
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("Exceção desconhecida.");
    }
}

} // namespace

TProcessoRestore::TProcessoRestore(IFormularioProgresso &formularioProgresso,
                                   IFileDialogs &dialogos, std::shared_ptr<IMessageBox> mensagens,
                                   std::shared_ptr<ILoggerService> logger,
                                   std::shared_ptr<IConfiguracaoService> configuracaoService,
                                   std::shared_ptr<IUtilityService> utilityService,
                                   QString programFolder, int versaoRequerida,
                                   TLimitesDaRestauracao limites,
                                   std::shared_ptr<IOperacoesDeArquivo> operacoes)
    : TAbstractProcessoBackupRestore(formularioProgresso, dialogos, std::move(mensagens),
                                     std::move(logger), std::move(configuracaoService),
                                     std::move(utilityService), std::move(programFolder),
                                     std::move(operacoes)),
      FVersaoRequerida(versaoRequerida), FLimites(limites) {
}

// Returns false when the dialog is cancelled, when the name is invalid or when the answer is
// anything but rmSim. Only a true result lets the operation run.
bool TProcessoRestore::ExecutarAntes() {
    Logger().Info(QStringLiteral("Iniciando restore..."));
    const std::optional<QString> escolhido =
        Dialogos().OpenFileName(QStringLiteral("Escolha o arquivo de backup a ser restaurado"),
                                ConfiguracaoService().Value().DirUltimoBackup, kFiltro, kExtensao);
    if (!escolhido)
        return false;
    FNomeArquivoBackup = *escolhido;
    if (!NomeArquivoValido())
        return false;
    const int resposta = Mensagens().Exibir(
        QStringLiteral("Ao restaurar um arquivo de backup, suas correções atuais serão perdidas e sobrepostas pelas "
                       "salvas nesse arquivo que você está recuperando.\n\nVocê confirma a restauração desse "
                       "arquivo?"),
        tmConfirmacao, bmSimNao, bpSegundo);
    if (resposta != rmSim)
        return false;
    FormularioProgresso().SetMensagem(QStringLiteral("Aguarde até que a Restauração seja concluída..."));
    FormularioProgresso().SetProgresso(0);
    return true;
}

void TProcessoRestore::ExecutarOperacao() {
    try {
        const TGuardados guardados = Restaurar();
        // A non-empty result means the restore date was not saved; its text is added to the final
        // message.
        const QString naoGravada = SalvarConfiguracao(
            [](TConfiguracao &config) { config.DataUltimoRestore = QDateTime::currentDateTime(); });
        Logger().Info(QStringLiteral("Processo de restore concluido."));
        QString mensagem =
            QStringLiteral("Processo de restauração da cópia de segurança finalizado!");
        // With no folder named, everything went to the trash.
        if (!guardados.Pastas.isEmpty()) {
            mensagem += QStringLiteral(" Os dados substituídos foram guardados em [%1].")
                            .arg(guardados.Pastas.join(QStringLiteral("] e [")));
            if (guardados.Lixeira)
                mensagem += QStringLiteral(" Parte deles foi enviada para a lixeira.");
        }
        if (!naoGravada.isEmpty())
            mensagem += QStringLiteral("\n\nA data desta restauração não foi registrada. ") + naoGravada;
        Mensagens().Exibir(mensagem, tmInformacao, bmOK, bpPrimeiro);
    } catch (const std::exception &e) {
        const QString mensagem = QString::fromUtf8(e.what());
        Logger().ErrorFmt(QStringLiteral("Falha ao realizar o restore. Mensagem de erro [%s]."), {mensagem});
        // With the swap pending the program must end: the exception handler
        // shows the message and ends it.
        if (FTrocaPendente)
            throw;
        // The user must know which data is in place to go on working.
        const QString dados =
            FTrocaConcluida ? QStringLiteral("Os dados da cópia de segurança já foram restaurados.")
                            : QStringLiteral("Os dados anteriores continuam no lugar.");
        Mensagens().Exibir(
            QStringLiteral("Falha ao realizar a restauração da cópia de segurança! ") + mensagem +
                QStringLiteral("\n\n") + dados,
            tmErro, bmOK, bpPrimeiro);
    }
}

// The order matters: the plan, the space check and the staged database check all come before
// Trocar, so a bad archive never touches live data.
TProcessoRestore::TGuardados TProcessoRestore::Restaurar() {
    const TLocais locais = Locais();
    Logger().InfoFmt(QStringLiteral("Realizando o restore do arquivo: [%s]."), {FNomeArquivoBackup});
    Logger().InfoFmt(QStringLiteral("Utilizando o diretorio base: [%s]."), {Base()});
    // Lives until the end, since the plan's entry pointers and every extraction use it.
    const TZipReader zip(FNomeArquivoBackup);
    const std::vector<TDestino> plano =
        Planejar(zip.Entries(), locais.EntradaBanco, locais.EntradaPasta, FLimites);
    const QString banco = QFileInfo(locais.Banco).absoluteFilePath();
    const QString pasta = QFileInfo(locais.Pasta).absoluteFilePath();
    // The staging data lies beside the live data, so the parents of the database and of the folder
    // are checked.
    VerificarEspacoLivre(plano, {QFileInfo(banco).absolutePath(), QFileInfo(pasta).absolutePath()},
                         FLimites.MargemLivre);

    // From here on, every failure before the swap goes through DesfazerTroca.
    TTrocaDeRestauracao troca =
        TTrocaDeRestauracao::Iniciar(Base(), banco, pasta, Logger(), Operacoes());
    try {
        const QString novaPasta = troca.NovaPasta();
        // An archive without images gives an empty evaluations folder.
        if (!QDir().mkdir(novaPasta,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner))
            throw EInOutError(
                QStringLiteral("Não foi possível criar a pasta [%1].").arg(novaPasta));
        Logger().Info(QStringLiteral("Extraindo os arquivos..."));
        std::uint64_t total = 0;
        for (const TDestino &destino : plano)
            total += destino.Entrada->Size;
        std::uint64_t extraidos = 0;
        // Shows extracted bytes as a percentage: with 200 MiB in total, 50 MiB gives 25. A total
        // of 0 shows 100 instead of dividing by zero.
        const auto progresso = [&](std::uint64_t bytes) {
            extraidos += bytes;
            FormularioProgresso().SetProgresso(
                total == 0 ? 100 : static_cast<int>(extraidos * 100 / total));
        };
        for (const TDestino &destino : plano)
            zip.Extract(*destino.Entrada,
                        destino.EhBanco
                            ? troca.NovoBanco()
                            : QDir(troca.Locais().PreparacaoDaPasta).filePath(destino.Nome),
                        progresso);
        // Comes before Trocar, so a damaged database, or one too new for this program, never
        // replaces the live one.
        VerificarBanco(troca.NovoBanco());
        troca.Trocar();
    } catch (...) {
        // Rethrows the original failure. When the undo fails, ERestauracaoNaoDesfeita takes its
        // place.
        DesfazerTroca(troca, std::current_exception());
        throw;
    }
    // Set only once Trocar returned, so a failure message from here on says the archive's data is
    // in place.
    FTrocaConcluida = true;

    TDadosSubstituidos substituidos(QFileInfo(banco).absolutePath(), Logger(), Operacoes());
    // Failures here are logged, not raised, so the restore is still reported as done.
    try {
        troca.Concluir(substituidos);
        troca.Encerrar();
    } catch (const std::exception &e) {
        // The restored data is in place; the journal stays, so the next start
        // puts away what is still in the staging folder.
        Logger().ErrorFmt(QStringLiteral("Falha ao guardar os dados substituídos. Mensagem [%s]."),
                          {QString::fromUtf8(e.what())});
    }
    // The dated folder of TDadosSubstituidos, if there is one, comes first in the list.
    TGuardados guardados{troca.AnterioresComDados(), substituidos.Lixeira()};
    if (!substituidos.Pasta().isEmpty())
        guardados.Pastas.prepend(substituidos.Pasta());
    return guardados;
}

// Encerrar is attempted only after Desfazer succeeded; a failure of Encerrar is only logged.
void TProcessoRestore::DesfazerTroca(TTrocaDeRestauracao &troca, const std::exception_ptr &falha) {
    try {
        troca.Desfazer();
    } catch (const std::exception &e) {
        // The journal stays: the next start puts the old data back.
        FTrocaPendente = true;
        // Carries falha, so the first cause travels with the new exception.
        throw ERestauracaoNaoDesfeita(
            // Three paragraphs, so that the box shows what failed apart from
            // what happens next.
            QStringLiteral("Falha ao realizar a restauração da cópia de segurança! %1\n\nNão "
                           "foi possível recolocar os dados anteriores no lugar: %2\n\nO Wumo "
                           "será fechado; ao ser aberto novamente, ele recoloca os dados "
                           "anteriores no lugar.")
                .arg(Mensagem(falha), QString::fromUtf8(e.what())),
            falha);
    }
    try {
        troca.Encerrar();
    } catch (const std::exception &e) {
        // The old data is back in place; the journal left makes the next
        // start discard the staging folders.
        Logger().WarnFmt(QStringLiteral("A restauração foi desfeita; suas pastas serão descartadas "
                                        "quando o Wumo for aberto novamente. Mensagem [%s]."),
                         {QString::fromUtf8(e.what())});
    }
}

// Gives a reason only while an undo is pending; otherwise nothing stops the database from opening.
std::optional<QString> TProcessoRestore::MotivoParaNaoAbrirBancoDeDados() const {
    if (!FTrocaPendente)
        return std::nullopt;
    return QStringLiteral("a restauração fica pendente até o Wumo ser aberto novamente.");
}

// Opened read-only, so the check does not change the staged file. It raises on a failed quick
// check, on a missing Versao.NumVersao column or on a version above FVersaoRequerida; older
// versions pass.
void TProcessoRestore::VerificarBanco(const QString &arquivo) const {
    TDAOConnection conexao(SqliteOpenMode::ReadOnly);
    conexao.SetDatabase(arquivo);
    conexao.Connect();
    if (!TDAOConnectionWithMigration::PassesQuickCheck(conexao.Connection()))
        throw EAppBusinessException(QStringLiteral("O banco de dados do arquivo de backup está danificado."));
    if (!conexao.ColumnExists(QStringLiteral("Versao"), QStringLiteral("NumVersao")))
        throw EAppBusinessException(QStringLiteral("O arquivo de backup não contém um banco de dados do Wumo."));
    const int versao = conexao.GetModelVersion();
    if (versao > FVersaoRequerida)
        throw EAppBusinessException(
            QStringLiteral("O banco de dados do arquivo de backup tem a versão [%1], mais nova que a versão [%2] "
                           "deste programa.")
                .arg(versao)
                .arg(FVersaoRequerida));
    // Reached only when every check passed; Trocar moves this file right after.
    conexao.Disconnect();
}

void TProcessoRestore::ExecutarDepois() { Logger().Info(QStringLiteral("Restore finalizado.")); }
