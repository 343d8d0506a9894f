/*
 * Tests the wizard's results page, where stroke counts become calculations, norm classifications
 * and interpretation texts, the norm region and table are chosen, hook counts are entered and
 * checked, and the report is saved as PDF. Passo5Test puts a TLaudosRegistrados into the factory
 * before any wizard exists, so every classification the page asks for runs against the norm
 * database and is recorded; tests count and inspect those records. Numbers must appear with a
 * decimal comma, so LC_NUMERIC is set to Brazilian Portuguese during static initialisation and
 * Abrir refuses to run without that locale. TManipuladorDoPrograma and TEscolhaDeArquivo record
 * the program's exception handling and answer file dialogs.
 */
#include "UI/Assistente/Passo5/TfrmPasso5.h"

#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>

#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "App/Repository/IConnection.h"
#include "App/TLaudoService.h"
#include "AssistenteDeTeste.h"
#include "AvaliacaoDeExemplo.h"
#include "CaughtExceptions.h"
#include "Domain/Model/QualitativoTabelas.h"
#include "Domain/Model/TAvaliacao.h"
#include "Domain/Model/TCandidato.h"
#include "Domain/Model/TClassificacaoQuantitativa.h"
#include "Domain/Model/TLaudoQuantitativo.h"
#include "Domain/Model/TQualitativoLista.h"
#include "FakeMessageBox.h"
#include "Infra/Repository/ClassificacaoConnection.h"
#include "Infra/Repository/TDAOClassificacaoQuantitativaFacade.h"
#include "Infra/Repository/TDAOFacade.h"
#include "Infra/TConfiguracaoINIFileService.h"
#include "Infra/TStacktraceExceptionHandler.h"
#include "ModalScript.h"
#include "RealServices.h"
#include "TCaixasRespondidas.h"
#include "UI/Assistente/TfrmAdicionarTeste.h"
#include "UI/Comum/FormCommon.h"
#include "UI/Comum/TPainelDeComando.h"
#include "UI/Comum/TSeletorDeItem.h"
#include "UI/Comum/TWumoApplication.h"

namespace {

// The user writes numbers the Brazilian way. Set before the test main runs,
// which fixes LANG only, so that the application object and Qt's system
// locale take it as they would from the user's session.
const bool kNumerosBrasileiros = setenv("LC_NUMERIC", "pt_BR.UTF-8", 1) == 0;

// Wizard page index of the results page; its NEXT button is hidden and SAVE REPORT is the way on.
constexpr int kPagina = 4;
// The table panels in the order of TTipoTabelaQuantitativa.
const char *const kPaineis[] = {"tabelaAmostraTotal", "tabelaEscolaridade", "tabelaSexo"};
// Each interpretation caption is this prefix followed by the classification's name.
const QString kPrefixo = QStringLiteral("Interpretação para a classificação - ");

// The norm choices and hook mode each classification was made with.
struct TClassificacao {
    TRegiao Regiao;
    TTipoTabelaQuantitativa Tabela;
    TTipoAnaliseGancho Ganchos;
    // Defaulted ==, so EXPECT_EQ compares region, table and hook mode together.
    bool operator==(const TClassificacao &) const = default;
};

// The real classification service over the demonstration norm tables,
// recording what each classification was asked with.
class TLaudosRegistrados final : public ILaudoService {
public:
    // Connects to the norm database named at build time and builds the real service over a
    // classification DAO facade on that connection, which FNormas keeps as well.
    explicit TLaudosRegistrados(std::shared_ptr<ILoggerService> logger) {
        FNormas = CreateClassificacaoConnection();
        FNormas->SetDatabase(QStringLiteral(WUMO_NORM_DATABASE));
        FNormas->Connect();
        FServico = std::make_unique<TLaudoService>(
            std::make_shared<TDAOClassificacaoQuantitativaFacade>(FNormas), std::move(logger));
    }

    // Routes through ClassificarEsteResultado so calls by either entry point are recorded.
    std::unique_ptr<TLaudoQuantitativo> Classificar(TAvaliacao &avaliacao) override {
        return ClassificarEsteResultado(avaliacao, avaliacao.ResultadoAvaliacao());
    }

    std::unique_ptr<TLaudoQuantitativo>
    ClassificarEsteResultado(TAvaliacao &avaliacao, TResultadoAvaliacao &resultado) override {
        // Records the evaluation's settings as they stand at the call, before classifying, so a
        // test can check what a choice on the page passed on.
        Chamadas.push_back({avaliacao.TabelaRegiao(), avaliacao.TipoTabelaQuantitativa(),
                            avaliacao.TipoAnaliseGancho()});
        return FServico->ClassificarEsteResultado(avaliacao, resultado);
    }

    // One entry per classification, in call order; Classificacoes counts them.
    std::vector<TClassificacao> Chamadas;

private:
    std::shared_ptr<IConnection> FNormas;
    std::unique_ptr<TLaudoService> FServico;
};

class Passo5Test : public testing::Test {
public:
    // geral becomes the environment's Geral configuration content, so a parameterised test can set
    // configuration before anything reads it; logging of debug and trace is turned off, and
    // FLaudos replaces the factory's classification service before any wizard is built.
    explicit Passo5Test(const QByteArray &geral = {}) : FAmbiente({.Geral = geral}) {
        FAmbiente.Logger->SetDebugActive(false);
        FAmbiente.Logger->SetTraceActive(false);
        FAmbiente.Factory->Laudos = FLaudos;
    }

    // The wizard goes in the destructor body, while every member, FLaudos and FCandidato among
    // them, still exists.
    ~Passo5Test() override { FAssistente.reset(); }

    TAvaliacao &Avaliacao() const { return *FCandidato->Avaliacao(); }

    // Opens the wizard and goes on to the results' page.
    void Abrir() {
        // Checked first so that a missing pt_BR.UTF-8 locale shows as that message instead of as
        // number-format mismatches further on.
        ASSERT_EQ(true, kNumerosBrasileiros);
        ASSERT_EQ(QStringLiteral(","), QLocale::system().decimalPoint())
            << "the pt_BR.UTF-8 locale is not installed";
        FAssistente = std::make_unique<TfrmAdicionarTeste>(nullptr, FAmbiente.Factory,
                                                           PassosCom<TfrmPasso5>(kPagina));
        FAssistente->SetCandidato(FCandidato.get());
        MostrarNaPagina(*FAssistente, kPagina, FErros.Messages());
    }

    QPushButton &Botao(const char *nome) const { return BotaoDoAssistente(*FAssistente, nome); }

