/*
 * Reconciles the evaluations folder with the sheet rows at start-up. Executar lists the files
 * directly in the folder and in its kPastaRecuperadas subfolder. It reads the file names the rows
 * hold only when either list has something in it. It then handles the folder files first and the
 * set-aside files second, each inside its own try, so one failure is logged by naoTratado and the
 * rest still run. Paths come from the configuration service, renames go through
 * IOperacoesDeArquivo, and three counters feed the closing log line.
 */
#include "Infra/TRecuperacaoDeImagens.h"

#include <utility>

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QStringList>

#include "App/ArquivosDeImagem.h"
#include "App/IConfiguracaoService.h"
#include "App/IOperacoesDeArquivo.h"
#include "App/Repository/IDAOFacade.h"
#include "App/TConfiguracao.h"
#include "Domain/Model/ILoggerService.h"
#include "Infra/ArquivosDaPasta.h"

TRecuperacaoDeImagens::TRecuperacaoDeImagens(
    std::shared_ptr<IDAOFacade> daoFacade,
    std::shared_ptr<IConfiguracaoService> configuracaoService,
    std::shared_ptr<IOperacoesDeArquivo> operacoes, std::shared_ptr<ILoggerService> logger)
    : FDAOFacade(std::move(daoFacade)), FConfiguracaoService(std::move(configuracaoService)),
      FOperacoes(std::move(operacoes)), FLogger(std::move(logger)) {
}

void TRecuperacaoDeImagens::Executar(bool bancoCriado) {
    const QString pasta = FConfiguracaoService->Value().DirAvaliacao;
    // When this start created the database, its rows name no file, and matching them would move
    // every sheet image away; the run therefore stops before listing anything.
    if (bancoCriado) {
        FLogger->Info(QStringLiteral("Recuperação de imagens: o banco de dados foi criado nesta "
                                     "abertura e não nomeia os arquivos da pasta [%1]; nada é "
                                     "movido.")
                          .arg(pasta));
        return;
    }
    // This listing is outside any try, so a failure here leaves Executar with nothing moved.
    const QStringList arquivos = ArquivosDaPasta(pasta);
    const QString recuperadas = QDir(pasta).filePath(kPastaRecuperadas);
    const auto naoTratado = [this](const QString &nome, const std::exception &erro) {
        FLogger->Warn(QStringLiteral("Recuperação de imagens: [%1] não pôde ser tratado e fica "
                                     "para a próxima abertura do programa. %2")
                          .arg(nome, QString::fromUtf8(erro.what())));
    };
    QStringList guardadas;
    // The set-aside folder may not exist yet. A failure to list it is logged, and the run goes on
    // as if it held nothing.
    if (QFileInfo(recuperadas).isDir()) {
        try {
            guardadas = ArquivosDaPasta(recuperadas);
        } catch (const std::exception &erro) {
            naoTratado(kPastaRecuperadas, erro);
        }
    }
    // The rows are read only when there is something to match them with.
    QSet<QString> nomeados;
    if (!arquivos.isEmpty() || !guardadas.isEmpty()) {
        const QStringList nomes = FDAOFacade->NomesDeArquivoDasFolhas();
        // Kept as a set so lookups below are by exact name; several rows with the same name
        // collapse into one entry.
        nomeados = QSet<QString>(nomes.begin(), nomes.end());
    }
    const auto caminho = [this](const QString &nome) {
        return FConfiguracaoService->NomeArquivoCompleto(nome);
    };
    // Looked up just before a move into the folder, whose rename would
    // replace a file or symlink in its way.
    const auto livre = [&caminho](const QString &nome) {
        const QFileInfo info(caminho(nome));
        // A dangling symlink reports exists() false, so isSymLink is checked as well; either one
        // makes the name taken.
        return !info.exists() && !info.isSymLink();
    };

    int restauradas = 0;
    int devolvidas = 0;
    int movidas = 0;
    // Moves a folder file into Recuperadas and logs the path MoverParaRecuperadas returns. destino
    // is the base name for an unnamed '.excluindo' file and empty in the other two calls.
    const auto mover = [&](const QString &nome, const QString &destino) {
        const QString movido = MoverParaRecuperadas(*FOperacoes, caminho(nome), destino);
        FLogger->Info(
            QStringLiteral("Recuperação de imagens: [%1] movido para [%2].").arg(nome, movido));
        ++movidas;
    };
    for (const QString &nome : arquivos) {
        try {
            // For 'N.excluindo' with N a sheet image name: if no row names N, it is moved with
            // destination N. If a row names N and nothing is at N, it is renamed back to N. If N
            // is taken, it is moved with an empty destination.
            if (nome.endsWith(kSufixoExcluindo)) {
                const QString base = nome.chopped(kSufixoExcluindo.size());
                // A '.excluindo' file whose base is not a sheet image name stays where it is.
                if (!NomeDeImagemDeFolha(base))
                    continue;
                if (!nomeados.contains(base)) {
                    mover(nome, base);
                } else if (livre(base)) {
                    FOperacoes->Renomear(caminho(nome), caminho(base));
                    FLogger->Info(
                        QStringLiteral("Recuperação de imagens: [%1] restaurado como [%2].")
                            .arg(nome, base));
                    ++restauradas;
                } else {
                    mover(nome, {});
                }
            } else if (!nomeados.contains(nome) && NomeDeImagemDeFolha(nome)) {
                mover(nome, {});
            }
        } catch (const std::exception &erro) {
            naoTratado(nome, erro);
        }
    }
    // Only set-aside files that a row names are considered. guardadas was listed before the folder
    // loop, so files this run moved into Recuperadas are not in it.
    for (const QString &nome : guardadas) {
        if (!nomeados.contains(nome))
            continue;
        // The relative form 'Recuperadas/name' is used only in log lines.
        const QString guardada = kPastaRecuperadas + QLatin1Char('/') + nome;
        try {
            // Checked per file just before the rename, so an occupant of the live name is never
            // replaced; the file then stays and a warning is logged.
            if (livre(nome)) {
                FOperacoes->Renomear(QDir(recuperadas).filePath(nome), caminho(nome));
                FLogger->Info(QStringLiteral("Recuperação de imagens: [%1] movido de volta para "
                                             "[%2].")
                                  .arg(guardada, nome));
                ++devolvidas;
            } else {
                FLogger->Warn(QStringLiteral("Recuperação de imagens: [%1] fica onde está, pois "
                                             "[%2] já existe.")
                                  .arg(guardada, nome));
            }
        } catch (const std::exception &erro) {
            naoTratado(guardada, erro);
        }
    }
    // %4 appears twice and is filled by the fourth arg, so the arg order gives %1 to %3 the three
    // counters in that order.
    FLogger->Info(QStringLiteral("Recuperação de imagens concluída: %1 restaurada(s), %2 "
                                 "trazida(s) de volta de [%4], %3 movida(s) para [%4].")
                      .arg(restauradas)
                      .arg(devolvidas)
                      .arg(movidas)
                      .arg(kPastaRecuperadas));
}
