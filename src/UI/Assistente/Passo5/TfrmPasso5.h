#pragma once

#include <array>
#include <memory>

#include <QString>

#include "Domain/Model/RecordEnums.h"
#include "UI/Assistente/TFormWizard.h"

class ILaudoService;
class QChart;
class QChartView;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QStackedWidget;
class QTableWidget;
class QWidget;
class TAvaliacao;
class TLaudoQuantitativo;
class TMemoSemCopia;
class TPainelDeComando;
class TResultadoAvaliacao;
class TSeletorDeItem;

// Step 5 of the correction wizard ("Resultado da Avaliação"): the
// evaluation's quantitative result, one card per variable with the
// calculation that led to it, its norm classification and the
// classification's interpretation text, chosen in a column of items. The
// norm region and the kind of norm table are chosen above the cards and
// saved at once. Hooks counted by hand are typed on the " Ganchos" card,
// whose item shows only when hooks are not assessed in the qualitative
// checklist. Every value is computed afresh from the sheets on each refresh.
// SAVE REPORT checks the hook entry first.
class TfrmPasso5 final : public TFormWizard {
public:
    // The cards, in the order of their items' tags.
    enum TCartao {
        cProdutividade,
        cNOR,
        cGrafico,
        cDistanciaEntrePalos,
        cTamanhoDosPalos,
        cImpulsividade,
        cDistanciaEntreLinhas,
        cMargemEsquerda,
        cMargemDireita,
        cMargemSuperior,
        cGanchos,
        cInclinacaoDosPalos,
        cDirecaoDasLinhas,
        kCartoes
    };

    TfrmPasso5(TfrmAdicionarTeste &host, std::shared_ptr<IServiceFactory> serviceFactory);
    ~TfrmPasso5() override;

    // The hook check; ok when it let NEXT and SAVE REPORT on.
    void PodeAvancar(bool &ok) override;
    // The first empty hook edit of the evaluation's hook mode.
    QWidget *CampoComErro() const override;
    // Saves the PDF report and closes the wizard once it was written; a
    // cancelled file choice or a failed export leaves the wizard open.
    void AoSalvarRelatorio() override;
    void GetLegendasBotoes(QString &voltar, QString &avancar) override;
    // Lists the regions, marks the table kind, prepares the hook card and
    // refreshes every card. The hook edits are read from the evaluation on
    // the first arrival only: afterwards they keep what the user typed, an
    // incomplete mode's counts too, which are not stored.
    void Activate() override;

private:
    // One value list of a calculation over the written lines: the table of
    // the lines' values, their sum, their count and the mean.
    struct TListaDeLinhas {
        QTableWidget *Tabela;
        QLabel *Soma;
        QLabel *Quantidade;
        QLabel *Media;
    };
    // The caption over an interpretation memo and the memo.
    struct TInterpretacao {
        QLabel *Legenda;
        TMemoSemCopia *Memo;
    };
    // Each classified variable's card: its interpretation, and how the
    // classification report gives its class name and text.
    enum TInterpretado {
        iProdutividade,
        iNOR,
        iDistanciaEntrePalos,
        iInclinacaoDosPalos,
        iTamanhoDosPalos,
        iImpulsividade,
        iDistanciaEntreLinhas,
        iMargemEsquerda,
        iMargemDireita,
        iMargemSuperior,
        iDirecaoDasLinhas,
        kInterpretados
    };

    // Building the page (TfrmPasso5Cartoes.cpp).
    QWidget *CriarItens();
    QWidget *CriarBarraDeTabelas();
    void CriarCartoes();
    QWidget *CriarProdutividade();
    QWidget *CriarNOR();
    QWidget *CriarGrafico();
    QWidget *CriarDistanciaEntrePalos();
    QWidget *CriarTamanhoDosPalos();
    QWidget *CriarImpulsividade();
    QWidget *CriarDistanciaEntreLinhas();
    QWidget *CriarListaDeLinhas(TListaDeLinhas &lista, const QString &nome, const QString &titulo,
                                TInterpretado interpretado);
    QWidget *CriarMargemSuperior();
    QWidget *CriarGanchos();
    QWidget *CriarInclinacaoDosPalos();
    // A card: its calculation above the caption and memo of its variable.
    QWidget *Cartao(const QString &nome, QWidget *calculo, TInterpretado interpretado);
    void DefinirCores();

    void MostrarCartao(int cartao);
    void ListarRegioes(bool tabelaAntiga);
    // Lowers the panel of the table kind, raises the others.
    void MarcarTabela(TTipoTabelaQuantitativa tipo);
    void AtualizarResultado();
    void MostrarCalculos(const TResultadoAvaliacao &r);
    void MostrarInterpretacoes(const TLaudoQuantitativo &laudo);
    void MostrarGrafico(const TResultadoAvaliacao &r);

