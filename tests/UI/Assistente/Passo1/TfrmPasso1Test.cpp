/*
 * Tests the first page of the correction wizard, where the examinee's and the test's details are
 * entered, over real services. NEXT and SAVE check the fields and paint the labels of faulty
 * fields red. They may show message boxes, and they store the candidate only when every check
 * passes. Passo1Test opens a fresh wizard for each case, with new services and a new candidate
 * that can be prepared first. It drives the fields by object name and types key by key, so
 * validators and length limits act as they do for a user. Other tests cover how stored values and
 * the last names used are shown, field limits and pasting, focus after a failed check, and the
 * question asked on closing with unsaved changes.
 */
#include "UI/Assistente/Passo1/TfrmPasso1.h"

#include <functional>
#include <memory>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>
#include <QKeyEvent>

#include <gtest/gtest.h>

#include "App/ICandidatoService.h"
#include "AssistenteDeTeste.h"
#include "CaughtExceptions.h"
#include "Domain/Model/TAvaliacao.h"
#include "Domain/Model/TCandidato.h"
#include "Infra/TConfiguracaoINIFileService.h"
#include "RealServices.h"
#include "TCaixasRespondidas.h"
#include "UI/Assistente/TfrmAdicionarTeste.h"
#include "UI/Comum/TToggleSwitch.h"

namespace {

// Pure red, compared exactly: Vermelhos counts a label as at fault only when its WindowText colour
// equals this.
const QColor kVermelho(0xFF, 0x00, 0x00);

// Types the text key by key, accented letters included.
void Teclar(QWidget &widget, const QString &texto) {
    for (const QChar c : texto) {
        // The key code is the upper-case character's code point, which matches Qt's key codes for
        // letters. The event text keeps the original character, so lower-case and accented letters
        // reach the widget as typed.
        const int tecla = c.toUpper().unicode();
        QKeyEvent pressiona(QEvent::KeyPress, tecla, Qt::NoModifier, QString(c));
        QKeyEvent solta(QEvent::KeyRelease, tecla, Qt::NoModifier, QString(c));
        // The events go straight to the widget and are handled before sendEvent returns. The field
        // therefore receives the text even without the focus.
        QApplication::sendEvent(&widget, &pressiona);
        QApplication::sendEvent(&widget, &solta);
    }
}

// Holds one wizard at a time. Abrir replaces the services, the candidate and the wizard, so a test
// that loops over cases gets a fresh page each round. FErros collects, for the whole test, the
// exceptions that the program's handler caught.
class Passo1Test : public testing::Test {
public:
    // Opens the wizard on the first page for a new candidate, prepared
    // first by `preparar`; geral: further configuration lines.
    void Abrir(const std::function<void(TCandidato &)> &preparar = {},
               const QByteArray &geral = {}) {
        // The services come first because the candidate is created by them. The geral lines are
        // added to the configuration, for example ApresentarUltimoAvaliador=1 in the evaluator
        // test.
        FAmbiente = std::make_unique<RealServices>(RealServices::Opcoes{.Geral = geral});
        FCandidato = FAmbiente->NovoCandidato();
        if (preparar)
            preparar(*FCandidato);
        // PassosCom<TfrmPasso1>(0) puts the page under test at step index 0. Any previous wizard
        // is destroyed only when the new one is assigned, after the new one has been built.
        FAssistente = std::make_unique<TfrmAdicionarTeste>(nullptr, FAmbiente->Factory,
                                                           PassosCom<TfrmPasso1>(0));
        // The candidate is set before show, because the tests expect the fields to hold its values
        // as soon as the window is exposed.
        FAssistente->SetCandidato(FCandidato.get());
        FAssistente->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(FAssistente.get()));
    }

    // Throws a logic_error naming the field when no child of type T has that object name.
    template <typename T> T &Campo(const char *nome) const {
        auto *campo = FAssistente->findChild<T *>(QLatin1String(nome));
        if (campo == nullptr)
            throw std::logic_error(std::string("no field ") + nome);
        return *campo;
    }

    void Digitar(const char *nome, const QString &texto) const {
        auto &edit = Campo<QLineEdit>(nome);
        // Clearing first makes Digitar replace the content rather than append to it. Typing key by
        // key lets the field's validator and maximum length filter the text, so for example
        // letters typed into edIdade are dropped.
        edit.clear();
        Teclar(edit, texto);
    }

