#pragma once

#include "Domain/Model/PlatformExceptions.h"

// A file that could not be written in place of the one it replaces, which
// stays as it was. The system's reason is kept apart from the message, so
// that a caller can tell the user why in words of its own.
class EFalhaAoGravarArquivo : public EInOutError {
public:
    EFalhaAoGravarArquivo(const QString &arquivo, const QString &motivo)
        : EInOutError(
              QStringLiteral("Não foi possível gravar o arquivo [%1]: %2").arg(arquivo, motivo)),
          FMotivo(motivo) {}

    // The system's reason, such as a full disk.
    const QString &Motivo() const { return FMotivo; }

private:
    QString FMotivo;
};
