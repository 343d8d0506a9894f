#include <clocale>
#include <cstdio>
#include <cstdlib>

#include <gtest/gtest.h>

#include "FakeLogger.h"
#include "UI/Comum/Fontes.h"
#include "UI/Comum/TWumoApplication.h"

// The main of the form tests: the same fixed environment as the other tests,
// under the program's own application object (so an exception leaving a slot
// reaches the handler a test installs) and with the forms' font staged in the
// build's program folder, so forms render as in the program. The application
// object resets LC_NUMERIC to "C" itself, as in the program.
int main(int argc, char **argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("LANG", "C.UTF-8", 1);
    unsetenv("LC_ALL");
    std::setlocale(LC_ALL, "C.UTF-8");
    TWumoApplication application(argc, argv);
    FakeLogger logger;
    CarregarFontes(QStringLiteral(WUMO_PROGRAM_DIR), logger);
    for (const QString &aviso : logger.TextsAt(FakeLogger::lvWarn))
        std::fprintf(stderr, "%s\n", qPrintable(aviso));
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
