#include "Infra/TProcessoRestore.h"

#include <optional>
#include <utility>
#include <vector>

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include "App/IConfiguracaoService.h"
#include "Domain/Model/AppExceptions.h"
#include "Domain/Model/ILoggerService.h"
#include "Infra/IFileDialogs.h"
#include "Infra/IFormularioProgresso.h"
#include "Infra/IMessageBox.h"
#include "Infra/RenomearArquivo.h"
#include "Infra/Repository/TDAOConnectionWithMigration.h"
#include "Infra/TZipReader.h"

namespace {

const QString kAnterior = QStringLiteral("anterior");

QString Journal(const QString &banco) { return banco + QStringLiteral("-journal"); }

// An entry's place in the restored data.
struct TDestino {
    const TZipEntry *Entrada;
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
                               const QString &entradaPasta) {
    std::vector<TDestino> plano;
    bool temBanco = false;
    const QString prefixo = entradaPasta + QLatin1Char('/');
    for (const TZipEntry &entrada : entradas) {
        const QString &nome = entrada.Name;
        if (entrada.IsSpecial || nome.startsWith(QLatin1Char('/')) ||
            nome.split(QLatin1Char('/')).contains(QStringLiteral("..")))
            RecusarEntrada(nome);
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
        const QString arquivo = nome.mid(prefixo.size());
        if (!nome.startsWith(prefixo) || arquivo.isEmpty() || arquivo.contains(QLatin1Char('/')) ||
            arquivo == QLatin1String("."))
            RecusarEntrada(nome);
        plano.push_back({&entrada, false, QFileInfo(entradaPasta).fileName() + QLatin1Char('/') + arquivo});
    }
    if (!temBanco)
        throw EAppBusinessException(
            QStringLiteral("O arquivo de backup não contém o banco de dados [%1].").arg(entradaBanco));
    return plano;
}

// A staging folder beside live data, readable by its owner only; it goes
// with everything in it unless Manter is asked for.
class TAreaDeTrabalho {
public:
    explicit TAreaDeTrabalho(const QString &pasta)
        : FDir(pasta + QStringLiteral("/.wumo-restauracao-XXXXXX")) {
        if (!FDir.isValid() || !QDir(FDir.path()).mkdir(kAnterior))
            throw EInOutError(QStringLiteral("Não foi possível criar uma pasta em [%1]: %2")
                                  .arg(pasta, FDir.errorString()));
    }

    QString Novo(const QString &nome) const { return FDir.filePath(nome); }
    QString Anterior(const QString &nome) const { return FDir.filePath(kAnterior + QLatin1Char('/') + nome); }
    QString Caminho() const { return FDir.path(); }
    void Manter() { FDir.setAutoRemove(false); }

private:
    QTemporaryDir FDir;
};

// Renames, each checked and logged, remembered so that they can be put back.
class TMovimentos {
public:
    explicit TMovimentos(ILoggerService &logger) : FLogger(logger) {}

    void Mover(const QString &de, const QString &para, bool pasta) {
        FLogger.InfoFmt(pasta ? QStringLiteral("Renomeando a pasta [%s] para [%s].")
                              : QStringLiteral("Renomeando arquivo [%s] para [%s]."),
                        {de, para});
        RenomearArquivo(de, para);
        FFeitos.push_back({de, para, pasta});
    }

    // Puts every move back, the last first; true when all went back.
    bool Desfazer() {
        bool tudo = true;
        for (auto it = FFeitos.rbegin(); it != FFeitos.rend(); ++it) {
            FLogger.InfoFmt(it->Pasta ? QStringLiteral("Renomeando a pasta [%s] para [%s].")
                                      : QStringLiteral("Renomeando o arquivo [%s] para [%s]."),
                            {it->Para, it->De});
            try {
                RenomearArquivo(it->Para, it->De);
            } catch (const std::exception &e) {
                FLogger.Error(QString::fromUtf8(e.what()));
                tudo = false;
            }
        }
        FFeitos.clear();
        return tudo;
    }

private:
    struct TMovimento {
        QString De;
        QString Para;
        bool Pasta;
    };

    ILoggerService &FLogger;
    std::vector<TMovimento> FFeitos;
};

} // namespace

TProcessoRestore::TProcessoRestore(IFormularioProgresso &formularioProgresso, IFileDialogs &dialogos,
                                   std::shared_ptr<IMessageBox> mensagens, std::shared_ptr<ILoggerService> logger,
                                   std::shared_ptr<IConfiguracaoService> configuracaoService,
                                   std::shared_ptr<IUtilityService> utilityService, QString programFolder,
                                   int versaoRequerida)
    : TAbstractProcessoBackupRestore(formularioProgresso, dialogos, std::move(mensagens), std::move(logger),
                                     std::move(configuracaoService), std::move(utilityService),
                                     std::move(programFolder)),
      FVersaoRequerida(versaoRequerida) {}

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
        Restaurar();
        ConfiguracaoService().Value().DataUltimoRestore = QDateTime::currentDateTime();
        SalvarConfiguracao();
        Logger().Info(QStringLiteral("Processo de restore concluido."));
        Mensagens().Exibir(QStringLiteral("Processo de restauração da cópia de segurança finalizado!"), tmInformacao,
                           bmOK, bpPrimeiro);
    } catch (const std::exception &e) {
        const QString mensagem = QString::fromUtf8(e.what());
        Logger().ErrorFmt(QStringLiteral("Falha ao realizar o restore. Mensagem de erro [%s]."), {mensagem});
        Mensagens().Exibir(QStringLiteral("Falha ao realizar a restauração da cópia de segurança! ") + mensagem,
                           tmErro, bmOK, bpPrimeiro);
    }
}

