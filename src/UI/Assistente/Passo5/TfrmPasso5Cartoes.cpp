// The widgets of step 5: the item column, the bar of the norm choice and
// one card per item.
#include "UI/Assistente/Passo5/TfrmPasso5.h"

#include <initializer_list>
#include <memory>
#include <vector>

#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "Domain/Model/TAvaliacao.h"
#include "UI/Comum/CoresJanela.h"
#include "UI/Comum/Guarded.h"
#include "UI/Comum/TMemoSemCopia.h"
#include "UI/Comum/TPainelDeComando.h"
#include "UI/Comum/TSeletorDeItem.h"
#include "UI/Relatorio/GraficoRendimento.h"

namespace {

// The fixed width of the item column on the left.
constexpr int kLarguraDosItens = 220;
// The minimum width of every term, so a column keeps its width as its values change.
constexpr int kLarguraDoValor = 64;

// One selector of the item column: the card it shows and its caption.
struct TItem {
    TfrmPasso5::TCartao Cartao;
    const char *Legenda;
};

// The items from top to bottom; each shows the card of its tag.
const TItem kItens[] = {
    {TfrmPasso5::cProdutividade, " Produtividade"},
    {TfrmPasso5::cNOR, " NOR"},
    {TfrmPasso5::cGrafico, " Gráfico de Rendimento  "},
    {TfrmPasso5::cDistanciaEntrePalos, " Distância entre Palos"},
    {TfrmPasso5::cTamanhoDosPalos, " Tamanho dos Palos"},
    {TfrmPasso5::cImpulsividade, " Impulsividade"},
    {TfrmPasso5::cDistanciaEntreLinhas, " Distância entre Linhas"},
    {TfrmPasso5::cMargemEsquerda, " Margem Esquerda"},
    {TfrmPasso5::cMargemDireita, " Margem Direita"},
    {TfrmPasso5::cMargemSuperior, " Margem Superior"},
    {TfrmPasso5::cInclinacaoDosPalos, " Inclinação dos Palos"},
    {TfrmPasso5::cDirecaoDasLinhas, " Direção das Linhas"},
    {TfrmPasso5::cGanchos, " Ganchos"},
};

// One norm table panel: its kind, its object name and its caption.
struct TTabela {
    TTipoTabelaQuantitativa Tipo;
    const char *Nome;
    const char *Legenda;
};

// The order here only sets the order on screen; FTabelas is indexed by Tipo.
const TTabela kTabelas[] = {
    {ttqAmostraTotal, "tabelaAmostraTotal", "Amostra Total"},
    {ttqEscolaridade, "tabelaEscolaridade", "Escolaridade"},
    {ttqSexo, "tabelaSexo", "Sexo"},
};

// The names of each interpretation's memo and caption, in the order of
// the interpretations.
const char *const kMemos[][2] = {
    {"txPRDInterpretacao", "lblPRDInterpretacao"},
    {"txNORInterpretacao", "lblNORInterpretacao"},
    {"txt03_01", "lbl03_01"},
    {"txt04_01", "lbl04_01"},
    {"txt05_01", "lbl05_01"},
    {"Memo1", "lblMemo1"},
    {"txt06_01", "lbl06_01"},
    {"txt07_01", "lbl07_01"},
    {"txt08_01", "lbl08_01"},
    {"txt09_01", "lbl09_01"},
    {"txt10_01", "lbl10_01"},
};

// White background and black text, used on the page and on each card.
void Branco(QWidget &widget) {
    PintarFundo(widget, Qt::white);
    PintarTexto(widget, Qt::black);
}

// Takes a copy of the font and returns it bold, leaving the widget's own font untouched.
QFont Negrito(QFont fonte) {
    fonte.setBold(true);
    return fonte;
}

// A term of a calculation, filled by the refresh.
QLabel *Valor(const QString &nome) {
    auto *valor = new QLabel;
    valor->setObjectName(nome);
    valor->setAlignment(Qt::AlignCenter);
    valor->setMinimumWidth(kLarguraDoValor);
    // Terms are bold and centred over their column.
    valor->setFont(Negrito(valor->font()));
    // As tall as a boxed result, so that terms and results line up.
    valor->setStyleSheet(
        QStringLiteral("QLabel { border: 1px solid transparent; padding: 3px 8px; }"));
    return valor;
}

// The result of a calculation, boxed.
QLabel *Resultado(const QString &nome) {
    // It keeps Valor's padding and 1 px border but gives the border a color and a grey fill;
    // because both styles have the same border and padding, a term and a result have the same
    // height.
    QLabel *resultado = Valor(nome);
    resultado->setStyleSheet(QStringLiteral(
        "QLabel { border: 1px solid #8C8C8C; background: #F2F2F2; padding: 3px 8px; }"));
    return resultado;
}

// A plain caption, left-aligned as QLabel is by default.
QLabel *Texto(const QString &texto) {
    return new QLabel(texto);
}

// A centred label, used for signs and column headings.
QLabel *Sinal(const QString &sinal) {
    auto *rotulo = new QLabel(sinal);
    rotulo->setAlignment(Qt::AlignCenter);
    return rotulo;
}

// A fraction: the numerator over a rule over the denominator.
QWidget *Fracao(QWidget *numerador, QWidget *denominador) {
    auto *fracao = new QWidget;
    auto *coluna = new QVBoxLayout(fracao);
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->setSpacing(2);
    // A plain horizontal frame serves as the fraction bar; it spans the full width while the
    // numerator and denominator stay centred above and below it.
    auto *regua = new QFrame;
    regua->setFrameShape(QFrame::HLine);
    regua->setFrameShadow(QFrame::Plain);
    coluna->addWidget(numerador, 0, Qt::AlignHCenter);
    coluna->addWidget(regua);
    coluna->addWidget(denominador, 0, Qt::AlignHCenter);
    return fracao;
}

// A fraction with a fixed bold denominator, as in the divisions by 2 or 5 on the cards.
QWidget *Fracao(QWidget *numerador, const QString &denominador) {
    QLabel *abaixo = Sinal(denominador);
    abaixo->setFont(Negrito(abaixo->font()));
    return Fracao(numerador, abaixo);
}

// A term with its name above it.
QWidget *Rotulado(const QString &nome, QWidget *valor) {
    // The name sits above its value in a tight column, with the value centred under it.
    auto *rotulado = new QWidget;
    auto *coluna = new QVBoxLayout(rotulado);
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->setSpacing(2);
    coluna->addWidget(Sinal(nome));
    coluna->addWidget(valor, 0, Qt::AlignHCenter);
    return rotulado;
}

// Rows of a calculation, their parts in aligned columns from the left.
QWidget *Grade(std::initializer_list<std::initializer_list<QWidget *>> linhas,
               Qt::Alignment alinhamento = Qt::AlignVCenter) {
    auto *grade = new QWidget;
    auto *layout = new QGridLayout(grade);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setHorizontalSpacing(8);
    layout->setVerticalSpacing(10);
    int linha = 0;
    int colunas = 0;
    // Each row fills columns 0, 1, 2… in order, and colunas keeps the widest row's width.
    for (const auto &partes : linhas) {
        int coluna = 0;
        for (QWidget *parte : partes)
            layout->addWidget(parte, linha, coluna++, alinhamento);
        colunas = std::max(colunas, coluna);
        ++linha;
    }
    // The empty column after the widest row takes all the spare width, so the parts stay packed to
    // the left. With rows of 2 and 4 parts, colunas is 4 and column 4 stretches.
    layout->setColumnStretch(colunas, 1);
    return grade;
}

QWidget *Equacao(std::initializer_list<QWidget *> partes,
                 Qt::Alignment alinhamento = Qt::AlignVCenter) {
    // One row of a Grade, so an equation's parts line up the same way.
    return Grade({partes}, alinhamento);
}

// One row of the five intervals: its title, the interval terms and what
// they add up to.
struct TLinhaDeTempos {
    QString Titulo;
    // Must hold exactly five widgets: Tempos indexes them 0 to 4.
    std::vector<QWidget *> Tempos;
    QWidget *Resultado;
};

// Copies the five interval labels into the vector that TLinhaDeTempos holds.
template <typename T> std::vector<QWidget *> Widgets(const std::array<T *, 5> &tempos) {
    return {tempos.begin(), tempos.end()};
}

// The intervals as columns under "1º Tempo" to "5º Tempo", joined by "+",
// then "=" and the column `ultima`.
QWidget *Tempos(const QString &ultima, std::initializer_list<TLinhaDeTempos> linhas) {
    auto *tabela = new QWidget;
    auto *grade = new QGridLayout(tabela);
    grade->setContentsMargins(0, 0, 0, 0);
    grade->setHorizontalSpacing(6);
    grade->setVerticalSpacing(8);
    const int kTempos = 5;
    // The row title sits in column 0, interval t in column 1 + 2t and the sign after it in column
    // 2 + 2t. For the fifth interval that is column 9, its "=" is in column 10, and the result is
    // in column 11.
    const int colunaFinal = 2 * kTempos + 1;
    for (int t = 0; t < kTempos; ++t)
        grade->addWidget(Sinal(QStringLiteral("%1º Tempo").arg(t + 1)), 0, 1 + 2 * t);
    grade->addWidget(Sinal(ultima), 0, colunaFinal);
    int linha = 1;
    for (const TLinhaDeTempos &tempos : linhas) {
        grade->addWidget(Texto(tempos.Titulo), linha, 0);
        for (int t = 0; t < kTempos; ++t) {
            grade->addWidget(tempos.Tempos[static_cast<std::size_t>(t)], linha, 1 + 2 * t,
                             Qt::AlignCenter);
            // A "+" follows each of the first four intervals and an "=" follows the fifth.
            grade->addWidget(Sinal(t < kTempos - 1 ? QStringLiteral("+") : QStringLiteral("=")),
                             linha, 2 + 2 * t);
        }
        grade->addWidget(tempos.Resultado, linha, colunaFinal, Qt::AlignCenter);
        ++linha;
    }
    // Column 12 takes the spare width, so the table stays to the left.
    grade->setColumnStretch(colunaFinal + 1, 1);
    return tabela;
}

// The box of a card's calculation, titled with the item's name.
QGroupBox *Calculo(const QString &titulo, std::initializer_list<QWidget *> partes) {
    // The title is padded with a space on each side; the closing stretch keeps the parts at the
    // top of the box.
    auto *caixa = new QGroupBox(QStringLiteral(" %1 ").arg(titulo));
    auto *coluna = new QVBoxLayout(caixa);
    coluna->setContentsMargins(12, 12, 12, 12);
    coluna->setSpacing(14);
    for (QWidget *parte : partes)
        coluna->addWidget(parte);
    coluna->addStretch();
    return caixa;
}

// An edit of hook counts: digits only, at most `digitos` of them, right
// aligned.
QLineEdit *EditDeGanchos(const QString &nome, int digitos) {
    auto *edit = new QLineEdit;
    edit->setObjectName(nome);
    // The length limit and the validator both cap the digit count. With digitos 3, "123" is
    // accepted, while "1234" and "12a" are not. The pattern also accepts an empty text, so an edit
    // can be cleared.
    edit->setMaxLength(digitos);
    edit->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]{0,%1}").arg(digitos)), edit));
    edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    edit->setFixedWidth(70);
    return edit;
}

