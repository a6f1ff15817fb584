/*
 * Checks how a configuration name becomes a file path through the index file QUVPaths.cfg. The
 * helpers read and write that index as raw bytes, so its CR LF line ends and entry order are
 * compared exactly, and a small guard object removes it around each use. A test seeds the index or
 * leaves it absent, asks for a path, then compares both the answer and what the index holds
 * afterwards. The index is shared state on disk, so it has to be in place before the lookup that
 * reads it.
 */
#include "grid/FMMisc.h"
#include "grid/QUVFiles.h"
#include "platform/ConfigFolder.h"
#include "support/ScriptedPrompts.h"
#include "support/TempFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {
QString indexPath() { return ConfigFolder::path() + "/QUVPaths.cfg"; }

QByteArray readIndex()
{
    QFile f(indexPath());
    // A missing index and an empty one both read as an empty array, so a failed comparison shows
    // no bytes in either case.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// ASSERT_TRUE needs a function returning void, and its failure ends this helper only, not the test
// that called it.
void writeIndex(const QByteArray &bytes)
{
    QFile f(indexPath());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// Each case starts from its own index file.
struct FreshIndex {
    FreshIndex() { QFile::remove(indexPath()); }
    // Removing it here as well keeps an entry such as FileMnt=[Working]/fm.cfg from steering a
    // later lookup.
    ~FreshIndex() { QFile::remove(indexPath()); }
};
} // namespace

TEST(QUVFiles, MissingEntryIsWrittenAndResolvesInTheConfigurationFolder)
{
    TempFolder dir;
    FreshIndex fresh;
    EXPECT_EQ(QUVFiles::GetConfigPath("FileMnt"), ConfigFolder::path() + "/FileMnt.cfg");
    EXPECT_EQ(readIndex(), "[Config Paths]\r\nFileMnt=FileMnt.cfg\r\n");
    // The default entry is rewritten unchanged; a second name joins the section.
    EXPECT_EQ(QUVFiles::GetConfigPath("FileMnt"), ConfigFolder::path() + "/FileMnt.cfg");
    EXPECT_EQ(QUVFiles::GetConfigPath("Screens"), ConfigFolder::path() + "/Screens.cfg");
    EXPECT_EQ(readIndex(), "[Config Paths]\r\nFileMnt=FileMnt.cfg\r\nScreens=Screens.cfg\r\n");
}

TEST(QUVFiles, EntriesResolveTable)
{
    TempFolder dir;
    QDir().mkpath("Opts");
    const QString app = QCoreApplication::applicationDirPath();
    const QString here = QDir::currentPath();
    const QString config = ConfigFolder::path();
    const QString longName = QString(150, 'n') + ".cfg";
    const struct {
        QString entry;
        QString path;
    } cases[] = {
        {"[AppPath]\\FileMnt.cfg", app + "/FileMnt.cfg"},
        {"[apppath]/FileMnt.cfg", app + "/FileMnt.cfg"},
        {"[Working]\\Opts\\fm.cfg", here + "/Opts/fm.cfg"},
        {"[WORKING]/Opts/fm.cfg", here + "/Opts/fm.cfg"},
        {"", config + "/FileMnt.cfg"},
        {"other.cfg", config + "/other.cfg"},
        {"/etc/plant/fm.cfg", "/etc/plant/fm.cfg"},
        // A value naming a folder stands for the name's default file in it.
        {"[Working]", here + "/FileMnt.cfg"},
        {"[Working]/opts", here + "/opts/FileMnt.cfg"},
        {"/nowhere/", "/nowhere/FileMnt.cfg"},
        // Long values are not cut.
        {"[Working]/" + longName, here + "/" + longName},
    };
    for (const auto &c : cases) {
        // Scoped to the loop body, so one row's index is gone before the next row writes its own.
        FreshIndex fresh;
        const QByteArray index = "[Config Paths]\r\nFileMnt=" + c.entry.toLatin1() + "\r\n";
        writeIndex(index);
        EXPECT_EQ(QUVFiles::GetConfigPath("FileMnt"), c.path) << c.entry.toStdString();
        // This covers the empty value too: "FileMnt=" resolves to FileMnt.cfg in the configuration
        // folder, yet the line stays empty in the index.
        EXPECT_EQ(readIndex(), index) << "an entry other than the default is not rewritten";
    }
}

TEST(QUVFiles, TokensExpandAnywhereInAnyCaseAndRepeat)
{
    TempFolder dir;
    const QString app = QCoreApplication::applicationDirPath();
    const QString here = QDir::currentPath();
    EXPECT_EQ(QUVFiles::ExpandPathTokens("[AppPath]"), app);
    EXPECT_EQ(QUVFiles::ExpandPathTokens("x[working]y[Working]z"), "x" + here + "y" + here + "z");
    EXPECT_EQ(QUVFiles::ExpandPathTokens("[APPPATH]|[WorKing]"), app + "|" + here);
    // The space keeps this from matching a token, and unmatched brackets pass through unchanged.
    EXPECT_EQ(QUVFiles::ExpandPathTokens("[App Path]"), "[App Path]");
    EXPECT_EQ(QUVFiles::ConfigFileName("FileMnt"), "FileMnt.cfg");
    EXPECT_EQ(QUVFiles::ConfigNameSuffix(), "");
}

TEST(QUVFiles, FileMaintenanceOptionsLandInTheResolvedFile)
{
    TempFolder dir;
    FreshIndex fresh;
    CINIOpts opts = FMMisc::GetFileMntOpts();
    EXPECT_EQ(opts.INIFilePath(), ConfigFolder::path() + "/FileMnt.cfg");
    QFile::remove(opts.INIFilePath()); // windows closed by earlier tests kept their preferences there
    // The file is read back while opts is still alive, so SetOpt itself must put the value on
    // disk.
    opts.SetOpt("Prefs", "SearchMode", "Adv");
    QFile f(ConfigFolder::path() + "/FileMnt.cfg");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "[Prefs]\r\nSearchMode=Adv\r\n");

    // The index is read again on every call.
    writeIndex("[Config Paths]\r\nFileMnt=[Working]/fm.cfg\r\n");
    EXPECT_EQ(FMMisc::GetFileMntOpts().INIFilePath(), QDir::currentPath() + "/fm.cfg");
}

TEST(QUVFiles, UnwritableIndexStillGivesTheDefaultPath)
{
    TempFolder dir;
    FreshIndex fresh;
    QDir().mkpath(indexPath());   // a folder where the index should be
    ScriptedPrompts prompts;
    // The answer is queued before the lookup, which raises its one message during the call.
    prompts.ok();
    EXPECT_EQ(QUVFiles::GetConfigPath("FileMnt"), ConfigFolder::path() + "/FileMnt.cfg");
    ASSERT_EQ(prompts.seen().size(), 1);
    // toInt gives 0 for text that is not a number, so the message must be a nonzero number and
    // nothing else.
    EXPECT_NE(prompts.seen()[0].text.toInt(), 0);
    // The guard's QFile::remove does not delete a folder, so it is removed by hand.
    QDir().rmdir(indexPath());
}
