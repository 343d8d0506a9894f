/*
 * Checks the backup/restore progress form: its default message and background colour, and how the
 * main window and the busy cursor behave while it is shown. It also checks the message and
 * progress setters, and what closing undoes. A second case covers a form made without a main
 * window.
 */
#include "UI/Principal/TfrmBackupRestore.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>

#include <gtest/gtest.h>

namespace {

TEST(TfrmBackupRestore, ShowsProgressWithTheBusyCursorWhileTheMainWindowIsDisabled) {
    QWidget principal;
    principal.show();
    TfrmBackupRestore form(&principal);
    auto *mensagem = form.findChild<QLabel *>(QStringLiteral("labelMsg"));
    auto *barra = form.findChild<QProgressBar *>(QStringLiteral("progressBar"));
    ASSERT_NE(nullptr, mensagem);
    ASSERT_NE(nullptr, barra);
    EXPECT_EQ(QStringLiteral("Aguarde até que o backup/restore seja concluído..."), mensagem->text());
    EXPECT_EQ(QColor(0xCF, 0xDB, 0xDD), form.palette().color(QPalette::Window));

    ASSERT_TRUE(form.TemFormularioPrincipal());
    // The main window is disabled before the form is shown, as a caller would do.
    form.HabilitarFormularioPrincipal(false);
    form.Mostrar();
    EXPECT_FALSE(principal.isEnabled());
    // Its own window: usable, with the dialogs it owns, while the main one is not.
    EXPECT_TRUE(form.isEnabled());
    EXPECT_TRUE(form.isVisible());
    // The form is centred on the available area of its screen.
    EXPECT_EQ(form.screen()->availableGeometry().center(), form.geometry().center());
    ASSERT_NE(nullptr, QApplication::overrideCursor());
    EXPECT_EQ(Qt::WaitCursor, QApplication::overrideCursor()->shape());

    form.SetMensagem(QStringLiteral("Aguarde até que a Restauração seja concluída..."));
    form.SetProgresso(40);
    EXPECT_EQ(QStringLiteral("Aguarde até que a Restauração seja concluída..."), mensagem->text());
    EXPECT_EQ(40, barra->value());

    // Closing removes the busy cursor; re-enabling the main window is a separate call.
    form.Fechar();
    form.HabilitarFormularioPrincipal(true);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(nullptr, QApplication::overrideCursor());
    EXPECT_TRUE(principal.isEnabled());
}

TEST(TfrmBackupRestore, WithoutAMainWindowThereIsNoneToDisable) {
    TfrmBackupRestore form(nullptr);
    EXPECT_FALSE(form.TemFormularioPrincipal());
    // Closing a form that was never shown still leaves no override cursor.
    form.Fechar();
    EXPECT_EQ(nullptr, QApplication::overrideCursor());
}

} // namespace
