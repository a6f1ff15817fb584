#include "grid/core/RecordStore.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
const QByteArray journalMagic = "DAVUVAVA JOURNAL 1\n";
const QByteArray journalEnd = "END\n";

QString systemError() { return QString::fromLocal8Bit(std::strerror(errno)); }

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
    Fd folder(::open(QFile::encodeName(QFileInfo(path).absolutePath()).constData(), O_RDONLY | O_DIRECTORY));
    if (folder.fd >= 0)
        ::fsync(folder.fd);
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

struct Journal {
    QString dataName;
    QString logName;
    qint64 logSize = -1;
    qint64 dataSize = 0;
    struct Old {
        qint64 offset;
        QByteArray bytes;
    };
    QList<Old> olds;
};

QByteArray encodeJournal(const Journal &j)
{
    QByteArray out = journalMagic;
    out += j.dataName.toUtf8() + '\n' + j.logName.toUtf8() + '\n' + QByteArray::number(j.logSize) + '\n' +
           QByteArray::number(j.dataSize) + '\n' + QByteArray::number(j.olds.size()) + '\n';
    for (const Journal::Old &o : j.olds)
        out += QByteArray::number(o.offset) + ' ' + QByteArray::number(o.bytes.size()) + '\n' + o.bytes + '\n';
    return out + journalEnd;
}

// False for a journal that is not whole (the program ended while writing it, before any record
// was touched).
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
    QByteArray dataName, logName, logSize, dataSize, count;
    bool ok1 = false, ok2 = false, ok3 = false;
    if (!line(dataName) || !line(logName) || !line(logSize) || !line(dataSize) || !line(count))
        return false;
    j.dataName = QString::fromUtf8(dataName);
    j.logName = QString::fromUtf8(logName);
    j.logSize = logSize.toLongLong(&ok1);
    j.dataSize = dataSize.toLongLong(&ok2);
    const qint64 n = count.toLongLong(&ok3);
    if (!ok1 || !ok2 || !ok3 || n < 0 || j.dataName.isEmpty() || j.dataName.contains(QLatin1Char('/')))
        return false;
    for (qint64 i = 0; i < n; ++i) {
        QByteArray head;
        if (!line(head))
            return false;
        const QList<QByteArray> parts = head.split(' ');
        bool okOffset = false, okLength = false;
        const qint64 offset = parts.value(0).toLongLong(&okOffset);
        const qint64 length = parts.value(1).toLongLong(&okLength);
        if (parts.size() != 2 || !okOffset || !okLength || offset < 0 || length < 0 || at + length + 1 > in.size())
            return false;
        j.olds.append({offset, in.mid(at, length)});
        at += length + 1;
    }
    return at + journalEnd.size() == in.size();
}

// Puts the data file back as the journal found it and removes the journal.
QString rollBack(const QString &dataPath, const QString &journalPath, const Journal &j)
{
    Fd data(::open(QFile::encodeName(dataPath).constData(), O_RDWR | O_CLOEXEC));
    if (data.fd < 0)
        return dataPath + QStringLiteral(": ") + systemError();
    for (const Journal::Old &o : j.olds)
        if (!writeAll(data.fd, o.bytes.constData(), o.bytes.size(), o.offset))
            return dataPath + QStringLiteral(": ") + systemError();
    if (::ftruncate(data.fd, j.dataSize) != 0 || ::fsync(data.fd) != 0)
        return dataPath + QStringLiteral(": ") + systemError();
    if (::unlink(QFile::encodeName(journalPath).constData()) != 0)
        return journalPath + QStringLiteral(": ") + systemError();
    syncFolder(journalPath);
    return QString();
}
} // namespace

RecordStore::RecordStore(const QString &dataPath, qint64 headerLength, qint32 recordLength)
    : m_dataPath(QFileInfo(dataPath).absoluteFilePath()), m_headerLength(headerLength), m_recordLength(recordLength)
{
}

QString RecordStore::JournalPath(const QString &dataPath)
{
    const QFileInfo info(dataPath);
    return info.absolutePath() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral(".jnl");
}

