/*
 * Tests the second page of the correction wizard, where test sheets are captured from a scanner,
 * shown as thumbnails and saved as JPEG files with rows in FolhaDeTeste. Passo2Test builds a
 * wizard whose other steps are empty TPassoVazio pages and whose step 2 is TfrmPasso2. That page
 * captures through a ScannerCapture over a given driver: SANE's test devices by default, or a
 * FakeScannerDriver. Abrir clicks NEXT to reach index 1. The fixture owns the services, the
 * exception collector and every candidate it creates, so a case can rebuild the services and the
 * wizard while the candidates stay alive.
 */
#include "UI/Assistente/Passo2/TfrmPasso2.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#include <opencv2/core.hpp>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include "App/ICandidatoService.h"
#include "App/IFolhaDeTesteService.h"
#include "CaughtExceptions.h"
#include "Domain/Model/TAvaliacao.h"
#include "Domain/Model/TCandidato.h"
#include "Domain/Model/TFolhasDeTeste.h"
#include "Domain/Service/ImageFile.h"
#include "FakeLogger.h"
#include "FakeScannerDriver.h"
#include "Infra/SaneDriver.h"
#include "Infra/ScannerCapture.h"
#include "Infra/TConfiguracaoINIFileService.h"
#include "Infra/TipoMensagem.h"
#include "ModalScript.h"
#include "RealServices.h"
#include "SaneTestConfig.h"
#include "SheetGenerator.h"
#include "TPassoVazio.h"
#include "TestFiles.h"
#include "UI/Assistente/Passo2/TGradeDeMiniaturas.h"
#include "UI/Assistente/TfrmAdicionarTeste.h"
#include "UI/Comum/FormCommon.h"

// Step 2 in the wizard, over the real services, a real database and program
// folder, capturing through SANE's test scanner or a fake scanner library.
namespace {

// SANE's test scanners test:0 and test:1, each with a 60 x 60 mm bed
// showing a grid: 472 x 472 pixels at 200 dpi.
const QByteArray kMesa = "geometry_min 0.0\n"
                         "geometry_max 60.0\n"
                         "geometry_quant 0.0\n"
                         "test-picture \"Grid\"\n";

// A uniform grey page of the fake scanner.
cv::Mat PaginaCinza(int nivel) {
    // 300 rows by 219 columns, single channel, every pixel at the given level. A thumbnail or file
    // made from it should read back near that level; the tests allow ±3 for JPEG loss.
    return cv::Mat(300, 219, CV_8UC1, cv::Scalar(nivel));
}

// The grey level at the centre of a picture.
int NivelCentral(const QImage &imagem) {
    // qGray gives the luminance of the centre pixel, which on a uniform grey page is the page's
    // level.
    return qGray(imagem.pixel(imagem.width() / 2, imagem.height() / 2));
}

int NivelCentral(const QString &arquivo) {
    // Reads the file with the program's own ImageFile reader and takes the centre pixel as a grey
    // level.
    const WorkingImage imagem = ImageFile(arquivo).Read();
    return imagem.PixelColor(imagem.Width() / 2, imagem.Height() / 2);
}

// The number of colour components of the frame of a JPEG file; -1 without a frame.
int ComponentesJpeg(const QByteArray &jpeg) {
    // Starts after the two-byte start-of-image marker. Each segment is 0xFF, a marker byte, and a
    // big-endian length that counts its own two bytes but not the marker.
    qsizetype i = 2;
    while (i + 9 < jpeg.size() && static_cast<uchar>(jpeg[i]) == 0xFF) {
        const auto marcador = static_cast<uchar>(jpeg[i + 1]);
        // C0 to C3 are start-of-frame markers. The component count follows the length (2 bytes),
        // precision (1), height (2) and width (2), which puts it at i + 9.
        if (marcador >= 0xC0 && marcador <= 0xC3)
            return static_cast<uchar>(jpeg[i + 9]);
        // Skips the marker pair plus the segment: a length of 16 at i = 2 moves i to 20. The loop
        // ends at a byte that is not 0xFF, or when fewer than ten bytes remain.
        i += 2 + ((static_cast<uchar>(jpeg[i + 2]) << 8) | static_cast<uchar>(jpeg[i + 3]));
    }
    return -1;
}

class Passo2Test : public testing::Test {
protected:
    // Opens the wizard on the candidate and goes on to step 2, whose scanner
    // layer reads through driver (SANE when none is given).
    void Abrir(TCandidato &candidato, std::shared_ptr<IScannerDriver> driver = nullptr) {
        // With no driver given, SANE's driver is used, reading the test devices that FSane
        // configured.
        if (!driver)
            driver = std::make_shared<SaneDriver>();
        TCriadoresDePassos passos;
        // Every step starts as an empty page titled Passo n with VOLTAR and PRÓXIMO captions. Only
        // the first has no back caption.
        for (std::size_t i = 0; i < passos.size(); ++i)
            passos[i] =
                [i](TfrmAdicionarTeste &host,
                    std::shared_ptr<IServiceFactory> factory) -> std::unique_ptr<TFormWizard> {
                return std::make_unique<TPassoVazio>(
                    host, std::move(factory), QStringLiteral("Passo %1").arg(i + 1),
                    i == 0 ? QString() : QStringLiteral("VOLTAR"), QStringLiteral("PRÓXIMO"));
            };
        // Step 2 is replaced by the page under test. Its capture factory builds a ScannerCapture
        // on the chosen driver for whatever logger the page passes in.
        passos[1] =
            [driver](TfrmAdicionarTeste &host,
                     std::shared_ptr<IServiceFactory> factory) -> std::unique_ptr<TFormWizard> {
            return std::make_unique<TfrmPasso2>(
                host, std::move(factory), [driver](std::shared_ptr<ILoggerService> logger) {
                    return std::make_shared<ScannerCapture>(driver, std::move(logger));
                });
        };
        // The old wizard is destroyed before the new one is built, so two wizards never exist at
        // once.
        FAssistente.reset();
        FAssistente = std::make_unique<TfrmAdicionarTeste>(nullptr, FServicos->Factory, passos);
        FAssistente->SetCandidato(&candidato);
        FAssistente->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(FAssistente.get()));
        // Step 1 is an empty page, so one NEXT reaches the page under test at index 1.
        Clicar("btProximo");
        ASSERT_EQ(1, PaginaAtual());
    }

