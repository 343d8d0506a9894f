#pragma once

#include <memory>

#include <QString>
#include <QStringList>

class TCandidato;

// A candidate whose evaluation is complete: valid data, one sheet with its
// three margins, the five intervals with strokes, the fourteen answers and
// the total of hooks.
std::unique_ptr<TCandidato> CandidatoCompleto(const QString &nome, int numeroFolha = 0);

// Every entity of the tree, live and waiting for deletion, one line each with
// its path, key, dirty flag and content; sorted, so that trees loaded in
// another order compare equal.
QStringList Descrever(const TCandidato &candidato);
