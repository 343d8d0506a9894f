/*
 * Helpers for tests of the TfrmAdicionarTeste wizard. They find its buttons by object name, read
 * the page index of its stacked widget, step a shown wizard forward by clicking btProximo, and
 * save screenshots. MostrarNaPagina relies on the two lookup helpers.
 */
#include "AssistenteDeTeste.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QStackedWidget>
#include <QTest>

#include "UI/TfrmAdicionarTeste.h"

// Throws std::logic_error instead of returning null, so a misnamed button fails the test at once.
QPushButton &BotaoDoAssistente(const TfrmAdicionarTeste &assistente, const char *nome) {
    auto *botao = assistente.findChild<QPushButton *>(QLatin1String(nome));
    if (botao == nullptr)
        throw std::logic_error(std::string("no button ") + nome);
    return *botao;
}

// Precondition: the wizard has a QStackedWidget named pgPrincipal.
int PaginaDoAssistente(const TfrmAdicionarTeste &assistente) {
    return assistente.findChild<QStackedWidget *>(QStringLiteral("pgPrincipal"))->currentIndex();
}

// If the wizard stops short of the requested page, the final check fails and prints erros, one per
// line, as context.
void MostrarNaPagina(TfrmAdicionarTeste &assistente, int pagina, const QStringList &erros) {
    assistente.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&assistente));
    for (int i = 0; i < pagina; ++i)
        BotaoDoAssistente(assistente, "btProximo").click();
    ASSERT_EQ(pagina, PaginaDoAssistente(assistente)) << erros.join(QLatin1Char('\n')).toStdString();
}

// The folder is created on demand; QPixmap::save picks the image format from the suffix of nome.
void SalvarTela(QWidget &widget, const QString &nome) {
    const QString pasta = QStringLiteral(WUMO_SCREENSHOT_DIR);
    ASSERT_TRUE(QDir().mkpath(pasta));
    EXPECT_TRUE(widget.grab().save(pasta + QLatin1Char('/') + nome)) << nome.toStdString();
}