    void Escolher(const char *nome, const QString &texto) const {
        auto &lista = Campo<QComboBox>(nome);
        // findText returns -1 for an unknown caption, which leaves nothing chosen. The assertion
        // then fails and shows the caption that was wanted.
        lista.setCurrentIndex(lista.findText(texto));
        ASSERT_EQ(texto, lista.currentText());
    }

    // Every field of a valid examinee and test.
    void PreencherValido() const {
        // Two days ago: a past date that passes the check. The first test also expects this day to
        // be stored.
        Campo<QDateEdit>("edAplicadoEm").setDate(QDate::currentDate().addDays(-2));
        Digitar("edPsicologo", QStringLiteral("Dra. Ana Lima"));
        Digitar("edAvaliador", QStringLiteral("João Souza"));
        Digitar("edCRP", QStringLiteral("06/123456"));
        Digitar("edNomeAvaliado", QStringLiteral("Maria da Silva"));
        Digitar("edIdade", QStringLiteral("34"));
        Digitar("edCPF", QStringLiteral("52998224725"));
        Digitar("edNaturalidade", QStringLiteral("Recife"));
        Escolher("lsSexo", QStringLiteral("Feminino"));
        Escolher("lsEscolaridade", QStringLiteral("Ensino Médio Completo"));
        Escolher("lsAplicacao", QStringLiteral("Individual"));
        Digitar("edComportamento", QStringLiteral("Calma e atenta"));
        Escolher("lsMotivoAvaliacao", QStringLiteral("Clínica"));
        // The observations box is a QPlainTextEdit, so it is typed with Teclar directly; Digitar
        // only handles a QLineEdit.
        Teclar(Campo<QPlainTextEdit>("edObservacoes"), QStringLiteral("Sem intercorrências"));
    }

    // The object names of the labels shown in red.
    QStringList Vermelhos() const {
        QStringList nomes;
        // Every QLabel in the wizard is inspected, not only this page's. The names are sorted so
        // the comparison does not depend on widget order.
        for (const QLabel *rotulo : FAssistente->findChildren<QLabel *>())
            if (rotulo->palette().color(QPalette::WindowText) == kVermelho)
                nomes << rotulo->objectName();
        nomes.sort();
        return nomes;
    }

    QStringList Avancar() const {
        // The collector is created before the click so it sees every box that NEXT opens. Its
        // texts are returned after the click.
        const TCaixasRespondidas caixas;
        BotaoDoAssistente(*FAssistente, "btProximo").click();
        return caixas.Textos();
    }

    CaughtExceptions FErros;
    std::unique_ptr<RealServices> FAmbiente;
    std::unique_ptr<TCandidato> FCandidato;
    std::unique_ptr<TfrmAdicionarTeste> FAssistente;
};