    // Throws a runtime_error naming the widget when it is missing. T defaults to QWidget for
    // checks on enabled, visible and focus state.
    template <typename T = QWidget> T &W(const char *nome) const {
        auto *widget = FAssistente->findChild<T *>(QString::fromLatin1(nome));
        if (widget == nullptr)
            throw std::runtime_error(std::string("no widget ") + nome);
        return *widget;
    }

    // A real mouse click rather than QAbstractButton::click, so a disabled widget does not react
    // to it.
    void Clicar(const char *nome) const { QTest::mouseClick(&W(nome), Qt::LeftButton); }

    int PaginaAtual() const { return W<QStackedWidget>("pgPrincipal").currentIndex(); }

    TGradeDeMiniaturas &Grade() const { return W<TGradeDeMiniaturas>("viewGrid"); }

    void Digitar(const char *nome, const QString &texto) const {
        auto &edit = W<QLineEdit>(nome);
        edit.clear();
        QTest::keyClicks(&edit, texto);
    }

    void Selecionar(int linha) const {
        TGradeDeMiniaturas &grade = Grade();
        // Clicks the centre of the item's rectangle inside the viewport, the way a user picks a
        // thumbnail.
        QTest::mouseClick(grade.viewport(), Qt::LeftButton, {},
                          grade.visualItemRect(grade.item(linha)).center());
    }

    // The candidates live as long as the fixture, so the wizard never
    // outlives its candidate.
    TCandidato &Guardar(std::unique_ptr<TCandidato> candidato) {
        // The candidates are kept in a vector of unique_ptr, so the references handed out stay
        // valid as more candidates are added.
        FCandidatos.push_back(std::move(candidato));
        return *FCandidatos.back();
    }

    TCandidato &NovoCandidato(int lote = 0, int folha = 0) {
        TCandidato &candidato = Guardar(NewCandidato(QStringLiteral("Ana Lima")));
        // Lot and sheet default to 0, which the page shows as 000000 and 0000000.
        candidato.Avaliacao()->SetNumeroLote(lote);
        candidato.Avaliacao()->SetNumeroFolha(folha);
        return candidato;
    }

    TCandidato &Recarregar(const TCandidato &candidato) {
        // Loads a separate object by ID and keeps it alive in the fixture.
        return Guardar(FServicos->Factory->Candidatos->Load(candidato.ID()));
    }

    // A stored candidate (lot 12, sheet 345) with one sheet per picture, each
    // with its image file, loaded back as the main window would.
    TCandidato &CandidatoComFolhas(const std::vector<cv::Mat> &paginas) {
        // Lot 12 and sheet 345 give file names such as L000012 F0000345 - S00001.jpg.
        auto novo = NewCandidato(QStringLiteral("Ana Lima"), QStringLiteral("52998224725"), 345);
        novo->Avaliacao()->SetNumeroLote(12);
        IFolhaDeTesteService &folhas = *FServicos->Factory->FolhasDeTeste;
        for (const cv::Mat &pagina : paginas) {
            // Each sheet gets 200 dpi and a file name from the service before its picture is
            // written under that name.
            TFolhaDeTeste &folha = folhas.CreateFolhaDeTeste(*novo);
            folha.SetDPI(200);
            folhas.DefinirNomeDoArquivo(folha);
            ImageFile(FServicos->Imagem(folha.NomeArquivo()))
                .WriteJpeg(WorkingImage(pagina, 200, 200), 90);
        }
        // Saved once, after every sheet exists, then loaded back so that the wizard sees sheets
        // read from storage.
        FServicos->Factory->Candidatos->Save(*novo);
        return Recarregar(*novo);
    }

    // Starts a case of a table afresh: no wizard, new services, no error.
    void NovoCaso() {
        // The wizard is destroyed first, while the services it was built on still exist. Then the
        // collector and the services are rebuilt.
        FAssistente.reset();
        FErros.reset();
        FServicos.reset();
        FServicos.emplace();
        FErros.emplace();
    }

