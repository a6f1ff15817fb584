#include "grid/core/RecordStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
const QByteArray journalMagic = "DAVUVAVA JOURNAL 4\n";
const QByteArray previousMagic = "DAVUVAVA JOURNAL 3\n";
const QByteArray journalKind = "DAVUVAVA JOURNAL ";
const QByteArray journalEnd = "END";
const QByteArray previousEnd = "END\n";
const QString workingSuffix = QStringLiteral(".new");
const QString setAsideSuffix = QStringLiteral(".unmatched");
// A log line's worth of bytes is kept before the log's append point.
constexpr qint64 logAround = 256;
// No length or place in a journal is larger (a file of 256 TB): the sums of them stay far
// from overflowing.
constexpr qint64 largestPlace = qint64(1) << 48;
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

// Bytes of a file at one place: written by a save (with the bytes they replace, those below the
// file's length before the save) or kept by it.
struct Span {
    qint64 offset;
    QByteArray old;
    QByteArray bytes;
};

// What a save does to one file.
struct FileChange {
    QString name;        // in the data file's folder
    qint64 before = 0;   // the file's length before the save; -1: there was no file
    qint64 after = 0;    // after it
    QList<Span> regions; // the writes of the save
    // Bytes the save leaves alone that tell its file from another: around each write and at
    // both ends of the file. Reading them costs what reading the writes' old bytes costs,
    // however large the file.
    QList<Span> context;
};

struct Journal {
    FileChange data;
    FileChange log;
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

// A checksum of `bytes` chained from `seed` (64-bit FNV-1a): any byte changed, any entry left
// out or moved gives another.
quint64 checksum(quint64 seed, const QByteArray &bytes)
{
    quint64 h = seed;
    for (const char c : bytes) {
        h ^= quint8(c);
        h *= 0x100000001b3ULL;
    }
    return h;
}
constexpr quint64 firstSeed = 0xcbf29ce484222325ULL;

// Each entry is a line of its fields and its checksum, then its bytes and a line end. The
// checksum covers the fields and the bytes and is chained from the entry before.
void encodeEntry(QByteArray &out, quint64 &chain, const QByteArray &fields, const QByteArray &payload)
{
    chain = checksum(checksum(chain, fields + '\n'), payload);
    out += fields + ' ' + QByteArray::number(chain, 16) + '\n' + payload + '\n';
}

void encodeFile(QByteArray &out, quint64 &chain, const QByteArray &kind, const FileChange &f)
{
    const QByteArray name = f.name.toUtf8();
    encodeEntry(out, chain,
                kind + ' ' + QByteArray::number(f.before) + ' ' + QByteArray::number(f.after) + ' ' +
                    QByteArray::number(name.size()) + ' ' + QByteArray::number(f.regions.size()) + ' ' +
                    QByteArray::number(f.context.size()),
                name);
    for (const QList<Span> *spans : {&f.regions, &f.context})
        for (const Span &r : *spans)
            encodeEntry(out, chain,
                        QByteArray::number(r.offset) + ' ' + QByteArray::number(r.old.size()) + ' ' +
                            QByteArray::number(r.bytes.size()),
                        r.old + r.bytes);
}

QByteArray encodeJournal(const Journal &j)
{
    QByteArray out = journalMagic;
    quint64 chain = firstSeed;
    encodeFile(out, chain, "data", j.data);
    encodeFile(out, chain, "log", j.log);
    encodeEntry(out, chain, journalEnd, QByteArray());
    return out;
}

// A length or place of a journal: digits only, at most largestPlace; -1 where `orNone`.
bool placeOf(const QByteArray &text, qint64 &value, bool orNone = false)
{
    bool ok = false;
    value = text.toLongLong(&ok);
    return ok && value <= largestPlace && (value >= 0 || (orNone && value == -1));
}

// Reads a journal front to back; every step checks what it reads.
class JournalReader {
public:
    explicit JournalReader(const QByteArray &in, qsizetype at) : m_in(in), m_at(at) {}