QLineEdit *Soma(const QString &nome) {
    // The totals allow five digits and are read-only with no focus, so Tab passes over them; only
    // the totalling code fills them.
    QLineEdit *soma = EditDeGanchos(nome, 5);
    soma->setReadOnly(true);
    soma->setFocusPolicy(Qt::NoFocus);
    return soma;
}

// A titled group with an object name.
QGroupBox *Grupo(const QString &nome, const QString &titulo) {
    auto *grupo = new QGroupBox(titulo);
    grupo->setObjectName(nome);
    return grupo;
}

} // namespace

QWidget *TfrmPasso5::CriarItens() {
    auto *pnItens = new QFrame;
    pnItens->setObjectName(QStringLiteral("pnItens"));
    pnItens->setFixedWidth(kLarguraDosItens);
    auto *itens = new QVBoxLayout(pnItens);
    itens->setContentsMargins(0, 0, 0, 0);
    itens->setSpacing(0);
    for (const TItem &item : kItens) {
        // The tag names the selector with two digits ("Item01" for NOR, "Item10" for hooks) and
        // indexes FItens. The order in kItens only sets the order on screen, which puts hooks last
        // although their tag is 10.
        const int cartao = item.Cartao;
        auto *seletor =
            new TSeletorDeItem(QStringLiteral("Item%1").arg(cartao, 2, 10, QLatin1Char('0')),
                               QString::fromUtf8(item.Legenda));
        connect(seletor, &TSeletorDeItem::Clicado, this,
                Guarded([this, cartao] { tratarSeletorItens(cartao); }));
        FItens[static_cast<std::size_t>(cartao)] = seletor;
        itens->addWidget(seletor);
    }
    itens->addStretch();
    return pnItens;
}

