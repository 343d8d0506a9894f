#include "UI/Assistente/Passo3/TfrmPasso3.h"

#include <vector>

#include <gtest/gtest.h>

#include "Domain/Model/TAvaliacao.h"
#include "Domain/Model/TConjuntoDePalos.h"
#include "Domain/Model/TFolhaDeTeste.h"
#include "Domain/Model/TFolhasDeTeste.h"
#include "Domain/Model/THifen.h"
#include "Domain/Model/TPalo.h"
#include "Passo3Fixture.h"
#include "UI/Folha/SheetView.h"

// The lives of the objects on the view against those of the entities they
// stand for. Run under AddressSanitizer as well, these tests catch a view
// object, a handle or a suspect entry left behind by a freed stroke, time
// mark or sheet.
namespace {

class Passo3Vida : public Passo3Fixture {
protected:
    // A second marked sheet, whose top margin the first one already has.
    TFolhaDeTeste &OutraFolhaMarcada() {
        SheetGenerator::Options opcoes;
        opcoes.Seed = 2;
        TFolhaDeTeste &folha = FolhaMarcada(opcoes);
        folha.MargemSuperior().Clear();
        return folha;
    }

    TFolhaDeTeste &Folha(int indice) const { return FAvaliacao.FolhasDeTeste()[indice]; }