    // The next line, without its end.
    bool line(QByteArray &text)
    {
        const qsizetype end = m_in.indexOf('\n', m_at);
        if (end < 0)
            return false;
        text = m_in.mid(m_at, end - m_at);
        m_at = end + 1;
        return true;
    }
    // The next `length` bytes and the line end after them.
    bool bytes(qint64 length, QByteArray &into)
    {
        if (length < 0 || length >= m_in.size() - m_at || m_in[m_at + length] != '\n')
            return false;
        into = m_in.mid(m_at, length);
        m_at += length + 1;
        return true;
    }
    // The fields of the next entry of this format, its bytes (as long as `payloadLength` makes
    // them from the fields) and its checksum checked.
    template <typename Length> bool entry(QList<QByteArray> &fields, QByteArray &payload, Length payloadLength)
    {
        QByteArray head;
        if (!line(head))
            return false;
        const qsizetype space = head.lastIndexOf(' ');
        if (space < 0)
            return false;
        fields = head.left(space).split(' ');
        bool ok = false;
        const quint64 sum = head.mid(space + 1).toULongLong(&ok, 16);
        qint64 length = 0;
        if (!ok || !payloadLength(fields, length) || !bytes(length, payload))
            return false;
        m_chain = checksum(checksum(m_chain, head.left(space) + '\n'), payload);
        return m_chain == sum;
    }
    bool atEnd() const { return m_at == m_in.size(); }

private:
    const QByteArray &m_in;
    qsizetype m_at;
    quint64 m_chain = firstSeed;
};

// A span's fields: its place, the length of its old bytes and of its new ones.
bool spanEntry(JournalReader &in, Span &span)
{
    QList<QByteArray> fields;
    QByteArray payload;
    qint64 old = 0, length = 0;
    const auto sized = [&](const QList<QByteArray> &f, qint64 &total) {
        if (f.size() != 3 || !placeOf(f[0], span.offset) || !placeOf(f[1], old) || !placeOf(f[2], length))
            return false;
        total = old + length;
        return true;
    };
    if (!in.entry(fields, payload, sized))
        return false;
    span.old = payload.left(old);
    span.bytes = payload.mid(old);
    return true;
}

// The spans make sense for the file's lengths: each write's old bytes lie in the file before
// the save and its new bytes in the file after it; the context is only kept bytes of the file
// before.
bool fits(const FileChange &f)
{
    const qint64 before = std::max<qint64>(f.before, 0);
    for (const Span &r : f.regions)
        if ((!r.old.isEmpty() && r.offset + r.old.size() > before) || r.offset + r.bytes.size() > f.after ||
            r.old.size() != std::clamp<qint64>(before - r.offset, 0, std::max(r.old.size(), r.bytes.size())))
            return false;
    for (const Span &c : f.context)
        if (!c.old.isEmpty() || c.offset + c.bytes.size() > before)
            return false;
    return true;
}

bool fileEntries(JournalReader &in, const QByteArray &kind, FileChange &f)
{
    QList<QByteArray> fields;
    QByteArray name;
    qint64 regions = 0, context = 0;
    const auto sized = [&](const QList<QByteArray> &h, qint64 &length) {
        return h.size() == 6 && h[0] == kind && placeOf(h[1], f.before, true) && placeOf(h[2], f.after) &&
               placeOf(h[3], length) && placeOf(h[4], regions) && placeOf(h[5], context);
    };
    if (!in.entry(fields, name, sized))
        return false;
    f.name = QString::fromUtf8(name);
    for (qint64 i = 0; i < regions + context; ++i) {
        Span span;
        if (!spanEntry(in, span))
            return false;
        (i < regions ? f.regions : f.context).append(span);
    }
    return !f.name.isEmpty() && !f.name.contains(QLatin1Char('/')) && fits(f);
}

// False for a journal that is not whole, not of this format, or whose checksums fail.
bool decodeJournal(const QByteArray &in, Journal &j)
{
    if (!in.startsWith(journalMagic))
        return false;
    JournalReader reader(in, journalMagic.size());
    QList<QByteArray> fields;
    QByteArray none;
    const auto end = [](const QList<QByteArray> &f, qint64 &length) {
        length = 0;
        return f == QList<QByteArray>{journalEnd};
    };
    return fileEntries(reader, "data", j.data) && fileEntries(reader, "log", j.log) && j.data.before >= 0 &&
           reader.entry(fields, none, end) && reader.atEnd();
}

// A journal of the format before this one: the data file's change and the log's length before
// the save (its log was written whole under another name and renamed over the old one). Its own
// checks are its whole form and the kept bytes around its writes.
bool decodePrevious(const QByteArray &in, Journal &j, qint64 &logSize)
{
    if (!in.startsWith(previousMagic) || !in.endsWith(previousEnd))
        return false;
    JournalReader reader(in, previousMagic.size());
    const auto spans = [&](QList<Span> &into) {
        QByteArray count;
        qint64 n = 0;
        if (!reader.line(count) || !placeOf(count, n))
            return false;
        for (qint64 i = 0; i < n; ++i) {
            QByteArray head;
            Span span;
            qint64 old = 0, length = 0;
            QByteArray payload;
            const QList<QByteArray> f = reader.line(head) ? head.split(' ') : QList<QByteArray>();
            if (f.size() != 3 || !placeOf(f[0], span.offset) || !placeOf(f[1], old) || !placeOf(f[2], length) ||
                !reader.bytes(old + length, payload))
                return false;
            span.old = payload.left(old);
            span.bytes = payload.mid(old);
            into.append(span);
        }
        return true;
    };
    QByteArray dataName, logName, logLength, before, after, end;
    FileChange &d = j.data;
    if (!reader.line(dataName) || !reader.line(logName) || !reader.line(logLength) || !reader.line(before) ||
        !reader.line(after) || !placeOf(logLength, logSize, true) || !placeOf(before, d.before) ||
        !placeOf(after, d.after) || d.after < d.before || !spans(d.regions) || !spans(d.context) ||
        !reader.line(end) || end != "END" || !reader.atEnd())
        return false;
    d.name = QString::fromUtf8(dataName);
    j.log.name = QString::fromUtf8(logName);
    for (const Span &r : d.regions)
        if (r.old.size() > r.bytes.size())
            return false;
    return !d.name.isEmpty() && !d.name.contains(QLatin1Char('/')) && !j.log.name.contains(QLatin1Char('/')) &&
           fits(d);
}

// Where a file stands against the save its journal describes.
enum class FileState { Foreign, Before, Between, After };

FileState stateOf(int fd, const FileChange &f)
{
    struct stat st {};
    if (fd < 0)
        return f.before < 0 ? FileState::Before : FileState::Foreign;
    const qint64 before = std::max<qint64>(f.before, 0);
    if (::fstat(fd, &st) != 0 || st.st_size < std::min(before, f.after) || st.st_size > std::max(before, f.after))
        return FileState::Foreign;
    const qint64 size = st.st_size;
    // The bytes the save left alone are as they were.
    for (const Span &c : f.context) {
        QByteArray now(c.bytes.size(), Qt::Uninitialized);
        if (!readAll(fd, now.data(), now.size(), c.offset) || now != c.bytes)
            return FileState::Foreign;
    }
    // Each write is either not made (its old bytes, or nothing past the file's end) or made.
    bool allOld = true, allNew = true;
    for (const Span &r : f.regions) {
        const qint64 length = std::clamp<qint64>(size - r.offset, 0, std::max(r.old.size(), r.bytes.size()));
        QByteArray now(length, Qt::Uninitialized);
        if (length > 0 && !readAll(fd, now.data(), length, r.offset))
            return FileState::Foreign;
        const bool isOld = now == r.old.left(length);
        const bool isNew = now == r.bytes.left(length);
        if (!isOld && !isNew)
            return FileState::Foreign;
        allOld = allOld && isOld;
        allNew = allNew && isNew && length == r.bytes.size();
    }
    if (allNew && size == f.after)
        return FileState::After;
    return allOld && size == before ? FileState::Before : FileState::Between;
}

// Makes the writes of a change and syncs the file.
bool applyChange(int fd, const FileChange &f, const char *step)
{
    for (const Span &r : f.regions) {
        if (!writeAll(fd, r.bytes.constData(), r.bytes.size(), r.offset))
            return false;
        if (step)
            stepDone(step);
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || (st.st_size > f.after && ::ftruncate(fd, f.after) != 0))
        return false;
    return RecordStore::Calls.fsync(fd) == 0;
}

// Puts a file back as its change found it, synced; a file the save created is removed.
QString rollBack(const QString &path, const FileChange &f)
{
    const QByteArray name = QFile::encodeName(path);
    if (f.before < 0) {
        if (::unlink(name.constData()) != 0 && errno != ENOENT)
            return failedText(path);
        syncFolder(path);
        return QString();
    }
    Fd fd(RecordStore::Calls.open(name.constData(), O_RDWR | O_CLOEXEC, 0));
    if (fd.fd < 0)
        return failedText(path);
    for (const Span &r : f.regions)
        if (!writeAll(fd.fd, r.old.constData(), r.old.size(), r.offset))
            return failedText(path);
    if (::ftruncate(fd.fd, f.before) != 0 || RecordStore::Calls.fsync(fd.fd) != 0)
        return failedText(path);
    return QString();
}

QString removeJournal(const QString &journalPath)
{
    if (::unlink(QFile::encodeName(journalPath).constData()) != 0)
        return failedText(journalPath);
    syncFolder(journalPath);
    stepDone("journal removed");
    return QString();
}

// A journal that cannot be applied is kept under a name of its own, where no start reads it
// again: the first as "stfTruck.jnl.unmatched", the next as "stfTruck.jnl.2.unmatched" and on,
// none ever replacing another. `dataName` is the file that may hold part of its save.
void setAside(const QString &journalPath, const QString &why, const QString &dataName, RecordStore::Settled &settled)
{
    const QByteArray from = QFile::encodeName(journalPath);
    QString aside;
    for (int n = 1;; ++n) {
        aside = journalPath + (n == 1 ? QString() : QStringLiteral(".%1").arg(n)) + setAsideSuffix;
        if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, QFile::encodeName(aside).constData(), RENAME_NOREPLACE) ==
            0)
            break;
        if (errno != EEXIST) {
            settled.problems << failedText(journalPath);
            return;
        }
    }
    syncFolder(journalPath);
    settled.reports << why + QStringLiteral(" It was not applied and is kept as ") + QFileInfo(aside).fileName() +
                           QStringLiteral(". %1 may hold part of a save that its edit log does not show: compare its "
                                          "records with the edit log and a backup before it is edited.")
                               .arg(dataName);
}