QWidget *TfrmPasso5::CriarBarraDeTabelas() {
    auto *barra = new QWidget;
    barra->setObjectName(QStringLiteral("pnlTabelas"));
    auto *linha = new QHBoxLayout(barra);
    linha->setContentsMargins(0, 0, 20, 0);
    linha->setSpacing(8);
    linha->addWidget(Texto(QStringLiteral("Região:")));
    cmbRegiao = new QComboBox;
    cmbRegiao->setObjectName(QStringLiteral("cmbRegiao"));
    cmbRegiao->setFixedWidth(170);
    // activated is emitted only when the user picks an entry, so ListarRegioes's own reselection
    // never saves a region.
    connect(cmbRegiao, &QComboBox::activated, this, Guarded([this](int) { cmbRegiaoSelect(); }));
    linha->addWidget(cmbRegiao);
    linha->addSpacing(12);
    for (const TTabela &tabela : kTabelas) {
        auto *painel = new TPainelDeComando(QString::fromUtf8(tabela.Nome),
                                            QString::fromUtf8(tabela.Legenda), barra);
        painel->setFixedSize(100, 28);
        painel->setAlignment(Qt::AlignCenter);
        // All panels start unmarked; MarcarTabela marks the stored kind on Activate.
        painel->DefinirAparencia(false, kCorCinzaPainel);
        const TTipoTabelaQuantitativa tipo = tabela.Tipo;
        connect(painel, &TPainelDeComando::Clicado, this,
                Guarded([this, tipo] { tratarTabelas(tipo); }));
        // Indexed by the table kind, which MarcarTabela relies on; the array has three slots, one
        // per entry of kTabelas.
        FTabelas[tipo] = painel;
        linha->addWidget(painel);
    }
    linha->addStretch();
    return barra;
}

