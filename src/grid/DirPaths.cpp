/*
 * Finds files by listing a folder with a name filter, which is what allows wildcards and ignores
 * case. FindOnPath runs the same listing on the name as given and then on the name joined to each
 * PATH entry, stopping at the first hit.
 */
#include "grid/DirPaths.h"

#include "grid/StringParser.h"
#include "platform/FileLookup.h"

#include <QDir>

namespace {

// The first name a directory listing of `pattern` returns, or the empty text.
QString firstListed(const QString &pattern, int attributes)
{
    const QString path = FileLookup::normalSeparators(pattern);
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    const QString namePattern = path.mid(slash + 1);
    if (namePattern.isEmpty())
        return QString();
    // Without a slash the current folder is listed; "/usr/bin/gedit" lists "/usr/bin" for "gedit".
    QString folder = slash < 0 ? QStringLiteral(".") : path.left(slash);
    // For "/name" the part before the slash is empty, so the root has to be named here.
    if (slash == 0)
        folder = QStringLiteral("/");
    QDir::Filters filters = QDir::Files | QDir::NoDotAndDotDot;
    if (attributes & DirPaths::Directory)
        filters |= QDir::Dirs;
    if (attributes & DirPaths::Hidden)
        filters |= QDir::Hidden;
    // Name filters ignore case unless told otherwise; an exact match is preferred.
    const QStringList names = QDir(FileLookup::resolvePath(folder)).entryList({namePattern}, filters, QDir::Name);
    // With "Makefile" and "makefile" both present, asking for "makefile" returns exactly that,
    // whichever sorts first.
    if (names.contains(namePattern))
        return namePattern;
    return names.value(0);
}

} // namespace

namespace DirPaths {

QString FindOnPath(const QString &fileName, int attributes)
{
    QString found = firstListed(fileName, attributes);
    if (!found.isEmpty())
        return found;
    const QStringList entries = qEnvironmentVariable("PATH").split(QLatin1Char(':'), Qt::SkipEmptyParts);
    for (const QString &entry : entries) {
        found = firstListed(JoinPath(entry, fileName), attributes);
        if (!found.isEmpty())
            return found;
    }
    return QString();
}

QString JoinPath(const QString &folder, const QString &fileName)
{
    return StringParser::AddBackslash(folder) + fileName;
}

} // namespace DirPaths
