#pragma once

#include <memory>

#include <QString>

#include "FakeServiceFactory.h"
#include "TempDatabase.h"
#include "TempProgramFolder.h"

class FakeLogger;
class TConfiguracaoINIFileService;
class TDAOConnectionWithMigration;

// The program's real services for form tests: a main database made by the
// real migration and connected, a program folder whose configuration names
// the empty evaluations folder "Avaliacoes", a recording logger, and every
// service the wizard's steps take (candidates, evaluations, sheets,
// configuration, scanners) in a FakeServiceFactory.
class RealServices {
public:
    RealServices();
    ~RealServices();
    RealServices(const RealServices &) = delete;
    RealServices &operator=(const RealServices &) = delete;

    // The full path of a file of the evaluations folder.
    QString Imagem(const QString &nome) const;
    // What the sqlite3 command prints for sql on the database, trimmed.
    QString Sql(const QString &sql) const;

    TempDatabase Db;
    TempProgramFolder Pasta;
    std::shared_ptr<FakeLogger> Logger;
    std::shared_ptr<TDAOConnectionWithMigration> Connection;
    std::shared_ptr<TConfiguracaoINIFileService> Configuracao;
    std::shared_ptr<FakeServiceFactory> Factory = std::make_shared<FakeServiceFactory>();
};