void TfrmPasso5::CriarCartoes() {
    // The interpretations are made first because each Cartao call takes its caption and memo from
    // FInterpretacoes; kMemos gives their names in TInterpretado order.
    for (std::size_t i = 0; i < FInterpretacoes.size(); ++i) {
        FInterpretacoes[i].Memo = new TMemoSemCopia(QString::fromUtf8(kMemos[i][0]));
        FInterpretacoes[i].Legenda = new QLabel;
        FInterpretacoes[i].Legenda->setObjectName(QString::fromUtf8(kMemos[i][1]));
        FInterpretacoes[i].Legenda->setFont(Negrito(FInterpretacoes[i].Legenda->font()));
    }
    // The cards are filled by TCartao and then added in index order, which keeps each card's stack
    // index equal to its TCartao value.
    QWidget *cartoes[kCartoes] = {};
    cartoes[cProdutividade] = CriarProdutividade();
    cartoes[cNOR] = CriarNOR();
    cartoes[cGrafico] = CriarGrafico();
    cartoes[cDistanciaEntrePalos] = CriarDistanciaEntrePalos();
    cartoes[cTamanhoDosPalos] = CriarTamanhoDosPalos();
    cartoes[cImpulsividade] = CriarImpulsividade();
    cartoes[cDistanciaEntreLinhas] = CriarDistanciaEntreLinhas();
    cartoes[cMargemEsquerda] =
        CriarListaDeLinhas(FMargemEsquerda, QStringLiteral("MargemEsquerda"),
                           QStringLiteral("Margem Esquerda"), iMargemEsquerda);
    cartoes[cMargemDireita] = CriarListaDeLinhas(FMargemDireita, QStringLiteral("MargemDireita"),
                                                 QStringLiteral("Margem Direita"), iMargemDireita);
    cartoes[cMargemSuperior] = CriarMargemSuperior();
    cartoes[cGanchos] = CriarGanchos();
    cartoes[cInclinacaoDosPalos] = CriarInclinacaoDosPalos();
    cartoes[cDirecaoDasLinhas] =
        CriarListaDeLinhas(FDirecaoDasLinhas, QStringLiteral("DirecaoDasLinhas"),
                           QStringLiteral("Grau de Inclinação"), iDirecaoDasLinhas);
    for (QWidget *cartao : cartoes)
        cardPasso5->addWidget(cartao);
}

QWidget *TfrmPasso5::Cartao(const QString &nome, QWidget *calculo, TInterpretado interpretado) {
    auto *cartao = new QWidget;
    cartao->setObjectName(nome);
    auto *coluna = new QVBoxLayout(cartao);
    // The memo ends 20 px before the card panel's right edge.
    coluna->setContentsMargins(0, 0, 20, 0);
    coluna->setSpacing(6);
    coluna->addWidget(calculo);
    coluna->addSpacing(4);
    // Each interpretation is placed by exactly one card in this file; a second card adding the
    // same widgets would take them from the first.
    const TInterpretacao &interpretacao = FInterpretacoes[interpretado];
    coluna->addWidget(interpretacao.Legenda);
    // The memo takes the height the calculation leaves.
    coluna->addWidget(interpretacao.Memo, 1);
    return cartao;
}

QWidget *TfrmPasso5::CriarProdutividade() {
    for (std::size_t t = 0; t < lblPRDTempo.size(); ++t)
        lblPRDTempo[t] = Valor(QStringLiteral("lblPRD%1").arg(t + 1));
    lblPRDTotal = Resultado(QStringLiteral("lblPRDTotal"));
    // A single untitled row: the five interval counts adding up to the total.
    return Cartao(QStringLiteral("tsProdutividade"),
                  Calculo(QStringLiteral("Produtividade"),
                          {Tempos(QStringLiteral("Total"),
                                  {{QString(), Widgets(lblPRDTempo), lblPRDTotal}})}),
                  iProdutividade);
}

QWidget *TfrmPasso5::CriarNOR() {
    lblNORDiferencas = Valor(QStringLiteral("lblNORDiferencas"));
    lblNORTotal1 = Valor(QStringLiteral("lblNORTotal1"));
    lblNORSoma = Valor(QStringLiteral("lblNORSoma"));
    lblNORTotal2 = Valor(QStringLiteral("lblNORTotal2"));
    lblNORResultado = Resultado(QStringLiteral("lblNORResultado"));
    // Reads as NOR = differences / total = sum / total = result, with the total shown in both
    // denominators.
    return Cartao(
        QStringLiteral("tsNOR"),
        Calculo(QStringLiteral("NOR"),
                {Equacao({Texto(QStringLiteral("NOR =")), Fracao(lblNORDiferencas, lblNORTotal1),
                          Sinal(QStringLiteral("=")), Fracao(lblNORSoma, lblNORTotal2),
                          Sinal(QStringLiteral("=")), lblNORResultado})}),
        iNOR);
}

