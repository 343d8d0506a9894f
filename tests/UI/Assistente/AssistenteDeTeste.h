#pragma once

// The correction wizard in form tests: its steps, buttons and pages.

#include <QPushButton>
#include <QString>
#include <QStringList>

#include "TPassoVazio.h"

class TfrmAdicionarTeste;

// The wizard's button by object name.
QPushButton &BotaoDoAssistente(const TfrmAdicionarTeste &assistente, const char *nome);
// The index of the wizard's visible page.
int PaginaDoAssistente(const TfrmAdicionarTeste &assistente);
// Shows the wizard and clicks its button "btProximo" until page `pagina` is
// on screen; if it is not, the failure shows `erros`, the messages of the
// exceptions the program's handler caught.
void MostrarNaPagina(TfrmAdicionarTeste &assistente, int pagina, const QStringList &erros);
// Saves a PNG of the widget as shown under the screenshots folder.
void SalvarTela(QWidget &widget, const QString &nome);

// The three ways of closing the wizard.
enum class TFechamento { Cancelar, Esc, CaixaDeFechar };
const char *NomeDoFechamento(TFechamento modo);
// Closes the wizard as the user would: a click on CANCELAR, Escape pressed
// in the widget that has the focus, or the window's close box. Every
// message box it opens is answered with the button captioned `resposta`;
// the boxes are returned as "caption|text|default button".
QStringList Fechar(TfrmAdicionarTeste &assistente, TFechamento modo, const QString &resposta);
