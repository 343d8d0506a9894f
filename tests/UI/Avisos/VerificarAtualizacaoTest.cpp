/*
 * Runs the whole update check against a local HTTPS server and watches its effects. These are the
 * message boxes answered, the files saved in a temporary downloads folder, the folder URL opened,
 * the exit code recorded and the warning, error and info log lines. Box answers are queued through
 * Caixas before each check and counted afterwards. Servidor.Responder sets each path's reply and
 * Pedidos lists the paths requested. The last test drives TClienteHttps directly under a file-size
 * limit.
 */
#include "UI/Avisos/WebUpdate.h"

#include <initializer_list>
#include <optional>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include "App/Versao.h"
#include "ExceptionMessage.h"
#include "HttpsTestServer.h"
#include "LimiteDeTamanhoDeArquivo.h"
#include "RealServices.h"
#include "TestFiles.h"
#include "UI/Avisos/EFalhaAtualizacao.h"
#include "UI/Avisos/TClienteHttps.h"
#include "UI/Comum/FormCommon.h"
#include "UrlsAbertas.h"

namespace {

const QString kPagina = QStringLiteral("/update/WUMO/webupdate.html");
const QString kInstalador = QStringLiteral("/update/WUMO/WumoSetup.bin");
// Spare answers refuse, so an unexpected extra box declines instead of going ahead.
constexpr int kSobra = rmNao;
// An answer no box can give, queued to mark the end of the queue while Mostradas drains it.
constexpr int kFim = -1;

// The configuration's section naming the update server.
QByteArray Ini(const QString &servidor) {
    return "[Avancado]\nServidorAtualizacao=" + servidor.toUtf8() + "\n";
}

// Builds an update page with the tags the check reads. The author field carries an optional
// "(>minimum)". The default local name tries to climb out of the downloads folder.
QByteArray Pagina(const QByteArray &versao, const QByteArray &autor,
                  const QByteArray &download = kInstalador.toUtf8(),
                  const QByteArray &nomeLocal = "../../WumoSetup 99.1.bin") {
    return "<html><body>\n<mxProduct>Wumo</mxProduct>\n<mxVersion>" + versao +
           "</mxVersion>\n<mxDownload>" + download + "</mxDownload>\n<mxClientSideName>" +
           nomeLocal + "</mxClientSideName>\n<mxAuthor>" + autor + "</mxAuthor>\n</body></html>\n";
}

// Queues the answers of the boxes a check should show and then spare ones
// that refuse, so a box too many never waits for a user; Mostradas tells how
// many boxes took an answer.
class Caixas {
public:
    // FFila counts every answer queued, the expected ones plus three spares.
    explicit Caixas(std::initializer_list<int> respostas)
        : FFila(static_cast<int>(respostas.size()) + 3) {
        for (const int resposta : respostas)
            QueueMessageBoxAnswer(resposta);
        for (int i = 0; i < 3; ++i)
            QueueMessageBoxAnswer(kSobra);
    }
    // Draining in the destructor keeps leftover answers from reaching the next test's boxes.
    ~Caixas() { Mostradas(); }

    // Queues kFim and calls ExibirMensagem until kFim comes back, counting the answers still left.
    // For Caixas{rmOK, rmOK} and a check that took two, FFila is 5 and 3 spares remain, giving 2.
    // The count is cached because a second drain would find the queue empty and report FFila.
    int Mostradas() {
        if (!FMostradas) {
            QueueMessageBoxAnswer(kFim);
            int restantes = 0;
            while (ExibirMensagem(QString(), tmInformacao, bmOK, bpPrimeiro) != kFim)
                ++restantes;
            FMostradas = FFila - restantes;
        }
        return *FMostradas;
    }

private:
    int FFila;
    std::optional<int> FMostradas;
};

// One check against a local HTTPS server whose certificate authority the
// test's TLS configuration trusts, with a main window, a downloads folder and
// a recorder of the program's exit.
class VerificarAtualizacaoTest : public testing::Test {
protected:
    // The trusted authority is made once per suite and shared by every test's server.
    static void SetUpTestSuite() { Certificados.emplace(); }
    static void TearDownTestSuite() { Certificados.reset(); }

    // The main window is shown so the test can see it disabled during a download. Encerrar records
    // the exit code instead of quitting, so an empty Encerrado means the program went on.
    VerificarAtualizacaoTest() : Servidor(Certificados->Certificados()) {
        Principal.resize(300, 200);
        Principal.show();
        Ambiente.PastaDownloads = Downloads.path();
        Ambiente.Encerrar = [this](int codigo) {
            Encerrado = codigo;
        };
        Ambiente.TempoLimiteMs = 10000;
    }

