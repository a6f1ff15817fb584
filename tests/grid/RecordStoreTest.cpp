// Saved edits written into the data file in its own format, and what a save cut short by a crash
// leaves for the next start.
#include "GridFixture.h"

#include "grid/GridShared.h"
#include "grid/TickGridForm.h"
#include "grid/core/RecordStore.h"
#include "support/ScriptedPrompts.h"
#include "support/TempFolder.h"
#include "support/WindowInput.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <iterator>
#include <map>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
constexpr int recLen = 24; // 22 bytes of data
constexpr int header = 128;

// DELETE FLAG (one character), CODE and a whole number AMT of six digits.
const QList<RlfField> layout = {{1, "THING DELETE FLAG", 1, 1, "", false, 1},
                                {2, "CODE", 2, 6, "", false, 6, ' ', 'K'},
                                {3, "AMT", 8, 6, "", true, 6}};

QByteArray stored(const QByteArray &code, const QByteArray &amount)
{
    return recordData(recLen - 2, {{2, code}, {8, amount}});
}

class Store : public ::testing::Test {
protected:
    void SetUp() override
    {
        GridShared::instance().reset();
        GridShared::instance().GridLoadMode = 2;
        folder.write("stdthing.rlf", rlfFile(layout));
        folder.write("stfthing.dat", datBytes({stored("ONE", "000001"), stored("TWO", "000002")}, recLen));
    }
    void TearDown() override { GridShared::instance().reset(); }
    QByteArray dat() { return folder.read("stfthing.dat"); }
    // Record n (1-based) as the file holds it, after its prefix.
    QByteArray recordAt(int n) { return dat().mid(header + (n - 1) * recLen + 2, recLen - 2); }

    ScriptedPrompts prompts;
    TempFolder folder;
};
} // namespace

TEST_F(Store, AChangeIsRewrittenInPlaceAnAdditionAppendedAndADeletionFlagged)
{
    TickGridForm g;
    GridShared::instance().ShowGridsOnLoad = true; // shown, so that Delete can be clicked
    g.LoadProgGrid("stfthing.dat", "stdthing.rlf", recLen);
    ASSERT_EQ(g.Rows(), 3);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&g));
    const QByteArray headerBytes = dat().left(header);
    g.ChangeRowCells(1, {{2, "42"}});
    g.CopyRow(false); // an added row (no record entry screen): company and plant in columns 1 and 2
    g.ChangeRowCells(3, {{1, "NEW"}, {2, "7"}});
    g.mnuAskDel->setChecked(false);
    g.SetRow(2);
    WindowInput::click(g.cmdDelRec);
    ASSERT_EQ(g.EditCount(""), 3);
    ASSERT_TRUE(g.SaveAndLogEdits());

    // The header is left as it is; each record holds its fields as the field conversion writes
    // them (text in capitals left-justified, whole numbers zero-filled on the right).
    EXPECT_EQ(dat().size(), header + 3 * recLen);
    EXPECT_EQ(dat().left(header), headerBytes);
    const QByteArray rest(9, ' '); // bytes 14-22 are in no field
    EXPECT_EQ(recordAt(1), " ONE   000042" + rest);
    EXPECT_EQ(recordAt(2), "DTWO   000002" + rest);
    EXPECT_EQ(dat().mid(header + 2 * recLen, recLen), "\r\n NEW   000007" + rest);
    EXPECT_EQ(g.EditCount(""), 0);
    EXPECT_EQ(g.FileRow(3), 3);
    EXPECT_FALSE(QFile::exists(folder.file("stfthing.jnl")));

    // Undoing the deletion after the save is a change of the stored record: the flag goes.
    g.UndoEdit();
    ASSERT_TRUE(g.SaveAndLogEdits());
    EXPECT_EQ(recordAt(2), " TWO   000002" + rest);
    // The added record is changed in place, not added again.
    g.ChangeRowCells(3, {{2, "8"}});
    ASSERT_TRUE(g.SaveAndLogEdits());
    EXPECT_EQ(dat().size(), header + 3 * recLen);
    EXPECT_EQ(recordAt(3), " NEW   000008" + rest);
    const QList<QByteArray> kinds = [&] {
        QList<QByteArray> out;
        for (const QByteArray &line : folder.read("stfthing.log").mid(22).split('\n'))
            if (!line.isEmpty())
                out << line.left(4);
        return out;
    }();
    EXPECT_EQ(kinds, QList<QByteArray>({"C|1|", "A|0|", "D|2|", "C|2|", "C|3|"}));
}

namespace {
// A log of two saved changes, and the lines and header one more save adds to it.
const QByteArray logBefore = "~4                  \r\nC|1|1/2/2025 8:00:00 AM|0|\x0bONE\x0b" "1|\x0bONE\x0b" "0\r\n"
                             "C|2|1/2/2025 8:00:00 AM|0|\x0bTWO\x0b" "2|\x0bTWO\x0b" "0\r\n";
const QByteArray logLines = "C|2|1/3/2025 9:00:00 AM|0|\x0b" "CHG\x0b" "9|\x0bTWO\x0b" "2\r\nA|0|1/3/2025 9:00:00 AM|0|\x0b"
                            "CHG\x0b" "9\r\n";
const QByteArray logHeader = "~7                  \r\n"; // 4 + a change counted twice + an addition

RecordStore::LogLines saveLog(const TempFolder &folder)
{
    return {folder.file("stfthing.log"), logHeader, logLines};
}

// A save (by default of record 2 and an addition) that ended with the program after its data
// file was synced, before its log (or after it, when `logWritten`), beside the log of two
// saves: the journal it left.
QByteArray cutSave(const TempFolder &folder,
                   const QList<RecordStore::Write> &writes = {{2, stored("CHG", "000009")}, {0, stored("CHG", "000009")}},
                   bool logWritten = false)
{
    folder.write("stfthing.log", logBefore);
    QFile::remove(folder.file("stfthing.jnl.unmatched"));
    RecordStore store(folder.file("stfthing.dat"), header, recLen);
    QList<qint64> numbers;
    EXPECT_EQ(store.Begin(writes, saveLog(folder), &numbers), "");
    if (logWritten)
        EXPECT_EQ(store.WriteLog(), "");
    return folder.read("stfthing.jnl");
}
} // namespace

