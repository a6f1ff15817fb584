/*
 * Checks the path helpers and the look-ups that ignore case in FileTools and DirPaths against
 * literal results. The tests that touch the disk make a TempFolder first and then use bare names
 * such as "Data", so they rely on that folder being the current one. The search along PATH also
 * changes the environment of the whole process, which a guard object puts back when the test's
 * scope ends.
 */
#include "grid/DirPaths.h"
#include "grid/FileTools.h"
#include "support/TempFolder.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace FileTools;

TEST(FileTools, GetPathPartTable)
{
    TempFolder dir;
    // Part 0 is the name, 1 the folder with its separator, 2 the last extension without the dot
    // and 3 the name without that extension. Other numbers give an empty text.
    const struct {
        const char *path;
        int part;
        const char *result;
    } cases[] = {
        {"C:\\Data\\Report.txt", 0, "Report.txt"},
        {"C:\\Data\\Report.txt", 1, "C:\\Data\\"},
        {"C:\\Data\\Report.txt", 2, "txt"},
        {"C:\\Data\\Report.txt", 3, "Report"},
        {"C:\\Data\\Report.txt", 7, ""},
        {"C:\\Data\\Report.txt", -1, ""},
        {"/data/Report.txt", 0, "Report.txt"},
        {"/data/Report.txt", 1, "/data/"},
        {"/data/Report.txt", 2, "txt"},
        {"/data/Report.txt", 3, "Report"},
        {"/data\\mixed/Report.tar.gz", 1, "/data\\mixed/"},
        {"/data\\mixed/Report.tar.gz", 2, "gz"},
        {"/data\\mixed/Report.tar.gz", 3, "Report.tar"},
        {"Report.txt", 1, ""},
        {"Report", 2, ""},
        {"Report", 3, "Report"},
        {"/data/", 0, "data"},
        {"", 0, ""},
        {"", 1, ""},
    };
    for (const auto &c : cases) {
        // GetPathPart can change the path it is given, so each row builds its own variable and
        // compares it afterwards.
        QString path = QString::fromLatin1(c.path);
        EXPECT_EQ(GetPathPart(path, c.part), QString::fromLatin1(c.result)) << c.path << " part " << c.part;
        EXPECT_EQ(path, QString::fromLatin1(c.path)) << "not an existing folder: left as it was";
    }
}

TEST(FileTools, FolderPartOfAnExistingFolderGainsASeparator)
{
    TempFolder dir;
    QDir().mkpath("Data/Sub");
    QString path = QStringLiteral("Data");
    EXPECT_EQ(GetPathPart(path, 1), "Data/");
    EXPECT_EQ(path, "Data/");
    path = QStringLiteral("data\\sub");   // found ignoring case and separators
    EXPECT_EQ(GetPathPart(path, 1), "data\\sub/");
    EXPECT_EQ(path, "data\\sub/");
    path = dir.path();
    // This holds only if dir.path() has no separator at its end.
    EXPECT_EQ(GetPathPart(path, 1), dir.path() + "/");

    // AddSlash changes its argument as well as returning it. A final separator of either kind is
    // enough, so neither of these two gains a second one.
    QString slashed = QStringLiteral("/data/");
    EXPECT_EQ(AddSlash(slashed), "/data/");
    QString backslashed = QStringLiteral("C:\\Data\\");
    EXPECT_EQ(AddSlash(backslashed), "C:\\Data\\");
    QString bare = QStringLiteral("/data");
    EXPECT_EQ(AddSlash(bare), "/data/");
    EXPECT_EQ(bare, "/data/");
}

TEST(FileTools, FileExistsIgnoresCaseAndNeverFails)
{
    TempFolder dir;
    dir.write("stftruck.dat", "x");
    QDir().mkpath("Data");
    EXPECT_TRUE(FileExists("stfTruck.dat"));
    EXPECT_TRUE(FileExists("STFTRUCK.DAT"));
    EXPECT_TRUE(FileExists(dir.path() + "\\stfTruck.dat"));
    EXPECT_TRUE(FileExists("Data"));
    EXPECT_TRUE(FileExists("data"));
    EXPECT_FALSE(FileExists(""));
    EXPECT_FALSE(FileExists("stfJob.dat"));
    // A plain file used as a folder, and below it a name holding a null character, must give false
    // like any other missing name.
    EXPECT_FALSE(FileExists("stftruck.dat/inside"));
    EXPECT_FALSE(FileExists(QString(QChar(0)) + "x"));
}

TEST(DirPaths, JoinPath)
{
    EXPECT_EQ(DirPaths::JoinPath("/tools", "ed"), "/tools/ed");
    EXPECT_EQ(DirPaths::JoinPath("/tools/", "ed"), "/tools/ed");
    EXPECT_EQ(DirPaths::JoinPath("C:\\Tools\\", "ed.exe"), "C:\\Tools\\ed.exe");
    // An empty folder still gets the separator, so the result starts at the root and is not the
    // relative name "ed".
    EXPECT_EQ(DirPaths::JoinPath("", "ed"), "/ed");
}

namespace {
// Sets PATH for one test and puts the old value back.
struct PathVariable {
    // The old value is read in the initializer, before the body overwrites PATH.
    explicit PathVariable(const QString &value) : old(qgetenv("PATH")) { qputenv("PATH", value.toUtf8()); }
    ~PathVariable() { qputenv("PATH", old); }
    QByteArray old;
};
} // namespace

TEST(DirPaths, FindOnPathSearchesHereThenEachPathFolder)
{
    TempFolder dir;
    QDir().mkpath("first");
    QDir().mkpath("second/tooldir");
    QDir().mkpath("third");
    dir.write("second/ed.sh", "#!/bin/sh\n");
    dir.write("third/ed.sh", "#!/bin/sh\n");
    dir.write("third/other.sh", "#!/bin/sh\n");
    dir.write("local.txt", "x");
    // The double colon leaves an empty entry between the first two folders, which the search must
    // pass over to reach "second" and "third".
    PathVariable path(dir.file("first") + "::" + dir.file("second") + ":" + dir.file("third"));

    // The result is the bare name as the disk spells it, without its folder, so "ED.SH" also gives
    // "ed.sh".
    EXPECT_EQ(DirPaths::FindOnPath("ed.sh", 0), "ed.sh");
    EXPECT_EQ(DirPaths::FindOnPath("ED.SH", 0), "ed.sh");
    EXPECT_EQ(DirPaths::FindOnPath("other.*", 0), "other.sh");
    EXPECT_EQ(DirPaths::FindOnPath("local.txt", 0), "local.txt");
    EXPECT_EQ(DirPaths::FindOnPath("missing", 0), "");
    EXPECT_EQ(DirPaths::FindOnPath("", DirPaths::Directory), "");
    // Folders match only with the folder attribute.
    EXPECT_EQ(DirPaths::FindOnPath("tooldir", 0), "");
    EXPECT_EQ(DirPaths::FindOnPath("tooldir", DirPaths::Directory), "tooldir");
}
