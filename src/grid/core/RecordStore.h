#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <sys/types.h>

// Writes records into a fixed-record data file in its own format: a header of `headerLength`
// bytes, then records of `recordLength` bytes, each a two-byte prefix (CR LF) and its data. A
// record is rewritten in place or appended; nothing else of the file is touched.
//
// Crash safety: before the data file is touched, the bytes about to be overwritten, the bytes
// that replace them, the file's length before and after, the bytes the save leaves alone for a
// record's length around each write and at both ends of the file, and the length the edit log
// had before are written to a journal beside it ("stfTruck.jnl" for "stfTruck.dat"); the
// journal is synced, then the data file is written and synced. A save reads only those bytes,
// so it costs the same in a large file as in a small one. The caller then writes the edit log
// (WriteLog) and calls Finish, which removes the journal. A journal found at the next start
// tells what to do, once it is sure the data file is the one it was written for (before,
// during or after that save): a log still of its old length never received the edits, so the
// data file is put back as it was; a log that grew holds them, and so does the data file (it
// was synced first), so the journal is simply removed. A journal that does not fit the data
// file as it stands (the folder restored or copied since) is set aside, never applied.
class RecordStore {
public:
    // What the next start made of the saves that ended with the program.
    struct Settled {
        QStringList problems; // files that could not be settled: the program does not start
        QStringList reports;  // saves undone and journals set aside: the weigh master is told
    };

    struct Write {
        qint64 record = 0; // 1-based record number; 0 appends a new record
        QByteArray data;   // the record's bytes after its prefix: exactly recordLength - 2
    };

    RecordStore(const QString &dataPath, qint64 headerLength, qint32 recordLength);

    // Why no record can be added to the file as it stands (it ends in a part record, which an
    // appended record would follow unaligned); empty when records can be added.
    QString AdditionRefused() const;
    // Writes the journal, then the records, each checked, and syncs the data file. Appended
    // records take the numbers after the file's last record, in order; `numbers` receives the
    // record number of every write. On failure the data file is put back and the journal
    // removed; the error names the file. logPath is the edit log written after the records.
    QString Begin(const QList<Write> &writes, const QString &logPath, QList<qint64> *numbers);
    // The log holds the edits: the journal is removed.
    QString Finish();
    // The log could not be written: the data file is put back as it was before Begin.
    QString Undo();

    // The journal beside a data file.
    static QString JournalPath(const QString &dataPath);
    // The copy of an edit log that WriteLog writes before it replaces the log.
    static QString LogCopyPath(const QString &logPath);
    // Writes `bytes` as the log's whole new content: into its copy, synced, then renamed over
    // the log. On failure the log is as it was, no copy is left and the reason is returned.
    static QString WriteLog(const QString &logPath, const QByteArray &bytes);
    // Settles every journal left in `folder` by a program that ended in the middle of a save
    // (see above), and removes the log copy that save may have left.
    static Settled RecoverFolder(const QString &folder);

    // The crash-test seam, unset in the program: when set, it is called after each step of a
    // save that leaves something on disk, named by `step`: "journal created" (empty),
    // "journal written" (whole and synced), "record written" (once per record), "data synced",
    // "log copy written" (whole and synced, not yet renamed over the log), "log written" (at
    // Finish, the journal still there) and "journal removed". A test ends the process hard there
    // to see what the next start makes of the files.
    static inline void (*CrashTestStep)(const char *step) = nullptr;
    // The calls by which the store opens or creates its files and makes them durable, the
    // system's in the program. A test puts a layer under them that keeps what a power cut would
    // leave (each file as last synced, under the names its folder had when last synced), so a
    // sync missing from a save shows as a file that a power cut leaves behind its log.
    struct FileCalls {
        int (*open)(const char *path, int flags, mode_t mode);
        int (*fsync)(int fd);
    };
    static FileCalls Calls;

private:
    QString m_dataPath;
    qint64 m_headerLength = 0;
    qint32 m_recordLength = 0;
    QByteArray m_journal; // the journal written by Begin, until Finish or Undo
};
