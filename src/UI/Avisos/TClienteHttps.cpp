/*
 * Ler and Baixar each hand a writable device to Receber, which sends one GET and waits in a local
 * event loop until the reply finishes. While waiting it writes each arriving part and counts it,
 * and aborts when the announced Content-Length or the running count passes the cap, when a write
 * fails or when the timer fires. Ler collects into memory, and its timer covers the whole read.
 * Baixar writes through a QSaveFile, restarts the timer on each part, and afterwards passes the
 * file to ConfirmarGravacao. After the loop the failures are checked in this order, each raising
 * EFalhaAtualizacao: the first recorded reason, then the reply's own error, then a status other
 * than 200.
 */
#include "UI/Avisos/TClienteHttps.h"

#include <QBuffer>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QTimer>

#include "Domain/Model/ConfirmarGravacao.h"
#include "UI/Avisos/EFalhaAtualizacao.h"

namespace {

constexpr int kMaximoRedirecionamentos = 5;
constexpr int kHttpOk = 200;

// deleteLater instead of delete: the reply is a QObject that may still have queued events when the
// scope ends, so it is freed at the next event-loop pass.
struct ApagarDepois {
    void operator()(QNetworkReply *reply) const { reply->deleteLater(); }
};

} // namespace

TClienteHttps::TClienteHttps(int tempoLimiteMs)
    : FRede(std::make_unique<QNetworkAccessManager>()), FTempoLimiteMs(tempoLimiteMs) {
}

TClienteHttps::~TClienteHttps() = default;

QByteArray TClienteHttps::Ler(const QUrl &url, qint64 tamanhoMaximo) {
    QByteArray corpo;
    QBuffer buffer(&corpo);
    // The buffer must be open for writing before Receber writes to it; every write appends to
    // corpo, which is returned whole.
    buffer.open(QIODevice::WriteOnly);
    Receber(url, tamanhoMaximo, false, buffer, {});
    return corpo;
}

void TClienteHttps::Baixar(const QUrl &url, const QString &destino, qint64 tamanhoMaximo,
                           const TProgresso &progresso) {
    // If Receber throws, the QSaveFile is destroyed without a commit, so its temporary file is
    // dropped and any file already at destino is left as it was.
    QSaveFile arquivo(destino);
    if (!arquivo.open(QIODevice::WriteOnly))
        throw EFalhaAtualizacao(QStringLiteral("Não foi possível criar o arquivo [%1]: %2")
                                    .arg(destino, arquivo.errorString()));
    Receber(url, tamanhoMaximo, true, arquivo, progresso);
    const QString causa = ConfirmarGravacao(arquivo);
    if (!causa.isEmpty())
        throw EFalhaAtualizacao(
            QStringLiteral("Não foi possível gravar o arquivo [%1]: %2").arg(destino, causa));
}

void TClienteHttps::Receber(const QUrl &url, qint64 tamanhoMaximo, bool prazoPorParte,
                            QIODevice &destino, const TProgresso &progresso) {
    // Checked before any request is made, so a plain http or host-less address never reaches the
    // network.
    if (url.scheme() != QLatin1String("https") || url.host().isEmpty())
        throw EFalhaAtualizacao(
            QStringLiteral("Endereço não seguro [%1].").arg(url.toDisplayString()));

    QNetworkRequest pedido(url);
    // Redirects from https to https are followed, at most kMaximoRedirecionamentos of them; a
    // redirect down to http is refused by Qt and ends as a reply error.
    pedido.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                        QNetworkRequest::NoLessSafeRedirectPolicy);
    pedido.setMaximumRedirectsAllowed(kMaximoRedirecionamentos);
    // The owning pointer schedules the reply's deletion on every exit, the throws below included.
    const std::unique_ptr<QNetworkReply, ApagarDepois> resposta(FRede->get(pedido));
    QNetworkReply *reply = resposta.get();

    QString falha;
    qint64 recebidos = 0;
    QEventLoop espera;
    QTimer prazo;
    prazo.setSingleShot(true);
    // Only the first reason is kept. abort() makes the reply finish with a cancellation error, and
    // because falha is checked before reply->error(), the reported cause is the real trigger
    // rather than that cancellation.
    const auto desistir = [&](const QString &motivo) {
        if (falha.isEmpty())
            falha = motivo;
        reply->abort();
    };
    // readAll drains everything buffered. The cap is checked before writing, so the destination
    // never exceeds it. Example: cap 65536, parts of 40000 and 30000 bytes; after the second part
    // recebidos is 70000, so the read gives up and that part is not written.
    const auto receberParte = [&] {
        const QByteArray parte = reply->readAll();
        if (parte.isEmpty())
            return;
        recebidos += parte.size();
        if (recebidos > tamanhoMaximo)
            return desistir(QStringLiteral("a resposta passa de %1 bytes").arg(tamanhoMaximo));
        if (destino.write(parte) != parte.size())
            return desistir(destino.errorString());
        // start() without an argument reuses the interval set at the first start, so for Baixar
        // the limit measures silence between parts; for Ler the timer is never restarted and
        // bounds the whole read.
        if (prazoPorParte)
            prazo.start();
    };
    // Stops an oversized reply from its headers, before any body arrives; when Content-Length is
    // absent the variant is invalid and only the running count enforces the cap.
    QObject::connect(reply, &QNetworkReply::metaDataChanged, &espera, [&] {
        const QVariant tamanho = reply->header(QNetworkRequest::ContentLengthHeader);
        if (tamanho.isValid() && tamanho.toLongLong() > tamanhoMaximo)
            desistir(QStringLiteral("a resposta passa de %1 bytes").arg(tamanhoMaximo));
    });
    QObject::connect(reply, &QNetworkReply::readyRead, &espera, receberParte);
    // Ler passes an empty function, so progress is connected only for downloads.
    if (progresso)
        QObject::connect(reply, &QNetworkReply::downloadProgress, &espera, progresso);
    QObject::connect(reply, &QNetworkReply::finished, &espera, &QEventLoop::quit);
    QObject::connect(&prazo, &QTimer::timeout, &espera, [&] {
        desistir(QStringLiteral("tempo esgotado após %1 ms sem resposta").arg(FTempoLimiteMs));
    });
    prazo.start(FTempoLimiteMs);
    // A reply already finished has emitted finished, so exec would never return; the loop is
    // skipped then. Excluding user input keeps windows painting while clicks and keys wait.
    if (!reply->isFinished())
        espera.exec(QEventLoop::ExcludeUserInputEvents);
    // Stopped so that a timeout cannot fire after the loop has ended.
    prazo.stop();
    // After finishing, any bytes still buffered without a readyRead are taken; this is skipped
    // after an abort so that nothing more is written.
    if (falha.isEmpty() && reply->error() == QNetworkReply::NoError)
        receberParte();
    if (!falha.isEmpty())
        throw EFalhaAtualizacao(
            QStringLiteral("Falha ao ler [%1]: %2.").arg(url.toDisplayString(), falha));
    if (reply->error() != QNetworkReply::NoError)
        throw EFalhaAtualizacao(QStringLiteral("Falha ao ler [%1]: %2.")
                                    .arg(url.toDisplayString(), reply->errorString()));
    // Only 200 passes: for example 204 or 206 raises, and a missing status attribute reads as 0
    // and raises as well.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status != kHttpOk)
        throw EFalhaAtualizacao(QStringLiteral("Falha ao ler [%1]: resposta HTTP %2.")
                                    .arg(url.toDisplayString())
                                    .arg(status));
}
