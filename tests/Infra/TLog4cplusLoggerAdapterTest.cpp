/*
 * Checks the log4cplus logger adapter end to end. Each test writes a Wumo.ini with a [Logging]
 * section into a temporary program folder and builds the adapter over a fake printer list. It lets
 * the adapter go out of scope and only then reads the written log back. The adapter writes its
 * start lines before any caller message: a system line, a printer count, then one line per
 * printer. LinesAfterStart drops those start lines so the checks see only what the test logged.
 */
#include "Infra/TLog4cplusLoggerAdapter.h"

#include <QDir>
#include <QSysInfo>

#include <gtest/gtest.h>

#include "Domain/Model/AppExceptions.h"
#include "Infra/IPrinterList.h"
#include "TempProgramFolder.h"

namespace {

// Returns the same list on every call, so the printer start lines depend only on what the test
// passes in.
class FakePrinterList : public IPrinterList {
public:
    explicit FakePrinterList(std::vector<TPrinter> printers) : FPrinters(std::move(printers)) {}
    std::vector<TPrinter> Printers() const override { return FPrinters; }

private:
    std::vector<TPrinter> FPrinters;
};

// A [Logging] section that writes "LEVEL|message" lines to a file named
// relative to the program folder.
QByteArray LoggingSection(const QByteArray &rootLevel) {
    // The %p|%m%n pattern makes each entry one line holding the level, a bar and the message, so
    // Info("i") becomes INFO|i and whole lines can be compared exactly.
    return "[Logging]\n"
           "log4cplus.rootLogger=" +
           rootLevel +
           ", Arquivo\n"
           "log4cplus.appender.Arquivo=log4cplus::FileAppender\n"
           "log4cplus.appender.Arquivo.File=logs/teste.log\n"
           "log4cplus.appender.Arquivo.layout=log4cplus::PatternLayout\n"
           "log4cplus.appender.Arquivo.layout.ConversionPattern=%p|%m%n\n";
}

class TLog4cplusLoggerAdapterTest : public testing::Test {
protected:
    // The logs folder is made up front so the FileAppender from LoggingSection has a folder for
    // logs/teste.log.
    TLog4cplusLoggerAdapterTest() { FFolder.MakeFolder(QStringLiteral("logs")); }

    void WriteIni(const QByteArray &content) const {
        FFolder.WriteFile(QStringLiteral("Wumo.ini"), content);
    }

    // The lines written, after the start lines, once the adapter is gone.
    QStringList LinesAfterStart(int startLines = 2) const {
        QStringList lines = LogLines();
        // qMin keeps the removal inside the list: with one line and startLines 2, only that one
        // line is removed.
        lines.remove(0, qMin<qsizetype>(startLines, lines.size()));
        return lines;
    }

