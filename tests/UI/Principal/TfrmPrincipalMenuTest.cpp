/*
 * Exercises the main window's side menu and the cards it leads to, driving real widgets through
 * GoogleTest and QTest. Each test builds an AmbientePrincipal with optional configuration
 * overrides, opens a TfrmPrincipal from it, and reads the database, the configuration, the files
 * in the program folder and the widgets it reaches through Filho and Item. A RoteiroPrincipal is
 * created before the action under test and is given its answers ahead of time: a file to choose, a
 * yes or no, or a callback for each dialog. After the action, Mostrados lists the dialogs in the
 * order they appeared, and Limpar clears that list between steps. Disk failures are injected by
 * PlanoDeRenomeacoes and PlanoDeEscritas objects held in inner blocks, so only the click inside
 * the block meets them. Several tests also save screenshots of the window or of its boxes under
 * WUMO_SCREENSHOT_DIR.
 */
#include <cerrno>
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QScopeGuard>
#include <QTableView>
#include <QTemporaryDir>
#include <QTranslator>
#include <QTreeView>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include "AmbientePrincipal.h"
#include "App/TConfiguracao.h"
#include "App/Versao.h"
#include "ArvoreDoCandidato.h"
#include "CaughtExceptions.h"
#include "Domain/Model/TAvaliacao.h"
#include "Domain/Model/TCandidato.h"
#include "FakeLogger.h"
#include "Infra/TStacktraceExceptionHandler.h"
#include "Infra/TipoMensagem.h"
#include "PlanoDeEscritas.h"
#include "PlanoDeRenomeacoes.h"
#include "ProgramaQueNaoTermina.h"
#include "RoteiroPrincipal.h"
#include "TempDatabase.h"
#include "TestFiles.h"
#include "UI/Assistente/TfrmAdicionarTeste.h"
#include "UI/Comum/FormCommon.h"
#include "UI/Comum/TQtMessageBox.h"
#include "UI/Comum/TToggleSwitch.h"
#include "UI/Comum/TraducaoDoQt.h"
#include "UI/Principal/TfrmPrincipal.h"
#include "UrlsAbertas.h"

