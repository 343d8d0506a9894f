#pragma once

#include <memory>

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "FakeLogger.h"
#include "FakeServiceFactory.h"
#include "Infra/Repository/TDAOConnectionWithMigration.h"
#include "Infra/Repository/TDAOFacade.h"
#include "Infra/TConfiguracaoINIFileService.h"
#include "TempDatabase.h"
#include "TempProgramFolder.h"

class AppContainer;
class IConnection;
class IgnoringHost;
class TCandidato;

// The program's real services for tests, made by the composition root: a
// main database made by the real migration and connected, the facade over
// it, a program folder whose configuration names the empty evaluations folder
// "Avaliacoes", a recording logger, and the services over them in a
// FakeServiceFactory, where a test may put another in place of one
// (candidates, evaluations, sheets with the real stroke detector,
// configuration, scanners and, given a norm database, the norm
// classification).
class RealServices {
public:
    struct Opcoes {
        // Further lines of the configuration file, after the line of section
        // "Geral" that names the evaluations folder: more keys, more sections.
        QByteArray Geral{};
        // The norm-table database the classification reads; none when empty.
        QString Normas{};
    };

    RealServices();
    explicit RealServices(const Opcoes &opcoes);
    ~RealServices();
    RealServices(const RealServices &) = delete;
    RealServices &operator=(const RealServices &) = delete;

    // The full path of a file of the evaluations folder.
    QString Imagem(const QString &nome) const;
    // The entries of the evaluations folder with a digest of their contents.
    QStringList Imagens() const;
    // What the sqlite3 command prints for sql on the database, trimmed.
    QString Sql(const QString &sql) const;
    // The whole database as SQL text.
    QString Dump() const;

    // A new candidate with its new evaluation, from the candidate service.
    std::unique_ptr<TCandidato> NovoCandidato() const;
    // The candidate's tree as stored, loaded afresh.
    std::unique_ptr<TCandidato> Relido(const TCandidato &candidato) const;
    // Stores the candidate's whole tree through the facade and loads it
    // back, as a stored evaluation is found.
    std::unique_ptr<TCandidato> Guardar(TCandidato &candidato) const;
    // The configuration as a new run of the program would read it.
    std::unique_ptr<TConfiguracaoINIFileService> ConfiguracaoRelida() const;

    TempDatabase Db;
    TempProgramFolder Pasta;
    std::shared_ptr<FakeLogger> Logger = std::make_shared<FakeLogger>();
    std::shared_ptr<TDAOConnectionWithMigration> Connection;
    std::shared_ptr<TDAOFacade> Facade;
    std::shared_ptr<TConfiguracaoINIFileService> Configuracao;
    std::shared_ptr<IConnection> Normas;
    std::shared_ptr<FakeServiceFactory> Factory = std::make_shared<FakeServiceFactory>();

private:
    std::unique_ptr<IgnoringHost> FHost;
    std::unique_ptr<AppContainer> FContainer;
};
