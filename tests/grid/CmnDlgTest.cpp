#include "grid/CmnDlg.h"
#include "platform/SettingsStore.h"
#include "support/ScriptedPrompts.h"
#include "support/TempFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <gtest/gtest.h>

TEST(CmnDlg, RemembersTheFolderOfTheLastChoicePerTitle)
{
    TempFolder folder;
    QDir(folder.path()).mkdir("pics");
    const QString chosen = folder.write("pics/truck.bmp", "BM");
    ScriptedPrompts prompts;
    const QString title = "Pick a Thing (first use)";

    // First use: the program's folder; "%" stands for all files.
    QString file, filter = "Pictures|*.bmp|%", initDir;
    prompts.choose(chosen);
    EXPECT_TRUE(CmnDlg::ShowOpenDialog(file, filter, initDir, title));
    EXPECT_EQ(filter, "Pictures|*.bmp|All Files (*.*)|*.*");
    EXPECT_EQ(initDir, QCoreApplication::applicationDirPath());
    EXPECT_EQ(prompts.seen()[0].defaultText, QCoreApplication::applicationDirPath());
    EXPECT_EQ(prompts.seen()[0].title, title);
    EXPECT_EQ(prompts.seen()[0].filter, "Pictures|*.bmp|All Files (*.*)|*.*");
    EXPECT_EQ(file, chosen);
    EXPECT_EQ(SettingsStore::get("davuvava", "LastPath", title), folder.file("pics"));

    // The next dialog of that title starts there, at the name given; a cancel keeps everything.
    QString next = "other.bmp", nextDir;
    prompts.cancel();
    EXPECT_FALSE(CmnDlg::ShowOpenDialog(next, filter, nextDir, title));
    EXPECT_EQ(prompts.seen()[1].defaultText, folder.file("pics/other.bmp"));
    EXPECT_EQ(next, "other.bmp");
    EXPECT_EQ(SettingsStore::get("davuvava", "LastPath", title), folder.file("pics"));
    EXPECT_EQ(QDir::currentPath(), folder.path());

    // A name with a folder of its own starts at that name; a given start folder is used as is.
    QString full = chosen, given = "/somewhere";
    prompts.cancel();
    CmnDlg::ShowOpenDialog(full, filter, given, title);
    EXPECT_EQ(prompts.seen()[2].defaultText, chosen);
    EXPECT_EQ(given, "/somewhere");
}
