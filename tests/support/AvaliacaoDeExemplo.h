#pragma once

#include <memory>

#include <QString>

class TCandidato;

// Evaluations built from geometry alone (no sheet images), for the export
// tests and benchmark.

// A candidate named `nome` whose data, once saved by the candidate service,
// make its evaluation complete: every required field, hooks assessed by
// total count (7), the fourteen qualitative answers the hook analysis asks
// for, and one sheet at 200 dpi with its three margins and, for each
// interval t, `linhasPorTempo` rows of `palosPorLinha` + t - 3 strokes (so
// `palosPorLinha` per row on average), the last row of an interval ending in
// a time mark. `variacao` changes the stroke spacing, sizes and slants, so
// two evaluations measure differently.
std::unique_ptr<TCandidato> NovaAvaliacaoCompleta(const QString &nome, int numeroFolha,
                                                  int variacao, int linhasPorTempo = 1,
                                                  int palosPorLinha = 4);