    // The sheets stored for the candidate's evaluation, one line each.
    QString FolhasGravadas(const TCandidato &candidato,
                           const QString &colunas = QStringLiteral("NomeArquivo")) const {
        // One line per sheet in sequence order, with the columns separated by '|'. For example,
        // two sheets give two lines of NomeArquivo|DPI|Sequencia.
        return FServicos->Sql(QStringLiteral("SELECT %1 FROM FolhaDeTeste WHERE Avaliacao_ID = %2 "
                                             "ORDER BY Sequencia;")
                                  .arg(colunas)
                                  .arg(candidato.Avaliacao()->ID()));
    }

    QStringList Arquivos() const {
        // Hidden files are included, so a leftover whose name starts with a dot is counted too.
        // The list is sorted by name.
        return QDir(FServicos->Pasta.FilePath(QStringLiteral("Avaliacoes")))
            .entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }

    void SalvarTela(const QString &nome) const {
        const QString pasta = QStringLiteral(WUMO_SCREENSHOT_DIR);
        ASSERT_TRUE(QDir().mkpath(pasta));
        // Lets pending layout changes land first, as the event loop would.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        ASSERT_TRUE(FAssistente->grab().save(pasta + QLatin1Char('/') + nome));
    }

    // Declared first, so the SANE test configuration exists before the services are built and is
    // destroyed after them.
    const SaneTestConfig FSane{kMesa};
    // Held in an optional so that NovoCaso can destroy the services and rebuild them in place.
    std::optional<RealServices> FServicos{std::in_place};
    std::optional<CaughtExceptions> FErros{std::in_place};
    std::vector<std::unique_ptr<TCandidato>> FCandidatos;
    // Declared last, so it is destroyed first, before the candidates it points to and the services
    // it uses.
    std::unique_ptr<TfrmAdicionarTeste> FAssistente;
};

TEST_F(Passo2Test, CaptureNeedsSixLotAndSevenSheetDigitsOfASheetNotUsedBefore) {
    // Another evaluation has lot 12 and sheet 345.
    CandidatoComFolhas({});
    TCandidato &candidato = NovoCandidato();
    Abrir(candidato);
    EXPECT_EQ(QStringLiteral("Captura das Folhas  "), W<QLabel>("lblNomeTela").text());
    EXPECT_EQ(QStringLiteral("VOLTAR"), W<QPushButton>("btAnterior").text());
    EXPECT_EQ(QStringLiteral("PRÓXIMO"), W<QPushButton>("btProximo").text());
    // A new evaluation shows zeros, which name no sheet.
    EXPECT_EQ(QStringLiteral("000000"), W<QLineEdit>("edNumLote").text());
    EXPECT_EQ(QStringLiteral("0000000"), W<QLineEdit>("edNumFolha").text());
    // Lot 000000 turns lblNumLote red, while the sheet label stays black.
    Clicar("btDigitalizarFolha");
    EXPECT_EQ(QColor(Qt::red), W<QLabel>("lblNumLote").palette().color(QPalette::WindowText));
    EXPECT_EQ(QColor(Qt::black), W<QLabel>("lblNumFolha").palette().color(QPalette::WindowText));
    EXPECT_TRUE(W<QTimer>("tmrValidacao").isActive());
    EXPECT_EQ(3000, W<QTimer>("tmrValidacao").interval());
    // Restarting the timer at 1 ms saves waiting 3 s. Its timeout turns the label black again.
    W<QTimer>("tmrValidacao").start(1);
    EXPECT_TRUE(QTest::qWaitFor([this] {
        return W<QLabel>("lblNumLote").palette().color(QPalette::WindowText) == Qt::black;
    }));
    EXPECT_EQ(0, Grade().count());
    // NEXT without a sheet stays on the page, without a message.
    Clicar("btProximo");
    EXPECT_EQ(1, PaginaAtual());
    EXPECT_EQ(QStringList(), FErros->Messages());

    // Letters and dashes are dropped as they are typed, and extra digits are cut off at six and
    // seven. For example, 1234567 keeps 123456. Capture is enabled only with exactly six lot
    // digits and seven sheet digits.
    const struct {
        const char *lote;
        const char *folha;
        const char *loteAceito;
        const char *folhaAceita;
        bool habilitado;
    } casos[] = {
        {"12345", "1234567", "12345", "1234567", false},
        {"123456", "123456", "123456", "123456", false},
        {"123456", "1234567", "123456", "1234567", true},
        {"12a3b456", "12-345x67", "123456", "1234567", true},
        {"1234567", "12345678", "123456", "1234567", true},
        {"", "1234567", "", "1234567", false},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.lote);
        Digitar("edNumLote", QString::fromLatin1(caso.lote));
        Digitar("edNumFolha", QString::fromLatin1(caso.folha));
        EXPECT_EQ(QString::fromLatin1(caso.loteAceito), W<QLineEdit>("edNumLote").text());
        EXPECT_EQ(QString::fromLatin1(caso.folhaAceita), W<QLineEdit>("edNumFolha").text());
        EXPECT_EQ(caso.habilitado, W<QPushButton>("btDigitalizarFolha").isEnabled());
    }

    // Lot 12 and sheet 345 are already taken by the evaluation that CandidatoComFolhas stored.
    // Capture is refused with a message and nothing is added.
    Digitar("edNumLote", QStringLiteral("000012"));
    Digitar("edNumFolha", QStringLiteral("0000345"));
    Clicar("btDigitalizarFolha");
    EXPECT_EQ(QStringList{"O Numero da Folha [345] do Lote [12] já foi utilizado em outro teste. "
                          "Favor verificar o número do lote e da folha."},
              FErros->Messages());
    EXPECT_EQ(0, Grade().count());
    EXPECT_EQ(0, candidato.Avaliacao()->FolhasDeTeste().Count());

    // The wizard going away takes the focus from an edit: nothing is stored.
    W<QLineEdit>("edNumLote").setFocus();
    Digitar("edNumLote", QStringLiteral("000099"));
    ASSERT_TRUE(W<QLineEdit>("edNumLote").hasFocus());
    // Destroying the wizard while the edit has the focus must not store 000099. The lot keeps the
    // 12 that was typed before.
    FAssistente.reset();
    EXPECT_EQ(12, candidato.Avaliacao()->NumeroLote());
}