QWidget *TfrmPasso5::CriarGrafico() {
    // The chart is held by the unique_ptr until setChart hands it to the view; FGrafico keeps a
    // pointer for later refreshes without owning it.
    std::unique_ptr<QChart> grafico = CriarGraficoRendimento(TLegendaGrafico::Nenhuma);
    FGrafico = grafico.get();
    FGrafico->setMargins(QMargins(2, 2, 2, 2));
    grGraficoDeRendimento = new QChartView;
    grGraficoDeRendimento->setObjectName(QStringLiteral("grGraficoDeRendimento"));
    grGraficoDeRendimento->setChart(grafico.release());
    grGraficoDeRendimento->setRenderHint(QPainter::Antialiasing);

    txGRAInterpretacao = new TMemoSemCopia(QStringLiteral("txGRAInterpretacao"));
    // MostrarGrafico shows or hides this panel according to the chart option chosen on step 4.
    pnlGRAInterpretacao = new QWidget;
    pnlGRAInterpretacao->setObjectName(QStringLiteral("pnlGRAInterpretacao"));
    auto *interpretacao = new QVBoxLayout(pnlGRAInterpretacao);
    interpretacao->setContentsMargins(0, 0, 0, 0);
    auto *legenda = Texto(QStringLiteral("Interpretação"));
    legenda->setObjectName(QStringLiteral("lblGRAInterpretacao"));
    legenda->setFont(Negrito(legenda->font()));
    interpretacao->addWidget(legenda);
    interpretacao->addWidget(txGRAInterpretacao, 1);

    auto *cartao = new QWidget;
    cartao->setObjectName(QStringLiteral("tsGrafico"));
    auto *linha = new QHBoxLayout(cartao);
    linha->setContentsMargins(0, 0, 20, 0);
    linha->setSpacing(10);
    // The chart takes three parts of the width and the interpretation two.
    linha->addWidget(grGraficoDeRendimento, 3);
    linha->addWidget(pnlGRAInterpretacao, 2);
    return cartao;
}

QWidget *TfrmPasso5::CriarDistanciaEntrePalos() {
    for (std::size_t t = 0; t < lblDPTempo.size(); ++t)
        lblDPTempo[t] = Valor(QStringLiteral("lblDP%1").arg(t + 1));
    lblDPSoma = Valor(QStringLiteral("lblDPSoma"));
    lblDPSomaFracao = Valor(QStringLiteral("lblDPSomaFracao"));
    lblDPTotal = Resultado(QStringLiteral("lblDPTotal"));
    // The five interval means add up to the sum, and the mean is that sum over the fixed 5.
    return Cartao(
        QStringLiteral("tsDistanciaEntrePalos"),
        Calculo(QStringLiteral("Distância entre Palos"),
                {Tempos(QStringLiteral("Soma"), {{QString(), Widgets(lblDPTempo), lblDPSoma}}),
                 Equacao({Texto(QStringLiteral("Média =")),
                          Fracao(lblDPSomaFracao, QStringLiteral("5")), Sinal(QStringLiteral("=")),
                          lblDPTotal})}),
        iDistanciaEntrePalos);
}

QWidget *TfrmPasso5::CriarTamanhoDosPalos() {
    for (std::size_t t = 0; t < lblTPMaior.size(); ++t) {
        lblTPMaior[t] = Valor(QStringLiteral("lblTPMaior%1").arg(t + 1));
        lblTPMenor[t] = Valor(QStringLiteral("lblTPMenor%1").arg(t + 1));
    }
    lblTPMaiorSoma = Valor(QStringLiteral("lblTPMaiorSoma"));
    lblTPMenorSoma = Valor(QStringLiteral("lblTPMenorSoma"));
    lblTPSomas = Valor(QStringLiteral("lblTPSomas"));
    lblTPMedias = Valor(QStringLiteral("lblTPMedias"));
    lblTPTotal = Resultado(QStringLiteral("lblTPTotal"));
    // Two interval rows, larger palos and smaller palos, each with its sum; the two sums are then
    // added and the mean is their total over 2.
    return Cartao(
        QStringLiteral("tsTamanhoDosPalos"),
        Calculo(
            QStringLiteral("Tamanho dos Palos"),
            {Tempos(QStringLiteral("Soma"),
                    {{QStringLiteral("Maiores Palos  (1)"), Widgets(lblTPMaior), lblTPMaiorSoma},
                     {QStringLiteral("Menores Palos (2)"), Widgets(lblTPMenor), lblTPMenorSoma}}),
             Grade({{Texto(QStringLiteral("Somas (1) + (2):")), lblTPSomas},
                    {Texto(QStringLiteral("Média =")), Fracao(lblTPMedias, QStringLiteral("2")),
                     Sinal(QStringLiteral("=")), lblTPTotal}})}),
        iTamanhoDosPalos);
}

QWidget *TfrmPasso5::CriarImpulsividade() {
    lblIMMaior = Valor(QStringLiteral("lblIMMaior"));
    lblIMMenor = Valor(QStringLiteral("lblIMMenor"));
    lblIMDiferenca = Resultado(QStringLiteral("lblIMDiferenca"));
    // Larger palo minus smaller palo gives the difference. Bottom alignment keeps the values and
    // signs on one line below their names.
    return Cartao(
        QStringLiteral("tsImpulsividade"),
        Calculo(QStringLiteral("Impulsividade"),
                {Equacao(
                    {Rotulado(QStringLiteral("Maior Palo"), lblIMMaior), Sinal(QStringLiteral("−")),
                     Rotulado(QStringLiteral("Menor Palo"), lblIMMenor), Sinal(QStringLiteral("=")),
                     Rotulado(QStringLiteral("Diferença"), lblIMDiferenca)},
                    Qt::AlignBottom)}),
        iImpulsividade);
}

