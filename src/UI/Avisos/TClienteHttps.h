#pragma once

#include <functional>
#include <memory>

#include <QByteArray>
#include <QString>
#include <QUrl>

class QIODevice;
class QNetworkAccessManager;

// Reads from the web over HTTPS only, with the certificate checks of the
// default TLS configuration (never ignored), redirects only to HTTPS, a
// time-out and a size cap. The read waits in a local event loop that lets
// only non-input events through, so the windows stay painted while the user
// cannot start anything else. Every failure raises EFalhaAtualizacao with
// its cause.
class TClienteHttps {
public:
    // The received bytes and the total (-1 when the server does not say).
    using TProgresso = std::function<void(qint64 recebidos, qint64 total)>;

    // tempoLimiteMs: how long a read may wait for the server's next bytes.
    explicit TClienteHttps(int tempoLimiteMs);
    ~TClienteHttps();
    TClienteHttps(const TClienteHttps &) = delete;
    TClienteHttps &operator=(const TClienteHttps &) = delete;

    // The body at url, at most tamanhoMaximo bytes; the whole read must end
    // within the time-out.
    QByteArray Ler(const QUrl &url, qint64 tamanhoMaximo);

    // Saves the body at url, at most tamanhoMaximo bytes, as the file
    // destino: written under a temporary name and renamed only when
    // complete, so an existing file is replaced only by a whole one. The
    // time-out applies between arriving parts.
    void Baixar(const QUrl &url, const QString &destino, qint64 tamanhoMaximo,
                const TProgresso &progresso);

private:
    void Receber(const QUrl &url, qint64 tamanhoMaximo, bool prazoPorParte, QIODevice &destino,
                 const TProgresso &progresso);

    std::unique_ptr<QNetworkAccessManager> FRede;
    int FTempoLimiteMs;
};