// The journal holds both files' bytes: a start after a crash either finds the log with every
// line of the save (the journal goes), or puts the data file and the log back as they were,
// the log cut back to its old length and its old first line.
TEST_F(Store, AJournalLeftByACrashIsSettledAtTheNextStartAsTheLogSays)
{
    const QByteArray before = dat();
    const QByteArray changed = stored("CHG", "000009");
    const struct {
        const char *name;
        bool logWritten; // the log received the save before the crash
    } cases[] = {
        {"crash after the data file, before the log", false},
        {"crash after the log, before the journal was removed", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        folder.write("stfthing.dat", before);
        folder.write("stfthing.log", logBefore);
        RecordStore store(folder.file("stfthing.dat"), header, recLen);
        QList<qint64> numbers;
        ASSERT_EQ(store.Begin({{2, changed}, {0, changed}}, saveLog(folder), &numbers), "");
        EXPECT_EQ(numbers, QList<qint64>({2, 3}));
        EXPECT_EQ(recordAt(2), changed);
        if (c.logWritten)
            ASSERT_EQ(store.WriteLog(), "");
        // The program ended here: the store is never finished.
        const RecordStore::Settled settled = RecordStore::RecoverFolder(folder.path());
        EXPECT_TRUE(settled.problems.isEmpty()) << settled.problems.join('\n').toStdString();
        EXPECT_EQ(QDir(folder.path()).entryList({"*.jnl*"}, QDir::Files), QStringList());
        if (c.logWritten) {
            EXPECT_EQ(dat().size(), before.size() + recLen);
            EXPECT_EQ(recordAt(2), changed);
            EXPECT_EQ(recordAt(3), changed);
            EXPECT_EQ(folder.read("stfthing.log"), logHeader + logBefore.mid(22) + logLines);
        } else {
            EXPECT_EQ(dat(), before);
            EXPECT_EQ(folder.read("stfthing.log"), logBefore);
        }
    }
}

TEST_F(Store, AFileCutShortSinceItWasReadIsNotWrittenPastItsEnd)
{
    RecordStore store(folder.file("stfthing.dat"), header, recLen);
    QList<qint64> numbers;
    const QString error = store.Begin({{5, stored("X", "1")}}, saveLog(folder), &numbers);
    EXPECT_TRUE(error.endsWith("stfthing.dat: the file no longer holds record 5 (it holds 2)")) << error.toStdString();
    EXPECT_EQ(dat().size(), header + 2 * recLen);
    EXPECT_FALSE(QFile::exists(folder.file("stfthing.jnl")));
}

namespace {
// Bytes this process has read ("rchar") or written ("wchar") through the system so far (all
// files).
qint64 bytesMoved(const QByteArray &which)
{
    QFile io("/proc/self/io");
    if (!io.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : io.readAll().split('\n'))
        if (line.startsWith(which + ": "))
            return line.mid(which.size() + 2).toLongLong();
    return -1;
}
} // namespace

// A save reads the records it writes and the bytes around them, never the whole file, and adds
// its lines to the log without reading or writing what the log held: a sales file and its log of
// several years cost each ticket what new ones cost.
TEST_F(Store, ASaveReadsAroundItsRecordsNotTheWholeFile)
{
    // A log of 40,000 lines of 100 bytes, 4 MB.
    folder.write("stfthing.log", "~40000              \r\n" + (QByteArray(98, 'L') + "\r\n").repeated(40000));
    QList<QByteArray> records;
    for (int r = 1; r <= 50000; ++r)
        records.append(stored(QByteArray::number(r), "000001"));
    folder.write("stfthing.dat", datBytes(records, recLen)); // 128 + 50,000 x 24 = 1,200,128 bytes
    TickGridForm g;
    g.LoadProgGrid("stfthing.dat", "stdthing.rlf", recLen);
    ASSERT_EQ(g.Rows(), 50001);
    g.ChangeRowCells(25000, {{2, "42"}});
    g.CopyRow(false);
    g.ChangeRowCells(g.Rows() - 1, {{1, "NEW"}, {2, "7"}});

    const qint64 before = bytesMoved("rchar"), beforeWritten = bytesMoved("wchar");
    ASSERT_GE(before, 0);
    ASSERT_TRUE(g.SaveAndLogEdits());
    const qint64 read = bytesMoved("rchar") - before, written = bytesMoved("wchar") - beforeWritten;
    EXPECT_LT(read, 16 * 1024) << read << " bytes read by a save of two records";
    EXPECT_LT(written, 16 * 1024) << written << " bytes written by a save of two records";
    const QByteArray log = folder.read("stfthing.log");
    EXPECT_EQ(log.left(22), "~40003              \r\n"); // a change counts twice, the addition once
    EXPECT_EQ(log.size(), 22 + 40000 * 100 + log.mid(22 + 40000 * 100).size());
    EXPECT_TRUE(log.mid(22 + 40000 * 100).startsWith("C|25000|"));
    EXPECT_EQ(recordAt(25000), stored("25000", "000042"));
    EXPECT_EQ(recordAt(50001), stored("NEW", "000007"));
}

namespace {
// What a power cut would leave of one folder, kept by a layer under the store's file calls: each
// file as it was when last synced (a file the store creates is empty until then), under the
// names the folder had when it was last synced. Written but not synced is lost.
namespace Durable {
QString folder;
std::map<ino_t, QByteArray> contents;
std::map<QString, ino_t> names;

// The file open as fd, opened again for reading (the store may have it open for writing only).
QByteArray contentOf(int fd)
{
    QFile f(QStringLiteral("/proc/self/fd/%1").arg(fd));
    if (!f.open(QIODevice::ReadOnly))
        ::_exit(3); // the parent sees a child that did not end at its step
    return f.readAll();
}

void takeNames()
{
    names.clear();
    for (const QString &name : QDir(folder).entryList(QDir::Files)) {
        struct stat st {};
        if (::stat(QFile::encodeName(QDir(folder).filePath(name)).constData(), &st) == 0)
            names[name] = st.st_ino;
    }
}

int open(const char *path, int flags, mode_t mode)
{
    const bool existed = ::access(path, F_OK) == 0;
    const int fd = ::open(path, flags, mode);
    struct stat st {};
    if (fd >= 0 && !existed && ::fstat(fd, &st) == 0)
        contents[st.st_ino] = QByteArray(); // a new file: nothing of it is on the disk yet
    return fd;
}

int fsync(int fd)
{
    const int result = ::fsync(fd);
    struct stat st {};
    if (result == 0 && ::fstat(fd, &st) == 0) {
        if (S_ISDIR(st.st_mode))
            takeNames();
        else
            contents[st.st_ino] = contentOf(fd);
    }
    return result;
}

// From now on the folder as it stands is on the disk, and the store's calls go through here.
void start(const QString &path)
{
    folder = path;
    takeNames();
    for (const auto &[name, inode] : names) {
        QFile f(QDir(folder).filePath(name));
        f.open(QIODevice::ReadOnly);
        contents[inode] = f.readAll();
    }
    RecordStore::Calls = {open, fsync};
}

// The power goes: the folder becomes what the disk holds.
void cut()
{
    const QDir dir(folder);
    for (const QString &name : dir.entryList(QDir::Files))
        if (!names.count(name))
            QFile::remove(dir.filePath(name));
    for (const auto &[name, inode] : names) {
        const auto held = contents.find(inode);
        if (held == contents.end())
            continue; // made by another part of the program, which syncs its own
        QFile f(dir.filePath(name));
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(held->second) != held->second.size())
            ::_exit(3);
    }
}
} // namespace Durable
} // namespace

