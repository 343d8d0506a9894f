#pragma once

#include <signal.h>
#include <sys/resource.h>

#include <QString>

// While it lives, no file of the process may grow past `bytes` bytes
// (RLIMIT_FSIZE): a write beyond the limit fails with EFBIG, as a write on a
// full disk fails, so a test can make a real write fail at a chosen size.
// SIGXFSZ, which the kernel also sends on such a write and which would end
// the test, is ignored meanwhile. Both are restored at the end. Raises
// std::runtime_error when either cannot be set.
class LimiteDeTamanhoDeArquivo {
public:
    explicit LimiteDeTamanhoDeArquivo(rlim_t bytes);
    ~LimiteDeTamanhoDeArquivo();
    LimiteDeTamanhoDeArquivo(const LimiteDeTamanhoDeArquivo &) = delete;
    LimiteDeTamanhoDeArquivo &operator=(const LimiteDeTamanhoDeArquivo &) = delete;

    // The system's text for a write the limit refused, as Qt reports it.
    static QString Motivo();

private:
    struct sigaction FSinalAnterior {};
    rlimit FLimiteAnterior{};
};
