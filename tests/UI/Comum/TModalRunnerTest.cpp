#include "UI/Comum/TModalRunner.h"

#include <functional>
#include <optional>

#include <QApplication>
#include <QCursor>
#include <QDialog>
#include <QTimer>

#include <gtest/gtest.h>

#include "Infra/TipoMensagem.h"
#include "ModalScript.h"
#include "UI/Comum/FormCommon.h"
#include "UI/Comum/TCursorOcupado.h"
#include "UI/Comum/TQtFileDialogs.h"
#include "UI/Comum/TQtMessageBox.h"

namespace {

// The application's cursors, the one in force first; empty for the normal
// cursor.
QList<Qt::CursorShape> Cursores() {
    QList<Qt::CursorShape> formas;
    while (const QCursor *cursor = QApplication::overrideCursor()) {
        formas.append(cursor->shape());
        QApplication::restoreOverrideCursor();
    }
    for (auto forma = formas.crbegin(); forma != formas.crend(); ++forma)
        QApplication::setOverrideCursor(*forma);
    return formas;
}

struct TPergunta {
    const char *Nome;
    // Asks the user something through the program's own way of asking.
    std::function<void()> Perguntar;
};

// Each way the program asks the user something, shown for real (a timer
// reads the cursor while it waits and closes it) or answered by a test's
// script: the normal cursor while the user is asked, the busy cursors of
// the work that asked put back afterwards, in order.
TEST(TModalRunner, EveryQuestionWaitsUnderTheNormalCursorAndTheBusyCursorComesBackAfterwards) {
    const TPergunta perguntas[] = {
        {"ExibirMensagem",
         [] { ExibirMensagem(QStringLiteral("Informe a quantidade de ganchos!"), tmAlerta, bmOK, bpPrimeiro); }},
        {"TQtMessageBox",
         [] {
             TQtMessageBox().Exibir(QStringLiteral("Deseja visualizar o relatório x.pdf ?"), tmConfirmacao, bmSimNao,
                                    bpPrimeiro);
         }},
        {"SaveFileName",
         [] {
             TQtFileDialogs().SaveFileName(QStringLiteral("Escolha o nome do arquivo"), QString(),
                                           QStringLiteral("x.pdf"), QStringLiteral("Arquivo PDF (*.pdf)"),
                                           QStringLiteral("pdf"));
         }},
        {"OpenFileName",
         [] {
             TQtFileDialogs().OpenFileName(QStringLiteral("Escolha o arquivo"), QString(),
                                           QStringLiteral("Cópia de segurança (*.bwumo)"), QStringLiteral("bwumo"));
         }},
    };
    const QList<Qt::CursorShape> ocupado{Qt::BusyCursor, Qt::WaitCursor};
    for (const TPergunta &pergunta : perguntas) {
        for (const bool comRoteiro : {false, true}) {
            const TCursorOcupado externo;
            QApplication::setOverrideCursor(Qt::BusyCursor);
            std::optional<QList<Qt::CursorShape>> durante;
            std::optional<ModalScript> roteiro;
            if (comRoteiro) {
                roteiro.emplace([&](QDialog &) {
                    durante = Cursores();
                    return int{QDialog::Rejected};
                });
            } else {
                QTimer::singleShot(0, [&] {
                    durante = Cursores();
                    if (auto *form = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
                        form->reject();
                });
            }

            pergunta.Perguntar();

            EXPECT_EQ(QList<Qt::CursorShape>(), durante.value_or(ocupado)) << pergunta.Nome << comRoteiro;
            EXPECT_EQ(ocupado, Cursores()) << pergunta.Nome << comRoteiro;
            QApplication::restoreOverrideCursor();
        }
        EXPECT_EQ(QList<Qt::CursorShape>(), Cursores()) << pergunta.Nome;
    }
}

} // namespace