void TProcessoRestore::Restaurar() {
    const TLocais locais = Locais();
    Logger().InfoFmt(QStringLiteral("Realizando o restore do arquivo: [%s]."), {FNomeArquivoBackup});
    Logger().InfoFmt(QStringLiteral("Utilizando o diretorio base: [%s]."), {Base()});
    const TZipReader zip(FNomeArquivoBackup);
    const std::vector<TDestino> plano = Planejar(zip.Entries(), locais.EntradaBanco, locais.EntradaPasta);

    // Staging beside the live data, so that every move is a rename on one
    // file system.
    const QString pastaDoBanco = QFileInfo(locais.Banco).absolutePath();
    const QString paiDaPasta = QFileInfo(locais.Pasta).absolutePath();
    TAreaDeTrabalho areaDoBanco(pastaDoBanco);
    std::optional<TAreaDeTrabalho> areaPropriaDaPasta;
    if (paiDaPasta != pastaDoBanco)
        areaPropriaDaPasta.emplace(paiDaPasta);
    TAreaDeTrabalho &areaDaPasta = areaPropriaDaPasta ? *areaPropriaDaPasta : areaDoBanco;

    const QString nomeBanco = QFileInfo(locais.Banco).fileName();
    const QString nomePasta = QFileInfo(locais.Pasta).fileName();
    const QString novoBanco = areaDoBanco.Novo(nomeBanco);
    const QString novaPasta = areaDaPasta.Novo(nomePasta);
    // An archive without images gives an empty evaluations folder.
    if (!QDir().mkdir(novaPasta, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner))
        throw EInOutError(QStringLiteral("Não foi possível criar a pasta [%1].").arg(novaPasta));

    Logger().Info(QStringLiteral("Extraindo os arquivos..."));
    std::uint64_t total = 0;
    for (const TDestino &destino : plano)
        total += destino.Entrada->Size;
    std::uint64_t extraidos = 0;
    const auto progresso = [&](std::uint64_t bytes) {
        extraidos += bytes;
        FormularioProgresso().SetProgresso(total == 0 ? 100 : static_cast<int>(extraidos * 100 / total));
    };
    for (const TDestino &destino : plano)
        zip.Extract(*destino.Entrada, destino.EhBanco ? novoBanco : areaDaPasta.Novo(destino.Nome), progresso);
    VerificarBanco(novoBanco);

    TMovimentos movimentos(Logger());
    try {
        if (QFileInfo::exists(Journal(locais.Banco)))
            movimentos.Mover(Journal(locais.Banco), areaDoBanco.Anterior(nomeBanco + QStringLiteral("-journal")),
                             false);
        if (QFileInfo::exists(locais.Banco))
            movimentos.Mover(locais.Banco, areaDoBanco.Anterior(nomeBanco), false);
        if (QFileInfo::exists(locais.Pasta))
            movimentos.Mover(locais.Pasta, areaDaPasta.Anterior(nomePasta), true);
        movimentos.Mover(novoBanco, locais.Banco, false);
        movimentos.Mover(novaPasta, locais.Pasta, true);
    } catch (...) {
        if (!movimentos.Desfazer()) {
            // What could not be put back stays in the staging folders.
            areaDoBanco.Manter();
            areaDaPasta.Manter();
            Logger().ErrorFmt(QStringLiteral("Os dados anteriores estão em [%s] e [%s]."),
                              {areaDoBanco.Caminho(), areaDaPasta.Caminho()});
        }
        throw;
    }

    // The old data goes to the trash; what cannot go there stays in the
    // staging folder, never deleted.
    const auto descartar = [&](TAreaDeTrabalho &area, const QString &nome, bool pasta) {
        const QString caminho = area.Anterior(nome);
        if (!QFileInfo::exists(caminho))
            return;
        Logger().InfoFmt(pasta ? QStringLiteral("Excluindo a pasta [%s].") : QStringLiteral("Excluindo o arquivo [%s]."),
                         {caminho});
        if (!QFile::moveToTrash(caminho)) {
            area.Manter();
            Logger().WarnFmt(QStringLiteral("Não foi possível enviar [%s] para a lixeira."), {caminho});
        }
    };
    descartar(areaDaPasta, nomePasta, true);
    descartar(areaDoBanco, nomeBanco, false);
    descartar(areaDoBanco, nomeBanco + QStringLiteral("-journal"), false);
}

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
    conexao.Disconnect();
}

void TProcessoRestore::ExecutarDepois() { Logger().Info(QStringLiteral("Restore finalizado.")); }
