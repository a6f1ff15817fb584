#include "grid/PrivateProfile.h"

#include "platform/ConfigFolder.h"
#include "platform/Cp1252.h"
#include "platform/FileLookup.h"
#include "platform/core/Prompts.h"
#include "platform/core/SharedState.h"
#include "platform/core/WholeFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <cerrno>

namespace {

bool isBlank(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); }

// Only blanks and tabs: other control characters (character 11 of the line-break marker)
// belong to the value.
QString trimBlanks(const QString &text)
{
    qsizetype from = 0, to = text.size();
    while (from < to && isBlank(text[from]))
        ++from;
    while (to > from && isBlank(text[to - 1]))
        --to;
    return text.mid(from, to - from);
}

bool sameName(const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// One line of the file as the reader sees it.
struct Line {
    enum Kind { Other, Section, Entry } kind = Other;
    QString name;   // the section or key
    QString value;  // entries only
};

Line parse(const QByteArray &bytes)
{
    const QString text = trimBlanks(Cp1252::decode(bytes));
    Line line;
    if (text.startsWith(QLatin1Char(';')))
        return line;
    if (text.startsWith(QLatin1Char('['))) {
        const qsizetype close = text.indexOf(QLatin1Char(']'));
        line.kind = Line::Section;
        line.name = trimBlanks(text.mid(1, close < 0 ? -1 : close - 1));
        return line;
    }
    const qsizetype eq = text.indexOf(QLatin1Char('='));
    if (eq < 0)
        return line;
    line.kind = Line::Entry;
    line.name = trimBlanks(text.left(eq));
    line.value = trimBlanks(text.mid(eq + 1));
    if (line.value.size() >= 2 && line.value.startsWith(QLatin1Char('"')) && line.value.endsWith(QLatin1Char('"')))
        line.value = line.value.mid(1, line.value.size() - 2);
    return line;
}

QByteArray entryLine(const QString &key, const QString &value)
{
    const bool quote = (!value.isEmpty() && (isBlank(value.front()) || isBlank(value.back())))
        || (value.size() >= 2 && value.startsWith(QLatin1Char('"')) && value.endsWith(QLatin1Char('"')));
    const QString stored = quote ? QLatin1Char('"') + value + QLatin1Char('"') : value;
    return Cp1252::encode(key + QLatin1Char('=') + stored);
}

// The options files refused in this run (too large, or not a regular file): each is reported
// once.
struct RefusedFiles {
    QSet<QString> reported;
    void reset() { reported.clear(); }
};

void refuse(const QString &file, const QString &why, int error)
{
    QSet<QString> &reported = SharedState::object(&RefusedFiles::reset).reported;
    if (!reported.contains(file)) {
        reported.insert(file);
        Prompts::message(why + QStringLiteral("\nIts options are not used."), QStringLiteral("Options File"),
                         PromptButtons::Ok, PromptIcon::Exclamation);
    }
    errno = error;
}

// The file's lines; false when the file exists but cannot be read. A file too large to read, or
// one that is not a regular file (a device or a pipe, which is never opened: it could block or
// never end), is reported (once) and read as no lines.
bool readFile(const QString &file, QList<QByteArray> &lines)
{
    lines.clear();
    const QFileInfo info(file);
    if (!info.exists())
        return true;
    if (!info.isFile() && !info.isDir()) { // a folder cannot be read either, and never blocks
        refuse(file, QStringLiteral("The options file %1 is not a regular file and was not read.").arg(file), EINVAL);
        return false;
    }
    const WholeFile::Read read = Cp1252::readLines(file, lines);
    if (read == WholeFile::Read::TooLarge)
        refuse(file, WholeFile::tooLargeText(file), EFBIG);
    return read == WholeFile::Read::Done;
}

// Calls `visit(lineIndex, line)` for every entry of `section`; stops when it returns true.
template <typename Visit>
void forEachEntry(const QList<QByteArray> &lines, const QString &section, Visit visit)
{
    bool inSection = false;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const Line line = parse(lines[i]);
        if (line.kind == Line::Section)
            inSection = sameName(line.name, section);
        else if (inSection && line.kind == Line::Entry && visit(i, line))
            return;
    }
}

// Replaces the entry of `key` in `section` (keeping the key as the file spells it), or adds it
// after the last non-empty line of the first matching section, or in a new section at the end.
void placeEntry(QList<QByteArray> &lines, const QString &section, const QString &key, const QString &value)
{
    qsizetype entryAt = -1;
    QString spelledKey;
    forEachEntry(lines, section, [&](qsizetype i, const Line &line) {
        if (!sameName(line.name, key))
            return false;
        entryAt = i;
        spelledKey = line.name;
        return true;
    });
    if (entryAt >= 0) {
        lines[entryAt] = entryLine(spelledKey, value);
        return;
    }
    qsizetype insertAt = -1;
    bool inSection = false;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const Line line = parse(lines[i]);
        if (line.kind == Line::Section) {
            if (inSection)
                break;
            inSection = sameName(line.name, section);
        }
        if (inSection && !trimBlanks(Cp1252::decode(lines[i])).isEmpty())
            insertAt = i + 1;
    }
    if (insertAt >= 0)
        lines.insert(insertAt, entryLine(key, value));
    else
        lines << Cp1252::encode(QLatin1Char('[') + section + QLatin1Char(']')) << entryLine(key, value);
}

// Writes the lines with CR LF to a temporary file that replaces `path` only when complete.
bool saveLines(const QString &path, const QList<QByteArray> &lines)
{
    QByteArray bytes;
    for (const QByteArray &line : lines)
        bytes += line + "\r\n";
    QString error;
    return WholeFile::write(path, bytes, error);
}

} // namespace

namespace PrivateProfile {

QString filePath(const QString &name)
{
    return FileLookup::resolvePath(ConfigFolder::resolve(name));
}

std::optional<QString> value(const QString &file, const QString &section, const QString &key)
{
    QList<QByteArray> lines;
    if (!readFile(filePath(file), lines))
        return std::nullopt;
    std::optional<QString> found;
    forEachEntry(lines, section, [&](qsizetype, const Line &line) {
        if (!sameName(line.name, key))
            return false;
        found = line.value;
        return true;
    });
    return found;
}

QStringList keys(const QString &file, const QString &section)
{
    QList<QByteArray> lines;
    QStringList names;
    if (!readFile(filePath(file), lines))
        return names;
    forEachEntry(lines, section, [&](qsizetype, const Line &line) {
        if (!names.contains(line.name, Qt::CaseInsensitive))
            names << line.name;
        return false;
    });
    return names;
}

bool write(const QString &file, const QString &section, const QString &key, const QString &value, int &errorCode)
{
    errno = 0;
    const QString path = filePath(file);
    QList<QByteArray> lines;
    // An existing file that cannot be read is never replaced by one holding only this entry.
    bool ok = readFile(path, lines);
    if (ok) {
        placeEntry(lines, section, key, value);
        ok = saveLines(path, lines);
    }
    if (!ok)
        errorCode = errno != 0 ? errno : EIO;
    return ok;
}

} // namespace PrivateProfile
