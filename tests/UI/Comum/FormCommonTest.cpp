/*
 * Checks ExibirMensagem both ways. A real QMessageBox is answered with Enter, and its title, icon,
 * button texts and the answer returned are compared for each kind and button set. Queued answers
 * are returned in order without any box appearing.
 */
#include "UI/Comum/FormCommon.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace {

struct BoxCase {
    TTipoMensagem Tipo;
    TBotoesMensagem Botoes;
    TBotaoPadrao Padrao;
    const char *Titulo;
    QMessageBox::Icon Icone;
    // The expected button texts, sorted and joined by commas.
    const char *Botoes_;
    int Resposta;
};

// The real box, answered with Enter: the default button decides.
class MessageBoxAnsweredWithEnter : public testing::TestWithParam<BoxCase> {};

TEST_P(MessageBoxAnsweredWithEnter, ShowsItsKindAndAnswersTheDefaultButton) {
    const BoxCase &c = GetParam();
    QString titulo;
    QMessageBox::Icon icone = QMessageBox::NoIcon;
    QStringList botoes;
    // The zero-delay timer fires once the box's own modal event loop is running. The lambda then
    // reads the box and presses Enter, which picks the default button.
    QTimer::singleShot(0, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        ASSERT_NE(nullptr, box);
        titulo = box->windowTitle();
        icone = box->icon();
        for (QAbstractButton *botao : box->buttons())
            botoes << botao->text();
        // Sorting makes the comparison independent of the order the box lays out its buttons.
        botoes.sort();
        QTest::keyClick(box, Qt::Key_Enter);
    });

    EXPECT_EQ(c.Resposta, ExibirMensagem(QStringLiteral("Texto"), c.Tipo, c.Botoes, c.Padrao));
    EXPECT_EQ(QString::fromUtf8(c.Titulo), titulo);
    EXPECT_EQ(c.Icone, icone);
    EXPECT_EQ(QString::fromUtf8(c.Botoes_), botoes.join(QLatin1Char(',')));
}

INSTANTIATE_TEST_SUITE_P(
    Box, MessageBoxAnsweredWithEnter,
    testing::Values(BoxCase{tmConfirmacao, bmSimNao, bpSegundo, "Confirmação", QMessageBox::Question, "Não,Sim", rmNao},
                    BoxCase{tmErro, bmOK, bpPrimeiro, "Erro", QMessageBox::Critical, "OK", rmOK},
                    BoxCase{tmAlerta, bmSimNaoCancelar, bpTerceiro, "Alerta", QMessageBox::Warning,
                            "Cancelar,Não,Sim", rmCancelar},
                    BoxCase{tmInformacao, bmAbortarRepetirIgnorar, bpSegundo, "Informação",
                            QMessageBox::Information, "Anular,Ignorar,Repetir", rmRepetir},
                    // A default beyond the set is its first button.
                    BoxCase{tmAlerta, bmOKCancelar, bpQuarto, "Alerta", QMessageBox::Warning, "Cancelar,OK", rmOK}));

TEST(ExibirMensagem, AQueuedAnswerIsGivenWithoutShowingABox) {
    // Two answers are queued and consumed first in, first out, each by one call, whatever its kind
    // or buttons.
    QueueMessageBoxAnswer(rmSim);
    QueueMessageBoxAnswer(rmCancelar);
    EXPECT_EQ(rmSim, ExibirMensagem(QStringLiteral("Texto"), tmConfirmacao, bmSimNao, bpSegundo));
    EXPECT_EQ(rmCancelar, ExibirMensagem(QStringLiteral("Texto"), tmConfirmacao, bmOKCancelar, bpPrimeiro));
    // No box was left on screen after the queued answers were given.
    EXPECT_EQ(nullptr, QApplication::activeModalWidget());
}

} // namespace
