/*
 * Tests the formatted logging methods of the logger interface through FakeLogger, which records
 * each entry's level, text and attached exception. Their templates follow the same rules as
 * Formatar: %g gives 12.5, %f gives two decimals and %p sixteen hexadecimal digits.
 */
#include "Domain/Model/ILoggerService.h"

#include <gtest/gtest.h>

#include "Domain/Model/AppExceptions.h"
#include "FakeLogger.h"

namespace {

TEST(ILoggerService, FmtVariantsFormatAndKeepTheAttachedException) {
    FakeLogger logger;
    const EFalhaAoAvaliarPalos falha(QStringLiteral("Margem Superior não identificada."));
    logger.InfoFmt(QStringLiteral("Folha %d, DPI %d"), {2, 200});
    logger.WarnFmt(QStringLiteral("Margem direita %g pixels"), {12.5});
    // ErrorFmt takes an extra exception, whose class name and message are stored in the entry
    // apart from the text.
    logger.ErrorFmt(QStringLiteral("Falha na folha %d"), {3}, falha);
    logger.FatalFmt(QStringLiteral("Fim: %s"), {"erro"});
    logger.DebugFmt(QStringLiteral("Palo #%-3d Tamanho = %f"), {4, 7.25});
    logger.TraceFmt(QStringLiteral("Addr: %p"), {static_cast<const void *>(nullptr)});

    const std::vector<FakeLogger::TEntry> &entries = logger.Entries();
    // Six calls leave six entries, so every level, debug and trace included, is on in a new
    // FakeLogger.
    ASSERT_EQ(6U, entries.size());
    EXPECT_EQ(QStringLiteral("Folha 2, DPI 200"), entries[0].Text);
    EXPECT_EQ(FakeLogger::lvWarn, entries[1].Level);
    EXPECT_EQ(QStringLiteral("Margem direita 12.5 pixels"), entries[1].Text);
    EXPECT_EQ(FakeLogger::lvError, entries[2].Level);
    EXPECT_EQ(QStringLiteral("Falha na folha 3"), entries[2].Text);
    EXPECT_EQ(QStringLiteral("EFalhaAoAvaliarPalos"), entries[2].ExceptionClass);
    EXPECT_EQ(QStringLiteral("Margem Superior não identificada."), entries[2].ExceptionMessage);
    EXPECT_EQ(FakeLogger::lvFatal, entries[3].Level);
    EXPECT_EQ(QStringLiteral("Palo #4   Tamanho = 7.25"), entries[4].Text);
    // A null pointer prints as sixteen zeros.
    EXPECT_EQ(QStringLiteral("Addr: 0000000000000000"), entries[5].Text);
}

// A debug or trace template is not even formatted while its level is off, so
// a dump that would not be written costs nothing and cannot fail.
TEST(ILoggerService, DebugAndTraceFormatOnlyWhenTheirLevelIsActive) {
    FakeLogger logger;
    logger.SetDebugActive(false);
    logger.SetTraceActive(false);
    // %d given a text would raise if formatted, so passing without an exception shows the template
    // was never formatted.
    EXPECT_NO_THROW(logger.DebugFmt(QStringLiteral("%d"), {"not a number"}));
    EXPECT_NO_THROW(logger.TraceFmt(QStringLiteral("%s"), {1}));
    EXPECT_TRUE(logger.Entries().empty());

    logger.SetDebugActive(true);
    // Once debug is on the same call raises, and InfoFmt has no switch at all; neither failing
    // call leaves an entry, so formatting comes before the entry is written.
    EXPECT_THROW(logger.DebugFmt(QStringLiteral("%d"), {"not a number"}), EFormatError);
    EXPECT_THROW(logger.InfoFmt(QStringLiteral("%d"), {"not a number"}), EFormatError);
    EXPECT_TRUE(logger.Entries().empty());
}

} // namespace
