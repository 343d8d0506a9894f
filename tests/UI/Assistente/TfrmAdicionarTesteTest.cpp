/*
 * Checks the step wizard's navigation, saving, closing, focus, button layout and title against
 * scripted steps, and checks two parts over real services. The fixture builds the wizard from five
 * creator functions, each making a TPassoGravador numbered 1 to 5. Every step call, and every
 * candidate save through the candidate service, is appended to one shared list. Messages of
 * exceptions reaching the application's handler go to a second list. Each test presses buttons or
 * keys and compares those lists, the current page, visibility, geometry and focus with fixed
 * expectations. The last two tests use the real database: one for which edits count as unsaved,
 * one for the real steps' captions and buttons.
 */
#include "UI/Assistente/TfrmAdicionarTeste.h"

#include <array>
#include <functional>
#include <utility>
#include <memory>
#include <stdexcept>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QStackedWidget>
#include <QTest>

#include <gtest/gtest.h>

#include "App/ICandidatoService.h"
#include "App/IFolhaDeTesteService.h"
#include "AssistenteDeTeste.h"
#include "Domain/Model/AppExceptions.h"
#include "Domain/Model/TAvaliacao.h"
#include "Domain/Model/TCandidato.h"
#include "Domain/Model/TConjuntoDePalos.h"
#include "Domain/Model/TConjuntoDePalosLista.h"
#include "Domain/Model/TFolhaDeTeste.h"
#include "Domain/Model/TFolhasDeTeste.h"
#include "Domain/Model/THifen.h"
#include "Domain/Model/TPalo.h"
#include "Domain/Model/TQualitativoLista.h"
#include "Domain/Model/TReta.h"
#include "FakeAvaliacaoService.h"
#include "FakeCandidatoService.h"
#include "FakeServiceFactory.h"
#include "RealServices.h"
#include "TCaixasRespondidas.h"
#include "TPassoVazio.h"
#include "TempDatabase.h"
#include "UI/Assistente/AlteracoesNaoSalvas.h"
#include "UI/Assistente/TFormWizard.h"
#include "UI/Comum/TWumoApplication.h"

namespace {

// A step that writes every call the wizard makes on it into a shared list,
// as "P<step>.<call>", and answers as the test sets it.
class TPassoGravador final : public TFormWizard {
public:
    // The number labels every log entry and the window title. The list is held by reference, so it
    // must outlive the step; in the fixture it is declared before the wizard, so it is destroyed
    // after it.
    TPassoGravador(TfrmAdicionarTeste &host, std::shared_ptr<IServiceFactory> factory, int numero,
                   QStringList &registro)
        : TFormWizard(host, std::move(factory)), FNumero(numero), FRegistro(registro) {
        setWindowTitle(QStringLiteral("Passo %1").arg(numero));
        // Only step 1 gets an empty BACK caption, which matches the hidden BACK expected on the
        // first page ("01011" in EachPageShowsItsButtons).
        Voltar = numero == 1 ? QString() : QStringLiteral("VOLTAR");
        Campo = new QLineEdit(this);
        // The object name "edPasso<n>" is what the focus tests compare QApplication::focusWidget()
        // against.
        Campo->setObjectName(QStringLiteral("edPasso%1").arg(numero));
    }

    // The step's one field.
    QLineEdit *Campo;
    // A refused check names the field as the one in error.
    bool NomearCampo = false;
    // Work of the user no save has stored; a save clears it.
    bool Alterado = false;
    // How many saves the step was told of.
    int Salvamentos = 0;
    // The answer PodeAvancar gives when it does not throw; false makes the wizard refuse to move
    // or save.
    bool Pode = true;
    // Makes PodeAvancar throw after it is logged, so the log still shows the check.
    bool FalharNaVerificacao = false;
    // Makes AoAvancar throw after it is logged, which stops the move before any save.
    bool FalharAoAvancar = false;
    // Disables NEXT and BACK when the page is entered.
    bool BloquearAoEntrar = false;
    QString Voltar;
    QString Avancar = QStringLiteral("PRÓXIMO");

    // The call is logged before the throw, so a failing check leaves exactly {"P2.PodeAvancar"} in
    // the first case of the failure test.
    void PodeAvancar(bool &ok) override {
        Registrar("PodeAvancar");
        if (FalharNaVerificacao)
            throw EAppBusinessException(QStringLiteral("Falha na verificação"));
        ok = Pode;
    }
    void AoAvancar() override {
        Registrar("AoAvancar");
        if (FalharAoAvancar)
            throw EAppBusinessException(QStringLiteral("Falha ao avançar"));
    }
    void AoVoltar() override { Registrar("AoVoltar"); }
    void AoSalvarRelatorio() override { Registrar("AoSalvarRelatorio"); }
    // An empty caption is read by the wizard as "hide this button", as the "10011" check after
    // clearing step 4's Avancar shows.
    void GetLegendasBotoes(QString &voltar, QString &avancar) override {
        voltar = Voltar;
        avancar = Avancar;
    }
    // Logs before disabling, so a test can see the order and still find NEXT enabled afterwards,
    // because the wizard turns it on again after Activate.
    void Activate() override {
        Registrar("Activate");
        if (BloquearAoEntrar) {
            HabilitarAvancar(false);
            HabilitarVoltar(false);
        }
    }
    void Deactivate() override { Registrar("Deactivate"); }
    // With no field named, the wizard puts the focus on the advance button instead, as
    // ARefusedNextGivesTheFocusToTheFieldInErrorOrToNext expects.
    QWidget *CampoComErro() const override { return NomearCampo ? Campo : nullptr; }
    bool PossuiAlteracoesNaoSalvas() const override { return Alterado; }
    // This notice is counted but never logged, so call sequences such as {"P1.PodeAvancar",
    // "Save"} do not show it; clearing Alterado is what lets a later close go without a question.
    void AoSalvar() override {
        ++Salvamentos;
        Alterado = false;
    }

