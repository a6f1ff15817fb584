/*
 * Splits paths as plain text and looks on disk only to test for folders and files. Both separators
 * count everywhere, so mixed paths split properly. Disk lookups go through FileLookup::resolvePath
 * first.
 */
#include "grid/FileTools.h"

#include "grid/StringParser.h"
#include "platform/FileLookup.h"

#include <QFileInfo>

namespace {

bool isSeparator(QChar c) { return c == QLatin1Char('/') || c == QLatin1Char('\\'); }

// Gives -1 when there is no separator, so a caller adding 1 starts at the beginning of the text.
qsizetype lastSeparator(const QString &path)
{
    return std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
}

// The last component; trailing separators are ignored ("/data/" names "data").
QString fileName(const QString &path)
{
    qsizetype end = path.size();
    while (end > 0 && isSeparator(path[end - 1]))
        --end;
    const QString trimmed = path.left(end);
    return trimmed.mid(lastSeparator(trimmed) + 1);
}

bool isFolder(const QString &path)
{
    return !path.isEmpty() && QFileInfo(FileLookup::resolvePath(path)).isDir();
}

} // namespace

namespace FileTools {

QString GetPathPart(QString &path, int part)
{
    switch (part) {
    case 0:
        return fileName(path);
    // The answer depends on the disk: "/data/dbf" gives "/data/dbf/" when that folder exists,
    // otherwise "/data/".
    case 1:
        if (isFolder(path))
            return AddSlash(path);
        return path.left(lastSeparator(path) + 1);
    case 2: {
        const QString name = fileName(path);
        const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
        return dot < 0 ? QString() : name.mid(dot + 1);
    }
    case 3: {
        // Only the last dot counts: "a.tar.gz" has the base name "a.tar" and the extension "gz".
        const QString name = fileName(path);
        const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
        return dot < 0 ? name : name.left(dot);
    }
    default:
        return QString();
    }
}

QString GetPathPart(const QString &path, int part)
{
    // The copy takes any added separator, and being non-const it selects the other overload
    // instead of calling this one again.
    QString copy = path;
    return GetPathPart(copy, part);
}

QString AddSlash(QString &path)
{
    path = StringParser::AddBackslash(path);
    return path;
}

bool FileExists(const QString &path)
{
    return !path.isEmpty() && QFileInfo::exists(FileLookup::resolvePath(path));
}

QString CompanionName(const QString &datFile, const QString &extension, const QString &thirdChar)
{
    QString name = datFile.left(std::max<qsizetype>(0, datFile.size() - 3)) + extension;
    if (!thirdChar.isEmpty()) {
        const qsizetype slash = std::max(datFile.lastIndexOf(QLatin1Char('\\')), datFile.lastIndexOf(QLatin1Char('/')));
        // With no separator slash is -1, which gives index 2; in "d/stfTruck.dat" it is 1, which
        // gives index 4, the "f".
        const qsizetype at = slash + 3; // 0-based: the name's third character
        if (at < name.size())
            name[at] = thirdChar[0];
    }
    return name;
}

} // namespace FileTools
