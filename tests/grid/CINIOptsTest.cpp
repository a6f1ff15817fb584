/*
 * Runs CINIOpts against real files in a temporary folder and checks what a caller reads back,
 * which bytes land in the file and which messages a failure raises. optsAt binds a new object to a
 * path, SetOpt writes straight to that file, and the result is compared byte for byte or read
 * again through GetOpt. TempFolder is also the current folder, which the tests with relative names
 * rely on. Answers for ScriptedPrompts are queued before the call that may show a message.
 */
#include "grid/CINIOpts.h"
#include "platform/ConfigFolder.h"
#include "support/FullDisk.h"
#include "support/ScriptedPrompts.h"
#include "support/TempFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QWidget>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <atomic>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {
CINIOpts optsAt(const QString &path)
{
    CINIOpts opts;
    opts.setINIFilePath(path);
    return opts;
}
const QString kMarker = QChar(11) + QStringLiteral("#CRLF#") + QChar(11);
} // namespace

TEST(CINIOpts, LineBreaksAreStoredAsMarkers)
{
    TempFolder dir;
    const CINIOpts opts = optsAt(dir.file("opts.cfg"));
    // The first stored literal is split because a \x escape takes in as many hex digits as follow:
    // "\x0bb" would be one escape. The x in the last case is no hex digit and ends it.
    const struct {
        QString value;
        QByteArray stored;
    } cases[] = {
        {"a\r\nb", "a\x0b#CRLF#\x0b" "b"},
        {"a\r\n", "a\x0b#CRLF#\x0b"},          // character 11 at the end is not trimmed away
        {"\r\n\r\nx", "\x0b#CRLF#\x0b\x0b#CRLF#\x0bx"},
    };
    for (const auto &c : cases) {
        opts.SetOpt("Notes", "Text", c.value);
        EXPECT_EQ(dir.read("opts.cfg"), "[Notes]\r\nText=" + c.stored + "\r\n");
        EXPECT_EQ(opts.GetOpt("Notes", "Text", "none"), c.value);
    }
    // A marker typed into the file by hand reads as a line break too.
    dir.write("opts.cfg", "[Notes]\r\nText=x" + kMarker.toLatin1() + "y\r\n");
    EXPECT_EQ(opts.GetOpt("Notes", "Text", ""), "x\r\ny");
}

TEST(CINIOpts, ValuesReadBackExactlyAsWritten)
{
    TempFolder dir;
    const CINIOpts opts = optsAt(dir.file("opts.cfg"));
    const QString longPath = "/plants/" + QString(200, 'p') + "/FileMnt.cfg";
    // Many of these look like the file's own syntax or would be lost by trimming. "a=b=c" has to
    // be split at its first equals sign, and the padded value must keep its blanks. The euro sign
    // has no place in Latin-1, so plain Latin-1 storage would lose it.
    const QString values[] = {
        "", "plain", "  blanks around  ", "\"quoted\"", "\"", "a=b=c", "[not a section]", ";not a comment",
        "Caf\u00e9 \u20ac5", "\tTab", longPath, QString(200, 'x'),
    };
    for (const QString &v : values) {
        opts.SetOpt("Prefs", "Key", v);
        EXPECT_EQ(opts.GetOpt("Prefs", "Key", "default"), v) << v.toStdString();
    }
    // The round trip alone would also pass with UTF-8, so the bytes are checked: the accented
    // letter is the single byte E9.
    opts.SetOpt("Prefs", "Key", "Caf\u00e9");
    EXPECT_EQ(dir.read("opts.cfg"), "[Prefs]\r\nKey=Caf\xe9\r\n");
}

TEST(CINIOpts, MissingFileSectionOrKeyGivesTheDefault)
{
    TempFolder dir;
    // Blanks around a hand-written name or value are dropped, so " True " reads as "True".
    // "Empty=" is an entry with an empty value, not a missing one, so it beats the default.
    dir.write("opts.cfg", "[Prefs]\r\nEmpty=\r\nToolTips = True \r\n");
    const CINIOpts opts = optsAt(dir.file("opts.cfg"));
    EXPECT_EQ(opts.GetOpt("Prefs", "ToolTips", "False"), "True");
    EXPECT_EQ(opts.GetOpt("PREFS", "tooltips", "False"), "True");
    EXPECT_EQ(opts.GetOpt("Prefs", "Empty", "x"), "");
    EXPECT_EQ(opts.GetOpt("Prefs", "Missing", "x"), "x");
    EXPECT_EQ(opts.GetOpt("Prefs", "Missing"), "0");
    EXPECT_EQ(opts.GetOpt("GridOpts", "ToolTips", "x"), "x");
    EXPECT_EQ(optsAt(dir.file("none.cfg")).GetOpt("Prefs", "ToolTips", "x"), "x");
    EXPECT_EQ(optsAt(dir.path()).GetOpt("Prefs", "ToolTips", "x"), "x");
}

