// The stroke correction and the suspect review of the sheet step.
#include <algorithm>

#include <QMenu>
#include <QPointer>
#include <QScopeGuard>
#include <QToolButton>

#include "App/IAvaliacaoService.h"
#include "App/ICandidatoService.h"
#include "App/IFolhaDeTesteService.h"
#include "Domain/Model/TAvaliacao.h"
#include "Domain/Model/TCandidato.h"
#include "Domain/Model/TConjuntoDePalos.h"
#include "Domain/Model/TFolhaDeTeste.h"
#include "Domain/Model/THifen.h"
#include "Domain/Model/TPalo.h"
#include "Domain/Model/TPaloSuspeito.h"
#include "Domain/Model/TPalos.h"
#include "Domain/Service/WorkingImageBitmap.h"
#include "UI/Assistente/Passo3/TfrmPasso3.h"
#include "UI/Comum/FormCommon.h"
#include "UI/Folha/SheetView.h"

namespace {

// A selection box for the zoom is at least this wide and high, in pixels.
constexpr int kMenorCaixa = 5;

// A stroke or time mark dragged past the image's left or top edge stops at
// the edge: stored rows refuse negative pixels.
QRect DentroDaImagem(const TRect &r) {
    QRect rect;
    rect.setCoords(std::max(0, r.Left), std::max(0, r.Top), std::max(0, r.Right),
                   std::max(0, r.Bottom));
    return rect;
}

} // namespace

void TfrmPasso3::btSelecionarClick(bool pressionado) {
    if (pressionado) {
        FUltimoComandoAtivo = FComandoAtivo;
        DefinirComando(cmdSelecionar);
        Mensagem(QStringLiteral("Selecione o palo para ajustar sua posição, excluí-lo, desenhar uma "
                                "marca de tempo ou desenhar manualmente um outro palo ao seu lado.") +
                 QLatin1Char('\n') +
                 QStringLiteral("Desselecione esse botão para voltar a marcação dos palos."));
        DefinirEstadoTela(tetSelecao);
        return;
    }
    LimparPalosSuspeitos();
    DefinirComando(FUltimoComandoAtivo);
    if (Tempo() != 0) {
        Mensagem(QStringLiteral("Continue a marcação dos palos."));
    } else {
        Mensagem(QString());
        DefinirEstadoTela(tetCorrecao);
    }
}

// Releasing a drawing tool goes back to selecting, where Delete and the
// popup menu act again.
void TfrmPasso3::btDesenharHifenClick(bool pressionado) {
    if (pressionado) {
        DefinirComando(cmdAdicionarHifen);
        Mensagem(QStringLiteral("Clique e segure o botão esquerdo do mouse para traçar uma reta "
                                "sobre o sinal de marcação de tempo próximo a borda esquerda da "
                                "folha."));
        DefinirEstadoTela(tetDesenharHifen);
        return;
    }
    DefinirComando(cmdSelecionar);
    DefinirEstadoTela(tetSelecao);
}

void TfrmPasso3::btDesenharPaloClick(bool pressionado) {
    if (pressionado) {
        DefinirComando(cmdAdicionarPalo);
        Mensagem(QStringLiteral("Clique e segure o botão esquerdo do mouse para traçar uma reta que "
                                "identifica um novo Palo."));
        DefinirEstadoTela(tetDesenharPalo);
        return;
    }
    DefinirComando(cmdSelecionar);
    DefinirEstadoTela(tetSelecao);
}

void TfrmPasso3::btDesfazerClick() {
    if (FFolhaAtiva == nullptr)
        return;
    FAlteradaDesdeASalva = true;
    FFolhaDeTesteService->ExcluiUltimoConjuntoDePalosDaFolhaPorTempo(*FFolhaAtiva, Tempo(),
                                                                     *FBitmap);
    Mensagem(MensagemDoTempo(Tempo()));
    MedirDeNovo();
}

void TfrmPasso3::svFolhaUserSelectObject(int handle) {
    TMyObject *objeto = svFolha->UserData(handle);
    // A stroke set's line carries nothing and stays unselected.
    if (objeto == nullptr)
        DefinirEstadoTela(tetSelecao);
    else if (dynamic_cast<TPalo *>(objeto) != nullptr)
        DefinirEstadoTela(tetPaloSelecionado);
}

TMyObject *TfrmPasso3::ObjetoSelecionado() const {
    const int handle = svFolha->SelectedObject();
    return handle == -1 ? nullptr : svFolha->UserData(handle);
}

TPalo *TfrmPasso3::PaloSelecionado() const {
    return dynamic_cast<TPalo *>(ObjetoSelecionado());
}

