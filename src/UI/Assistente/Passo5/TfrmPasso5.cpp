/*
 * Shows step 5's quantitative result and keeps it in step with the evaluation. Activate rebuilds
 * the region list, marks the stored table kind, decides whether the hook card shows and then
 * refreshes. AtualizarResultado is the one refresh path: the evaluation service computes a result,
 * the report service classifies it, and the result and its classification fill the calculation
 * labels, the interpretation memos, the chart and the hook interpretation. A region or table
 * choice is written into the evaluation and saved before the same refresh runs. One item selector
 * is highlighted at a time, and SelectedCard records which card of the stack is shown.
 */
#include "UI/Assistente/Passo5/TfrmPasso5.h"

#include <functional>
#include <iterator>
#include <utility>

#include <QChart>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "App/IAvaliacaoService.h"
#include "App/ICandidatoService.h"
#include "App/ILaudoService.h"
#include "App/IServiceFactory.h"
#include "Domain/Model/PlatformExceptions.h"
#include "Domain/Model/TAvaliacao.h"
#include "Domain/Model/TCandidato.h"
#include "Domain/Model/TLaudoQualitativo.h"
#include "Domain/Model/TLaudoQuantitativo.h"
#include "Domain/Model/TResultadoAvaliacao.h"
#include "UI/Comum/CoresJanela.h"
#include "UI/Comum/FormatarUmDecimal.h"
#include "UI/Comum/TMemoSemCopia.h"
#include "UI/Comum/TPainelDeComando.h"
#include "UI/Comum/TSeletorDeItem.h"
#include "UI/Relatorio/GerarRelatorioPDF.h"
#include "UI/Relatorio/GraficoRendimento.h"

namespace {

// The region names in the order of TRegiao.
const char *const kRegioes[] = {"Tabela Antiga", "Geral",    "Sul",  "Sudeste",
                                "Centro-Oeste",  "Nordeste", "Norte"};

using TObter = QString (TLaudoQuantitativo::*)(QStringList &) const;

// How the classification report fills each variable's interpretation, in
// the order of the interpretations.
const TObter kObter[] = {
    &TLaudoQuantitativo::ObterProdutividade,        &TLaudoQuantitativo::ObterNOR,
    &TLaudoQuantitativo::ObterDistanciaEntrePalos,  &TLaudoQuantitativo::ObterInclinacaoDosPalos,
    &TLaudoQuantitativo::ObterTamanhoDosPalos,      &TLaudoQuantitativo::ObterImpulsividade,
    &TLaudoQuantitativo::ObterDistanciaEntreLinhas, &TLaudoQuantitativo::ObterMargemEsquerda,
    &TLaudoQuantitativo::ObterMargemDireita,        &TLaudoQuantitativo::ObterMargemSuperior,
    &TLaudoQuantitativo::ObterDirecaoLinhas,
};

// Every plain measure on the cards is shown with one decimal place.
QString Um(double valor) {
    return FormatarUmDecimal(valor);
}

// Angles get the same one-decimal format followed by a degree sign.
QString Graus(double valor) {
    return FormatarUmDecimal(valor) + QStringLiteral("º");
}

// Joins two already formatted terms as "a + b", as in the larger and smaller sizes of an interval.
QString Mais(const QString &a, const QString &b) {
    return a + QStringLiteral(" + ") + b;
}

} // namespace

TfrmPasso5::TfrmPasso5(TfrmAdicionarTeste &host, std::shared_ptr<IServiceFactory> serviceFactory)
    : TFormWizard(host, std::move(serviceFactory)),
      FLaudoService(RequireServiceFactory().LaudoService()) {
    setObjectName(QStringLiteral("frmPasso5"));
    setWindowTitle(QStringLiteral("Resultado da Avaliação"));

    // The stack must exist before CriarCartoes, which adds the cards to it in TCartao order, so a
    // card's stack index equals its TCartao value.
    cardPasso5 = new QStackedWidget;
    cardPasso5->setObjectName(QStringLiteral("cardPasso5"));
    CriarCartoes();

    auto *direita = new QVBoxLayout;
    direita->setSpacing(6);
    direita->addWidget(CriarBarraDeTabelas());
    direita->addWidget(cardPasso5, 1);
    auto *pagina = new QHBoxLayout(this);
    pagina->setContentsMargins(8, 8, 0, 8);
    pagina->setSpacing(8);
    pagina->addWidget(CriarItens());
    pagina->addLayout(direita, 1);
    // Runs after the cards are built because it paints every page of the stack.
    DefinirCores();

    // The productivity item starts highlighted, but SelectedCard stays -1, so the first Activate
    // is what shows its card.
    ItemSelecionado = FItens[cProdutividade];
    ItemSelecionado->SetSelecionado(true);
    // The hook item stays hidden until Activate finds that hooks are counted on this step.
    FItens[cGanchos]->hide();
    TotalizarGanchosPorTipo();
    TotalizarGanchosPorTempo();
}

