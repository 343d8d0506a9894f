#pragma once

#include <string>

#include <QString>

// Every write of an executable that links this to a file passes through
// here: its write, fsync and fdatasync stand in for the C library's (the
// calls with which Qt's file engine writes a file and puts it on disk, and
// the sync that ConfirmarGravacao adds), so that a test can make the writes
// into one folder fail as on a full disk or a failing device. While a plan
// lives, its calls on a file under its folder fail with its errno, touching
// nothing; any other call, and every call without a plan, passes untouched.
// One plan at a time.
class PlanoDeEscritas {
public:
    // The calls a plan refuses: those that write, or those that put what was
    // written on disk.
    enum TChamadas { Escritas, Sincronizacoes };

    // pasta must exist; raises std::logic_error when it does not or when
    // another plan lives.
    PlanoDeEscritas(const QString &pasta, int erro, TChamadas chamadas);
    ~PlanoDeEscritas();
    PlanoDeEscritas(const PlanoDeEscritas &) = delete;
    PlanoDeEscritas &operator=(const PlanoDeEscritas &) = delete;

    // How many calls the plan refused so far.
    int Recusadas() const;

    // -1 with errno set when the call on fd is planned to fail, 0 otherwise.
    // Called by the stand-ins only.
    static int Passar(int fd, TChamadas chamada);

private:
    // The folder's canonical path with a final '/', as /proc names files.
    std::string FPasta;
    int FErro;
    TChamadas FChamadas;
    int FRecusadas = 0;
};
