#pragma once

#include <memory>

#include <gtest/gtest.h>

#include <QPoint>
#include <QString>
#include <QStringList>

#include "Domain/Model/TCandidato.h"
#include "SheetGenerator.h"
#include "TempProgramFolder.h"

class FakeAvaliacaoService;
class FakeCandidatoService;
class FakeLogger;
class FakeServiceFactory;
class IFolhaDeTesteService;
class QToolButton;
class QWidget;
class SheetView;
class TAvaliacao;
class TFolhaDeTeste;
class TfrmAdicionarTeste;
class TfrmPasso3;

// The correction wizard on the sheet step, over a program folder of its own,
// the real sheet service, configuration and detector, and an evaluation
// whose sheets are generated 200-dpi images. Exceptions that reach the
// program's handler are collected in FErros.
class Passo3Fixture : public testing::Test {
protected:
    Passo3Fixture();
    ~Passo3Fixture() override;

    // A sheet as capture leaves it: numbered and named by the sheet service,
    // at dpi, its generated image written in the evaluations folder.
    TFolhaDeTeste &NovaFolha(const SheetGenerator::Options &opcoes = {}, int dpi = 200);
    // The same, with its margins, lines and time marks marked as the truth
    // has them and its strokes left to the detector: a correction stored
    // half-way.
    TFolhaDeTeste &FolhaMarcada(const SheetGenerator::Options &opcoes = {});

    // Shows the wizard and goes on to the sheet step.
    void AbrirPasso3();
    void Avancar();
    void Voltar();
    // Clicks a node of the sheet tree: -1 the root, else the sheet's.
    void EscolherFolha(int indice);
    void ClicarPainel(const QString &nome);
    void Clicar(const QString &botao);
    // A left drag on the view from one image pixel to another, the view
    // scrolled so that both lie on screen.
    void Arrastar(QPoint de, QPoint ate);
    // A left click on an image pixel, scrolled into view.
    void ClicarNaImagem(QPoint pixel);
    void Tecla(Qt::Key tecla, Qt::KeyboardModifiers modificadores = Qt::NoModifier);

    QToolButton &Botao(const QString &nome) const;
    QWidget &Controle(const QString &nome) const;
    // The texts of the sheet tree, depth first.
    QStringList Arvore() const;
    QString Mensagem() const;
    // Every object on the view carries nothing or a live stroke, time mark
    // or margin of the evaluation.
    void ExpectDadosVivos() const;
    // How many lines of the sheet name a drawn object.
    static int HandlesValidos(TFolhaDeTeste &folha);

    TempProgramFolder FPasta;
    std::shared_ptr<FakeLogger> FLogger;
    std::shared_ptr<FakeServiceFactory> FFactory;
    std::shared_ptr<FakeCandidatoService> FCandidatos;
    std::shared_ptr<FakeAvaliacaoService> FAvaliacoes;
    std::shared_ptr<IFolhaDeTesteService> FServicoDeFolhas;
    TCandidato FCandidato;
    TAvaliacao &FAvaliacao;
    QStringList FErros;
    std::unique_ptr<TfrmAdicionarTeste> FAssistente;
    TfrmPasso3 *FPasso = nullptr;
    SheetView *FVista = nullptr;
};
