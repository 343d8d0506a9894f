/*
 * Helpers that drive the correction wizard from tests. They find its buttons by object name, read
 * the current page of its stacked widget, step it forward page by page, save screenshots and close
 * it in three ways. Fechar installs a ModalScript before it triggers the close. Each message box
 * the close opens is then recorded and answered while it is still modal, and the records are
 * returned once the close call has come back.
 */
#include "AssistenteDeTeste.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QStackedWidget>
#include <QTest>

#include "ModalScript.h"

#include "UI/Assistente/TfrmAdicionarTeste.h"

QPushButton &BotaoDoAssistente(const TfrmAdicionarTeste &assistente, const char *nome) {
    auto *botao = assistente.findChild<QPushButton *>(QLatin1String(nome));
    // A missing button throws a logic_error that carries its name, so a renamed widget fails the
    // test with a message instead of returning an unusable reference.
    if (botao == nullptr)
        throw std::logic_error(std::string("no button ") + nome);
    return *botao;
}

int PaginaDoAssistente(const TfrmAdicionarTeste &assistente) {
    return assistente.findChild<QStackedWidget *>(QStringLiteral("pgPrincipal"))->currentIndex();
}

void MostrarNaPagina(TfrmAdicionarTeste &assistente, int pagina, const QStringList &erros) {
    assistente.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&assistente));
    for (int i = 0; i < pagina; ++i)
        BotaoDoAssistente(assistente, "btProximo").click();
    ASSERT_EQ(pagina, PaginaDoAssistente(assistente)) << erros.join(QLatin1Char('\n')).toStdString();
}

void SalvarTela(QWidget &widget, const QString &nome) {
    const QString pasta = QStringLiteral(WUMO_SCREENSHOT_DIR);
    ASSERT_TRUE(QDir().mkpath(pasta));
    EXPECT_TRUE(widget.grab().save(pasta + QLatin1Char('/') + nome)) << nome.toStdString();
}

const char *NomeDoFechamento(TFechamento modo) {
    switch (modo) {
    case TFechamento::Cancelar:
        return "CANCELAR";
    case TFechamento::Esc:
        return "Escape";
    case TFechamento::CaixaDeFechar:
        return "close box";
    }
    return "?";
}

QStringList Fechar(TfrmAdicionarTeste &assistente, TFechamento modo, const QString &resposta) {
    QStringList caixas;
    // The handler leaves any dialog that is not a QMessageBox untouched, and it returns 0 on both
    // paths.
    const ModalScript roteiro([&](QDialog &form) {
        auto *caixa = qobject_cast<QMessageBox *>(&form);
        if (caixa == nullptr)
            return 0;
        // The record reads caption, text and default button, joined by '|'. The default button is
        // read before any click, so it is the button Enter would have chosen.
        caixas << caixa->windowTitle() + QLatin1Char('|') + caixa->text() + QLatin1Char('|') +
                      caixa->defaultButton()->text();
        // Only the first button whose caption equals resposta exactly is clicked. If no caption
        // matches, nothing is clicked.
        for (QAbstractButton *botao : caixa->buttons())
            if (botao->text() == resposta) {
                botao->click();
                break;
            }
        return 0;
    });
    switch (modo) {
    case TFechamento::Cancelar:
        BotaoDoAssistente(assistente, "btFechar").click();
        break;
    case TFechamento::Esc: {
        QWidget *foco = assistente.focusWidget();
        // Escape goes to the focused child, the way a user's key press would. It falls back to the
        // wizard itself when nothing inside it has the focus.
        QTest::keyClick(foco != nullptr ? foco : &assistente, Qt::Key_Escape);
        break;
    }
    case TFechamento::CaixaDeFechar:
        // close() sends the same close event that the window's close box sends.
        assistente.close();
        break;
    }
    return caixas;
}