    // The page widget found by its object name; the reference dynamic_cast throws std::bad_cast if
    // that widget is not a TfrmPasso5.
    TfrmPasso5 &Passo() const {
        return dynamic_cast<TfrmPasso5 &>(Controle<QWidget>(QStringLiteral("frmPasso5")));
    }

    template <typename T> T &Controle(const QString &nome) const {
        auto *controle = FAssistente->findChild<T *>(nome);
        if (controle == nullptr)
            throw std::logic_error("no control " + nome.toStdString());
        return *controle;
    }

    QString Rotulo(const QString &nome) const { return Controle<QLabel>(nome).text(); }
    QString Memo(const QString &nome) const { return Controle<QPlainTextEdit>(nome).toPlainText(); }
    QLineEdit &Edit(const QString &nome) const { return Controle<QLineEdit>(nome); }

    // Card selectors are named "Item" and the card number padded to two digits, as on the
    // checklist page.
    TSeletorDeItem &Item(int cartao) const {
        return Controle<TSeletorDeItem>(
            QStringLiteral("Item%1").arg(cartao, 2, 10, QLatin1Char('0')));
    }

    // Index of the card on show, compared with TfrmPasso5's card constants.
    int CartaoMostrado() const {
        return Controle<QStackedWidget>(QStringLiteral("cardPasso5")).currentIndex();
    }

    void Clicar(QWidget &alvo) const { QTest::mouseClick(&alvo, Qt::LeftButton); }

    // Types the text into the hook edit (replacing what it held) and
    // leaves it for the next control.
    void Digitar(const QString &edit, const QString &texto) const {
        QLineEdit &campo = Edit(edit);
        // Focus first, then select all, so typing replaces the old text; an empty text is typed as
        // Delete, which clears the selection.
        campo.setFocus();
        campo.selectAll();
        if (texto.isEmpty())
            QTest::keyClick(&campo, Qt::Key_Delete);
        else
            QTest::keyClicks(&campo, texto);
        // Focus leaving the edit is what makes the page read it: the tests see counts stored only
        // after this.
        Sair(campo);
    }

    // clearFocus drops the focus without clicking another control, so no other control's click
    // handling runs.
    static void Sair(QWidget &campo) { campo.clearFocus(); }

    int Classificacoes() const { return static_cast<int>(FLaudos->Chamadas.size()); }

