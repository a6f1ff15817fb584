#include "grid/core/RecordStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
const QByteArray journalMagic = "DAVUVAVA JOURNAL 3\n";
const QByteArray journalKind = "DAVUVAVA JOURNAL ";
const QByteArray journalEnd = "END\n";
const QString setAsideSuffix = QStringLiteral(".unmatched");

QString systemError() { return QString::fromLocal8Bit(std::strerror(errno)); }
QString failedText(const QString &path) { return path + QStringLiteral(": ") + systemError(); }

int openFile(const char *path, int flags, mode_t mode) { return ::open(path, flags, mode); }

void stepDone(const char *step)
{
    if (RecordStore::CrashTestStep)
        RecordStore::CrashTestStep(step);
}

// A file descriptor closed when it goes out of scope.
struct Fd {
    int fd = -1;
    explicit Fd(int f) : fd(f) {}
    ~Fd()
    {
        if (fd >= 0)
            ::close(fd);
    }
    Fd(const Fd &) = delete;
    Fd &operator=(const Fd &) = delete;
};

// Moves the whole length through `io` (pread or pwrite), however many calls the system takes.
template <typename Io, typename Buffer> bool wholeLength(Io io, int fd, Buffer data, qint64 length, qint64 offset)
{
    while (length > 0) {
        const ssize_t n = io(fd, data, size_t(length), offset);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n == 0)
                errno = EIO;
            return false;
        }
        data += n;
        length -= n;
        offset += n;
    }
    return true;
}

bool writeAll(int fd, const char *data, qint64 length, qint64 offset)
{
    return wholeLength(::pwrite, fd, data, length, offset);
}

bool readAll(int fd, char *into, qint64 length, qint64 offset)
{
    return wholeLength(::pread, fd, into, length, offset);
}

// A new or removed file name reaches the disk with its folder.
void syncFolder(const QString &path)
{
    const QByteArray name = QFile::encodeName(QFileInfo(path).absolutePath());
    Fd folder(RecordStore::Calls.open(name.constData(), O_RDONLY | O_DIRECTORY, 0));
    if (folder.fd >= 0)
        RecordStore::Calls.fsync(folder.fd);
}

qint64 fileSize(const QString &path)
{
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? qint64(st.st_size) : -1;
}

// Records in a file of `size` bytes, counted as the grid counts them (a part record rounds to
// the nearest, halves to even).
qint64 recordCount(qint64 size, qint64 header, qint64 recordLength)
{
    const qint64 bytes = std::max<qint64>(0, size - header);
    qint64 count = bytes / recordLength;
    const qint64 rest = bytes % recordLength;
    if (2 * rest > recordLength || (2 * rest == recordLength && count % 2 == 1))
        ++count;
    return count;
}

// Bytes of the data file at one place: written by a save (with the bytes they replace, those
// below the file's length before the save) or kept by it.
struct Span {
    qint64 offset;
    QByteArray old;
    QByteArray bytes;
};

struct Journal {
    QString dataName;
    QString logName;
    qint64 logSize = -1;
    qint64 dataSize = 0;  // before the save
    qint64 afterSize = 0; // after it
    QList<Span> regions;  // the writes of the save
    // Bytes the save leaves alone that tell its data file from another: the record's length on
    // either side of each write and at both ends of the file. Reading them costs what reading
    // the writes' old bytes costs, however large the file.
    QList<Span> context;
};

// The places of the context: the `around` bytes on either side of each write and at both ends
// of the file's `size` bytes, less the places written.
QList<std::pair<qint64, qint64>> contextPlaces(const QList<Span> &regions, qint64 size, qint64 around)
{
    QList<std::pair<qint64, qint64>> near = {{0, around}, {size - around, size}}, written;
    for (const Span &r : regions) {
        near.append({r.offset - around, r.offset + r.bytes.size() + around});
        written.append({r.offset, r.offset + r.bytes.size()});
    }
    const auto merged = [](QList<std::pair<qint64, qint64>> places, qint64 size) {
        std::sort(places.begin(), places.end());
        QList<std::pair<qint64, qint64>> out;
        for (auto [from, to] : places) {
            from = std::max<qint64>(from, 0);
            to = std::min(to, size);
            if (from >= to)
                continue;
            if (!out.isEmpty() && from <= out.last().second)
                out.last().second = std::max(out.last().second, to);
            else
                out.append({from, to});
        }
        return out;
    };
    QList<std::pair<qint64, qint64>> places;
    const QList<std::pair<qint64, qint64>> skip = merged(written, size);
    qsizetype k = 0;
    for (auto [from, to] : merged(near, size)) {
        while (k < skip.size() && skip[k].second <= from)
            ++k;
        for (qsizetype w = k; w < skip.size() && skip[w].first < to; ++w) {
            if (skip[w].first > from)
                places.append({from, skip[w].first});
            from = std::max(from, skip[w].second);
        }
        if (from < to)
            places.append({from, to});
    }
    return places;
}