// The data file a journal was written for, as far as it tells: its own entry when it can be
// read, else the data file of the same name.
QString dataNameOf(const QDir &dir, const QString &journalPath, const QByteArray &bytes)
{
    const qsizetype from = bytes.indexOf('\n') + 1;
    const qsizetype to = bytes.indexOf('\n', from);
    QByteArray line = from > 0 && to > from ? bytes.mid(from, to - from) : QByteArray();
    // This format's entry names the file after its fields; the one before, on a line of its own.
    if (line.startsWith("data ")) {
        const qsizetype next = bytes.indexOf('\n', to + 1);
        line = next > to ? bytes.mid(to + 1, next - to - 1) : QByteArray();
    }
    const QString name = QString::fromUtf8(line);
    if (!name.isEmpty() && !name.contains(QLatin1Char('/')) && dir.exists(name))
        return name;
    return QFileInfo(journalPath).completeBaseName() + QStringLiteral(".dat");
}

// Puts a save back when `putBack` (the data file, then the log when `withLog`), each synced
// before the journal goes, so that a power cut at any step leaves the journal to do it again;
// then removes the journal, and says so when putting back `changed` a file.
void settleWith(const QDir &dir, const QString &journalPath, const Journal &journal, bool putBack, bool changed,
                bool withLog, RecordStore::Settled &settled)
{
    QString error;
    if (putBack) {
        error = rollBack(dir.absoluteFilePath(journal.data.name), journal.data);
        stepDone("data put back");
        if (error.isEmpty() && withLog) {
            error = rollBack(dir.absoluteFilePath(journal.log.name), journal.log);
            stepDone("log put back");
        }
    }
    if (error.isEmpty())
        error = removeJournal(journalPath);
    if (!error.isEmpty())
        settled.problems << error;
    else if (putBack && changed)
        settled.reports << QStringLiteral("The last save of %1 was cut short before its edit log %2 received it: "
                                          "%1 was put back as it was before that save.")
                               .arg(journal.data.name, journal.log.name);
}

