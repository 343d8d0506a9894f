/*
 * Drives the wizard's checklist page with real mouse clicks through Qt Test and checks each item
 * from both sides: the answer stored in the evaluation, the marks in the item's option list, the
 * caption colour of its selector and the report text in its memo. Passo4Test builds the wizard
 * with TfrmPasso4 at page kPagina for one candidate and finds every control by object name, so
 * Abrir must run before any lookup. An item's selector, list and memo are tied by its group
 * number: "ItemNN", the entry of kListas, and that entry with "lst" replaced by "mem". Further
 * tests cover when NEXT is enabled, the hooks item, answers stored before entry, the per-interval
 * counts and chart, the sheets tab and screenshots.
 */
#include "UI/Assistente/Passo4/TfrmPasso4.h"

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include <opencv2/core.hpp>

#include <QChart>
#include <QFile>
#include <QChartView>
#include <QLabel>
#include <QLineSeries>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "AssistenteDeTeste.h"
#include "CaughtExceptions.h"
#include "Domain/Model/QualitativoTabelas.h"
#include "Domain/Model/TAvaliacao.h"
#include "Domain/Model/TCandidato.h"
#include "Domain/Model/TFolhasDeTeste.h"
#include "Domain/Model/TQualitativo.h"
#include "Domain/Model/TQualitativoLista.h"
#include "Domain/Model/TResultadoAvaliacao.h"
#include "Domain/Service/ImageFile.h"
#include "Infra/TConfiguracaoINIFileService.h"
#include "RealServices.h"
#include "TCaixasRespondidas.h"
#include "TempDatabase.h"
#include "UI/Assistente/TfrmAdicionarTeste.h"
#include "UI/Comum/TSeletorDeItem.h"
#include "UI/Folha/SheetView.h"

namespace {

// Caption colour of a selector whose item has an answer; an item without one shows black, and the
// tests compare against both.
const QColor kVerde(0x00, 0x80, 0x00);
// Wizard page index of the checklist; NEXT from it lands on kPagina + 1.
constexpr int kPagina = 3;

// Object names of the option lists, indexed by group number (Lista reads kListas[grupo] with
// values such as gqPressaoQualidade), so the order must follow the group numbers; the last entry
// is the hooks item, counted as the fifteenth by the NEXT test.
const char *const kListas[kGrupoQualitativoCount] = {
    "lstProdutividade",
    "lstGrafico",
    "lstDistanciaEntrePalos",
    "lstInclinacaoDosPalos",
    "lstTamanhoDosPalos",
    "lstDirecaoDasLinhas",
    "lstDistanciaEntreLinhas",
    "lstMargemEsquerda",
    "lstMargemDireita",
    "lstPressao",
    "lstIrregularidades",
    "lstOutrasIrregularidades",
    "lstOrganizacao",
    "lstEmotividade",
    "lstGanchos",
};

// Where on an option's row a click lands.
enum class TOnde { Texto, Caixa };

// Each test gets a new fixture, so candidate and wizard start over; a test that needs several
// candidates resets FAssistente and FCandidato itself.
class Passo4Test : public testing::Test {
public:
    // The candidate's evaluation; tests change it directly, before Abrir or while the wizard is on
    // another page, to stand for edits made elsewhere.
    TAvaliacao &Avaliacao() const { return *FCandidato->Avaliacao(); }

    // Opens the wizard and goes on to the checklist's page.
    void Abrir() {
        // The wizard is built with TfrmPasso4 at kPagina and given the candidate, and only then
        // moved to that page, with FErros's messages handed along.
        FAssistente = std::make_unique<TfrmAdicionarTeste>(nullptr, FAmbiente.Factory,
                                                           PassosCom<TfrmPasso4>(kPagina));
        FAssistente->SetCandidato(FCandidato.get());
        MostrarNaPagina(*FAssistente, kPagina, FErros.Messages());
    }

    QPushButton &Botao(const char *nome) const { return BotaoDoAssistente(*FAssistente, nome); }