    void tratarSeletorItens(int cartao);
    void cmbRegiaoSelect();
    void tratarTabelas(TTipoTabelaQuantitativa tipo);

    // The hook card (TfrmPasso5Ganchos.cpp).
    void AjustarPainelGanchos();
    void CarregarGanchos();
    void GravarGanchos();
    bool GanchosPorTipoPreenchidos() const;
    bool GanchosPorTempoPreenchidos() const;
    // Whether the edits of the hook mode are all filled (true for a mode
    // without edits).
    bool GanchosDoModoPreenchidos(TTipoAnaliseGancho modo) const;
    // The hook interpretation of the evaluation's hook mode; r and l, when
    // null, are computed here.
    void AtualizarLaudoGanchos(TResultadoAvaliacao *r, const TLaudoQuantitativo *l);
    void VerificarGanchos();
    void AnalisarGanchoClick(TTipoAnaliseGancho modo);
    // The stored count a hook edit shows.
    using TContagemDeGanchos = int (TAvaliacao::*)() const;
    // Leaving a hook edit of the mode: stores and reclassifies when its value
    // differs from the stored count and the edits of its mode are complete.
    void GanchoExit(const QLineEdit &edit, TContagemDeGanchos contagem, TTipoAnaliseGancho modo);
    void LigarSaida(QLineEdit *edit, TContagemDeGanchos contagem, TTipoAnaliseGancho modo);
    void TotalizarGanchosPorTipo();
    void TotalizarGanchosPorTempo();

    std::shared_ptr<ILaudoService> FLaudoService;
    int SelectedCard = -1;
    bool FGanchosCarregados = false;
    TSeletorDeItem *ItemSelecionado = nullptr;
    std::array<TSeletorDeItem *, kCartoes> FItens{};
    std::array<TInterpretacao, kInterpretados> FInterpretacoes{};

    QComboBox *cmbRegiao;
    std::array<TPainelDeComando *, 3> FTabelas{};
    QStackedWidget *cardPasso5;

    std::array<QLabel *, 5> lblPRDTempo{};
    QLabel *lblPRDTotal;

    QLabel *lblNORDiferencas;
    QLabel *lblNORTotal1;
    QLabel *lblNORSoma;
    QLabel *lblNORTotal2;
    QLabel *lblNORResultado;

    QChartView *grGraficoDeRendimento;
    QChart *FGrafico;
    QWidget *pnlGRAInterpretacao;
    TMemoSemCopia *txGRAInterpretacao;

    std::array<QLabel *, 5> lblDPTempo{};
    QLabel *lblDPSoma;
    QLabel *lblDPSomaFracao;
    QLabel *lblDPTotal;

    std::array<QLabel *, 5> lblTPMaior{};
    std::array<QLabel *, 5> lblTPMenor{};
    QLabel *lblTPMaiorSoma;
    QLabel *lblTPMenorSoma;
    QLabel *lblTPSomas;
    QLabel *lblTPMedias;
    QLabel *lblTPTotal;

    QLabel *lblIMMaior;
    QLabel *lblIMMenor;
    QLabel *lblIMDiferenca;

    QLabel *lblDIEsquerdaSoma;
    QLabel *lblDIEsquerdaQuantidade;
    QLabel *lblDIEsquerdaMedia;
    QLabel *lblDIDireitaSoma;
    QLabel *lblDIDireitaQuantidade;
    QLabel *lblDIDireitaMedia;
    QLabel *lblDIMedias;
    QLabel *lblDIMedia;

    TListaDeLinhas FMargemEsquerda{};
    TListaDeLinhas FMargemDireita{};
    TListaDeLinhas FDirecaoDasLinhas{};

    QLabel *lblMSPrimeiro;
    QLabel *lblMSUltimo;
    QLabel *lblMSSoma;
    QLabel *lblMSSomaFracao;
    QLabel *lblMSMedia;

    std::array<QLabel *, 5> lblINTempo{};
    QLabel *lblINSoma;
    QLabel *lblINSomaFracao;
    QLabel *lblINTotal;

    QGroupBox *grpAnaliseGanchoSeletor;
    QRadioButton *AnalisarGanchoPorTotal;
    QRadioButton *AnalisarGanchoPorTipo;
    QRadioButton *AnalisarGanchoPorTempo;
    QGroupBox *grpGanchoTotalGeral;
    QLineEdit *GanchoTotalGeral;
    QGroupBox *grpGanchoTotalPorTipo;
    QLineEdit *GanchoSE;
    QLineEdit *GanchoSD;
    QLineEdit *GanchoIE;
    QLineEdit *GanchoID;
    QLineEdit *GanchoTotalTipo;
    QGroupBox *grpGanchoTotalPorTempo;
    std::array<QLineEdit *, 5> GanchoT{};
    QLineEdit *GanchoTotalTempo;
    QGroupBox *GroupBox1;
    QPlainTextEdit *memGanchos;
};
