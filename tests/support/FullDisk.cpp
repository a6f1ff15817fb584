/*
 * Caps a folder's space with a tmpfs mount, uses it up with numbered filler files and frees it by
 * deleting them. Call fill() only when available() is true, since it does not check the mount.
 */
#include "support/FullDisk.h"

#include <QByteArray>
#include <QDir>
#include <QFile>

#include <sys/mount.h>

namespace {
QString fillerName(const QString &folder, int i) { return folder + QStringLiteral("/.filler%1").arg(i); }
}

FullDisk::FullDisk(const QString &folder, int kilobytes) : m_folder(folder)
{
    const QByteArray options = "size=" + QByteArray::number(kilobytes) + "k";
    m_mounted = ::mount("tmpfs", folder.toLocal8Bit().constData(), "tmpfs", 0, options.constData()) == 0;
    if (m_mounted)
        QDir::setCurrent(folder);
}

FullDisk::~FullDisk()
{
    // A lazy detach succeeds even while the folder is still the current one.
    if (m_mounted)
        ::umount2(m_folder.toLocal8Bit().constData(), MNT_DETACH);
}

bool FullDisk::fill()
{
    // Big pieces first, then single bytes, until not even one byte fits.
    int i = 0;
    // Pieces run 65536, 16384, 4096 and so on down to 4 and 1; then 1 / 4 is 0 and ends the loop.
    for (qint64 piece = 64 * 1024; piece > 0; piece /= 4) {
        for (;;) {
            QFile f(fillerName(m_folder, i++));
            if (!f.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
                return false;
            const qint64 written = f.write(QByteArray(piece, 'x'));
            if (written == piece)
                continue;
            // A short write still took space, so that filler stays.
            f.close();
            if (written <= 0)
                QFile::remove(f.fileName());
            break;
        }
    }
    QFile probe(fillerName(m_folder, i));
    const bool full = probe.open(QIODevice::WriteOnly | QIODevice::Unbuffered) && probe.write("x", 1) != 1;
    probe.remove();
    return full;
}

void FullDisk::empty()
{
    // Hidden is needed because the filler names start with a dot.
    for (const QString &name : QDir(m_folder).entryList({QStringLiteral(".filler*")}, QDir::Files | QDir::Hidden))
        QFile::remove(m_folder + QLatin1Char('/') + name);
}
