/*
 * Makes a folder unwritable for the object's lifetime, by a read-only bind mount for root and by
 * permissions for others, and undoes whichever one worked.
 */
#include "support/ReadOnlyFolder.h"

#include <QFile>

#include <sys/mount.h>
#include <unistd.h>

ReadOnlyFolder::ReadOnlyFolder(const QString &folder) : m_folder(folder)
{
    const QByteArray path = QFile::encodeName(folder);
    if (::geteuid() == 0) {
        if (::mount(path.constData(), path.constData(), nullptr, MS_BIND, nullptr) != 0)
            return;
        m_mounted = true;
        // The first bind call ignores a read-only flag, so a second call has to remount it
        // read-only.
        if (::mount(nullptr, path.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0) {
            ::umount2(path.constData(), MNT_DETACH);
            m_mounted = false;
        }
        return;
    }
    m_protected = QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
}

ReadOnlyFolder::~ReadOnlyFolder()
{
    if (m_mounted)
        ::umount2(QFile::encodeName(m_folder).constData(), MNT_DETACH);
    if (m_protected)
        QFile::setPermissions(m_folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}
