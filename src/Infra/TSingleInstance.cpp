#include "Infra/TSingleInstance.h"

#include <utility>

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>
#include <QThread>

#include "Domain/Model/AppExceptions.h"
#include "Domain/Model/PlatformExceptions.h"

namespace {

const QByteArray kPedidoDeRaise = QByteArrayLiteral("raise\n");
const int kTimeoutMs = 3000;
const unsigned long kPausaMs = 50;

// One name per program folder, so that two installations can run side by side.
QString NomeDaInstancia(const QString &programFolder) {
    const QString pasta = QFileInfo(programFolder).canonicalFilePath();
    const QByteArray hash = QCryptographicHash::hash(
        (pasta.isEmpty() ? programFolder : pasta).toUtf8(), QCryptographicHash::Sha256);
    return QStringLiteral("wumo-") + QString::fromLatin1(hash.toHex().left(16));
}

} // namespace

TSingleInstance::TSingleInstance(const QString &programFolder, QString runtimeFolder)
    : FProgramFolder(programFolder), FRuntimeFolder(std::move(runtimeFolder)),
      FName(NomeDaInstancia(programFolder)) {
}

TSingleInstance::~TSingleInstance() = default;

QString TSingleInstance::RuntimeFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
}

bool TSingleInstance::Acquire(std::function<void()> onRaiseRequested) {
    // In the program folder, so that every user and session sees it.
    auto lock =
        std::make_unique<QLockFile>(QDir(FProgramFolder).filePath(QStringLiteral(".wumo.lock")));
    // A lock left by a process that no longer runs is taken over; a live
    // one is never considered stale by its age.
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0)) {
        if (lock->error() != QLockFile::LockFailedError)
            throw EInOutError(QStringLiteral("Não foi possível criar o arquivo de trava em [%1].")
                                  .arg(FProgramFolder));
        if (!AskToRaise())
            throw EAppBusinessException(
                QStringLiteral("O Wumo já está aberto nesta pasta por outro usuário ou sessão."));
        return false;
    }
    if (!QDir(FRuntimeFolder).mkpath(QStringLiteral(".")))
        throw EInOutError(
            QStringLiteral("Não foi possível criar a pasta [%1].").arg(FRuntimeFolder));
    FLock = std::move(lock);
    FOnRaiseRequested = std::move(onRaiseRequested);
    Listen();
    return true;
}

void TSingleInstance::Listen() {
    const QString endereco = QDir(FRuntimeFolder).filePath(FName + QStringLiteral(".socket"));
    // The lock is ours, so a socket file left there belongs to a dead instance.
    QLocalServer::removeServer(endereco);
    FServer = std::make_unique<QLocalServer>();
    FServer->setSocketOptions(QLocalServer::UserAccessOption);
    if (!FServer->listen(endereco))
        throw EInOutError(QStringLiteral("Não foi possível abrir o canal [%1]: %2")
                              .arg(endereco, FServer->errorString()));
    QObject::connect(FServer.get(), &QLocalServer::newConnection, FServer.get(), [this] {
        while (QLocalSocket *socket = FServer->nextPendingConnection()) {
            QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            QObject::connect(socket, &QLocalSocket::readyRead, socket, [this, socket] {
                if (socket->readAll().contains(kPedidoDeRaise.trimmed()) && FOnRaiseRequested)
                    FOnRaiseRequested();
            });
        }
    });
}

bool TSingleInstance::AskToRaise() const {
    QLocalSocket socket;
    const QString endereco = QDir(FRuntimeFolder).filePath(FName + QStringLiteral(".socket"));
    // The running instance listens right after taking the lock; until the
    // time-out it may still be starting.
    const QDeadlineTimer prazo(kTimeoutMs);
    for (;;) {
        socket.connectToServer(endereco);
        if (socket.waitForConnected(static_cast<int>(prazo.remainingTime())))
            break;
        if (prazo.hasExpired())
            return false;
        socket.abort();
        QThread::msleep(kPausaMs);
    }
    socket.write(kPedidoDeRaise);
    socket.waitForBytesWritten(kTimeoutMs);
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(kTimeoutMs);
    return true;
}
