#pragma once

#include <memory>

#include <gtest/gtest.h>

#include <QPoint>
#include <QString>
#include <QStringList>

#include "CaughtExceptions.h"
#include "Domain/Model/TCandidato.h"
#include "RealServices.h"
#include "SheetGenerator.h"

class QToolButton;
class QWidget;
class SheetView;
class TAvaliacao;
class TFolhaDeTeste;
class TfrmAdicionarTeste;
class TfrmPasso3;

// The correction wizard on the sheet step, over the real services: a main
// database made by the real migration, a program folder of its own whose
// evaluations folder holds generated 200-dpi sheet images, the real
// configuration, detector and sheet evaluator. Exceptions that reach the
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
    // Closes the wizard and opens it again on the sheet step with the
    // candidate as stored, loaded afresh; returns its evaluation.
    TAvaliacao &Reabrir();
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
    // Where the centre of an image pixel lies on the view's viewport.
    QPoint NaTela(QPoint pixel) const;
    // The image pixel of a point of the generated sheet's truth.
    static QPoint Pixel(const TruthPoint &ponto);
    void Tecla(Qt::Key tecla, Qt::KeyboardModifiers modificadores = Qt::NoModifier);

    QToolButton &Botao(const QString &nome) const;
    QWidget &Controle(const QString &nome) const;
    // The texts of the sheet tree, depth first.
    QStringList Arvore() const;
    QString Mensagem() const;
    // The exceptions that reached the program's handler, in order.
    const QStringList &Erros() const { return FErros.Messages(); }
    // Every object on the view carries nothing or a live stroke, time mark
    // or margin of the evaluation.
    void ExpectDadosVivos() const;
    // How many lines of the sheet name a drawn object.
    static int HandlesValidos(TFolhaDeTeste &folha);

    RealServices FBanco;
    std::unique_ptr<TCandidato> FCandidato;
    TAvaliacao &FAvaliacao;
    // The candidate reopened by Reabrir.
    std::unique_ptr<TCandidato> FRelido;
    CaughtExceptions FErros;
    std::unique_ptr<TfrmAdicionarTeste> FAssistente;
    TfrmPasso3 *FPasso = nullptr;
    SheetView *FVista = nullptr;

private:
    void AbrirPasso3Com(TCandidato &candidato);
};