    void ExpectTudoLimpo() const {
        ExpectDadosVivos();
        EXPECT_TRUE(Erros().isEmpty()) << Erros().join(QLatin1Char('\n')).toStdString();
    }
};

TEST_F(Passo3Vida, SwitchingSheetsLeavesNoHandleOfTheSheetLeft) {
    FolhaMarcada();
    OutraFolhaMarcada();
    AbrirPasso3();
    EscolherFolha(0);
    const int objetosDaPrimeira = FVista->ObjectCount();
    ASSERT_GT(objetosDaPrimeira, 100);

    EscolherFolha(1);
    EXPECT_EQ(0, HandlesValidos(Folha(0)));
    EXPECT_EQ(FVista->ObjectCount(), HandlesValidos(Folha(1)));
    ExpectTudoLimpo();

    EscolherFolha(0);
    EXPECT_EQ(0, HandlesValidos(Folha(1)));
    EXPECT_EQ(objetosDaPrimeira, FVista->ObjectCount()) << "redrawn, nothing detected twice";
    ExpectTudoLimpo();
}

TEST_F(Passo3Vida, DeletingASuspectDuringTheReview) {
    SheetGenerator::Options opcoes;
    opcoes.PlantOutliers = true;
    FolhaMarcada(opcoes);
    AbrirPasso3();
    EscolherFolha(0);
    Clicar(QStringLiteral("btAnalisar"));
    ASSERT_EQ(QStringLiteral("Ocorrências: 1 de 3"), Mensagem());
    const int suspeito = FVista->SelectedObject();
    Tecla(Qt::Key_Delete);
    EXPECT_FALSE(FVista->HasObject(suspeito));
    ExpectTudoLimpo();
    // Ending the review recolours the suspects left; analysing again works.
    Clicar(QStringLiteral("btSelecionar"));
    Clicar(QStringLiteral("btAnalisar"));
    EXPECT_TRUE(Mensagem().startsWith(QStringLiteral("Ocorrências: 1 de"))) << Mensagem().toStdString();
    ExpectTudoLimpo();
}

TEST_F(Passo3Vida, UndoRemovesTheLastSetOfTheIntervalWithItsObjects) {
    FolhaMarcada();
    AbrirPasso3();
    EscolherFolha(0);
    ClicarPainel(QStringLiteral("pnTempo2"));
    TConjuntoDePalosLista &conjuntos = Folha(0).ConjuntoDePalosLista();
    const TConjuntoDePalos *ultimo = nullptr;
    for (const TConjuntoDePalos &conjunto : conjuntos)
        if (conjunto.Tempo() == 2)
            ultimo = &conjunto;
    ASSERT_NE(nullptr, ultimo);
    std::vector<int> handles{ultimo->Reta().HandleObject()};
    for (const TPalo &palo : ultimo->Palos())
        handles.push_back(palo.RetaPalo().HandleObject());
    for (const THifen &hifen : ultimo->HifenLista())
        handles.push_back(hifen.Reta().HandleObject());
    const int antes = conjuntos.Count();

    Clicar(QStringLiteral("btDesfazer"));
    EXPECT_EQ(antes - 1, conjuntos.Count());
    for (const int handle : handles)
        EXPECT_FALSE(FVista->HasObject(handle)) << handle;
    EXPECT_TRUE(Arvore()[3].startsWith(QStringLiteral("[ T2 = "))) << Arvore()[3].toStdString();
    ExpectTudoLimpo();
}

// A second line through a row already marked finds the same strokes: the
// later set gives them up, objects first.
TEST_F(Passo3Vida, TwoSetsCrossingTheSameStrokes) {
    const SheetTruth verdade = SheetGenerator({}).Truth();
    FolhaMarcada();
    AbrirPasso3();
    EscolherFolha(0);
    const QStringList arvore = Arvore();
    const int objetos = FVista->ObjectCount();
    ClicarPainel(QStringLiteral("pnTempo1"));
    const TruthStrokeSet &primeiro = verdade.Sets.front();
    Arrastar(Pixel(primeiro.Line.From), Pixel(primeiro.Line.To));
    const TConjuntoDePalos &novo = Folha(0).ConjuntoDePalosLista().Last();
    EXPECT_EQ(0, novo.Palos().Count());
    EXPECT_EQ(objetos + 1, FVista->ObjectCount()) << "only the new line";
    EXPECT_EQ(arvore[2], Arvore()[2].mid(2, arvore[2].size()));
    ExpectTudoLimpo();
}

// Back to the capture step, a sheet deleted and another captured: the step
// cannot tell whether its sheet is still there, so it starts over from the
// list, with no handle left on any sheet.
TEST_F(Passo3Vida, ASheetDeletedInTheCaptureStepSendsTheStepBackToItsStart) {
    FolhaMarcada();
    NovaFolha();
    NovaFolha();
    AbrirPasso3();
    EscolherFolha(0);
    ASSERT_GT(FVista->ObjectCount(), 0);

    // Another sheet goes; the one on screen stays.
    Voltar();
    ASSERT_FALSE(FPasso->isVisible());
    FAvaliacao.FolhasDeTeste().Delete(1);
    Avancar();
    ASSERT_TRUE(FPasso->isVisible());
    EXPECT_EQ(tetInicio, FPasso->EstadoTela());
    EXPECT_EQ((QStringList{"0000000", "Folha 1", "Folha 2"}), Arvore());
    EXPECT_EQ(0, FVista->ObjectCount());
    EXPECT_FALSE(FVista->HasImage());
    EXPECT_EQ(0, HandlesValidos(Folha(0)));
    ExpectTudoLimpo();

    // The sheet on screen goes, and a new one may take its place in memory.
    EscolherFolha(0);
    ASSERT_GT(FVista->ObjectCount(), 0);
    Voltar();
    FAvaliacao.FolhasDeTeste().Delete(0);
    NovaFolha();
    Avancar();
    EXPECT_EQ(tetInicio, FPasso->EstadoTela());
    EXPECT_EQ((QStringList{"0000000", "Folha 1", "Folha 2"}), Arvore());
    EXPECT_EQ(0, FVista->ObjectCount());
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(0, HandlesValidos(Folha(i)));
    ExpectTudoLimpo();

    EscolherFolha(1);
    EXPECT_EQ(tetCorrecao, FPasso->EstadoTela());
    ExpectTudoLimpo();

    // Nothing changed this time: the sheet and its drawing are kept.
    const std::vector<int> handles = FVista->Handles();
    Voltar();
    Avancar();
    EXPECT_EQ(tetCorrecao, FPasso->EstadoTela());
    EXPECT_EQ(handles, FVista->Handles());
    ExpectTudoLimpo();
}

} // namespace