QWidget *TfrmPasso5::CriarDistanciaEntreLinhas() {
    lblDIEsquerdaSoma = Valor(QStringLiteral("lblDIEsquerdaSoma"));
    lblDIEsquerdaQuantidade = Valor(QStringLiteral("lblDIEsquerdaQuantidade"));
    lblDIEsquerdaMedia = Valor(QStringLiteral("lblDIEsquerdaMedia"));
    lblDIDireitaSoma = Valor(QStringLiteral("lblDIDireitaSoma"));
    lblDIDireitaQuantidade = Valor(QStringLiteral("lblDIDireitaQuantidade"));
    lblDIDireitaMedia = Valor(QStringLiteral("lblDIDireitaMedia"));
    lblDIMedias = Valor(QStringLiteral("lblDIMedias"));
    lblDIMedia = Resultado(QStringLiteral("lblDIMedia"));
    // Each side's sum is divided by its own count, and the mean of the two side means is their sum
    // over 2.
    return Cartao(
        QStringLiteral("tsDistanciaEntreLinhas"),
        Calculo(QStringLiteral("Distância entre Linhas"),
                {Grade({{Texto(QStringLiteral("Lado esquerdo:")),
                         Fracao(lblDIEsquerdaSoma, lblDIEsquerdaQuantidade),
                         Sinal(QStringLiteral("=")), lblDIEsquerdaMedia},
                        {Texto(QStringLiteral("Lado direito:")),
                         Fracao(lblDIDireitaSoma, lblDIDireitaQuantidade),
                         Sinal(QStringLiteral("=")), lblDIDireitaMedia},
                        {Texto(QStringLiteral("Média:")), Fracao(lblDIMedias, QStringLiteral("2")),
                         Sinal(QStringLiteral("=")), lblDIMedia}})}),
        iDistanciaEntreLinhas);
}

// Shared by the left margin, right margin and line direction cards. The names follow from nome:
// "MargemEsquerda" gives "tabMargemEsquerda", "lblMargemEsquerdaSoma" and "tsMargemEsquerda".
QWidget *TfrmPasso5::CriarListaDeLinhas(TListaDeLinhas &lista, const QString &nome,
                                        const QString &titulo, TInterpretado interpretado) {
    lista.Tabela = new QTableWidget(0, 2);
    lista.Tabela->setObjectName(QStringLiteral("tab") + nome);
    lista.Tabela->setHorizontalHeaderLabels({QStringLiteral("Linha"), titulo});
    lista.Tabela->verticalHeader()->hide();
    lista.Tabela->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Fixed);
    lista.Tabela->horizontalHeader()->setStretchLastSection(true);
    lista.Tabela->setColumnWidth(0, 60);
    // The table only shows lines; PreencherLinhas fills it, and it cannot be edited or selected.
    lista.Tabela->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lista.Tabela->setSelectionMode(QAbstractItemView::NoSelection);
    lista.Tabela->setFixedWidth(260);
    lista.Tabela->setMinimumHeight(150);
    lista.Soma = Valor(QStringLiteral("lbl") + nome + QStringLiteral("Soma"));
    lista.Quantidade = Valor(QStringLiteral("lbl") + nome + QStringLiteral("Quantidade"));
    lista.Media = Resultado(QStringLiteral("lbl") + nome + QStringLiteral("Media"));

    auto *calculo = new QGroupBox(QStringLiteral(" %1 ").arg(titulo));
    auto *linha = new QHBoxLayout(calculo);
    linha->setContentsMargins(12, 12, 12, 12);
    linha->setSpacing(24);
    linha->addWidget(lista.Tabela);
    linha->addWidget(
        Equacao({Texto(QStringLiteral("Média =")), Fracao(lista.Soma, lista.Quantidade),
                 Sinal(QStringLiteral("=")), lista.Media}),
        1, Qt::AlignVCenter);
    return Cartao(QStringLiteral("ts") + nome, calculo, interpretado);
}

QWidget *TfrmPasso5::CriarMargemSuperior() {
    lblMSPrimeiro = Valor(QStringLiteral("lblMSPrimeiro"));
    lblMSUltimo = Valor(QStringLiteral("lblMSUltimo"));
    lblMSSoma = Valor(QStringLiteral("lblMSSoma"));
    lblMSSomaFracao = Valor(QStringLiteral("lblMSSomaFracao"));
    lblMSMedia = Resultado(QStringLiteral("lblMSMedia"));
    // The first palo's margin plus the last one's gives the sum, and the mean is that sum over 2.
    return Cartao(
        QStringLiteral("tsMargemSuperior"),
        Calculo(QStringLiteral("Margem Superior"),
                {Equacao({Rotulado(QStringLiteral("Margem do primeiro palo"), lblMSPrimeiro),
                          Sinal(QStringLiteral("+")),
                          Rotulado(QStringLiteral("Margem do último palo"), lblMSUltimo),
                          Sinal(QStringLiteral("=")), Rotulado(QStringLiteral("Soma"), lblMSSoma)},
                         Qt::AlignBottom),
                 Equacao({Texto(QStringLiteral("Média =")),
                          Fracao(lblMSSomaFracao, QStringLiteral("2")), Sinal(QStringLiteral("=")),
                          lblMSMedia})}),
        iMargemSuperior);
}

