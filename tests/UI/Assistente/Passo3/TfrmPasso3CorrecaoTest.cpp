#include "UI/Assistente/Passo3/TfrmPasso3.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QToolButton>
#include <QWheelEvent>

#include "AssistenteDeTeste.h"
#include "Domain/Model/AppExceptions.h"
#include "Domain/Model/TAvaliacao.h"
#include "Domain/Model/TConjuntoDePalos.h"
#include "Domain/Model/TFolhaDeTeste.h"
#include "Domain/Model/TFolhasDeTeste.h"
#include "Domain/Model/THifen.h"
#include "Domain/Model/TPalo.h"
#include "FakeCandidatoService.h"
#include "Infra/TipoMensagem.h"
#include "Passo3Fixture.h"
#include "TCaixasRespondidas.h"
#include "UI/Assistente/TfrmAdicionarTeste.h"
#include "UI/Comum/FormCommon.h"
#include "UI/Folha/SheetView.h"

namespace {

constexpr TColor kVermelho = 0x0000FF;
constexpr TColor kLaranja = 0x00A5FF;
constexpr TColor kVerde = 0x008000;

QPoint Meio(const TReta &reta) {
    return reta.GetRect().center();
}

// A point of a stroke a third of the way down, clear of the set's line
// through the middle of the row.
QPoint NoPalo(const TPalo &palo) {
    const TPonto &topo = palo.Topo();
    const TPonto &base = palo.Base();
    return QPointF(topo.X() + (base.X() - topo.X()) / 3, topo.Y() + (base.Y() - topo.Y()) / 3)
        .toPoint();
}

int Contagem(const QString &tempo) {
    return tempo.section(QLatin1Char(' '), 2).toInt();
}

// A generated sheet stored with its margins, lines and time marks, opened
// on the step: its strokes are detected as it opens.
class Passo3Correcao : public Passo3Fixture {
protected:
    void Abrir(bool suspeitos = false) {
        SheetGenerator::Options opcoes;
        opcoes.PlantOutliers = suspeitos;
        FolhaMarcada(opcoes);
        AbrirPasso3();
        EscolherFolha(0);
        ASSERT_EQ(tetCorrecao, FPasso->EstadoTela());
    }

    TFolhaDeTeste &Folha() const { return FAvaliacao.FolhasDeTeste()[0]; }

    // The first set of an interval.
    TConjuntoDePalos &Conjunto(int tempo) const {
        for (TConjuntoDePalos &conjunto : Folha().ConjuntoDePalosLista())
            if (conjunto.Tempo() == tempo)
                return conjunto;
        throw std::logic_error("no set of that interval");
    }

    // A click at zoom 2 on an image pixel.
    void Selecionar(QPoint pixel) {
        FVista->SetZoom(2);
        FVista->centerOn(pixel);
        ClicarNaImagem(pixel);
    }

    QString Tempo(int tempo) const { return Arvore()[1 + tempo]; }

    void Rodar(int passos) {
        const QPoint meio = FVista->viewport()->rect().center();
        QWheelEvent roda(meio, FVista->viewport()->mapToGlobal(meio), QPoint(),
                         QPoint(0, 120 * passos), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                         false);
        QApplication::sendEvent(FVista->viewport(), &roda);
    }

