#include "platform/core/SharedState.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

namespace {
struct Counter {
    int value = 0;
    void reset() { value = 0; }
};
struct Label {
    const char *text = "start";
    void reset() { text = "start"; }
};
struct Probe {
    int value = 0;
    void reset() { value = 0; }
};
} // namespace

TEST(SharedState, OneObjectPerModuleAndOneCallResetsThemAll)
{
    Counter &counter = SharedState::object(&Counter::reset);
    Label &label = SharedState::object(&Label::reset);
    EXPECT_EQ(&counter, &SharedState::object(&Counter::reset)) << "the same object each time";
    counter.value = 41;
    label.text = "changed";
    SharedState::resetAll();
    EXPECT_EQ(counter.value, 0);
    EXPECT_STREQ(label.text, "start");
}

// Two probes, left out of the suite's own runs: run one after the other in a process of their
// own, the first leaves a shared module changed and files and folders in the home folder, and
// the second, had the test run not put them back, would meet them.
TEST(DISABLED_TestRunProbe, FirstLeavesItsTraces)
{
    SharedState::object(&Probe::reset).value = 7;
    const QDir home = QDir::home();
    ASSERT_TRUE(home.mkpath("left/inside"));
    for (const char *name : {"left/inside/file.txt", ".config/davuvava/left.cfg"}) {
        ASSERT_TRUE(home.mkpath(QFileInfo(home.filePath(name)).path()));
        QFile file(home.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("left by the test before");
    }
}

TEST(DISABLED_TestRunProbe, SecondMeetsNoneOfThem)
{
    EXPECT_EQ(SharedState::object(&Probe::reset).value, 0);
    const QDir home = QDir::home();
    EXPECT_FALSE(QFileInfo::exists(home.filePath("left")));
    EXPECT_FALSE(QFileInfo::exists(home.filePath(".config/davuvava/left.cfg")));
}

// The test run itself keeps its tests apart, whatever order they run in: each test meets the
// shared modules at their start values and the home folder as the run found it.
TEST(TestRun, ATestMeetsNothingTheTestBeforeItLeft)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const QString &name : env.keys())
        if (name.startsWith(QLatin1String("GTEST_")))
            env.remove(name); // the probes run in their own order, and write no report of the run
    QProcess run;
    run.setProcessEnvironment(env);
    run.setProcessChannelMode(QProcess::MergedChannels);
    // A folder that is there: a test before may work in a temporary folder it has removed.
    run.setWorkingDirectory(QCoreApplication::applicationDirPath());
    run.start(QCoreApplication::applicationFilePath(),
              {"--gtest_also_run_disabled_tests", "--gtest_filter=DISABLED_TestRunProbe.*"});
    ASSERT_TRUE(run.waitForFinished(120000));
    const QByteArray output = run.readAll();
    EXPECT_EQ(run.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(run.exitCode(), 0) << output.constData();
    EXPECT_TRUE(output.contains("[  PASSED  ] 2 tests.")) << output.constData();
}
