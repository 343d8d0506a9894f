#pragma once

#include <deque>
#include <functional>

#include <QString>
#include <QStringList>
#include <QWidget>

#include "ModalScript.h"

class QDialog;
class TfrmAdicionarTeste;
class TfrmPrincipal;

// Plays the user of every modal form the main window opens, for the life of
// the object: message boxes are answered with the answers queued (OK, or
// the first button, when none is left), file dialogs choose the file queued
// (or are cancelled), the notices are understood, the wizard is cancelled.
// What was shown is recorded: a form's object name, or "Mensagem: " and
// the text of a message box.
class RoteiroPrincipal {
public:
    RoteiroPrincipal();

    void Responder(int resposta) { FRespostas.push_back(resposta); }
    void EscolherArquivo(const QString &arquivo) { FArquivos.push_back(arquivo); }
    // The CPF notice's "do not show again" box is ticked at its next showing.
    void MarcarNaoMostrarCPF() { FMarcarCPF = true; }
    // Runs with the wizard when it shows, before it is cancelled.
    void AoAbrirAssistente(std::function<void(TfrmAdicionarTeste &)> acao) { FAssistente = std::move(acao); }
    // Runs with every form when it shows, before it is answered.
    void AoMostrar(std::function<void(QDialog &)> acao) { FAoMostrar = std::move(acao); }

    const QStringList &Mostrados() const { return FMostrados; }
    void Limpar() { FMostrados.clear(); }

private:
    int Atender(QDialog &form);

    std::deque<int> FRespostas;
    std::deque<QString> FArquivos;
    bool FMarcarCPF = false;
    std::function<void(TfrmAdicionarTeste &)> FAssistente;
    std::function<void(QDialog &)> FAoMostrar;
    QStringList FMostrados;
    ModalScript FScript;
};

// The widget of the window with the given object name; null when there is
// none.
template <typename T> T *Filho(const QWidget &janela, const char *nome) {
    return janela.findChild<T *>(QString::fromLatin1(nome));
}

// The widget of the window with the given object name; a failure of the
// test when there is none.
QWidget *Item(const QWidget &janela, const char *nome);

// A left click in the middle of the widget.
void Clicar(QWidget *widget);

// Shows the box and keeps its picture as arquivo in the screenshots folder.
void GuardarCaixa(QDialog &form, const QString &arquivo);

// The names the evaluation list shows, top to bottom.
QStringList NomesListados(const TfrmPrincipal &janela);