    // Throws std::logic_error naming the control instead of returning null, so a renamed or
    // missing object name fails the test with that name rather than with a null dereference.
    template <typename T> T &Controle(const QString &nome) const {
        auto *controle = FAssistente->findChild<T *>(nome);
        if (controle == nullptr)
            throw std::logic_error("no control " + nome.toStdString());
        return *controle;
    }

    // The selector's name is "Item" plus the group number padded to two digits: group 3 gives
    // "Item03", group 14 gives "Item14".
    TSeletorDeItem &Seletor(int grupo) const {
        return Controle<TSeletorDeItem>(
            QStringLiteral("Item%1").arg(grupo, 2, 10, QLatin1Char('0')));
    }

    QListWidget &Lista(int grupo) const {
        return Controle<QListWidget>(QLatin1String(kListas[grupo]));
    }

    // mid(3) drops the "lst" prefix, so "lstPressao" gives "memPressao" and "lstGanchos" gives
    // "memGanchos".
    QPlainTextEdit &Memo(int grupo) const {
        return Controle<QPlainTextEdit>(QStringLiteral("mem") +
                                        QLatin1String(kListas[grupo]).mid(3));
    }

    // Clicks the item's selector, then the option on its row.
    void Clicar(int grupo, int opcao, TOnde onde = TOnde::Texto) const {
        // The selector is clicked first so that its list is the one on show; the ASSERT below
        // checks that, and inside this void helper a failing ASSERT ends only Clicar, not the
        // test.
        QTest::mouseClick(&Seletor(grupo), Qt::LeftButton);
        QListWidget &lista = Lista(grupo);
        ASSERT_EQ(true, lista.isVisible()) << grupo;
        // Scrolling first keeps the row inside the viewport; otherwise visualItemRect could lie
        // outside it and the click would miss.
        lista.scrollToItem(lista.item(opcao));
        QPoint ponto = lista.visualItemRect(lista.item(opcao)).center();
        // For a click on the box, the style is asked where it draws the check indicator of a
        // checkable row with text inside the row's rectangle, so the click lands on the box rather
        // than the text and both ways of toggling get exercised.
        if (onde == TOnde::Caixa) {
            QStyleOptionViewItem opcoes;
            opcoes.initFrom(&lista);
            opcoes.rect = lista.visualItemRect(lista.item(opcao));
            opcoes.features =
                QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
            ponto = lista.style()
                        ->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opcoes, &lista)
                        .center();
        }
        // The point is in viewport coordinates, as visualItemRect gives them, so the click is sent
        // to the viewport and not to the list itself.
        QTest::mouseClick(lista.viewport(), Qt::LeftButton, {}, ponto);
    }

    // The stored answer of the group; -1 when it has none.
    int Resposta(int grupo) const {
        // Reads the stored evaluation, not the widgets, so a test sees what the page wrote back;
        // Marcas gives the widget side.
        const TQualitativo *resposta = Avaliacao().Qualitativos().FindByGrupo(grupo);
        return resposta == nullptr ? -1 : resposta->ValorGrupo();
    }

    // The options ticked (a check list) or selected, as a set of bits.
    int Marcas(int grupo) const {
        const QListWidget &lista = Lista(grupo);
        int marcas = 0;
        for (int i = 0; i < lista.count(); ++i) {
            const QListWidgetItem *opcao = lista.item(i);
            // A list with NoSelection is taken as a check list and read by check state; any other
            // list by its selection.
            const bool marcada = lista.selectionMode() == QAbstractItemView::NoSelection
                                     ? opcao->checkState() == Qt::Checked
                                     : opcao->isSelected();
            // Option i sets bit i: options 0 and 3 marked give 1 + 8 = 9.
            if (marcada)
                marcas |= 1 << i;
        }
        return marcas;
    }