    // Makes the protected AvancarHabilitado state readable by the tests.
    bool AvancarHabilitadoNoPasso() const { return AvancarHabilitado(); }

protected:
    // The base handler runs first, so "Show" is logged after whatever it does and always before
    // the "Activate" that follows it.
    void showEvent(QShowEvent *event) override {
        TFormWizard::showEvent(event);
        Registrar("Show");
    }

private:
    // For step 2 and "AoVoltar" this appends "P2.AoVoltar".
    void Registrar(const char *chamada) {
        FRegistro << QStringLiteral("P%1.%2").arg(FNumero).arg(QLatin1String(chamada));
    }

    int FNumero;
    QStringList &FRegistro;
};

// Builds a fresh wizard for every test, with recording steps, a candidate service that logs
// "Save", and an exception handler that gathers messages.
class AssistenteTest : public testing::Test {
protected:
    // The save callback also checks that the wizard saves the very object passed to SetCandidato,
    // by comparing addresses.
    void SetUp() override {
        FFactory->Candidatos = FCandidatos;
        FCandidatos->AoSalvar = [this](TCandidato &candidato) {
            EXPECT_EQ(&FCandidato, &candidato);
            FRegistro << QStringLiteral("Save");
        };
        // Only EException messages are collected. The failure test expects one message per failing
        // press, proving the wizard passes its exceptions to this handler rather than swallowing
        // them.
        Aplicacao().SetExceptionHandler([this](const std::exception_ptr &erro) {
            try {
                std::rethrow_exception(erro);
            } catch (const EException &e) {
                FErros << e.Message();
            }
        });
        // Creator i builds the step numbered i+1, so FPassos[1] logs as "P2". The wizard owns each
        // step through the returned unique_ptr; FPassos keeps plain pointers for the tests.
        TCriadoresDePassos criadores;
        for (std::size_t i = 0; i < criadores.size(); ++i)
            criadores[i] = [this, i](TfrmAdicionarTeste &host,
                                     std::shared_ptr<IServiceFactory> factory) {
                auto passo = std::make_unique<TPassoGravador>(host, std::move(factory),
                                                              static_cast<int>(i) + 1, FRegistro);
                FPassos[i] = passo.get();
                return std::unique_ptr<TFormWizard>(std::move(passo));
            };
        // The wizard has no parent and gets the factory whose candidate service logs saves.
        FAssistente = std::make_unique<TfrmAdicionarTeste>(nullptr, FFactory, criadores);
        FAssistente->SetCandidato(&FCandidato);
    }

    // The handler captures this, so it is cleared before the fixture goes away.
    void TearDown() override { Aplicacao().SetExceptionHandler({}); }

    // Requires the running application object to be a TWumoApplication, as the test main must
    // create it.
    static TWumoApplication &Aplicacao() {
        return *dynamic_cast<TWumoApplication *>(QCoreApplication::instance());
    }

    // An ASSERT here only leaves this helper; the calling test goes on after a failed exposure.
    void Mostrar() {
        FAssistente->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(FAssistente.get()));
    }

    // Looks the button up by object name among all of the wizard's descendants.
    QPushButton &Botao(const char *nome) const {
        auto *botao = FAssistente->findChild<QPushButton *>(QLatin1String(nome));
        EXPECT_NE(nullptr, botao) << nome;
        return *botao;
    }

    // Clicks NEXT until the page is reached; the log starts empty there.
    void IrPara(int pagina) {
        for (int i = 0; i < pagina; ++i)
            Botao("btProximo").click();
        ASSERT_EQ(pagina, Pagina());
        FRegistro.clear();
    }

    // Zero-based index of the first visible step, so Pagina() == 1 means the step logging "P2"; -1
    // when none is visible, as when the wizard is hidden.
    int Pagina() const {
        for (std::size_t i = 0; i < FPassos.size(); ++i)
            if (FPassos[i]->isVisible())
                return static_cast<int>(i);
        return -1;
    }

    // Visibility of BACK, NEXT, SAVE REPORT, CANCELAR and SAVE as five digits.
    QString Visiveis() const {
        QString visiveis;
        for (const char *nome : {"btAnterior", "btProximo", "btSalvarPDF", "btFechar", "btSalvar"})
            visiveis += Botao(nome).isVisible() ? QLatin1Char('1') : QLatin1Char('0');
        return visiveis;
    }

    // Shared by every step and the save callback, in call order.
    QStringList FRegistro;
    QStringList FErros;
    std::shared_ptr<FakeCandidatoService> FCandidatos = std::make_shared<FakeCandidatoService>();
    std::shared_ptr<FakeServiceFactory> FFactory = std::make_shared<FakeServiceFactory>();
    TCandidato FCandidato;
    // Filled when the wizard calls the creators; the tests use them only after the wizard exists.
    std::array<TPassoGravador *, 5> FPassos{};
    std::unique_ptr<TfrmAdicionarTeste> FAssistente;
};