QWidget *TfrmPasso5::CriarInclinacaoDosPalos() {
    std::vector<QWidget *> fracoes;
    for (std::size_t t = 0; t < lblINTempo.size(); ++t) {
        lblINTempo[t] = Valor(QStringLiteral("lblIN%1").arg(t + 1));
        // Each interval label receives "larger + smaller" from MostrarCalculos, so each column
        // reads as that pair over 2; the sum of the columns is then divided by 5.
        fracoes.push_back(Fracao(lblINTempo[t], QStringLiteral("2")));
    }
    lblINSoma = Valor(QStringLiteral("lblINSoma"));
    lblINSomaFracao = Valor(QStringLiteral("lblINSomaFracao"));
    lblINTotal = Resultado(QStringLiteral("lblINTotal"));
    return Cartao(QStringLiteral("tsInclinacaoDosPalos"),
                  Calculo(QStringLiteral("Inclinação dos Palos"),
                          {Tempos(QStringLiteral("Soma"), {{QString(), fracoes, lblINSoma}}),
                           Equacao({Texto(QStringLiteral("Média =")),
                                    Fracao(lblINSomaFracao, QStringLiteral("5")),
                                    Sinal(QStringLiteral("=")), lblINTotal})}),
                  iInclinacaoDosPalos);
}

