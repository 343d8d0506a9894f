#include "HttpsTestServer.h"

#include <stdexcept>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSslConfiguration>
#include <QTcpSocket>
#include <QTemporaryDir>

namespace {

// Waits up to 30 seconds. A timeout, a crash or a nonzero exit raises std::runtime_error with the
// tool's output, so the cause shows in the failing test.
void OpenSsl(const QString &pasta, const QStringList &argumentos) {
    QProcess openssl;
    openssl.setWorkingDirectory(pasta);
    // Merging the channels lets readAll return both stdout and stderr for the error message.
    openssl.setProcessChannelMode(QProcess::MergedChannels);
    openssl.start(QStringLiteral("openssl"), argumentos);
    if (!openssl.waitForFinished(30000) || openssl.exitStatus() != QProcess::NormalExit ||
        openssl.exitCode() != 0)
        throw std::runtime_error("openssl " + argumentos.join(QLatin1Char(' ')).toStdString() +
                                 " failed: " + openssl.readAll().toStdString());
}

QByteArray Ler(const QString &arquivo) {
    QFile file(arquivo);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + arquivo.toStdString());
    return file.readAll();
}

// Only 200 and 404 have real reason phrases; any other code is sent with the word Status as its
// phrase.
QByteArray TextoDoStatus(int status) {
    switch (status) {
    case 200:
        return "OK";
    case 404:
        return "Not Found";
    default:
        return "Status";
    }
}

} // namespace

// FOriginal is captured before the change, so the destructor restores exactly this default. Every
// configuration taken from defaultConfiguration() in between trusts the test CA.
CertificadosConfiaveis::CertificadosConfiaveis()
    : FCertificados(TestCertificates::Make()),
      FOriginal(QSslConfiguration::defaultConfiguration()) {
    QSslConfiguration confiavel = FOriginal;
    confiavel.addCaCertificate(FCertificados.Ca);
    QSslConfiguration::setDefaultConfiguration(confiavel);
}

CertificadosConfiaveis::~CertificadosConfiaveis() {
    QSslConfiguration::setDefaultConfiguration(FOriginal);
}

