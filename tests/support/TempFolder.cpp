/*
 * Reads and writes whole files by full path, so they land in the folder even after a test changes
 * the current one.
 */
#include "support/TempFolder.h"

#include <QDir>
#include <QFile>

TempFolder::TempFolder() : m_previous(QDir::currentPath()) { QDir::setCurrent(m_dir.path()); }

// The body runs before m_dir is destroyed, so the process has left the folder when it is deleted.
TempFolder::~TempFolder() { QDir::setCurrent(m_previous); }

QString TempFolder::write(const QString &name, const QByteArray &bytes) const
{
    const QString p = file(name);
    QFile f(p);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(bytes);
    return p;
}

QByteArray TempFolder::read(const QString &name) const
{
    QFile f(file(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
