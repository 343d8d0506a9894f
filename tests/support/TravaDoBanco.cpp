/*
 * Drives an interactive sqlite3 process through its standard input. The constructor sends the
 * opening statements plus a marker query and blocks reading standard output until the marker
 * appears. The timed constructor then queues a sleep and a rollback and closes input. Liberar and
 * the destructor send the rollback only while input is still open, then wait for the process to
 * exit. FEntradaFechada records whether input is closed, so the closing script is written at most
 * once.
 */
#include "TravaDoBanco.h"

#include <stdexcept>

namespace {

// The limit in milliseconds for each wait: start, output, writes and exit.
const int kEsperaMs = 30000;

} // namespace

TravaDoBanco::TravaDoBanco(const QString &arquivo, const QString &inicio) {
    // With -bail sqlite3 stops at the first error, so a failing `inicio` never prints the marker
    // and the wait below throws with its error output.
    FProcesso.start(QStringLiteral("sqlite3"), {QStringLiteral("-batch"), QStringLiteral("-bail"), arquivo});
    if (!FProcesso.waitForStarted(kEsperaMs))
        throw std::runtime_error("sqlite3 did not start");
    // The marker is printed only once the transaction's statements have run.
    FProcesso.write((inicio + QStringLiteral("\nSELECT 'travado';\n")).toUtf8());
    QByteArray saida;
    // Output can arrive in pieces, so it is accumulated until the marker is contained.
    while (!saida.contains("travado")) {
        if (!FProcesso.waitForReadyRead(kEsperaMs))
            throw std::runtime_error(
                ("sqlite3 did not take the lock: " + FProcesso.readAllStandardError()).toStdString());
        saida += FProcesso.readAllStandardOutput();
    }
}

TravaDoBanco::TravaDoBanco(const QString &arquivo, const QString &inicio, std::chrono::milliseconds duracao)
    : TravaDoBanco(arquivo, inicio) {
    // The sleep is given in seconds, e.g. 1500 ms becomes "sleep 1.5"; the rollback runs only
    // after it.
    FProcesso.write(QStringLiteral(".shell sleep %1\nROLLBACK;\n.quit\n")
                        .arg(static_cast<double>(duracao.count()) / 1000.0)
                        .toUtf8());
    // Written now: the process gets it without an event loop running.
    if (!FProcesso.waitForBytesWritten(kEsperaMs))
        throw std::runtime_error("sqlite3 did not take its script");
    // Closing input after the script lets sqlite3 reach .quit and exit by itself.
    FProcesso.closeWriteChannel();
    FEntradaFechada = true;
}

TravaDoBanco::~TravaDoBanco() {
    // A destructor must not throw, so a failed Liberar falls back to killing the process.
    try {
        Liberar();
    } catch (const std::exception &) {
        FProcesso.kill();
        FProcesso.waitForFinished(kEsperaMs);
    }
}

void TravaDoBanco::Liberar() {
    // Nothing is left to do when the process has already exited, e.g. after a timed lock ran out.
    if (FProcesso.state() == QProcess::NotRunning)
        return;
    // After the timed constructor input is already closed, so this only waits; a duration longer
    // than kEsperaMs makes the wait throw.
    if (!FEntradaFechada) {
        FProcesso.write("ROLLBACK;\n.quit\n");
        FProcesso.closeWriteChannel();
        FEntradaFechada = true;
    }
    if (!FProcesso.waitForFinished(kEsperaMs))
        throw std::runtime_error("sqlite3 did not end");
}