TEST_F(Passo2Test, CapturesTwoSheetsSavesThemAndShowsThemAgain) {
    TCandidato &candidato = NovoCandidato();
    Abrir(candidato);
    // The info log of opening: the candidate is saved, then both SANE test devices are detected
    // and accepted.
    EXPECT_EQ((QStringList{
                  "Salvando o Candidato...",
                  "Candidato salvo.",
                  "Inicio do método TfrmPasso2.PopulaListaDeScanners. Detectado 2 scanners.",
                  "Nome Driver do scanner 0: [test:0]",
                  "Scanner [Noname frontend-tester (test:0)] homologado.",
                  "Nome Driver do scanner 1: [test:1]",
                  "Scanner [Noname frontend-tester (test:1)] homologado.",
                  "[2] scanners homologados.",
              }),
              FServicos->Logger->TextsAt(FakeLogger::lvInfo));
    // Choosing the second scanner keeps it for the next time at once.
    QTest::keyClick(&W<QComboBox>("lsScanners"), Qt::Key_Down);
    EXPECT_EQ(QStringLiteral("test:1"), FServicos->Configuracao->Value().UltimoScannerUtilizado);
    EXPECT_TRUE(FServicos->Pasta.ReadFile(QStringLiteral("Wumo.ini"))
                    .contains("UltimoScannerUtilizado=test:1"));

    Digitar("edNumLote", QStringLiteral("000012"));
    Digitar("edNumFolha", QStringLiteral("0000345"));
    Clicar("btDigitalizarFolha");
    // Two captures at the devices' defaults. No file is written until the page is left.
    Clicar("btDigitalizarFolha");
    ASSERT_EQ(QStringList(), FErros->Messages());
    ASSERT_EQ(2, Grade().count());
    // The numbers name the files: frozen once there are sheets.
    EXPECT_FALSE(W<QLineEdit>("edNumLote").isEnabled());
    EXPECT_FALSE(W<QLineEdit>("edNumFolha").isEnabled());
    EXPECT_EQ(QStringList(), Arquivos());

    Clicar("btProximo");
    EXPECT_EQ(2, PaginaAtual());
    // Zero-padded lot, sheet and sequence name each file: lot 12 gives L000012, sheet 345 gives
    // F0000345, and sequence 1 gives S00001.
    EXPECT_EQ(QStringLiteral("L000012 F0000345 - S00001.jpg|200|1\n"
                             "L000012 F0000345 - S00002.jpg|200|2"),
              FolhasGravadas(candidato, QStringLiteral("NomeArquivo, DPI, Sequencia")));
    EXPECT_EQ((QStringList{"L000012 F0000345 - S00001.jpg", "L000012 F0000345 - S00002.jpg"}),
              Arquivos());
    for (const QString &nome : Arquivos()) {
        SCOPED_TRACE(nome.toStdString());
        const QString arquivo = FServicos->Imagem(nome);
        // One component: the stored JPEG is greyscale.
        EXPECT_EQ(1, ComponentesJpeg(ReadFileBytes(arquivo)));
        const WorkingImage imagem = ImageFile(arquivo).Read();
        EXPECT_EQ(200, imagem.DpiX());
        EXPECT_EQ(200, imagem.DpiY());
        // The 60 mm bed at 200 dpi: 60 / 25.4 × 200 ≈ 472 pixels a side.
        EXPECT_EQ(QSize(472, 472), QSize(imagem.Width(), imagem.Height()));
        // Read and write for the owner only.
        EXPECT_EQ(0600, FileMode(arquivo));
    }

    TCandidato &recarregado = Recarregar(candidato);
    // The reopened page shows the stored sheets with their images, test:1 chosen from the
    // configuration, and the numbers still frozen.
    Abrir(recarregado);
    EXPECT_EQ(QStringList(), FErros->Messages());
    EXPECT_EQ(1, W<QComboBox>("lsScanners").currentIndex());
    EXPECT_EQ(QStringLiteral("000012"), W<QLineEdit>("edNumLote").text());
    EXPECT_EQ(QStringLiteral("0000345"), W<QLineEdit>("edNumFolha").text());
    EXPECT_FALSE(W<QLineEdit>("edNumLote").isEnabled());
    ASSERT_EQ(2, Grade().count());
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(&recarregado.Avaliacao()->FolhasDeTeste().Items(i), Grade().Folha(i));
        EXPECT_FALSE(Grade().ImagemAusente(i));
    }
    EXPECT_TRUE(Grade().isEnabled());
}