// For each case: open a fresh wizard, prepare the candidate, fill the fields and press NEXT. Then
// check the red labels, the message boxes, the page reached, whether the candidate was stored,
// and, for valid cases, every stored value.
TEST_F(Passo1Test, NextMarksTheFieldsAtFaultOrStoresTheFieldsAndGoesOn) {
    struct Caso {
        const char *Nome;
        std::function<void(TCandidato &)> Preparar;
        std::function<void(Passo1Test &)> Digitar;
        QStringList Vermelhos;
        QStringList Caixa;
    };
    // The message for an applied date later than today. Two cases expect it.
    const QString amanha =
        QStringLiteral("Data de Aplicação do Teste não pode ser maior que hoje.");
    const Caso casos[] = {
        {"a new candidate as shown",
         {},
         {},
         {"lblAvaliador", "lblCPF", "lblCRP", "lblComportamento", "lblEscolaridade", "lblIdade",
          "lblMotivoAvaliacao", "lblNaturalidade", "lblNomeAvaliado", "lblPsicologo", "lblSexo"},
         {}},
        {"every field valid", {}, [](Passo1Test &t) { t.PreencherValido(); }, {}, {}},
        {"applied tomorrow",
         {},
         [](Passo1Test &t) {
             t.PreencherValido();
             // Tomorrow, with every other field valid: only the date message is expected, and no
             // label turns red.
             t.Campo<QDateEdit>("edAplicadoEm").setDate(QDate::currentDate().addDays(1));
         },
         {},
         {amanha}},
        {"Outros without a description",
         {},
         [](Passo1Test &t) {
             t.PreencherValido();
             // Choosing Outros makes edOutroMotivo required. It is left empty, so lblOutroMotivo
             // turns red.
             t.Escolher("lsMotivoAvaliacao", QStringLiteral("Outros"));
         },
         {"lblOutroMotivo"},
         {}},
        {"a stored motive not in the list",
         [](TCandidato &c) { c.Avaliacao()->SetMotivoAvaliacao(QStringLiteral("Trânsito")); },
         [](Passo1Test &t) {
             t.PreencherValido();
             // The stored motive Trânsito has no entry in the list. Index -1 leaves nothing
             // chosen, so the motive label turns red.
             t.Campo<QComboBox>("lsMotivoAvaliacao").setCurrentIndex(-1);
         },
         {"lblMotivoAvaliacao"},
         {}},
        {"letters typed into the age and the CPF",
         {},
         [](Passo1Test &t) {
             t.PreencherValido();
             // The letters and dots are dropped as they are typed, leaving 34 and 52998224725. The
             // case therefore passes and stores the same values as the valid case.
             t.Digitar("edIdade", QStringLiteral("3a.4"));
             t.Digitar("edCPF", QStringLiteral("529x982.247-25"));
         },
         {},
         {}},
        {"an age left empty",
         {},
         [](Passo1Test &t) {
             t.PreencherValido();
             // Unlike the 0 that a new candidate shows, an empty age is at fault.
             t.Campo<QLineEdit>("edIdade").clear();
         },
         {"lblIdade"},
         {}},
        {"medication without what for",
         {},
         [](Passo1Test &t) {
             t.PreencherValido();
             // Switching the medication toggle on makes edFinalidade required, and it is left
             // empty.
             QTest::mouseClick(&t.Campo<TToggleSwitch>("tsMedicamento"), Qt::LeftButton);
         },
         {"lblFinalidade"},
         {}},
        {"a message of no field on the page",
         [](TCandidato &c) { c.Avaliacao()->SetDataInclusao(QDateTime()); },
         [](Passo1Test &t) { t.PreencherValido(); },
         {},
         {QStringLiteral("A data de Inclusão do Teste é obrigatória.")}},
        {"a future date with fields at fault",
         {},
         [](Passo1Test &t) {
             // A future date plus only the name: one NEXT must report both the red labels and the
             // date box.
             t.Campo<QDateEdit>("edAplicadoEm").setDate(QDate::currentDate().addDays(3));
             t.Digitar("edNomeAvaliado", QStringLiteral("Maria"));
         },
         {"lblAvaliador", "lblCPF", "lblCRP", "lblComportamento", "lblEscolaridade", "lblIdade",
          "lblMotivoAvaliacao", "lblNaturalidade", "lblPsicologo", "lblSexo"},
         {amanha}},
    };
    // A case is valid only when it expects no red label and no box. In that case the wizard must
    // reach page 1 and the candidate must no longer be new.
    for (const Caso &caso : casos) {
        Abrir(caso.Preparar);
        if (caso.Digitar)
            caso.Digitar(*this);
        const QStringList caixa = Avancar();
        const bool valido = caso.Vermelhos.isEmpty() && caso.Caixa.isEmpty();
        EXPECT_EQ(caso.Vermelhos, Vermelhos()) << caso.Nome;
        EXPECT_EQ(caso.Caixa, caixa) << caso.Nome;
        EXPECT_EQ(valido ? 1 : 0, PaginaDoAssistente(*FAssistente)) << caso.Nome;
        EXPECT_EQ(!valido, FCandidato->IsNew()) << caso.Nome;
        // No exception may reach the program's handler in any case.
        EXPECT_EQ(QStringList(), FErros.Messages()) << caso.Nome;
        if (valido) {
            // The stored values are checked on the copy that Relido returns, not on the object the
            // page edited.
            const std::unique_ptr<TCandidato> relido = FAmbiente->Relido(*FCandidato);
            const TCandidato &c = *relido;
            const TAvaliacao &a = *c.Avaliacao();
            EXPECT_EQ(QStringLiteral("Maria da Silva"), c.Nome()) << caso.Nome;
            EXPECT_EQ(34, c.Idade()) << caso.Nome;
            EXPECT_EQ(QStringLiteral("52998224725"), c.CPF()) << caso.Nome;
            EXPECT_EQ(QStringLiteral("Recife"), c.Naturalidade()) << caso.Nome;
            // sFeminino and giMedioCompleto are the codes that the Feminino and Ensino Médio
            // Completo choices are stored as.
            EXPECT_EQ(sFeminino, c.Sexo()) << caso.Nome;
            EXPECT_EQ(giMedioCompleto, c.CodigoGrauDeInstrucao()) << caso.Nome;
            EXPECT_EQ(false, c.UtilizaAlgumMedicamento()) << caso.Nome;
            // Midnight: only the picker's day is stored, with no time of day.
            EXPECT_EQ(QDateTime(QDate::currentDate().addDays(-2), QTime(0, 0)),
                      a.DataAplicacaoDoTeste())
                << caso.Nome;
            EXPECT_EQ(taIndividual, a.TipoAplicacao()) << caso.Nome;
            EXPECT_EQ(QStringLiteral("Calma e atenta"), a.ComportamentoDuranteTeste()) << caso.Nome;
            EXPECT_EQ(QStringLiteral("Clínica"), a.MotivoAvaliacao()) << caso.Nome;
            EXPECT_EQ(QStringLiteral("Sem intercorrências"), a.Observacao()) << caso.Nome;
            EXPECT_EQ(QStringLiteral("João Souza"), a.NomeAvaliador()) << caso.Nome;
            EXPECT_EQ(QStringLiteral("Dra. Ana Lima"), a.PsicologoResponsavel()) << caso.Nome;
            EXPECT_EQ(QStringLiteral("06/123456"), a.CRP()) << caso.Nome;
        }
    }
}

