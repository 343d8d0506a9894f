#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include <QString>

#include "Domain/Model/TAbstractObject.h"
#include "Domain/Model/TPalosSuspeitos.h"
#include "Domain/Service/TColor.h"
#include "Domain/Service/TRect.h"
#include "UI/Assistente/Passo3/EstadoTelaPasso3.h"
#include "UI/Assistente/TFormWizard.h"

class IFolhaDeTesteService;
class QAction;
class QLabel;
class QMenu;
class QPoint;
class QProgressBar;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class SheetView;
class TAvaliacao;
class TFolhaDeTeste;
class TFolhasDeTeste;
class TMyObject;
class TPainelDeComando;
class TPalo;
class TReta;
class TResultadoAvaliacao;
class WorkingImageBitmap;

// Step 3 of the correction wizard ("Análise Quantitativa"): the user picks a
// sheet of the evaluation, sees its filtered image, marks the top margin
// (first sheet only) and the left margin (the right one follows), draws one
// line through each row of strokes of each interval, has the strokes
// detected and the evaluation measured after every line, corrects strokes
// and time marks by hand and reviews the suspect strokes. NEXT insists on a
// complete review of the sheet on screen, and the first advance that passes
// locks the evaluation.
//
// The step keeps its sheet and drawings while the user visits other steps,
// as long as the evaluation's sheet list has not changed meanwhile; after a
// change it starts again from the sheet list. Every object on the view
// carries a live entity or none: a sheet's objects are removed before it is
// left, and every removal of a stroke or time mark removes its object first.
class TfrmPasso3 final : public TFormWizard {
    Q_OBJECT

public:
    TfrmPasso3(TfrmAdicionarTeste &host, std::shared_ptr<IServiceFactory> serviceFactory);
    ~TfrmPasso3() override;

    void GetLegendasBotoes(QString &voltar, QString &avancar) override;
    void PodeAvancar(bool &ok) override;
    void Activate() override;
    void Deactivate() override;
    // True when something was drawn, moved or deleted on a sheet since the
    // last save.
    bool PossuiAlteracoesNaoSalvas() const override;
    void AoSalvar() override;

    TTipoEstadoTela EstadoTela() const { return FEstadoTela; }
    EComandos ComandoAtivo() const { return FComandoAtivo; }

private:
    enum class TNavegacao : std::uint8_t { Primeiro, Anterior, Proximo, Ultimo };

    void CriarControles();
    // The top margin, ME and the five interval panels.
    std::array<TPainelDeComando *, 7> Paineis() const;
    // Raises every command panel.
    void ElevarPaineis();
    void ConectarEventos();
    void DefinirCores();

    TFolhasDeTeste &Folhas() const;
    void Mensagem(const QString &texto);
    // How to draw the lines of an interval.
    static QString MensagemDoTempo(int tempo);
    // Lets the window paint what changed, without taking user input.
    void Repintar();

    // Marking.
    void ReconstruirArvore();
    void tvFolhasClick(QTreeWidgetItem *item);
    void CarregarImagem(TFolhaDeTeste &folha);
    void DefinirEstadoTela(TTipoEstadoTela estado);
    void DefinirComando(EComandos comando);
    // The interval of the active command, 1 to 5; 0 for any other command.
    int Tempo() const;
    void DetectarEAvaliar();
    // Measures the sheet again after a correction; when it can no longer be
    // measured, its counts go before the failure is raised.
    void MedirDeNovo();
    // The tree node of the sheet on screen; null when none is.
    QTreeWidgetItem *NoDaFolhaAtiva() const;
    void AtualizarArvore(const TResultadoAvaliacao &resultado);
    // Takes the interval counts off the node of the sheet on screen.
    void RemoverContagens();
    void DesmarcarObjetos();
    void PostarDesmarcarObjetos();
    void svFolhaNewObject(int handle, const TRect &rect);
    void LinhaDoTempo(int handle, const TRect &rect);
    void MargemSuperiorDesenhada(int handle, const TRect &rect);
    void MargemEsquerdaDesenhada(int handle, const TRect &rect);
    void svFolhaKeyDown(int key, Qt::KeyboardModifiers modifiers);
    void AjustarMargensLaterais(int key, bool ctrl);
    void svFolhaProgress(int percentual);
    // Removes the drawn objects of the sheet on screen through the bitmap,
    // which clears their handles, then whatever else the view holds.
    void LimparVista();
    // Puts the drawn object of reta where the model has it.
    void SincronizarObjeto(const TReta &reta);

    // Correction and review.
    void btSelecionarClick(bool pressionado);
    void btDesenharHifenClick(bool pressionado);
    void btDesenharPaloClick(bool pressionado);
    void btDesfazerClick();
    void btAnalisarClick();
    void svFolhaUserSelectObject(int handle);
    void svFolhaObjectMoveResize(int handle, const TRect &rect);
    void svFolhaZoom(double zoom);
    void Passo3PopUpPopup(const QPoint &posicao);
    void ExcluirObjetoSelecionado();
    void HifenOuPaloDesenhado(int handle, const TRect &rect);
    // The entity of the object selected on the view; null when none is or it
    // carries none.
    TMyObject *ObjetoSelecionado() const;
    // The stroke whose object is selected; null when none is.
    TPalo *PaloSelecionado() const;
    void NavegarPalosSuspeitos(TNavegacao navegacao);
    void ZoomNoObjeto(int handle);
    void PaloSuspeitoAlterado(TAbstractObject *sender);
    // The handler given to the strokes; it does nothing once the step is gone.
    TNotifyEvent ManipuladorDeSuspeito();
    void LimparPalosSuspeitos();
    void HabilitarRevisao(bool primeiroEAnterior, bool proximoEUltimo);

    QTreeWidget *tvFolhas;
    QProgressBar *pbProgress;
    QToolButton *btDesfazer;
    QToolButton *btAmpliar;
    QToolButton *btReduzir;
    QToolButton *btSelecionar;
    QToolButton *btDesenharPalo;
    QToolButton *btDesenharHifen;
    QToolButton *btAnalisar;
    QToolButton *btFirst;
    QToolButton *btPrevious;
    QToolButton *btNext;
    QToolButton *btLast;
    TPainelDeComando *pnMargemSuperior;
    TPainelDeComando *pnMargemEsquerda;
    std::array<TPainelDeComando *, 5> pnTempo{};
    SheetView *svFolha;
    QLabel *lblMessage;
    QMenu *Passo3PopUp;
    QAction *ExcluirPalo1;

    EComandos FComandoAtivo = cmdNenhum;
    EComandos FUltimoComandoAtivo = cmdNenhum;
    TFolhaDeTeste *FFolhaAtiva = nullptr;
    TColor FPenColor = kCorDaLinhaDoTempo;
    std::unique_ptr<WorkingImageBitmap> FBitmap;
    int FNodeIndex = -1;
    TPalosSuspeitos FPalosSuspeitos;
    std::shared_ptr<IFolhaDeTesteService> FFolhaDeTesteService;
    bool FPalosSuspeitosVerificados = true;
    bool FCongelarZoom = false;
    double FUltimoZoomUtilizado = 1.0;
    TTipoEstadoTela FEstadoTela = tetInicio;
    // The sheet list and its change count when the step was last left.
    const TFolhasDeTeste *FFolhasAoSair = nullptr;
    std::uint64_t FAlteracoesAoSair = 0;
    bool FAlteradaDesdeASalva = false;
};