QString RecordStore::Begin(const QList<Write> &writes, const QString &logPath, QList<qint64> *numbers)
{
    const QString name = QFileInfo(m_dataPath).fileName();
    auto failed = [&](const QString &path) { return path + QStringLiteral(": ") + systemError(); };
    const qint64 dataLength = m_recordLength - 2;
    if (dataLength <= 0)
        return m_dataPath + QStringLiteral(": the record length is too small to write");
    Fd data(::open(QFile::encodeName(m_dataPath).constData(), O_RDWR | O_CLOEXEC));
    if (data.fd < 0)
        return failed(m_dataPath);
    struct stat st {};
    if (::fstat(data.fd, &st) != 0)
        return failed(m_dataPath);

    Journal journal;
    journal.dataName = name;
    journal.logName = QFileInfo(logPath).fileName();
    journal.logSize = fileSize(logPath);
    journal.dataSize = st.st_size;
    // Where each write goes: a rewrite over the record's data, an append with its prefix.
    struct Placed {
        qint64 offset;
        QByteArray bytes;
    };
    QList<Placed> placed;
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
        const qint64 record = w.record > 0 ? w.record : next++;
        const qint64 start = m_headerLength + (record - 1) * m_recordLength;
        if (w.record > 0)
            placed.append({start + 2, w.data});
        else
            placed.append({start, QByteArray("\r\n") + w.data});
        if (numbers)
            numbers->append(record);
        const Placed &p = placed.last();
        const qint64 kept = std::clamp<qint64>(journal.dataSize - p.offset, 0, p.bytes.size());
        if (kept > 0) {
            QByteArray old(kept, Qt::Uninitialized);
            if (!readAll(data.fd, old.data(), kept, p.offset))
                return failed(m_dataPath);
            journal.olds.append({p.offset, old});
        }
    }

    // The journal is whole on disk before the first byte of the data file changes.
    m_journal = encodeJournal(journal);
    const QString journalPath = JournalPath(m_dataPath);
    {
        Fd j(::open(QFile::encodeName(journalPath).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
        if (j.fd < 0)
            return failed(journalPath);
        stepDone("journal created");
        if (!writeAll(j.fd, m_journal.constData(), m_journal.size(), 0) || ::fsync(j.fd) != 0) {
            const QString error = failed(journalPath);
            ::unlink(QFile::encodeName(journalPath).constData());
            return error;
        }
    }
    syncFolder(journalPath);
    stepDone("journal written");

    for (const Placed &p : placed) {
        if (!writeAll(data.fd, p.bytes.constData(), p.bytes.size(), p.offset)) {
            const QString error = failed(m_dataPath);
            Undo();
            return error;
        }
        stepDone("record written");
    }
    if (::fsync(data.fd) != 0) {
        const QString error = failed(m_dataPath);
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
    if (::unlink(QFile::encodeName(journalPath).constData()) != 0)
        return journalPath + QStringLiteral(": ") + systemError();
    syncFolder(journalPath);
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
    return rollBack(m_dataPath, JournalPath(m_dataPath), journal);
}

QStringList RecordStore::RecoverFolder(const QString &folder)
{
    QStringList problems;
    const QDir dir(folder);
    for (const QFileInfo &info : dir.entryInfoList({QStringLiteral("*.jnl")}, QDir::Files)) {
        QFile file(info.absoluteFilePath());
        if (!file.open(QIODevice::ReadOnly)) {
            problems << info.absoluteFilePath() + QStringLiteral(": ") + file.errorString();
            continue;
        }
        const QByteArray bytes = file.readAll();
        file.close();
        Journal journal;
        // Not one of ours, unless the program ended before its first line was whole.
        if (!bytes.startsWith(journalMagic) && !journalMagic.startsWith(bytes))
            continue;
        const QString journalPath = info.absoluteFilePath();
        if (!decodeJournal(bytes, journal)) {
            // Written in part: the data file was never touched.
            if (!QFile::remove(journalPath))
                problems << journalPath + QStringLiteral(": ") + file.errorString();
            continue;
        }
        const QString dataPath = dir.absoluteFilePath(journal.dataName);
        const qint64 logSize = fileSize(dir.absoluteFilePath(journal.logName));
        if (logSize != journal.logSize) {
            // The log received the edits, after the data file had them whole.
            if (::unlink(QFile::encodeName(journalPath).constData()) != 0)
                problems << journalPath + QStringLiteral(": ") + systemError();
            syncFolder(journalPath);
            continue;
        }
        const QString error = rollBack(dataPath, journalPath, journal);
        if (!error.isEmpty())
            problems << error;
    }
    return problems;
}
