/*
 * rename and renameat2 are replaced here. While a plan lives, every call is counted from 1 and may
 * run a planned action, then fail with a planned errno. Without a plan, calls go straight to the
 * real functions. Actions and failures are keyed by the call's number, and the lock guards the
 * plan and its maps.
 */
#include "PlanoDeRenomeacoes.h"

#include <cerrno>
#include <cstdio>
#include <mutex>
#include <stdexcept>
#include <utility>

#include <dlfcn.h>

namespace {

// Renames may come from any thread.
std::mutex gTrava;
PlanoDeRenomeacoes *gPlano = nullptr;

} // namespace

PlanoDeRenomeacoes::PlanoDeRenomeacoes() {
    const std::lock_guard trava(gTrava);
    if (gPlano != nullptr)
        throw std::logic_error("Já há um plano de renomeações.");
    gPlano = this;
}

PlanoDeRenomeacoes::~PlanoDeRenomeacoes() {
    const std::lock_guard trava(gTrava);
    gPlano = nullptr;
}

void PlanoDeRenomeacoes::Falhar(int n, int erro) {
    const std::lock_guard trava(gTrava);
    // Setting the same number again replaces the earlier errno, and an erro of 0 lets that call
    // pass.
    FFalhas[n] = erro;
}

void PlanoDeRenomeacoes::Antes(int n, std::function<void()> acao) {
    const std::lock_guard trava(gTrava);
    FAcoes[n] = std::move(acao);
}

int PlanoDeRenomeacoes::Contadas() const {
    const std::lock_guard trava(gTrava);
    return FContadas;
}

int PlanoDeRenomeacoes::Passar() {
    std::function<void()> acao;
    int erro = 0;
    {
        const std::lock_guard trava(gTrava);
        if (gPlano == nullptr)
            return 0;
        const int n = ++gPlano->FContadas;
        if (const auto item = gPlano->FAcoes.find(n); item != gPlano->FAcoes.end())
            acao = item->second;
        if (const auto item = gPlano->FFalhas.find(n); item != gPlano->FFalhas.end())
            erro = item->second;
    }
    // Outside the lock: the action may rename, or never return.
    if (acao)
        acao();
    if (erro == 0)
        return 0;
    errno = erro;
    return -1;
}

extern "C" int rename(const char *de, const char *para) noexcept {
    static const auto real =
        reinterpret_cast<int (*)(const char *, const char *)>(dlsym(RTLD_NEXT, "rename"));
    return PlanoDeRenomeacoes::Passar() == 0 ? real(de, para) : -1;
}

extern "C" int renameat2(int dirDe, const char *de, int dirPara, const char *para,
                         unsigned int flags) noexcept {
    static const auto real =
        reinterpret_cast<int (*)(int, const char *, int, const char *, unsigned int)>(
            dlsym(RTLD_NEXT, "renameat2"));
    return PlanoDeRenomeacoes::Passar() == 0 ? real(dirDe, de, dirPara, para, flags) : -1;
}
