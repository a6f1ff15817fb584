#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <sys/types.h>

// Writes records into a fixed-record data file in its own format: a header of `headerLength`
// bytes, then records of `recordLength` bytes, each a two-byte prefix (CR LF) and its data. A
// record is rewritten in place or appended; nothing else of the file is touched. Its edit log
// grows by appending: the log's first line (its running count, a fixed 22 bytes) is rewritten in
// place and the new lines are added after its last byte.
//
// Crash safety: before the data file is touched, a journal is written beside it ("stfTruck.jnl"
// for "stfTruck.dat") that holds, for the data file and for its log: the bytes about to be
// overwritten, the bytes that replace them, the file's length before and after, and the bytes
// the save leaves alone around each write and at both ends of the file (a record's length in
// the data file, a line's worth before the log's append). Each of its entries carries a
// checksum chained from the one before, so a journal is trusted only when every entry is whole
// and none was changed. It is written under another name, synced and then named, so a file of
// the journal's name was whole when it got that name. A save reads only those bytes, so it costs
// the same in a large file or beside a long log as in a small one.
//
// The data file is written and synced (Begin), then the log (WriteLog), then the journal is
// removed (Finish). A journal found at the next start tells what to do, once both files are the
// ones it was written for (before, during or after that save): a log that received every line
// of the save had them after the data file (synced first), so the journal is removed; otherwise
// both files are put back as they were and synced before the journal goes. A journal that is
// not whole, fails its checksums or does not fit its files as they stand is set aside under a
// numbered name and named to the weigh master, never applied.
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

    // What a save adds to an edit log: its new first line and the lines after the last one.
    struct LogLines {
        QString path;
        QByteArray header;
        QByteArray lines;
    };

    RecordStore(const QString &dataPath, qint64 headerLength, qint32 recordLength);

    // Why no record can be added to the file as it stands (it ends in a part record, which an
    // appended record would follow unaligned); empty when records can be added.
    QString AdditionRefused() const;
    // Writes the journal, then the records, each checked, and syncs the data file. Appended
    // records take the numbers after the file's last record, in order; `numbers` receives the
    // record number of every write. On failure the data file is put back and the journal
    // removed; the error names the file. `log` is what WriteLog adds to the edit log after.
    QString Begin(const QList<Write> &writes, const LogLines &log, QList<qint64> *numbers);
    // Writes the log's lines given to Begin and syncs the log. On failure the caller undoes.
    QString WriteLog();
    // The log holds the edits: the journal is removed.
    QString Finish();
    // The log could not be written: the data file and the log are put back as they were before
    // Begin.
    QString Undo();

    // The journal beside a data file.
    static QString JournalPath(const QString &dataPath);
    // The first line of an edit log as stored, with its line end (the whole log when it has
    // none); empty for a log that does not exist. Reads no further than that line.
    static QString LogFirstLine(const QString &logPath, QByteArray *line);
    // Adds `log` to an edit log that has no data file written with it (a copy for viewing).
    static QString AppendLog(const LogLines &log);
    // Settles every journal left in `folder` by a program that ended in the middle of a save
    // (see above).
    static Settled RecoverFolder(const QString &folder);

    // The crash-test seam, unset in the program: when set, it is called after each step of a
    // save that leaves something on disk, named by `step`: "journal created" (empty, under its
    // working name), "journal written" (whole, synced and named), "record written" (once per
    // record), "data synced", "log appended" (the new lines, before the first line is rewritten),
    // "log written" (synced, the journal still there) and "journal removed"; and after each step
    // of a start's roll-back: "data put back", "log put back" (each synced) and "journal
    // removed". A test ends the process hard there to see what the next start makes of the files.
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
