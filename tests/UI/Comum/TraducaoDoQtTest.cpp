#include "UI/Comum/TraducaoDoQt.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QTranslator>

#include <gtest/gtest.h>

#include "FakeLogger.h"

namespace {

QString TextoDoBotao(QDialogButtonBox::StandardButton botao) {
    const QDialogButtonBox caixa(botao);
    return caixa.button(botao)->text();
}

// Qt's standard buttons and the labels of its file dialog, as the program
// shows them once it has loaded Qt's translation, and in English again
// without it.
TEST(CarregarTraducaoDoQt, QtsOwnButtonsAndFileDialogReadInPortugueseWhileTheTranslationIsLoaded) {
    FakeLogger logger;
    {
        QTranslator traducao;
        CarregarTraducaoDoQt(traducao, logger);
        EXPECT_EQ(QStringList(), logger.TextsAt(FakeLogger::lvWarn));
        EXPECT_EQ(QStringLiteral("Cancelar"), TextoDoBotao(QDialogButtonBox::Cancel));
        EXPECT_EQ(QStringLiteral("Salvar"), TextoDoBotao(QDialogButtonBox::Save));

        QFileDialog dialogo;
        dialogo.setOption(QFileDialog::DontUseNativeDialog);
        EXPECT_EQ(QStringLiteral("Procurar em:"), dialogo.labelText(QFileDialog::LookIn));
        EXPECT_EQ(QStringLiteral("&Nome do arquivo:"), dialogo.labelText(QFileDialog::FileName));
    }
    EXPECT_EQ(QStringLiteral("Cancel"), TextoDoBotao(QDialogButtonBox::Cancel));
}

} // namespace