void encodeSpans(QByteArray &out, const QList<Span> &spans)
{
    out += QByteArray::number(spans.size()) + '\n';
    for (const Span &r : spans)
        out += QByteArray::number(r.offset) + ' ' + QByteArray::number(r.old.size()) + ' ' +
               QByteArray::number(r.bytes.size()) + '\n' + r.old + r.bytes + '\n';
}

QByteArray encodeJournal(const Journal &j)
{
    QByteArray out = journalMagic;
    out += j.dataName.toUtf8() + '\n' + j.logName.toUtf8() + '\n' + QByteArray::number(j.logSize) + '\n' +
           QByteArray::number(j.dataSize) + '\n' + QByteArray::number(j.afterSize) + '\n';
    encodeSpans(out, j.regions);
    encodeSpans(out, j.context);
    return out + journalEnd;
}

// False for a journal that is not whole (the program ended while writing it, before any record
// was touched) or not of this kind.
bool decodeJournal(const QByteArray &in, Journal &j)
{
    if (!in.startsWith(journalMagic) || !in.endsWith(journalEnd))
        return false;
    qsizetype at = journalMagic.size();
    auto line = [&](QByteArray &text) {
        const qsizetype end = in.indexOf('\n', at);
        if (end < 0)
            return false;
        text = in.mid(at, end - at);
        at = end + 1;
        return true;
    };
    auto spans = [&](QList<Span> &into) {
        QByteArray count;
        bool ok = false;
        const qint64 n = line(count) ? count.toLongLong(&ok) : -1;
        if (!ok || n < 0)
            return false;
        for (qint64 i = 0; i < n; ++i) {
            QByteArray head;
            if (!line(head))
                return false;
            const QList<QByteArray> parts = head.split(' ');
            bool okOffset = false, okOld = false, okLength = false;
            const qint64 offset = parts.value(0).toLongLong(&okOffset);
            const qint64 old = parts.value(1).toLongLong(&okOld);
            const qint64 length = parts.value(2).toLongLong(&okLength);
            if (parts.size() != 3 || !okOffset || !okOld || !okLength || offset < 0 || old < 0 || length < 0 ||
                at + old + length + 1 > in.size())
                return false;
            into.append({offset, in.mid(at, old), in.mid(at + old, length)});
            at += old + length + 1;
        }
        return true;
    };
    QByteArray dataName, logName, logSize, dataSize, afterSize;
    bool ok1 = false, ok2 = false, ok3 = false;
    if (!line(dataName) || !line(logName) || !line(logSize) || !line(dataSize) || !line(afterSize))
        return false;
    j.dataName = QString::fromUtf8(dataName);
    j.logName = QString::fromUtf8(logName);
    j.logSize = logSize.toLongLong(&ok1);
    j.dataSize = dataSize.toLongLong(&ok2);
    j.afterSize = afterSize.toLongLong(&ok3);
    if (!ok1 || !ok2 || !ok3 || j.dataSize < 0 || j.afterSize < j.dataSize || j.dataName.isEmpty() ||
        j.dataName.contains(QLatin1Char('/')) || j.logName.contains(QLatin1Char('/')) || !spans(j.regions) ||
        !spans(j.context))
        return false;
    // A write replaces at most its own length; the context is only kept bytes of the old file.
    for (const Span &r : j.regions)
        if (r.old.size() > r.bytes.size())
            return false;
    for (const Span &c : j.context)
        if (!c.old.isEmpty() || c.offset + c.bytes.size() > j.dataSize)
            return false;
    return at + journalEnd.size() == in.size();
}

// Where the data file stands against the save its journal describes.
enum class FileState { Foreign, Before, Between, After };

