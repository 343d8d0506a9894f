#include "Domain/Model/ConfirmarGravacao.h"

#include <cerrno>
#include <cstring>

#include <unistd.h>

#include <QSaveFile>

QString ConfirmarGravacao(QSaveFile &arquivo) {
    // QSaveFile::commit flushes its buffer and syncs without looking at
    // either result: a buffer that cannot be written (a full disk) still
    // gets the truncated temporary file renamed over the target, and commit
    // reports success. Both are done and checked here first.
    QString causa;
    if (!arquivo.flush() || arquivo.error() != QFileDevice::NoError)
        causa = arquivo.errorString();
    else if (fsync(arquivo.handle()) != 0)
        causa = QString::fromLocal8Bit(std::strerror(errno));
    else
        return arquivo.commit() ? QString() : arquivo.errorString();
    // Cancelled, the commit discards the temporary file and leaves the target
    // alone. The reason was taken before: cancelWriting puts its own text in
    // its place.
    arquivo.cancelWriting();
    arquivo.commit();
    return causa;
}