    // Gathers the error messages raised while the test runs; tests expect it empty except where an
    // error is the point, as with the missing sheet file.
    CaughtExceptions FErros;
    RealServices FAmbiente;
    // Its data fill every column the database requires.
    std::unique_ptr<TCandidato> FCandidato = NewCandidato(QStringLiteral("Maria da Silva"));
    // Declared last, so it is destroyed first, while FCandidato, which it was given, still exists;
    // tests that swap the candidate reset it first for the same reason.
    std::unique_ptr<TfrmAdicionarTeste> FAssistente;
};

// The report text of an option as the item's memo shows it.
QString Texto(TGrupoQualitativo grupo, int opcao) {
    return LaudosDoGrupo(grupo)[opcao];
}
// The option's caption as a multiple-choice item's memo lists it, with ">> " in front and followed
// by that option's report text.
QString Opcao(TGrupoQualitativo grupo, int opcao) {
    return QStringLiteral(">> ") + OpcoesDoGrupo(grupo)[opcao];
}

// A single-choice item stores the option's index (organisation option 0 stores 0 while marking bit
// 0, productivity option 5 stores 5), while a multiple-choice item stores its marked options as
// bits.
TEST_F(Passo4Test, ClicksMarkTheAnswersCaptionsAndReportTexts) {
    struct Caso {
        TGrupoQualitativo Grupo;
        int Opcao;
        TOnde Onde;
        int Resposta; // the stored value; -1: no answer
        int Marcas;   // the options marked in the list, as bits
        bool Verde;
        QStringList Memo;
    };
    // The cases run in order on one wizard, each building on the marks earlier cases of its group
    // left: pressure goes option 0 by text (1), 3 by box (1 + 8 = 9), 0 by box (8), 3 by text (0,
    // black caption, empty memo); for the other irregularities, option 0 clears option 3 (8
    // becomes 1) and option 4 clears option 0 (16).
    const Caso casos[] = {
        {gqProdutividade, 3, TOnde::Texto, 3, 1 << 3, true, {Texto(gqProdutividade, 3)}},
        {gqProdutividade, 5, TOnde::Texto, 5, 1 << 5, true, {Texto(gqProdutividade, 5)}},
        // Several choices: the box and the text of a row toggle it alike.
        {gqPressaoQualidade,
         0,
         TOnde::Texto,
         1,
         1,
         true,
         {Opcao(gqPressaoQualidade, 0), Texto(gqPressaoQualidade, 0)}},
        {gqPressaoQualidade,
         3,
         TOnde::Caixa,
         9,
         9,
         true,
         {Opcao(gqPressaoQualidade, 0), Texto(gqPressaoQualidade, 0), Opcao(gqPressaoQualidade, 3),
          Texto(gqPressaoQualidade, 3)}},
        {gqPressaoQualidade,
         0,
         TOnde::Caixa,
         8,
         8,
         true,
         {Opcao(gqPressaoQualidade, 3), Texto(gqPressaoQualidade, 3)}},
        {gqPressaoQualidade, 3, TOnde::Texto, 0, 0, false, {}},
        // Option 0 of these excludes the others, both ways.
        {gqOutrasIrregularidades,
         3,
         TOnde::Texto,
         8,
         8,
         true,
         {Opcao(gqOutrasIrregularidades, 3), Texto(gqOutrasIrregularidades, 3)}},
        {gqOutrasIrregularidades, 0, TOnde::Caixa, 1, 1, true, {}},
        {gqOutrasIrregularidades,
         4,
         TOnde::Texto,
         16,
         16,
         true,
         {Opcao(gqOutrasIrregularidades, 4), Texto(gqOutrasIrregularidades, 4)}},
        {gqEmotividade, 2, TOnde::Texto, 4, 4, true, {QStringLiteral("Emotividade - Média.")}},
        {gqEmotividade, 3, TOnde::Caixa, 12, 12, true, {QStringLiteral("Emotividade - Média.")}},
        {gqEmotividade, 0, TOnde::Texto, 1, 1, true, {QStringLiteral("Emotividade - Diminuída.")}},
        {gqEmotividade, 4, TOnde::Texto, 16, 16, true, {QStringLiteral("Emotividade - Média.")}},
        {gqEmotividade, 4, TOnde::Caixa, 0, 0, false, {}},
        {gqOrganizacao, 0, TOnde::Texto, 0, 1, true, {Texto(gqOrganizacao, 0)}},
    };
    Abrir();
    // Each group's last expected answer, including a stored 0 for an item whose marks were all
    // cleared, to be compared with what SALVAR writes.
    std::map<int, int> respostas;
    for (const Caso &caso : casos) {
        // Labels each failure with its group and option numbers.
        const std::string nome = std::to_string(caso.Grupo) + "/" + std::to_string(caso.Opcao);
        Clicar(caso.Grupo, caso.Opcao, caso.Onde);
        EXPECT_EQ(caso.Resposta, Resposta(caso.Grupo)) << nome;
        EXPECT_EQ(caso.Marcas, Marcas(caso.Grupo)) << nome;
        EXPECT_EQ(caso.Verde ? kVerde : QColor(Qt::black), Seletor(caso.Grupo).CorDaLegenda())
            << nome;
        EXPECT_EQ(caso.Memo.join(QLatin1Char('\n')), Memo(caso.Grupo).toPlainText()) << nome;
        respostas[caso.Grupo] = caso.Resposta;
    }
    EXPECT_EQ(QStringList(), FErros.Messages());

    // SALVAR stores the answers as they were last marked.
    {
        // Created before the click so the message box SALVAR raises is recorded and its text
        // checked.
        const TCaixasRespondidas caixas;
        Botao("btSalvar").click();
        EXPECT_EQ(QStringList{"A correção foi salva com sucesso!"}, caixas.Textos());
    }
    // A separately read copy of the candidate, so the comparison covers what was saved and not the
    // objects in memory.
    const std::unique_ptr<TCandidato> relido = FAmbiente.Relido(*FCandidato);
    std::map<int, int> salvas;
    for (const TQualitativo &resposta : relido->Avaliacao()->Qualitativos())
        salvas[resposta.NumeroGrupo()] = resposta.ValorGrupo();
    EXPECT_EQ(respostas, salvas);
}