// Shows the whole NEXT order: check, step action, candidate save, leaving, then showing and
// activating the next step.
TEST_F(AssistenteTest,
       ShowingEntersTheFirstPageAndNextRunsCheckActionSaveThenEntersTheFollowingOne) {
    Mostrar();
    EXPECT_EQ((QStringList{"P1.Show", "P1.Activate"}), FRegistro);
    FRegistro.clear();

    Botao("btProximo").click();
    EXPECT_EQ((QStringList{"P1.PodeAvancar", "P1.AoAvancar", "Save", "P1.Deactivate", "P2.Show",
                           "P2.Activate"}),
              FRegistro);
    EXPECT_EQ(1, Pagina());
    // The label holds the step's window title followed by two spaces.
    EXPECT_EQ(QStringLiteral("Passo 2  "),
              FAssistente->findChild<QLabel *>(QStringLiteral("lblNomeTela"))->text());
    // The current step's picture is the large one.
    for (int i = 1; i <= 5; ++i) {
        const QLabel *imagem =
            FAssistente->findChild<QLabel *>(QStringLiteral("imgPasso%1").arg(i));
        // Page 2's picture is 48 by 48; the four others stay 32 by 32.
        EXPECT_EQ(i == 2 ? QSize(48, 48) : QSize(32, 32), imagem->pixmap().size()) << i;
    }
    EXPECT_TRUE(Botao("btProximo").isEnabled());
    // The wizard may set a busy cursor while it works; none must remain once the move is done.
    EXPECT_EQ(nullptr, QApplication::overrideCursor());
    EXPECT_EQ(QStringList(), FErros);
}

// Step 2 disables NEXT and BACK in Activate. The wizard turns NEXT on again after that call, but
// BACK stays off, since BACK is enabled before the step decides.
TEST_F(AssistenteTest, NextIsEnabledAfterArrivingEvenWhenTheNewStepDisabledIt) {
    Mostrar();
    FPassos[1]->BloquearAoEntrar = true;
    Botao("btProximo").click();
    ASSERT_EQ(1, Pagina());
    EXPECT_TRUE(Botao("btProximo").isEnabled());
    EXPECT_FALSE(Botao("btAnterior").isEnabled());
    // Entering the next page enables BACK again before that step decides.
    Botao("btProximo").click();
    ASSERT_EQ(2, Pagina());
    EXPECT_TRUE(Botao("btAnterior").isEnabled());

    // NEXT and SAVE REPORT are switched together, as the steps see them.
    FPassos[2]->HabilitarAvancar(false);
    EXPECT_FALSE(FPassos[2]->AvancarHabilitadoNoPasso());
    EXPECT_FALSE(Botao("btSalvarPDF").isEnabled());
    FPassos[2]->HabilitarAvancar(true);
    EXPECT_TRUE(FPassos[2]->AvancarHabilitadoNoPasso());
    EXPECT_TRUE(Botao("btSalvarPDF").isEnabled());
}

// The one save counted is the one made when IrPara left page 1; the refused press adds none and
// logs no action.
TEST_F(AssistenteTest, ANegativeCheckKeepsThePageAndSavesNothing) {
    Mostrar();
    IrPara(1);
    FPassos[1]->Pode = false;
    Botao("btProximo").click();
    EXPECT_EQ(QStringList{"P2.PodeAvancar"}, FRegistro);
    EXPECT_EQ(1, Pagina());
    EXPECT_EQ(1, FCandidatos->Salvamentos);
    EXPECT_TRUE(Botao("btProximo").isEnabled());
    EXPECT_EQ(nullptr, QApplication::overrideCursor());
}

// Each case fails at a later stage of NEXT on page 2, so the log stops at the failing call. In
// every case the page stays, the message reaches the handler, NEXT is enabled and no busy cursor
// remains.
TEST_F(AssistenteTest, AFailureOnNextKeepsThePageReEnablesTheButtonAndReachesTheHandler) {
    struct Caso {
        const char *Falha;
        QStringList Registro;
        QString Erro;
    };
    const Caso casos[] = {
        {"check", {"P2.PodeAvancar"}, "Falha na verificação"},
        {"action", {"P2.PodeAvancar", "P2.AoAvancar"}, "Falha ao avançar"},
        {"save", {"P2.PodeAvancar", "P2.AoAvancar", "Save"}, "Falha ao gravar"},
    };
    Mostrar();
    IrPara(1);
    // The cases run one after another on the same page, so each resets both step flags and the
    // save callback before clicking.
    for (const Caso &caso : casos) {
        const QString falha = QLatin1String(caso.Falha);
        FPassos[1]->FalharNaVerificacao = falha == QLatin1String("check");
        FPassos[1]->FalharAoAvancar = falha == QLatin1String("action");
        // Replaces the SetUp callback; only the "save" case throws, after logging, which gives the
        // three-entry log of that case.
        FCandidatos->AoSalvar = [this, falha](TCandidato &) {
            FRegistro << QStringLiteral("Save");
            if (falha == QLatin1String("save"))
                throw EAppBusinessException(QStringLiteral("Falha ao gravar"));
        };
        FRegistro.clear();
        FErros.clear();

        Botao("btProximo").click();
        EXPECT_EQ(caso.Registro, FRegistro) << caso.Falha;
        EXPECT_EQ(QStringList{caso.Erro}, FErros) << caso.Falha;
        EXPECT_EQ(1, Pagina()) << caso.Falha;
        EXPECT_TRUE(Botao("btProximo").isEnabled()) << caso.Falha;
        EXPECT_EQ(nullptr, QApplication::overrideCursor()) << caso.Falha;
    }
}

// BACK calls only the step's AoVoltar before moving, never PodeAvancar or a save; the two saves
// counted come from IrPara(2).
TEST_F(AssistenteTest, BackRunsTheStepsActionAndMovesWithoutCheckOrSave) {
    Mostrar();
    IrPara(2);
    Botao("btAnterior").click();
    EXPECT_EQ((QStringList{"P3.AoVoltar", "P3.Deactivate", "P2.Show", "P2.Activate"}), FRegistro);
    EXPECT_EQ(1, Pagina());
    EXPECT_EQ(2, FCandidatos->Salvamentos);
}