namespace {
// The steps of a save of a change and an addition, in the order the store takes them.
const QList<const char *> firstSave = {"journal created", "journal written", "record written", "record written",
                                       "data synced", "log written", "journal removed"};

// A child process that saves edits through the grid, each save n changing record 1's amount to
// 100 + n and adding a record with n, and ends hard at its `kill`-th step: killed (all it had
// handed to the system is written) or by a power cut (only what it had synced is written).
void saveUntil(const TempFolder &folder, int kill, bool powerCut)
{
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        static int stepsLeft;
        static bool cut;
        stepsLeft = kill;
        cut = powerCut;
        Durable::start(folder.path());
        // _exit leaves what was written with the system and nothing else, as a kill does.
        RecordStore::CrashTestStep = [](const char *) {
            if (--stepsLeft == 0) {
                if (cut)
                    Durable::cut();
                ::_exit(9);
            }
        };
        TickGridForm g;
        g.LoadProgGrid("stfthing.dat", "stdthing.rlf", recLen);
        for (int n = 1;; ++n) {
            g.ChangeRowCells(1, {{2, QString::number(100 + n)}});
            g.CopyRow(false);
            g.ChangeRowCells(g.Rows() - 1, {{1, QStringLiteral("N%1").arg(n)}, {2, QString::number(n)}});
            if (!g.SaveAndLogEdits())
                ::_exit(2);
        }
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 9) << "the child did not end at its step";
}

// A child process that starts as the program starts (settling the folder) and has the power
// cut at the `cutAt`-th step of that start. False when the start took fewer steps.
bool startUntil(const TempFolder &folder, int cutAt)
{
    const pid_t child = ::fork();
    if (child == 0) {
        static int stepsLeft;
        stepsLeft = cutAt;
        Durable::start(folder.path());
        RecordStore::CrashTestStep = [](const char *) {
            if (--stepsLeft == 0) {
                Durable::cut();
                ::_exit(9);
            }
        };
        RecordStore::RecoverFolder(folder.path());
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 9;
}
} // namespace