TEST(CINIOpts, WritingKeepsTheRestOfTheFile)
{
    TempFolder dir;
    // LF and CR LF lines, a comment, a Windows-1252 byte and blank lines between sections.
    dir.write("opts.cfg",
              "; FileMnt options\n"
              "[Prefs]\r\n"
              "ScrollTrack=True\r\n"
              "Caption=Gr\xfc\xdf" "e\n"
              "\r\n"
              "[GridOpts]\r\n"
              "CellLines = 1\r\n");
    const CINIOpts opts = optsAt(dir.file("opts.cfg"));
    // Section and key match ignoring case, and the file keeps its own spelling: the line stays
    // ScrollTrack and takes the new value.
    opts.SetOpt("prefs", "scrolltrack", "False");
    // A new key goes after the last entry of its section, before the blank line that sets off
    // [GridOpts].
    opts.SetOpt("Prefs", "AskDelete", "True");
    opts.SetOpt("GridOpts", "FontSize", "11.25");
    opts.SetOpt("Search", "Mode", "Adv");
    // A write turns the lone LF endings into CR LF but leaves the text of untouched lines alone:
    // the blanks in "CellLines = 1" and the bytes FC DF stay.
    EXPECT_EQ(dir.read("opts.cfg"),
              "; FileMnt options\r\n"
              "[Prefs]\r\n"
              "ScrollTrack=False\r\n"
              "Caption=Gr\xfc\xdf" "e\r\n"
              "AskDelete=True\r\n"
              "\r\n"
              "[GridOpts]\r\n"
              "CellLines = 1\r\n"
              "FontSize=11.25\r\n"
              "[Search]\r\n"
              "Mode=Adv\r\n");
    EXPECT_EQ(opts.GetOpt("Prefs", "Caption", ""), "Gr\u00fc\u00dfe");
}

TEST(CINIOpts, EveryCallGoesToTheFile)
{
    TempFolder dir;
    // Two objects on one path, neither set up again: a value cached in either would show as a
    // stale answer once the file changes.
    const CINIOpts first = optsAt(dir.file("opts.cfg"));
    const CINIOpts second = optsAt(dir.file("opts.cfg"));
    first.SetOpt("Prefs", "ViewStatus", "True");
    EXPECT_EQ(second.GetOpt("Prefs", "ViewStatus", ""), "True");
    dir.write("opts.cfg", "[Prefs]\nViewStatus=False\n");
    EXPECT_EQ(first.GetOpt("Prefs", "ViewStatus", ""), "False");
}

TEST(CINIOpts, GetAllOptsShapes)
{
    TempFolder dir;
    // celllines repeats CellLines ignoring case, so it is left out of the lists and the count: the
    // first value, 1, wins, and three lines give two entries.
    dir.write("opts.cfg", "[GridOpts]\r\nCellLines=1\r\nFixedLines=2\r\ncelllines=9\r\n[Empty]\r\n");
    const CINIOpts opts = optsAt(dir.file("opts.cfg"));
    // The first flag asks for values alone, the second for names alone; with neither set, a row
    // holds the name and the value.
    EXPECT_EQ(opts.GetAllOpts("GridOpts", false, false),
              (QList<QStringList>{{"CellLines", "1"}, {"FixedLines", "2"}}));
    EXPECT_EQ(opts.GetAllOpts("GridOpts", false, true), (QList<QStringList>{{"CellLines"}, {"FixedLines"}}));
    EXPECT_EQ(opts.GetAllOpts("GridOpts", true, false), (QList<QStringList>{{"1"}, {"2"}}));
    // Values are tested before names.
    EXPECT_EQ(opts.GetAllOpts("GridOpts", true, true), (QList<QStringList>{{"1"}, {"2"}}));
    EXPECT_EQ(opts.GetNumOpts("GridOpts"), 2);
    EXPECT_TRUE(opts.GetAllOpts("Missing", false, false).isEmpty());
    EXPECT_EQ(opts.GetNumOpts("Missing"), 0);
    EXPECT_EQ(opts.GetNumOpts("Empty"), 0);
}