QWidget *TfrmPasso5::CriarGanchos() {
    grpAnaliseGanchoSeletor =
        Grupo(QStringLiteral("grpAnaliseGanchoSeletor"), QStringLiteral("Analisar Ganchos por "));
    AnalisarGanchoPorTotal = new QRadioButton(QStringLiteral("Total de Ganchos "));
    AnalisarGanchoPorTotal->setObjectName(QStringLiteral("AnalisarGanchoPorTotal"));
    AnalisarGanchoPorTipo = new QRadioButton(QStringLiteral("Total por Tipo"));
    AnalisarGanchoPorTipo->setObjectName(QStringLiteral("AnalisarGanchoPorTipo"));
    AnalisarGanchoPorTempo = new QRadioButton(QStringLiteral("Total por Intervalo de Tempo"));
    AnalisarGanchoPorTempo->setObjectName(QStringLiteral("AnalisarGanchoPorTempo"));
    auto *modos = new QHBoxLayout(grpAnaliseGanchoSeletor);
    // The three radios choose among the three ways of counting hooks by hand.
    const std::pair<QRadioButton *, TTipoAnaliseGancho> radios[] = {
        {AnalisarGanchoPorTotal, tagQuantitativoTotal},
        {AnalisarGanchoPorTipo, tagQuantitativoPorTipo},
        {AnalisarGanchoPorTempo, tagQuantitativoPorTempo},
    };
    for (const auto &[radio, modo] : radios) {
        modos->addWidget(radio);
        // toggled fires for the radio turned off as well as the one turned on, so only the marked
        // radio acts. The init-capture copies the structured binding into the lambda.
        connect(radio, &QRadioButton::toggled, this, Guarded([this, modo = modo](bool marcado) {
                    if (marcado)
                        AnalisarGanchoClick(modo);
                }));
    }
    modos->addStretch();

    grpGanchoTotalGeral =
        Grupo(QStringLiteral("grpGanchoTotalGeral"), QStringLiteral("Total de Ganchos "));
    // The overall total allows four digits and each separate count three.
    GanchoTotalGeral = EditDeGanchos(QStringLiteral("GanchoTotalGeral"), 4);
    auto *total = new QGridLayout(grpGanchoTotalGeral);
    total->addWidget(Texto(QStringLiteral("Ganchos: ")), 0, 0);
    total->addWidget(GanchoTotalGeral, 0, 1);
    // On leaving the edit, the typed count is compared with the evaluation's stored total.
    LigarSaida(GanchoTotalGeral, &TAvaliacao::GanchosTotal, tagQuantitativoTotal);

    grpGanchoTotalPorTipo =
        Grupo(QStringLiteral("grpGanchoTotalPorTipo"), QStringLiteral("Total por Tipo "));
    GanchoSE = EditDeGanchos(QStringLiteral("GanchoSE"), 3);
    GanchoSD = EditDeGanchos(QStringLiteral("GanchoSD"), 3);
    GanchoIE = EditDeGanchos(QStringLiteral("GanchoIE"), 3);
    GanchoID = EditDeGanchos(QStringLiteral("GanchoID"), 3);
    GanchoTotalTipo = Soma(QStringLiteral("GanchoTotalTipo"));
    auto *porTipo = new QGridLayout(grpGanchoTotalPorTipo);
    porTipo->setHorizontalSpacing(8);
    porTipo->addWidget(Texto(QStringLiteral("Superior Esquerdo:")), 0, 0);
    porTipo->addWidget(GanchoSE, 0, 1);
    porTipo->addWidget(Texto(QStringLiteral("Superior Direito: ")), 0, 3);
    porTipo->addWidget(GanchoSD, 0, 4);
    porTipo->addWidget(Texto(QStringLiteral("Inferior Esquerdo:    ")), 1, 0);
    porTipo->addWidget(GanchoIE, 1, 1);
    porTipo->addWidget(Texto(QStringLiteral("Inferior Direito: ")), 1, 3);
    porTipo->addWidget(GanchoID, 1, 4);
    porTipo->addWidget(Texto(QStringLiteral("Total: ")), 2, 3);
    porTipo->addWidget(GanchoTotalTipo, 2, 4);
    // Column 2 is a 16 px gap between the left pairs and the right pairs.
    porTipo->setColumnMinimumWidth(2, 16);
    const std::pair<QLineEdit *, TContagemDeGanchos> porTipoEdits[] = {
        {GanchoSE, &TAvaliacao::GanchosSuperiorEsquerdo},
        {GanchoSD, &TAvaliacao::GanchosSuperiorDireito},
        {GanchoIE, &TAvaliacao::GanchosInferiorEsquerdo},
        {GanchoID, &TAvaliacao::GanchosInferiorDireito},
    };
    // Each per-type edit updates the total as the user types and stores its count when it is left.
    for (const auto &[edit, contagem] : porTipoEdits) {
        connect(edit, &QLineEdit::textChanged, this,
                Guarded([this](const QString &) { TotalizarGanchosPorTipo(); }));
        LigarSaida(edit, contagem, tagQuantitativoPorTipo);
    }

    grpGanchoTotalPorTempo = Grupo(QStringLiteral("grpGanchoTotalPorTempo"),
                                   QStringLiteral("Total por Intervalo de Tempo"));
    auto *porTempo = new QGridLayout(grpGanchoTotalPorTempo);
    porTempo->setHorizontalSpacing(8);
    const TContagemDeGanchos porTempoContagens[] = {&TAvaliacao::GanchosT1, &TAvaliacao::GanchosT2,
                                                    &TAvaliacao::GanchosT3, &TAvaliacao::GanchosT4,
                                                    &TAvaliacao::GanchosT5};
    int tempo = 0;
    for (const TContagemDeGanchos contagem : porTempoContagens) {
        // Interval t has its label in row 0 and its edit in row 1 of column t. T5 is in column 4,
        // column 5 is a 16 px gap and the total is in column 6.
        QLineEdit *edit = EditDeGanchos(QStringLiteral("GanchoT%1").arg(tempo + 1), 3);
        GanchoT[static_cast<std::size_t>(tempo)] = edit;
        porTempo->addWidget(Sinal(QStringLiteral("T%1:").arg(tempo + 1)), 0, tempo);
        porTempo->addWidget(edit, 1, tempo);
        ++tempo;
        connect(edit, &QLineEdit::textChanged, this,
                Guarded([this](const QString &) { TotalizarGanchosPorTempo(); }));
        LigarSaida(edit, contagem, tagQuantitativoPorTempo);
    }
    GanchoTotalTempo = Soma(QStringLiteral("GanchoTotalTempo"));
    porTempo->addWidget(Sinal(QStringLiteral("Total: ")), 0, 6);
    porTempo->addWidget(GanchoTotalTempo, 1, 6);
    porTempo->setColumnMinimumWidth(5, 16);

    GroupBox1 = Grupo(QStringLiteral("GroupBox1"), QStringLiteral("Interpretação "));
    memGanchos = new QPlainTextEdit;
    memGanchos->setObjectName(QStringLiteral("memGanchos"));
    memGanchos->setReadOnly(true);
    auto *interpretacao = new QVBoxLayout(GroupBox1);
    interpretacao->addWidget(memGanchos);

    auto *contagens = new QHBoxLayout;
    contagens->setSpacing(10);
    // The three count groups, the mode selector and the interpretation all start hidden; nothing
    // in this file shows them.
    for (QGroupBox *grupo : {grpGanchoTotalGeral, grpGanchoTotalPorTipo, grpGanchoTotalPorTempo}) {
        contagens->addWidget(grupo);
        grupo->hide();
    }
    contagens->addStretch();
    grpAnaliseGanchoSeletor->hide();
    GroupBox1->hide();

    auto *cartao = new QWidget;
    cartao->setObjectName(QStringLiteral("tsGanchos"));
    auto *coluna = new QVBoxLayout(cartao);
    coluna->setContentsMargins(0, 0, 20, 0);
    coluna->setSpacing(8);
    coluna->addWidget(grpAnaliseGanchoSeletor);
    coluna->addLayout(contagens);
    coluna->addWidget(GroupBox1, 1);
    coluna->addStretch();
    return cartao;
}

// The edit's pointer is captured, so the handler reads the edit's current text when editing ends.
void TfrmPasso5::LigarSaida(QLineEdit *edit, TContagemDeGanchos contagem, TTipoAnaliseGancho modo) {
    connect(edit, &QLineEdit::editingFinished, this,
            Guarded([this, edit, contagem, modo] { GanchoExit(*edit, contagem, modo); }));
}

// Paints the page, the stack and each card already added to it, so it has to run after
// CriarCartoes.
void TfrmPasso5::DefinirCores() {
    Branco(*this);
    Branco(*cardPasso5);
    for (int i = 0; i < cardPasso5->count(); ++i)
        Branco(*cardPasso5->widget(i));
}