// A save ends hard at each of its steps, killed or by a power cut; or it is killed at a step
// that leaves a start something to put back, and that start loses its power at each of its own
// steps. Each time the next start finds a whole data file that agrees with its log.
TEST_F(Store, AProgramKilledOrAPowerCutWhileSavingLeavesWholeFilesThatAgreeWithTheirLogs)
{
    const qsizetype perSave = firstSave.size();
    enum Ending { Killed, PowerCut, StartCut };
    for (const Ending ending : {Killed, PowerCut, StartCut})
    for (int kill = 1; kill <= 2 * perSave; ++kill) {
        const int step = int((kill - 1) % perSave); // 0-based in its save
        // A start is cut only where it has something to put back: the data written, the log not.
        const bool putBack = step >= 1 && step < 5;
        if (ending == StartCut && !putBack)
            continue;
        for (int startStep = 1; startStep <= (ending == StartCut ? 3 : 1); ++startStep) {
            SCOPED_TRACE(QStringLiteral("save %1, %2 after %3, start step %4")
                             .arg((kill - 1) / perSave + 1)
                             .arg(ending == PowerCut ? QStringLiteral("a power cut") : QStringLiteral("killed"))
                             .arg(firstSave[step])
                             .arg(ending == StartCut ? startStep : 0)
                             .toStdString());
            folder.write("stfthing.dat", datBytes({stored("ONE", "000001"), stored("TWO", "000002")}, recLen));
            QFile::remove(folder.file("stfthing.log"));
            saveUntil(folder, kill, ending == PowerCut);
            if (ending == StartCut)
                EXPECT_TRUE(startUntil(folder, startStep)) << "the start took fewer steps";

            // The next start settles any save cut short, then reads the file.
            const RecordStore::Settled settled = RecordStore::RecoverFolder(folder.path());
            EXPECT_TRUE(settled.problems.isEmpty()) << settled.problems.join('\n').toStdString();
            EXPECT_TRUE(settled.reports.filter("not applied").isEmpty()) << settled.reports.join('\n').toStdString();
            // Nothing of the save is left beside the files: no journal.
            QStringList expected = {"stdthing.rlf", "stfthing.dat"};
            if (QFile::exists(folder.file("stfthing.log")))
                expected << "stfthing.log";
            EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files, QDir::Name), expected);
            const QByteArray data = dat();
            ASSERT_EQ((data.size() - header) % recLen, 0) << "a record written in part";
            const int records = (data.size() - header) / recLen;
            // Every save the log holds is in the file, and no other: its addition is record 2 + n,
            // record 1 holds 100 + the last save's number.
            const QByteArray log = folder.read("stfthing.log");
            QList<QByteArray> lines;
            for (const QByteArray &line : log.mid(22).split('\n'))
                if (!line.trimmed().isEmpty())
                    lines << line;
            const int saves = int(lines.count()) / 2;
            ASSERT_EQ(lines.size(), 2 * saves);
            if (saves > 0)
                EXPECT_EQ(log.left(22), ("~" + QByteArray::number(3 * saves)).leftJustified(20, ' ') + "\r\n");
            // A save is kept once its log is in place (step 6 of 7), else the data file is put back.
            EXPECT_EQ(saves, (kill - 1) / perSave + (step >= 5 ? 1 : 0));
            EXPECT_EQ(records, 2 + saves);
            if (saves > 0)
                EXPECT_EQ(recordAt(1), stored("ONE", QByteArray::number(100 + saves).rightJustified(6, '0')));
            else
                EXPECT_EQ(recordAt(1), stored("ONE", "000001"));
            for (int n = 1; n <= saves; ++n)
                ASSERT_EQ(recordAt(2 + n), QByteArray(" ") + ("N" + QByteArray::number(n)).leftJustified(6, ' ') +
                                               QByteArray::number(n).rightJustified(6, '0') + QByteArray(9, ' '));
        }
    }
}

TEST_F(Store, AnAddedRowWrittenAfterALaterOneStaysItsOwnRecord)
{
    TickGridForm g;
    g.LoadProgGrid("stfthing.dat", "stdthing.rlf", recLen);
    // ZA's amount is too large for its six digits: it waits while ZB, added after it, is written.
    g.CopyRow(false);
    g.ChangeRowCells(3, {{1, "ZA"}, {2, "9999999"}});
    g.CopyRow(false);
    g.ChangeRowCells(4, {{1, "ZB"}, {2, "5"}});
    prompts.acceptAllMessages();
    EXPECT_FALSE(g.SaveAndLogEdits()); // ZA is left out, and the save says so
    ASSERT_EQ(dat().size(), header + 3 * recLen);
    EXPECT_EQ(recordAt(3), stored("ZB", "000005"));
    EXPECT_EQ(g.FileRow(4), 3);

    // Corrected, ZA becomes record 4; changed again, it is rewritten there, never added twice.
    g.ChangeRowCells(3, {{2, "7"}});
    ASSERT_TRUE(g.SaveAndLogEdits());
    EXPECT_EQ(g.FileRow(3), 4);
    g.ChangeRowCells(3, {{2, "8"}});
    ASSERT_TRUE(g.SaveAndLogEdits());
    EXPECT_EQ(dat().size(), header + 4 * recLen); // 2 stored + ZB + ZA
    EXPECT_EQ(recordAt(4), stored("ZA", "000008"));
    const QByteArray log = folder.read("stfthing.log");
    EXPECT_EQ(log.count("\r\nA|0|"), 2);
    EXPECT_EQ(log.count("\r\nC|4|"), 1);
}