// Only the kind tagQualitativo shows the hooks item, so 15 items count instead of 14; answering
// option 1 of each group in order must enable NEXT exactly at the last, and NEXT then saves one
// answer per counted item.
TEST_F(Passo4Test, NextIsEnabledOnceEveryItemThatCountsIsAnswered) {
    struct Caso {
        TTipoAnaliseGancho Tipo;
        bool Ganchos;
    };
    for (const Caso caso : {Caso{tagNaoInformado, false}, Caso{tagQuantitativoPorTempo, false},
                            Caso{tagQualitativo, true}}) {
        // The wizard goes before the candidate it holds is replaced.
        FAssistente.reset();
        FCandidato = NewCandidato(QStringLiteral("Candidato %1").arg(caso.Tipo));
        Avaliacao().SetTipoAnaliseGancho(caso.Tipo);
        Abrir();
        EXPECT_EQ(caso.Ganchos, Seletor(gqGanchos).isVisible()) << caso.Tipo;
        // The hooks group is the last, so counting 0 to 13 leaves it out when it is hidden.
        const int contados = caso.Ganchos ? 15 : 14;
        for (int grupo = 0; grupo < contados; ++grupo) {
            Clicar(grupo, 1);
            EXPECT_EQ(grupo == contados - 1, Botao("btProximo").isEnabled())
                << caso.Tipo << " " << grupo;
        }
        EXPECT_EQ(true, Botao("btProximo").isEnabled()) << caso.Tipo;
        Botao("btProximo").click();
        EXPECT_EQ(kPagina + 1, PaginaDoAssistente(*FAssistente)) << caso.Tipo;
        EXPECT_EQ(contados, FAmbiente.Relido(*FCandidato)->Avaliacao()->Qualitativos().Count())
            << caso.Tipo;
    }
}