// On the last page NEXT and SAVE are hidden and SAVE REPORT is shown; the other pages show BACK,
// NEXT, CANCELAR and SAVE.
TEST_F(AssistenteTest, EachPageShowsItsButtons) {
    // BACK, NEXT, SAVE REPORT, CANCELAR, SAVE
    const char *esperados[] = {"01011", "11011", "11011", "11011", "10110"};
    Mostrar();
    for (int pagina = 0; pagina < 5; ++pagina) {
        if (pagina > 0)
            Botao("btProximo").click();
        ASSERT_EQ(pagina, Pagina());
        EXPECT_EQ(QLatin1String(esperados[pagina]), Visiveis()) << pagina;
    }
    // A step without a NEXT caption hides NEXT; its own caption shows on arrival.
    FPassos[3]->Avancar.clear();
    FPassos[3]->Voltar = QStringLiteral("RETORNAR");
    Botao("btAnterior").click();
    EXPECT_EQ(QStringLiteral("10011"), Visiveis());
    EXPECT_EQ(QStringLiteral("RETORNAR"), Botao("btAnterior").text());
}

// Cases are ordered by page because the loop only moves forward with NEXT. Worked example at 990:
// NEXT sits at 990 - 223 = 767, leaving 23 px on the right. The pair is 140 + 10 + 140 = 290 wide,
// so CANCELAR is at (990 - 290) / 2 = 350 and SAVE at 350 + 150 = 500. At 1001 the half pixel of
// 355.5 goes right, giving 356. Alone on the last page, 1001 gives (1001 - 140) / 2 = 430.5, so
// 431.
TEST_F(AssistenteTest, ButtonsArePlacedForTheBarsWidth) {
    struct Caso {
        int Largura;
        int Pagina;
        int Cancelar;
        int Salvar; // -1: hidden
    };
    // NEXT and SAVE REPORT 23 px from the right edge, BACK 23 px from the left;
    // CANCELAR and SAVE centred as a pair 10 px apart, CANCELAR alone on the
    // last page; half a pixel goes to the right.
    const Caso casos[] = {
        {990, 0, 350, 500}, {1001, 0, 356, 506}, {1200, 3, 455, 605},
        {990, 4, 425, -1},  {1001, 4, 431, -1},
    };
    Mostrar();
    for (const Caso &caso : casos) {
        while (Pagina() < caso.Pagina)
            Botao("btProximo").click();
        // The base panel must span the whole width, which the ASSERT below checks before the
        // button positions are compared.
        FAssistente->resize(caso.Largura, 700);
        ASSERT_EQ(caso.Largura,
                  FAssistente->findChild<QWidget *>(QStringLiteral("pnlBase"))->width());
        EXPECT_EQ(QRect(caso.Largura - 223, 10, 200, 40), Botao("btProximo").geometry())
            << caso.Largura;
        EXPECT_EQ(QRect(caso.Largura - 223, 10, 200, 40), Botao("btSalvarPDF").geometry())
            << caso.Largura;
        EXPECT_EQ(QRect(23, 10, 200, 40), Botao("btAnterior").geometry()) << caso.Largura;
        EXPECT_EQ(QRect(caso.Cancelar, 10, 140, 40), Botao("btFechar").geometry()) << caso.Largura;
        if (caso.Salvar >= 0) {
            EXPECT_EQ(QRect(caso.Salvar, 10, 140, 40), Botao("btSalvar").geometry())
                << caso.Largura;
        }
        EXPECT_EQ(caso.Salvar >= 0, Botao("btSalvar").isVisible()) << caso.Largura;
    }
}

// SAVE asks the first step's check, and only while that step is the current page. From page 3 it
// saves without asking step 3, even though that step would refuse.
TEST_F(AssistenteTest, SaveAsksOnlyTheFirstStepsCheckAndStaysOnThePage) {
    Mostrar();
    FRegistro.clear();
    {
        // Answers the message boxes opened in this block and keeps their texts.
        const TCaixasRespondidas caixas;
        Botao("btSalvar").click();
        EXPECT_EQ((QStringList{"P1.PodeAvancar", "Save"}), FRegistro);
        EXPECT_EQ(QStringList{"A correção foi salva com sucesso!"}, caixas.Textos());
    }
    FRegistro.clear();
    FPassos[0]->Pode = false;
    // Refused by step 1: nothing is saved, no box opens, and the count stays at the first save.
    Botao("btSalvar").click();
    EXPECT_EQ(QStringList{"P1.PodeAvancar"}, FRegistro);
    EXPECT_EQ(1, FCandidatos->Salvamentos);

    FPassos[0]->Pode = true;
    IrPara(2);
    FPassos[2]->Pode = false;
    {
        const TCaixasRespondidas caixas;
        Botao("btSalvar").click();
        EXPECT_EQ(QStringList{"Save"}, FRegistro);
        EXPECT_EQ(QStringList{"A correção foi salva com sucesso!"}, caixas.Textos());
    }
    EXPECT_EQ(2, Pagina());
    // Every control is usable again, and what was disabled stays so.
    EXPECT_TRUE(Botao("btSalvar").isEnabled());
    EXPECT_TRUE(FPassos[2]->isEnabled());
    EXPECT_EQ(nullptr, QApplication::overrideCursor());
}

