#pragma once

#include <exception>
#include <map>
#include <memory>
#include <vector>

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "FakeLogger.h"
#include "FakeMessageBox.h"
#include "Infra/AppContainer.h"
#include "Infra/IExceptionHandlerHost.h"
#include "InstalledProgramFolder.h"

class IOperacoesDeArquivo;

// Paths with the hash of their content ("<pasta>" for a folder), as text so
// that a failure shows them.
using TTree = std::map<QString, QString>;

QString Hash(const QByteArray &bytes);
QString HashDoArquivo(const QString &caminho);
// The user's data in a program folder: the database with what lies beside it
// under its name, and every folder and file in the evaluations folder.
TTree Dados(const QString &pasta);
// The hashes of every file below pasta, sub-folders included.
QStringList HashesDosArquivos(const QString &pasta);
// The sheets the database of a program folder names that its evaluations
// folder lacks.
QStringList FolhasAusentes(const QString &pasta);
QStringList Candidatos(const QString &banco);

// The application object: records how the exception handler ends the program.
class Aplicacao final : public IExceptionHandlerHost {
public:
    void SetExceptionHandler(THandler handler) override;
    void Terminate(int exitCode) override;

    THandler Handler;
    std::vector<int> Saidas;
};

// A run of the program over a program folder as its main runs it up to the
// main window (a restore a crash cut short resolved, then the start-up), and
// the back-up and restore as the main window runs them: a failure that
// escapes goes to the exception handler, which ends the program.
class Execucao {
public:
    explicit Execucao(const QString &pasta,
                      std::shared_ptr<FakeLogger> logger = std::make_shared<FakeLogger>());

    void Backup(const QString &arquivo);
    // Restores arquivo with the renames falhas failing with EIO, through the
    // file operations given (the system's own when none); answers how many
    // renames the restore made.
    int Restaurar(const QString &arquivo, const std::vector<int> &falhas,
                  std::shared_ptr<IOperacoesDeArquivo> operacoes = nullptr);

    // Hands a failure to the exception handler, as the event loop does.
    void Tratar(const std::exception_ptr &falha);

    AppContainer &Programa() { return FPrograma; }
    FakeLogger &Logger() const { return *FLogger; }
    const std::vector<FakeMessageBox::TBox> &Caixas() const { return FMensagens->Boxes(); }
    QString UltimaCaixa() const;
    // Whether the exception handler ended the program.
    bool Encerrado() const { return !FAplicacao.Saidas.empty(); }
    const std::vector<int> &Saidas() const { return FAplicacao.Saidas; }

private:
    QString FPasta;
    std::shared_ptr<FakeLogger> FLogger;
    std::shared_ptr<FakeMessageBox> FMensagens = std::make_shared<FakeMessageBox>();
    Aplicacao FAplicacao;
    AppContainer FPrograma;
};

// An installed program folder holding the user's own evaluations (two, their
// sheets real scans, in place of the demonstration ones), backed up by the
// program into an archive; then later work on one of them, its sheet under a
// new name. A restore that goes wrong must leave the data of either moment,
// whole.
class FailedRestoreTest : public testing::Test {
protected:
    void SetUp() override;

    InstalledProgramFolder FPasta;
    QTemporaryDir FFora;
    QString FArquivo = FFora.filePath(QStringLiteral("copia.bwumo"));
    TTree FRestaurados;
    TTree FAnteriores;
};
