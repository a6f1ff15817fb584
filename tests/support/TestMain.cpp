// Test entry point: a headless QApplication, and a private home and configuration folder so
// that no test touches the user's real settings. Every shared module is back at its start values
// when a test starts.
#include "platform/PromptDialogs.h"
#include "platform/core/SharedState.h"

#include <QApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {
class ResetSharedState : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo &) override { SharedState::resetAll(); }
};
} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/.config")).toUtf8());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("DAVUVAVA"));
    PromptDialogs::installAsDefault();
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new ResetSharedState);
    return RUN_ALL_TESTS();
}