TEST_F(Passo4Test, ComingBackAfterTheHookKindChangedShowsOrHidesTheHooksItem) {
    Abrir();
    for (int grupo = 0; grupo < 14; ++grupo)
        Clicar(grupo, 1);
    QTest::mouseClick(&Seletor(gqEmotividade), Qt::LeftButton);
    Botao("btProximo").click();
    ASSERT_EQ(kPagina + 1, PaginaDoAssistente(*FAssistente));

    // Changed on the model while the wizard is on the next page, as a later page would; BACK makes
    // the checklist read it again.
    Avaliacao().SetTipoAnaliseGancho(tagQualitativo);
    Botao("btAnterior").click();
    EXPECT_EQ(true, Seletor(gqGanchos).isVisible());
    // The newly shown hooks item has no answer, so NEXT stays off until it is answered.
    EXPECT_EQ(false, Botao("btProximo").isEnabled());
    Clicar(gqGanchos, 2);
    EXPECT_EQ(true, Botao("btProximo").isEnabled());
    Botao("btProximo").click();

    // The hooks item was on show when it went away: the first item is.
    Avaliacao().SetTipoAnaliseGancho(tagQuantitativoTotal);
    Botao("btAnterior").click();
    EXPECT_EQ(false, Seletor(gqGanchos).isVisible());
    EXPECT_EQ(true, Seletor(gqProdutividade).Selecionado());
    EXPECT_EQ(true, Lista(gqProdutividade).isVisible());
    EXPECT_EQ(true, Botao("btProximo").isEnabled());
}

TEST_F(Passo4Test, EnteringThePageShowsTheStoredAnswers) {
    TQualitativoLista &respostas = Avaliacao().Qualitativos();
    // Chart answer 2 is a single choice and marks bit 2 alone; 9 marks options 0 and 3 of the
    // other irregularities; pressure stored as 0 marks nothing.
    respostas.DefinirValorGrupo(gqGrafico, 2);
    respostas.DefinirValorGrupo(gqOutrasIrregularidades, 9);
    respostas.DefinirValorGrupo(gqPressaoQualidade, 0);
    Abrir();
    EXPECT_EQ(1 << 2, Marcas(gqGrafico));
    EXPECT_EQ(kVerde, Seletor(gqGrafico).CorDaLegenda());
    EXPECT_EQ(Texto(gqGrafico, 2), Memo(gqGrafico).toPlainText());
    EXPECT_EQ(9, Marcas(gqOutrasIrregularidades));
    EXPECT_EQ(kVerde, Seletor(gqOutrasIrregularidades).CorDaLegenda());
    // Nothing marked is no answer, though it is stored.
    EXPECT_EQ(0, Marcas(gqPressaoQualidade));
    EXPECT_EQ(QColor(Qt::black), Seletor(gqPressaoQualidade).CorDaLegenda());
    EXPECT_EQ(0, Marcas(gqProdutividade));
    // Arriving by NEXT leaves NEXT enabled; going on is still refused.
    Botao("btProximo").click();
    EXPECT_EQ(kPagina, PaginaDoAssistente(*FAssistente));

    // What was marked on the page and taken back elsewhere is unmarked on
    // the way back.
    Clicar(gqProdutividade, 4);
    respostas.ExcluirValorGrupo(gqProdutividade);
    respostas.DefinirValorGrupo(gqOutrasIrregularidades, 1 << 5);
    Botao("btAnterior").click();
    Botao("btProximo").click();
    EXPECT_EQ(0, Marcas(gqProdutividade));
    EXPECT_EQ(QColor(Qt::black), Seletor(gqProdutividade).CorDaLegenda());
    EXPECT_EQ(QString(), Memo(gqProdutividade).toPlainText());
    EXPECT_EQ(1 << 5, Marcas(gqOutrasIrregularidades));
}