    CaughtExceptions FErros;
    RealServices FAmbiente;
    // Initialised with FAmbiente.Logger, so it must stay declared after FAmbiente, since members
    // are initialised in declaration order.
    std::shared_ptr<TLaudosRegistrados> FLaudos =
        std::make_shared<TLaudosRegistrados>(FAmbiente.Logger);
    std::unique_ptr<TCandidato> FCandidato =
        NovaAvaliacaoCompleta(QStringLiteral("Maria da Silva"), 345, 0);
    std::unique_ptr<TfrmAdicionarTeste> FAssistente;
};

// A one-decimal number written with the user's decimal comma.
const QRegularExpression kUmDecimal(QStringLiteral("^-?[0-9]+,[0-9]$"));
// The same one-decimal form followed by a degree sign, as in "12,5º".
const QRegularExpression kGraus(QStringLiteral("^-?[0-9]+,[0-9]º$"));

TEST_F(Passo5Test, EveryCardShowsItsCalculationWithOneDecimalAndItsOwnClassification) {
    Abrir();
    EXPECT_EQ(QStringList(), FErros.Messages());
    EXPECT_EQ(QStringLiteral("Resultado da Avaliação  "), Rotulo(QStringLiteral("lblNomeTela")));
    EXPECT_EQ(QStringLiteral("VOLTAR"), Botao("btAnterior").text());
    EXPECT_EQ(true, Botao("btAnterior").isVisible());
    EXPECT_EQ(true, Botao("btSalvarPDF").isVisible());
    EXPECT_EQ(false, Botao("btProximo").isVisible());
    // Intervals of 2 to 6 strokes, one line each.
    QStringList produtividade;
    for (int t = 1; t <= 5; ++t)
        produtividade << Rotulo(QStringLiteral("lblPRD%1").arg(t));
    EXPECT_EQ((QStringList{"2", "3", "4", "5", "6"}), produtividade);
    EXPECT_EQ(QStringLiteral("20"), Rotulo(QStringLiteral("lblPRDTotal")));
    // NOR from the labels: the four differences between neighbouring intervals (3-2, 4-3, 5-4,
    // 6-5) sum to 4, times 100 is 400, and divided by the total 20 gives 20,0.
    EXPECT_EQ(QStringLiteral("( 1 + 1 + 1 + 1 ) x 100"),
              Rotulo(QStringLiteral("lblNORDiferencas")));
    EXPECT_EQ(QStringLiteral("4 x 100"), Rotulo(QStringLiteral("lblNORSoma")));
    EXPECT_EQ(QStringLiteral("20"), Rotulo(QStringLiteral("lblNORTotal2")));
    EXPECT_EQ(QStringLiteral("20,0"), Rotulo(QStringLiteral("lblNORResultado")));

    // These depend on the example's measured positions, so only their form is checked: one decimal
    // after a comma.
    for (const char *nome :
         {"lblDP1", "lblDPSoma", "lblDPTotal", "lblTPMaior3", "lblTPMenorSoma", "lblTPTotal",
          "lblIMMaior", "lblIMDiferenca", "lblDIEsquerdaMedia", "lblDIMedia",
          "lblMargemEsquerdaMedia", "lblMargemDireitaSoma", "lblMSPrimeiro", "lblMSMedia"})
        EXPECT_EQ(true, kUmDecimal.match(Rotulo(QLatin1String(nome))).hasMatch())
            << nome << " " << Rotulo(QLatin1String(nome)).toStdString();
    for (const char *nome : {"lblINSoma", "lblINTotal", "lblDirecaoDasLinhasMedia"})
        EXPECT_EQ(true, kGraus.match(Rotulo(QLatin1String(nome))).hasMatch())
            << nome << " " << Rotulo(QLatin1String(nome)).toStdString();
    // lblIN1 shows a sum of two terms; only the second, in degrees, is checked for its form.
    const QStringList inclinacao = Rotulo(QStringLiteral("lblIN1")).split(QStringLiteral(" + "));
    ASSERT_EQ(2, inclinacao.size()) << Rotulo(QStringLiteral("lblIN1")).toStdString();
    EXPECT_EQ(true, kGraus.match(inclinacao[1]).hasMatch()) << inclinacao[1].toStdString();
    EXPECT_EQ(QStringLiteral("5"), Rotulo(QStringLiteral("lblMargemEsquerdaQuantidade")));

    // One row per written line in each per-line table.
    for (const char *nome : {"tabMargemEsquerda", "tabMargemDireita", "tabDirecaoDasLinhas"}) {
        const auto &tabela = Controle<QTableWidget>(QLatin1String(nome));
        ASSERT_EQ(5, tabela.rowCount()) << nome;
        EXPECT_EQ(QStringLiteral("5"), tabela.item(4, 0)->text()) << nome;
        EXPECT_EQ(true, kUmDecimal.match(tabela.item(4, 1)->text()).hasMatch())
            << nome << " " << tabela.item(4, 1)->text().toStdString();
    }

    // Each memo and its caption show their own variable's classification.
    const std::unique_ptr<TLaudoQuantitativo> laudo =
        FLaudos->ClassificarEsteResultado(Avaliacao(), Avaliacao().ResultadoAvaliacao());
    // Each memo, its caption and the variable whose classification they show; the expectations
    // come from classifying again through FLaudos, the same service and norms the page used, which
    // adds one more record to Chamadas.
    const struct {
        const char *Memo;
        const char *Legenda;
        TVariavel Variavel;
    } memos[] = {
        {"txPRDInterpretacao", "lblPRDInterpretacao", vaProdutividade},
        {"txNORInterpretacao", "lblNORInterpretacao", vaNOR},
        {"txt03_01", "lbl03_01", vaDistanciaPalos},
        {"txt04_01", "lbl04_01", vaInclinacaoPalos},
        {"txt05_01", "lbl05_01", vaTamanhoPalos},
        {"Memo1", "lblMemo1", vaImpulsividade},
        {"txt06_01", "lbl06_01", vaDistanciaLinhas},
        {"txt07_01", "lbl07_01", vaMargemEsquerda},
        {"txt08_01", "lbl08_01", vaMargemDireita},
        {"txt09_01", "lbl09_01", vaMargemSuperior},
        {"txt10_01", "lbl10_01", vaDirecaoLinhas},
    };
    // The memo must hold the variable's classification text and the caption the prefix plus its
    // name.
    for (const auto &memo : memos) {
        const TClassificacaoQuantitativa &c = *laudo->GetClassificacoes(memo.Variavel);
        EXPECT_EQ(c.Texto(), Memo(QLatin1String(memo.Memo))) << memo.Memo;
        EXPECT_EQ(kPrefixo + c.Nome(), Rotulo(QLatin1String(memo.Legenda))) << memo.Memo;
    }
    // The hooks, counted by total (7 of 20 strokes).
    const TClassificacaoQuantitativa &ganchos = *laudo->GetClassificacoesGanchos(sgcGanchoTotal);
    // The hooks memo joins the classification's name and text with ": ".
    EXPECT_EQ(ganchos.Nome() + QStringLiteral(": ") + ganchos.Texto(),
              Memo(QStringLiteral("memGanchos")));

    // One point per interval: x the interval number, y its stroke count, 2 to 6.
    const auto *linha = qobject_cast<QLineSeries *>(
        Controle<QChartView>(QStringLiteral("grGraficoDeRendimento")).chart()->series().value(0));
    ASSERT_NE(nullptr, linha);
    EXPECT_EQ((QList<QPointF>{{1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}}), linha->points());
}

TEST_F(Passo5Test, TheChartCardShowsTheCurveChosenInTheChecklistOrTheChartAlone) {
    Abrir();
    // The chart card is reached by clicking its item.
    Clicar(Item(TfrmPasso5::cGrafico));
    ASSERT_EQ(TfrmPasso5::cGrafico, CartaoMostrado());
    QChart &grafico = *Controle<QChartView>(QStringLiteral("grGraficoDeRendimento")).chart();
    QWidget &painel = Controle<QWidget>(QStringLiteral("pnlGRAInterpretacao"));
    // The example answered option 2 of the chart's item.
    EXPECT_EQ(OpcoesDoGrupo(gqGrafico)[2], grafico.title());
    EXPECT_EQ(true, painel.isVisible());
    EXPECT_EQ(LaudosDoGrupo(gqGrafico)[2], Memo(QStringLiteral("txGRAInterpretacao")));

    // "None of the curves applies": the chart alone, without a title.
    Avaliacao().Qualitativos().DefinirValorGrupo(gqGrafico, 0);
    // BACK then NEXT enters the page again, which reads the changed answer.
    Botao("btAnterior").click();
    Botao("btProximo").click();
    EXPECT_EQ(TfrmPasso5::cGrafico, CartaoMostrado());
    EXPECT_EQ(QString(), grafico.title());
    EXPECT_EQ(false, painel.isVisible());
}

TEST_F(Passo5Test, RegionAndTableChoicesAreStoredSavedAndReclassifiedAtOnce) {
    Abrir();
    QComboBox &regioes = Controle<QComboBox>(QStringLiteral("cmbRegiao"));
    EXPECT_EQ(QStringLiteral("Geral"), regioes.currentText());
    // A null Regiao means the table panel named in Tabela is clicked; each choice keeps the other
    // setting from before, so Centro-Oeste keeps the schooling table chosen just ahead of it.
    const struct {
        const char *Regiao; // chosen in the list; null: a table panel is clicked
        const char *Tabela;
        TClassificacao Esperada;
    } escolhas[] = {
        {"Sul", nullptr, {rgSul, ttqAmostraTotal, tagQuantitativoTotal}},
        {nullptr, "tabelaEscolaridade", {rgSul, ttqEscolaridade, tagQuantitativoTotal}},
        {"Centro-Oeste", nullptr, {rgCentroOeste, ttqEscolaridade, tagQuantitativoTotal}},
        {nullptr, "tabelaSexo", {rgCentroOeste, ttqSexo, tagQuantitativoTotal}},
        {nullptr, "tabelaAmostraTotal", {rgCentroOeste, ttqAmostraTotal, tagQuantitativoTotal}},
    };
    for (const auto &escolha : escolhas) {
        const std::string nome = escolha.Regiao != nullptr ? escolha.Regiao : escolha.Tabela;
        const int antes = Classificacoes();
        if (escolha.Regiao != nullptr) {
            // setCurrentIndex alone does not emit activated, which QComboBox sends only for a
            // user's choice, so the test emits it as a user pick would.
            regioes.setCurrentIndex(regioes.findText(QString::fromUtf8(escolha.Regiao)));
            emit regioes.activated(regioes.currentIndex());
        } else {
            Clicar(Controle<TPainelDeComando>(QLatin1String(escolha.Tabela)));
        }
        EXPECT_EQ(escolha.Esperada.Regiao, Avaliacao().TabelaRegiao()) << nome;
        EXPECT_EQ(escolha.Esperada.Tabela, Avaliacao().TipoTabelaQuantitativa()) << nome;
        // Read back at once: each choice is saved when made, without SALVAR.
        const std::unique_ptr<TCandidato> salvo = FAmbiente.Relido(*FCandidato);
        EXPECT_EQ(escolha.Esperada.Regiao, salvo->Avaliacao()->TabelaRegiao()) << nome;
        EXPECT_EQ(escolha.Esperada.Tabela, salvo->Avaliacao()->TipoTabelaQuantitativa()) << nome;
        // Exactly one classification per choice, made with the settings just chosen.
        ASSERT_EQ(antes + 1, Classificacoes()) << nome;
        EXPECT_EQ(escolha.Esperada, FLaudos->Chamadas.back()) << nome;
        // The panel of the table kind alone is lowered.
        for (int tabela = ttqAmostraTotal; tabela <= ttqSexo; ++tabela)
            EXPECT_EQ(tabela == escolha.Esperada.Tabela ? QFrame::Sunken : QFrame::Raised,
                      Controle<TPainelDeComando>(QLatin1String(kPaineis[tabela])).frameShadow())
                << nome << " " << kPaineis[tabela];
    }
    EXPECT_EQ(QStringList(), FErros.Messages());

    // Coming back shows the stored choices.
    Botao("btAnterior").click();
    Botao("btProximo").click();
    // Centro-Oeste and the whole-sample table, the last choices, come back from the evaluation.
    EXPECT_EQ(QStringLiteral("Centro-Oeste"), regioes.currentText());
    EXPECT_EQ(QFrame::Sunken,
              Controle<TPainelDeComando>(QStringLiteral("tabelaAmostraTotal")).frameShadow());
}

// One listing case: Configuracao goes to the environment, Regiao is stored before the page opens,
// Antiga says whether "Tabela Antiga" heads the list, Escolhida is the entry expected on show, and
// Nome names the test.
struct TCasoTabelaAntiga {
    const char *Nome;
    QByteArray Configuracao;
    TRegiao Regiao;
    bool Antiga;
    const char *Escolhida;
};

class TabelaAntigaTest : public Passo5Test, public testing::WithParamInterface<TCasoTabelaAntiga> {
public:
    // GetParam is available in the constructor, so the case's configuration reaches the base
    // fixture before its environment is built.
    TabelaAntigaTest() : Passo5Test(GetParam().Configuracao) {}
};

TEST_P(TabelaAntigaTest, TheOldTableIsListedFirstOnlyWhenTheEvaluationMayUseIt) {
    const TCasoTabelaAntiga &caso = GetParam();
    Avaliacao().SetTabelaRegiao(caso.Regiao);
    Abrir();
    const QComboBox &regioes = Controle<QComboBox>(QStringLiteral("cmbRegiao"));
    QStringList listadas;
    for (int i = 0; i < regioes.count(); ++i)
        listadas << regioes.itemText(i);
    QStringList esperadas{"Geral", "Sul", "Sudeste", "Centro-Oeste", "Nordeste", "Norte"};
    if (caso.Antiga)
        esperadas.prepend(QStringLiteral("Tabela Antiga"));
    EXPECT_EQ(esperadas, listadas);
    EXPECT_EQ(QString::fromUtf8(caso.Escolhida), regioes.currentText());
    EXPECT_EQ(QStringList(), FErros.Messages());
}

// Nome becomes each test's name suffix, so it must be unique and made of letters and digits; the
// third case has the evaluation already on rgLegado, which is listed and selected.
INSTANTIATE_TEST_SUITE_P(
    Passo5, TabelaAntigaTest,
    testing::Values(
        // Included (2024) after the new tables came in (2019).
        TCasoTabelaAntiga{"IncluidaDepois", {}, rgNordeste, false, "Nordeste"},
        TCasoTabelaAntiga{"IncluidaAntes", "[Avancado]\nDataInicioNovasTabelas=2030-01-01\n",
                          rgGeral, true, "Geral"},
        TCasoTabelaAntiga{"JaNaTabelaAntiga", {}, rgLegado, true, "Tabela Antiga"}),
    [](const testing::TestParamInfo<TCasoTabelaAntiga> &info) { return info.param.Nome; });

TEST_F(Passo5Test, HooksAssessedInTheChecklistHaveNoItemAndPassTheCheck) {
    Avaliacao().SetTipoAnaliseGancho(tagQualitativo);
    Avaliacao().Qualitativos().DefinirValorGrupo(gqGanchos, 1);
    Abrir();
    // With hooks judged in the checklist the hook card's item is hidden while the other items
    // stay.
    EXPECT_EQ(false, Item(TfrmPasso5::cGanchos).isVisible());
    EXPECT_EQ(true, Item(TfrmPasso5::cDirecaoDasLinhas).isVisible());
    const TCaixasRespondidas caixas;
    bool ok = true;
    // PodeAvancar writes its verdict into ok, which starts true; here it stays true and no message
    // box is shown.
    Passo().PodeAvancar(ok);
    EXPECT_EQ(true, ok);
    EXPECT_EQ(true, Botao("btSalvarPDF").isEnabled());
    EXPECT_EQ(QStringList(), caixas.Textos());
    // The check leaves the hook mode as it was.
    EXPECT_EQ(tagQualitativo, Avaliacao().TipoAnaliseGancho());
}

// One hook check case: the mode and counts set before the page opens, and the message SAVE
// REPORT's check must show; -1 in Contagens marks a count not entered.
struct TCasoVerificacao {
    const char *Nome;
    TTipoAnaliseGancho Modo;
    // The counts stored before the page opens: total, SE, SD, IE, ID, T1..T5.
    std::array<int, 10> Contagens;
    const char *Mensagem; // null: the check passes
};

class VerificacaoTest : public Passo5Test, public testing::WithParamInterface<TCasoVerificacao> {};

TEST_P(VerificacaoTest, SaveReportChecksTheHookEntry) {
    const TCasoVerificacao &caso = GetParam();
    TAvaliacao &a = Avaliacao();
    a.SetTipoAnaliseGancho(caso.Modo);
    const auto &c = caso.Contagens;
    a.SetGanchosTotal(c[0]);
    a.SetGanchosSuperiorEsquerdo(c[1]);
    a.SetGanchosSuperiorDireito(c[2]);
    a.SetGanchosInferiorEsquerdo(c[3]);
    a.SetGanchosInferiorDireito(c[4]);
    a.SetGanchosT1(c[5]);
    a.SetGanchosT2(c[6]);
    a.SetGanchosT3(c[7]);
    a.SetGanchosT4(c[8]);
    a.SetGanchosT5(c[9]);
    Abrir();
    // The page opens on the productivity card.
    EXPECT_EQ(TfrmPasso5::cProdutividade, CartaoMostrado());
    const TCaixasRespondidas caixas;
    bool ok = true;
    Passo().PodeAvancar(ok);
    EXPECT_EQ(caso.Mensagem == nullptr, ok);
    // SAVE REPORT is enabled exactly when the check passes.
    EXPECT_EQ(caso.Mensagem == nullptr, Botao("btSalvarPDF").isEnabled());
    if (caso.Mensagem == nullptr) {
        EXPECT_EQ(QStringList(), caixas.Textos());
        EXPECT_EQ(TfrmPasso5::cProdutividade, CartaoMostrado());
        return;
    }
    // A refusal shows one box titled "Informação" and moves to the hook card, selecting its item
    // in place of productivity's.
    ASSERT_EQ(1u, caixas.Caixas().size());
    EXPECT_EQ(QStringLiteral("Informação"), caixas.Ultima().Titulo);
    EXPECT_EQ(QString::fromUtf8(caso.Mensagem), caixas.Ultima().Texto);
    EXPECT_EQ(TfrmPasso5::cGanchos, CartaoMostrado());
    EXPECT_EQ(true, Item(TfrmPasso5::cGanchos).Selecionado());
    EXPECT_EQ(false, Item(TfrmPasso5::cProdutividade).Selecionado());
}

// No total and no type counts; the interval counts hold 0.
constexpr std::array<int, 10> kNenhuma{-1, -1, -1, -1, -1, 0, 0, 0, 0, 0};

// Each refused case lacks one count its mode needs: the mode itself, the total, the lower-left
// type, or interval 4; a total of 0 passes, as 0 is a count and not a missing one, and so do five
// intervals that include zeros.
INSTANTIATE_TEST_SUITE_P(
    Passo5, VerificacaoTest,
    testing::Values(
        TCasoVerificacao{
            "ModoNaoEscolhido", tagNaoInformado, kNenhuma,
            "Informe a quantidade de ganchos!\n\nA partir do menu lateral, clique em Ganchos e "
            "informe se a correção será feita por Total de Ganchos, Tipo de Ganchos ou por "
            "Intervalo de Tempo. Em seguida, preencha as informações solicitadas."},
        TCasoVerificacao{
            "TotalVazio", tagQuantitativoTotal, kNenhuma,
            "Você definiu que a análise dos ganchos será feita por Total de Ganchos, mas não "
            "informou a quantidade.\nA partir do menu lateral, clique em Ganchos e informe o Total "
            "de Ganchos!\n"},
        TCasoVerificacao{
            "TresTipos",
            tagQuantitativoPorTipo,
            {-1, 3, 1, -1, 2, -1, -1, -1, -1, -1},
            "Você definiu que a análise dos ganchos será feita por Tipo, mas não informou as todas "
            "as quantidades.\nA partir do menu lateral, clique em Ganchos e verifique o total de "
            "ganchos para cada um dos tipos."},
        TCasoVerificacao{
            "QuatroTempos",
            tagQuantitativoPorTempo,
            {-1, -1, -1, -1, -1, 1, 0, 2, -1, 1},
            "Você definiu que a análise dos ganchos será feita por Intervalo de Tempo, mas não "
            "informou as todas as quantidades.\nA partir do menu lateral, clique em Ganchos e "
            "verifique o total de ganchos para cada intervalo de tempo."},
        TCasoVerificacao{
            "Total", tagQuantitativoTotal, {0, -1, -1, -1, -1, -1, -1, -1, -1, -1}, nullptr},
        TCasoVerificacao{
            "CincoTempos", tagQuantitativoPorTempo, {-1, -1, -1, -1, -1, 1, 0, 2, 0, 1}, nullptr}),
    [](const testing::TestParamInfo<TCasoVerificacao> &info) { return info.param.Nome; });

TEST_F(Passo5Test, TheHookCardStoresTheCountsOfTheChosenModeAndReclassifiesOnChange) {
    // No mode and no total stored, so only the mode selector group is on show at first.
    Avaliacao().SetTipoAnaliseGancho(tagNaoInformado);
    Avaliacao().SetGanchosTotal(-1);
    Abrir();
    Clicar(Item(TfrmPasso5::cGanchos));
    ASSERT_EQ(TfrmPasso5::cGanchos, CartaoMostrado());
    const auto visiveis = [this] {
        QStringList grupos;
        for (const char *nome : {"grpAnaliseGanchoSeletor", "grpGanchoTotalGeral",
                                 "grpGanchoTotalPorTipo", "grpGanchoTotalPorTempo", "GroupBox1"})
            if (Controle<QGroupBox>(QLatin1String(nome)).isVisible())
                grupos << QLatin1String(nome);
        return grupos;
    };
    EXPECT_EQ(QStringList{"grpAnaliseGanchoSeletor"}, visiveis());
    TAvaliacao &a = Avaliacao();
    const auto porTipo = [&a] {
        return std::vector<int>{a.GanchosSuperiorEsquerdo(), a.GanchosSuperiorDireito(),
                                a.GanchosInferiorEsquerdo(), a.GanchosInferiorDireito()};
    };
    const auto porTempo = [&a] {
        return std::vector<int>{a.GanchosT1(), a.GanchosT2(), a.GanchosT3(), a.GanchosT4(),
                                a.GanchosT5()};
    };

    // By type: empty edits store -1; the sum counts them as 0.
    Clicar(Controle<QRadioButton>(QStringLiteral("AnalisarGanchoPorTipo")));
    EXPECT_EQ((QStringList{"grpAnaliseGanchoSeletor", "grpGanchoTotalPorTipo", "GroupBox1"}),
              visiveis());
    EXPECT_EQ(tagQuantitativoPorTipo, a.TipoAnaliseGancho());
    EXPECT_EQ(std::vector<int>({-1, -1, -1, -1}), porTipo());
    EXPECT_EQ(std::vector<int>({-1, -1, -1, -1, -1}), porTempo());
    // Choosing a mode puts the focus in its first edit.
    EXPECT_EQ(&Edit(QStringLiteral("GanchoSE")), QApplication::focusWidget());
    int classificacoes = Classificacoes();
    // The type total sums the edits, empty ones as 0: 3 alone gives "3", then 3 + 1 + 0 gives "4".
    Digitar(QStringLiteral("GanchoSE"), QStringLiteral("3"));
    EXPECT_EQ(QStringLiteral("3"), Edit(QStringLiteral("GanchoTotalTipo")).text());
    // Incomplete: nothing stored, nothing classified.
    EXPECT_EQ(std::vector<int>({-1, -1, -1, -1}), porTipo());
    Digitar(QStringLiteral("GanchoSD"), QStringLiteral("1"));
    Digitar(QStringLiteral("GanchoIE"), QStringLiteral("0"));
    EXPECT_EQ(QStringLiteral("4"), Edit(QStringLiteral("GanchoTotalTipo")).text());
    EXPECT_EQ(classificacoes, Classificacoes());
    EXPECT_EQ(QString(), Memo(QStringLiteral("memGanchos")));
    // The fourth completes the entry: stored, with a leading zero dropped.
    Digitar(QStringLiteral("GanchoID"), QStringLiteral("02"));
    EXPECT_EQ(std::vector<int>({3, 1, 0, 2}), porTipo());
    EXPECT_EQ(QStringLiteral("6"), Edit(QStringLiteral("GanchoTotalTipo")).text());
    ASSERT_EQ(classificacoes + 1, Classificacoes());
    const QStringList memo = Memo(QStringLiteral("memGanchos")).split(QLatin1Char('\n'));
    ASSERT_EQ(11, memo.size()) << memo.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ((QStringList{"Superior Esquerdo", QString(), "Superior Direito", QString(),
                           "Inferior Esquerdo", QString(), "Inferior Direito"}),
              (QStringList{memo[0], memo[2], memo[3], memo[5], memo[6], memo[8], memo[9]}));
    // Leaving an edit whose value did not change classifies nothing.
    Digitar(QStringLiteral("GanchoSD"), QStringLiteral("01"));
    EXPECT_EQ(classificacoes + 1, Classificacoes());
    // 5 differs from the stored 1, so it is stored and classified once more.
    Digitar(QStringLiteral("GanchoSD"), QStringLiteral("5"));
    EXPECT_EQ(std::vector<int>({3, 5, 0, 2}), porTipo());
    EXPECT_EQ(classificacoes + 2, Classificacoes());

    // By interval: the type counts go back to -1, the interval counts come
    // from their edits, empty as they are.
    classificacoes = Classificacoes();
    Clicar(Controle<QRadioButton>(QStringLiteral("AnalisarGanchoPorTempo")));
    EXPECT_EQ((QStringList{"grpAnaliseGanchoSeletor", "grpGanchoTotalPorTempo", "GroupBox1"}),
              visiveis());
    EXPECT_EQ(tagQuantitativoPorTempo, a.TipoAnaliseGancho());
    EXPECT_EQ(std::vector<int>({-1, -1, -1, -1}), porTipo());
    EXPECT_EQ(std::vector<int>({-1, -1, -1, -1, -1}), porTempo());
    // The total is cleared too, and nothing is classified while the interval counts are
    // incomplete.
    EXPECT_EQ(-1, a.GanchosTotal());
    EXPECT_EQ(classificacoes, Classificacoes());
    EXPECT_EQ(QString(), Memo(QStringLiteral("memGanchos")));
    EXPECT_EQ(&Edit(QStringLiteral("GanchoT1")), QApplication::focusWidget());
    // 1 to 5 typed in turn: the total shows 1 + 2 + 3 + 4 + 5 = 15, and the fifth completes the
    // entry for one classification.
    for (int t = 1; t <= 5; ++t)
        Digitar(QStringLiteral("GanchoT%1").arg(t), QString::number(t));
    EXPECT_EQ(std::vector<int>({1, 2, 3, 4, 5}), porTempo());
    EXPECT_EQ(QStringLiteral("15"), Edit(QStringLiteral("GanchoTotalTempo")).text());
    EXPECT_EQ(classificacoes + 1, Classificacoes());
    EXPECT_EQ(QStringLiteral("Tempo 1"),
              Memo(QStringLiteral("memGanchos")).split(QLatin1Char('\n')).value(0));

    // By total, then back by type: the type edits kept what they held.
    Clicar(Controle<QRadioButton>(QStringLiteral("AnalisarGanchoPorTotal")));
    // Choosing by total clears the interval counts in the model.
    EXPECT_EQ(std::vector<int>({-1, -1, -1, -1, -1}), porTempo());
    EXPECT_EQ(-1, a.GanchosTotal());
    Digitar(QStringLiteral("GanchoTotalGeral"), QStringLiteral("12"));
    EXPECT_EQ(12, a.GanchosTotal());
    // Digits only, four at most.
    Digitar(QStringLiteral("GanchoTotalGeral"), QStringLiteral("1a2-34567"));
    EXPECT_EQ(QStringLiteral("1234"), Edit(QStringLiteral("GanchoTotalGeral")).text());
    EXPECT_EQ(1234, a.GanchosTotal());
    // Back by type, the model takes 3, 5, 0 and 2 from the edits, which kept their text, and the
    // total is cleared.
    Clicar(Controle<QRadioButton>(QStringLiteral("AnalisarGanchoPorTipo")));
    EXPECT_EQ(std::vector<int>({3, 5, 0, 2}), porTipo());
    EXPECT_EQ(-1, a.GanchosTotal());
    EXPECT_EQ(QStringList(), FErros.Messages());

    // Saved by the wizard's SAVE; on the way back the edits show what they
    // held, also a count never stored.
    {
        // Catches the confirmation box SALVAR shows.
        const TCaixasRespondidas caixas;
        Botao("btSalvar").click();
    }
    const std::unique_ptr<TCandidato> salvo = FAmbiente.Relido(*FCandidato);
    EXPECT_EQ(tagQuantitativoPorTipo, salvo->Avaliacao()->TipoAnaliseGancho());
    EXPECT_EQ(5, salvo->Avaliacao()->GanchosSuperiorDireito());
    // setText changes the edit without focus leaving it, so nothing is stored: after BACK and NEXT
    // the edit shows 9 while the model keeps 3.
    Edit(QStringLiteral("GanchoSE")).setText(QStringLiteral("9"));
    Botao("btAnterior").click();
    Botao("btProximo").click();
    EXPECT_EQ(TfrmPasso5::cGanchos, CartaoMostrado());
    EXPECT_EQ(QStringLiteral("9"), Edit(QStringLiteral("GanchoSE")).text());
    EXPECT_EQ(3, a.GanchosSuperiorEsquerdo());
    EXPECT_EQ(true, Controle<QRadioButton>(QStringLiteral("AnalisarGanchoPorTipo")).isChecked());

    // The wizard going away takes the focus from an edit: nothing is stored.
    QLineEdit &superiorEsquerdo = Edit(QStringLiteral("GanchoSE"));
    // A widget reports focus only while its window is active, so the wizard is activated before
    // setFocus and hasFocus are relied on.
    FAssistente->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(FAssistente.get()));
    superiorEsquerdo.setFocus();
    QTest::keyClicks(&superiorEsquerdo, QStringLiteral("7"));
    ASSERT_EQ(true, superiorEsquerdo.hasFocus());
    classificacoes = Classificacoes();
    // Destroying the wizard takes focus from the edit, yet the typed digit is neither stored nor
    // classified.
    FAssistente.reset();
    EXPECT_EQ(3, a.GanchosSuperiorEsquerdo());
    EXPECT_EQ(classificacoes, Classificacoes());
}

