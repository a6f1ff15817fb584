#pragma once
// A folder the program cannot write into, for the superuser too: as root it is bound over itself
// read-only (writes fail with "read-only file system"); otherwise its permissions are taken away.
// Undone when the object goes. Where neither works, available() is false and the test is skipped.
#include <QString>

class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(const QString &folder);
    ~ReadOnlyFolder();
    bool available() const { return m_mounted || m_protected; }

private:
    QString m_folder;
    bool m_mounted = false;
    bool m_protected = false;
};