TEST_F(Passo1Test, ANewCandidateShowsAgeZeroAndNothingChosen) {
    Abrir();
    EXPECT_EQ(QStringLiteral("0"), Campo<QLineEdit>("edIdade").text());
    for (const char *lista : {"lsSexo", "lsEscolaridade", "lsMotivoAvaliacao"}) {
        EXPECT_EQ(-1, Campo<QComboBox>(lista).currentIndex()) << lista;
    }
    EXPECT_EQ(QStringLiteral("Coletiva"), Campo<QComboBox>("lsAplicacao").currentText());
    EXPECT_EQ(QDate::currentDate(), Campo<QDateEdit>("edAplicadoEm").date());
    // The page opens with the focus on its first field, the psychologist's.
    EXPECT_EQ(&Campo<QLineEdit>("edPsicologo"), QApplication::focusWidget());
}

TEST_F(Passo1Test, ShowingReadsTheCandidateAndItsEvaluation) {
    // The prepared candidate is saved before the wizard opens. Medication, the motive Outros and a
    // two-line observation each exercise a field that the default candidate leaves empty.
    Abrir([this](TCandidato &c) {
        c.SetNome(QStringLiteral("José Pereira"));
        c.SetIdade(52);
        c.SetCPF(QStringLiteral("11144477735"));
        c.SetNaturalidade(QStringLiteral("Natal"));
        c.SetSexo(sMasculino);
        c.SetGrauDeInstrucao(QStringLiteral("Ensino Superior Completo"));
        c.SetUtilizaAlgumMedicamento(true);
        c.SetMedicamentosUtilizados(QStringLiteral("Ansiolítico"));
        TAvaliacao &a = *c.Avaliacao();
        // The 09:15 time of day lets the last check show that going on drops it.
        a.SetDataAplicacaoDoTeste(QDateTime(QDate(2023, 11, 20), QTime(9, 15)));
        a.SetTipoAplicacao(taIndividual);
        a.SetCompreendeuAsIntrucoesDoTeste(true);
        a.SetComportamentoDuranteTeste(QStringLiteral("Inquieto"));
        a.SetMotivoAvaliacao(QStringLiteral("Outros"));
        a.SetOutroMotivo(QStringLiteral("Mudança de função"));
        a.SetObservacao(QStringLiteral("Linha 1\nLinha 2"));
        a.SetNomeAvaliador(QStringLiteral("Carla"));
        a.SetPsicologoResponsavel(QStringLiteral("Dr. Paulo"));
        a.SetCRP(QStringLiteral("02/9876"));
        FAmbiente->Factory->Candidatos->Save(c);
    });
    EXPECT_EQ(QStringLiteral("José Pereira"), Campo<QLineEdit>("edNomeAvaliado").text());
    EXPECT_EQ(QStringLiteral("52"), Campo<QLineEdit>("edIdade").text());
    EXPECT_EQ(QStringLiteral("11144477735"), Campo<QLineEdit>("edCPF").text());
    EXPECT_EQ(QStringLiteral("Natal"), Campo<QLineEdit>("edNaturalidade").text());
    EXPECT_EQ(QStringLiteral("Masculino"), Campo<QComboBox>("lsSexo").currentText());
    EXPECT_EQ(QStringLiteral("Ensino Superior Completo"),
              Campo<QComboBox>("lsEscolaridade").currentText());
    EXPECT_EQ(true, Campo<TToggleSwitch>("tsMedicamento").isChecked());
    EXPECT_EQ(QStringLiteral("Ansiolítico"), Campo<QLineEdit>("edFinalidade").text());
    EXPECT_EQ(QDate(2023, 11, 20), Campo<QDateEdit>("edAplicadoEm").date());
    EXPECT_EQ(QStringLiteral("Individual"), Campo<QComboBox>("lsAplicacao").currentText());
    EXPECT_EQ(true, Campo<TToggleSwitch>("tsCompreendeu").isChecked());
    EXPECT_EQ(QStringLiteral("Inquieto"), Campo<QLineEdit>("edComportamento").text());
    EXPECT_EQ(QStringLiteral("Outros"), Campo<QComboBox>("lsMotivoAvaliacao").currentText());
    EXPECT_EQ(QStringLiteral("Mudança de função"),
              Campo<QPlainTextEdit>("edOutroMotivo").toPlainText());
    EXPECT_EQ(QStringLiteral("Linha 1\nLinha 2"),
              Campo<QPlainTextEdit>("edObservacoes").toPlainText());
    EXPECT_EQ(QStringLiteral("Carla"), Campo<QLineEdit>("edAvaliador").text());
    EXPECT_EQ(QStringLiteral("Dr. Paulo"), Campo<QLineEdit>("edPsicologo").text());
    EXPECT_EQ(QStringLiteral("02/9876"), Campo<QLineEdit>("edCRP").text());

    // Going on stores the day of the picker, without the time of day the
    // stored date had.
    EXPECT_EQ(QStringList(), Avancar());
    // ASSERT here, because reading the stored date back only makes sense after the page has stored
    // it.
    ASSERT_EQ(1, PaginaDoAssistente(*FAssistente));
    EXPECT_EQ(QDateTime(QDate(2023, 11, 20), QTime(0, 0)),
              FAmbiente->Relido(*FCandidato)->Avaliacao()->DataAplicacaoDoTeste());
}