// The message box takes activation from the wizard, and the wizard gets it back after. The counter
// proves the wizard was reactivated, yet the log holds only "Save", so window activation never
// calls a step's Activate.
TEST_F(AssistenteTest, ClosingAMessageBoxRunsNoActivationAgain) {
    int ativacoes = 0;
    // Counts WindowActivate events reaching the wizard; returning false lets every event go on
    // unchanged.
    struct TContador : QObject {
        int &Ativacoes;
        explicit TContador(int &ativacoes) : Ativacoes(ativacoes) {}
        bool eventFilter(QObject *, QEvent *event) override {
            if (event->type() == QEvent::WindowActivate)
                ++Ativacoes;
            return false;
        }
    } contador(ativacoes);
    FAssistente->installEventFilter(&contador);
    Mostrar();
    FAssistente->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(FAssistente.get()));
    IrPara(1);
    const int antes = ativacoes;
    {
        const TCaixasRespondidas caixas;
        Botao("btSalvar").click();
        ASSERT_EQ(QStringList{"A correção foi salva com sucesso!"}, caixas.Textos());
    }
    FAssistente->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(FAssistente.get()));
    EXPECT_LT(antes, ativacoes);
    EXPECT_EQ(QStringList{"Save"}, FRegistro);
    FAssistente->removeEventFilter(&contador);
}

// On the last page SAVE REPORT checks, saves, then asks the step for its report; a refused check
// stops after the check and leaves the button enabled.
TEST_F(AssistenteTest, SaveReportChecksSavesThenRunsTheStepsReport) {
    Mostrar();
    IrPara(4);
    Botao("btSalvarPDF").click();
    EXPECT_EQ((QStringList{"P5.PodeAvancar", "Save", "P5.AoSalvarRelatorio"}), FRegistro);
    FRegistro.clear();
    FPassos[4]->Pode = false;
    Botao("btSalvarPDF").click();
    EXPECT_EQ(QStringList{"P5.PodeAvancar"}, FRegistro);
    EXPECT_TRUE(Botao("btSalvarPDF").isEnabled());
    EXPECT_EQ(nullptr, QApplication::overrideCursor());
}

// Enter inside step 1 moves to page 2, Escape inside step 2 rejects the dialog, and CANCELAR
// rejects it too. The single save is the one Enter made.
TEST_F(AssistenteTest, CancelarEscapeAndEnterActOnTheWizardFromInsideAStep) {
    Mostrar();
    // Enter inside a step presses NEXT, the window's default button.
    QTest::keyClick(FPassos[0], Qt::Key_Return);
    EXPECT_EQ(1, Pagina());
    QTest::keyClick(FPassos[1], Qt::Key_Escape);
    EXPECT_FALSE(FAssistente->isVisible());
    EXPECT_EQ(QDialog::Rejected, FAssistente->result());

    FRegistro.clear();
    Mostrar();
    Botao("btFechar").click();
    EXPECT_FALSE(FAssistente->isVisible());
    EXPECT_EQ(QDialog::Rejected, FAssistente->result());
    EXPECT_EQ(1, FCandidatos->Salvamentos);
}

// A name that is empty or only blanks leaves the step caption as the title. Any other name gives "
// <name> - CPF: <cpf>", with a leading space even when the CPF is empty.
TEST_F(AssistenteTest, TheTitleIsTheStepsCaptionUntilTheCandidateHasAName) {
    struct Caso {
        const char *Nome;
        const char *CPF;
        const char *Titulo;
    };
    const Caso casos[] = {
        {"", "", "Passo 1"},
        {" \t ", "52998224725", "Passo 1"},
        {"Maria da Silva", "52998224725", " Maria da Silva - CPF: 52998224725"},
        {"Ana", "", " Ana - CPF: "},
    };
    for (const Caso &caso : casos) {
        FCandidato.SetNome(QString::fromUtf8(caso.Nome));
        FCandidato.SetCPF(QString::fromUtf8(caso.CPF));
        // The title is set when the wizard is shown, so each case hides and shows again.
        FAssistente->hide();
        Mostrar();
        EXPECT_EQ(QString::fromUtf8(caso.Titulo), FAssistente->windowTitle()) << caso.Nome;
        EXPECT_EQ(QStringLiteral("Passo 1  "),
                  FAssistente->findChild<QLabel *>(QStringLiteral("lblNomeTela"))->text());
    }
}

// Since no button is auto-default, Enter always presses the page's default button, whatever has
// the focus. On pages 1 to 4 that is NEXT, even with SAVE focused on page 2; on page 5 it is SAVE
// REPORT. CANCELAR focused never closes the wizard.
TEST_F(AssistenteTest, EnterPressesNextWhateverButtonHasTheFocusAndSaveReportOnTheLastPage) {
    Mostrar();
    FAssistente->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(FAssistente.get()));
    // No button but the page's advance button is ever the default one.
    for (const QPushButton *botao : FAssistente->findChildren<QPushButton *>())
        EXPECT_FALSE(botao->autoDefault()) << botao->objectName().toStdString();
    // Stays empty, because SAVE is never triggered by Enter, so no success box opens.
    const TCaixasRespondidas caixas;
    const char *focados[] = {"btFechar", "btSalvar", "btAnterior", "btFechar", "btFechar"};
    for (int pagina = 0; pagina < 5; ++pagina) {
        FRegistro.clear();
        Botao(focados[pagina]).setFocus();
        ASSERT_EQ(&Botao(focados[pagina]), QApplication::focusWidget()) << pagina;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_TRUE(FAssistente->isVisible()) << pagina;
        if (pagina < 4) {
            EXPECT_EQ(pagina + 1, Pagina());
            // Arriving on the last page makes SAVE REPORT the default button in place of the
            // hidden NEXT.
            EXPECT_TRUE(Botao(pagina < 3 ? "btProximo" : "btSalvarPDF").isDefault()) << pagina;
        }
    }
    EXPECT_EQ((QStringList{"P5.PodeAvancar", "Save", "P5.AoSalvarRelatorio"}), FRegistro);
    EXPECT_EQ(QStringList(), caixas.Textos());
}

