#include "Domain/Model/ConfirmarGravacao.h"

#include <cerrno>
#include <cstring>

#include <unistd.h>

#include <QSaveFile>

QString ConfirmarGravacao(QSaveFile &arquivo) {
    // QSaveFile::commit flushes its buffer and syncs without looking at
    // either result: a buffer that cannot be written (a full disk) still
    // gets the truncated temporary file renamed over the target, and commit
    // reports success. Both are done and checked here first; cancelWriting
    // is not called, as it would replace the reason with its own.
    if (!arquivo.flush() || arquivo.error() != QFileDevice::NoError)
        return arquivo.errorString();
    if (fsync(arquivo.handle()) != 0)
        return QString::fromLocal8Bit(std::strerror(errno));
    if (!arquivo.commit())
        return arquivo.errorString();
    return {};
}
