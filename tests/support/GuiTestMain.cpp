#include <clocale>
#include <cstdio>
#include <cstdlib>

#include <gtest/gtest.h>

#include <QApplication>

#include "FakeLogger.h"
#include "UI/Fontes.h"

// The main of the form tests: the same fixed environment as the other tests,
// with a QApplication for the widgets and the forms' font staged in the
// build's program folder, so forms render as in the program. QApplication
// takes the C locale from the environment, so LC_NUMERIC goes back to "C"
// right after it is made, as the program itself does.
int main(int argc, char **argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("LANG", "C.UTF-8", 1);
    unsetenv("LC_ALL");
    std::setlocale(LC_ALL, "C.UTF-8");
    QApplication application(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    FakeLogger logger;
    CarregarFontes(QStringLiteral(WUMO_PROGRAM_DIR), logger);
    for (const QString &aviso : logger.TextsAt(FakeLogger::lvWarn))
        std::fprintf(stderr, "%s\n", qPrintable(aviso));
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