// The model line follows the object: a stroke top end first, whatever end
// was dragged; a stroke or time mark never past the image's edge. Nothing
// is measured again.
void TfrmPasso3::svFolhaObjectMoveResize(int handle, const TRect &rect) {
    TMyObject *objeto = svFolha->UserData(handle);
    FAlteradaDesdeASalva = FAlteradaDesdeASalva || objeto != nullptr;
    if (auto *palo = dynamic_cast<TPalo *>(objeto)) {
        QRect r = DentroDaImagem(rect);
        if (r.top() > r.bottom())
            r.setCoords(r.right(), r.bottom(), r.left(), r.top());
        palo->RetaPalo().SetRect(r);
        SincronizarObjeto(palo->RetaPalo());
    } else if (auto *hifen = dynamic_cast<THifen *>(objeto)) {
        hifen->Reta().SetRect(DentroDaImagem(rect));
        SincronizarObjeto(hifen->Reta());
    } else if (auto *margem = dynamic_cast<TReta *>(objeto)) {
        QRect r;
        r.setCoords(rect.Left, rect.Top, rect.Right, rect.Bottom);
        margem->SetRect(r);
    }
}

void TfrmPasso3::svFolhaZoom(double zoom) {
    FCongelarZoom = true;
    FUltimoZoomUtilizado = zoom;
}

void TfrmPasso3::Passo3PopUpPopup(const QPoint &posicao) {
    if (FComandoAtivo != cmdSelecionar)
        return;
    TMyObject *objeto = ObjetoSelecionado();
    if (dynamic_cast<THifen *>(objeto) != nullptr)
        ExcluirPalo1->setText(QStringLiteral("Excluir Traço Horizontal"));
    else if (dynamic_cast<TPalo *>(objeto) != nullptr)
        ExcluirPalo1->setText(QStringLiteral("Excluir Palo"));
    else
        return;
    Passo3PopUp->popup(svFolha->viewport()->mapToGlobal(posicao));
}

// Delete and the popup item: a time mark after a question, a stroke at once
// (and the sheet measured again), a margin never.
void TfrmPasso3::ExcluirObjetoSelecionado() {
    if (FComandoAtivo != cmdSelecionar)
        return;
    TMyObject *objeto = ObjetoSelecionado();
    if (auto *hifen = dynamic_cast<THifen *>(objeto)) {
        if (ExibirMensagem(QStringLiteral("Confirma a exclusão do Traço Horizontal selecionado?"),
                           tmConfirmacao, bmSimNao, bpSegundo) != rmSim)
            return;
        FAlteradaDesdeASalva = true;
        FFolhaDeTesteService->RemoverHifen(*hifen, *FBitmap);
        DefinirEstadoTela(tetSelecao);
    } else if (auto *palo = dynamic_cast<TPalo *>(objeto)) {
        FAlteradaDesdeASalva = true;
        FFolhaDeTesteService->RemoverPalo(*palo, *FBitmap);
        DefinirEstadoTela(tetSelecao);
        MedirDeNovo();
    }
}

// A time mark joins the selected stroke's set; a stroke joins the set whose
// line it crosses, or the selected stroke's. A line drawn with no stroke
// selected would belong to nothing: it goes at once, with a word on what to
// do.
void TfrmPasso3::HifenOuPaloDesenhado(int handle, const TRect &rect) {
    TPalo *vizinho = PaloSelecionado();
    if (vizinho == nullptr) {
        svFolha->RemoveObject(handle);
        ExibirMensagem(QStringLiteral("Selecione primeiro um palo vizinho e desenhe novamente."),
                       tmAlerta, bmOK, bpPrimeiro);
        return;
    }
    FAlteradaDesdeASalva = true;
    if (FComandoAtivo == cmdAdicionarHifen) {
        TConjuntoDePalos *conjunto = vizinho->Palos()->ConjuntoDePalos();
        FFolhaDeTesteService->AdicionarHifen(*conjunto, rect, handle, *FBitmap);
        SincronizarObjeto(conjunto->HifenLista().Last().Reta());
        return;
    }
    const TPalo &palo = FFolhaDeTesteService->AdicionarPalo(*vizinho, rect, handle, *FBitmap,
                                                            ManipuladorDeSuspeito());
    SincronizarObjeto(palo.RetaPalo());
    FPalosSuspeitosVerificados = false;
    HabilitarRevisao(false, false);
    DetectarEAvaliar();
}

void TfrmPasso3::btAnalisarClick() {
    if (FFolhaAtiva == nullptr)
        return;
    FFolhaDeTesteService->DetectarPalosSuspeitos(*FFolhaAtiva, FPalosSuspeitos);
    if (FPalosSuspeitos.Count() == 0) {
        FPalosSuspeitosVerificados = true;
        return;
    }
    DefinirEstadoTela(tetSelecao);
    // A review started while selecting keeps the command selecting began from.
    if (FComandoAtivo != cmdSelecionar)
        FUltimoComandoAtivo = FComandoAtivo;
    DefinirComando(cmdSelecionar);
    // Each analysis starts with the standard zoom around the first suspect.
    FCongelarZoom = false;
    NavegarPalosSuspeitos(TNavegacao::Primeiro);
    svFolha->setFocus();
}

