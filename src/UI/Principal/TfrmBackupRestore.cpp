/*
 * Shows a borderless tool window with a message and a 0–100 progress bar while a back-up or
 * restore runs, and parents the file dialogs that operation opens. The constructor builds a white
 * panel inside a four-pixel frame painted in the background colour. Mostrar sets a wait cursor,
 * centres the window on the main window's screen and shows it. SetMensagem and SetProgresso update
 * their widget and repaint at once. Fechar hides the window and undoes the cursor, and
 * FCursorOcupado makes each override pair with exactly one restore, including when the destructor
 * calls Fechar.
 */
#include "UI/Principal/TfrmBackupRestore.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>

#include "UI/Comum/TQtFileDialogs.h"

namespace {

// Background colour 0xDDDBCF in the platform's 0x00BBGGRR order.
const QColor kFundo(0xCF, 0xDB, 0xDD);

// Repaints what changed; user input waits until the operation ends.
void Pintar() { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }

} // namespace

// The form has no Qt parent, so whoever creates it owns it. The label and the bar are created
// without a parent and are reparented to the panel when the layout takes them.
TfrmBackupRestore::TfrmBackupRestore(QWidget *principal)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint), FPrincipal(principal),
      FLabelMsg(new QLabel(QStringLiteral("Aguarde até que o backup/restore seja concluído..."))),
      FProgressBar(new QProgressBar) {
    setObjectName(QStringLiteral("frmBackupRestore"));
    setAutoFillBackground(true);
    QPalette fundo = palette();
    fundo.setColor(QPalette::Window, kFundo);
    setPalette(fundo);

    auto *painel = new QFrame(this);
    painel->setAutoFillBackground(true);
    QPalette branco = painel->palette();
    branco.setColor(QPalette::Window, Qt::white);
    painel->setPalette(branco);

    FLabelMsg->setObjectName(QStringLiteral("labelMsg"));
    FProgressBar->setObjectName(QStringLiteral("progressBar"));
    FProgressBar->setRange(0, 100);
    FProgressBar->setValue(0);

    auto *conteudo = new QVBoxLayout(painel);
    conteudo->addWidget(FLabelMsg);
    conteudo->addStretch();
    conteudo->addWidget(FProgressBar);
    auto *moldura = new QVBoxLayout(this);
    moldura->setContentsMargins(4, 4, 4, 4);
    moldura->addWidget(painel);
    // The size is set here because Mostrar centres the window using rect(), which must already
    // hold the final size.
    resize(460, 110);
}

// If the form is destroyed while still shown, for example when the operation throws, this still
// hides it and gives the cursor back.
TfrmBackupRestore::~TfrmBackupRestore() { Fechar(); }

bool TfrmBackupRestore::TemFormularioPrincipal() const { return !FPrincipal.isNull(); }

void TfrmBackupRestore::HabilitarFormularioPrincipal(bool habilitar) {
    if (FPrincipal)
        FPrincipal->setEnabled(habilitar);
}

void TfrmBackupRestore::Mostrar() {
    // Override cursors stack in QApplication, so a second Mostrar must not push another one that
    // Fechar would never pop.
    if (!FCursorOcupado) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        FCursorOcupado = true;
    }
    // On an available area of 1920x1040 the centre is (959,519), and a 460x110 rect has its centre
    // at (229,54), so the window moves to (730,465).
    const QRect tela = (FPrincipal ? FPrincipal->screen() : screen())->availableGeometry();
    move(tela.center() - rect().center());
    show();
    raise();
    Pintar();
}

void TfrmBackupRestore::Fechar() {
    hide();
    if (FCursorOcupado) {
        QApplication::restoreOverrideCursor();
        FCursorOcupado = false;
    }
}

void TfrmBackupRestore::SetMensagem(const QString &mensagem) {
    FLabelMsg->setText(mensagem);
    Pintar();
}

// The range is 0 to 100, and QProgressBar keeps its current value when given one outside that
// range.
void TfrmBackupRestore::SetProgresso(int percentual) {
    FProgressBar->setValue(percentual);
    Pintar();
}

std::optional<QString> TfrmBackupRestore::SaveFileName(const QString &title, const QString &folder,
                                                       const QString &proposedName, const QString &filter,
                                                       const QString &defaultSuffix) {
    // A helper is built for each call with this form, so the dialog goes with the progress window
    // and not with the main window the operation disabled.
    return TQtFileDialogs(this).SaveFileName(title, folder, proposedName, filter, defaultSuffix);
}

std::optional<QString> TfrmBackupRestore::OpenFileName(const QString &title, const QString &folder,
                                                       const QString &filter, const QString &defaultSuffix) {
    return TQtFileDialogs(this).OpenFileName(title, folder, filter, defaultSuffix);
}
