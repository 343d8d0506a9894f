#pragma once

#include <functional>
#include <map>

#include <QByteArray>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QString>
#include <QStringList>

class QTcpSocket;

// Certificates for a test server on 127.0.0.1, made by the openssl command
// in a temporary folder: a certificate authority and a server certificate
// for the address 127.0.0.1 signed by it.
struct TestCertificates {
    QSslCertificate Ca;
    QSslCertificate Servidor;
    QSslKey Chave;

    // Raises std::runtime_error when openssl fails.
    static TestCertificates Make();
};

// Certificates made for a test suite, whose authority Qt's default TLS
// configuration trusts while they live; the configuration goes back as it
// was when they go. Held from the suite's set-up to its tear-down: keys must
// go while the TLS backend that made them is loaded.
class CertificadosConfiaveis {
public:
    CertificadosConfiaveis();
    ~CertificadosConfiaveis();
    CertificadosConfiaveis(const CertificadosConfiaveis &) = delete;
    CertificadosConfiaveis &operator=(const CertificadosConfiaveis &) = delete;

    const TestCertificates &Certificados() const { return FCertificados; }

private:
    TestCertificates FCertificados;
    QSslConfiguration FOriginal;
};

// A small HTTPS server on 127.0.0.1 for the update check: answers GET
// requests by path from a table, in the thread's own event loop.
class HttpsTestServer {
public:
    struct TResposta {
        int Status = 200;
        QByteArray Corpo;
        // The request is never answered.
        bool Silencio = false;
        // Sent without Content-Length: the body ends when the connection closes.
        bool SemTamanho = false;
    };

    explicit HttpsTestServer(const TestCertificates &certificados);
    ~HttpsTestServer();
    HttpsTestServer(const HttpsTestServer &) = delete;
    HttpsTestServer &operator=(const HttpsTestServer &) = delete;

    // A path without an answer gets 404.
    void Responder(const QString &caminho, TResposta resposta);
    // Runs when a request for the path arrives, before it is answered.
    void AoPedir(const QString &caminho, std::function<void()> acao);

    // "127.0.0.1:port", as the configuration names the update server.
    QString Servidor() const;
    // The paths requested, in order.
    const QStringList &Pedidos() const { return FPedidos; }

private:
    void Atender(QTcpSocket *socket, const QString &caminho);

    QSslServer FServidor;
    std::map<QString, TResposta> FRespostas;
    std::map<QString, std::function<void()>> FAcoes;
    QStringList FPedidos;
};