// Settles a journal of the format before this one: put back while the log is of the length it
// had before the save; a log that changed length received the whole data file (it was written
// after the data file was synced), so the journal goes.
void settlePrevious(const QDir &dir, const QString &journalPath, const Journal &journal, qint64 logSize,
                    RecordStore::Settled &settled)
{
    const QString journalName = QFileInfo(journalPath).fileName();
    const QString dataPath = dir.absoluteFilePath(journal.data.name);
    const QString logPath = dir.absoluteFilePath(journal.log.name);
    // The save's copy of its log goes with the save, whatever became of it.
    if (!journal.log.name.isEmpty())
        QFile::remove(logPath + workingSuffix);
    Fd data(RecordStore::Calls.open(QFile::encodeName(dataPath).constData(), O_RDWR | O_CLOEXEC, 0));
    if (data.fd < 0) {
        settled.problems << failedText(dataPath);
        return;
    }
    const FileState state = stateOf(data.fd, journal.data);
    const bool logged = fileSize(logPath) != logSize;
    if (state == FileState::Foreign || (logged && state != FileState::After)) {
        setAside(journalPath,
                 QStringLiteral("The journal %1 (written by an earlier version) does not belong to %2 and %3 as they "
                                "stand.")
                     .arg(journalName, journal.data.name, journal.log.name),
                 journal.data.name, settled);
        return;
    }
    settleWith(dir, journalPath, journal, !logged, state != FileState::Before, false, settled);
}