// After a refused NEXT or SAVE REPORT, the focus goes to the step's field in error, or to the
// pressed button when the step names none. The same holds when the check throws.
TEST_F(AssistenteTest, ARefusedNextGivesTheFocusToTheFieldInErrorOrToNext) {
    Mostrar();
    FAssistente->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(FAssistente.get()));
    IrPara(1);
    FPassos[1]->Pode = false;
    FPassos[1]->NomearCampo = true;
    // The mouse gives NEXT the focus, which it loses while it is disabled.
    QTest::mouseClick(&Botao("btProximo"), Qt::LeftButton);
    EXPECT_EQ(FPassos[1]->Campo, QApplication::focusWidget());
    // Enter presses NEXT again: refused again, the wizard stays.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ((QStringList{"P2.PodeAvancar", "P2.PodeAvancar"}), FRegistro);
    EXPECT_TRUE(FAssistente->isVisible());
    EXPECT_EQ(1, Pagina());
    EXPECT_EQ(FPassos[1]->Campo, QApplication::focusWidget());

    FPassos[1]->NomearCampo = false;
    QTest::mouseClick(&Botao("btProximo"), Qt::LeftButton);
    EXPECT_EQ(&Botao("btProximo"), QApplication::focusWidget());
    // A failing check too.
    FPassos[1]->FalharNaVerificacao = true;
    FPassos[1]->NomearCampo = true;
    QTest::mouseClick(&Botao("btProximo"), Qt::LeftButton);
    EXPECT_EQ(QStringList{"Falha na verificação"}, FErros);
    EXPECT_EQ(FPassos[1]->Campo, QApplication::focusWidget());

    // SAVE REPORT, refused, the same way.
    FPassos[1]->FalharNaVerificacao = false;
    FPassos[1]->Pode = true;
    IrPara(4);
    FPassos[4]->Pode = false;
    QTest::mouseClick(&Botao("btSalvarPDF"), Qt::LeftButton);
    EXPECT_EQ(&Botao("btSalvarPDF"), QApplication::focusWidget());
    FPassos[4]->NomearCampo = true;
    QTest::mouseClick(&Botao("btSalvarPDF"), Qt::LeftButton);
    EXPECT_EQ(FPassos[4]->Campo, QApplication::focusWidget());
    EXPECT_TRUE(FAssistente->isVisible());
}

// On arrival, forward or back, the focus goes into the step's field when one is visible; otherwise
// to NEXT, or to SAVE REPORT on the last page.
TEST_F(AssistenteTest, ArrivingOnAPageLeavesTheFocusInTheStepOrOnItsAdvanceButton) {
    Mostrar();
    FAssistente->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(FAssistente.get()));
    // Pages 3 and 5 have no field to take it.
    FPassos[2]->Campo->hide();
    FPassos[4]->Campo->hide();
    const char *esperados[] = {"edPasso1", "edPasso2", "btProximo", "edPasso4", "btSalvarPDF"};
    EXPECT_EQ(FPassos[0]->Campo, QApplication::focusWidget());
    for (int pagina = 1; pagina < 5; ++pagina) {
        QTest::mouseClick(&Botao("btProximo"), Qt::LeftButton);
        ASSERT_EQ(pagina, Pagina());
        ASSERT_NE(nullptr, QApplication::focusWidget()) << pagina;
        EXPECT_EQ(QLatin1String(esperados[pagina]), QApplication::focusWidget()->objectName())
            << pagina;
    }
    // Back as well.
    QTest::mouseClick(&Botao("btAnterior"), Qt::LeftButton);
    EXPECT_EQ(FPassos[3]->Campo, QApplication::focusWidget());
    QTest::mouseClick(&Botao("btAnterior"), Qt::LeftButton);
    // Going back to page 3, whose field is hidden, the focus lands on NEXT.
    EXPECT_EQ(&Botao("btProximo"), QApplication::focusWidget());
}

