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

TEST_F(Store, AJournalLeftByACrashIsSettledAtTheNextStartAsTheLogSays)
{
    const QByteArray before = dat();
    const QByteArray changed = stored("CHG", "000009");
    const struct {
        const char *name;
        bool logWritten;     // the log received the save before the crash
        bool journalWhole;   // the crash came after the journal was complete
        bool dataAfter;      // what the data file holds after the next start: the save
    } cases[] = {
        {"crash after the data file, before the log", false, true, false},
        {"crash after the log, before the journal was removed", true, true, true},
        {"crash while the journal was written", false, false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        folder.write("stfthing.dat", before);
        folder.write("stfthing.log", "~0                  \r\n");
        RecordStore store(folder.file("stfthing.dat"), header, recLen);
        QList<qint64> numbers;
        ASSERT_EQ(store.Begin({{2, changed}, {0, changed}}, folder.file("stfthing.log"), &numbers), "");
        EXPECT_EQ(numbers, QList<qint64>({2, 3}));
        EXPECT_EQ(recordAt(2), changed);
        if (c.logWritten)
            folder.write("stfthing.log", "~2                  \r\nA|0|...\r\n");
        if (!c.journalWhole) {
            // Only the part written before the crash (no data was written yet in that case).
            const QByteArray journal = folder.read("stfthing.jnl");
            folder.write("stfthing.jnl", journal.left(journal.size() / 2));
            folder.write("stfthing.dat", before);
        }
        // The program ended here: the store is never finished.
        EXPECT_TRUE(RecordStore::RecoverFolder(folder.path()).problems.isEmpty());
        EXPECT_FALSE(QFile::exists(folder.file("stfthing.jnl")));
        if (c.dataAfter) {
            EXPECT_EQ(dat().size(), before.size() + recLen);
            EXPECT_EQ(recordAt(2), changed);
            EXPECT_EQ(recordAt(3), changed);
        } else {
            EXPECT_EQ(dat(), before);
        }
    }
}

TEST_F(Store, AFileCutShortSinceItWasReadIsNotWrittenPastItsEnd)
{
    RecordStore store(folder.file("stfthing.dat"), header, recLen);
    QList<qint64> numbers;
    const QString error = store.Begin({{5, stored("X", "1")}}, folder.file("stfthing.log"), &numbers);
    EXPECT_TRUE(error.endsWith("stfthing.dat: the file no longer holds record 5 (it holds 2)")) << error.toStdString();
    EXPECT_EQ(dat().size(), header + 2 * recLen);
    EXPECT_FALSE(QFile::exists(folder.file("stfthing.jnl")));
}

namespace {
// Bytes this process has read through the system so far (all files).
qint64 bytesRead()
{
    QFile io("/proc/self/io");
    if (!io.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : io.readAll().split('\n'))
        if (line.startsWith("rchar: "))
            return line.mid(7).toLongLong();
    return -1;
}
} // namespace

// A save reads the records it writes and the bytes around them, never the whole file: a sales
// file of several years costs each ticket what a new one costs.
TEST_F(Store, ASaveReadsAroundItsRecordsNotTheWholeFile)
{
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

    const qint64 before = bytesRead();
    ASSERT_GE(before, 0);
    ASSERT_TRUE(g.SaveAndLogEdits());
    const qint64 read = bytesRead() - before;
    EXPECT_LT(read, 16 * 1024) << read << " bytes read by a save of two records";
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

// A child process saves edits through the grid and ends hard at one step of its saves, each
// step in turn: killed (all it had handed to the system is written) or by a power cut (only what
// it had synced is written). Each time the next start finds a whole data file that agrees with
// its log.
TEST_F(Store, AProgramKilledOrAPowerCutWhileSavingLeavesWholeFilesThatAgreeWithTheirLogs)
{
    // The steps of one save of a change and an addition, in the order the store takes them.
    const char *const steps[] = {"journal created", "journal written", "record written", "record written",
                                 "data synced", "log copy written", "log written", "journal removed"};
    constexpr int perSave = std::size(steps);
    // Every step of the first save (no log yet) and of the second (a log of one save).
    for (const bool powerCut : {false, true})
    for (int kill = 1; kill <= 2 * perSave; ++kill) {
        const int step = (kill - 1) % perSave; // 0-based in its save
        SCOPED_TRACE(QStringLiteral("save %1, %2 after %3")
                         .arg((kill - 1) / perSave + 1)
                         .arg(powerCut ? QStringLiteral("a power cut") : QStringLiteral("killed"))
                         .arg(steps[step])
                         .toStdString());
        folder.write("stfthing.dat", datBytes({stored("ONE", "000001"), stored("TWO", "000002")}, recLen));
        QFile::remove(folder.file("stfthing.log"));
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
            // Each save n: record 1's amount changed to 100 + n, one record added with n.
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

        // The next start settles any save cut short, then reads the file.
        EXPECT_TRUE(RecordStore::RecoverFolder(folder.path()).problems.isEmpty());
        // Nothing of the save is left beside the files: no journal, no copy of the log.
        QStringList expected = {"stdthing.rlf", "stfthing.dat"};
        if (QFile::exists(folder.file("stfthing.log")))
            expected << "stfthing.log";
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files, QDir::Name), expected);
        const QByteArray data = dat();
        ASSERT_EQ((data.size() - header) % recLen, 0) << "a record written in part";
        const int records = (data.size() - header) / recLen;
        // Every save the log holds is in the file, and no other: its addition is record 2 + n,
        // record 1 holds 100 + the last save's number.
        QList<QByteArray> lines;
        for (const QByteArray &line : folder.read("stfthing.log").mid(22).split('\n'))
            if (!line.trimmed().isEmpty())
                lines << line;
        const int saves = int(lines.count()) / 2;
        ASSERT_EQ(lines.size(), 2 * saves);
        // A save is kept once its log is in place (step 7 of 8), else the data file is put back.
        EXPECT_EQ(saves, (kill - 1) / perSave + (step >= 6 ? 1 : 0));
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
        folder.write("stfthing.log", "~0                  \r\n");
        QFile::remove(folder.file("stfthing.jnl.unmatched"));
        RecordStore store(folder.file("stfthing.dat"), header, recLen);
        QList<qint64> numbers;
        ASSERT_EQ(store.Begin({{1, changed}, {0, changed}}, folder.file("stfthing.log"), &numbers), "");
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

// A whole journal of another kind (one the program wrote before it kept the bytes around each
// write) cannot be checked against its data file: it is set aside and named, never applied.
TEST_F(Store, AJournalOfAnotherKindIsSetAsideNotApplied)
{
    const QByteArray before = dat();
    folder.write("stfthing.jnl", "DAVUVAVA JOURNAL 2\nstfthing.dat\nstfthing.log\n-1\n176\n200\n"
                                 "0123456789abcdef\n1\n130 22 22\n" +
                                     QByteArray(44, 'x') + "\nEND\n");
    const RecordStore::Settled settled = RecordStore::RecoverFolder(folder.path());
    EXPECT_TRUE(settled.problems.isEmpty()) << settled.problems.join('\n').toStdString();
    EXPECT_EQ(settled.reports, QStringList({"The journal stfthing.jnl cannot be checked against its data file. It was "
                                            "not applied and is kept as stfthing.jnl.unmatched."}));
    EXPECT_FALSE(QFile::exists(folder.file("stfthing.jnl")));
    EXPECT_TRUE(QFile::exists(folder.file("stfthing.jnl.unmatched")));
    EXPECT_EQ(dat(), before);
}