TEST_F(Passo2Test, WhileACaptureRunsTheWizardIsLockedAndItComesBackOnEveryPath) {
    const struct {
        const char *nome;
        bool falha;
        int folhas;
        QStringList mensagens;
    } casos[] = {
        {"completes", false, 1, {}},
        {"fails while reading", true, 0, {QStringLiteral("O papel atolou no scanner.")}},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.nome);
        NovoCaso();
        TCandidato &candidato = NovoCandidato(1, 1);
        // The fake device returns a grey page of level 90. In the failing case it fails at the
        // read step with the jam message.
        auto driver = FakeScannerDriver::OneDevice(PaginaCinza(90));
        if (caso.falha)
            driver->FailAt(FakeScannerDriver::Step::Read,
                           QStringLiteral("O papel atolou no scanner."));
        Abrir(candidato, driver);
        QStringList estados;
        // Runs while the device is scanning. Each call tries the close button and close(), then
        // records whether the wizard is enabled and visible, whether close was accepted, and the
        // progress text.
        driver->SetWhileScanning([&] {
            QTest::mouseClick(&W("btFechar"), Qt::LeftButton);
            const bool fechou = FAssistente->close();
            estados << QStringLiteral("%1 %2 %3 %4")
                           .arg(FAssistente->isEnabled() ? "habilitado" : "travado",
                                FAssistente->isVisible() ? "visível" : "fechado",
                                fechou ? "fechou" : "recusou", W<QLabel>("lblProgress").text());
            // Only in the completing case, the eighth call saves a screenshot of the capture in
            // progress.
            if (!caso.falha && estados.size() == 8)
                SalvarTela(QStringLiteral("passo2_capturando.png"));
        });
        Clicar("btDigitalizarFolha");

        ASSERT_FALSE(estados.isEmpty());
        for (const QString &estado : estados)
            EXPECT_TRUE(estado.startsWith(QStringLiteral("travado visível recusou")))
                << estado.toStdString();
        if (!caso.falha) {
            // The bar started again at 98 % and more, and nothing came back.
            EXPECT_EQ(QStringLiteral("travado visível recusou 0 %"), estados.last());
        }
        // A failed read reaches the handler as one message. A completed capture raises none.
        EXPECT_EQ(caso.mensagens, FErros->Messages());
        EXPECT_EQ(caso.folhas, Grade().count());
        EXPECT_EQ(caso.folhas, candidato.Avaliacao()->FolhasDeTeste().Count());
        EXPECT_TRUE(FAssistente->isVisible());
        EXPECT_TRUE(FAssistente->isEnabled());
        // After either path every button is enabled again, no override cursor is left, and the
        // progress is back at zero.
        for (const char *botao :
             {"btFechar", "btAnterior", "btProximo", "btSalvar", "btDigitalizarFolha", "btExcluir"})
            EXPECT_TRUE(W(botao).isEnabled()) << botao;
        EXPECT_EQ(nullptr, QApplication::overrideCursor());
        EXPECT_EQ(QString(), W<QLabel>("lblScanning").text());
        EXPECT_EQ(0, W<QProgressBar>("pbView").value());
    }
}

TEST_F(Passo2Test, ASaveThatCannotWriteTheImageStoresNothingAndCanBeRetried) {
    const QString nome = QStringLiteral("L000012 F0000345 - S00001.jpg");
    const struct {
        const char *nome;
        bool pastaVirouArquivo;
        const char *mensagem;
    } casos[] = {
        {"a file another sheet names holds the name", false,
         "Falha ao incluir o arquivo [%1]. Já existe um arquivo com este nome na pasta."},
        {"the folder cannot be written", true,
         "Falha ao copiar o arquivo [%1]. Verifique a permissão de acesso a esta pasta."},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.nome);
        NovoCaso();
        RealServices &servicos = *FServicos;
        const QString pasta = servicos.Pasta.FilePath(QStringLiteral("Avaliacoes"));
        const QString alvo = servicos.Imagem(nome);

        TCandidato &candidato = NovoCandidato(12, 345);
        Abrir(candidato);
        Clicar("btDigitalizarFolha");
        ASSERT_EQ(1, Grade().count());
        QString bloqueio;
        // With the Avaliacoes folder replaced by a plain file, every write into it fails.
        if (caso.pastaVirouArquivo) {
            ASSERT_TRUE(QDir(pasta).removeRecursively());
            WriteFileBytes(pasta, "not a folder");
            bloqueio = pasta;
        } else {
            // A file at the target path, plus a sheet row naming it for the highest evaluation ID,
            // which belongs to the candidate just stored. The file belongs to another sheet, so it
            // must be neither moved nor overwritten.
            WriteFileBytes(alvo, "someone else's file");
            servicos.Guardar(*NewCandidato(QStringLiteral("Bia")));
            servicos.Db.Sqlite3(QStringLiteral("INSERT INTO FolhaDeTeste (Avaliacao_ID, Sequencia, "
                                               "NomeArquivo, DPI) SELECT MAX(ID), 1, '%1', 200 "
                                               "FROM Avaliacao;")
                                    .arg(nome));
            bloqueio = alvo;
        }
        // The hash taken before NEXT shows afterwards that the blocking file is unchanged byte for
        // byte.
        const QByteArray antes = FileSha256(bloqueio);

        Clicar("btProximo");
        EXPECT_EQ(QStringList{QString::fromUtf8(caso.mensagem).arg(alvo)}, FErros->Messages());
        EXPECT_EQ(1, PaginaAtual());
        EXPECT_TRUE(W<QPushButton>("btProximo").isEnabled());
        // No row is stored when the image cannot be written.
        EXPECT_EQ(QString(), FolhasGravadas(candidato));
        EXPECT_EQ(antes, FileSha256(bloqueio));
        if (caso.pastaVirouArquivo) {
            EXPECT_EQ(QStringList{"Erro ao salvar a imagem"},
                      servicos.Logger->TextsAt(FakeLogger::lvError));
        } else {
            // Only the other sheet's file is in the folder: nothing was moved aside.
            EXPECT_EQ(QStringList{nome}, QDir(pasta).entryList(QDir::Files | QDir::Hidden));
        }

        // Once the way is clear the same sheet is written.
        ASSERT_TRUE(QFile::remove(bloqueio));
        if (caso.pastaVirouArquivo) {
            ASSERT_TRUE(QDir().mkpath(pasta));
        }
        Clicar("btProximo");
        EXPECT_EQ(2, PaginaAtual());
        EXPECT_EQ(nome, FolhasGravadas(candidato));
        // The retry writes a greyscale JPEG under the same name.
        EXPECT_EQ(1, ComponentesJpeg(ReadFileBytes(alvo)));
    }
}

