/*
 * The constructor first ignores SIGXFSZ and saves the old action, then lowers only the soft
 * file-size limit and keeps the hard one. If the limit cannot be set, the old action is restored
 * before it throws. The destructor restores both.
 */
#include "LimiteDeTamanhoDeArquivo.h"

#include <cerrno>
#include <cstring>
#include <stdexcept>

LimiteDeTamanhoDeArquivo::LimiteDeTamanhoDeArquivo(rlim_t bytes) {
    struct sigaction ignorar {};
    ignorar.sa_handler = SIG_IGN;
    sigemptyset(&ignorar.sa_mask);
    if (sigaction(SIGXFSZ, &ignorar, &FSinalAnterior) != 0)
        throw std::runtime_error("cannot ignore SIGXFSZ");
    rlimit limite{};
    if (getrlimit(RLIMIT_FSIZE, &FLimiteAnterior) == 0) {
        limite = FLimiteAnterior;
        limite.rlim_cur = bytes;
        if (setrlimit(RLIMIT_FSIZE, &limite) == 0)
            return;
    }
    sigaction(SIGXFSZ, &FSinalAnterior, nullptr);
    throw std::runtime_error("cannot limit the file size");
}

// Values the process had a moment ago can always be set again.
LimiteDeTamanhoDeArquivo::~LimiteDeTamanhoDeArquivo() {
    setrlimit(RLIMIT_FSIZE, &FLimiteAnterior);
    sigaction(SIGXFSZ, &FSinalAnterior, nullptr);
}

QString LimiteDeTamanhoDeArquivo::Motivo() {
    // The text is strerror's for EFBIG, so it follows the current locale.
    return QString::fromLocal8Bit(std::strerror(EFBIG));
}