// Counts typed but not complete are not stored, yet BACK and NEXT keep them
// in their edits; SAVE REPORT refused for them gives the first empty edit
// the focus.
TEST_F(Passo5Test, IncompleteHookCountsStayInTheirEditsAcrossBackAndNext) {
    Avaliacao().SetTipoAnaliseGancho(tagNaoInformado);
    Avaliacao().SetGanchosTotal(-1);
    Abrir();
    FAssistente->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(FAssistente.get()));
    // Arriving, the focus is on the page, not on CANCELAR.
    ASSERT_NE(nullptr, QApplication::focusWidget());
    EXPECT_NE(&Botao("btFechar"), QApplication::focusWidget());
    EXPECT_TRUE(Passo().isAncestorOf(QApplication::focusWidget()) ||
                QApplication::focusWidget() == &Botao("btSalvarPDF"));
    Clicar(Item(TfrmPasso5::cGanchos));
    Clicar(Controle<QRadioButton>(QStringLiteral("AnalisarGanchoPorTipo")));
    Digitar(QStringLiteral("GanchoSE"), QStringLiteral("3"));
    Digitar(QStringLiteral("GanchoSD"), QStringLiteral("5"));
    Digitar(QStringLiteral("GanchoID"), QStringLiteral("2"));
    // Three of the four type counts typed: none is stored yet.
    const TAvaliacao &a = Avaliacao();
    EXPECT_EQ(-1, a.GanchosSuperiorEsquerdo());

    Botao("btAnterior").click();
    Botao("btProximo").click();
    ASSERT_EQ(kPagina, PaginaDoAssistente(*FAssistente));
    QStringList porTipo;
    for (const char *nome : {"GanchoSE", "GanchoSD", "GanchoIE", "GanchoID", "GanchoTotalTipo"})
        porTipo << Edit(QLatin1String(nome)).text();
    // The total counts the empty lower-left edit as 0: 3 + 5 + 0 + 2 = 10.
    EXPECT_EQ((QStringList{"3", "5", "", "2", "10"}), porTipo);
    EXPECT_EQ(tagQuantitativoPorTipo, a.TipoAnaliseGancho());
    EXPECT_EQ(-1, a.GanchosSuperiorEsquerdo());
    EXPECT_EQ(-1, a.GanchosInferiorDireito());

    {
        // SAVE REPORT is refused with one box; the first empty edit then holds the focus.
        const TCaixasRespondidas caixas;
        QTest::mouseClick(&Botao("btSalvarPDF"), Qt::LeftButton);
        EXPECT_EQ(1, caixas.Caixas().size());
    }
    // Activated again before the focus check, as focus is only reported within the active window.
    FAssistente->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(FAssistente.get()));
    EXPECT_EQ(&Edit(QStringLiteral("GanchoIE")), QApplication::focusWidget());
    // Completed, the counts are stored as before.
    QTest::keyClicks(&Edit(QStringLiteral("GanchoIE")), QStringLiteral("4"));
    Sair(Edit(QStringLiteral("GanchoIE")));
    // The fourth count completes the entry, so all four are stored together.
    EXPECT_EQ(4, a.GanchosInferiorEsquerdo());
    EXPECT_EQ(3, a.GanchosSuperiorEsquerdo());
    EXPECT_EQ(QStringList(), FErros.Messages());
}