namespace {

// Overrides passed to AmbientePrincipal: a help server, which lets the help links build addresses,
// and "1" for the statistics export, which makes that menu entry visible. The help-link and
// statistics tests use this map, and each also runs with an empty map for the opposite case.
const std::map<QString, QString> kAjuda{{QStringLiteral("ServidorAjuda"), QStringLiteral("ajuda.exemplo.test")},
                                        {QStringLiteral("ApresentarExportacaoEstatistica"), QStringLiteral("1")}};

// The navigation label's text, which the tests read as the screen title after each menu action.
QString Titulo(const TfrmPrincipal &janela) {
    return Filho<QLabel>(janela, "labelNavegacao")->text();
}

// The objectName of the page the cards stack is showing, so a test can tell which card a click
// selected.
QString CardAtual(const TfrmPrincipal &janela) {
    return Filho<QStackedWidget>(janela, "cardsTela")->currentWidget()->objectName();
}

// Five entries are clicked in turn, and after each one the card, the title and the search panel
// are checked together.
TEST(TfrmPrincipalMenu, EveryEntryShowsItsCardUnderItsTitle) {
    const AmbientePrincipal programa;
    const std::unique_ptr<TfrmPrincipal> janela = programa.AbrirJanela();
    // Only the home card shows the search panel, so it is fetched once and checked after every
    // click.
    QWidget *busca = Item(*janela, "pnBusca");
    // The authors' panel is shown by hand because it starts hidden; the gesture test below finds
    // it invisible until the shift-click on the logo.
    Filho<QWidget>(*janela, "pnSobreOsAutores")->show();
    const struct {
        const char *entrada;
        const char *card;
        const char *titulo;
        bool busca;
    } casos[] = {
        {"lbVideos", "cardVideos", "VÍDEOS TUTORIAIS", false},
        {"imConfiguracao", "cardConfiguracoes", "CONFIGURAÇÃO", false},
        {"lbSobre", "cardSobre", "SOBRE", false},
        {"imSobreOsAutores", "cardSobreOsAutores", "SOBRE OS AUTORES", false},
        {"imInicio", "cardAvaliacoes", "INÍCIO", true},
    };
    // The cases end on imInicio, so the search panel is seen hidden on the four cards before it
    // and then visible on the last.
    for (const auto &caso : casos) {
        Clicar(Item(*janela, caso.entrada));
        // Each expectation streams the entry name, so a failure shows which click went wrong.
        EXPECT_EQ(QString::fromLatin1(caso.card), CardAtual(*janela)) << caso.entrada;
        EXPECT_EQ(QString::fromUtf8(caso.titulo), Titulo(*janela)) << caso.entrada;
        EXPECT_EQ(caso.busca, busca->isVisible()) << caso.entrada;
    }
    Clicar(Item(*janela, "lbVideos"));
    // The videos side panel must take half of the cards' width, rounded with qRound. With cards
    // 801 wide, 801 / 2.0 = 400.5 and qRound gives 401.
    EXPECT_EQ(qRound(Item(*janela, "cardsTela")->width() / 2.0), Item(*janela, "panelVideolDir")->width());

    // lbSair is expected to close the window, which the test sees as the window no longer being
    // visible.
    Clicar(Item(*janela, "lbSair"));
    EXPECT_FALSE(janela->isVisible());
}

TEST(TfrmPrincipalMenu, TheMenuButtonFoldsTheMenuToItsIconColumnAndBack) {
    const AmbientePrincipal programa;
    const std::unique_ptr<TfrmPrincipal> janela = programa.AbrirJanela();
    QWidget *lateral = Item(*janela, "pnLateral");
    QWidget *icone = Item(*janela, "imInicio");
    // The unfolded menu's width is fixed at 280, and the fold below must bring it back to exactly
    // that value.
    ASSERT_EQ(280, lateral->width());
    // The icon's left offset is the margin that the folded width is measured against.
    const int esquerda = icone->x();

    Clicar(Item(*janela, "imMenuLateral"));
    // Flushes the posted layout events so that the widths read next are those of the folded menu.
    QCoreApplication::processEvents();
    EXPECT_EQ(meContraido, janela->MenuEstado());
    // Folded, the menu is just the icon with the same margin on both sides. With the icon at x =
    // 12 and 40 wide, the menu is 12 + 40 + 12 = 64.
    EXPECT_EQ(esquerda + icone->width() + esquerda, lateral->width());
    // The icon must not move when the menu folds; only the text and the logos give way.
    EXPECT_EQ(esquerda, icone->x());
    EXPECT_FALSE(Item(*janela, "imLogoWumo")->isVisible());
    EXPECT_FALSE(Item(*janela, "imLogoLumbe")->isVisible());

    Clicar(Item(*janela, "imMenuLateral"));
    QCoreApplication::processEvents();
    // A second click on the same button unfolds the menu, so the button toggles between the two
    // states.
    EXPECT_EQ(280, lateral->width());
    EXPECT_TRUE(Item(*janela, "imLogoWumo")->isVisible());
}

TEST(TfrmPrincipalMenu, ShiftAndTheLeftButtonOnTheLogoShowAndHideTheAuthorsEntry) {
    const AmbientePrincipal programa;
    const std::unique_ptr<TfrmPrincipal> janela = programa.AbrirJanela();
    // The authors' panel is only reached through mouse gestures on this logo.
    QWidget *logo = Item(*janela, "imLogoWumo");
    QWidget *autores = Item(*janela, "pnSobreOsAutores");
    // Each gesture is checked against the visibility it must leave behind, and the gestures run in
    // order, each starting from the state the one before left.
    const struct {
        Qt::MouseButton botao;
        Qt::KeyboardModifiers teclas;
        bool visivel;
    } gestos[] = {
        {Qt::LeftButton, {}, false},
        {Qt::RightButton, Qt::ShiftModifier, false},
        {Qt::LeftButton, Qt::ShiftModifier, true},
        {Qt::LeftButton, {}, true},
        {Qt::LeftButton, Qt::ShiftModifier, false},
    };
    // Traced: a plain left click on a hidden panel changes nothing; shift with the right button
    // changes nothing; shift with the left button shows the panel; a plain left click keeps it
    // shown; shift with the left button again hides it.
    for (const auto &gesto : gestos) {
        // The press and release are sent separately at the logo's centre, with the same button and
        // modifiers, as a real click would be.
        QTest::mousePress(logo, gesto.botao, gesto.teclas, logo->rect().center());
        QTest::mouseRelease(logo, gesto.botao, gesto.teclas, logo->rect().center());
        // The failure text carries the button and the modifier bits, so the failing gesture can be
        // identified.
        EXPECT_EQ(gesto.visivel, autores->isVisible()) << gesto.botao << " " << gesto.teclas.toInt();
    }
}

TEST(TfrmPrincipalMenu, ANewCorrectionNeedsAGroupAndOpensTheWizardOverANewEvaluationOfIt) {
    const AmbientePrincipal programa;
    // The returned ID is the one the wizard's evaluation must carry once group "A" is selected.
    const int a = programa.NovoGrupo(QStringLiteral("A"), 1);
    const std::unique_ptr<TfrmPrincipal> janela = programa.AbrirJanela();
    auto *arvore = Filho<QTreeView>(*janela, "vstWumoGrupos");
    RoteiroPrincipal roteiro;
    QString noAssistente;
    // The callback runs while the wizard is open, so it can record the title shown behind the
    // wizard as well as the candidate's ID and the evaluation's group.
    roteiro.AoAbrirAssistente([&](TfrmAdicionarTeste &assistente) {
        const TAvaliacao &avaliacao = *assistente.Candidato()->Avaliacao();
        noAssistente = QStringLiteral("%1 grupo %2 sob %3")
                           .arg(assistente.Candidato()->ID())
                           .arg(avaliacao.Grupo_ID())
                           .arg(Titulo(*janela));
    });

    // With no current item in the tree there is no group for the evaluation, so the add entry must
    // only show the warning.
    arvore->selectionModel()->clearCurrentIndex();
    Clicar(Item(*janela, "lbAdicionar"));
    EXPECT_EQ(QStringList{QStringLiteral("Mensagem: Selecionar o Grupo que a avaliação será incluída!")},
              roteiro.Mostrados());

    roteiro.Limpar();
    // Selects the first child of the tree's first top-level row, which here is the group "A" just
    // created.
    arvore->setCurrentIndex(arvore->model()->index(0, 0, arvore->model()->index(0, 0)));
    Clicar(Item(*janela, "imAdicionar"));
    // The CPF notice comes before the wizard, because the notice is on by default.
    EXPECT_EQ((QStringList{QStringLiteral("frmMensagemCPF"), QStringLiteral("frmAdicionarTeste")}), roteiro.Mostrados());
    // An ID of -1 means the candidate is still unsaved, and the title "NOVA CORREÇÃO" holds only
    // while the wizard is open.
    EXPECT_EQ(QStringLiteral("-1 grupo %1 sob NOVA CORREÇÃO").arg(a), noAssistente);
    // Once the wizard closes, the title and the selected menu item are back on the home entry.
    EXPECT_EQ(QStringLiteral("INÍCIO"), Titulo(*janela));
    EXPECT_EQ(mioInicio, janela->MenuItem());
    // A cancelled wizard stores nothing.
    EXPECT_EQ(QStringLiteral("2"), programa.Sql(QStringLiteral("SELECT count(*) FROM Avaliacao;")));
}

TEST(TfrmPrincipalMenu, ATickedCpfNoticeStaysOffUntilItsSwitchIsOnAgain) {
    const AmbientePrincipal programa;
    const std::unique_ptr<TfrmPrincipal> janela = programa.AbrirJanela();
    auto *chaveCPF = Filho<TToggleSwitch>(*janela, "chaveCPF");
    RoteiroPrincipal roteiro;
    const QStringList comAviso{QStringLiteral("frmMensagemCPF"), QStringLiteral("frmAdicionarTeste")};

    // The script ticks the notice's do-not-show-again box the next time the notice appears.
    roteiro.MarcarNaoMostrarCPF();
    Clicar(Item(*janela, "lbAdicionar"));
    EXPECT_EQ(comAviso, roteiro.Mostrados());
    // Ticking the box writes N to the ini file at once, before any later action.
    EXPECT_TRUE(programa.Pasta().ReadFile(QStringLiteral("Wumo.ini")).contains("ApresentarMensagemCPF=N"));

    roteiro.Limpar();
    Clicar(Item(*janela, "lbAdicionar"));
    // The second add skips the notice and goes straight to the wizard.
    EXPECT_EQ(QStringList{QStringLiteral("frmAdicionarTeste")}, roteiro.Mostrados());

    Clicar(Item(*janela, "lbConfiguracao"));
    // The configuration card reads the stored N, so the switch shows off.
    EXPECT_FALSE(chaveCPF->isChecked());
    Clicar(chaveCPF);
    // Turning the switch back on writes S to the file.
    EXPECT_TRUE(programa.Pasta().ReadFile(QStringLiteral("Wumo.ini")).contains("ApresentarMensagemCPF=S"));

    roteiro.Limpar();
    Clicar(Item(*janela, "lbAdicionar"));
    // With S stored, the notice is shown again before the wizard.
    EXPECT_EQ(comAviso, roteiro.Mostrados());
}

TEST(TfrmPrincipalMenu, TheConfigurationSwitchesShowTheConfigurationAndSaveTheFileAtOnce) {
    // The scanner option starts at "0", so the two switches begin in opposite states and each flip
    // can be told apart in the file.
    const AmbientePrincipal programa(std::map<QString, QString>{{QStringLiteral("ApresentarUltimoScanner"), QStringLiteral("0")}});
    const std::unique_ptr<TfrmPrincipal> janela = programa.AbrirJanela();
    auto *avaliador = Filho<TToggleSwitch>(*janela, "chaveAvaliador");
    auto *scanner = Filho<TToggleSwitch>(*janela, "chaveScanner");
    // The second tab is selected beforehand to show that entering the configuration card always
    // returns to the general tab.
    Filho<QTabWidget>(*janela, "pcConfiguracao")->setCurrentIndex(1);

    Clicar(Item(*janela, "lbConfiguracao"));
    EXPECT_EQ(QStringLiteral("tabGeral"), Filho<QTabWidget>(*janela, "pcConfiguracao")->currentWidget()->objectName());
    EXPECT_TRUE(avaliador->isChecked());
    EXPECT_FALSE(scanner->isChecked());

    // Each click saves the file at once, with no confirm step, so the file can be read straight
    // after the two clicks.
    Clicar(avaliador);
    Clicar(scanner);
    const QByteArray arquivo = programa.Pasta().ReadFile(QStringLiteral("Wumo.ini"));
    EXPECT_TRUE(arquivo.contains("ApresentarUltimoAvaliador=0")) << arquivo.constData();
    EXPECT_TRUE(arquivo.contains("ApresentarUltimoScanner=1")) << arquivo.constData();
    // The in-memory configuration must change together with the file.
    EXPECT_FALSE(programa.Configuracao().ApresentarUltimoAvaliador);
    EXPECT_TRUE(programa.Configuracao().ApresentarUltimoScanner);
}

// Without a help server every link says so and opens nothing.
TEST(TfrmPrincipalMenu, HelpLinksOpenOnTheHelpServerTutorialsAfterTheVideosNoticeAndWithoutOneSaySo) {
    // aviso marks the video links, which show the videos notice before opening their address.
    const struct {
        const char *clicado;
        const char *endereco;
        bool aviso;
    } casos[] = {
        {"imVideo101", "https://ajuda.exemplo.test/web/tutorial/details/101", true},
        {"lbVideo105", "https://ajuda.exemplo.test/web/tutorial/details/105", true},
        {"lbManual", "https://ajuda.exemplo.test/docs/ManualWUMO.pdf", false},
        {"imLogoLumbe", "https://ajuda.exemplo.test/", false},
    };
    // The same clicks are run with the help server configured and then with an empty
    // configuration.
    for (const bool comServidor : {true, false}) {
        const AmbientePrincipal programa(comServidor ? kAjuda : std::map<QString, QString>());
        const std::unique_ptr<TfrmPrincipal> janela = programa.AbrirJanela();
        // All the help links tried here are reached from the videos card.
        Clicar(Item(*janela, "lbVideos"));
        for (const auto &caso : casos) {
            // A fresh recorder per case, for the https scheme, so its list holds only the
            // addresses opened by this click.
            const UrlsAbertas abertas(QStringLiteral("https"));
            RoteiroPrincipal roteiro;
            Clicar(Item(*janela, caso.clicado));
            QStringList avisos;
            // Without a server every link gives the same message and opens nothing; with a server
            // only the videos get the notice.
            if (!comServidor)
                avisos << QStringLiteral("Mensagem: O endereço das páginas de ajuda não está configurado "
                                         "(ServidorAjuda em Wumo.ini).");
            else if (caso.aviso)
                avisos << QStringLiteral("frmMensagemVideos");
            const QList<QUrl> enderecos =
                comServidor ? QList<QUrl>{QUrl(QString::fromLatin1(caso.endereco))} : QList<QUrl>();
            EXPECT_EQ(avisos, roteiro.Mostrados()) << caso.clicado << comServidor;
            EXPECT_EQ(enderecos, abertas.Urls()) << caso.clicado << comServidor;
        }
        // None of the clicks, the lower logo's included, takes the window away from the videos
        // card.
        EXPECT_EQ(QStringLiteral("cardVideos"), CardAtual(*janela));
    }
}

TEST(TfrmPrincipalMenu, TheAboutCardIsFilledAfreshEachTime) {
    const AmbientePrincipal programa;
    const std::unique_ptr<TfrmPrincipal> janela = programa.AbrirJanela();
    Clicar(Item(*janela, "lbSobre"));
    const QString primeira = Filho<QPlainTextEdit>(*janela, "meSobre")->toPlainText();
    // Leaving for another card and coming back through the icon makes the card be filled a second
    // time.
    Clicar(Item(*janela, "lbInicio"));
    Clicar(Item(*janela, "imSobre"));
    const QString texto = Filho<QPlainTextEdit>(*janela, "meSobre")->toPlainText();

    // Equal texts after two visits show that the card's text is replaced each time rather than
    // appended to.
    EXPECT_EQ(primeira, texto);
    const QStringList linhas = texto.split(QLatin1Char('\n'));
    // 21 lines once split on '\n'; the checks below pin the first two, the six from index 12 and
    // the last.
    EXPECT_EQ(21, linhas.size());
    EXPECT_EQ((QStringList{QStringLiteral("Sobre o WUMO"), QString()}), linhas.mid(0, 2));
    EXPECT_EQ((QStringList{QStringLiteral("- Sistema desenvolvido pela Lumbe Zivivur."), QString(),
                           QStringLiteral("Scanner:"), QString(), QStringLiteral("ATENÇÃO!"), QString()}),
              linhas.mid(12, 6));
    EXPECT_EQ(QStringLiteral("*Alguns modelos de scanner testados não se mostraram compatíveis com o WUMO."),
              linhas.last());
    // The version label holds the product version and, on its second line, the current year taken
    // from the system date.
    EXPECT_EQ(QStringLiteral("Versão %1\n%2").arg(GetProdutoVersao()).arg(QDate::currentDate().year()),
              Filho<QLabel>(*janela, "lbVersaoWumo")->text());
}

TEST(TfrmPrincipalMenu, TheStatisticsEntryFollowsItsSwitchAndACancelledDialogWritesNothing) {
    for (const bool apresentar : {false, true}) {
        // kAjuda sets the export flag to "1"; the empty map leaves the entry hidden.
        const AmbientePrincipal programa(apresentar ? kAjuda : std::map<QString, QString>());
        // A complete evaluation is stored, so the hidden-entry case cannot be explained by there
        // being nothing to export.
        programa.Salvar(*CandidatoCompleto(QStringLiteral("Completa")), 1);
        const std::unique_ptr<TfrmPrincipal> janela = programa.AbrirJanela();
        auto *exportar = Filho<QAction>(*janela, "miExportarEstatistica");
        EXPECT_EQ(apresentar, exportar->isVisible());
        if (!apresentar)
            continue;
        // No file is scripted, so the export dialog is left without a choice and must write
        // nothing.
        RoteiroPrincipal roteiro;
        exportar->trigger();
        EXPECT_EQ(QStringList{QStringLiteral("dlgExportarCSV")}, roteiro.Mostrados());
        // No CSV file may appear anywhere in the program folder.
        EXPECT_EQ(QStringList(), QDir(programa.Pasta().Path()).entryList({QStringLiteral("*.csv")}));
    }
}

// The lines of a CSV file after its header, each cut at its third field.
QStringList LinhasExportadas(const QString &arquivo) {
    // A missing file gives a single marker line, so the comparison fails with a readable value
    // instead of an empty list.
    QFile csv(arquivo);
    if (!csv.open(QIODevice::ReadOnly))
        return {QStringLiteral("<sem arquivo>")};
    // Rows end in CRLF, and SkipEmptyParts drops the empty piece after the last row.
    QStringList linhas = QString::fromLatin1(csv.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    // Drops the header row.
    linhas.removeFirst();
    // section(';', 0, 1) keeps the first two fields. For "\"A\";\"1\";\"x\"" it gives
    // "\"A\";\"1\"".
    for (QString &linha : linhas)
        linha = linha.section(QLatin1Char(';'), 0, 1);
    return linhas;
}

TEST(TfrmPrincipalMenu, TheStatisticsExportWritesTheRowsOnScreenAndCountsThoseLeftOut) {
    const AmbientePrincipal programa(kAjuda);
    // A second group whose evaluation is not listed on screen, so it is neither exported nor
    // counted as left out.
    const int outro = programa.NovoGrupo(QStringLiteral("Outro"), 1);
    programa.Salvar(*CandidatoCompleto(QStringLiteral("Completa")), 1);
    // The ID is kept because the SQL below picks this candidate's sheet by it.
    const int quebrada = programa.Salvar(*CandidatoCompleto(QStringLiteral("Quebrada")), 1);
    programa.Salvar(*CandidatoCompleto(QStringLiteral("Em outro grupo")), outro);
    // The right margin left of every stroke: that sheet can no longer be measured.
    programa.Sql(QStringLiteral("UPDATE FolhaDeTeste SET MargemDireitaX1 = 95, MargemDireitaX2 = 95 "
                                "WHERE Avaliacao_ID = (SELECT ID FROM Avaliacao WHERE Candidato_ID = %1);")
                     .arg(quebrada));
    const std::unique_ptr<TfrmPrincipal> janela = programa.AbrirJanela();
    auto *exportar = Filho<QAction>(*janela, "miExportarEstatistica");
    const QString arquivo = programa.Pasta().FilePath(QStringLiteral("estatistica.csv"));
    RoteiroPrincipal roteiro;

    // The path is scripted before the export, so the file dialog returns it.
    roteiro.EscolherArquivo(arquivo);
    exportar->trigger();
    // The count of one is the broken evaluation; the one in the other group does not count, since
    // only the listed rows are considered.
    EXPECT_EQ((QStringList{QStringLiteral("dlgExportarCSV"),
                           QStringLiteral("Mensagem: Avaliações com status completa salvas com sucesso!\n"
                                          "1 avaliação(ões) não puderam ser exportadas; veja o log.")}),
              roteiro.Mostrados());
    // Only the complete and measurable evaluation is written; the base environment's evaluations
    // are not complete.
    EXPECT_EQ(QStringList{QStringLiteral("\"Completa\";\"52998224725\"")}, LinhasExportadas(arquivo));

    // Refusing to overwrite the file leaves it as it was.
    roteiro.Limpar();
    roteiro.EscolherArquivo(arquivo);
    // The script answers no to the overwrite question.
    roteiro.Responder(rmNao);
    exportar->trigger();
    EXPECT_EQ((QStringList{QStringLiteral("dlgExportarCSV"),
                           QStringLiteral("Mensagem: Já existe um arquivo com esse nome. Deseja sobrescrevê-lo?")}),
              roteiro.Mostrados());
    EXPECT_EQ(QStringList{QStringLiteral("\"Completa\";\"52998224725\"")}, LinhasExportadas(arquivo));

    // A deletion asked and refused reads the group's evaluations (a complete
    // one) into a list of its own: the export still goes by what the list
    // shows, where none is complete.
    auto *arvore = Filho<QTreeView>(*janela, "vstWumoGrupos");
    // Selects the first group and searches "Exemplo", so the list shows only evaluations that are
    // not complete.
    arvore->setCurrentIndex(arvore->model()->index(0, 0, arvore->model()->index(0, 0)));
    auto *busca = Filho<QLineEdit>(*janela, "edBusca");
    busca->setText(QStringLiteral("Exemplo"));
    QTest::keyClick(busca, Qt::Key_Return);
    // The deletion question is refused, so nothing is deleted, but the group's evaluations have
    // still been read.
    roteiro.Responder(rmNao);
    Filho<QAction>(*janela, "miExcluirGrupo")->trigger();
    roteiro.Limpar();
    roteiro.EscolherArquivo(arquivo);
    // The export looks at the list on screen, finds nothing complete, and so shows its message
    // without opening the file dialog.
    exportar->trigger();
    EXPECT_EQ(QStringList{QStringLiteral("Mensagem: Nenhuma avaliação com status completa para exportar.")},
              roteiro.Mostrados());
    // The file written by the first export is still the same.
    EXPECT_EQ(QStringList{QStringLiteral("\"Completa\";\"52998224725\"")}, LinhasExportadas(arquivo));
}

// With no complete evaluation among those listed (none at all, or the
// complete ones hidden by their switch) the export says so, asks for no file
// and writes none.
TEST(TfrmPrincipalMenu, AnExportWithNoCompleteEvaluationListedSaysSoAndWritesNoFile) {
    // Run once with no complete evaluation at all, and once with a complete one hidden by its
    // switch.
    for (const bool comCompletaOculta : {false, true}) {
        const AmbientePrincipal programa(kAjuda);
        if (comCompletaOculta)
            programa.Salvar(*CandidatoCompleto(QStringLiteral("Completa")), 1);
        const std::unique_ptr<TfrmPrincipal> janela = programa.AbrirJanela();
        if (comCompletaOculta)
            Clicar(Item(*janela, "chaveFinalizadas"));
        // Guards the premise: only the two examples are listed, in both runs.
        ASSERT_EQ((QStringList{QStringLiteral("Exemplo 1"), QStringLiteral("Exemplo 2")}), NomesListados(*janela));
        const QString arquivo = programa.Pasta().FilePath(QStringLiteral("estatistica.csv"));
        RoteiroPrincipal roteiro;
        // A file is scripted anyway, so the export skipping the dialog is what keeps the file from
        // existing.
        roteiro.EscolherArquivo(arquivo);

        Filho<QAction>(*janela, "miExportarEstatistica")->trigger();

        EXPECT_EQ(QStringList{QStringLiteral("Mensagem: Nenhuma avaliação com status completa para exportar.")},
                  roteiro.Mostrados())
            << comCompletaOculta;
        // No file exists at the scripted path after the export.
        EXPECT_EQ(false, QFile::exists(arquivo)) << comCompletaOculta;
    }
}

TEST(TfrmPrincipalMenu, BackUpAndRestoreRunUnderTheirTitleAndTheTreeShowsTheRestoredGroups) {
    // The data a restore replaces goes to a trash of the test's own.
    const QTemporaryDir dados;
    // The previous value is kept so that the guard can put it back.
    const QByteArray anterior = qgetenv("XDG_DATA_HOME");
    // Points the trash at the test's own directory, and only after that is the environment
    // created.
    qputenv("XDG_DATA_HOME", dados.path().toUtf8());
    // The guard restores the variable when the test ends, even when an ASSERT returns early; an
    // empty previous value is treated as unset.
    const auto devolver = qScopeGuard([&] {
        if (anterior.isEmpty())
            qunsetenv("XDG_DATA_HOME");
        else
            qputenv("XDG_DATA_HOME", anterior);
    });
    const AmbientePrincipal programa;
    const std::unique_ptr<TfrmPrincipal> janela = programa.AbrirJanela();
    auto *arvore = Filho<QTreeView>(*janela, "vstWumoGrupos");
    Clicar(Item(*janela, "lbConfiguracao"));
    // The second tab of the configuration card is the security tab, which holds the backup and
    // restore messages.
    Filho<QTabWidget>(*janela, "pcConfiguracao")->setCurrentIndex(1);
    // A fresh installation shows these two texts before any backup or restore has been made.
    EXPECT_EQ(QStringLiteral("Nenhum backup realizado desta instalação."),
              Filho<QLabel>(*janela, "pnlMensagemBackup")->text());
    EXPECT_EQ(QStringLiteral("Nenhuma restauração realizada."), Filho<QLabel>(*janela, "pnlMensagemRestore")->text());

    const QString arquivo = programa.Pasta().FilePath(QStringLiteral("copia.bwumo"));
    RoteiroPrincipal roteiro;
    QStringList titulos;
    // The cursor each question waits under; the closing message of each
    // process comes while its progress form shows the busy cursor.
    QStringList cursores;
    // Records the title and the override cursor each time a dialog shows; a number is the cursor's
    // shape, and "normal" means no override was set.
    roteiro.AoMostrar([&](QDialog &) {
        titulos.append(Titulo(*janela));
        const QCursor *cursor = QApplication::overrideCursor();
        cursores.append(cursor == nullptr ? QStringLiteral("normal") : QString::number(cursor->shape()));
    });
    roteiro.EscolherArquivo(arquivo);
    Clicar(Item(*janela, "btnExecutarBackup"));
    // On failure, the dialogs shown are printed to explain why no archive was written.
    ASSERT_TRUE(QFile::exists(arquivo)) << roteiro.Mostrados().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(Filho<QLabel>(*janela, "pnlMensagemBackup")->text().startsWith(QStringLiteral("Último backup feito em: ")));
    // The title goes back to the configuration card after the backup's own title.
    EXPECT_EQ(QStringLiteral("CONFIGURAÇÃO"), Titulo(*janela));

    // A group created after the copy, and reloaded into the tree, gives one row under the root.
    programa.NovoGrupo(QStringLiteral("Depois da cópia"), 1);
    janela->CarregarGrupos();
    ASSERT_EQ(1, arvore->model()->rowCount(arvore->model()->index(0, 0)));
    roteiro.EscolherArquivo(arquivo);
    // The restore brings back the data from before that group, so the tree is reloaded with no
    // rows under the root.
    Clicar(Item(*janela, "btnExecutarRestore"));
    EXPECT_EQ(0, arvore->model()->rowCount(arvore->model()->index(0, 0)));
    EXPECT_TRUE(Filho<QLabel>(*janela, "pnlMensagemRestore")->text().startsWith(QStringLiteral("Último restauração feita em: ")));
    EXPECT_EQ(QStringLiteral("CONFIGURAÇÃO"), Titulo(*janela));
    // Every dialog, questions and closing messages alike, appeared without an override cursor.
    EXPECT_EQ(QStringList(cursores.size(), QStringLiteral("normal")), cursores);
    // At least four dialogs are expected across the backup and the restore.
    EXPECT_LE(4, cursores.size());
    // No override cursor is left behind once both processes have ended.
    EXPECT_EQ(nullptr, QApplication::overrideCursor());
    EXPECT_TRUE(titulos.contains(QStringLiteral("CÓPIA DE SEGURANÇA")));
    EXPECT_TRUE(titulos.contains(QStringLiteral("RESTAURAÇÃO DA CÓPIA DE SEGURANÇA")));
    // The replaced database went to the trash; files/ is the trash layout that the freedesktop
    // specification sets out.
    EXPECT_TRUE(QFile::exists(dados.filePath(QStringLiteral("Trash/files/Wumo.dat"))));
}

// Backs the program folder up from the configuration card into
// "copia.bwumo" in it; answers the archive's path.
QString CopiaDeSegurancaPeloMenu(const AmbientePrincipal &programa, TfrmPrincipal &janela,
                                 RoteiroPrincipal &roteiro) {
    // The backup button sits on the security tab of the configuration card.
    Clicar(Item(janela, "lbConfiguracao"));
    Filho<QTabWidget>(janela, "pcConfiguracao")->setCurrentIndex(1);
    const QString arquivo = programa.Pasta().FilePath(QStringLiteral("copia.bwumo"));
    roteiro.EscolherArquivo(arquivo);
    // The archive's existence is left for the caller to check.
    Clicar(Item(janela, "btnExecutarBackup"));
    return arquivo;
}

// The undo of a failed restore fails too: the database stays closed until the
// next start puts the old data back, so the reload of the group tree fails,
// and it is the restore's failure that reaches the exception handler.
TEST(TfrmPrincipalMenu, ARestoreWhoseUndoFailsReachesTheExceptionHandlerWithItsOwnMessage) {
    const AmbientePrincipal programa;
    const std::unique_ptr<TfrmPrincipal> janela = programa.AbrirJanela();
    RoteiroPrincipal roteiro;
    // A real backup is made first, so the restore has an archive to read.
    const QString arquivo = CopiaDeSegurancaPeloMenu(programa, *janela, roteiro);
    ASSERT_EQ(true, QFile::exists(arquivo))
        << roteiro.Mostrados().join(QLatin1Char('|')).toStdString();

    // Collects the messages that reach the exception handler while it is alive.
    const CaughtExceptions erros;
    roteiro.EscolherArquivo(arquivo);
    {
        // The failures apply only inside this block, so the backup above and the checks below run
        // normally.
        PlanoDeRenomeacoes renomeacoes;
        // The journal's record of the restored database's move in, then the
        // undo's move of the old database back.
        renomeacoes.Falhar(9, EIO);
        renomeacoes.Falhar(12, EIO);
        Clicar(Item(*janela, "btnExecutarRestore"));
    }

    // Exactly one message may reach the handler; a second would be the failed reload of the tree.
    ASSERT_EQ(1, erros.Messages().size()) << erros.Messages().join(QLatin1Char('|')).toStdString();
    const QString inicio = QStringLiteral(
        "Falha ao realizar a restauração da cópia de segurança! Não foi possível renomear [");
    const QString fim = QStringLiteral("\n\nO Wumo será fechado; ao ser aberto novamente, ele "
                                       "recoloca os dados anteriores no lugar.");
    // Only the start and the end are compared, because the middle holds the file path.
    EXPECT_EQ(inicio, erros.Messages()[0].left(inicio.size()));
    EXPECT_EQ(fim, erros.Messages()[0].right(fim.size()));
    // The restore's failure comes as the handler's message alone, never as an ordinary box.
    EXPECT_EQ(QStringList(), roteiro.Mostrados().filter(
                                 QStringLiteral("Mensagem: Falha ao realizar a restauração")));
    // The main database is still missing, as the restore left it.
    EXPECT_EQ(false, QFile::exists(programa.Pasta().MainDatabase()));

    // The box the exception handler shows with it, kept for review.
    roteiro.AoMostrar([](QDialog &form) {
        GuardarCaixa(form, QStringLiteral("mensagem-restauracao-nao-desfeita.png"));
    });
    // Shows the handler's message with the same type, buttons and default button, so that the
    // saved image is the box a user would see.
    ExibirMensagem(erros.Messages()[0], tmErro, bmOK, bpPrimeiro);
}

// A restore whose failure is undone says so in its box, which is kept for
// review; the program goes on over the data from before.
TEST(TfrmPrincipalMenu, ARestoreThatFailsAndIsUndoneSaysTheDataFromBeforeIsInPlace) {
    const AmbientePrincipal programa;
    const std::unique_ptr<TfrmPrincipal> janela = programa.AbrirJanela();
    RoteiroPrincipal roteiro;
    const QString arquivo = CopiaDeSegurancaPeloMenu(programa, *janela, roteiro);
    ASSERT_EQ(true, QFile::exists(arquivo))
        << roteiro.Mostrados().join(QLatin1Char('|')).toStdString();
    // The database's bytes before the restore, to compare after the undo.
    const QByteArray banco = ReadFileBytes(programa.Pasta().MainDatabase());

    const CaughtExceptions erros;
    roteiro.Limpar();
    roteiro.EscolherArquivo(arquivo);
    // Yes confirms the restore question.
    roteiro.Responder(rmSim);
    // Only the box whose text starts with "Falha" is saved; the other dialogs pass through.
    roteiro.AoMostrar([](QDialog &form) {
        if (!form.findChild<QLabel *>(QStringLiteral("qt_msgbox_label")) ||
            !form.findChild<QLabel *>(QStringLiteral("qt_msgbox_label"))
                 ->text()
                 .startsWith(QStringLiteral("Falha")))
            return;
        GuardarCaixa(form, QStringLiteral("mensagem-restauracao-desfeita.png"));
    });
    {
        PlanoDeRenomeacoes renomeacoes;
        // A write of the swap's journal once the live data has begun to
        // move: the swap is undone.
        renomeacoes.Falhar(9, EIO);
        // The injected failure happens during the swap, so the swap is undone within the same
        // click.
        Clicar(Item(*janela, "btnExecutarRestore"));
    }

    // An undone failure never reaches the exception handler.
    EXPECT_EQ(QStringList(), erros.Messages());
    const QStringList caixas =
        roteiro.Mostrados().filter(QStringLiteral("Mensagem: Falha ao realizar a restauração"));
    // Exactly one failure box, whose text ends by saying the earlier data is still in place.
    ASSERT_EQ(1, caixas.size()) << roteiro.Mostrados().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(caixas[0].endsWith(QStringLiteral("\n\nOs dados anteriores continuam no lugar.")))
        << caixas[0].toStdString();
    // The database is byte for byte as it was before the restore.
    EXPECT_EQ(banco, ReadFileBytes(programa.Pasta().MainDatabase()));
}

// A configuration switch flipped on a full disk: the box says the
// configuration was not saved and why, the switch and the value go back to
// what the file holds, the failure is logged at Error and the window goes
// on; once the disk has room again the same flip is saved. The box and the
// card after it are kept for review.
TEST(TfrmPrincipalMenu, ASwitchThatCannotBeSavedGoesBackToWhatTheFileHoldsAndTheWindowGoesOn) {
    // Turns the two boolean options into the "1" and "0" that the ini file stores.
    const auto booleano = [](bool valor) { return valor ? QStringLiteral("1") : QStringLiteral("0"); };
    const struct {
        const char *chave;
        const char *nome;
        // Gives each option in the form of its ini value, so one comparison serves a text option
        // and two boolean ones.
        std::function<QString(const TConfiguracao &)> valor;
    } casos[] = {
        {"chaveCPF", "ApresentarMensagemCPF", [](const TConfiguracao &c) { return c.ApresentarMensagemCPF; }},
        {"chaveAvaliador", "ApresentarUltimoAvaliador",
         [booleano](const TConfiguracao &c) { return booleano(c.ApresentarUltimoAvaliador); }},
        {"chaveScanner", "ApresentarUltimoScanner",
         [booleano](const TConfiguracao &c) { return booleano(c.ApresentarUltimoScanner); }},
    };
    // Qt's texts in Portuguese, as the program loads them: the system's
    // reason among them.
    FakeLogger traducoes;
    // Loads Qt's Portuguese texts, so the system's reason for the failure comes out in Portuguese
    // in the box.
    QTranslator traducao;
    CarregarTraducaoDoQt(traducao, traducoes);
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.chave);
        // Only the first case saves the box and the card as images.
        const bool primeiro = &caso == &casos[0];
        const AmbientePrincipal programa;
        const std::unique_ptr<TfrmPrincipal> janela = programa.AbrirJanela();
        // Watches what the program's handler logs and records, for the checks that the failure was
        // logged and the window went on.
        const TratadorDoPrograma tratador;
        RoteiroPrincipal roteiro;
        QStringList titulos;
        roteiro.AoMostrar([&](QDialog &form) {
            titulos << form.windowTitle();
            if (primeiro)
                GuardarCaixa(form, QStringLiteral("mensagem-configuracao-nao-gravada.png"));
        });
        auto *chave = Filho<TToggleSwitch>(*janela, caso.chave);
        Clicar(Item(*janela, "lbConfiguracao"));
        // The switch state, the configuration value and the file bytes are taken before the flip,
        // to show that all three come back.
        const bool ligada = chave->isChecked();
        const QString valor = caso.valor(programa.Configuracao());
        const QString ini = programa.Pasta().FilePath(QStringLiteral("Wumo.ini"));
        const QByteArray arquivo = ReadFileBytes(ini);

        {
            // Every write under the program folder fails with ENOSPC, but only during the click
            // inside this block.
            const PlanoDeEscritas discoCheio(programa.Pasta().Path(), ENOSPC, PlanoDeEscritas::Escritas);
            Clicar(chave);
        }

        // The message ends with the system's reason, translated.
        EXPECT_EQ(QStringList{QStringLiteral("Mensagem: Não foi possível gravar a configuração. "
                                             "Não há mais espaço no dispositivo")},
                  roteiro.Mostrados());
        // The box has the error title "Erro".
        EXPECT_EQ(QStringList{QStringLiteral("Erro")}, titulos);
        EXPECT_EQ(ligada, chave->isChecked());
        EXPECT_EQ(valor, caso.valor(programa.Configuracao()));
        EXPECT_EQ(arquivo, ReadFileBytes(ini));
        // A single Error entry that names the ini file's path, and nothing logged as Fatal.
        const QStringList erros = tratador.Logger->TextsAt(FakeLogger::lvError);
        ASSERT_EQ(1, erros.size());
        EXPECT_TRUE(erros[0].contains(ini)) << erros[0].toStdString();
        EXPECT_EQ(QStringList(), tratador.Logger->TextsAt(FakeLogger::lvFatal));
        // The handler's code stays empty, which the test reads, with the window still visible, as
        // the program going on.
        EXPECT_EQ(std::nullopt, tratador.Host.Codigo);
        EXPECT_EQ(true, janela->isVisible());
        if (primeiro) {
            // Lets the switch's repaint happen before the screenshot.
            QCoreApplication::processEvents();
            EXPECT_TRUE(janela->grab().save(
                QStringLiteral(WUMO_SCREENSHOT_DIR "/principal-configuracao-nao-gravada.png")));
        }

        roteiro.Limpar();
        // With the disk free again, the same flip is saved with no box.
        Clicar(chave);
        EXPECT_EQ(QStringList(), roteiro.Mostrados());
        EXPECT_EQ(!ligada, chave->isChecked());
        const QString novo = caso.valor(programa.Configuracao());
        // The saved value must differ from the old one, as proof that this was a real flip.
        EXPECT_NE(valor, novo);
        // Builds the expected "name=value" line, for example ApresentarUltimoScanner=1.
        const QByteArray linha = QStringLiteral("%1=%2").arg(QString::fromLatin1(caso.nome), novo).toUtf8();
        EXPECT_TRUE(ReadFileBytes(ini).contains(linha)) << linha.constData();
    }
}