// Each of the three ways of closing is tried from page 3 with the focus in a field. Unsaved work
// in any step, even one not on screen such as step 2, brings the question; "Não" keeps the page
// and the work, "Sim" closes with no save and no step call.
TEST_F(AssistenteTest, ClosingAsksFirstOnlyWhenAStepWouldLoseWork) {
    // The text Fechar returns for the question box, compared as a whole.
    const QString pergunta =
        QStringLiteral("Confirmação|Existem alterações não salvas. Deseja sair sem salvar?|Não");
    for (const TFechamento modo :
         {TFechamento::Cancelar, TFechamento::Esc, TFechamento::CaixaDeFechar}) {
        const char *nome = NomeDoFechamento(modo);
        FPassos[1]->Alterado = false;
        FAssistente->hide();
        // Showing again after a close keeps the wizard on the same page, which the page-2 check
        // below relies on.
        Mostrar();
        FAssistente->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(FAssistente.get()));
        while (Pagina() < 2)
            Botao("btProximo").click();
        FPassos[2]->Campo->setFocus();
        // Nothing to lose: closed at once.
        EXPECT_EQ(QStringList(), Fechar(*FAssistente, modo, QStringLiteral("Não"))) << nome;
        EXPECT_FALSE(FAssistente->isVisible()) << nome;
        EXPECT_EQ(QDialog::Rejected, FAssistente->result()) << nome;

        Mostrar();
        FAssistente->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(FAssistente.get()));
        FPassos[1]->Alterado = true;
        FPassos[2]->Campo->setFocus();
        FRegistro.clear();
        // No keeps the wizard as it was.
        EXPECT_EQ(QStringList{pergunta}, Fechar(*FAssistente, modo, QStringLiteral("Não")))
            << nome;
        EXPECT_TRUE(FAssistente->isVisible()) << nome;
        EXPECT_EQ(2, Pagina()) << nome;
        EXPECT_TRUE(FPassos[1]->Alterado) << nome;
        // Yes closes without saving.
        const int salvamentos = FCandidatos->Salvamentos;
        EXPECT_EQ(QStringList{pergunta}, Fechar(*FAssistente, modo, QStringLiteral("Sim")))
            << nome;
        EXPECT_FALSE(FAssistente->isVisible()) << nome;
        EXPECT_EQ(QDialog::Rejected, FAssistente->result()) << nome;
        EXPECT_EQ(salvamentos, FCandidatos->Salvamentos) << nome;
        EXPECT_EQ(QStringList(), FRegistro) << nome;
    }

    // Every save of the wizard tells every step, which then has nothing to lose.
    Mostrar();
    FPassos[3]->Alterado = true;
    const int avisados = FPassos[3]->Salvamentos;
    {
        const TCaixasRespondidas caixas;
        Botao("btSalvar").click();
    }
    EXPECT_EQ(avisados + 1, FPassos[3]->Salvamentos);
    EXPECT_FALSE(FPassos[3]->Alterado);
    EXPECT_EQ(QStringList(), Fechar(*FAssistente, TFechamento::Cancelar, QStringLiteral("Não")));
    EXPECT_FALSE(FAssistente->isVisible());
}

// What closing the wizard would lose of the candidate's records, over the
// real services and database.
TEST(AlteracoesNaoSalvas, AreWhatNoSaveHasStoredYet) {
    const RealServices ambiente;
    // A new correction opens marked with its group, and loses nothing; a
    // sheet of it not stored yet is lost.
    const std::unique_ptr<TCandidato> novo = ambiente.NovoCandidato();
    // Setting the group on a new correction is not counted as unsaved work, but adding a sheet
    // that is not yet stored is.
    novo->Avaliacao()->SetGrupo_ID(1);
    EXPECT_FALSE(AlteracoesNaoSalvas(*novo));
    ambiente.Factory->FolhasDeTeste->CreateFolhaDeTeste(*novo);
    EXPECT_TRUE(AlteracoesNaoSalvas(*novo));

    const std::unique_ptr<TCandidato> candidato = NewCandidato(QStringLiteral("Maria da Silva"));
    AddSheets(*candidato->Avaliacao(), 1, 2, 3);
    const std::unique_ptr<TCandidato> guardado = ambiente.Guardar(*candidato);
    // Picks the first stroke set of the first sheet, where the stroke, time mark and set deletions
    // below act.
    const auto conjunto = [](TCandidato &c) -> TConjuntoDePalos & {
        return c.Avaliacao()->FolhasDeTeste().First().ConjuntoDePalosLista().First();
    };
    const std::pair<const char *, std::function<void(TCandidato &)>> casos[] = {
        {"the candidate changed",
         [](TCandidato &c) { c.SetNaturalidade(QStringLiteral("Olinda")); }},
        {"the evaluation changed", [](TCandidato &c) { c.Avaliacao()->SetNumeroLote(12); }},
        {"a sheet changed",
         [](TCandidato &c) { c.Avaliacao()->FolhasDeTeste().First().SetDPI(300); }},
        {"a sheet deleted",
         [](TCandidato &c) {
             TFolhasDeTeste &folhas = c.Avaliacao()->FolhasDeTeste();
             folhas.Remove(&folhas.First());
         }},
        {"a stroke set deleted",
         [&](TCandidato &c) {
             conjunto(c).ConjuntoDePalosLista()->Remove(&conjunto(c));
         }},
        {"a stroke moved",
         [&](TCandidato &c) { conjunto(c).Palos().First().RetaPalo().SetRect(QRect(1, 2, 3, 40)); }},
        {"a stroke deleted",
         [&](TCandidato &c) { conjunto(c).Palos().Remove(&conjunto(c).Palos().First()); }},
        {"a time mark deleted",
         [&](TCandidato &c) {
             conjunto(c).HifenLista().Remove(&conjunto(c).HifenLista().First());
         }},
        {"a qualitative answer",
         [](TCandidato &c) { c.Avaliacao()->Qualitativos().DefinirValorGrupo(0, 1); }},
    };
    // Each case reads the stored candidate back fresh, so one case's change never reaches the
    // next; the copy must start clean and become dirty after its single change.
    for (const auto &[caso, alterar] : casos) {
        const std::unique_ptr<TCandidato> relido = ambiente.Relido(*guardado);
        EXPECT_FALSE(AlteracoesNaoSalvas(*relido)) << caso;
        alterar(*relido);
        EXPECT_TRUE(AlteracoesNaoSalvas(*relido)) << caso;
    }
}