TfrmPasso5::~TfrmPasso5() = default;

void TfrmPasso5::GetLegendasBotoes(QString &voltar, QString &avancar) {
    voltar = QStringLiteral("VOLTAR");
    avancar = QStringLiteral("PRÓXIMO");
}

// The hook check runs first because it sets the state of NEXT; ok only reads back what the check
// left.
void TfrmPasso5::PodeAvancar(bool &ok) {
    VerificarGanchos();
    ok = AvancarHabilitado();
}

// GerarRelatorioPDF returns false when the file choice is cancelled or the export fails, and the
// wizard then stays open.
void TfrmPasso5::AoSalvarRelatorio() {
    if (GerarRelatorioPDF(Candidato(), ServiceFactory()))
        window()->close();
}

void TfrmPasso5::Activate() {
    TAvaliacao &avaliacao = Avaliacao();
    // Decides whether the old-table entry may appear among the regions.
    const bool tabelaAntiga = FAvaliacaoService->PodeUtilizarTabelaAntiga(avaliacao);
    // Only the first arrival picks a card; later arrivals keep the card the user last chose.
    if (SelectedCard == -1)
        MostrarCartao(cProdutividade);
    ListarRegioes(tabelaAntiga);
    MarcarTabela(avaliacao.TipoTabelaQuantitativa());
    // Hooks assessed in the qualitative checklist are not counted here.
    const bool ganchos = avaliacao.TipoAnaliseGancho() != tagQualitativo;
    FItens[cGanchos]->setVisible(ganchos);
    // The panel is adjusted on every arrival, but the edits are loaded only once, so values typed
    // earlier survive leaving and coming back.
    if (ganchos) {
        AjustarPainelGanchos();
        if (!FGanchosCarregados)
            CarregarGanchos();
        FGanchosCarregados = true;
    } else if (SelectedCard == cGanchos) {
        tratarSeletorItens(cProdutividade);
    }
    AtualizarResultado();
}

void TfrmPasso5::MostrarCartao(int cartao) {
    SelectedCard = cartao;
    cardPasso5->setCurrentIndex(cartao);
}

// The signals stay blocked while the list is cleared and refilled, so no handler sees the rebuild
// as a choice.
void TfrmPasso5::ListarRegioes(bool tabelaAntiga) {
    const QSignalBlocker bloqueio(cmbRegiao);
    cmbRegiao->clear();
    // The loop starts at rgLegado only when the old table may be used; otherwise it starts at
    // rgGeral and every name before it is left out.
    for (int regiao = tabelaAntiga ? rgLegado : rgGeral; regiao <= rgNorte; ++regiao)
        cmbRegiao->addItem(QString::fromUtf8(kRegioes[regiao]));
    // The stored region is found by its text because the list may not start at index 0 of
    // kRegioes; if the text is missing, findText gives -1 and the combo is left with no selection.
    cmbRegiao->setCurrentIndex(
        cmbRegiao->findText(QString::fromUtf8(kRegioes[Avaliacao().TabelaRegiao()])));
}

// Comparing i with tipo works because CriarBarraDeTabelas stores each panel at the index of its
// table kind.
void TfrmPasso5::MarcarTabela(TTipoTabelaQuantitativa tipo) {
    for (std::size_t i = 0; i < FTabelas.size(); ++i)
        FTabelas[i]->DefinirAparencia(static_cast<int>(i) == tipo, kCorCinzaPainel);
}

void TfrmPasso5::tratarSeletorItens(int cartao) {
    if (ItemSelecionado != nullptr)
        ItemSelecionado->SetSelecionado(false);
    ItemSelecionado = FItens[cartao];
    ItemSelecionado->SetSelecionado(true);
    MostrarCartao(cartao);
}

// The region is found again by its text, not by the combo index, because the index shifts when the
// old table is left out: index 0 is then "Geral", which is entry 1 of kRegioes. If no name
// matches, nothing is saved, but the cards are still refreshed.
void TfrmPasso5::cmbRegiaoSelect() {
    const QString texto = cmbRegiao->currentText();
    for (int regiao = rgLegado; regiao <= rgNorte; ++regiao) {
        if (texto == QString::fromUtf8(kRegioes[regiao])) {
            Avaliacao().SetTabelaRegiao(static_cast<TRegiao>(regiao));
            SalvarCandidato();
            break;
        }
    }
    AtualizarResultado();
}