// Settles one journal of ours.
void settle(const QDir &dir, const QString &journalPath, const QByteArray &bytes, RecordStore::Settled &settled)
{
    const QString journalName = QFileInfo(journalPath).fileName();
    Journal journal;
    qint64 previousLogSize = -1;
    if (decodePrevious(bytes, journal, previousLogSize)) {
        settlePrevious(dir, journalPath, journal, previousLogSize, settled);
        return;
    }
    if (!decodeJournal(bytes, journal)) {
        // A journal has its name only once it is whole: one that is not, or fails its checks,
        // was damaged since, perhaps after its save wrote the data file.
        const QString why =
            bytes.startsWith(journalMagic) || !bytes.startsWith(journalKind)
                ? QStringLiteral("The journal %1 is not whole or is damaged (%2 bytes), so it cannot be trusted.")
                      .arg(journalName)
                      .arg(bytes.size())
                : QStringLiteral("The journal %1 is of a kind this program cannot check against its data file.")
                      .arg(journalName);
        setAside(journalPath, why, dataNameOf(dir, journalPath, bytes), settled);
        return;
    }
    const QString dataPath = dir.absoluteFilePath(journal.data.name);
    const QString logPath = dir.absoluteFilePath(journal.log.name);
    Fd data(RecordStore::Calls.open(QFile::encodeName(dataPath).constData(), O_RDWR | O_CLOEXEC, 0));
    if (data.fd < 0) {
        settled.problems << failedText(dataPath);
        return;
    }
    Fd log(::open(QFile::encodeName(logPath).constData(), O_RDONLY | O_CLOEXEC));
    if (log.fd < 0 && errno != ENOENT) {
        settled.problems << failedText(logPath);
        return;
    }
    const FileState dataState = stateOf(data.fd, journal.data);
    const FileState logState = stateOf(log.fd, journal.log);
    if (dataState == FileState::Foreign || (logState == FileState::After && dataState != FileState::After)) {
        setAside(journalPath,
                 QStringLiteral("The journal %1 does not belong to %2 as it stands (the file was changed, restored or "
                                "copied since the journal was written).")
                     .arg(journalName, journal.data.name),
                 journal.data.name, settled);
        return;
    }
    if (logState == FileState::Foreign) {
        setAside(journalPath,
                 QStringLiteral("The journal %1 does not fit the edit log %2 as it stands (the log was changed, "
                                "emptied or removed since the journal was written).")
                     .arg(journalName, journal.log.name),
                 journal.data.name, settled);
        return;
    }
    settleWith(dir, journalPath, journal, logState != FileState::After,
               dataState != FileState::Before || logState != FileState::Before, true, settled);
}

