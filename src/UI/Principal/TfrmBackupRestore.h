#pragma once

#include <QPointer>
#include <QWidget>

#include "Infra/IFileDialogs.h"
#include "Infra/IFormularioProgresso.h"

class QLabel;
class QProgressBar;

// The progress form of back-up and restore: a borderless window centred on
// the screen with a message ("labelMsg") and a progress bar ("progressBar"),
// and the owner of the file dialogs the operation asks. It is a window of its
// own, not a child of the main window, so that disabling the main window
// for the operation leaves it and its dialogs usable.
class TfrmBackupRestore final : public QWidget, public IFormularioProgresso, public IFileDialogs {
public:
    // principal: the main window the operation disables; may be null.
    explicit TfrmBackupRestore(QWidget *principal);
    ~TfrmBackupRestore() override;

    bool TemFormularioPrincipal() const override;
    void HabilitarFormularioPrincipal(bool habilitar) override;
    void Mostrar() override;
    void Fechar() override;
    void SetMensagem(const QString &mensagem) override;
    void SetProgresso(int percentual) override;

    std::optional<QString> SaveFileName(const QString &title, const QString &folder, const QString &proposedName,
                                        const QString &filter, const QString &defaultSuffix) override;
    std::optional<QString> OpenFileName(const QString &title, const QString &folder, const QString &filter,
                                        const QString &defaultSuffix) override;

private:
    QPointer<QWidget> FPrincipal;
    QLabel *FLabelMsg;
    QProgressBar *FProgressBar;
    bool FCursorOcupado = false;
};
