#pragma once

#include <memory>

#include <QString>
#include <QTemporaryDir>

#include "FakeFileDialogs.h"
#include "FakeFormularioProgresso.h"
#include "FakeLogger.h"
#include "FakeMessageBox.h"
#include "TempProgramFolder.h"

class IFormularioProgresso;
class IOperacoesDeArquivo;
class TConfiguracaoINIFileService;
class TDAOConnectionWithMigration;
class TUtilityService;

// A program folder with its configuration, an evaluations folder "Avaliacoes"
// holding two images and a sub-folder, and the main database "Wumo.dat" made
// by the real migration, open through a real migrating connection; beside it
// a folder of its own for archives. Back-ups run over it as the main window
// runs them, their boxes shown in the message box given.
class ProgramaComDados {
public:
    explicit ProgramaComDados(
        std::shared_ptr<FakeMessageBox> mensagens = std::make_shared<FakeMessageBox>());
    ~ProgramaComDados();
    ProgramaComDados(const ProgramaComDados &) = delete;
    ProgramaComDados &operator=(const ProgramaComDados &) = delete;

    // A back-up into arquivo through the file operations given (the
    // system's own when none), its progress shown in Progresso().
    void Backup(const QString &arquivo, std::shared_ptr<IOperacoesDeArquivo> operacoes = nullptr);
    void Backup(const QString &arquivo, IFormularioProgresso &progresso,
                std::shared_ptr<IOperacoesDeArquivo> operacoes = nullptr);

    const TempProgramFolder &Pasta() const { return FPasta; }
    // The folder for archives, outside the program folder.
    QString Fora() const { return FFora.path(); }
    QString Fora(const QString &nome) const { return FFora.filePath(nome); }
    FakeMessageBox &Mensagens() const { return *FMensagens; }
    FakeLogger &Logger() const { return *FLogger; }
    const std::shared_ptr<FakeLogger> &LoggerCompartilhado() const { return FLogger; }
    FakeFileDialogs &Dialogos() { return FDialogos; }
    FakeFormularioProgresso &Progresso() { return FProgresso; }
    const std::shared_ptr<TConfiguracaoINIFileService> &Configuracao() const { return FConfiguracao; }
    const std::shared_ptr<TDAOConnectionWithMigration> &Conexao() const { return FConexao; }
    const std::shared_ptr<TUtilityService> &Utility() const { return FUtility; }
    // The text of the last box shown; empty when none was.
    QString UltimaCaixa() const;

private:
    TempProgramFolder FPasta;
    QTemporaryDir FFora;
    std::shared_ptr<FakeMessageBox> FMensagens;
    std::shared_ptr<FakeLogger> FLogger = std::make_shared<FakeLogger>();
    FakeFileDialogs FDialogos;
    FakeFormularioProgresso FProgresso;
    std::shared_ptr<TConfiguracaoINIFileService> FConfiguracao;
    std::shared_ptr<TDAOConnectionWithMigration> FConexao;
    std::shared_ptr<TUtilityService> FUtility;
};