// The wizard with its own steps, those not built yet as empty pages: each
// page's caption and buttons, for a candidate whose data and checklist
// answers let every step go on.
TEST(TfrmAdicionarTeste, TheStepsCarryTheirCaptionsAndButtons) {
    // Expected caption of each page; a null Voltar means BACK is hidden there.
    struct Pagina {
        const char *Titulo;
        const char *Voltar;
    };
    const Pagina paginas[] = {
        {"Informações do Teste", nullptr},    {"Captura das Folhas", "VOLTAR"},
        {"Análise Quantitativa", "VOLTAR"},   {"Análise Qualitativa", "VOLTAR"},
        {"Resultado da Avaliação", "VOLTAR"},
    };
    const RealServices ambiente;
    const std::unique_ptr<TCandidato> candidato = ambiente.NovoCandidato();
    candidato->SetNome(QStringLiteral("Maria da Silva"));
    candidato->SetIdade(34);
    candidato->SetCPF(QStringLiteral("52998224725"));
    candidato->SetNaturalidade(QStringLiteral("Recife"));
    candidato->SetSexo(sFeminino);
    candidato->SetGrauDeInstrucao(QStringLiteral("Ensino Médio Completo"));
    TAvaliacao &avaliacao = *candidato->Avaliacao();
    avaliacao.SetDataAplicacaoDoTeste(QDateTime::currentDateTime().addDays(-1));
    avaliacao.SetComportamentoDuranteTeste(QStringLiteral("Calma"));
    avaliacao.SetNomeAvaliador(QStringLiteral("João"));
    avaliacao.SetPsicologoResponsavel(QStringLiteral("Ana"));
    avaliacao.SetCRP(QStringLiteral("06/1234"));
    avaliacao.SetMotivoAvaliacao(QStringLiteral("Clínica"));
    // Sets an answer for each of the 14 qualitative groups.
    for (int grupo = 0; grupo < 14; ++grupo)
        avaliacao.Qualitativos().DefinirValorGrupo(grupo, 1);
    // Stored already: a new candidate's age shows as 0.
    ambiente.Factory->Candidatos->Save(*candidato);

    // Steps 2 and 3 need sheets before they let the user on, and step 5
    // measures them when it is entered; this walk has none: empty pages with
    // their captions stand in for them.
    const auto vazio = [](const char *titulo) {
        return [titulo](TfrmAdicionarTeste &host,
                        std::shared_ptr<IServiceFactory> factory) -> std::unique_ptr<TFormWizard> {
            return std::make_unique<TPassoVazio>(
                host, std::move(factory), QString::fromUtf8(titulo), QStringLiteral("VOLTAR"),
                QStringLiteral("PRÓXIMO"));
        };
    };
    // Starts from the wizard's real creators and replaces only steps 2, 3 and 5, so steps 1 and 4
    // are the real ones.
    TCriadoresDePassos passos = PassosDoAssistente();
    passos[1] = vazio("Captura das Folhas");
    passos[2] = vazio("Análise Quantitativa");
    passos[4] = vazio("Resultado da Avaliação");
    TfrmAdicionarTeste assistente(nullptr, ambiente.Factory, passos);
    assistente.SetCandidato(candidato.get());
    assistente.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&assistente));
    // The wizard's font, initial size and white window background.
    EXPECT_EQ(QStringLiteral("Montserrat"), assistente.font().family());
    EXPECT_EQ(QSize(990, 608), assistente.size());
    EXPECT_EQ(QColor(Qt::white), assistente.palette().color(QPalette::Window));

    auto *pgPrincipal = assistente.findChild<QStackedWidget *>(QStringLiteral("pgPrincipal"));
    auto *titulo = assistente.findChild<QLabel *>(QStringLiteral("lblNomeTela"));
    auto *anterior = assistente.findChild<QPushButton *>(QStringLiteral("btAnterior"));
    auto *proximo = assistente.findChild<QPushButton *>(QStringLiteral("btProximo"));
    assistente.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&assistente));
    // Moves with mouse clicks so the focus follows the real path. On each page it checks caption,
    // title label, BACK, NEXT text, and that the step fills the stacked widget; the last page is
    // saved as an image.
    for (int i = 0; i < 5; ++i) {
        if (i > 0)
            QTest::mouseClick(proximo, Qt::LeftButton);
        ASSERT_EQ(i, pgPrincipal->currentIndex());
        // Arriving leaves the focus in the step, or on the advance button of
        // a step without fields; never on CANCELAR.
        const QWidget *foco = QApplication::focusWidget();
        ASSERT_NE(nullptr, foco) << i;
        EXPECT_TRUE(pgPrincipal->currentWidget()->isAncestorOf(foco) ||
                    foco == (i < 4 ? proximo : assistente.findChild<QPushButton *>(
                                                   QStringLiteral("btSalvarPDF"))))
            << i << " " << foco->objectName().toStdString();
        const Pagina &pagina = paginas[i];
        EXPECT_EQ(QString::fromUtf8(pagina.Titulo), pgPrincipal->currentWidget()->windowTitle());
        EXPECT_EQ(QString::fromUtf8(pagina.Titulo) + QStringLiteral("  "), titulo->text());
        EXPECT_EQ(pagina.Voltar != nullptr, anterior->isVisible()) << i;
        if (pagina.Voltar != nullptr) {
            EXPECT_EQ(QString::fromUtf8(pagina.Voltar), anterior->text());
        }
        EXPECT_EQ(QStringLiteral("PRÓXIMO"), proximo->text());
        // The step fills its page.
        EXPECT_EQ(pgPrincipal->rect(), pgPrincipal->currentWidget()->geometry()) << i;
        if (i == 4)
            SalvarTela(assistente, QStringLiteral("TfrmAdicionarTeste-pagina5.png"));
    }
    // Reading the candidate back from the database still gives the stored name after the walk
    // through all five pages.
    EXPECT_EQ(QStringLiteral("Maria da Silva"), ambiente.Relido(*candidato)->Nome());
}

} // namespace