// The panel is marked at once, then the kind is stored and saved before the cards are recomputed
// with it.
void TfrmPasso5::tratarTabelas(TTipoTabelaQuantitativa tipo) {
    MarcarTabela(tipo);
    Avaliacao().SetTipoTabelaQuantitativa(tipo);
    SalvarCandidato();
    AtualizarResultado();
}

void TfrmPasso5::AtualizarResultado() {
    TAvaliacao &avaliacao = Avaliacao();
    // Every refresh computes the result anew from the evaluation; no earlier result is reused.
    TResultadoAvaliacao &resultado = FAvaliacaoService->Avaliar(avaliacao);
    const std::unique_ptr<TLaudoQuantitativo> laudo =
        FLaudoService->ClassificarEsteResultado(avaliacao, resultado);
    MostrarCalculos(resultado);
    MostrarInterpretacoes(*laudo);
    MostrarGrafico(resultado);
    // Both the result and the report are handed over, so the hook interpretation does not compute
    // them again; the report is freed when this method returns.
    AtualizarLaudoGanchos(&resultado, laudo.get());
}

namespace {

// The table's rows: line i (from 1) and its value.
void PreencherLinhas(QTableWidget &tabela, int quantidade,
                     const std::function<double(int)> &valor) {
    // Dropping to zero rows first discards the old items before the new rows are made.
    tabela.setRowCount(0);
    tabela.setRowCount(quantidade);
    // Rows are numbered from 1 while valor is called from 0: with quantidade 3, rows "1", "2" and
    // "3" show valor(0), valor(1) and valor(2). A count of 0 leaves the table empty.
    for (int i = 0; i < quantidade; ++i) {
        auto *linha = new QTableWidgetItem(QString::number(i + 1));
        linha->setTextAlignment(Qt::AlignCenter);
        auto *medida = new QTableWidgetItem(Um(valor(i)));
        medida->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        tabela.setItem(i, 0, linha);
        tabela.setItem(i, 1, medida);
    }
}

} // namespace

