#pragma once

#include "Infra/TAbstractProcesso.h"

// A long operation that runs with the main database closed; the database is
// opened again afterwards in every case (which brings its schema to the
// required version).
class TAbstractProcessoDesligaBancoDeDados : public TAbstractProcesso {
public:
    using TAbstractProcesso::TAbstractProcesso;

    // A failure to open the database again is raised in place of any
    // failure of the run.
    void Executar() override;
};
