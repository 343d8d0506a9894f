#pragma once

#include <QString>

#include "Infra/TipoMensagem.h"

// What every window shares: the message box and the shell opener.

// Shows the application's modal message box with the caption and icon of
// tipo, the buttons of botoes and padrao as the default button, and answers
// the code of the button pressed (TRespostaMensagem: 1 OK ... 7 No).
int ExibirMensagem(const QString &texto, TTipoMensagem tipo, TBotoesMensagem botoes, TBotaoPadrao padrao);

// Test seam: each answer queued is returned by one later ExibirMensagem, in
// order, without showing a box, so that tests never wait for a user.
void QueueMessageBoxAnswer(int resposta);

// Hands a web address or a document to the desktop to be opened; a failure
// shows nothing.
void AbrirDocumento(const QString &caminho);
