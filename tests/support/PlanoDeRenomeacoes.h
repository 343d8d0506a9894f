#pragma once

#include <functional>
#include <map>

// Every rename of an executable that links this passes through here: its
// rename and renameat2 stand in for the C library's (the only two that the
// libraries here call), so that the journal's writes, the moves of a
// restore, the trash's and the configuration's saves can be made to fail or
// stopped at a chosen one. While a plan lives, renames are counted from 1;
// without one, every rename passes untouched. One plan at a time.
class PlanoDeRenomeacoes {
public:
    PlanoDeRenomeacoes();
    ~PlanoDeRenomeacoes();
    PlanoDeRenomeacoes(const PlanoDeRenomeacoes &) = delete;
    PlanoDeRenomeacoes &operator=(const PlanoDeRenomeacoes &) = delete;

    // The nth rename fails with erro in errno, touching nothing.
    void Falhar(int n, int erro);
    // Just before the nth rename, acao runs (raising SIGKILL, for one).
    void Antes(int n, std::function<void()> acao);
    // The renames counted so far.
    int Contadas() const;

    // Counts a rename; -1 with errno set when it is planned to fail.
    // Called by the stand-ins only.
    static int Passar();

private:
    int FContadas = 0;
    std::map<int, int> FFalhas;
    std::map<int, std::function<void()>> FAcoes;
};
