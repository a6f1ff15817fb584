/*
 * Builds file paths in the configuration folder, which path() tries to create on each call.
 */
#include "platform/ConfigFolder.h"

#include <QDir>
#include <QStandardPaths>

namespace ConfigFolder {

QString path()
{
    QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (base.isEmpty())
        base = QDir::homePath() + QStringLiteral("/.config");
    const QString folder = base + QStringLiteral("/davuvava");
    QDir().mkpath(folder);
    return folder;
}

// A "\" counts as a folder part too: "a\b.ini" comes back as "a/b.ini", without path() being
// called.
QString resolve(const QString &name)
{
    QString n = name;
    n.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (n.contains(QLatin1Char('/')))
        return n;
    return path() + QLatin1Char('/') + n;
}

} // namespace ConfigFolder