TEST(CINIOpts, PathsAndTheConfigurationFolder)
{
    TempFolder dir;
    const QString config = ConfigFolder::path();
    EXPECT_EQ(CINIOpts::GetWinDir(), config);

    // GetWinPath takes the name by reference and fills in the default when none is given, so the
    // caller's variable changes too.
    QString name;
    EXPECT_EQ(CINIOpts::GetWinPath(name), config + "/davuvava.ini");
    EXPECT_EQ(name, "davuvava.ini");
    QString given = QStringLiteral("Other.ini");
    EXPECT_EQ(CINIOpts::GetWinPath(given), config + "/Other.ini");

    CINIOpts opts;
    EXPECT_EQ(opts.INIFilePath(), QCoreApplication::applicationDirPath() + "/DAVUVAVA");
    opts.setINIFilePath("Bare.cfg");
    EXPECT_EQ(opts.INIFilePath(), "Bare.cfg");
    // The path reads back bare, but the write puts a name without a folder into the configuration
    // folder, not the current one.
    opts.SetOpt("S", "K", "V");
    EXPECT_TRUE(QFile::exists(config + "/Bare.cfg"));
    EXPECT_FALSE(QFile::exists("Bare.cfg"));
    opts.setINIFilePath("");
    EXPECT_EQ(opts.INIFilePath(), QCoreApplication::applicationDirPath() + "/DAVUVAVA");

    // Names are found ignoring case, and "\" separates folders.
    QDir().mkpath("Opts");
    dir.write("Opts/FM.cfg", "[Prefs]\r\nToolTips=True\r\n");
    // A relative name that has a folder is looked up from the current folder, unlike the bare name
    // above.
    EXPECT_EQ(optsAt("opts\\fm.CFG").GetOpt("Prefs", "ToolTips", "False"), "True");

    // Windows keep their places elsewhere: the window calls change nothing.
    QWidget w;
    w.move(10, 20);
    opts.SaveWindowRect(w);
    opts.LoadWindowRect(w, true, true);
    EXPECT_EQ(w.pos(), QPoint(10, 20));
}

TEST(CINIOpts, FailedWriteIsReportedAndLeavesNoFile)
{
    TempFolder dir;
    ScriptedPrompts prompts;
    prompts.ok();
    optsAt(dir.file("missing/opts.cfg")).SetOpt("Prefs", "ToolTips", "True");
    ASSERT_EQ(prompts.seen().size(), 1);
    EXPECT_EQ(prompts.seen()[0].text, "2");   // no such file or directory
    EXPECT_EQ(prompts.seen()[0].title, "DAVUVAVA");
    EXPECT_FALSE(QDir("missing").exists());

    // A file that cannot be read is never replaced by one holding only the new entry.
    QDir().mkpath("folder.cfg");
    prompts.ok();
    optsAt(dir.file("folder.cfg")).SetOpt("Prefs", "ToolTips", "True");
    EXPECT_EQ(prompts.seen().size(), 2);
    EXPECT_NE(prompts.seen()[1].text.toInt(), 0);
    EXPECT_TRUE(QFileInfo(dir.file("folder.cfg")).isDir());
    EXPECT_TRUE(QDir(".").entryList(QDir::Files).isEmpty()) << "no temporary file is left behind";
}

TEST(CINIOpts, OnAFullDiskTheOldFileStaysWholeAndTheFailureIsReported)
{
    TempFolder dir;
    FullDisk disk(dir.path());
    if (!disk.available())
        GTEST_SKIP() << "a small file system cannot be mounted here";
    const QByteArray old = "[ComPorts]\r\n1=/dev/ttyUSB0\r\n[Printers]\r\n2=Office\r\n";
    dir.write("opts.cfg", old);
    ASSERT_TRUE(disk.fill());
    ScriptedPrompts prompts;
    prompts.ok();
    optsAt(dir.file("opts.cfg")).SetOpt("Prefs", "ToolTips", "True");
    ASSERT_EQ(prompts.seen().size(), 1);
    EXPECT_EQ(prompts.seen()[0].text, "28"); // no space left on device
    EXPECT_EQ(dir.read("opts.cfg"), old);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1) << "no temporary file is left behind";

    // With space available again the same call succeeds, so the failed write left nothing that
    // blocks a later one.
    disk.empty();
    optsAt(dir.file("opts.cfg")).SetOpt("Prefs", "ToolTips", "True");
    EXPECT_EQ(dir.read("opts.cfg"), old + "[Prefs]\r\nToolTips=True\r\n");
}

