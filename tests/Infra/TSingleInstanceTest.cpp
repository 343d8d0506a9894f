#include "Infra/TSingleInstance.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include "Domain/Model/AppExceptions.h"

namespace {

// Runs the probe, a separate start of the check, and gives its exit code
// once it has ended; the event loop runs meanwhile, so that this process
// can answer it.
int RunProbe(const QString &programFolder, const QString &runtimeFolder) {
    QProcess probe;
    probe.start(QStringLiteral(SINGLE_INSTANCE_PROBE), {programFolder, runtimeFolder});
    if (!QTest::qWaitFor([&] { return probe.state() == QProcess::NotRunning; }, 30000))
        return -1;
    return probe.exitStatus() == QProcess::NormalExit ? probe.exitCode() : -2;
}

// The event loop that serves the raise requests.
class TSingleInstanceTest : public testing::Test {
protected:
    int FArgc = 1;
    char FName[5] = "test";
    char *FArgv[2] = {FName, nullptr};
    QCoreApplication FApplication{FArgc, FArgv};
};

TEST_F(TSingleInstanceTest, ASecondStartEndsWithZeroAndTheFirstIsAskedToRaise) {
    QTemporaryDir programFolder;
    QTemporaryDir runtimeFolder;

    {
        TSingleInstance first(programFolder.path(), runtimeFolder.path());
        int raised = 0;
        ASSERT_TRUE(first.Acquire([&] { ++raised; }));

        EXPECT_EQ(0, RunProbe(programFolder.path(), runtimeFolder.path()));
        EXPECT_TRUE(QTest::qWaitFor([&] { return raised == 1; }, 30000)) << raised;

        // Another program folder is another program.
        QTemporaryDir otherFolder;
        EXPECT_EQ(2, RunProbe(otherFolder.path(), runtimeFolder.path()));
    }

    // Once the first has ended, a start is the first again; so is the next
    // one after that start died holding the lock.
    EXPECT_EQ(2, RunProbe(programFolder.path(), runtimeFolder.path()));
    EXPECT_EQ(2, RunProbe(programFolder.path(), runtimeFolder.path()));
}

// The lock lives in the program folder: a start of another user or session
// (another runtime folder) finds it and cannot reach the holder.
TEST_F(TSingleInstanceTest, ALockHeldWhereTheHolderCannotBeReachedEndsTheStartWithTheMessage) {
    QTemporaryDir programFolder;
    QTemporaryDir holderRuntime;
    QTemporaryDir ownRuntime;
    QProcess holder;
    holder.start(QStringLiteral(SINGLE_INSTANCE_PROBE),
                 {programFolder.path(), holderRuntime.path(), QStringLiteral("segurar")});
    ASSERT_TRUE(holder.waitForReadyRead(30000));
    ASSERT_EQ(QByteArray("pronto\n"), holder.readAllStandardOutput());

    TSingleInstance second(programFolder.path(), ownRuntime.path());
    try {
        second.Acquire({});
        ADD_FAILURE() << "a second instance started";
    } catch (const EAppBusinessException &e) {
        EXPECT_STREQ("O Wumo já está aberto nesta pasta por outro usuário ou sessão.", e.what());
    }
    EXPECT_EQ(
        QStringList(),
        QDir(ownRuntime.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
    // The holder's own session still reaches it.
    EXPECT_EQ(0, RunProbe(programFolder.path(), holderRuntime.path()));

    holder.closeWriteChannel();
    ASSERT_TRUE(holder.waitForFinished(30000));
    EXPECT_EQ(0, holder.exitCode());
    EXPECT_EQ(2, RunProbe(programFolder.path(), ownRuntime.path()));
}

} // namespace