// The first line of the log is its header, however long: a short one ("~1" and CR LF) is
// replaced whole and the entry after it is kept to its first byte.
TEST_F(Store, ALogWithAShortFirstLineKeepsItsFirstEntry)
{
    const QByteArray entry = "C|2|1/2/2025 8:00:00 AM|0|\x0bTWO\x0b" "2|\x0bTWO\x0b" "1\r\n";
    folder.write("stfthing.log", "~1\r\n" + entry);
    TickGridForm g;
    g.LoadProgGrid("stfthing.dat", "stdthing.rlf", recLen);
    g.ChangeRowCells(1, {{2, "42"}});
    ASSERT_TRUE(g.SaveAndLogEdits());
    const QByteArray log = folder.read("stfthing.log");
    EXPECT_EQ(log.left(22), "~3                  \r\n"); // 1 + a change counted twice
    EXPECT_EQ(log.mid(22, entry.size()), entry);
    EXPECT_TRUE(log.mid(22 + entry.size()).startsWith("C|1|"));
}

// A data file that ends in a part record (the grid warned of it at the load) takes no added
// record, which would follow it unaligned or leave a gap; its changes are written, the addition
// waits with the reason given.
TEST_F(Store, AFileEndingInAPartRecordTakesNoAddition)
{
    for (const int part : {5, 20}) { // rounds down to 2 records, up to 3
        SCOPED_TRACE(part);
        const QByteArray cut = datBytes({stored("ONE", "000001"), stored("TWO", "000002")}, recLen) +
                               QByteArray("\r\nTHREE").left(part).leftJustified(part, ' ');
        folder.write("stfthing.dat", cut);
        QFile::remove(folder.file("stfthing.log"));
        TickGridForm g;
        prompts.acceptAllMessages();
        g.LoadProgGrid("stfthing.dat", "stdthing.rlf", recLen);
        prompts.clear();
        g.ChangeRowCells(1, {{2, "42"}});
        g.CopyRow(false);
        g.ChangeRowCells(g.Rows() - 1, {{1, "ZZ99"}, {2, "9"}});
        QString failure;
        EXPECT_FALSE(g.SaveAndLogEdits(&failure));
        EXPECT_TRUE(failure.contains("stfthing.dat holds a non-integral number of records ((" +
                                     QString::number(cut.size()) + " - 128) / 24 leaves a part record of " +
                                     QString::number(part) + " bytes at its end)"))
            << failure.toStdString();
        EXPECT_TRUE(failure.endsWith("The added records are not saved; they are kept for a save once the file is "
                                     "mended.\nThe other edits were written to stfthing.dat and logged in stfthing.log."))
            << failure.toStdString();
        const QByteArray data = dat();
        EXPECT_EQ(data.size(), cut.size());
        EXPECT_FALSE(data.contains('\0'));
        EXPECT_EQ(recordAt(1), stored("ONE", "000042"));
        EXPECT_EQ(data.mid(header + 2 * recLen), cut.mid(header + 2 * recLen));
        EXPECT_EQ(g.EditCount("A"), 1); // kept for a save once the file is mended
        EXPECT_EQ(folder.read("stfthing.log").count("\r\nA|"), 0);
    }
}