// What adding `log` does to the log as it stands: its first line rewritten in place and the
// lines appended, reading only that line and the bytes before the end. A first line that is
// not a header's length cannot be rewritten in place: the log is rewritten whole, once.
QString logChange(const RecordStore::LogLines &log, FileChange &change)
{
    change.name = QFileInfo(log.path).fileName();
    Fd fd(::open(QFile::encodeName(log.path).constData(), O_RDONLY | O_CLOEXEC));
    if (fd.fd < 0) {
        if (errno != ENOENT)
            return failedText(log.path);
        change.before = -1;
        change.regions = {{0, QByteArray(), log.header + log.lines}};
        change.after = change.regions[0].bytes.size();
        return QString();
    }
    struct stat st {};
    if (::fstat(fd.fd, &st) != 0)
        return failedText(log.path);
    change.before = st.st_size;
    QByteArray first(std::min<qint64>(st.st_size, log.header.size()), Qt::Uninitialized);
    if (!readAll(fd.fd, first.data(), first.size(), 0))
        return failedText(log.path);
    if (first.size() == log.header.size() && first.endsWith('\n') && first.count('\n') == 1) {
        change.regions = {{0, first, log.header}, {st.st_size, QByteArray(), log.lines}};
        change.after = st.st_size + log.lines.size();
    } else {
        QByteArray whole(st.st_size, Qt::Uninitialized);
        if (!readAll(fd.fd, whole.data(), whole.size(), 0))
            return failedText(log.path);
        const qsizetype lineEnd = whole.indexOf('\n');
        const QByteArray rest = lineEnd < 0 ? QByteArray() : whole.mid(lineEnd + 1);
        change.regions = {{0, whole, log.header + rest + log.lines}};
        change.after = change.regions[0].bytes.size();
    }
    for (const auto &[from, to] : contextPlaces(change.regions, change.before, logAround)) {
        Span kept{from, QByteArray(), QByteArray(to - from, Qt::Uninitialized)};
        if (!readAll(fd.fd, kept.bytes.data(), kept.bytes.size(), from))
            return failedText(log.path);
        change.context.append(kept);
    }
    return QString();
}

// Writes a log's change and syncs it; a log the change creates is named in its folder too.
QString writeLog(const QString &path, const FileChange &change)
{
    Fd fd(RecordStore::Calls.open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644));
    if (fd.fd < 0 || !applyChange(fd.fd, change, nullptr))
        return failedText(path);
    if (change.before < 0)
        syncFolder(path);
    return QString();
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