void TfrmPasso5::MostrarCalculos(const TResultadoAvaliacao &r) {
    PreencherLinhas(*FMargemEsquerda.Tabela, r.MargemEsquerdaCount(),
                    [&r](int i) { return r.GetMargemEsquerda(i); });
    PreencherLinhas(*FMargemDireita.Tabela, r.MargemDireitaCount(),
                    [&r](int i) { return r.GetMargemDireita(i); });
    PreencherLinhas(*FDirecaoDasLinhas.Tabela, r.DirecaoDaLinhaCount(),
                    [&r](int i) { return r.GetDirecaoDaLinha(i); });

    const int total = r.ProdutividadeTotal();
    // The result's intervals are numbered from 1, and the label arrays from 0: interval 1 goes to
    // index 0.
    for (int t = 1; t <= TResultadoAvaliacao::kTempos; ++t) {
        const auto i = static_cast<std::size_t>(t - 1);
        lblPRDTempo[i]->setText(QString::number(r.GetProdutividade(t)));
        lblDPTempo[i]->setText(Um(r.GetDistanciaEntrePalosMedia(t)));
        lblINTempo[i]->setText(
            Mais(Graus(r.GetInclinacaoMaior(t)), Graus(r.GetInclinacaoMenor(t))));
        lblTPMaior[i]->setText(Um(r.GetTamanhoMaior(t)));
        lblTPMenor[i]->setText(Um(r.GetTamanhoMenor(t)));
    }
    lblPRDTotal->setText(QString::number(total));

    // The numerator lists the four NOR terms one by one, times 100.
    lblNORDiferencas->setText(QStringLiteral("( %1 + %2 + %3 + %4 ) x 100")
                                  .arg(r.GetNOR(1))
                                  .arg(r.GetNOR(2))
                                  .arg(r.GetNOR(3))
                                  .arg(r.GetNOR(4)));
    // The total is written into both denominators of the NOR card's two fractions.
    lblNORTotal1->setText(QString::number(total));
    lblNORSoma->setText(QStringLiteral("%1 x 100").arg(r.NORSoma()));
    lblNORTotal2->setText(QString::number(total));
    lblNORResultado->setText(Um(r.NORTotal()));

    lblDPSoma->setText(Um(r.DistanciaEntrePalosMediaSoma()));
    // The same sum appears twice on the card: at the end of the interval row and as the numerator
    // of the mean.
    lblDPSomaFracao->setText(Um(r.DistanciaEntrePalosMediaSoma()));
    lblDPTotal->setText(Um(r.DistanciaEntrePalosMediaTotal()));

    lblINSoma->setText(Graus(r.InclinacaoMediaSoma()));
    lblINSomaFracao->setText(Graus(r.InclinacaoMediaSoma()));
    lblINTotal->setText(Graus(r.InclinacaoMediaTotal()));

    lblTPMaiorSoma->setText(Um(r.TamanhoMaiorSoma()));
    lblTPMenorSoma->setText(Um(r.TamanhoMenorSoma()));
    lblTPSomas->setText(Mais(Um(r.TamanhoMaiorSoma()), Um(r.TamanhoMenorSoma())));
    lblTPMedias->setText(Mais(Um(r.TamanhoMaiorMedio()), Um(r.TamanhoMenorMedio())));
    lblTPTotal->setText(Um(r.TamanhoMedioTotal()));

    lblIMMaior->setText(Um(r.TamanhoMaiorPalo()));
    lblIMMenor->setText(Um(r.TamanhoMenorPalo()));
    lblIMDiferenca->setText(Um(r.DiferencaTamanhoMaiorMenorPalo()));

    lblDIEsquerdaSoma->setText(Um(r.DistanciaEntreLinhasEsquerdaSoma()));
    lblDIEsquerdaQuantidade->setText(QString::number(r.DistanciaEntreLinhasEsquerdaCount()));
    lblDIEsquerdaMedia->setText(Um(r.DistanciaEntreLinhasEsquerdaMedia()));
    lblDIDireitaSoma->setText(Um(r.DistanciaEntreLinhasDireitaSoma()));
    lblDIDireitaQuantidade->setText(QString::number(r.DistanciaEntreLinhasDireitaCount()));
    lblDIDireitaMedia->setText(Um(r.DistanciaEntreLinhasDireitaMedia()));
    lblDIMedias->setText(
        Mais(Um(r.DistanciaEntreLinhasEsquerdaMedia()), Um(r.DistanciaEntreLinhasDireitaMedia())));
    lblDIMedia->setText(Um(r.DistanciaEntreLinhasMedia()));

    FMargemEsquerda.Soma->setText(Um(r.MargemEsquerdaSoma()));
    FMargemEsquerda.Quantidade->setText(QString::number(r.MargemEsquerdaCount()));
    FMargemEsquerda.Media->setText(Um(r.MargemEsquerdaMedia()));
    FMargemDireita.Soma->setText(Um(r.MargemDireitaSoma()));
    FMargemDireita.Quantidade->setText(QString::number(r.MargemDireitaCount()));
    FMargemDireita.Media->setText(Um(r.MargemDireitaMedia()));

    // Index 1 is the first palo's top margin and 2 the last one's, matching the card's two labels.
    lblMSPrimeiro->setText(Um(r.GetMargemSuperior(1)));
    lblMSUltimo->setText(Um(r.GetMargemSuperior(2)));
    lblMSSoma->setText(Um(r.MargemSuperiorSoma()));
    lblMSSomaFracao->setText(Um(r.MargemSuperiorSoma()));
    lblMSMedia->setText(Um(r.MargemSuperiorMedia()));

    FDirecaoDasLinhas.Soma->setText(Graus(r.DirecaoDaLinhaSoma()));
    FDirecaoDasLinhas.Quantidade->setText(QString::number(r.DirecaoDaLinhaCount()));
    FDirecaoDasLinhas.Media->setText(Graus(r.DirecaoDaLinhaMedia()));
}

void TfrmPasso5::MostrarInterpretacoes(const TLaudoQuantitativo &laudo) {
    const QString prefixo = QStringLiteral("Interpretação para a classificação - ");
    // kObter, FInterpretacoes and TInterpretado must list the variables in the same order; this
    // only checks that their counts agree.
    static_assert(std::size(kObter) == kInterpretados);
    auto interpretacao = FInterpretacoes.begin();
    for (const TObter obter : kObter) {
        QStringList texto;
        // Each getter fills texto with the interpretation's lines and returns the class name shown
        // in the caption.
        const QString classificacao = (laudo.*obter)(texto);
        interpretacao->Memo->setPlainText(texto.join(QLatin1Char('\n')));
        interpretacao->Legenda->setText(prefixo + classificacao);
        ++interpretacao;
    }
}

void TfrmPasso5::MostrarGrafico(const TResultadoAvaliacao &r) {
    PreencherGraficoRendimento(*FGrafico, r);
    // A qualitative report bound to the evaluation reads the chart item that step 4 marked.
    TLaudoQualitativo qualitativo;
    qualitativo.DefinirAvaliacao(Avaliacao());
    const TLaudoQualitativoItemAbstract &grafico = qualitativo.GetItems(gqGrafico);
    // Option 0 says that none of the curves applies: the chart alone.
    const bool interpretado = grafico.OpcaoSelecionada() != 0;
    pnlGRAInterpretacao->setVisible(interpretado);
    if (interpretado) {
        FGrafico->setTitle(grafico.NomeOpcaoSelecionada());
        txGRAInterpretacao->setPlainText(grafico.Laudo());
    } else {
        FGrafico->setTitle(QString());
    }
}
