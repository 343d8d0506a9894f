#pragma once

class TConfiguracao;

// Connecting to a main database file that does not exist creates a new one,
// with the demonstration evaluations. That is refused while the evaluations
// folder holds images of other evaluations (files directly in it named as
// the program names sheet images, or such a name followed by ".excluindo",
// other than the two demonstration sheets): they belong to a database that
// is missing, and a new one would take its place. Raises
// EAppBusinessException saying so and how to go on, or EInOutError when the
// folder cannot be read; does nothing when the file exists.
void RecusarBancoAusente(const TConfiguracao &configuracao);