// A journal names the state of the data file it was written for: one that meets another state
// (the folder restored from a backup or copied after a crash) is set aside and reported, never
// applied; a roll-back that changes the file is reported too.
TEST_F(Store, AJournalIsAppliedOnlyToTheFileItWasWrittenFor)
{
    const QByteArray before = dat();
    const QByteArray changed = stored("CHG", "000009");
    const QByteArray other = datBytes({stored("ONE", "000001"), stored("TWO", "000003")}, recLen);
    const struct {
        const char *name;
        QByteArray dataAtStart; // empty: as the interrupted save left it
        bool applied;
        const char *report; // the start of the report, if any
    } cases[] = {
        {"the save's own file: put back", {}, true, "The last save of stfthing.dat was cut short"},
        {"the file as it was before the save: nothing to put back", before, true, nullptr},
        {"a longer file restored over it", before + before.mid(header), false, "The journal stfthing.jnl does not belong"},
        {"a file of the same length with another record", other, false, "The journal stfthing.jnl does not belong"},
        {"a file of the same length with another header", "X" + before.mid(1), false,
         "The journal stfthing.jnl does not belong"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        folder.write("stfthing.dat", before);
        cutSave(folder, {{1, changed}, {0, changed}});
        // The program ended here, before its log was written.
        const QByteArray atStart = c.dataAtStart.isEmpty() ? dat() : c.dataAtStart;
        folder.write("stfthing.dat", atStart);
        const RecordStore::Settled settled = RecordStore::RecoverFolder(folder.path());
        EXPECT_TRUE(settled.problems.isEmpty()) << settled.problems.join('\n').toStdString();
        EXPECT_FALSE(QFile::exists(folder.file("stfthing.jnl")));
        EXPECT_EQ(QFile::exists(folder.file("stfthing.jnl.unmatched")), !c.applied);
        EXPECT_EQ(dat(), c.applied ? before : atStart);
        if (c.report) {
            ASSERT_EQ(settled.reports.size(), 1);
            EXPECT_TRUE(settled.reports[0].startsWith(c.report)) << settled.reports[0].toStdString();
        } else {
            EXPECT_TRUE(settled.reports.isEmpty()) << settled.reports.join('\n').toStdString();
        }
    }
}

namespace {
const QString partOfASave = QStringLiteral(" stfthing.dat may hold part of a save that its edit log does not show: "
                                           "compare its records with the edit log and a backup before it is edited.");

// `bytes` with the byte at `at` changed.
QByteArray oneByteChanged(QByteArray bytes, qsizetype at)
{
    bytes[at] = char(bytes[at] ^ 0x01);
    return bytes;
}
} // namespace

// A journal is applied only when every entry is whole and its checksum holds: one changed since
// it was written (a byte of the old bytes it would put back, of the bytes it checks the file by,
// of a length, of a checksum) is set aside and named, and both files stay as the crash left
// them. A journal cut short, emptied or with a damaged first line may follow a save that wrote
// its data file: it is set aside and named too, never removed without a word.
TEST_F(Store, AJournalThatIsDamagedOrNotWholeIsSetAsideAndNamedNotApplied)
{
    const QByteArray before = dat();
    const QByteArray journal = cutSave(folder);
    const QByteArray afterSave = dat();
    const QByteArray twoOld = stored("TWO", "000002"); // record 2's old bytes, kept to put back
    const QByteArray one = stored("ONE", "000001");    // record 1, kept to tell the file by
    ASSERT_EQ(journal.count(twoOld), 1);
    const struct {
        const char *name;
        QByteArray journal;
        const char *why;
    } cases[] = {
        {"a byte of the old bytes", oneByteChanged(journal, journal.indexOf(twoOld) + 3), "is not whole or is damaged"},
        {"a byte of the kept bytes", oneByteChanged(journal, journal.indexOf(one) + 1), "is not whole or is damaged"},
        {"a digit of a length", oneByteChanged(journal, journal.indexOf(" 22 24 ") + 2), "is not whole or is damaged"},
        {"a checksum", oneByteChanged(journal, journal.indexOf('\n', journal.indexOf("\ndata ") + 1) - 1),
         "is not whole or is damaged"},
        {"an entry of the log", oneByteChanged(journal, journal.indexOf(logLines) + 4), "is not whole or is damaged"},
        {"cut short", journal.left(journal.size() - 6), "is not whole or is damaged"},
        {"emptied", QByteArray(), "is not whole or is damaged"},
        {"its first line damaged", "DAVUVAVA JOURNAX" + journal.mid(16), "is not whole or is damaged"},
        {"its first line lost", journal.mid(journal.indexOf('\n') + 1), "is not whole or is damaged"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        folder.write("stfthing.dat", afterSave);
        folder.write("stfthing.log", logBefore);
        folder.write("stfthing.jnl", c.journal);
        QFile::remove(folder.file("stfthing.jnl.unmatched"));
        const RecordStore::Settled settled = RecordStore::RecoverFolder(folder.path());
        EXPECT_TRUE(settled.problems.isEmpty()) << settled.problems.join('\n').toStdString();
        ASSERT_EQ(settled.reports.size(), 1);
        EXPECT_EQ(settled.reports[0], QStringLiteral("The journal stfthing.jnl %1 (%2 bytes), so it cannot be trusted. It "
                                                     "was not applied and is kept as stfthing.jnl.unmatched.")
                                              .arg(c.why)
                                              .arg(c.journal.size()) +
                                          partOfASave);
        EXPECT_EQ(folder.read("stfthing.jnl.unmatched"), c.journal);
        EXPECT_FALSE(QFile::exists(folder.file("stfthing.jnl")));
        EXPECT_EQ(dat(), afterSave);
        EXPECT_EQ(folder.read("stfthing.log"), logBefore);
    }
    // The journal as written is applied: the save is put back.
    folder.write("stfthing.jnl", journal);
    EXPECT_EQ(RecordStore::RecoverFolder(folder.path()).problems, QStringList());
    EXPECT_EQ(dat(), before);
}

// The journal knows the log before the save and after it, and the bytes around its end: a log
// that another program emptied, removed, added a line to or padded to the length the save
// would give it is neither the log before the save nor after it, so the journal is set aside.
TEST_F(Store, AJournalMeetsItsLogAsTheSaveLeftItOrIsSetAside)
{
    const QByteArray before = dat();
    const QByteArray saved = logHeader + logBefore.mid(22) + logLines;
    const QByteArray extra = "D|1|1/4/2025 7:00:00 AM|0|\x0bONE\x0b" "1\r\n";
    const struct {
        const char *name;
        bool logWritten;        // the save's log written before the crash
        QByteArray logAtStart;  // empty: as the crash left it
        bool removeLog;
        const char *outcome;    // "put back", "kept" or "set aside"
    } cases[] = {
        {"log as before the save", false, {}, false, "put back"},
        {"log with the save", true, {}, false, "kept"},
        {"log emptied", false, QByteArray(" "), false, "set aside"},
        {"log removed", false, {}, true, "set aside"},
        {"a line added to the log before the save", false, logBefore + extra, false, "set aside"},
        {"a line added to the log with the save", true, saved + extra, false, "set aside"},
        {"the log padded to the saved length", false, logBefore + QByteArray(logLines.size(), ' '), false, "set aside"},
        {"the log's count changed", true, "~9" + saved.mid(2), false, "set aside"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        folder.write("stfthing.dat", before);
        cutSave(folder, {{2, stored("CHG", "000009")}, {0, stored("CHG", "000009")}}, c.logWritten);
        const QByteArray dataAtStart = dat();
        if (c.removeLog)
            QFile::remove(folder.file("stfthing.log"));
        else if (!c.logAtStart.isEmpty())
            folder.write("stfthing.log", c.logAtStart.trimmed());
        const QByteArray logAtStart = c.removeLog ? QByteArray() : folder.read("stfthing.log");
        const RecordStore::Settled settled = RecordStore::RecoverFolder(folder.path());
        EXPECT_TRUE(settled.problems.isEmpty()) << settled.problems.join('\n').toStdString();
        EXPECT_FALSE(QFile::exists(folder.file("stfthing.jnl")));
        const QString outcome = c.outcome;
        EXPECT_EQ(QFile::exists(folder.file("stfthing.jnl.unmatched")), outcome == "set aside");
        EXPECT_EQ(dat(), outcome == "put back" ? before : dataAtStart);
        EXPECT_EQ(folder.read("stfthing.log"), outcome == "put back" ? logBefore : logAtStart);
        if (outcome == "set aside") {
            ASSERT_EQ(settled.reports.size(), 1);
            EXPECT_EQ(settled.reports[0],
                      "The journal stfthing.jnl does not fit the edit log stfthing.log as it stands (the log was changed, "
                      "emptied or removed since the journal was written). It was not applied and is kept as "
                      "stfthing.jnl.unmatched." +
                          partOfASave);
        } else {
            EXPECT_EQ(settled.reports.size(), outcome == "put back" ? 1 : 0);
        }
    }
}

// The bytes around a write are kept: a copy of the file restored over it that differs only
// next to the written record (the records on either side), or at either end, is not the file
// the journal was written for. Eight records, so that the ends of the file are far from the
// write.
TEST_F(Store, AJournalIsNotAppliedToACopyThatDiffersNextToItsWrite)
{
    QList<QByteArray> records;
    for (int r = 1; r <= 8; ++r)
        records.append(stored("R" + QByteArray::number(r), "00000" + QByteArray::number(r)));
    const QByteArray before = datBytes(records, recLen);
    const auto withRecord = [&](int n, const QByteArray &code) {
        QList<QByteArray> copy = records;
        copy[n - 1] = stored(code, "000000");
        return datBytes(copy, recLen);
    };
    const struct {
        const char *name;
        QByteArray copy;
        bool applied;
    } cases[] = {
        {"the file as before the save", before, true},
        {"record 3, just before the write, differs", withRecord(3, "OTHER"), false},
        {"record 5, just after the write, differs", withRecord(5, "OTHER"), false},
        {"the file's first byte differs", "X" + before.mid(1), false},
        {"record 8, at the end, differs", withRecord(8, "OTHER"), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        folder.write("stfthing.dat", before);
        cutSave(folder, {{4, stored("CHG", "000009")}});
        // The copy restored over the file, record 4 as the save wrote it.
        QByteArray copy = c.copy;
        copy.replace(header + 3 * recLen + 2, recLen - 2, stored("CHG", "000009"));
        folder.write("stfthing.dat", copy);
        const RecordStore::Settled settled = RecordStore::RecoverFolder(folder.path());
        EXPECT_EQ(QFile::exists(folder.file("stfthing.jnl.unmatched")), !c.applied);
        EXPECT_EQ(dat(), c.applied ? before : copy);
    }
}

// Each journal set aside is kept: a second one does not replace the first.
TEST_F(Store, EveryJournalSetAsideIsKept)
{
    QList<QByteArray> journals;
    for (int k = 0; k < 3; ++k) {
        const QByteArray journal = "DAVUVAVA JOURNAL 4\ncut short " + QByteArray::number(k);
        folder.write("stfthing.jnl", journal);
        journals.append(journal);
        const RecordStore::Settled settled = RecordStore::RecoverFolder(folder.path());
        EXPECT_TRUE(settled.problems.isEmpty());
        ASSERT_EQ(settled.reports.size(), 1);
        EXPECT_TRUE(settled.reports[0].contains(k == 0 ? "kept as stfthing.jnl.unmatched."
                                                       : QString("kept as stfthing.jnl.%1.unmatched.").arg(k + 1)))
            << settled.reports[0].toStdString();
    }
    EXPECT_EQ(folder.read("stfthing.jnl.unmatched"), journals[0]);
    EXPECT_EQ(folder.read("stfthing.jnl.2.unmatched"), journals[1]);
    EXPECT_EQ(folder.read("stfthing.jnl.3.unmatched"), journals[2]);
}

// Lengths and places near the largest number a journal's digits can give are refused as they
// are read, with no arithmetic past the range (the sanitizer run checks that), in this format
// and the one before.
TEST_F(Store, AJournalWithHugeLengthsIsSetAside)
{
    const QByteArray huge = "9223372036854775807";
    const QByteArray near = "9223372036854775000";
    const QByteArray journals[] = {
        "DAVUVAVA JOURNAL 3\nstfthing.dat\nstfthing.log\n-1\n176\n200\n1\n130 " + huge + " " + near + "\nxx\n0\nEND\n",
        "DAVUVAVA JOURNAL 3\nstfthing.dat\nstfthing.log\n-1\n" + huge + "\n" + huge + "\n0\n0\nEND\n",
        "DAVUVAVA JOURNAL 3\nstfthing.dat\nstfthing.log\n-1\n176\n200\n1\n" + near + " 1 1\nxx\n0\nEND\n",
        "DAVUVAVA JOURNAL 4\ndata 176 " + huge + " 12 0 0 1\nstfthing.dat\n",
        "DAVUVAVA JOURNAL 4\ndata 176 200 12 1 0 1\nstfthing.dat\n" + huge + " " + near + " 2 1\nxx\n",
    };
    const QByteArray before = dat();
    for (const QByteArray &journal : journals) {
        SCOPED_TRACE(journal.toStdString());
        QDir(folder.path()).removeRecursively();
        QDir().mkpath(folder.path());
        folder.write("stfthing.dat", before);
        folder.write("stfthing.jnl", journal);
        const RecordStore::Settled settled = RecordStore::RecoverFolder(folder.path());
        EXPECT_TRUE(settled.problems.isEmpty());
        EXPECT_EQ(settled.reports.size(), 1);
        EXPECT_TRUE(QFile::exists(folder.file("stfthing.jnl.unmatched")));
        EXPECT_EQ(dat(), before);
    }
}

namespace {
// A journal of the format before this one, for a save of record 2, the last (its old and new
// bytes) with the record's length kept before it, and the log's length before the save.
QByteArray previousJournal(const QByteArray &file, const QByteArray &newRecord, qint64 logSize)
{
    const qint64 at = header + recLen + 2;
    const QByteArray old = file.mid(at, recLen - 2);
    return "DAVUVAVA JOURNAL 3\nstfthing.dat\nstfthing.log\n" + QByteArray::number(logSize) + "\n" +
           QByteArray::number(file.size()) + "\n" + QByteArray::number(file.size()) + "\n1\n" +
           QByteArray::number(at) + " 22 22\n" + old + newRecord + "\n1\n" + QByteArray::number(at - recLen) + " 0 " +
           QByteArray::number(recLen) + "\n" + file.mid(at - recLen, recLen) + "\nEND\n";
}
} // namespace

// A journal left by the program before this one is applied when its own checks hold (it is
// whole and the bytes it kept around its write are as they were); else, and for a journal of
// an older kind that kept no bytes to check, the start names the file that may hold part of a
// save and says what to do.
TEST_F(Store, AJournalOfThePreviousFormatIsAppliedWhenItsChecksHold)
{
    const QByteArray before = dat();
    const QByteArray changed = stored("CHG", "000009");
    QByteArray saved = before;
    saved.replace(header + recLen + 2, recLen - 2, changed);
    const QByteArray journal = previousJournal(before, changed, logBefore.size());
    const QByteArray older = "DAVUVAVA JOURNAL 2\nstfthing.dat\nstfthing.log\n-1\n176\n200\n0123456789abcdef\n1\n130 22 "
                             "22\n" + QByteArray(44, 'x') + "\nEND\n";
    const struct {
        const char *name;
        QByteArray journal;
        QByteArray data; // at the start
        QByteArray log;
        QByteArray dataAfter;
        const char *report;
    } cases[] = {
        {"cut before its log: put back", journal, saved, logBefore, before,
         "The last save of stfthing.dat was cut short before its edit log stfthing.log received it: stfthing.dat "
         "was put back as it was before that save."},
        {"after its log: kept", journal, saved, logBefore + "C|2|...\r\n", saved, nullptr},
        {"a file that differs beside the write", journal, oneByteChanged(saved, header + 10), logBefore,
         oneByteChanged(saved, header + 10),
         "The journal stfthing.jnl (written by an earlier version) does not belong to stfthing.dat and stfthing.log "
         "as they stand. It was not applied and is kept as stfthing.jnl.unmatched."},
        {"an older kind", older, saved, logBefore, saved,
         "The journal stfthing.jnl is of a kind this program cannot check against its data file. It was not applied "
         "and is kept as stfthing.jnl.unmatched."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        folder.write("stfthing.dat", c.data);
        folder.write("stfthing.log", c.log);
        folder.write("stfthing.jnl", c.journal);
        QFile::remove(folder.file("stfthing.jnl.unmatched"));
        const RecordStore::Settled settled = RecordStore::RecoverFolder(folder.path());
        EXPECT_TRUE(settled.problems.isEmpty()) << settled.problems.join('\n').toStdString();
        EXPECT_FALSE(QFile::exists(folder.file("stfthing.jnl")));
        EXPECT_EQ(dat(), c.dataAfter);
        EXPECT_EQ(folder.read("stfthing.log"), c.log);
        const QString report = c.report;
        if (report.isEmpty())
            EXPECT_EQ(settled.reports, QStringList());
        else
            EXPECT_EQ(settled.reports,
                      QStringList({report + (report.contains("not applied") ? partOfASave : QString())}));
    }
}

// Two records added in one save both lie past the file's old end: the save writes them, then
// its log, and says so only when both are written.
TEST_F(Store, TwoAdditionsInOneSaveAreWrittenAndLogged)
{
    folder.write("stfthing.log", logBefore);
    RecordStore store(folder.file("stfthing.dat"), header, recLen);
    QList<qint64> numbers;
    ASSERT_EQ(store.Begin({{0, stored("NEW", "000003")}, {0, stored("NXT", "000004")}}, saveLog(folder), &numbers), "");
    EXPECT_EQ(numbers, QList<qint64>({3, 4}));
    EXPECT_EQ(store.WriteLog(), "");
    EXPECT_EQ(store.Finish(), "");
    EXPECT_EQ(recordAt(3).left(13), " NEW   000003");
    EXPECT_EQ(recordAt(4).left(13), " NXT   000004");
    EXPECT_EQ(folder.read("stfthing.log"), logHeader + logBefore.mid(logHeader.size()) + logLines);
    EXPECT_FALSE(QFile::exists(folder.file("stfthing.jnl")));
}