// A file that no sheet names is what a failed save left: it moves aside.
TEST_F(Passo2Test, AFileNoSheetNamesMovesToRecuperadasAndTheSheetIsWritten) {
    const QString nome = QStringLiteral("L000012 F0000345 - S00001.jpg");
    const QString alvo = FServicos->Imagem(nome);
    TCandidato &candidato = NovoCandidato(12, 345);
    Abrir(candidato);
    Clicar("btDigitalizarFolha");
    // Written after the capture: a file at the target name that no row names.
    WriteFileBytes(alvo, "left by a failed save");
    SalvarTela(QStringLiteral("passo2_antes_de_gravar_sobre_sobra.png"));

    Clicar("btProximo");
    EXPECT_EQ(QStringList(), FErros->Messages());
    EXPECT_EQ(2, PaginaAtual());
    EXPECT_EQ(nome, FolhasGravadas(candidato));
    EXPECT_EQ(1, ComponentesJpeg(ReadFileBytes(alvo)));
    // The leftover is kept under Recuperadas with its name and content unchanged.
    EXPECT_EQ(QByteArray("left by a failed save"),
              ReadFileBytes(FServicos->Imagem(QStringLiteral("Recuperadas/") + nome)));
}

TEST_F(Passo2Test, AMissingImagePairsNoPictureWithAnotherSheet) {
    TCandidato &candidato =
        CandidatoComFolhas({PaginaCinza(40), PaginaCinza(120), PaginaCinza(200)});
    TFolhasDeTeste &folhas = candidato.Avaliacao()->FolhasDeTeste();
    const QString ausente = FServicos->Imagem(folhas.Items(1).NomeArquivo());
    // The middle sheet's image is removed before opening. The hashes of the other two show later
    // that they are not rewritten.
    ASSERT_TRUE(QFile::remove(ausente));
    const QByteArray primeira = FileSha256(FServicos->Imagem(folhas.Items(0).NomeArquivo()));
    const QByteArray terceira = FileSha256(FServicos->Imagem(folhas.Items(2).NomeArquivo()));

    Abrir(candidato, FakeScannerDriver::OneDevice(PaginaCinza(90)));
    // Opening reports the missing file once.
    EXPECT_EQ(
        QStringList{
            QStringLiteral("Erro ao ler as imagens. O arquivo [%1] não existe.").arg(ausente)},
        FErros->Messages());
    ASSERT_EQ(3, Grade().count());
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(&folhas.Items(i), Grade().Folha(i)) << i;
    // The first and third thumbnails show their own levels, 40 and 200. The middle one is flagged
    // as missing, not filled with a neighbour's picture.
    EXPECT_NEAR(40, NivelCentral(Grade().Miniatura(0)), 3);
    EXPECT_TRUE(Grade().ImagemAusente(1));
    EXPECT_NEAR(200, NivelCentral(Grade().Miniatura(2)), 3);

    // Capture and save go on, each file from its own sheet's image.
    Clicar("btDigitalizarFolha");
    ASSERT_EQ(4, Grade().count());
    EXPECT_NEAR(90, NivelCentral(Grade().Miniatura(3)), 3);
    Clicar("btProximo");
    EXPECT_EQ(2, PaginaAtual());
    // Still only the opening message: saving with one image missing raised nothing new.
    EXPECT_EQ(1, FErros->Messages().size());
    // The new sheet is S00004, after the three stored ones, and its file holds the level-90 page.
    EXPECT_EQ(QStringLiteral("L000012 F0000345 - S00004.jpg"), folhas.Items(3).NomeArquivo());
    EXPECT_NEAR(90, NivelCentral(FServicos->Imagem(folhas.Items(3).NomeArquivo())), 3);
    EXPECT_EQ(primeira, FileSha256(FServicos->Imagem(folhas.Items(0).NomeArquivo())));
    EXPECT_EQ(terceira, FileSha256(FServicos->Imagem(folhas.Items(2).NomeArquivo())));
    // The missing file is not recreated from any other sheet's image.
    EXPECT_FALSE(QFile::exists(ausente));
}