void TfrmPasso3::NavegarPalosSuspeitos(TNavegacao navegacao) {
    if (FPalosSuspeitos.Count() == 0) {
        Mensagem(QStringLiteral("Nenhuma ocorrência"));
        return;
    }
    TPaloSuspeito *entrada = nullptr;
    switch (navegacao) {
    case TNavegacao::Primeiro:
        entrada = &FPalosSuspeitos.First();
        break;
    case TNavegacao::Anterior:
        entrada = &FPalosSuspeitos.Previous();
        break;
    case TNavegacao::Proximo:
        entrada = &FPalosSuspeitos.Next();
        break;
    case TNavegacao::Ultimo:
        entrada = &FPalosSuspeitos.Last();
        break;
    }
    FPalosSuspeitosVerificados = FPalosSuspeitos.TodosForamVerificados();
    TPalo &palo = entrada->Palo();
    DefinirEstadoTela(tetPaloSelecionado);
    const int posicao = FPalosSuspeitos.Posicao();
    HabilitarRevisao(posicao > 0, posicao < FPalosSuspeitos.Count() - 1);
    Mensagem(QStringLiteral("Ocorrências: %1 de %2").arg(posicao + 1).arg(FPalosSuspeitos.Count()));
    ZoomNoObjeto(palo.RetaPalo().HandleObject());
}

// Zooms to the object's box, at least 5 pixels each way, then two steps out,
// or to the zoom the user chose during this review.
void TfrmPasso3::ZoomNoObjeto(int handle) {
    svFolha->viewport()->setUpdatesEnabled(false);
    const auto retomar = qScopeGuard([this] { svFolha->viewport()->setUpdatesEnabled(true); });
    svFolha->UnselectAll();
    svFolha->SelectObject(handle);
    const QLine linha = svFolha->ObjectLine(handle);
    const int x1 = std::min(linha.x1(), linha.x2());
    int x2 = std::max(linha.x1(), linha.x2());
    const int y1 = std::min(linha.y1(), linha.y2());
    int y2 = std::max(linha.y1(), linha.y2());
    if (x2 - x1 <= kMenorCaixa)
        x2 += kMenorCaixa;
    if (y2 - y1 <= kMenorCaixa)
        y2 += kMenorCaixa;
    svFolha->ZoomToRect(QRect(QPoint(x1, y1), QPoint(x2, y2)));
    if (FCongelarZoom) {
        svFolha->SetZoom(FUltimoZoomUtilizado);
    } else {
        svFolha->ZoomOut();
        svFolha->ZoomOut();
    }
}

void TfrmPasso3::PaloSuspeitoAlterado(TAbstractObject *sender) {
    auto *palo = dynamic_cast<TPalo *>(sender);
    if (palo == nullptr || !palo->RetaPalo().IsValidHandleObject())
        return;
    svFolha->SetObjectColor(palo->RetaPalo().HandleObject(),
                            palo->Suspeito() ? kCorDoSuspeito : kCorDoPalo);
}

TNotifyEvent TfrmPasso3::ManipuladorDeSuspeito() {
    return [passo = QPointer<TfrmPasso3>(this)](TAbstractObject *sender) {
        if (passo)
            passo->PaloSuspeitoAlterado(sender);
    };
}

void TfrmPasso3::LimparPalosSuspeitos() {
    for (const TPaloSuspeito &entrada : FPalosSuspeitos) {
        const TReta &reta = entrada.Palo().RetaPalo();
        if (reta.IsValidHandleObject())
            svFolha->SetObjectColor(reta.HandleObject(), kCorDoPalo);
    }
    FPalosSuspeitos.Clear();
}

void TfrmPasso3::HabilitarRevisao(bool primeiroEAnterior, bool proximoEUltimo) {
    btFirst->setEnabled(primeiroEAnterior);
    btPrevious->setEnabled(primeiroEAnterior);
    btNext->setEnabled(proximoEUltimo);
    btLast->setEnabled(proximoEUltimo);
}

void TfrmPasso3::PodeAvancar(bool &ok) {
    ok = false;
    TAvaliacao &avaliacao = Avaliacao();
    FAvaliacaoService->Avaliar(avaliacao);
    if (FFolhaAtiva != nullptr && !FPalosSuspeitosVerificados) {
        ExibirMensagem(
            QStringLiteral("Para garantir a qualidade de sua avaliação, antes de avançar para o "
                           "próximo passo, clique no botão Verificar Ocorrências \"!\" na barra de "
                           "ferramentas ao lado e verifique todos os palos suspeitos."),
            tmAlerta, bmOK, bpPrimeiro);
        return;
    }
    // The first advance past this check locks the evaluation; a failed save
    // leaves it unlocked.
    if (!avaliacao.Bloqueada()) {
        avaliacao.SetBloqueada(true);
        try {
            SalvarCandidato();
        } catch (...) {
            avaliacao.SetBloqueada(false);
            throw;
        }
    }
    ok = true;
}
