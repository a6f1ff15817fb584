// Test entry point: a headless QApplication, and a private home and configuration folder so
// that no test touches the user's real settings. Every shared module is back at its start values
// when a test starts, and every test leaves the home folder as it found it: the settings (the
// program's printers, ports and window places), the print system's choices kept there and any
// other file. A test run in one process with others, in any order, meets what a test of its own
// process would.
#include "platform/PromptDialogs.h"
#include "platform/core/SharedState.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {
class ResetSharedState : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo &) override { SharedState::resetAll(); }
};

// The home folder's files and folders as a test found them, put back when it ends.
class KeepHomeAsFound : public ::testing::EmptyTestEventListener {
public:
    explicit KeepHomeAsFound(const QString &home) : m_home(home) {}

private:
    void OnTestStart(const ::testing::TestInfo &) override
    {
        m_files.clear();
        m_folders.clear();
        QDirIterator it(m_home, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QFileInfo entry = it.nextFileInfo();
            if (entry.isDir() && !entry.isSymLink()) {
                m_folders.insert(entry.filePath());
            } else {
                QFile f(entry.filePath());
                m_files.insert(entry.filePath(), f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray());
            }
        }
    }

    void OnTestEnd(const ::testing::TestInfo &test) override
    {
        QStringList left;
        // Deepest first, so that a folder the test made is empty when it is removed.
        QDirIterator it(m_home, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            left.prepend(it.next());
        for (const QString &path : std::as_const(left)) {
            const QFileInfo entry(path);
            if (entry.isDir() && !entry.isSymLink()) {
                if (!m_folders.contains(path))
                    QDir(path).removeRecursively();
            } else if (!m_files.contains(path)) {
                QFile::remove(path);
            }
        }
        for (const QString &folder : std::as_const(m_folders))
            QDir().mkpath(folder);
        for (auto f = m_files.cbegin(); f != m_files.cend(); ++f) {
            QFile file(f.key());
            if (file.open(QIODevice::ReadOnly) && file.readAll() == f.value())
                continue;
            file.close();
            if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(f.value()) != f.value().size())
                std::fprintf(stderr, "%s.%s: %s could not be put back as the test found it\n", test.test_suite_name(),
                             test.name(), qPrintable(f.key()));
        }
    }

    const QString m_home;
    QHash<QString, QByteArray> m_files;
    QSet<QString> m_folders;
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
    ::testing::UnitTest::GetInstance()->listeners().Append(new KeepHomeAsFound(home.path()));
    return RUN_ALL_TESTS();
}
