#pragma once

#include <QString>

class IOperacoesDeArquivo;

// The subfolder of the evaluations folder where image files that no sheet
// names are kept instead of being deleted; back-ups take only the files
// directly in the evaluations folder, not this one.
inline const QString kPastaRecuperadas = QStringLiteral("Recuperadas");

// What a deleted sheet's image has after its own name while the deletion
// waits for its transaction to end; the start-up recoveries look for it.
inline const QString kSufixoExcluindo = QStringLiteral(".excluindo");

// True for a name the program gives a sheet image: "F<sheet> - S<sequence>.jpg"
// or "L<lot> F<sheet> - S<sequence>.jpg", the numbers with their leading zeros.
bool NomeDeImagemDeFolha(const QString &nome);

// Moves the file into the subfolder "Recuperadas" beside it (made when
// missing), under nome (its own name when empty) or, when that is taken, with
// " (2)", " (3)"... before the extensions. Returns the new path; raises
// EFalhaDeArquivo when the file cannot be moved.
QString MoverParaRecuperadas(IOperacoesDeArquivo &operacoes, const QString &arquivo,
                             const QString &nome = {});