QString RecordStore::Begin(const QList<Write> &writes, const LogLines &log, QList<qint64> *numbers)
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
    FileChange &change = journal.data;
    change.name = name;
    change.before = st.st_size;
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
        const qint64 kept = std::clamp<qint64>(change.before - region.offset, 0, region.bytes.size());
        if (kept > 0) {
            region.old.resize(kept);
            if (!readAll(data.fd, region.old.data(), kept, region.offset))
                return failedText(m_dataPath);
        }
        change.after = std::max(change.after, region.offset + region.bytes.size());
        change.regions.append(region);
    }
    change.after = std::max(change.after, change.before);
    for (const auto &[from, to] : contextPlaces(change.regions, change.before, m_recordLength)) {
        Span kept{from, QByteArray(), QByteArray(to - from, Qt::Uninitialized)};
        if (!readAll(data.fd, kept.bytes.data(), kept.bytes.size(), from))
            return failedText(m_dataPath);
        change.context.append(kept);
    }
    if (const QString error = logChange(log, journal.log); !error.isEmpty())
        return error;

    // The journal is whole on disk, under its own name, before the first byte of the data file
    // changes.
    m_journal = encodeJournal(journal);
    const QString journalPath = JournalPath(m_dataPath);
    const QString working = journalPath + workingSuffix;
    const QByteArray workingName = QFile::encodeName(working);
    QString error;
    {
        Fd j(Calls.open(workingName.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
        if (j.fd < 0)
            error = failedText(working);
        else {
            stepDone("journal created");
            if (!writeAll(j.fd, m_journal.constData(), m_journal.size(), 0) || Calls.fsync(j.fd) != 0)
                error = failedText(working);
        }
    }
    if (error.isEmpty() && ::rename(workingName.constData(), QFile::encodeName(journalPath).constData()) != 0)
        error = failedText(journalPath);
    if (!error.isEmpty()) {
        ::unlink(workingName.constData());
        m_journal.clear();
        return error;
    }
    syncFolder(journalPath);
    stepDone("journal written");

    if (!applyChange(data.fd, change, "record written")) {
        error = failedText(m_dataPath);
        Undo();
        return error;
    }
    stepDone("data synced");
    return QString();
}

QString RecordStore::WriteLog()
{
    if (m_journal.isEmpty())
        return QString();
    Journal journal;
    if (!decodeJournal(m_journal, journal))
        return QStringLiteral("The journal of ") + m_dataPath + QStringLiteral(" could not be read back: the edit log was not written.");
    const QString path = QFileInfo(m_dataPath).absolutePath() + QLatin1Char('/') + journal.log.name;
    FileChange lines = journal.log;
    // The lines go first, then the first line that counts them: a log cut between the two
    // still counts only lines it holds.
    std::reverse(lines.regions.begin(), lines.regions.end());
    if (const QString error = writeLog(path, lines); !error.isEmpty())
        return error;
    stepDone("log written");
    return QString();
}

QString RecordStore::Finish()
{
    if (m_journal.isEmpty())
        return QString();
    m_journal.clear();
    return removeJournal(JournalPath(m_dataPath));
}

QString RecordStore::Undo()
{
    if (m_journal.isEmpty())
        return QString();
    Journal journal;
    if (!decodeJournal(m_journal, journal))
        return QStringLiteral("The journal of ") + m_dataPath + QStringLiteral(" could not be read back: ") +
               JournalPath(m_dataPath) + QStringLiteral(" is kept for the next start.");
    m_journal.clear();
    const QString folder = QFileInfo(m_dataPath).absolutePath() + QLatin1Char('/');
    QString error = rollBack(m_dataPath, journal.data);
    if (error.isEmpty())
        error = rollBack(folder + journal.log.name, journal.log);
    if (error.isEmpty())
        error = removeJournal(JournalPath(m_dataPath));
    return error;
}

QString RecordStore::LogFirstLine(const QString &logPath, QByteArray *line)
{
    line->clear();
    Fd fd(::open(QFile::encodeName(logPath).constData(), O_RDONLY | O_CLOEXEC));
    if (fd.fd < 0)
        return errno == ENOENT ? QString() : failedText(logPath);
    // A header's worth at a time: a log's first line is that long but for a damaged one.
    char part[64];
    for (;;) {
        const ssize_t n = ::pread(fd.fd, part, sizeof part, line->size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return failedText(logPath);
        const qsizetype end = QByteArray::fromRawData(part, n).indexOf('\n');
        line->append(part, end < 0 ? n : end + 1);
        if (n == 0 || end >= 0)
            return QString();
    }
}

QString RecordStore::AppendLog(const LogLines &log)
{
    FileChange change;
    if (const QString error = logChange(log, change); !error.isEmpty())
        return error;
    return writeLog(log.path, change);
}

RecordStore::Settled RecordStore::RecoverFolder(const QString &folder)
{
    Settled settled;
    const QDir dir(folder);
    // A journal still under its working name was never whole: no byte of its save was written.
    for (const QFileInfo &info : dir.entryInfoList({QStringLiteral("*.jnl") + workingSuffix}, QDir::Files)) {
        QFile file(info.absoluteFilePath());
        const QByteArray start = file.open(QIODevice::ReadOnly) ? file.read(journalKind.size()) : QByteArray("?");
        if (start.startsWith(journalKind) || journalKind.startsWith(start))
            QFile::remove(info.absoluteFilePath());
    }
    for (const QFileInfo &info : dir.entryInfoList({QStringLiteral("*.jnl")}, QDir::Files)) {
        QFile file(info.absoluteFilePath());
        if (!file.open(QIODevice::ReadOnly)) {
            settled.problems << info.absoluteFilePath() + QStringLiteral(": ") + file.errorString();
            continue;
        }
        const QByteArray bytes = file.readAll();
        file.close();
        // Ours when it says so, or when it is the journal of a data file beside it: one emptied
        // or damaged since it was written is ours all the same.
        if (!bytes.startsWith(journalKind) && !journalKind.startsWith(bytes) &&
            !dir.exists(info.completeBaseName() + QStringLiteral(".dat")))
            continue;
        settle(dir, info.absoluteFilePath(), bytes, settled);
    }
    return settled;
}
