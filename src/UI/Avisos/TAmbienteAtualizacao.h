#pragma once

#include <functional>

#include <QString>

// Where the update check meets the rest of the machine. The program uses the
// defaults; tests give a folder, a recorder of the exit and short limits.
struct TAmbienteAtualizacao {
    // The folder the installer is saved in; empty: the user's downloads folder.
    QString PastaDownloads;
    // Ends the program after a demanded update was saved; empty: the
    // application's event loop ends with the code.
    std::function<void(int codigo)> Encerrar;
    // How long a read may wait for the server (the whole page, or the next
    // part of the installer), in milliseconds.
    int TempoLimiteMs = 20000;
    qint64 TamanhoMaximoPagina = 64 * 1024;
    qint64 TamanhoMaximoInstalador = qint64(1) << 30;
};