    // Runs the check against the server named, with the test's main window
    // and environment; the services returned keep the log.
    std::unique_ptr<RealServices> Verificar(const QString &servidor) {
        // Each check gets fresh services whose configuration names the server. The services are
        // returned so their logger can still be read after the check.
        auto servicos = std::make_unique<RealServices>(RealServices::Opcoes{.Geral = Ini(servidor)});
        VerificarAtualizacao(&Principal, servicos->Factory, Ambiente);
        return servicos;
    }
    std::unique_ptr<RealServices> Verificar() { return Verificar(Servidor.Servidor()); }

    QStringList Baixados() const {
        return QDir(Downloads.path()).entryList(QDir::Files | QDir::NoDotAndDotDot);
    }

    static std::optional<CertificadosConfiaveis> Certificados;
    HttpsTestServer Servidor;
    QWidget Principal;
    QTemporaryDir Downloads;
    TAmbienteAtualizacao Ambiente;
    std::optional<int> Encerrado;
};

std::optional<CertificadosConfiaveis> VerificarAtualizacaoTest::Certificados;

TEST_F(VerificarAtualizacaoTest, ADemandedUpdateSavesTheInstallerUnrunAndEndsTheProgram) {
    // Running it would leave a marker beside it.
    const QByteArray instalador = "#!/bin/sh\ntouch \"$(dirname \"$0\")/executado\"\n";
    Servidor.Responder(kPagina, {200, Pagina("99.1", "Lumbe Zivivur (>99.0)")});
    Servidor.Responder(kInstalador, {200, instalador});
    // A stale file under the installer's name, which must be overwritten and reported at Warn.
    QFile antigo(QDir(Downloads.path()).filePath(QStringLiteral("WumoSetup_99.1.bin")));
    ASSERT_TRUE(antigo.open(QIODevice::WriteOnly));
    antigo.write("antigo");
    antigo.close();
    // While the installer is asked for, the main window is disabled and the
    // update form shows the versions and the download; a picture of it goes
    // to the screenshots for review.
    std::optional<bool> desabilitada;
    QImage formulario;
    // Runs when the installer is requested, mid-download. It records whether the main window is
    // disabled and grabs the visible update form.
    Servidor.AoPedir(kInstalador, [&] {
        desabilitada = !Principal.isEnabled();
        for (QWidget *janela : QApplication::topLevelWidgets())
            if (janela->objectName() == QLatin1String("WebUpdateForm") && janela->isVisible())
                formulario = janela->grab().toImage();
    });
    // pastas collects the file: URLs the check opens; the only one expected is the downloads
    // folder.
    const UrlsAbertas pastas(QStringLiteral("file"));
    // The two answers go to the demanded-update notice and to the notice that follows the
    // download.
    Caixas caixas{rmOK, rmOK};

    const auto servicos = Verificar();

    EXPECT_EQ(2, caixas.Mostradas());
    EXPECT_EQ(QStringList{QStringLiteral("WumoSetup_99.1.bin")}, Baixados());
    QFile salvo(antigo.fileName());
    ASSERT_TRUE(salvo.open(QIODevice::ReadOnly));
    EXPECT_EQ(instalador, salvo.readAll());
    // The saved installer must have no execute bit for owner, group or others.
    EXPECT_FALSE(QFileInfo(salvo).permissions() &
                 (QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther));
    EXPECT_EQ(QList<QUrl>{QUrl::fromLocalFile(Downloads.path())}, pastas.Urls());
    EXPECT_EQ(std::optional<int>(0), Encerrado);
    EXPECT_EQ(std::optional<bool>(true), desabilitada);
    // The main window is enabled again once the check ends.
    EXPECT_TRUE(Principal.isEnabled());
    ASSERT_FALSE(formulario.isNull());
    ASSERT_TRUE(QDir().mkpath(QStringLiteral(WUMO_SCREENSHOT_DIR)));
    EXPECT_TRUE(formulario.save(QStringLiteral(WUMO_SCREENSHOT_DIR "/update-form.png")));
    const QStringList info = servicos->Logger->TextsAt(FakeLogger::lvInfo);
    EXPECT_TRUE(info.contains(QStringLiteral("Versão mínima requerida 99.0.")))
        << info.join('\n').toStdString();
    EXPECT_TRUE(
        info.contains(QStringLiteral("Atualização obrigatória, versão mínima requerida 99.0")))
        << info.join('\n').toStdString();
    EXPECT_TRUE(
        info.contains(QStringLiteral("O arquivo WumoSetup_99.1.bin foi baixando com sucesso.")))
        << info.join('\n').toStdString();
    EXPECT_EQ(QStringList{QStringLiteral("O arquivo %1 já existe, sobrescrevendo o arquivo.")
                              .arg(antigo.fileName())},
              servicos->Logger->TextsAt(FakeLogger::lvWarn));
}

TEST_F(VerificarAtualizacaoTest, AnOfferedUpdateIsFetchedOnlyOnYesAndTheProgramGoesOn) {
    const struct {
        const char *autor;
        int resposta;
        int caixas;
        bool salvo;
    } casos[] = {
        {"Lumbe Zivivur (>0.9)", rmSim, 2, true},
        {"Lumbe Zivivur", rmSim, 2, true},
        {"Lumbe Zivivur (>0.9)", rmNao, 1, false},
    };
    for (const auto &c : casos) {
        QDir(Downloads.path()).removeRecursively();
        Servidor.Responder(kPagina, {200, Pagina("99.1", c.autor)});
        Servidor.Responder(kInstalador, {200, "instalador"});
        const UrlsAbertas pastas(QStringLiteral("file"));
        Caixas caixas{c.resposta, rmOK};
        const auto servicos = Verificar();
        EXPECT_EQ(c.caixas, caixas.Mostradas()) << c.autor;
        EXPECT_EQ(c.salvo ? 1 : 0, pastas.Urls().size()) << c.autor;
        EXPECT_EQ(c.salvo, Baixados() == QStringList{QStringLiteral("WumoSetup_99.1.bin")})
            << c.autor;
        EXPECT_EQ(std::nullopt, Encerrado) << c.autor;
        EXPECT_TRUE(Principal.isEnabled()) << c.autor;
        EXPECT_EQ(QStringList(), servicos->Logger->TextsAt(FakeLogger::lvWarn)) << c.autor;
    }
}

TEST_F(VerificarAtualizacaoTest, NoNewerVersionOrNoServerMeansNothingHappens) {
    // A page with the program's own version offers nothing, whatever its minimum says.
    Servidor.Responder(kPagina, {200, Pagina(GetVersao().toUtf8(), "(>0.1)")});
    {
        Caixas caixas{};
        const auto servicos = Verificar();
        EXPECT_EQ(0, caixas.Mostradas());
        EXPECT_TRUE(servicos->Logger->TextsAt(FakeLogger::lvInfo)
                        .contains(QStringLiteral("Nenhuma nova atualização encontrada.")));
    }
    // The first check requested only the page, never the installer.
    EXPECT_EQ(QStringList{kPagina}, Servidor.Pedidos());
    {
        Caixas caixas{};
        // An empty server name makes no request at all, since the list of requests is unchanged.
        Verificar(QString());
        EXPECT_EQ(0, caixas.Mostradas());
    }
    EXPECT_EQ(QStringList{kPagina}, Servidor.Pedidos());
    EXPECT_EQ(QStringList(), Baixados());
    EXPECT_TRUE(Principal.isEnabled());
}

// A page that cannot be used is logged at Warn and ignored: no box, nothing
// saved, the program goes on.
TEST_F(VerificarAtualizacaoTest, AnUnusablePageIsLoggedAndIgnored) {
    // A valid page whose author field alone is 1 MiB, well past the 65536-byte cap on the page.
    const QByteArray grande = Pagina("99.1", QByteArray(1024 * 1024, 'a'));
    const struct {
        const char *nome;
        HttpsTestServer::TResposta resposta;
        const char *aviso;
    } casos[] = {
        {"missing version",
         {200, "<mxProduct>Wumo</mxProduct><mxDownload>a</mxDownload>"},
         "mxVersion ausente"},
        {"malformed version", {200, Pagina("99.x", "")}, "versão inválida"},
        {"malformed minimum", {200, Pagina("99.1", "(>noventa)")}, "versão inválida"},
        {"installer over http",
         {200, Pagina("99.1", "", "http://127.0.0.1:9/WumoSetup.bin")},
         "Endereço do instalador"},
        {"not found", {404, "not found"}, "Falha ao ler"},
        {"oversized page", {200, grande}, "a resposta passa de 65536 bytes"},
        {"oversized page without length",
         {200, grande, false, true},
         "a resposta passa de 65536 bytes"},
        {"silent server", {200, {}, true}, "tempo esgotado após 300 ms"},
    };
    // A short timeout makes the silent-server case fail within 300 ms; the expected message quotes
    // that value.
    Ambiente.TempoLimiteMs = 300;
    for (const auto &c : casos) {
        Servidor.Responder(kPagina, c.resposta);
        Caixas caixas{};
        const auto servicos = Verificar();
        EXPECT_EQ(0, caixas.Mostradas()) << c.nome;
        const QStringList avisos = servicos->Logger->TextsAt(FakeLogger::lvWarn);
        // Every failure gives exactly one Warn line with the common prefix and a case-specific
        // reason.
        ASSERT_EQ(1, avisos.size()) << c.nome;
        EXPECT_TRUE(avisos[0].startsWith(QStringLiteral("Verificação de atualização ignorada: ")))
            << c.nome;
        EXPECT_TRUE(avisos[0].contains(QString::fromUtf8(c.aviso)))
            << c.nome << ": " << avisos[0].toStdString();
        EXPECT_EQ(QStringList(), Baixados()) << c.nome;
        EXPECT_TRUE(Principal.isEnabled()) << c.nome;
    }
    EXPECT_EQ(std::nullopt, Encerrado);
}

// Certificate checks stay on: a server whose authority is not trusted is
// never read.
TEST_F(VerificarAtualizacaoTest, AServerWithAnUntrustedCertificateIsNotRead) {
    // A server with a fresh certificate from an authority the test does not trust.
    HttpsTestServer estranho(TestCertificates::Make());
    estranho.Responder(kPagina, {200, Pagina("99.1", "(>99.0)")});
    Caixas caixas{};
    const auto servicos = Verificar(estranho.Servidor());
    EXPECT_EQ(0, caixas.Mostradas());
    const QStringList avisos = servicos->Logger->TextsAt(FakeLogger::lvWarn);
    ASSERT_EQ(1, avisos.size());
    EXPECT_TRUE(avisos[0].contains(QStringLiteral("Falha ao ler"))) << avisos[0].toStdString();
    // No path was requested, so the TLS handshake failed before any HTTP request was read.
    EXPECT_EQ(QStringList(), estranho.Pedidos());
    EXPECT_EQ(QStringList(), Baixados());
    EXPECT_TRUE(Principal.isEnabled());
}

// A failed download is logged at Error with the Part's text; even a demanded
// update then lets the program go on.
TEST_F(VerificarAtualizacaoTest, AFailedDownloadIsLoggedAndTheProgramGoesOn) {
    // No reply is set for falta.bin, so the download of a demanded update fails after its single
    // box.
    Servidor.Responder(kPagina, {200, Pagina("99.1", "(>99.0)", "/update/WUMO/falta.bin")});
    Caixas caixas{rmOK};
    const auto servicos = Verificar();
    EXPECT_EQ(1, caixas.Mostradas());
    EXPECT_EQ(QStringList{QStringLiteral(
                  "Não foi possível baixar os arquivos da web durante a atualização de versão.")},
              servicos->Logger->TextsAt(FakeLogger::lvError));
    // The page and then the missing installer were both requested.
    EXPECT_EQ((QStringList{kPagina, QStringLiteral("/update/WUMO/falta.bin")}), Servidor.Pedidos());
    EXPECT_EQ(QStringList(), Baixados());
    EXPECT_EQ(std::nullopt, Encerrado);
    EXPECT_TRUE(Principal.isEnabled());
}

// An installer whose bytes cannot all reach the disk is not saved, even when
// the failure shows only as the buffer is flushed: a file already there
// under its name stays as it was.
TEST_F(VerificarAtualizacaoTest, ADownloadThatCannotReachTheDiskLeavesTheFileThere) {
    Servidor.Responder(kInstalador, {200, "instalador"});
    const QString destino = QDir(Downloads.path()).filePath(QStringLiteral("WumoSetup_99.1.bin"));
    // Seeds the destination with old content that must survive the failed write.
    WriteFileBytes(destino, "antigo");
    TClienteHttps cliente(10000);
    QString mensagem;
    {
        // The limit holds only within this block; a size of 0 makes the writes fail while the file
        // is being saved.
        const LimiteDeTamanhoDeArquivo limite(0);
        // ExceptionMessage returns the message of the EFalhaAtualizacao thrown by the download.
        mensagem = ExceptionMessage<EFalhaAtualizacao>([&] {
            cliente.Baixar(QUrl(QStringLiteral("https://") + Servidor.Servidor() + kInstalador),
                           destino, 1024, {});
        });
    }
    EXPECT_EQ(QStringLiteral("Não foi possível gravar o arquivo [%1]: %2")
                  .arg(destino, LimiteDeTamanhoDeArquivo::Motivo()),
              mensagem);
    EXPECT_EQ(QByteArray("antigo"), ReadFileBytes(destino));
    EXPECT_EQ(QStringList{QStringLiteral("WumoSetup_99.1.bin")}, Baixados());
}

} // namespace
