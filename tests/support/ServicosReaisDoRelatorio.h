#pragma once

#include <memory>

#include "FakeLogger.h"
#include "FakeServiceFactory.h"
#include "TempDatabase.h"
#include "TempProgramFolder.h"

class IConnection;
class TCandidato;
class TDAOFacade;

// The services the report asks for, the real ones: the evaluation service
// over a main database made by the real migration, and the norm
// classification service over the demonstration norm database the build
// makes, behind a factory as the forms see them.
struct ServicosReaisDoRelatorio {
    explicit ServicosReaisDoRelatorio(const QString &normas);
    ~ServicosReaisDoRelatorio();

    // Stores the candidate's whole tree and loads it back: the evaluation
    // as a report of a stored evaluation finds it.
    std::unique_ptr<TCandidato> Guardar(TCandidato &candidato);

    TempDatabase Db;
    TempProgramFolder Pasta;
    std::shared_ptr<TDAOFacade> Facade;
    std::shared_ptr<IConnection> Normas;
    std::shared_ptr<FakeLogger> Logger = std::make_shared<FakeLogger>();
    std::shared_ptr<FakeServiceFactory> Factory = std::make_shared<FakeServiceFactory>();
};