TEST(TfrmPrincipalMenu, ScreenshotsOfTheListConfigurationAndAboutCards) {
    const AmbientePrincipal programa;
    // A nested group under the new one, so the tree shows more than one level.
    const int turma = programa.NovoGrupo(QStringLiteral("Turma da manhã"), 1);
    programa.NovoGrupo(QStringLiteral("Processo seletivo 2024"), turma);
    programa.Salvar(*CandidatoCompleto(QStringLiteral("Ana Beatriz Souza")), 1);
    // A candidate that is not complete, so the list shows both states.
    programa.Salvar(*NewCandidato(QStringLiteral("Carlos Eduardo Lima"), QStringLiteral("11144477735"), 1234), 1);
    const std::unique_ptr<TfrmPrincipal> janela = programa.AbrirJanela();
    // The directory is created up front so that every grab can be saved.
    ASSERT_TRUE(QDir().mkpath(QStringLiteral(WUMO_SCREENSHOT_DIR)));
    const struct {
        const char *entrada;
        const char *arquivo;
    } cards[] = {
        {"lbInicio", "principal-avaliacoes.png"},
        {"lbConfiguracao", "principal-configuracao.png"},
        {"lbSobre", "principal-sobre.png"},
        {"lbVideos", "principal-videos.png"},
    };
    for (const auto &card : cards) {
        Clicar(Item(*janela, card.entrada));
        // Lets each card finish its layout before the grab.
        QCoreApplication::processEvents();
        EXPECT_TRUE(janela->grab().save(QStringLiteral(WUMO_SCREENSHOT_DIR "/") + QString::fromLatin1(card.arquivo)))
            << card.arquivo;
    }
    // The security tab, the authors card and the folded menu.
    Clicar(Item(*janela, "lbConfiguracao"));
    Filho<QTabWidget>(*janela, "pcConfiguracao")->setCurrentIndex(1);
    // Chosen through the method, because the authors entry is hidden until the logo gesture.
    janela->SelecionarMenu(mioSobreOsAutores);
    Clicar(Item(*janela, "imMenuLateral"));
    QCoreApplication::processEvents();
    EXPECT_TRUE(janela->grab().save(QStringLiteral(WUMO_SCREENSHOT_DIR "/principal-autores.png")));
    // Clicks the configuration icon while the menu is folded, then opens the security tab.
    Clicar(Item(*janela, "imConfiguracao"));
    Filho<QTabWidget>(*janela, "pcConfiguracao")->setCurrentIndex(1);
    QCoreApplication::processEvents();
    EXPECT_TRUE(janela->grab().save(QStringLiteral(WUMO_SCREENSHOT_DIR "/principal-seguranca.png")));
}

