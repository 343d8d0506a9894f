#include "Infra/TSingleInstance.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest/QTest>

#include <gtest/gtest.h>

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

TEST(TSingleInstance, ASecondStartEndsWithZeroAndTheFirstIsAskedToRaise) {
    int argc = 1;
    char name[] = "test";
    char *argv[] = {name, nullptr};
    QCoreApplication application(argc, argv);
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

} // namespace
