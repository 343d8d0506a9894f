#pragma once

#include <map>
#include <memory>

#include <QString>

#include "FakeLogger.h"
#include "InstalledProgramFolder.h"

class AppContainer;
class ICandidatoService;
class IGrupoService;
class IgnoringHost;
class IServiceFactory;
class TCandidato;
class TConfiguracao;
class TfrmPrincipal;
struct sqlite3;

// The program as start-up leaves it, for the tests of the main window: a
// program folder as the build stages it (configuration template, evaluations
// folder, demonstration norm tables), the composition root over it with a
// recording logger, started: the main database made by the real migration
// (the root group "Wumo" with key 1 and the demonstration evaluations
// "Exemplo 1" and "Exemplo 2") and every real service.
class AmbientePrincipal {
public:
    // configuracao: keys of the configuration template given other values.
    explicit AmbientePrincipal(const std::map<QString, QString> &configuracao = {});
    ~AmbientePrincipal();
    AmbientePrincipal(const AmbientePrincipal &) = delete;
    AmbientePrincipal &operator=(const AmbientePrincipal &) = delete;

    std::shared_ptr<IServiceFactory> Factory() const;
    const InstalledProgramFolder &Pasta() const { return FPasta; }
    TConfiguracao &Configuracao() const;
    ICandidatoService &Candidatos() const;
    IGrupoService &Grupos() const;

    // A group saved under pai; its key.
    int NovoGrupo(const QString &nome, int pai) const;
    // The candidate saved with its evaluation filed in grupo; its key.
    int Salvar(TCandidato &candidato, int grupo) const;
    // What the sqlite3 command prints for sql over the main database.
    QString Sql(const QString &sql) const;
    // The main connection's database handle.
    sqlite3 *Banco() const;

    // The main window as start-up makes it, given the factory, at a fixed
    // size, shown and through its first showing.
    std::unique_ptr<TfrmPrincipal> AbrirJanela() const;

private:
    InstalledProgramFolder FPasta;
    std::shared_ptr<FakeLogger> FLogger;
    std::unique_ptr<IgnoringHost> FHost;
    std::unique_ptr<AppContainer> FContainer;
};