FileState stateOf(int fd, const Journal &j)
{
    struct stat st {};
    if (::fstat(fd, &st) != 0 || st.st_size < j.dataSize || st.st_size > j.afterSize)
        return FileState::Foreign;
    const qint64 size = st.st_size;
    // The bytes the save left alone are as they were.
    for (const Span &c : j.context) {
        QByteArray now(c.bytes.size(), Qt::Uninitialized);
        if (!readAll(fd, now.data(), now.size(), c.offset) || now != c.bytes)
            return FileState::Foreign;
    }
    // Each write is either not made (its old bytes, or nothing past the file's end) or made.
    bool allOld = true, allNew = true;
    for (const Span &r : j.regions) {
        const qint64 length = std::clamp<qint64>(size - r.offset, 0, r.bytes.size());
        QByteArray now(length, Qt::Uninitialized);
        if (length > 0 && !readAll(fd, now.data(), length, r.offset))
            return FileState::Foreign;
        const bool isOld = now == r.old;
        const bool isNew = now == r.bytes.left(length);
        if (!isOld && !isNew)
            return FileState::Foreign;
        allOld = allOld && isOld;
        allNew = allNew && isNew && length == r.bytes.size();
    }
    if (allNew && size == j.afterSize)
        return FileState::After;
    return allOld && size == j.dataSize ? FileState::Before : FileState::Between;
}

// Puts the data file back as the journal found it and removes the journal.
QString rollBack(int fd, const QString &dataPath, const QString &journalPath, const Journal &j)
{
    for (const Span &r : j.regions)
        if (!writeAll(fd, r.old.constData(), r.old.size(), r.offset))
            return failedText(dataPath);
    if (::ftruncate(fd, j.dataSize) != 0 || RecordStore::Calls.fsync(fd) != 0)
        return failedText(dataPath);
    if (::unlink(QFile::encodeName(journalPath).constData()) != 0)
        return failedText(journalPath);
    syncFolder(journalPath);
    return QString();
}

QString removeJournal(const QString &journalPath)
{
    if (::unlink(QFile::encodeName(journalPath).constData()) != 0)
        return failedText(journalPath);
    syncFolder(journalPath);
    return QString();
}

// A journal that cannot be applied is kept under another name, where no start reads it again.
QString setAside(const QString &journalPath, const QString &why, RecordStore::Settled &settled)
{
    const QString aside = journalPath + setAsideSuffix;
    if (::rename(QFile::encodeName(journalPath).constData(), QFile::encodeName(aside).constData()) != 0) {
        settled.problems << failedText(journalPath);
        return QString();
    }
    syncFolder(journalPath);
    settled.reports << why + QStringLiteral(" It was not applied and is kept as ") + QFileInfo(aside).fileName() +
                           QLatin1Char('.');
    return aside;
}

// Settles one journal of ours.
void settle(const QDir &dir, const QString &journalPath, const QByteArray &bytes, RecordStore::Settled &settled)
{
    const QString journalName = QFileInfo(journalPath).fileName();
    Journal journal;
    if (!decodeJournal(bytes, journal)) {
        if (bytes.endsWith(journalEnd)) {
            // Whole, but of a kind this program cannot check against its data file.
            setAside(journalPath, QStringLiteral("The journal %1 cannot be checked against its data file.").arg(journalName),
                     settled);
        } else if (!QFile::remove(journalPath)) {
            // Written in part: the data file was never touched.
            settled.problems << failedText(journalPath);
        }
        return;
    }
    // The save's copy of its log goes with the save, whatever became of it.
    if (!journal.logName.isEmpty())
        QFile::remove(RecordStore::LogCopyPath(dir.absoluteFilePath(journal.logName)));
    const QString dataPath = dir.absoluteFilePath(journal.dataName);
    Fd data(RecordStore::Calls.open(QFile::encodeName(dataPath).constData(), O_RDWR | O_CLOEXEC, 0));
    if (data.fd < 0) {
        settled.problems << failedText(dataPath);
        return;
    }
    const FileState state = stateOf(data.fd, journal);
    const bool logged = fileSize(dir.absoluteFilePath(journal.logName)) != journal.logSize;
    const QString foreign = QStringLiteral("The journal %1 does not belong to %2 as it stands (the file was changed, "
                                           "restored or copied since the journal was written).")
                                .arg(journalName, journal.dataName);
    if (state == FileState::Foreign || (logged && state != FileState::After)) {
        setAside(journalPath, foreign, settled);
        return;
    }
    if (logged) {
        // The log received the edits, after the data file had them whole.
        if (const QString error = removeJournal(journalPath); !error.isEmpty())
            settled.problems << error;
        return;
    }
    if (const QString error = rollBack(data.fd, dataPath, journalPath, journal); !error.isEmpty()) {
        settled.problems << error;
        return;
    }
    if (state != FileState::Before)
        settled.reports << QStringLiteral("The last save of %1 was cut short before its edit log %2 received it: "
                                          "%1 was put back as it was before that save.")
                               .arg(journal.dataName, journal.logName);
}
} // namespace