    // The four review buttons' enabled states: first, previous, next, last.
    QString Revisao() const {
        QString estado;
        for (const QString &nome : {QStringLiteral("btFirst"), QStringLiteral("btPrevious"),
                                    QStringLiteral("btNext"), QStringLiteral("btLast")})
            estado += Botao(nome).isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
        return estado;
    }
};

// Delete asks before removing a time mark (No by default), removes a stroke
// at once and measures again, and leaves a margin alone; the popup item
// does the same as the key, and a margin has none.
TEST_F(Passo3Correcao, DeleteAsksForATimeMarkRemovesAStrokeAndIgnoresAMargin) {
    Abrir();
    Clicar(QStringLiteral("btSelecionar"));
    EXPECT_EQ(tetSelecao, FPasso->EstadoTela());
    EXPECT_EQ(SheetView::Mode::ObjectSelect, FVista->GetMode());

    TConjuntoDePalosLista &conjuntos = Folha().ConjuntoDePalosLista();
    const auto comHifen = std::find_if(conjuntos.begin(), conjuntos.end(), [](const TConjuntoDePalos &c) {
        return c.HifenLista().Count() > 0;
    });
    ASSERT_NE(conjuntos.end(), comHifen);
    THifenLista &hifens = comHifen->HifenLista();
    THifen &hifen = hifens.First();
    const int hifensAntes = hifens.Count();
    const int handleDoHifen = hifen.Reta().HandleObject();
    Selecionar(Meio(hifen.Reta()));
    ASSERT_EQ(handleDoHifen, FVista->SelectedObject());
    {
        const TCaixasRespondidas caixas;
        Tecla(Qt::Key_Delete);
        EXPECT_EQ(QStringLiteral("Confirmação"), caixas.Ultima().Titulo);
        EXPECT_EQ(QStringLiteral("Confirma a exclusão do Traço Horizontal selecionado?"), caixas.Ultima().Texto);
        EXPECT_EQ(QStringLiteral("Não"), caixas.Ultima().Padrao);
    }
    EXPECT_EQ(hifensAntes, hifens.Count());
    EXPECT_TRUE(FVista->HasObject(handleDoHifen));
    QueueMessageBoxAnswer(rmSim);
    Tecla(Qt::Key_Delete);
    EXPECT_EQ(hifensAntes - 1, hifens.Count());
    EXPECT_FALSE(FVista->HasObject(handleDoHifen));
    EXPECT_EQ(tetSelecao, FPasso->EstadoTela());

    TPalos &palos = Conjunto(2).Palos();
    const int palosAntes = palos.Count();
    const QString t2 = Tempo(2);
    const int handleDoPalo = palos[5].RetaPalo().HandleObject();
    Selecionar(Meio(palos[5].RetaPalo()));
    ASSERT_EQ(handleDoPalo, FVista->SelectedObject());
    EXPECT_EQ(tetPaloSelecionado, FPasso->EstadoTela());
    EXPECT_TRUE(Botao(QStringLiteral("btSelecionar")).isChecked());
    Tecla(Qt::Key_Delete);
    EXPECT_EQ(palosAntes - 1, palos.Count());
    EXPECT_FALSE(FVista->HasObject(handleDoPalo));
    const int contagem = t2.section(QLatin1Char(' '), 2).toInt();
    EXPECT_EQ(QStringLiteral("T2 = %1").arg(contagem - 1), Tempo(2));

    const int handleDoOutro = palos[7].RetaPalo().HandleObject();
    Selecionar(Meio(palos[7].RetaPalo()));
    ASSERT_EQ(handleDoOutro, FVista->SelectedObject());
    const QPoint tela = FVista->mapFromScene(QPointF(Meio(palos[7].RetaPalo())));
    QContextMenuEvent menu(QContextMenuEvent::Mouse, tela, FVista->viewport()->mapToGlobal(tela));
    QApplication::sendEvent(FVista->viewport(), &menu);
    auto *popup = FPasso->findChild<QMenu *>(QStringLiteral("Passo3PopUp"));
    ASSERT_TRUE(popup->isVisible());
    QAction *excluir = popup->actions().value(0);
    EXPECT_EQ(QStringLiteral("Excluir Palo"), excluir->text());
    excluir->trigger();
    popup->close();
    EXPECT_EQ(palosAntes - 2, palos.Count());
    EXPECT_EQ(QStringLiteral("T2 = %1").arg(contagem - 2), Tempo(2));

    const TReta &margem = Folha().MargemEsquerda();
    const QRect antes = margem.GetRect();
    Selecionar(Meio(margem));
    ASSERT_EQ(margem.HandleObject(), FVista->SelectedObject());
    Tecla(Qt::Key_Delete);
    EXPECT_EQ(antes, margem.GetRect());
    EXPECT_TRUE(FVista->HasObject(margem.HandleObject()));
    const QPoint naMargem = FVista->mapFromScene(QPointF(Meio(margem)));
    QContextMenuEvent menuNaMargem(QContextMenuEvent::Mouse, naMargem,
                                   FVista->viewport()->mapToGlobal(naMargem));
    QApplication::sendEvent(FVista->viewport(), &menuNaMargem);
    EXPECT_FALSE(popup->isVisible()) << "no popup for a margin";
    ExpectDadosVivos();
    EXPECT_TRUE(Erros().isEmpty()) << Erros().join(QLatin1Char('\n')).toStdString();
}

// Three suspects, walked with the review buttons: the cursor stops at the
// last, each suspect is shown orange in the middle of the view, a zoom
// chosen by hand stays for the next suspects and a new analysis starts with
// the standard zoom again.
TEST_F(Passo3Correcao, TheReviewWalksThreeSuspectsAndKeepsAHandZoom) {
    Abrir(true);
    Clicar(QStringLiteral("btAnalisar"));
    ASSERT_EQ(QStringLiteral("Ocorrências: 1 de 3"), Mensagem());
    EXPECT_EQ(QStringLiteral("0011"), Revisao());
    EXPECT_EQ(tetPaloSelecionado, FPasso->EstadoTela());
    EXPECT_EQ(cmdSelecionar, FPasso->ComandoAtivo());
    const double zoomPadrao = FVista->Zoom();
    std::vector<int> suspeitos;
    const auto mostrado = [&] {
        const int handle = FVista->SelectedObject();
        EXPECT_EQ(kLaranja, FVista->ObjectColor(handle));
        const QLine linha = FVista->ObjectLine(handle);
        const QRectF visivel =
            FVista->mapToScene(FVista->viewport()->rect()).boundingRect();
        EXPECT_TRUE(visivel.contains(QPointF((linha.p1() + linha.p2()) / 2)));
        suspeitos.push_back(handle);
    };
    mostrado();

    Clicar(QStringLiteral("btNext"));
    EXPECT_EQ(QStringLiteral("Ocorrências: 2 de 3"), Mensagem());
    EXPECT_EQ(QStringLiteral("1111"), Revisao());
    mostrado();
    Clicar(QStringLiteral("btNext"));
    EXPECT_EQ(QStringLiteral("Ocorrências: 3 de 3"), Mensagem());
    EXPECT_EQ(QStringLiteral("1100"), Revisao());
    mostrado();
    Clicar(QStringLiteral("btNext"));
    EXPECT_EQ(QStringLiteral("Ocorrências: 3 de 3"), Mensagem());

    Rodar(1);
    const double zoomDaMao = FVista->Zoom();
    ASSERT_NE(zoomPadrao, zoomDaMao);
    Clicar(QStringLiteral("btPrevious"));
    EXPECT_EQ(QStringLiteral("Ocorrências: 2 de 3"), Mensagem());
    EXPECT_DOUBLE_EQ(zoomDaMao, FVista->Zoom());
    Clicar(QStringLiteral("btFirst"));
    EXPECT_EQ(QStringLiteral("Ocorrências: 1 de 3"), Mensagem());
    EXPECT_DOUBLE_EQ(zoomDaMao, FVista->Zoom());

    Clicar(QStringLiteral("btAnalisar"));
    EXPECT_EQ(QStringLiteral("Ocorrências: 1 de 3"), Mensagem());
    EXPECT_DOUBLE_EQ(zoomPadrao, FVista->Zoom());

    // Leaving selection ends the review: the suspects are red again.
    Clicar(QStringLiteral("btSelecionar"));
    EXPECT_EQ(tetCorrecao, FPasso->EstadoTela());
    for (const int handle : suspeitos)
        EXPECT_EQ(kVermelho, FVista->ObjectColor(handle));
    EXPECT_TRUE(Erros().isEmpty()) << Erros().join(QLatin1Char('\n')).toStdString();
}

// A time mark joins the selected stroke's set; a stroke drawn beside it joins
// its list top end first, is counted, and makes the review owed again.
TEST_F(Passo3Correcao, TimeMarksAndStrokesDrawnBesideASelectedStroke) {
    Abrir();
    Clicar(QStringLiteral("btSelecionar"));
    TConjuntoDePalos &conjunto = Conjunto(3);
    TPalo &vizinho = conjunto.Palos()[4];
    Selecionar(Meio(vizinho.RetaPalo()));
    ASSERT_EQ(tetPaloSelecionado, FPasso->EstadoTela());

    Clicar(QStringLiteral("btDesenharHifen"));
    EXPECT_EQ(tetDesenharHifen, FPasso->EstadoTela());
    EXPECT_EQ(kVerde, FVista->PenColor());
    const QPoint base = vizinho.RetaPalo().GetRect().bottomRight();
    Arrastar(base + QPoint(8, 4), base + QPoint(30, 4));
    const THifen &hifen = conjunto.HifenLista().Last();
    EXPECT_EQ(QRect(base + QPoint(8, 4), base + QPoint(30, 4)), hifen.Reta().GetRect());
    EXPECT_EQ(&hifen, FVista->UserData(hifen.Reta().HandleObject()));
    EXPECT_EQ(kVerde, FVista->ObjectColor(hifen.Reta().HandleObject()));
    Clicar(QStringLiteral("btDesenharHifen"));
    EXPECT_EQ(tetSelecao, FPasso->EstadoTela());
    EXPECT_EQ(cmdSelecionar, FPasso->ComandoAtivo());

    Selecionar(Meio(vizinho.RetaPalo()));
    Clicar(QStringLiteral("btDesenharPalo"));
    EXPECT_EQ(tetDesenharPalo, FPasso->EstadoTela());
    EXPECT_EQ(kVermelho, FVista->PenColor());
    const QString t3 = Tempo(3);
    const int palos = conjunto.Palos().Count();
    const QRect r = vizinho.RetaPalo().GetRect();
    const QPoint baixo(r.left() + 9, std::max(r.top(), r.bottom()));
    const QPoint alto(r.left() + 11, std::min(r.top(), r.bottom()));
    Arrastar(baixo, alto);
    ASSERT_EQ(palos + 1, conjunto.Palos().Count());
    const auto novo = std::find_if(conjunto.Palos().begin(), conjunto.Palos().end(),
                                   [&](const TPalo &p) { return p.RetaPalo().GetRect() == QRect(alto, baixo); });
    EXPECT_NE(conjunto.Palos().end(), novo) << "stored top end first";
    EXPECT_EQ(QStringLiteral("T3 = %1").arg(t3.section(QLatin1Char(' '), 2).toInt() + 1), Tempo(3));
    EXPECT_EQ(QStringLiteral("0000"), Revisao());
    ExpectDadosVivos();
    EXPECT_TRUE(Erros().isEmpty()) << Erros().join(QLatin1Char('\n')).toStdString();

    const TCaixasRespondidas caixas;
    Avancar();
    EXPECT_EQ(QStringLiteral("Alerta"), caixas.Ultima().Titulo) << "the review is owed again";
    EXPECT_TRUE(FPasso->isVisible());
}

// A row emptied stroke by stroke stays empty: each deletion lowers the
// interval's count by one, the last included, and saving and reopening the
// evaluation brings none of its strokes back.
TEST_F(Passo3Correcao, ARowEmptiedStrokeByStrokeStaysEmptyAfterSavingAndReopening) {
    Abrir();
    Clicar(QStringLiteral("btSelecionar"));
    TConjuntoDePalos &linha = Conjunto(2);
    const QRect retaDaLinha = linha.Reta().GetRect();
    const int palos = linha.Palos().Count();
    ASSERT_GT(palos, 1);
    const int t2 = Contagem(Tempo(2));
    for (int excluidos = 1; excluidos <= palos; ++excluidos) {
        const TPalo &palo = linha.Palos().First();
        Selecionar(NoPalo(palo));
        ASSERT_EQ(palo.RetaPalo().HandleObject(), FVista->SelectedObject()) << excluidos;
        Tecla(Qt::Key_Delete);
        ASSERT_EQ(QStringLiteral("T2 = %1").arg(t2 - excluidos), Tempo(2));
    }
    EXPECT_EQ(0, linha.Palos().Count());
    const QStringList arvore = Arvore();
    ExpectDadosVivos();
    SalvarTela(*FAssistente, QStringLiteral("TfrmPasso3-linha-esvaziada.png"));

    Avancar();
    ASSERT_FALSE(FPasso->isVisible()) << Erros().join(QLatin1Char('\n')).toStdString();
    const TAvaliacao &relida = Reabrir();
    EscolherFolha(0);
    EXPECT_EQ(arvore, Arvore());
    const TConjuntoDePalosLista &conjuntos = relida.FolhasDeTeste()[0].ConjuntoDePalosLista();
    const auto vazia = std::find_if(conjuntos.begin(), conjuntos.end(), [&](const TConjuntoDePalos &c) {
        return c.Reta().GetRect() == retaDaLinha;
    });
    ASSERT_NE(conjuntos.end(), vazia);
    EXPECT_EQ(0, vazia->Palos().Count());
    EXPECT_TRUE(Erros().isEmpty()) << Erros().join(QLatin1Char('\n')).toStdString();
}

// A stroke drawn across an interval's line counts in that interval, not in
// the one of the stroke selected before drawing it.
TEST_F(Passo3Correcao, AStrokeDrawnAcrossAnIntervalLineCountsInThatInterval) {
    Abrir();
    Clicar(QStringLiteral("btSelecionar"));
    TConjuntoDePalos &t3 = Conjunto(3);
    TConjuntoDePalos &t4 = Conjunto(4);
    const int palosT3 = t3.Palos().Count();
    const int palosT4 = t4.Palos().Count();
    const QString antesT3 = Tempo(3);
    const QString antesT4 = Tempo(4);
    Selecionar(NoPalo(t4.Palos()[2]));
    ASSERT_EQ(tetPaloSelecionado, FPasso->EstadoTela());

    Clicar(QStringLiteral("btDesenharPalo"));
    // Between the third and the fourth stroke of the interval-3 row.
    const TPalo &antes = t3.Palos()[2];
    const TPalo &depois = t3.Palos()[3];
    const QPoint topo = QPointF((antes.Topo().X() + depois.Topo().X()) / 2,
                                (antes.Topo().Y() + depois.Topo().Y()) / 2)
                            .toPoint();
    const QPoint base = QPointF((antes.Base().X() + depois.Base().X()) / 2,
                                (antes.Base().Y() + depois.Base().Y()) / 2)
                            .toPoint();
    Arrastar(topo, base);
    ASSERT_EQ(palosT3 + 1, t3.Palos().Count());
    EXPECT_EQ(palosT4, t4.Palos().Count());
    const auto novo = std::find_if(t3.Palos().begin(), t3.Palos().end(), [&](const TPalo &p) {
        return p.RetaPalo().GetRect() == QRect(topo, base);
    });
    ASSERT_NE(t3.Palos().end(), novo);
    EXPECT_EQ(&*novo, FVista->UserData(novo->RetaPalo().HandleObject()));
    EXPECT_EQ(QStringLiteral("T3 = %1").arg(Contagem(antesT3) + 1), Tempo(3));
    EXPECT_EQ(antesT4, Tempo(4));
    ExpectDadosVivos();
    SalvarTela(*FAssistente, QStringLiteral("TfrmPasso3-palo-desenhado.png"));
    EXPECT_TRUE(Erros().isEmpty()) << Erros().join(QLatin1Char('\n')).toStdString();
}

// A line drawn with the stroke or time-mark tool while no stroke is selected
// would belong to nothing: it goes at once, with a word on what to do.
TEST_F(Passo3Correcao, ALineDrawnWithNoStrokeSelectedGoesAtOnce) {
    Abrir();
    Clicar(QStringLiteral("btSelecionar"));
    const TPalo &palo = Conjunto(1).Palos()[3];
    Selecionar(Meio(palo.RetaPalo()));
    ASSERT_EQ(tetPaloSelecionado, FPasso->EstadoTela());
    ClicarNaImagem(QPoint(20, 20));
    ASSERT_EQ(-1, FVista->SelectedObject());
    Clicar(QStringLiteral("btDesenharPalo"));
    const std::vector<int> objetos = FVista->Handles();
    const int palos = Conjunto(1).Palos().Count();
    {
        const TCaixasRespondidas caixas;
        Arrastar(QPoint(20, 20), QPoint(22, 50));
        EXPECT_EQ(QStringLiteral("Alerta"), caixas.Ultima().Titulo);
        EXPECT_EQ(QStringLiteral("Selecione primeiro um palo vizinho e desenhe novamente."),
                  caixas.Ultima().Texto);
    }
    EXPECT_EQ(objetos, FVista->Handles());
    EXPECT_EQ(palos, Conjunto(1).Palos().Count());
    EXPECT_TRUE(Erros().isEmpty()) << Erros().join(QLatin1Char('\n')).toStdString();
}

// Dragging a stroke's lower end above its upper end keeps it stored top end
// first, on screen as in the model.
TEST_F(Passo3Correcao, AStrokeResizedByMouseIsStoredTopEndFirst) {
    Abrir();
    Clicar(QStringLiteral("btSelecionar"));
    TPalo &palo = Conjunto(1).Palos()[2];
    const QRect antes = palo.RetaPalo().GetRect();
    ASSERT_LT(antes.top(), antes.bottom()) << "detected top end first";
    Selecionar(Meio(palo.RetaPalo()));
    ASSERT_EQ(palo.RetaPalo().HandleObject(), FVista->SelectedObject());
    const QPoint acima(antes.right(), antes.top() - 20);
    Arrastar(antes.bottomRight(), acima);
    EXPECT_EQ(QRect(acima, antes.topLeft()), palo.RetaPalo().GetRect());
    EXPECT_EQ(QLine(acima, antes.topLeft()), FVista->ObjectLine(palo.RetaPalo().HandleObject()));
    EXPECT_TRUE(Erros().isEmpty()) << Erros().join(QLatin1Char('\n')).toStdString();
}

// The first advance past the check locks the evaluation through a save of
// its own; when that save fails the evaluation stays open and the step stays.
TEST_F(Passo3Correcao, ALockThatCannotBeSavedLeavesTheEvaluationOpen) {
    auto candidatos = std::make_shared<FakeCandidatoService>();
    FBanco.Factory->Candidatos = candidatos;
    Abrir();
    candidatos->AoSalvar = [](TCandidato &candidato) {
        if (candidato.Avaliacao()->Bloqueada())
            throw EDBError(QStringLiteral("disco cheio"));
    };
    Avancar();
    EXPECT_EQ((QStringList{"disco cheio"}), Erros());
    EXPECT_FALSE(FAvaliacao.Bloqueada());
    EXPECT_TRUE(FPasso->isVisible());

    candidatos->AoSalvar = {};
    const int salvamentos = candidatos->Salvamentos;
    Avancar();
    EXPECT_TRUE(FAvaliacao.Bloqueada());
    EXPECT_FALSE(FPasso->isVisible());
    EXPECT_EQ(salvamentos + 2, candidatos->Salvamentos) << "the lock's save, then the wizard's";
}

} // namespace
