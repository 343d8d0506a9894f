#include <cerrno>
#include <functional>
#include <memory>
#include <optional>

#include <opencv2/core.hpp>

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QUrl>

#include <gtest/gtest.h>

#include "App/TExportarAvaliacoesService.h"
#include "App/TGrupoService.h"
#include "Domain/Model/AppExceptions.h"
#include "Domain/Model/TCandidatos.h"
#include "Domain/Service/ImageFile.h"
#include "Domain/Service/WorkingImage.h"
#include "ExceptionMessage.h"
#include "HttpsTestServer.h"
#include "Infra/TConfiguracaoINIFileService.h"
#include "PlanoDeEscritas.h"
#include "RealServices.h"
#include "TempDatabase.h"
#include "TempProgramFolder.h"
#include "TestFiles.h"
#include "UI/Avisos/EFalhaAtualizacao.h"
#include "UI/Avisos/TClienteHttps.h"
#include "UI/Relatorio/EFalhaAoGravarRelatorio.h"
#include "UI/Relatorio/ReportPages.h"

namespace {

// One writer's call, set up in a folder of its own where the file it
// replaces already holds known content. What each writes stays within Qt's
// write buffer (16 KiB) but for the database copy, so the failure shows only
// once the file is confirmed.
struct Gravacao {
    // What the call works over.
    std::shared_ptr<void> Ambiente;
    QString Pasta;
    QString Alvo;
    // The message of the writer's error up to the system's reason.
    QString Prefixo;
    // Makes the call; gives the message of the writer's error.
    std::function<QString()> Gravar;
};

// The file's bytes; a marker when it is gone.
QByteArray Conteudo(const QString &arquivo) {
    return QFile::exists(arquivo) ? ReadFileBytes(arquivo) : QByteArrayLiteral("<no file>");
}

QStringList Entradas(const QString &pasta) {
    return QDir(pasta).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                                 QDir::Name);
}

// The configuration Wumo.ini, saved by the configuration service.
Gravacao Configuracao() {
    auto pasta = std::make_shared<TempProgramFolder>();
    PrepararPastaDoPrograma(*pasta);
    auto servico = std::make_shared<TConfiguracaoINIFileService>(pasta->Path());
    servico->Value().UltimoAvaliador = QStringLiteral("Ana Souza");
    const QString alvo = pasta->FilePath(QStringLiteral("Wumo.ini"));
    return {pasta, pasta->Path(), alvo,
            QStringLiteral("Não foi possível gravar o arquivo [%1]: ").arg(alvo), [servico] {
                return ExceptionMessage<EInOutError>([&] { servico->Save(); });
            }};
}

// The CSV export of a list without complete evaluations: the header alone.
Gravacao Exportacao() {
    auto servicos = std::make_shared<RealServices>();
    auto exportacao = std::make_shared<TExportarAvaliacoesService>(
        servicos->Factory->Candidatos, servicos->Factory->Avaliacoes,
        std::make_shared<TGrupoService>(servicos->Facade), servicos->Factory->Laudos,
        servicos->Logger, QLocale::c());
    const QString alvo = servicos->Pasta.FilePath(QStringLiteral("Estatisticas.csv"));
    WriteFileBytes(alvo, "anterior");
    return {servicos, servicos->Pasta.Path(), alvo,
            QStringLiteral("Falha ao gravar o arquivo [%1]. ").arg(alvo), [exportacao, alvo] {
                return ExceptionMessage<EAppBusinessException>(
                    [&] { exportacao->ExportarCSV(TCandidatos(), alvo); });
            }};
}

// A PDF report of one line.
Gravacao Relatorio() {
    auto pasta = std::make_shared<TempProgramFolder>();
    const QString alvo = pasta->FilePath(QStringLiteral("Relatorio.pdf"));
    WriteFileBytes(alvo, "anterior");
    auto paginas = std::make_shared<ReportPages>();
    paginas->DrawText(QStringLiteral("Resultado"));
    return {pasta, pasta->Path(), alvo,
            QStringLiteral("Falha ao gravar o relatório [%1]. ").arg(alvo), [paginas, alvo] {
                return ExceptionMessage<EFalhaAoGravarRelatorio>([&] { paginas->Save(alvo); });
            }};
}

// A sheet image of 8 by 8 pixels.
Gravacao Imagem() {
    auto pasta = std::make_shared<TempProgramFolder>();
    const QString alvo = pasta->FilePath(QStringLiteral("Folha.jpg"));
    WriteFileBytes(alvo, "anterior");
    return {pasta, pasta->Path(), alvo,
            QStringLiteral("Falha ao gravar o arquivo de imagem [%1]. ")
                .arg(QDir::toNativeSeparators(alvo)),
            [alvo] {
                return ExceptionMessage<EFolhaDeTesteFileError>([&] {
                    ImageFile(alvo).WriteJpeg(
                        WorkingImage(cv::Mat(8, 8, CV_8UC1, cv::Scalar(128)), 200, 200), 90);
                });
            }};
}

