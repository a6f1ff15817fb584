/*
 * Turns a file name with either separator and any capitals into the name that exists on disk. The
 * path is rebuilt part by part, each folder being listed only when the part as written is not
 * there.
 */
#include "platform/FileLookup.h"

#include <QDir>
#include <QFileInfo>

namespace FileLookup {

QString normalSeparators(const QString &name)
{
    QString n = name;
    n.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return n;
}

QString resolvePath(const QString &name)
{
    const QString wanted = normalSeparators(name);
    if (wanted.isEmpty() || QFileInfo::exists(wanted))
        return wanted;
    const bool absolute = wanted.startsWith(QLatin1Char('/'));
    const QStringList parts = wanted.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    // An empty start keeps a relative name relative; its first part is then looked up in the
    // current folder.
    QString folder = absolute ? QStringLiteral("/") : QString();
    QString built = folder;
    for (int i = 0; i < parts.size(); ++i) {
        const QString &part = parts[i];
        const QString exact = built + part;
        QString next = exact;
        if (!QFileInfo::exists(exact) && part != QLatin1String(".") && part != QLatin1String("..")) {
            QDir dir(built.isEmpty() ? QStringLiteral(".") : built);
            QString found;
            int matches = 0;
            const QStringList entries = dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
            for (const QString &entry : entries) {
                if (entry.compare(part, Qt::CaseInsensitive) == 0) {
                    found = entry;
                    ++matches;
                }
            }
            // Neither no match nor several is settled by a guess: with "A.dat" and "a.dat" both
            // present, "A.DAT" comes back as asked, including the folders already matched.
            if (matches != 1)
                return wanted;
            next = built + found;
        }
        built = (i + 1 < parts.size()) ? next + QLatin1Char('/') : next;
    }
    return built;
}

} // namespace FileLookup
