#pragma once
// A small file system (tmpfs) mounted over a test's folder, which a test can fill to the last
// byte: writes there fail for want of space, as on a full disk. Mounting needs the right to
// mount (root); without it the test is skipped (available() is false).
#include <QString>

class FullDisk {
public:
    // Mounts a file system of `kilobytes` over `folder` (its files are hidden while mounted) and
    // makes it the current folder again, so relative names reach the new file system.
    FullDisk(const QString &folder, int kilobytes = 256);
    ~FullDisk();
    bool available() const { return m_mounted; }
    // Takes every free byte; false when the file system could not be filled.
    bool fill();
    // Gives the space back.
    void empty();

private:
    QString m_folder;
    bool m_mounted = false;
};
