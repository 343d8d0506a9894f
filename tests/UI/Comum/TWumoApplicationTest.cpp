/*
 * Runs the real event loop with a TStacktraceExceptionHandler over a fake logger and a fake
 * message box, throws from a timer slot, and checks the log entry, the box shown and the exit
 * code. The handler is built inside RunLoop, so it is in place only while the loop runs. Exit code
 * 0 with FContinuou set means the loop went on to its next timer; 1 means the handler ended the
 * program. A last test checks the numeric C locale.
 */
#include "UI/Comum/TWumoApplication.h"

#include <clocale>
#include <cstring>
#include <stdexcept>

#include <QTimer>

#include <gtest/gtest.h>

#include "Domain/Model/AppExceptions.h"
#include "FakeLogger.h"
#include "FakeMessageBox.h"
#include "Infra/Repository/ESqliteError.h"
#include "Infra/TStacktraceExceptionHandler.h"
#include "UI/Comum/Guarded.h"

namespace {

// The handler and the timers need the running application object as a TWumoApplication.
TWumoApplication &Application() { return *dynamic_cast<TWumoApplication *>(QCoreApplication::instance()); }

// A watchdog ends a loop that would otherwise never end.
const int kWatchdogMs = 30000;
// Distinct from both 0 and 1, so a loop that hung shows up as its own failure.
const int kWatchdogCode = 99;

class ExceptionHandlerTest : public testing::Test {
protected:
    // Runs the event loop with the handler installed: slot runs from a
    // timer, and the loop is asked to end with 0 right after it.
    int RunLoop(const std::function<void()> &slot) {
        const TStacktraceExceptionHandler handler(FLogger, FMensagens, Application());
        // The slot's timer is due before the one that asks for exit, so the exception is thrown
        // first.
        QTimer::singleShot(0, &Application(), slot);
        QTimer::singleShot(1, &Application(), [this] {
            FContinuou = true;
            QCoreApplication::exit(0);
        });
        QTimer::singleShot(kWatchdogMs, &Application(), [] { QCoreApplication::exit(kWatchdogCode); });
        return QCoreApplication::exec();
    }

    QStringList TreeLines(const QString &text) const {
        const QStringList lines = text.split(QLatin1Char('\n'));
        // The tree starts on the line after "Exception tree:"; the text ends with a newline, so
        // the last element is empty, as the expected lists show. If the marker were missing,
        // indexOf gives -1 and every line would be returned.
        return lines.mid(lines.indexOf(QStringLiteral("Exception tree:")) + 1);
    }

    std::shared_ptr<FakeLogger> FLogger = std::make_shared<FakeLogger>();
    std::shared_ptr<FakeMessageBox> FMensagens = std::make_shared<FakeMessageBox>();
    bool FContinuou = false;
};

TEST_F(ExceptionHandlerTest, ADatabaseErrorIsLoggedWithItsTreeAtFatalAndEndsTheProgram) {
    const int code = RunLoop([] {
        try {
            // Caught and passed as the nested cause of EDBError, so the tree has two levels, outer
            // first.
            throw ESqliteError(QStringLiteral("database is locked"));
        } catch (...) {
            throw EDBError(QStringLiteral("Erro ao conectar no banco de dados. Mensagem [database is locked]."),
                           std::current_exception());
        }
    });

    // Code 1 is the handler ending the program; the timer that would exit with 0 never runs.
    EXPECT_EQ(1, code);
    ASSERT_EQ(1u, FLogger->Entries().size());
    const FakeLogger::TEntry &entry = FLogger->Entries()[0];
    EXPECT_EQ(FakeLogger::lvFatal, entry.Level);
    EXPECT_EQ(QStringLiteral("EDBError"), entry.ExceptionClass);
    EXPECT_TRUE(entry.Text.startsWith(QStringLiteral("StackTrace: \n"))) << entry.Text.toStdString();
    // The stack of the raise point comes before the tree.
    EXPECT_LT(2, entry.Text.split(QLatin1Char('\n')).indexOf(QStringLiteral("Exception tree:")));
    // Each tree line is indented five spaces and names the exception's class in brackets before
    // its message.
    EXPECT_EQ((QStringList{QStringLiteral("     [EDBError] Erro ao conectar no banco de dados. Mensagem [database is "
                                          "locked]."),
                           QStringLiteral("     [ESqliteError] database is locked"), QString()}),
              TreeLines(entry.Text));
    ASSERT_EQ(1u, FMensagens->Boxes().size());
    // The box shows only the outermost message, not the nested one.
    EXPECT_EQ(QStringLiteral("Erro ao conectar no banco de dados. Mensagem [database is locked]."),
              FMensagens->Boxes()[0].Texto);
    EXPECT_EQ(tmErro, FMensagens->Boxes()[0].Tipo);
    EXPECT_EQ(bmOK, FMensagens->Boxes()[0].Botoes);
}

TEST_F(ExceptionHandlerTest, ABusinessExceptionFromAGuardedSlotIsAnErrorAndTheProgramGoesOn) {
    // Guarded wraps the slot; a business exception is expected to log at error level, show a box
    // and let the loop go on to exit with 0.
    const int code = RunLoop(Guarded([] {
        throw EFalhaAoAvaliarPalos(QStringLiteral("Margem Superior não identificada em nenhuma folha."));
    }));

    EXPECT_EQ(0, code);
    EXPECT_TRUE(FContinuou);
    ASSERT_EQ(1u, FLogger->Entries().size());
    EXPECT_EQ(FakeLogger::lvError, FLogger->Entries()[0].Level);
    EXPECT_EQ((QStringList{QStringLiteral("     [EFalhaAoAvaliarPalos] Margem Superior não identificada em nenhuma "
                                          "folha."),
                           QString()}),
              TreeLines(FLogger->Entries()[0].Text));
    ASSERT_EQ(1u, FMensagens->Boxes().size());
    EXPECT_EQ(QStringLiteral("Margem Superior não identificada em nenhuma folha."), FMensagens->Boxes()[0].Texto);
}

TEST_F(ExceptionHandlerTest, AnArgumentErrorFromATimerSlotEndsTheProgram) {
    // A standard-library exception appears in the tree under its qualified type name.
    const int code = RunLoop([] { throw std::invalid_argument("argumento inválido"); });

    EXPECT_EQ(1, code);
    ASSERT_EQ(1u, FLogger->Entries().size());
    EXPECT_EQ(FakeLogger::lvFatal, FLogger->Entries()[0].Level);
    EXPECT_EQ((QStringList{QStringLiteral("     [std::invalid_argument] argumento inválido"), QString()}),
              TreeLines(FLogger->Entries()[0].Text));
    ASSERT_EQ(1u, FMensagens->Boxes().size());
    EXPECT_EQ(QStringLiteral("argumento inválido"), FMensagens->Boxes()[0].Texto);
}

TEST(TWumoApplication, NumbersAreFormattedWithTheCLocale) {
    // A null locale argument only queries the current setting without changing it.
    EXPECT_STREQ("C", std::setlocale(LC_NUMERIC, nullptr));
}

} // namespace
