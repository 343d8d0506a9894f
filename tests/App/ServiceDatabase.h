#pragma once

#include <memory>

#include <QString>
#include <QStringList>

#include "FakeLogger.h"
#include "Infra/Repository/TDAOConnectionWithMigration.h"
#include "Infra/Repository/TDAOFacade.h"
#include "Infra/TConfiguracaoINIFileService.h"
#include "TempDatabase.h"
#include "TempProgramFolder.h"

class TCandidato;

// What the tests of the services over the main database stand on: a database
// made by the real migration and connected, the facade over it, and a program
// folder whose evaluations folder "Avaliacoes" holds the sheet images.
struct ServiceDatabase {
    ServiceDatabase();
    ~ServiceDatabase();

    // The full path of an image of the evaluations folder.
    QString Imagem(const QString &nome) const;
    // The entries of the evaluations folder with a digest of their contents.
    QStringList Imagens() const;
    // The whole database as SQL text.
    QString Dump() const;

    TempDatabase Db;
    TempProgramFolder Pasta;
    std::shared_ptr<TDAOConnectionWithMigration> Connection;
    std::shared_ptr<TDAOFacade> Facade;
    std::shared_ptr<TConfiguracaoINIFileService> Configuracao;
    std::shared_ptr<FakeLogger> Logger = std::make_shared<FakeLogger>();
};

// A candidate whose evaluation is complete: valid data, one sheet with its
// three margins, the five intervals with strokes, the fourteen answers and
// the total of hooks.
std::unique_ptr<TCandidato> CandidatoCompleto(const QString &nome, int numeroFolha = 0);

// Every entity of the tree, live and waiting for deletion, one line each with
// its path, key, dirty flag and content; sorted, so that trees loaded in
// another order compare equal.
QStringList Descrever(const TCandidato &candidato);