TEST_F(Passo5Test, TheInterpretationTextsCannotBeCopied) {
    Abrir();
    auto &memo = Controle<QPlainTextEdit>(QStringLiteral("txPRDInterpretacao"));
    ASSERT_NE(QString(), memo.toPlainText());
    QClipboard &clipboard = *QGuiApplication::clipboard();
    // Known text goes in first; the expected empty text afterwards means the copy left the
    // clipboard empty rather than holding this text or the memo's.
    clipboard.setText(QStringLiteral("copiado antes"));
    memo.setFocus();
    memo.selectAll();
    QTest::keyClick(&memo, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QString(), clipboard.text());

    // No context menu opens (one that did would be closed at once).
    bool menuAberto = false;
    // A menu opened by the event would run its own loop; the zero timer fires inside it, notes it
    // and closes it, or fires during processEvents below if none opened.
    QTimer::singleShot(0, [&menuAberto] {
        if (QWidget *menu = QApplication::activePopupWidget()) {
            menuAberto = true;
            menu->close();
        }
    });
    const QPoint centro = memo.viewport()->rect().center();
    // A mouse context-menu event at the viewport's centre, sent straight to the viewport as a
    // right click would send it.
    QContextMenuEvent menu(QContextMenuEvent::Mouse, centro, memo.viewport()->mapToGlobal(centro));
    QApplication::sendEvent(memo.viewport(), &menu);
    QApplication::processEvents();
    EXPECT_EQ(false, menuAberto);
}

