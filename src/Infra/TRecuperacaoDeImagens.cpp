#include "Infra/TRecuperacaoDeImagens.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include <QFile>
#include <QSet>
#include <QStringList>

#include "App/ArquivosDeImagem.h"
#include "App/IConfiguracaoService.h"
#include "App/IOperacoesDeArquivo.h"
#include "App/Repository/IDAOFacade.h"
#include "App/TConfiguracao.h"
#include "Domain/Model/ILoggerService.h"
#include "Domain/Model/PlatformExceptions.h"

namespace {

const QString kAoLado = QStringLiteral(".excluindo");

// The names of the plain files directly in the folder.
QStringList ArquivosDaPasta(const QString &pasta) {
    QStringList nomes;
    std::error_code erro;
    std::filesystem::directory_iterator entrada(QFile::encodeName(pasta).toStdString(), erro);
    if (erro)
        throw EInOutError(QStringLiteral("Não foi possível ler a pasta [%1]: %2")
                              .arg(pasta, QString::fromLocal8Bit(erro.message())));
    for (; entrada != std::filesystem::directory_iterator(); entrada.increment(erro)) {
        if (entrada->is_regular_file(erro) && !entrada->is_symlink(erro))
            nomes.append(QFile::decodeName(entrada->path().filename().c_str()));
    }
    return nomes;
}

} // namespace

TRecuperacaoDeImagens::TRecuperacaoDeImagens(
    std::shared_ptr<IDAOFacade> daoFacade,
    std::shared_ptr<IConfiguracaoService> configuracaoService,
    std::shared_ptr<IOperacoesDeArquivo> operacoes, std::shared_ptr<ILoggerService> logger)
    : FDAOFacade(std::move(daoFacade)), FConfiguracaoService(std::move(configuracaoService)),
      FOperacoes(std::move(operacoes)), FLogger(std::move(logger)) {
}

void TRecuperacaoDeImagens::Executar(bool bancoCriado) {
    const QString pasta = FConfiguracaoService->Value().DirAvaliacao;
    const QStringList arquivos = ArquivosDaPasta(pasta);
    QStringList separados;
    for (const QString &nome : arquivos)
        if (nome.endsWith(kAoLado) && NomeDeImagemDeFolha(nome.chopped(kAoLado.size())))
            separados.append(nome);
    if (bancoCriado)
        FLogger->Info(QStringLiteral("Recuperação de imagens: o banco de dados foi criado nesta "
                                     "abertura; na pasta [%1] só as imagens separadas para "
                                     "exclusão voltam aos seus nomes.")
                          .arg(pasta));
    // The rows are read only when there is something to match them with.
    QSet<QString> nomeados;
    if (!bancoCriado && !separados.isEmpty()) {
        const QStringList nomes = FDAOFacade->NomesDeArquivoDasFolhas();
        nomeados = QSet<QString>(nomes.begin(), nomes.end());
    }
    const QSet<QString> presentes(arquivos.begin(), arquivos.end());
    const auto caminho = [this](const QString &nome) {
        return FConfiguracaoService->NomeArquivoCompleto(nome);
    };

    int restauradas = 0;
    int excluidas = 0;
    int movidas = 0;
    for (const QString &nome : separados) {
        const QString base = nome.chopped(kAoLado.size());
        try {
            if (!presentes.contains(base) && (bancoCriado || nomeados.contains(base))) {
                FOperacoes->Renomear(caminho(nome), caminho(base));
                FLogger->Info(QStringLiteral("Recuperação de imagens: [%1] restaurado como [%2].")
                                  .arg(nome, base));
                ++restauradas;
            } else if (bancoCriado) {
                FLogger->Info(QStringLiteral("Recuperação de imagens: [%1] fica como está, pois "
                                             "[%2] existe.")
                                  .arg(nome, base));
            } else if (!nomeados.contains(base)) {
                FOperacoes->Remover(caminho(nome));
                FLogger->Info(QStringLiteral("Recuperação de imagens: [%1] excluído.").arg(nome));
                ++excluidas;
            } else {
                const QString destino = MoverParaRecuperadas(*FOperacoes, caminho(nome));
                FLogger->Info(QStringLiteral("Recuperação de imagens: [%1] movido para [%2].")
                                  .arg(nome, destino));
                ++movidas;
            }
        } catch (const std::exception &erro) {
            FLogger->Warn(QStringLiteral("Recuperação de imagens: [%1] não pôde ser tratado e fica "
                                         "para a próxima abertura do programa. %2")
                              .arg(nome, QString::fromUtf8(erro.what())));
        }
    }
    FLogger->Info(QStringLiteral("Recuperação de imagens concluída: %1 restaurada(s), %2 "
                                 "excluída(s), %3 movida(s) para [%4].")
                      .arg(restauradas)
                      .arg(excluidas)
                      .arg(movidas)
                      .arg(kPastaRecuperadas));
}
