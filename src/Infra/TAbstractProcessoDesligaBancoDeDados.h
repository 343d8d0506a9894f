#pragma once

#include <exception>
#include <optional>

#include <QString>

#include "Infra/TAbstractProcesso.h"

// A long operation that runs with the main database closed; the database is
// opened again afterwards (which brings its schema to the required version),
// after a success or a failure alike, unless the operation gives a reason to
// leave it closed. A run that left no file at the database's path (one that
// failed, or that reported its own failure and ended) does not have it opened
// (that would create a new one): EBancoDeDadosAusente, wrapping the run's
// failure when it raised one, ends the program instead.
class TAbstractProcessoDesligaBancoDeDados : public TAbstractProcesso {
public:
    using TAbstractProcesso::TAbstractProcesso;

    // A failure to open the database again is raised in place of any
    // failure of the run.
    void Executar() override;

protected:
    // Asked once the run is over: why the database must stay closed, logged
    // as an error; none to open it. None by default.
    virtual std::optional<QString> MotivoParaNaoAbrirBancoDeDados() const;

private:
    // falha: the run's failure, or null when it raised none.
    void AbrirBancoDeDados(const std::exception_ptr &falha);
};
