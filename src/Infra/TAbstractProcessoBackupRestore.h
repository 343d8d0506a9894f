#pragma once

#include <functional>
#include <memory>

#include <QDate>
#include <QString>

#include "Infra/TAbstractProcessoDesligaBancoDeDados.h"

class IFileDialogs;
class IMessageBox;
class IOperacoesDeArquivo;
class TConfiguracao;

// What back-up and restore share: the archive's name, its check, the file
// dialogs and message boxes, and where the main database and the
// evaluations folder are and under which names the archive holds them.
class TAbstractProcessoBackupRestore : public TAbstractProcessoDesligaBancoDeDados {
public:
    // programFolder: what the archive's entries are relative to; operacoes:
    // the file operations whose order a test follows, the system's own when
    // none is given.
    TAbstractProcessoBackupRestore(IFormularioProgresso &formularioProgresso, IFileDialogs &dialogos,
                                   std::shared_ptr<IMessageBox> mensagens, std::shared_ptr<ILoggerService> logger,
                                   std::shared_ptr<IConfiguracaoService> configuracaoService,
                                   std::shared_ptr<IUtilityService> utilityService, QString programFolder,
                                   std::shared_ptr<IOperacoesDeArquivo> operacoes = nullptr);

    // The archive's full path, once chosen.
    const QString &NomeArquivoBackup() const { return FNomeArquivoBackup; }

    // "Wumo Backup_YYYY_MM_DD.bwumo" for the day given.
    static QString NomePadrao(const QDate &dia);

    static const QString kFiltro;
    static const QString kExtensao;

protected:
    // The main database and the evaluations folder with their names in the
    // archive: the path relative to the program folder for what lies inside
    // it; the file name (the folder name) for what lies outside.
    struct TLocais {
        QString Banco;
        QString EntradaBanco;
        // Without a trailing separator.
        QString Pasta;
        QString EntradaPasta;
    };
    TLocais Locais() const;

    // The extension must be ".bwumo" whatever its case; otherwise a warning
    // box is shown and false answered.
    bool NomeArquivoValido();

    // Applies alterar to the configuration and saves it. A failure is logged
    // as a warning and stops nothing, since the operation itself has
    // succeeded; when the file cannot be written the configuration goes back
    // to what the file holds and the answer says why, for the user: "Não foi
    // possível gravar a configuração. <motivo>". Empty otherwise.
    QString SalvarConfiguracao(const std::function<void(TConfiguracao &)> &alterar);

    // The program folder with its trailing separator.
    QString Base() const;

    IFileDialogs &Dialogos() const { return FDialogos; }
    IMessageBox &Mensagens() const { return *FMensagens; }
    IOperacoesDeArquivo &Operacoes() const { return *FOperacoes; }

    QString FNomeArquivoBackup;

private:
    IFileDialogs &FDialogos;
    std::shared_ptr<IMessageBox> FMensagens;
    QString FProgramFolder;
    std::shared_ptr<IOperacoesDeArquivo> FOperacoes;
};