    QStringList LogLines() const {
        const QString log = QString::fromUtf8(FFolder.ReadFile(QStringLiteral("logs/teste.log")));
        // SkipEmptyParts drops the empty piece after the final newline, so a file of two lines
        // gives two entries.
        return log.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    TempProgramFolder FFolder;
    // An empty printer list, for tests that expect only the system line and the count line.
    FakePrinterList FNoPrinters{{}};
};

// Three printers give five start lines: the system line, the count [3], then one line per printer
// by index. Only the printer flagged true gets (Padrao). The accented name checks that UTF-8 text
// reaches the file intact.
TEST_F(TLog4cplusLoggerAdapterTest, StartLinesNameTheSystemAndEveryPrinter) {
    WriteIni("[Geral]\nDirAvaliacao=Avaliacoes\n" + LoggingSection("INFO"));
    const FakePrinterList printers({{QStringLiteral("HP LaserJet"), false},
                                    {QStringLiteral("Brother Térreo"), true},
                                    {QStringLiteral("PDF"), false}});
    { TLog4cplusLoggerAdapter logger(FFolder.Path(), printers); }

    const QStringList lines = LogLines();
    ASSERT_EQ(5, lines.size()) << lines.join(QLatin1Char('\n')).toStdString();
    // Only the start and the end of the system line are pinned; what lies between the kernel
    // version and the closing "]." is not checked.
    const QString sistema = QStringLiteral("INFO|Sistema Operacional [%1 %2")
                                .arg(QSysInfo::prettyProductName(), QSysInfo::kernelVersion());
    EXPECT_TRUE(lines[0].startsWith(sistema)) << lines[0].toStdString();
    EXPECT_TRUE(lines[0].endsWith(QStringLiteral("].")));
    EXPECT_EQ((QStringList{QStringLiteral("INFO|[3] impressoras instaladas."),
                           QStringLiteral("INFO|Impressora 0: [HP LaserJet]"),
                           QStringLiteral("INFO|Impressora 1: [Brother Térreo] (Padrao)"),
                           QStringLiteral("INFO|Impressora 2: [PDF]")}),
              lines.mid(1));
}

TEST_F(TLog4cplusLoggerAdapterTest, WithoutPrintersOnlyTheCountFollowsTheSystemLine) {
    WriteIni(LoggingSection("INFO"));
    { TLog4cplusLoggerAdapter logger(FFolder.Path(), FNoPrinters); }
    const QStringList lines = LogLines();
    ASSERT_EQ(2, lines.size());
    EXPECT_EQ(QStringLiteral("INFO|[0] impressoras instaladas."), lines[1]);
}

// Each root level lets its own messages and every more severe level through: TRACE passes all six,
// FATAL passes only one.
TEST_F(TLog4cplusLoggerAdapterTest, RootLevelDecidesWhatIsWritten) {
    const struct {
        const char *rootLevel;
        bool debugActive;
        bool traceActive;
        QStringList written;
    } cases[] = {
        {"TRACE", true, true, {"FATAL|f", "ERROR|e", "WARN|w", "INFO|i", "DEBUG|d", "TRACE|t"}},
        {"DEBUG", true, false, {"FATAL|f", "ERROR|e", "WARN|w", "INFO|i", "DEBUG|d"}},
        {"INFO", false, false, {"FATAL|f", "ERROR|e", "WARN|w", "INFO|i"}},
        {"WARN", false, false, {"FATAL|f", "ERROR|e", "WARN|w"}},
        {"ERROR", false, false, {"FATAL|f", "ERROR|e"}},
        {"FATAL", false, false, {"FATAL|f"}},
    };
    for (const auto &c : cases) {
        WriteIni(LoggingSection(c.rootLevel));
        // The same folder is reused across cases, so the old log is removed and each case reads
        // only its own lines.
        QFile::remove(FFolder.FilePath(QStringLiteral("logs/teste.log")));
        {
            TLog4cplusLoggerAdapter logger(FFolder.Path(), FNoPrinters);
            EXPECT_EQ(c.debugActive, logger.IsDebugActive()) << c.rootLevel;
            EXPECT_EQ(c.traceActive, logger.IsTraceActive()) << c.rootLevel;
            logger.Fatal(QStringLiteral("f"));
            logger.Error(QStringLiteral("e"));
            logger.Warn(QStringLiteral("w"));
            logger.Info(QStringLiteral("i"));
            logger.Debug(QStringLiteral("d"));
            logger.Trace(QStringLiteral("t"));
        }
        // The two start lines are written at INFO, so they appear only when the root level lets
        // INFO through. For WARN, ERROR and FATAL, nothing is skipped before the compared lines.
        const bool startLines = c.written.contains(QStringLiteral("INFO|i"));
        EXPECT_EQ(c.written, LinesAfterStart(startLines ? 2 : 0)) << c.rootLevel;
    }
}

// An attached exception goes on its own line after the message, as its class name, a colon and its
// text. FatalFmt fills %d from the argument list, so "Erro %d" with 7 gives "Erro 7".
TEST_F(TLog4cplusLoggerAdapterTest, AttachedExceptionFollowsTheMessage) {
    WriteIni(LoggingSection("INFO"));
    {
        TLog4cplusLoggerAdapter logger(FFolder.Path(), FNoPrinters);
        logger.Error(QStringLiteral("Falha ao salvar."),
                     EFalhaAoAvaliarPalos(QStringLiteral("Margem Superior não identificada.")));
        logger.FatalFmt(QStringLiteral("Erro %d"), {7}, EDBError(QStringLiteral("disco cheio")));
    }
    EXPECT_EQ((QStringList{QStringLiteral("ERROR|Falha ao salvar."),
                           QStringLiteral("EFalhaAoAvaliarPalos: Margem Superior não identificada."),
                           QStringLiteral("FATAL|Erro 7"), QStringLiteral("EDBError: disco cheio")}),
              LinesAfterStart());
}

// The configurations cover no [Logging] section, an empty one, an unknown level and appender, a
// file in a folder that does not exist, and bytes that are not a readable ini. Neither
// construction nor logging may throw for any of them.
TEST_F(TLog4cplusLoggerAdapterTest, MissingOrBadConfigurationNeverRaises) {
    const QByteArray bad[] = {
        "[Geral]\nDirAvaliacao=Avaliacoes\n",
        "[Logging]\n",
        "[Logging]\nlog4cplus.rootLogger=NADA, X\nlog4cplus.appender.X=log4cplus::Inexistente\n",
        "[Logging]\nlog4cplus.rootLogger=INFO, A\nlog4cplus.appender.A=log4cplus::FileAppender\n"
        "log4cplus.appender.A.File=pasta/que/nao/existe/x.log\n",
        "\xFF\xFE[\x00L\x00",
    };
    // No ini has been written yet here, so this covers a program folder without a configuration
    // file.
    EXPECT_NO_THROW({ TLog4cplusLoggerAdapter logger(FFolder.Path(), FNoPrinters); });
    for (const QByteArray &ini : bad) {
        WriteIni(ini);
        EXPECT_NO_THROW({
            TLog4cplusLoggerAdapter logger(FFolder.Path(), FNoPrinters);
            logger.Error(QStringLiteral("e"));
        }) << ini.constData();
    }
    // None of the bad configurations may leave files or folders behind: the program folder still
    // holds only the ini and logs.
    EXPECT_EQ((QStringList{QStringLiteral("Wumo.ini"), QStringLiteral("logs")}), FFolder.Entries());

    // A later, sound configuration is not spoiled by the bad ones.
    WriteIni(LoggingSection("INFO"));
    {
        TLog4cplusLoggerAdapter logger(FFolder.Path(), FNoPrinters);
        logger.Warn(QStringLiteral("w"));
    }
    EXPECT_EQ(QStringList{QStringLiteral("WARN|w")}, LinesAfterStart());
}

// Uses the ini shipped in assets. With it, debug is off and INFO lines go to Wumo.log directly in
// the program folder.
TEST_F(TLog4cplusLoggerAdapterTest, InstalledTemplateWritesWumoLogInTheProgramFolder) {
    QFile template_(QStringLiteral(WUMO_SOURCE_DIR "/assets/Wumo.ini"));
    ASSERT_TRUE(template_.open(QIODevice::ReadOnly));
    WriteIni(template_.readAll());
    {
        TLog4cplusLoggerAdapter logger(FFolder.Path(), FNoPrinters);
        EXPECT_FALSE(logger.IsDebugActive());
        logger.Info(QStringLiteral("Iniciando o metodo TTeste.Executar"));
    }
    const QStringList lines =
        QString::fromUtf8(FFolder.ReadFile(QStringLiteral("Wumo.log"))).split(QLatin1Char('\n'));
    // Four pieces mean three newline-terminated lines plus the empty piece after the last newline.
    // The logged message is the third line, after the two start lines.
    ASSERT_EQ(4, lines.size());
    EXPECT_TRUE(lines[2].endsWith(QStringLiteral("[INFO ] Iniciando o metodo TTeste.Executar")))
        << lines[2].toStdString();
    EXPECT_EQ(QString(), lines[3]);
}

// A relative FilenamePattern on a time-based rolling appender is also placed under the program
// folder. Only the wumo. prefix and the single file are checked, not the date part.
TEST_F(TLog4cplusLoggerAdapterTest, ARelativeFilenamePatternWritesUnderTheProgramFolder) {
    WriteIni("[Logging]\n"
             "log4cplus.rootLogger=INFO, Diario\n"
             "log4cplus.appender.Diario=log4cplus::TimeBasedRollingFileAppender\n"
             "log4cplus.appender.Diario.FilenamePattern=logs/wumo.%d{yyyy-MM-dd}.log\n"
             "log4cplus.appender.Diario.RollOnClose=false\n"
             "log4cplus.appender.Diario.layout=log4cplus::PatternLayout\n"
             "log4cplus.appender.Diario.layout.ConversionPattern=%p|%m%n\n");
    {
        TLog4cplusLoggerAdapter logger(FFolder.Path(), FNoPrinters);
        logger.Warn(QStringLiteral("w"));
    }
    const QStringList written = QDir(FFolder.FilePath(QStringLiteral("logs"))).entryList(QDir::Files);
    ASSERT_EQ(1, written.size()) << written.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(written[0].startsWith(QStringLiteral("wumo."))) << written[0].toStdString();
    const QStringList lines = QString::fromUtf8(FFolder.ReadFile(QStringLiteral("logs/") + written[0]))
                                  .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_FALSE(lines.isEmpty());
    // Only the last line is compared, so any start lines written before it do not matter.
    EXPECT_EQ(QStringLiteral("WARN|w"), lines.last());
}

} // namespace
