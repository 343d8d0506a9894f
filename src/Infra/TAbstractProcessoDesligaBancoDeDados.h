#pragma once

#include <optional>

#include <QString>

#include "Infra/TAbstractProcesso.h"

// A long operation that runs with the main database closed; the database is
// opened again afterwards (which brings its schema to the required version),
// after a success or a failure alike, unless the operation gives a reason to
// leave it closed.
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
    void AbrirBancoDeDados();
};