// Interval 1 holds 0 so an empty interval still shows as "0" and plots at (1, 0); the total is 0 +
// 35 + 40 + 38 + 41 = 154.
TEST_F(Passo4Test, TheFirstPagesShowTheStrokesCountedPerInterval) {
    const int produtividade[] = {0, 35, 40, 38, 41};
    for (int tempo = 1; tempo <= 5; ++tempo)
        Avaliacao().ResultadoAvaliacao().SetProdutividade(tempo, produtividade[tempo - 1]);
    Abrir();
    QStringList rotulos;
    for (const char *nome :
         {"lblTempo1", "lblTempo2", "lblTempo3", "lblTempo4", "lblTempo5", "lblTotal", "lblNOR"})
        rotulos << Controle<QLabel>(QLatin1String(nome)).text();
    EXPECT_EQ((QStringList{"1º Tempo = 0", "2º Tempo = 35", "3º Tempo = 40", "4º Tempo = 38",
                           "5º Tempo = 41", "Total = 154", "NOR = 29.2"}),
              rotulos);
    // The chart's first series holds one point per interval: x the interval number, y its count.
    const auto *linha = qobject_cast<QLineSeries *>(
        Controle<QChartView>(QStringLiteral("chtGrafico")).chart()->series().value(0));
    ASSERT_NE(nullptr, linha);
    EXPECT_EQ((QList<QPointF>{{1, 0}, {2, 35}, {3, 40}, {4, 38}, {5, 41}}), linha->points());
}

// Two sheets get JPEG files of different sizes and a third gets none, so the tree, the fit to
// width, a click on the root and the failed load are each checked.
TEST_F(Passo4Test, TheSheetsTabShowsOneSheetFittedToTheWidth) {
    Avaliacao().SetNumeroFolha(42);
    const QSize tamanhos[] = {{400, 560}, {300, 420}};
    for (int i = 0; i < 2; ++i) {
        TFolhaDeTeste &folha = TFolhaDeTeste::Create(Avaliacao().FolhasDeTeste());
        folha.SetSequencia(i + 1);
        folha.SetNomeArquivo(QStringLiteral("F%1.jpg").arg(i + 1));
        // cv::Mat takes rows before columns, so height comes first; the image is single-channel
        // 8-bit, filled with 230.
        const cv::Mat pixels(tamanhos[i].height(), tamanhos[i].width(), CV_8UC1, cv::Scalar(230));
        // Written under the configured folder, where the page is expected to find it by the
        // sheet's file name.
        ImageFile(FAmbiente.Configuracao->NomeArquivoCompleto(folha.NomeArquivo()))
            .WriteJpeg(WorkingImage(pixels, 200, 200), 90);
    }
    TFolhaDeTeste &semArquivo = TFolhaDeTeste::Create(Avaliacao().FolhasDeTeste());
    semArquivo.SetSequencia(3);
    semArquivo.SetNomeArquivo(QStringLiteral("F3.jpg"));
    Abrir();
    Controle<QTabWidget>(QStringLiteral("pcQualitativo")).setCurrentIndex(1);
    auto &arvore = Controle<QTreeWidget>(QStringLiteral("tvFolhas"));
    auto &vista = Controle<SheetView>(QStringLiteral("svFolha"));
    ASSERT_EQ(1, arvore.topLevelItemCount());
    QTreeWidgetItem *raiz = arvore.topLevelItem(0);
    // The root shows the evaluation's sheet number padded to seven digits: 42 gives "0000042".
    EXPECT_EQ(QStringLiteral("0000042"), raiz->text(0));
    QStringList folhas;
    for (int i = 0; i < raiz->childCount(); ++i)
        folhas << raiz->child(i)->text(0);
    EXPECT_EQ((QStringList{"Folha 1", "Folha 2", "Folha 3"}), folhas);
    EXPECT_EQ(false, vista.HasImage());

    // Clicks the node's centre in viewport coordinates, as visualItemRect gives them.
    const auto clicar = [&arvore](QTreeWidgetItem *no) {
        QTest::mouseClick(arvore.viewport(), Qt::LeftButton, {},
                          arvore.visualItemRect(no).center());
    };
    clicar(raiz->child(1));
    EXPECT_EQ(tamanhos[1], vista.ImageSize());
    // Fitted to width: zoom times image width equals the viewport width within one pixel, so a
    // 300-pixel sheet in a 600-pixel viewport needs zoom 2.
    EXPECT_NEAR(vista.viewport()->width(), vista.Zoom() * tamanhos[1].width(), 1.0);
    EXPECT_EQ(SheetView::Mode::None, vista.GetMode());
    // Clicking the root loads nothing and keeps the sheet on show.
    clicar(raiz);
    EXPECT_EQ(tamanhos[1], vista.ImageSize());
    clicar(raiz->child(0));
    EXPECT_EQ(tamanhos[0], vista.ImageSize());
    EXPECT_NEAR(vista.viewport()->width(), vista.Zoom() * tamanhos[0].width(), 1.0);
    EXPECT_EQ(QStringList(), FErros.Messages());

    // A missing file is reported and the sheet shown stays.
    clicar(raiz->child(2));
    ASSERT_EQ(1, FErros.Messages().size());
    EXPECT_EQ(true, FErros.Messages()[0].contains(QStringLiteral("F3.jpg")))
        << FErros.Messages()[0].toStdString();
    EXPECT_EQ(tamanhos[0], vista.ImageSize());
    // No override cursor is left behind by the failed load.
    EXPECT_EQ(nullptr, QApplication::overrideCursor());

    // Entering the page again empties the view.
    Botao("btAnterior").click();
    Botao("btProximo").click();
    EXPECT_EQ(false, vista.HasImage());
}