// The program's own exception handler, with its message box recorded and
// its request to end the program recorded instead of obeyed.
class TManipuladorDoPrograma final : public IExceptionHandlerHost {
public:
    // FMensagens is declared before FHandler, so it is built first and can be handed to it; this
    // object is the handler's host.
    TManipuladorDoPrograma() : FHandler(std::make_shared<FakeLogger>(), FMensagens, *this) {}

    // Passes the handler to the running application, which must be a TWumoApplication; the
    // reference dynamic_cast throws otherwise.
    void SetExceptionHandler(THandler handler) override {
        dynamic_cast<TWumoApplication &>(*QCoreApplication::instance())
            .SetExceptionHandler(std::move(handler));
    }
    // Records the exit code instead of ending the process, so a test can check that no end was
    // asked for.
    void Terminate(int exitCode) override { Encerramentos << exitCode; }

    std::shared_ptr<FakeMessageBox> FMensagens = std::make_shared<FakeMessageBox>();
    QList<int> Encerramentos;

private:
    TStacktraceExceptionHandler FHandler;
};

TEST_F(Passo5Test, ATableTheCandidateCannotServeIsShownAsABusinessErrorAndTheProgramGoesOn) {
    // A candidate without a stated sex, which the sex table cannot serve.
    FCandidato->SetSexo(sNaoInformado);
    Abrir();
    TManipuladorDoPrograma programa;
    Clicar(Controle<TPainelDeComando>(QStringLiteral("tabelaSexo")));
    // The failure shows as one error box with the classification's message, and Terminate is never
    // called.
    ASSERT_EQ(1u, programa.FMensagens->Boxes().size());
    EXPECT_EQ(QStringLiteral("Tipo de sexo inválido durante o método GetGrupoClassificacao"),
              programa.FMensagens->Boxes()[0].Texto);
    EXPECT_EQ(tmErro, programa.FMensagens->Boxes()[0].Tipo);
    EXPECT_EQ(QList<int>(), programa.Encerramentos);
    // The page goes on working with another table.
    Clicar(Controle<TPainelDeComando>(QStringLiteral("tabelaAmostraTotal")));
    // No further box: the whole-sample table classifies and is saved.
    EXPECT_EQ(1u, programa.FMensagens->Boxes().size());
    EXPECT_EQ(ttqAmostraTotal,
              FAmbiente.Relido(*FCandidato)->Avaliacao()->TipoTabelaQuantitativa());
}