TEST_F(Passo1Test, TheApplicationListShowsTheEvaluationsKind) {
    for (const auto &[tipo, texto] :
         {std::pair{taIndividual, "Individual"}, std::pair{taColetiva, "Coletiva"}}) {
        // Each kind is stored on the evaluation before opening, and the list must show the
        // matching caption.
        Abrir([tipo = tipo](TCandidato &c) { c.Avaliacao()->SetTipoAplicacao(tipo); });
        EXPECT_EQ(QLatin1String(texto), Campo<QComboBox>("lsAplicacao").currentText());
    }
}

TEST_F(Passo1Test, TheEvaluatorPsychologistAndCrpComeFromTheEvaluationOrTheLastOnesUsed) {
    struct Caso {
        const char *Apresentar;
        const char *DaAvaliacao;
        const char *Esperado;
    };
    // The option on with an empty evaluation shows the last names from configuration. The option
    // off shows nothing. A value held by the evaluation wins over the last names.
    const Caso casos[] = {
        {"1", "", "Último"},
        {"0", "", ""},
        {"1", "Próprio", "Próprio"},
    };
    // Configuration lines giving Último as the last evaluator, psychologist and CRP. They are
    // appended after the option line of each case.
    const QByteArray ultimos =
        "UltimoAvaliador=Último\nUltimoPsicologoResponsavel=Último\nUltimoCRP=Último\n";
    for (const Caso &caso : casos) {
        const QString proprio = QString::fromUtf8(caso.DaAvaliacao);
        Abrir(
            [&proprio](TCandidato &c) {
                c.Avaliacao()->SetNomeAvaliador(proprio);
                c.Avaliacao()->SetPsicologoResponsavel(proprio);
                c.Avaliacao()->SetCRP(proprio);
            },
            "ApresentarUltimoAvaliador=" + QByteArray(caso.Apresentar) + "\n" + ultimos);
        for (const char *campo : {"edAvaliador", "edPsicologo", "edCRP"}) {
            EXPECT_EQ(QString::fromUtf8(caso.Esperado), Campo<QLineEdit>(campo).text())
                << campo << " " << caso.Apresentar << " " << caso.DaAvaliacao;
        }
    }
}