TEST_F(Passo4Test, Screenshot) {
    const int produtividade[] = {28, 35, 40, 38, 41};
    for (int tempo = 1; tempo <= 5; ++tempo)
        Avaliacao().ResultadoAvaliacao().SetProdutividade(tempo, produtividade[tempo - 1]);
    Avaliacao().SetTipoAnaliseGancho(tagQualitativo);
    Avaliacao().SetNumeroFolha(11453);
    const QString demonstracao = QStringLiteral("F0011452 - S00001.jpg");
    // QFile::copy fails when the target exists or the source is missing, so ASSERT_TRUE stops
    // before screenshots of a page without its sheet.
    ASSERT_TRUE(QFile::copy(QStringLiteral(WUMO_SOURCE_DIR "/assets/demo/") + demonstracao,
                            FAmbiente.Configuracao->NomeArquivoCompleto(demonstracao)));
    TFolhaDeTeste &folha = TFolhaDeTeste::Create(Avaliacao().FolhasDeTeste());
    folha.SetSequencia(1);
    folha.SetNomeArquivo(demonstracao);
    Abrir();
    // Option 2 on the first nine groups, then pressure options 1 and 8 together; productivity
    // comes last, so its list is the one on show in the first picture.
    for (int grupo = 0; grupo < 9; ++grupo)
        Clicar(grupo, 2);
    Clicar(gqPressaoQualidade, 1);
    Clicar(gqPressaoQualidade, 8);
    Clicar(gqProdutividade, 3);
    SalvarTela(*FAssistente, QStringLiteral("TfrmPasso4.png"));
    QTest::mouseClick(&Seletor(gqGrafico), Qt::LeftButton);
    SalvarTela(*FAssistente, QStringLiteral("TfrmPasso4-grafico.png"));
    QTest::mouseClick(&Seletor(gqPressaoQualidade), Qt::LeftButton);
    SalvarTela(*FAssistente, QStringLiteral("TfrmPasso4-pressao.png"));
    Controle<QTabWidget>(QStringLiteral("pcQualitativo")).setCurrentIndex(1);
    auto &arvore = Controle<QTreeWidget>(QStringLiteral("tvFolhas"));
    QTreeWidgetItem *no = arvore.topLevelItem(0)->child(0);
    QTest::mouseClick(arvore.viewport(), Qt::LeftButton, {}, arvore.visualItemRect(no).center());
    SalvarTela(*FAssistente, QStringLiteral("TfrmPasso4-folhas.png"));
}

} // namespace