// While it lives, answers the file dialogs our forms open: with the file
// chosen, or by cancelling while none is; counts them.
class TEscolhaDeArquivo {
public:
    TEscolhaDeArquivo()
        : FScript([this](QDialog &form) {
              // Runs for each modal dialog while this object lives; a dialog that is not a file
              // dialog is rejected without being counted.
              auto *dialogo = qobject_cast<QFileDialog *>(&form);
              if (dialogo == nullptr)
                  return static_cast<int>(QDialog::Rejected);
              ++Mostrados;
              // No file chosen yet: the dialog is counted and cancelled.
              if (!Arquivo)
                  return static_cast<int>(QDialog::Rejected);
              dialogo->selectFile(*Arquivo);
              return static_cast<int>(QDialog::Accepted);
          }) {}

    // May be set after construction, since the callback reads it through this at each dialog.
    std::optional<QString> Arquivo;
    int Mostrados = 0;

private:
    ModalScript FScript;
};

TEST_F(Passo5Test, SaveReportWritesTheReportAndClosesTheWizardOnlyOnceItIsWritten) {
    Abrir();
    const QString arquivo = FAmbiente.Pasta.FilePath(QStringLiteral("Relatorio.pdf"));
    TEscolhaDeArquivo escolha;
    // Cancelled: the wizard stays open and no file is written.
    Botao("btSalvarPDF").click();
    EXPECT_EQ(1, escolha.Mostrados);
    EXPECT_EQ(true, FAssistente->isVisible());
    EXPECT_EQ(false, QFileInfo::exists(arquivo));

    escolha.Arquivo = arquivo;
    // "Deseja visualizar o relatório ...?": No.
    QueueMessageBoxAnswer(rmNao);
    // File chosen: the PDF is written, viewing it is declined, and the wizard closes.
    Botao("btSalvarPDF").click();
    EXPECT_EQ(2, escolha.Mostrados);
    QFile pdf(arquivo);
    ASSERT_EQ(true, pdf.open(QIODevice::ReadOnly));
    // A PDF file begins with the bytes "%PDF".
    EXPECT_EQ(QByteArray("%PDF"), pdf.read(4));
    EXPECT_EQ(false, FAssistente->isVisible());
    EXPECT_EQ(QStringList(), FErros.Messages());
    // The evaluation was saved before the report.
    EXPECT_EQ(saCompleta, FAmbiente.Relido(*FCandidato)->Avaliacao()->Status());
}