TestCertificates TestCertificates::Make() {
    // The folder and its key files are removed when dir goes out of scope, after their contents
    // are read into memory.
    const QTemporaryDir dir;
    if (!dir.isValid())
        throw std::runtime_error("cannot create a temporary folder");
    const QString pasta = dir.path();
    // Arguments shared by both key-making steps: an elliptic-curve key on prime256v1, stored
    // without a passphrase (-nodes) so Qt can load it directly.
    const QStringList curva{
        QStringLiteral("-newkey"), QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
        QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes")};
    // Step one: a self-signed CA whose critical extensions allow it to sign certificates.
    OpenSsl(pasta,
            QStringList{QStringLiteral("req"), QStringLiteral("-x509")} + curva +
                QStringList{
                    QStringLiteral("-keyout"), QStringLiteral("ca.key"), QStringLiteral("-out"),
                    QStringLiteral("ca.pem"), QStringLiteral("-days"), QStringLiteral("2"),
                    QStringLiteral("-subj"), QStringLiteral("/CN=Wumo test CA"),
                    QStringLiteral("-addext"), QStringLiteral("basicConstraints=critical,CA:TRUE"),
                    QStringLiteral("-addext"), QStringLiteral("keyUsage=critical,keyCertSign")});
    // Step two: a key and a signing request for the server, named by its address.
    OpenSsl(pasta, QStringList{QStringLiteral("req")} + curva +
                       QStringList{QStringLiteral("-keyout"), QStringLiteral("server.key"),
                                   QStringLiteral("-out"), QStringLiteral("server.csr"),
                                   QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1")});
    QFile extensoes(QDir(pasta).filePath(QStringLiteral("server.ext")));
    if (!extensoes.open(QIODevice::WriteOnly) ||
        extensoes.write("subjectAltName=IP:127.0.0.1\nbasicConstraints=CA:FALSE\n"
                        "extendedKeyUsage=serverAuth\n") < 0)
        throw std::runtime_error("cannot write server.ext");
    // Closed before openssl runs, so the written bytes are on disk when it reads the file.
    extensoes.close();
    // Step three: the CA signs the request; -CAcreateserial creates the serial file that openssl
    // needs beside ca.pem.
    OpenSsl(pasta,
            {QStringLiteral("x509"), QStringLiteral("-req"), QStringLiteral("-in"),
             QStringLiteral("server.csr"), QStringLiteral("-CA"), QStringLiteral("ca.pem"),
             QStringLiteral("-CAkey"), QStringLiteral("ca.key"), QStringLiteral("-CAcreateserial"),
             QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-extfile"),
             QStringLiteral("server.ext"), QStringLiteral("-out"), QStringLiteral("server.pem")});
    TestCertificates certificados;
    certificados.Ca = QSslCertificate(Ler(QDir(pasta).filePath(QStringLiteral("ca.pem"))));
    certificados.Servidor =
        QSslCertificate(Ler(QDir(pasta).filePath(QStringLiteral("server.pem"))));
    // Parsed as an EC key in PEM. Qt yields a null key or certificate when parsing fails, and the
    // check below turns that into an exception.
    certificados.Chave = QSslKey(Ler(QDir(pasta).filePath(QStringLiteral("server.key"))), QSsl::Ec);
    if (certificados.Ca.isNull() || certificados.Servidor.isNull() || certificados.Chave.isNull())
        throw std::runtime_error("openssl made certificates Qt cannot read");
    return certificados;
}

HttpsTestServer::HttpsTestServer(const TestCertificates &certificados) {
    // Starting from the default configuration means that, while a CertificadosConfiaveis lives,
    // the server's configuration includes the test CA too.
    QSslConfiguration configuracao = QSslConfiguration::defaultConfiguration();
    // The server certificate is sent first, then the CA, so a client that trusts the CA can build
    // the chain.
    configuracao.setLocalCertificateChain({certificados.Servidor, certificados.Ca});
    configuracao.setPrivateKey(certificados.Chave);
    configuracao.setPeerVerifyMode(QSslSocket::VerifyNone);
    FServidor.setSslConfiguration(configuracao);
    // Port 0 lets the system choose a free port, which Servidor() reports.
    if (!FServidor.listen(QHostAddress::LocalHost, 0))
        throw std::runtime_error("cannot listen on 127.0.0.1: " +
                                 FServidor.errorString().toStdString());
    // Drains every pending connection per signal; using FServidor as the context ties the lambda's
    // lifetime to the server.
    QObject::connect(&FServidor, &QTcpServer::pendingConnectionAvailable, &FServidor, [this] {
        while (QTcpSocket *socket = FServidor.nextPendingConnection()) {
            QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            QObject::connect(
                socket, &QTcpSocket::readyRead, socket,
                [this, socket, pedido = QByteArray()]() mutable {
                    pedido += socket->readAll();
                    if (!pedido.contains("\r\n\r\n"))
                        return;
                    // For "GET /x HTTP/1.1", splitting on spaces gives GET, /x and HTTP/1.1, so
                    // linha[1] is /x. A line with fewer than two words gives an empty path, and
                    // query strings stay part of the path.
                    const QList<QByteArray> linha = pedido.left(pedido.indexOf("\r\n")).split(' ');
                    pedido.clear();
                    Atender(socket, linha.size() >= 2 ? QString::fromLatin1(linha[1]) : QString());
                });
        }
    });
}

HttpsTestServer::~HttpsTestServer() = default;

void HttpsTestServer::Responder(const QString &caminho, TResposta resposta) {
    // Replaces any earlier answer for exactly the same path.
    FRespostas[caminho] = std::move(resposta);
}

void HttpsTestServer::AoPedir(const QString &caminho, std::function<void()> acao) {
    FAcoes[caminho] = std::move(acao);
}

QString HttpsTestServer::Servidor() const {
    return QStringLiteral("127.0.0.1:%1").arg(FServidor.serverPort());
}

void HttpsTestServer::Atender(QTcpSocket *socket, const QString &caminho) {
    // Every request is recorded, including those answered with 404 or left silent.
    FPedidos.append(caminho);
    // The hook runs before the answer is looked up, so it can call Responder to change the reply
    // to this very request.
    if (const auto acao = FAcoes.find(caminho); acao != FAcoes.end())
        acao->second();
    const auto encontrada = FRespostas.find(caminho);
    // Copied out of the table; unknown paths get 404 with the body "not found".
    const TResposta resposta =
        encontrada != FRespostas.end() ? encontrada->second : TResposta{404, "not found"};
    // Leaves the connection open with nothing written.
    if (resposta.Silencio)
        return;
    QByteArray cabecalho = "HTTP/1.1 " + QByteArray::number(resposta.Status) + ' ' +
                           TextoDoStatus(resposta.Status) +
                           "\r\nContent-Type: text/html; charset=utf-8\r\nConnection: close\r\n";
    // Without Content-Length, the client learns where the body ends only from the close that
    // Connection: close announces.
    if (!resposta.SemTamanho)
        cabecalho += "Content-Length: " + QByteArray::number(resposta.Corpo.size()) + "\r\n";
    socket->write(cabecalho + "\r\n" + resposta.Corpo);
    // The reply is written before the close; the disconnected signal then triggers the socket's
    // deleteLater.
    socket->disconnectFromHost();
}