// The copy of the database kept before a migration, over one that an
// earlier migration left behind. The database is larger than Qt's buffer:
// a failing write shows at once, before the copy is confirmed.
Gravacao CopiaAntesDaMigracao() {
    auto banco = std::make_shared<TempDatabase>();
    banco->MigrateTo(27);
    const QString alvo = banco->Path() + QStringLiteral(".migracao");
    WriteFileBytes(alvo, "anterior");
    auto conexao = banco->Connection(30);
    return {banco, banco->Folder(), alvo,
            QStringLiteral("Falha ao copiar o banco de dados [%1] para [%2]: ")
                .arg(banco->Path(), alvo),
            [conexao] {
                const QString mensagem = ExceptionMessage<EDBError>([&] { conexao->Connect(); });
                conexao->Disconnect();
                return mensagem;
            }};
}

// The certificates of the installer's server, which its client trusts; made
// once for the suite.
std::optional<CertificadosConfiaveis> gCertificados;

// An installer downloaded from a local HTTPS server into the downloads
// folder, over one downloaded before.
Gravacao Instalador() {
    struct TAmbiente {
        explicit TAmbiente(const TestCertificates &certificados) : Servidor(certificados) {}
        HttpsTestServer Servidor;
        TempProgramFolder Downloads;
    };
    auto ambiente = std::make_shared<TAmbiente>(gCertificados->Certificados());
    const QString caminho = QStringLiteral("/update/WUMO/WumoSetup.bin");
    ambiente->Servidor.Responder(caminho, {200, "instalador"});
    const QUrl url(QStringLiteral("https://") + ambiente->Servidor.Servidor() + caminho);
    const QString alvo = ambiente->Downloads.FilePath(QStringLiteral("WumoSetup_99.1.bin"));
    WriteFileBytes(alvo, "anterior");
    return {ambiente, ambiente->Downloads.Path(), alvo,
            QStringLiteral("Não foi possível gravar o arquivo [%1]: ").arg(alvo), [url, alvo] {
                return ExceptionMessage<EFalhaAtualizacao>(
                    [&] { TClienteHttps(10000).Baixar(url, alvo, 1024, {}); });
            }};
}

class GravacoesComFalha : public testing::Test {
protected:
    static void SetUpTestSuite() { gCertificados.emplace(); }
    static void TearDownTestSuite() { gCertificados.reset(); }
};

// Every writer that replaces a file, whether its writes fail (a full disk, a
// failing device) or the sync that puts them on disk does: the writer raises
// its error naming the file and the system's reason, and the file stays as
// it was, with nothing left beside it.
TEST_F(GravacoesComFalha, AFailedWriteRaisesTheWritersErrorAndLeavesTheFileAsItWas) {
    const struct {
        const char *Nome;
        int Erro;
        PlanoDeEscritas::TChamadas Chamadas;
        QString Motivo;
    } falhas[] = {
        {"full disk", ENOSPC, PlanoDeEscritas::Escritas, QStringLiteral("No space left on device")},
        {"device error on a write", EIO, PlanoDeEscritas::Escritas,
         QStringLiteral("Input/output error")},
        {"device error on the sync", EIO, PlanoDeEscritas::Sincronizacoes,
         QStringLiteral("Input/output error")},
    };
    const struct {
        const char *Nome;
        std::function<Gravacao()> Preparar;
    } gravacoes[] = {
        {"configuration", Configuracao},
        {"CSV export", Exportacao},
        {"PDF report", Relatorio},
        {"sheet image", Imagem},
        {"database copy before a migration", CopiaAntesDaMigracao},
        {"installer", Instalador},
    };
    for (const auto &g : gravacoes) {
        for (const auto &f : falhas) {
            SCOPED_TRACE(std::string(g.Nome) + ", " + f.Nome);
            const Gravacao gravacao = g.Preparar();
            const QByteArray antes = Conteudo(gravacao.Alvo);
            const QStringList entradas = Entradas(gravacao.Pasta);
            QString mensagem;
            {
                const PlanoDeEscritas plano(gravacao.Pasta, f.Erro, f.Chamadas);
                mensagem = gravacao.Gravar();
                EXPECT_LT(0, plano.Recusadas());
            }
            EXPECT_EQ(gravacao.Prefixo + f.Motivo, mensagem);
            EXPECT_EQ(antes, Conteudo(gravacao.Alvo));
            EXPECT_EQ(entradas, Entradas(gravacao.Pasta));
        }
    }
}

} // namespace
