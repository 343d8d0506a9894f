#pragma once

#include "Domain/Model/PlatformExceptions.h"

// A file operation the system refused, with the system's error number, so
// that a caller can tell a full disk or a read-only file system from other
// causes.
class EFalhaDeArquivo : public EInOutError {
public:
    EFalhaDeArquivo(const QString &message, int erro) : EInOutError(message), FErro(erro) {}

    // The errno value of the failed call.
    int Erro() const { return FErro; }

private:
    int FErro;
};
