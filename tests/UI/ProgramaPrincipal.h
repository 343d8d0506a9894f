#pragma once

#include <memory>

#include <QByteArray>
#include <QString>

#include "FakeLogger.h"
#include "TempProgramFolder.h"

class ICandidatoService;
class IConfiguracaoService;
class IGrupoService;
class IServiceFactory;
class TCandidato;
class TConfiguracao;
class TfrmPrincipal;
struct sqlite3;

// A program folder with its configuration file, an evaluations folder and a
// main database made by the real migration (the root group "Wumo" with key
// 1 and the two demonstration evaluations "Exemplo 1" and "Exemplo 2"), and
// the real services over them, for the tests of the main window.
class ProgramaPrincipal {
public:
    // The configuration file is the given text after the lines that name the
    // evaluations folder and the database.
    explicit ProgramaPrincipal(const QByteArray &configuracao = {});
    ~ProgramaPrincipal();
    ProgramaPrincipal(const ProgramaPrincipal &) = delete;
    ProgramaPrincipal &operator=(const ProgramaPrincipal &) = delete;

    std::shared_ptr<IServiceFactory> Factory() const;
    const TempProgramFolder &Pasta() const { return FPasta; }
    FakeLogger &Logger() const;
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
    TempProgramFolder FPasta;
    struct TServicos;
    std::unique_ptr<TServicos> FServicos;
};
