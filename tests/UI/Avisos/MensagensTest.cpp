/*
 * Tests the notice dialogs, their illustration, the font loading and the logos against real
 * services. Each dialog is answered either by a ModalScript lambda or by direct key presses.
 * Several tests write PNG pictures into WUMO_SCREENSHOT_DIR for review. The font test reloads the
 * staged fonts before it asserts anything, because the layout test relies on Montserrat being the
 * application font.
 */
#include <memory>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFontDatabase>
#include <QFontInfo>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include "ModalScript.h"
#include "RealServices.h"
#include "UI/Avisos/IlustracoesAvisos.h"
#include "UI/Avisos/TfrmMensagemCPF.h"
#include "UI/Avisos/TfrmMensagemLoteFolha.h"
#include "UI/Avisos/TfrmMensagemVideos.h"
#include "UI/Comum/CoresJanela.h"
#include "UI/Comum/Fontes.h"
#include "UI/Comum/Logos.h"

namespace {

// Clicks the push button with the given object name and returns the dialog's result, so a script
// lambda can hand that result back as the dialog's answer; returns -1 when no such button exists.
int Clicar(QDialog &form, const char *botao) {
    QPushButton *alvo = form.findChild<QPushButton *>(QString::fromLatin1(botao));
    if (alvo == nullptr)
        return -1;
    alvo->click();
    return form.result();
}

TEST(TfrmMensagemCPF, ATickedNoticeStaysOffUntilItsSwitchIsOnAgain) {
    // The configuration starts with the CPF notice switched on ("S"), so the first call shows the
    // dialog.
    const RealServices servicos({.Geral = "ApresentarMensagemCPF=S\n"});
    bool marcar = false;
    // The lambda runs for each CPF dialog shown; it sets the "do not show" box from marcar, which
    // the test changes between calls, and then closes with Entendi.
    const ModalScript roteiro([&](QDialog &form) {
        form.findChild<QCheckBox *>(QStringLiteral("chkNaoMostrar"))->setChecked(marcar);
        return Clicar(form, "btnEntendi");
    });

    TfrmMensagemCPF::ApresentaMensagemCPF(servicos.Factory);
    // With the box unticked, closing leaves the switch at "S" in memory, and no "N" is written to
    // Wumo.ini.
    EXPECT_EQ(QStringLiteral("S"), servicos.Configuracao->Value().ApresentarMensagemCPF);
    EXPECT_FALSE(
        servicos.Pasta.ReadFile(QStringLiteral("Wumo.ini")).contains("ApresentarMensagemCPF=N"));

    marcar = true;
    TfrmMensagemCPF::ApresentaMensagemCPF(servicos.Factory);
    // With the box ticked, the switch becomes "N".
    EXPECT_EQ(QStringLiteral("N"), servicos.Configuracao->Value().ApresentarMensagemCPF);
    // Saved at once: the next run keeps it off too.
    EXPECT_EQ(QStringLiteral("N"),
              TConfiguracaoINIFileService(servicos.Pasta.Path()).Value().ApresentarMensagemCPF);

    // While the switch is "N", these two calls show nothing: the count of dialogs shown stays at
    // the two from before.
    TfrmMensagemCPF::ApresentaMensagemCPF(servicos.Factory);
    TfrmMensagemCPF::ApresentaMensagemCPF(servicos.Factory);
    EXPECT_EQ(2, roteiro.Mostrados().size());

    // The main window's switch turned on again.
    servicos.Configuracao->Value().ApresentarMensagemCPF = QStringLiteral("S");
    // Only the configuration value, not the checkbox, turns the notice back on; the box is left
    // unticked so the notice stays on after this third showing.
    marcar = false;
    TfrmMensagemCPF::ApresentaMensagemCPF(servicos.Factory);
    EXPECT_EQ((QStringList{QStringLiteral("frmMensagemCPF"), QStringLiteral("frmMensagemCPF"),
                           QStringLiteral("frmMensagemCPF")}),
              roteiro.Mostrados());
}

// The videos notice has no switch: each call shows it, and Entendi gives QDialog::Accepted each
// time.
TEST(TfrmMensagemVideos, IsShownEveryTimeAndEntendiClosesIt) {
    const RealServices servicos;
    QList<int> resultados;
    const ModalScript roteiro([&](QDialog &form) {
        resultados.append(Clicar(form, "btnEntendi"));
        return resultados.back();
    });
    TfrmMensagemVideos::ApresentaMensagemVideos(servicos.Factory);
    TfrmMensagemVideos::ApresentaMensagemVideos(servicos.Factory);
    EXPECT_EQ((QList<int>{QDialog::Accepted, QDialog::Accepted}), resultados);
}

// Escape normally rejects a QDialog, so this checks that both Escape and Return end as Accepted
// and hide the form; passo2 stands in as the parent widget.
TEST(TfrmMensagemLoteFolha, EveryWayOfClosingAnswersOK) {
    QWidget passo2;
    for (const int tecla : {Qt::Key_Escape, Qt::Key_Return}) {
        TfrmMensagemLoteFolha form(&passo2);
        form.show();
        QTest::keyClick(&form, static_cast<Qt::Key>(tecla));
        EXPECT_EQ(QDialog::Accepted, form.result()) << tecla;
        EXPECT_FALSE(form.isVisible()) << tecla;
    }
}

// Where the hint's picture points: its orange marks (boxes and names) of
// the lot lie at the lower left of the sheet, those of the sheet number at
// the lower right, none above.
TEST(IlustracaoLoteFolha, PointsOutTheLotAtTheLowerLeftAndTheSheetAtTheLowerRight) {
    // Every pixel that exactly matches the highlight colour is sorted by where it lies. Pixels in
    // the top two thirds are counted as "above". The rest go to the left or right bounding
    // rectangle, split at half the width.
    const QImage imagem = IlustracaoLoteFolha();
    const QColor destaque(0xE8, 0x6A, 0x10);
    QRect esquerda;
    QRect direita;
    int acima = 0;
    for (int y = 0; y < imagem.height(); ++y)
        for (int x = 0; x < imagem.width(); ++x) {
            if (imagem.pixelColor(x, y) != destaque)
                continue;
            if (y < imagem.height() * 2 / 3)
                ++acima;
            else if (x < imagem.width() / 2)
                esquerda |= QRect(x, y, 1, 1);
            else
                direita |= QRect(x, y, 1, 1);
        }
    EXPECT_EQ(0, acima);
    ASSERT_FALSE(esquerda.isEmpty());
    ASSERT_FALSE(direita.isEmpty());
    // For a width of 800, the left marks must start before x=100 and the right marks must end
    // after x=700.
    EXPECT_LT(esquerda.left(), imagem.width() / 8);
    EXPECT_GT(direita.right(), imagem.width() * 7 / 8);
    ASSERT_TRUE(QDir().mkpath(QStringLiteral(WUMO_SCREENSHOT_DIR)));
    EXPECT_TRUE(imagem.save(QStringLiteral(WUMO_SCREENSHOT_DIR "/IlustracaoLoteFolha.png")));
}

TEST(Fontes, AMissingFaceIsLoggedAndTheSystemSansSerifStandsIn) {
    FakeLogger logger;
    // Removing the application fonts first makes sure Montserrat is not already registered from an
    // earlier load.
    QFontDatabase::removeAllApplicationFonts();
    CarregarFontes(QStringLiteral("/nonexistent"), logger);
    const QStringList avisos = logger.TextsAt(FakeLogger::lvWarn);
    // The family is read before the reload below, because reloading changes the application font
    // again.
    const QString familia = QApplication::font().family();
    // What the other tests rely on: the staged fonts, loaded again.
    FakeLogger recarga;
    // The reload runs before any assertion, so the staged fonts are back for the later tests even
    // when this test fails.
    CarregarFontes(QStringLiteral(WUMO_PROGRAM_DIR), recarga);

    EXPECT_EQ(
        (QStringList{
            QStringLiteral("Não foi possível carregar a fonte "
                           "[/nonexistent/fonts/Montserrat_400Regular.ttf]."),
            QStringLiteral(
                "Não foi possível carregar a fonte [/nonexistent/fonts/Montserrat_700Bold.ttf]."),
            QStringLiteral("Não foi possível carregar a fonte "
                           "[/nonexistent/fonts/Montserrat_400Regular_Italic.ttf]."),
            QStringLiteral(
                "Fonte Montserrat indisponível; as janelas usam a fonte sem serifa do sistema.")}),
        avisos);
    // After the three failed loads the application font is the system "Sans Serif", and the fourth
    // warning reports this fallback.
    EXPECT_EQ(QStringLiteral("Sans Serif"), familia);
    EXPECT_EQ(QStringList(), recarga.TextsAt(FakeLogger::lvWarn));
    EXPECT_EQ(QStringLiteral("Montserrat"), QApplication::font().family());
    // A clean reload logs no warnings and sets Montserrat at 10 points as the application font.
    EXPECT_EQ(10, QApplication::font().pointSize());
}

// Maps point (3,3) of the widget into window coordinates and scales it by the grab's device pixel
// ratio; with a ratio of 2, a window point (10,20) reads image pixel (20,40).
QRgb Pixel(const QImage &imagem, const QWidget &widget) {
    return imagem.pixel(widget.mapTo(widget.window(), QPoint(3, 3)) * imagem.devicePixelRatio());
}

// The notices as a user sees them: in Montserrat, the window colour around
// a white panel, every control inside the window; a picture of each goes to
// the screenshots for review.
TEST(Mensagens, LookAsLaidOut) {
    const RealServices servicos;
    QWidget passo2;
    // The two message forms are built without a parent and with the real factory. The lot and
    // sheet hint takes passo2 as its parent.
    std::unique_ptr<QDialog> formularios[] = {
        std::make_unique<TfrmMensagemCPF>(nullptr, servicos.Factory),
        std::make_unique<TfrmMensagemVideos>(nullptr, servicos.Factory),
        std::make_unique<TfrmMensagemLoteFolha>(&passo2),
    };
    ASSERT_TRUE(QDir().mkpath(QStringLiteral(WUMO_SCREENSHOT_DIR)));
    // Each form is shown and exposed before it is grabbed, so the picture holds the painted
    // window.
    for (const auto &form : formularios) {
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        const QImage imagem = form->grab().toImage();
        EXPECT_TRUE(
            imagem.save(QStringLiteral(WUMO_SCREENSHOT_DIR "/%1.png").arg(form->objectName())));

        EXPECT_EQ(QStringLiteral("Montserrat"), QFontInfo(form->font()).family())
            << form->objectName().toStdString();
        const QWidget *painel = form->findChild<QWidget *>(QStringLiteral("pnPrincipal"));
        ASSERT_NE(nullptr, painel);
        // Pixel (2,2) of the grab must carry the window background colour, and the point 3 pixels
        // inside pnPrincipal must be white.
        EXPECT_EQ(kCorFundoJanela.rgb(), imagem.pixel(2, 2)) << form->objectName().toStdString();
        EXPECT_EQ(QColor(Qt::white).rgb(), Pixel(imagem, *painel))
            << form->objectName().toStdString();
        // Each descendant widget must lie wholly inside the form's rectangle and be at least as
        // wide as its minimum size hint, so no control is cut off.
        for (const QWidget *controle : form->findChildren<QWidget *>()) {
            const QRect area(controle->mapTo(form.get(), QPoint(0, 0)), controle->size());
            EXPECT_TRUE(form->rect().contains(area))
                << form->objectName().toStdString() << " " << controle->objectName().toStdString();
            EXPECT_GE(controle->width(), controle->minimumSizeHint().width())
                << form->objectName().toStdString() << " " << controle->objectName().toStdString();
        }
    }
    EXPECT_EQ(QStringLiteral("Importante!"), formularios[0]->windowTitle());
    EXPECT_EQ(QStringLiteral("Localize o Número do Lote e da Folha"),
              formularios[2]->windowTitle());
    const QCheckBox *caixa =
        formularios[0]->findChild<QCheckBox *>(QStringLiteral("chkNaoMostrar"));
    ASSERT_NE(nullptr, caixa);
    EXPECT_TRUE(caixa->font().italic());
    // The checkbox text is compared exactly, spaces included.
    EXPECT_EQ(QStringLiteral("Marque esta opção para não mostrar essa  mensagem novamente "),
              caixa->text());
}

TEST(Logos, ShowTheNamesAtAnySize) {
    ASSERT_TRUE(QDir().mkpath(QStringLiteral(WUMO_SCREENSHOT_DIR)));
    // Two sizes, one four times the other. The Lumbe logo is requested at two thirds of the
    // height: 48 for 72 and 192 for 288.
    for (const QSize tamanho : {QSize(240, 72), QSize(960, 288)}) {
        const QImage wumo = LogoWumo(tamanho);
        const QImage lumbe = LogoLumbeZivivur(QSize(tamanho.width(), tamanho.height() * 2 / 3));
        EXPECT_EQ(tamanho, wumo.size());
        EXPECT_TRUE(wumo.hasAlphaChannel());
        // Lettering reaches into the right half of the picture.
        for (const QImage *logo : {&wumo, &lumbe}) {
            // Scans the right half of the logo column by column and stops at the first pixel with
            // alpha above 128.
            bool letras = false;
            for (int x = logo->width() / 2; x < logo->width() && !letras; ++x)
                for (int y = 0; y < logo->height() && !letras; ++y)
                    letras = qAlpha(logo->pixel(x, y)) > 128;
            EXPECT_TRUE(letras) << tamanho.width();
        }
        EXPECT_TRUE(wumo.save(
            QStringLiteral(WUMO_SCREENSHOT_DIR "/logo-wumo-%1.png").arg(tamanho.width())));
        EXPECT_TRUE(lumbe.save(
            QStringLiteral(WUMO_SCREENSHOT_DIR "/logo-lumbe-%1.png").arg(tamanho.width())));
    }
}

} // namespace