TEST_F(Passo1Test, TheLastNamesTypedAreSavedEvenWhenTheCheckFails) {
    Abrir();
    Digitar("edAvaliador", QStringLiteral("João Souza"));
    Digitar("edPsicologo", QStringLiteral("Dra. Ana Lima"));
    Digitar("edCRP", QStringLiteral("06/123456"));
    Avancar();
    // Still on page 0: the check failed because the other fields are empty, yet the three names
    // below must already have been written to the configuration.
    ASSERT_EQ(0, PaginaDoAssistente(*FAssistente));
    const auto relida = FAmbiente->ConfiguracaoRelida();
    EXPECT_EQ(QStringLiteral("João Souza"), relida->Value().UltimoAvaliador);
    EXPECT_EQ(QStringLiteral("Dra. Ana Lima"), relida->Value().UltimoPsicologoResponsavel);
    EXPECT_EQ(QStringLiteral("06/123456"), relida->Value().UltimoCRP);
}

// SAVE runs the same check as NEXT. With empty fields it shows no box, stores nothing and marks
// labels. Once the fields are valid it shows the success box, stores the candidate and stays on
// page 0.
TEST_F(Passo1Test, SaveOnThisPageChecksTheFieldsFirst) {
    Abrir();
    {
        const TCaixasRespondidas caixas;
        BotaoDoAssistente(*FAssistente, "btSalvar").click();
        EXPECT_EQ(QStringList(), caixas.Textos());
    }
    EXPECT_EQ(true, FCandidato->IsNew());
    EXPECT_NE(QStringList(), Vermelhos());

    PreencherValido();
    {
        const TCaixasRespondidas caixas;
        BotaoDoAssistente(*FAssistente, "btSalvar").click();
        EXPECT_EQ(QStringList{"A correção foi salva com sucesso!"}, caixas.Textos());
    }
    EXPECT_EQ(QStringLiteral("Maria da Silva"), FAmbiente->Relido(*FCandidato)->Nome());
    EXPECT_EQ(0, PaginaDoAssistente(*FAssistente));
}

TEST_F(Passo1Test, RedLabelsTurnBlackThreeSecondsAfterTheLastFailedCheck) {
    Abrir();
    Avancar();
    auto &timer = Campo<QTimer>("tmrValidacao");
    EXPECT_EQ(3000, timer.interval());
    // The timer starts when a check fails. Its single timeout turns every red label black again.
    ASSERT_EQ(true, timer.isActive());
    const auto &idade = Campo<QLabel>("lblIdade");
    EXPECT_EQ(kVermelho, idade.palette().color(QPalette::WindowText));
    // Waits up to 6 s, twice the interval, for black. Afterwards the timer must have stopped
    // rather than be running again.
    QTRY_COMPARE_WITH_TIMEOUT(idade.palette().color(QPalette::WindowText), QColor(Qt::black), 6000);
    EXPECT_EQ(QStringList(), Vermelhos());
    EXPECT_EQ(false, timer.isActive());
}