TEST_F(Passo5Test, Screenshot) {
    // Two rows of about 30 strokes per interval.
    FCandidato = NovaAvaliacaoCompleta(QStringLiteral("Maria da Silva"), 345, 2, 2, 30);
    // Hook counts by type, so the hook card has counts to show in its capture.
    Avaliacao().SetTipoAnaliseGancho(tagQuantitativoPorTipo);
    Avaliacao().SetGanchosSuperiorEsquerdo(3);
    Avaliacao().SetGanchosSuperiorDireito(1);
    Avaliacao().SetGanchosInferiorEsquerdo(0);
    Avaliacao().SetGanchosInferiorDireito(2);
    Abrir();
    SalvarTela(*FAssistente, QStringLiteral("TfrmPasso5.png"));
    const struct {
        TfrmPasso5::TCartao Cartao;
        const char *Arquivo;
    } cartoes[] = {
        {TfrmPasso5::cNOR, "TfrmPasso5-nor.png"},
        {TfrmPasso5::cGrafico, "TfrmPasso5-grafico.png"},
        {TfrmPasso5::cTamanhoDosPalos, "TfrmPasso5-tamanho.png"},
        {TfrmPasso5::cDistanciaEntreLinhas, "TfrmPasso5-distancia-linhas.png"},
        {TfrmPasso5::cMargemEsquerda, "TfrmPasso5-margem-esquerda.png"},
        {TfrmPasso5::cMargemSuperior, "TfrmPasso5-margem-superior.png"},
        {TfrmPasso5::cInclinacaoDosPalos, "TfrmPasso5-inclinacao.png"},
        {TfrmPasso5::cImpulsividade, "TfrmPasso5-impulsividade.png"},
        {TfrmPasso5::cGanchos, "TfrmPasso5-ganchos.png"},
    };
    // Each card is reached by clicking its item, then captured.
    for (const auto &cartao : cartoes) {
        Clicar(Item(cartao.Cartao));
        SalvarTela(*FAssistente, QString::fromUtf8(cartao.Arquivo));
    }
    EXPECT_EQ(QStringList(), FErros.Messages());
}

} // namespace