TEST_F(Passo2Test, DeletesTheChosenSheetAfterAskingAndBackSavesTheDeletion) {
    TCandidato &candidato = NovoCandidato(12, 345);
    auto driver = FakeScannerDriver::OneDevice(PaginaCinza(60));
    Abrir(candidato, driver);
    // Delete with no sheets gives a message and changes nothing.
    Clicar("btExcluir");
    EXPECT_EQ(QStringList{"Nenhuma folha foi incluída para correção!"}, FErros->Messages());

    Clicar("btDigitalizarFolha");
    // The second capture returns level 160, so the two thumbnails can be told apart.
    driver->SetPage(PaginaCinza(160));
    Clicar("btDigitalizarFolha");
    ASSERT_EQ(2, Grade().count());
    // Two sheets but none selected: a second message.
    Clicar("btExcluir");
    EXPECT_EQ((QStringList{"Nenhuma folha foi incluída para correção!",
                           "Primeiro, clique na folha que deseja excluir. Depois clique no botão "
                           "Excluir Folha"}),
              FErros->Messages());

    Selecionar(0);
    // Queued answers reply to the confirmation box: Não keeps both sheets, Sim deletes the
    // selected first one.
    QueueMessageBoxAnswer(rmNao);
    Clicar("btExcluir");
    EXPECT_EQ(2, Grade().count());
    QueueMessageBoxAnswer(rmSim);
    Clicar("btExcluir");
    ASSERT_EQ(1, Grade().count());
    // The remaining thumbnail is the level-160 sheet. The numbers stay frozen while any sheet
    // remains.
    EXPECT_NEAR(160, NivelCentral(Grade().Miniatura(0)), 3);
    EXPECT_FALSE(W<QLineEdit>("edNumLote").isEnabled());

    // BACK stores the remaining sheet, written from its own image.
    Clicar("btAnterior");
    EXPECT_EQ(0, PaginaAtual());
    // The remaining sheet keeps sequence 2 in its file name.
    EXPECT_EQ(QStringList{"L000012 F0000345 - S00002.jpg"}, Arquivos());
    EXPECT_NEAR(
        160, NivelCentral(FServicos->Imagem(QStringLiteral("L000012 F0000345 - S00002.jpg"))), 3);

    // Deleting the stored sheet frees the numbers; BACK deletes its row and file.
    Clicar("btProximo");
    ASSERT_EQ(1, Grade().count());
    EXPECT_FALSE(Grade().ImagemAusente(0));
    Selecionar(0);
    QueueMessageBoxAnswer(rmSim);
    Clicar("btExcluir");
    EXPECT_EQ(0, Grade().count());
    EXPECT_FALSE(Grade().isEnabled());
    // Deleting the last sheet unfreezes the numbers, but its file stays until BACK saves the
    // deletion.
    EXPECT_TRUE(W<QLineEdit>("edNumLote").isEnabled());
    EXPECT_TRUE(W<QLabel>("lblNumFolha").isEnabled());
    EXPECT_EQ(QStringList{"L000012 F0000345 - S00002.jpg"}, Arquivos());
    Clicar("btAnterior");
    EXPECT_EQ(QString(), FolhasGravadas(candidato));
    EXPECT_EQ(QStringList(), Arquivos());
    // Only the two messages from earlier: neither deletion raised one.
    EXPECT_EQ(2, FErros->Messages().size());
}

TEST_F(Passo2Test, ALockedEvaluationShowsItsSheetsButNeitherCapturesNorDeletes) {
    TCandidato &candidato = CandidatoComFolhas({PaginaCinza(100), PaginaCinza(150)});
    candidato.Avaliacao()->SetBloqueada(true);
    Abrir(candidato);
    // The thumbnails of a locked evaluation stay browsable. Scanner choice, capture, delete and
    // the lot number are disabled.
    EXPECT_EQ(2, Grade().count());
    EXPECT_TRUE(Grade().isEnabled());
    for (const char *controle : {"lsScanners", "btDigitalizarFolha", "btExcluir", "edNumLote"})
        EXPECT_FALSE(W(controle).isEnabled()) << controle;
}

