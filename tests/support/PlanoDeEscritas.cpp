/*
 * The write, fsync and fdatasync defined here take the place of the C library's and look up the
 * real functions with dlsym(RTLD_NEXT). Each call asks Passar, which refuses it only while a plan
 * lives, the plan's kind matches the call and the descriptor's file lies under the plan's folder.
 * A refused call sets errno and returns -1 without reaching the real function.
 */
#include "PlanoDeEscritas.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <mutex>
#include <stdexcept>
#include <string_view>

#include <dlfcn.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>

namespace {

// Writes come from any thread, and nearly all of them while no plan lives:
// those pass on the flag alone, without taking the lock.
std::mutex gTrava;
std::atomic<bool> gHaPlano = false;
PlanoDeEscritas *gPlano = nullptr;

// Whether the file open on fd lies under pasta. A file made without a name
// (O_TMPFILE, as QSaveFile makes them) is named in its folder too.
bool SobAPasta(int fd, const std::string &pasta) {
    char link[32];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    char caminho[PATH_MAX];
    // readlink may change errno, so errno is saved and restored and a call that passes leaves the
    // caller's errno as it was.
    const int erro = errno;
    const ssize_t tamanho = readlink(link, caminho, sizeof caminho);
    errno = erro;
    // readlink adds no terminating null, so the returned length bounds the view. The prefix
    // carries the trailing '/', so a sibling folder such as pasta2 does not match pasta.
    return tamanho > 0 &&
           std::string_view(caminho, static_cast<std::size_t>(tamanho)).starts_with(pasta);
}

template <typename F> F Real(const char *nome) {
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, nome));
}

} // namespace

PlanoDeEscritas::PlanoDeEscritas(const QString &pasta, int erro, TChamadas chamadas)
    : FErro(erro), FChamadas(chamadas) {
    const QString canonica = QFileInfo(pasta).canonicalFilePath();
    if (canonica.isEmpty())
        throw std::logic_error("A pasta do plano de escritas não existe.");
    FPasta = QFile::encodeName(canonica).toStdString() + '/';
    const std::lock_guard trava(gTrava);
    if (gPlano != nullptr)
        throw std::logic_error("Já há um plano de escritas.");
    gPlano = this;
    gHaPlano = true;
}

PlanoDeEscritas::~PlanoDeEscritas() {
    const std::lock_guard trava(gTrava);
    gHaPlano = false;
    gPlano = nullptr;
}

int PlanoDeEscritas::Recusadas() const {
    const std::lock_guard trava(gTrava);
    return FRecusadas;
}

int PlanoDeEscritas::Passar(int fd, TChamadas chamada) {
    // The atomic flag is read without the lock. The check under the lock below is still needed,
    // because the plan may end in between.
    if (!gHaPlano)
        return 0;
    const std::lock_guard trava(gTrava);
    if (gPlano == nullptr || gPlano->FChamadas != chamada || !SobAPasta(fd, gPlano->FPasta))
        return 0;
    ++gPlano->FRecusadas;
    errno = gPlano->FErro;
    return -1;
}

extern "C" ssize_t write(int fd, const void *dados, size_t tamanho) {
    // The real function is looked up once, on the first call.
    static const auto real = Real<ssize_t (*)(int, const void *, size_t)>("write");
    return PlanoDeEscritas::Passar(fd, PlanoDeEscritas::Escritas) == 0 ? real(fd, dados, tamanho)
                                                                       : -1;
}

extern "C" int fsync(int fd) {
    static const auto real = Real<int (*)(int)>("fsync");
    return PlanoDeEscritas::Passar(fd, PlanoDeEscritas::Sincronizacoes) == 0 ? real(fd) : -1;
}

extern "C" int fdatasync(int fd) {
    static const auto real = Real<int (*)(int)>("fdatasync");
    return PlanoDeEscritas::Passar(fd, PlanoDeEscritas::Sincronizacoes) == 0 ? real(fd) : -1;
}