TEST(CINIOpts, AnOptionsFileBeyondTheSizeLimitIsReportedOnceAndNeverRead)
{
    TempFolder dir;
    ScriptedPrompts prompts;
    prompts.acceptAllMessages();
    // A file at the limit is read; one byte more is not, and is reported once.
    QByteArray atLimit = "[Prefs]\r\nToolTips=True\r\n;";
    // The text so far is 25 bytes, so 16777191 x's bring the file to exactly 16777216. They follow
    // the semicolon and belong to a comment line, which adds no entry.
    atLimit += QByteArray(16 * 1024 * 1024 - atLimit.size(), 'x');
    dir.write("big.cfg", atLimit);
    EXPECT_EQ(optsAt(dir.file("big.cfg")).GetOpt("Prefs", "ToolTips", "False"), "True");
    dir.write("big.cfg", atLimit + "x");
    EXPECT_EQ(optsAt(dir.file("big.cfg")).GetOpt("Prefs", "ToolTips", "False"), "False");
    EXPECT_EQ(optsAt(dir.file("big.cfg")).GetOpt("Prefs", "FontSize", "8"), "8");
    // Two reads through two separate objects gave one message, so the record that a file was
    // reported has to outlive the object.
    ASSERT_EQ(prompts.seen().size(), 1);
    EXPECT_EQ(prompts.seen()[0].text, "The file " + dir.file("big.cfg") +
                                          " is larger than 16 MB and was not read.\nIts options are not used.");
    // Nothing replaces the file it could not read.
    optsAt(dir.file("big.cfg")).SetOpt("Prefs", "ToolTips", "False");
    EXPECT_EQ(QFileInfo(dir.file("big.cfg")).size(), atLimit.size() + 1);
}

// "QUVPaths.cfg" can send an options file to a device that never ends or to a named pipe that
// blocks whoever opens it for reading: such a file is refused once, by name, and never opened.
TEST(CINIOpts, AnOptionsFileThatIsADeviceOrAPipeIsRefusedOnceAndNeverOpened)
{
    TempFolder dir;
    const QString pipe = dir.file("opts.pipe");
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0644), 0);
    // Should the pipe be opened for reading after all, this writer ends the wait, and the test
    // fails instead of hanging.
    std::atomic<bool> opened = false;
    // Opening a pipe for writing blocks until it is opened for reading, so the flag turns true
    // when a reader appears. It is atomic because this thread sets it while the test reads it.
    std::thread unblock([&] {
        const int fd = ::open(QFile::encodeName(pipe).constData(), O_WRONLY);
        if (fd >= 0) {
            opened = true;
            ::close(fd);
        }
    });
    for (const QString &path : {QStringLiteral("/dev/zero"), pipe}) {
        SCOPED_TRACE(path.toStdString());
        ScriptedPrompts prompts;
        prompts.acceptAllMessages();
        const CINIOpts opts = optsAt(path);
        EXPECT_EQ(opts.GetOpt("Prefs", "ToolTips", "False"), "False");
        EXPECT_EQ(opts.GetOpt("Prefs", "FontSize", "8"), "8");
        EXPECT_EQ(opts.GetNumOpts("Prefs"), 0);
        opts.SetOpt("Prefs", "ToolTips", "True");
        ASSERT_EQ(prompts.seen().size(), 2); // the refusal, then the failed write's error code
        EXPECT_EQ(prompts.seen()[0].text,
                  "The options file " + path + " is not a regular file and was not read.\nIts options are not used.");
        EXPECT_EQ(prompts.seen()[1].text, "22"); // invalid argument
    }
    // This has to be checked before the open below, which lets the writer through and sets the
    // flag.
    EXPECT_FALSE(opened);
    EXPECT_TRUE(QFileInfo(pipe).isReadable() && !QFileInfo(pipe).isFile()); // the pipe was not replaced
    // Opened for reading here (without waiting for a writer), so that the writer above ends.
    const int fd = ::open(QFile::encodeName(pipe).constData(), O_RDONLY | O_NONBLOCK);
    // Join before closing: if the reading end closed before the thread reached its open, the
    // writer would wait for a reader that never comes.
    unblock.join();
    ::close(fd);
}