TEST_F(Passo2Test, TheAlternativeWayAsksForTheScannerAndTheHintsShowWhereTheNumbersAre) {
    // Turning on the alternative capture before opening replaces the scanner list and capture
    // button with btSelecionarScannerWIA.
    FServicos->Configuracao->Value().HabilitarDigitalizacaoAlternativa_WIA = true;
    TCandidato &candidato = NovoCandidato(7, 8);
    Abrir(candidato);
    EXPECT_TRUE(W("btSelecionarScannerWIA").isVisible());
    for (const char *controle : {"lblScanners", "lsScanners", "btDigitalizarFolha"})
        EXPECT_FALSE(W(controle).isVisible()) << controle;

    std::optional<int> escolha;
    QStringList oferecidos;
    // Accepts every dialog except the device chooser. For the chooser it lists the devices and
    // rejects while escolha is empty, or else selects that row and accepts.
    const ModalScript roteiro([&](QDialog &form) {
        if (auto *lista = form.findChild<QListWidget *>(QStringLiteral("lsDispositivos"))) {
            for (int i = 0; i < lista->count(); ++i)
                oferecidos << lista->item(i)->text();
            if (!escolha)
                return static_cast<int>(QDialog::Rejected);
            lista->setCurrentRow(*escolha);
        }
        return static_cast<int>(QDialog::Accepted);
    });
    // Each hint picture opens its own lot and sheet message dialog.
    Clicar("imNumeroLote");
    Clicar("imNumeroFolha");
    // The first attempt is rejected and captures nothing.
    Clicar("btSelecionarScannerWIA");
    EXPECT_EQ(0, Grade().count());
    // The second attempt chooses row 1, test:1, which captures one sheet and logs that device.
    escolha = 1;
    Clicar("btSelecionarScannerWIA");
    EXPECT_EQ((QStringList{"frmMensagemLoteFolha", "frmMensagemLoteFolha", "frmSelecionarScanner",
                           "frmSelecionarScanner"}),
              roteiro.Mostrados());
    EXPECT_EQ(QStringLiteral("Noname frontend-tester (test:1)"), oferecidos.value(1));
    EXPECT_EQ(QStringList(), FErros->Messages());
    ASSERT_EQ(1, Grade().count());
    EXPECT_TRUE(FServicos->Logger->TextsAt(FakeLogger::lvInfo)
                    .contains(QStringLiteral("Digitalizando uma folha no scanner [test:1].")));
}

TEST_F(Passo2Test, TheNumberEditsSelectTheirNumberAndTabGoesLotSheetScannerCapture) {
    TCandidato &candidato = NovoCandidato();
    Abrir(candidato);
    FAssistente->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(FAssistente.get()));
    // Two scanners of one model, told apart by their device names.
    auto &scanners = W<QComboBox>("lsScanners");
    QStringList oferecidos;
    for (int i = 0; i < scanners.count(); ++i)
        oferecidos << scanners.itemText(i);
    EXPECT_EQ((QStringList{"Noname frontend-tester (test:0)", "Noname frontend-tester (test:1)"}),
              oferecidos);

    auto &lote = W<QLineEdit>("edNumLote");
    auto &folha = W<QLineEdit>("edNumFolha");
    // Waits up to a second for the edit to have selected text. It returns that text, or an empty
    // string on timeout.
    const auto selecionado = [](const QLineEdit &edit) {
        return QTest::qWaitFor([&edit] { return edit.hasSelectedText(); }, 1000)
                   ? edit.selectedText()
                   : QString();
    };
    // Arriving, the lot edit has the focus and its number selected: typing
    // replaces it.
    ASSERT_EQ(&lote, QApplication::focusWidget());
    EXPECT_EQ(QStringLiteral("000000"), selecionado(lote));
    QTest::keyClicks(&lote, QStringLiteral("123456"));
    EXPECT_EQ(QStringLiteral("123456"), lote.text());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(&folha, QApplication::focusWidget());
    EXPECT_EQ(QStringLiteral("0000000"), selecionado(folha));
    QTest::keyClicks(&folha, QStringLiteral("7654321"));
    EXPECT_EQ(QStringLiteral("7654321"), folha.text());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    // The tab order runs lot, sheet, scanner list, capture button.
    EXPECT_EQ(&scanners, QApplication::focusWidget());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(&W("btDigitalizarFolha"), QApplication::focusWidget());
    EXPECT_TRUE(W("btDigitalizarFolha").isEnabled());
    // Back the same way, and a click selects the number as well.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    ASSERT_EQ(&folha, QApplication::focusWidget());
    EXPECT_EQ(QStringLiteral("7654321"), selecionado(folha));
    QTest::mouseClick(&lote, Qt::LeftButton);
    EXPECT_EQ(QStringLiteral("123456"), selecionado(lote));
    EXPECT_EQ(QString(), folha.selectedText());
    // The hint pictures answer the mouse only.
    for (const char *dica : {"imNumeroLote", "imNumeroFolha"})
        EXPECT_EQ(Qt::NoFocus, W(dica).focusPolicy()) << dica;
    SalvarTela(QStringLiteral("passo2_numeros.png"));
}

TEST_F(Passo2Test, ThumbnailsFillTheGridHeightAtTheSheetsProportions) {
    std::vector<cv::Mat> paginas;
    // Fixed seeds, so the same three sheets are drawn on every run.
    for (std::uint64_t semente : {3, 5, 8})
        paginas.push_back(SheetGenerator({.Seed = semente}).Draw());
    TCandidato &candidato = CandidatoComFolhas(paginas);
    Abrir(candidato);
    Selecionar(1);
    const TGradeDeMiniaturas &grade = Grade();
    // Thumbnails are 90 % of the grid height, and their width is 0.73 of that height. For example,
    // a 200 px grid gives 180 × 131.
    const int altura = qRound(grade.height() * 0.9);
    EXPECT_EQ(QSize(qRound(altura * 0.73), altura), grade.iconSize());
    // The selected thumbnail maps back to the second stored sheet.
    EXPECT_EQ(candidato.Avaliacao()->FolhasDeTeste().Items(1).NomeArquivo(),
              grade.FolhaSelecionada()->NomeArquivo());
    SalvarTela(QStringLiteral("passo2_captura.png"));
}

} // namespace