RecordStore::FileCalls RecordStore::Calls = {openFile, ::fsync};

RecordStore::RecordStore(const QString &dataPath, qint64 headerLength, qint32 recordLength)
    : m_dataPath(QFileInfo(dataPath).absoluteFilePath()), m_headerLength(headerLength), m_recordLength(recordLength)
{
}

QString RecordStore::JournalPath(const QString &dataPath)
{
    const QFileInfo info(dataPath);
    return info.absolutePath() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral(".jnl");
}

QString RecordStore::AdditionRefused() const
{
    const qint64 size = fileSize(m_dataPath);
    const qint64 rest = size < m_headerLength ? 0 : (size - m_headerLength) % m_recordLength;
    if (rest == 0)
        return QString();
    return QStringLiteral("%1 holds a non-integral number of records ((%2 - %3) / %4 leaves a part record of %5 "
                          "bytes at its end), so no record can be added after its last one")
        .arg(m_dataPath)
        .arg(size)
        .arg(m_headerLength)
        .arg(m_recordLength)
        .arg(rest);
}

QString RecordStore::Begin(const QList<Write> &writes, const QString &logPath, QList<qint64> *numbers)
{
    const QString name = QFileInfo(m_dataPath).fileName();
    const qint64 dataLength = m_recordLength - 2;
    if (dataLength <= 0)
        return m_dataPath + QStringLiteral(": the record length is too small to write");
    Fd data(Calls.open(QFile::encodeName(m_dataPath).constData(), O_RDWR | O_CLOEXEC, 0));
    if (data.fd < 0)
        return failedText(m_dataPath);
    struct stat st {};
    if (::fstat(data.fd, &st) != 0)
        return failedText(m_dataPath);

    Journal journal;
    journal.dataName = name;
    journal.logName = QFileInfo(logPath).fileName();
    journal.logSize = fileSize(logPath);
    journal.dataSize = st.st_size;
    const qint64 count = recordCount(st.st_size, m_headerLength, m_recordLength);
    qint64 next = count + 1;
    if (numbers)
        numbers->clear();
    for (const Write &w : writes) {
        if (w.data.size() != dataLength)
            return m_dataPath + QStringLiteral(": a record of the wrong length was given to write");
        // A record the file no longer holds (it was cut or replaced since it was read) is not
        // written past its end.
        if (w.record > count || st.st_size < m_headerLength)
            return m_dataPath + QStringLiteral(": the file no longer holds record %1 (it holds %2)")
                                    .arg(w.record)
                                    .arg(st.st_size < m_headerLength ? 0 : count);
        // An addition goes right after the last whole record, never over a part record or
        // past a gap.
        if (w.record == 0) {
            if (const QString refused = AdditionRefused(); !refused.isEmpty())
                return refused;
        }
        const qint64 record = w.record > 0 ? w.record : next++;
        const qint64 start = m_headerLength + (record - 1) * m_recordLength;
        Span region;
        if (w.record > 0)
            region = {start + 2, QByteArray(), w.data};
        else
            region = {start, QByteArray(), QByteArray("\r\n") + w.data};
        if (numbers)
            numbers->append(record);
        const qint64 kept = std::clamp<qint64>(journal.dataSize - region.offset, 0, region.bytes.size());
        if (kept > 0) {
            region.old.resize(kept);
            if (!readAll(data.fd, region.old.data(), kept, region.offset))
                return failedText(m_dataPath);
        }
        journal.afterSize = std::max(journal.afterSize, region.offset + region.bytes.size());
        journal.regions.append(region);
    }
    journal.afterSize = std::max(journal.afterSize, journal.dataSize);
    for (const auto &[from, to] : contextPlaces(journal.regions, journal.dataSize, m_recordLength)) {
        Span kept{from, QByteArray(), QByteArray(to - from, Qt::Uninitialized)};
        if (!readAll(data.fd, kept.bytes.data(), kept.bytes.size(), from))
            return failedText(m_dataPath);
        journal.context.append(kept);
    }

    // The journal is whole on disk before the first byte of the data file changes.
    m_journal = encodeJournal(journal);
    const QString journalPath = JournalPath(m_dataPath);
    {
        Fd j(Calls.open(QFile::encodeName(journalPath).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
        if (j.fd < 0)
            return failedText(journalPath);
        stepDone("journal created");
        if (!writeAll(j.fd, m_journal.constData(), m_journal.size(), 0) || Calls.fsync(j.fd) != 0) {
            const QString error = failedText(journalPath);
            ::unlink(QFile::encodeName(journalPath).constData());
            m_journal.clear();
            return error;
        }
    }
    syncFolder(journalPath);
    stepDone("journal written");

    for (const Span &r : journal.regions) {
        if (!writeAll(data.fd, r.bytes.constData(), r.bytes.size(), r.offset)) {
            const QString error = failedText(m_dataPath);
            Undo();
            return error;
        }
        stepDone("record written");
    }
    if (Calls.fsync(data.fd) != 0) {
        const QString error = failedText(m_dataPath);
        Undo();
        return error;
    }
    stepDone("data synced");
    return QString();
}

QString RecordStore::Finish()
{
    if (m_journal.isEmpty())
        return QString();
    m_journal.clear();
    stepDone("log written");
    const QString journalPath = JournalPath(m_dataPath);
    if (const QString error = removeJournal(journalPath); !error.isEmpty())
        return error;
    stepDone("journal removed");
    return QString();
}

QString RecordStore::Undo()
{
    if (m_journal.isEmpty())
        return QString();
    Journal journal;
    decodeJournal(m_journal, journal);
    m_journal.clear();
    Fd data(Calls.open(QFile::encodeName(m_dataPath).constData(), O_RDWR | O_CLOEXEC, 0));
    if (data.fd < 0)
        return failedText(m_dataPath);
    return rollBack(data.fd, m_dataPath, JournalPath(m_dataPath), journal);
}

QString RecordStore::LogCopyPath(const QString &logPath) { return logPath + QStringLiteral(".new"); }

QString RecordStore::WriteLog(const QString &logPath, const QByteArray &bytes)
{
    const QString copy = LogCopyPath(logPath);
    const QByteArray copyName = QFile::encodeName(copy);
    struct stat old {};
    const bool existed = ::stat(QFile::encodeName(logPath).constData(), &old) == 0;
    QString error;
    {
        Fd f(Calls.open(copyName.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
        if (f.fd < 0)
            return failedText(copy);
        // The new log keeps the old one's permissions.
        if ((existed && ::fchmod(f.fd, old.st_mode & 07777) != 0) || !writeAll(f.fd, bytes.constData(), bytes.size(), 0) ||
            Calls.fsync(f.fd) != 0)
            error = failedText(logPath);
    }
    if (error.isEmpty()) {
        stepDone("log copy written");
        if (::rename(copyName.constData(), QFile::encodeName(logPath).constData()) != 0)
            error = failedText(logPath);
    }
    if (!error.isEmpty()) {
        ::unlink(copyName.constData());
        return error;
    }
    syncFolder(logPath);
    return QString();
}

RecordStore::Settled RecordStore::RecoverFolder(const QString &folder)
{
    Settled settled;
    const QDir dir(folder);
    for (const QFileInfo &info : dir.entryInfoList({QStringLiteral("*.jnl")}, QDir::Files)) {
        QFile file(info.absoluteFilePath());
        if (!file.open(QIODevice::ReadOnly)) {
            settled.problems << info.absoluteFilePath() + QStringLiteral(": ") + file.errorString();
            continue;
        }
        const QByteArray bytes = file.readAll();
        file.close();
        // Not one of ours, unless the program ended before its first line was whole.
        if (!bytes.startsWith(journalKind) && !journalKind.startsWith(bytes))
            continue;
        settle(dir, info.absoluteFilePath(), bytes, settled);
    }
    return settled;
}