// The boxes of the refused group name, of the help links without a server
// and of an export with nothing complete, and the export's file dialog, with
// Qt's texts translated as the program loads them.
TEST(TfrmPrincipalMenu, ScreenshotsOfTheMessageBoxesAndTheExportDialog) {
    FakeLogger logger;
    QTranslator traducao;
    CarregarTraducaoDoQt(traducao, logger);
    const AmbientePrincipal programa(
        std::map<QString, QString>{{QStringLiteral("ApresentarExportacaoEstatistica"), QStringLiteral("1")}});
    const std::unique_ptr<TfrmPrincipal> janela = programa.AbrirJanela();
    RoteiroPrincipal roteiro;
    QString arquivo;
    // Every dialog is saved under the name held at that moment, so each name is set before the
    // action that shows its dialog.
    roteiro.AoMostrar([&arquivo](QDialog &form) { GuardarCaixa(form, arquivo); });

    arquivo = QStringLiteral("mensagem-nome-do-grupo-vazio.png");
    // The refused group name's box is shown directly through ExibirMensagem.
    ExibirMensagem(QStringLiteral("O nome do grupo não pode ficar vazio."), tmErro, bmOK, bpPrimeiro);
    arquivo = QStringLiteral("mensagem-ajuda-sem-servidor.png");
    // The manual link, with no server configured, shows its message.
    Clicar(Item(*janela, "lbManual"));
    arquivo = QStringLiteral("mensagem-exportacao-vazia.png");
    // Without a complete evaluation the export only shows its message.
    Filho<QAction>(*janela, "miExportarEstatistica")->trigger();
    // Reloading the list makes the new complete evaluation visible, so the next export opens the
    // file dialog.
    programa.Salvar(*CandidatoCompleto(QStringLiteral("Completa")), 1);
    janela->CarregarAvaliacoes();
    arquivo = QStringLiteral("dialogo-exportacao.png");
    Filho<QAction>(*janela, "miExportarEstatistica")->trigger();
    // Four dialogs: the three boxes and the file dialog.
    EXPECT_EQ(4, roteiro.Mostrados().size()) << roteiro.Mostrados().join(QLatin1Char('|')).toStdString();
}

} // namespace