TEST_F(Passo1Test, FieldsTakeNoMoreThanTheyHold) {
    const std::pair<const char *, int> limites[] = {
        {"edPsicologo", 100},    {"edAvaliador", 100},   {"edCRP", 10},
        {"edNomeAvaliado", 100}, {"edIdade", 3},         {"edCPF", 11},
        {"edNaturalidade", 50},  {"edFinalidade", 1024}, {"edComportamento", 1024},
    };
    Abrir();
    for (const auto &[nome, limite] : limites) {
        // Each edit gets two characters more than its limit, and its text must stop at the limit.
        // For example, seven sevens typed into edCPF keep 11.
        Digitar(nome, QString(limite + 2, QLatin1Char('7')));
        EXPECT_EQ(limite, Campo<QLineEdit>(nome).text().size()) << nome;
    }
    for (const char *nome : {"edOutroMotivo", "edObservacoes"}) {
        auto &memo = Campo<QPlainTextEdit>(nome);
        // The memos hold 1024 characters, and the newline counts as one. After 1020 a's and Return
        // only bcd of bcdef fits: 1020 + 1 + 3 = 1024.
        QTest::keyClicks(&memo, QString(1020, QLatin1Char('a')));
        QTest::keyClick(&memo, Qt::Key_Return);
        QTest::keyClicks(&memo, QStringLiteral("bcdef"));
        EXPECT_EQ(QString(1020, QLatin1Char('a')) + QStringLiteral("\nbcd"), memo.toPlainText())
            << nome;
        // A paste fills only what is left of the limit.
        memo.clear();
        // 1022 a's leave room for two more, so pasting xyz keeps only xy.
        QTest::keyClicks(&memo, QString(1022, QLatin1Char('a')));
        QApplication::clipboard()->setText(QStringLiteral("xyz"));
        QTest::keyClick(&memo, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(QString(1022, QLatin1Char('a')) + QStringLiteral("xy"), memo.toPlainText())
            << nome;
    }
    // Pasted letters never reach the numeric fields.
    QApplication::clipboard()->setText(QStringLiteral("12a"));
    auto &idade = Campo<QLineEdit>("edIdade");
    idade.clear();
    QTest::keyClick(&idade, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(QString(), idade.text());
}

// A paste is accepted only as exactly 999.999.999-99 or as 11 plain digits, and it is kept as
// digits. Other punctuation, a digit too few or too many, or surrounding spaces leave the field
// empty.
TEST_F(Passo1Test, ACpfPastedWithItsPunctuationIsTakenAsItsDigitsAndANearMissIsRefused) {
    Abrir();
    auto &cpf = Campo<QLineEdit>("edCPF");
    const auto colar = [&cpf](const QString &texto) {
        QApplication::clipboard()->setText(texto);
        QTest::keyClick(&cpf, Qt::Key_V, Qt::ControlModifier);
    };
    const std::pair<const char *, const char *> casos[] = {
        {"529.982.247-25", "52998224725"},
        {"52998224725", "52998224725"},
        {"529.982.24725", ""},
        {"529982247-25", ""},
        {"529.982.247-2", ""},
        {"529.982.247-255", ""},
        {" 529.982.247-25", ""},
        {"529.982.247-25 ", ""},
        {"529,982,247-25", ""},
    };
    for (const auto &[colado, campo] : casos) {
        // The field is cleared before each paste, so a refused paste shows as empty text.
        cpf.clear();
        colar(QString::fromLatin1(colado));
        EXPECT_EQ(QString::fromLatin1(campo), cpf.text()) << colado;
    }

    // Pasted over what the field held, and stored by NEXT as its digits.
    PreencherValido();
    // Selecting everything makes the paste replace the CPF that PreencherValido typed.
    cpf.selectAll();
    colar(QStringLiteral("111.444.777-35"));
    EXPECT_EQ(QStringLiteral("11144477735"), cpf.text());
    EXPECT_EQ(QStringList(), Avancar());
    // NEXT writes the digits into the candidate object the page was given.
    EXPECT_EQ(QStringLiteral("11144477735"), FCandidato->CPF());
}

// Two pictures. The first is the page filled in, with the medication purpose and the other-motive
// boxes in use. The second is a fresh page after NEXT with every field at fault.
TEST_F(Passo1Test, Screenshot) {
    Abrir();
    PreencherValido();
    QTest::mouseClick(&Campo<TToggleSwitch>("tsMedicamento"), Qt::LeftButton);
    Digitar("edFinalidade", QStringLiteral("Anti-hipertensivo diário"));
    Escolher("lsMotivoAvaliacao", QStringLiteral("Outros"));
    Teclar(Campo<QPlainTextEdit>("edOutroMotivo"),
           QStringLiteral("Avaliação periódica exigida pela empresa"));
    SalvarTela(*FAssistente, QStringLiteral("TfrmPasso1.png"));
    // The same page with every field at fault.
    Abrir();
    Avancar();
    SalvarTela(*FAssistente, QStringLiteral("TfrmPasso1-erros.png"));
}

TEST_F(Passo1Test, AWrongCpfCheckDigitKeepsTheWizardOpenWithTheFocusOnTheCpf) {
    Abrir();
    // The window must be active so that keyboard focus and Return reach its fields.
    FAssistente->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(FAssistente.get()));
    PreencherValido();
    // The same CPF as the valid one except for its last digit, so only lblCPF turns red.
    Digitar("edCPF", QStringLiteral("52998224726"));
    const TCaixasRespondidas caixas;
    // Enter in a field presses NEXT; so does a click on it, which gives it
    // the focus it loses while it works.
    Campo<QLineEdit>("edNomeAvaliado").setFocus();
    // Return in a field presses NEXT. The failed check then moves the focus to the faulty CPF.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(QStringList{"lblCPF"}, Vermelhos());
    EXPECT_EQ(&Campo<QLineEdit>("edCPF"), QApplication::focusWidget());
    // A real mouse click, which gives the button the focus. The failed check must still hand the
    // focus back to the CPF.
    QTest::mouseClick(&BotaoDoAssistente(*FAssistente, "btProximo"), Qt::LeftButton);
    EXPECT_EQ(&Campo<QLineEdit>("edCPF"), QApplication::focusWidget());
    // The next Enter presses NEXT again, not CANCELAR.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_TRUE(FAssistente->isVisible());
    EXPECT_EQ(0, PaginaDoAssistente(*FAssistente));
    EXPECT_EQ(QStringLiteral("52998224726"), Campo<QLineEdit>("edCPF").text());
    EXPECT_EQ(QStringList(), caixas.Textos());
    // Several fields at fault: the first of the page takes the focus.
    Digitar("edNomeAvaliado", QString());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ((QStringList{"lblCPF", "lblNomeAvaliado"}), Vermelhos());
    EXPECT_EQ(&Campo<QLineEdit>("edNomeAvaliado"), QApplication::focusWidget());
}

TEST_F(Passo1Test, ClosingAsksOnlyOnceSomethingWasTypedAndNoAnswerKeepsIt) {
    // The expected record in Fechar's format: caption, text, and Não as the default button.
    const QString pergunta =
        QStringLiteral("Confirmação|Existem alterações não salvas. Deseja sair sem salvar?|Não");
    // Each of the three ways of closing must behave the same.
    for (const TFechamento modo :
         {TFechamento::Cancelar, TFechamento::Esc, TFechamento::CaixaDeFechar}) {
        const char *nome = NomeDoFechamento(modo);
        // A new correction, nothing typed: closed at once.
        Abrir();
        FAssistente->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(FAssistente.get()));
        // Nothing typed: no box is shown and the wizard closes at once.
        EXPECT_EQ(QStringList(), Fechar(*FAssistente, modo, QStringLiteral("Não"))) << nome;
        EXPECT_FALSE(FAssistente->isVisible()) << nome;

        Abrir();
        FAssistente->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(FAssistente.get()));
        Digitar("edNomeAvaliado", QStringLiteral("Maria"));
        // Answering Não keeps the wizard open with the typed name intact.
        EXPECT_EQ(QStringList{pergunta}, Fechar(*FAssistente, modo, QStringLiteral("Não")))
            << nome;
        EXPECT_TRUE(FAssistente->isVisible()) << nome;
        EXPECT_EQ(QStringLiteral("Maria"), Campo<QLineEdit>("edNomeAvaliado").text()) << nome;
        // Typed back as it was shown: nothing to lose.
        Digitar("edNomeAvaliado", QString());
        EXPECT_EQ(QStringList(), Fechar(*FAssistente, modo, QStringLiteral("Não"))) << nome;
        EXPECT_FALSE(FAssistente->isVisible()) << nome;
    }

    // Typed and refused by the check: copied into the candidate, still not
    // stored; Yes closes without storing it.
    Abrir();
    Digitar("edNomeAvaliado", QStringLiteral("Maria"));
    Avancar();
    // Sim closes the wizard. The candidate stays new, although the failed NEXT copied the name
    // into it.
    EXPECT_EQ(QStringList{pergunta}, Fechar(*FAssistente, TFechamento::Esc, QStringLiteral("Sim")));
    EXPECT_FALSE(FAssistente->isVisible());
    EXPECT_TRUE(FCandidato->IsNew());

    // Saved: nothing to lose until the next change.
    Abrir();
    PreencherValido();
    {
        const TCaixasRespondidas caixas;
        BotaoDoAssistente(*FAssistente, "btSalvar").click();
        ASSERT_EQ(QStringList{"A correção foi salva com sucesso!"}, caixas.Textos());
    }
    // After a successful save, closing asks nothing.
    EXPECT_EQ(QStringList(), Fechar(*FAssistente, TFechamento::Cancelar, QStringLiteral("Não")));
    EXPECT_FALSE(FAssistente->isVisible());
}

} // namespace
