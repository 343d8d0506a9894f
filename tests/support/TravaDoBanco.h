#pragma once

#include <chrono>

#include <QProcess>
#include <QString>

// Another program holding a transaction on a database file: a sqlite3
// process that opens it with `inicio` ("BEGIN EXCLUSIVE;" keeps every other
// connection out; "BEGIN; SELECT ..." keeps a read that lets no other
// connection commit). The constructor returns once the transaction holds its
// lock; it is held until Liberar, the destruction, or, when a duration is
// given, until that time has passed, when the process lets it go by itself.
class TravaDoBanco {
public:
    TravaDoBanco(const QString &arquivo, const QString &inicio);
    TravaDoBanco(const QString &arquivo, const QString &inicio, std::chrono::milliseconds duracao);
    ~TravaDoBanco();
    TravaDoBanco(const TravaDoBanco &) = delete;
    TravaDoBanco &operator=(const TravaDoBanco &) = delete;

    // Ends the transaction and the process.
    void Liberar();

private:
    QProcess FProcesso;
    bool FEntradaFechada = false;
};
