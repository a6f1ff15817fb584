#pragma once
#include <QString>

// One program per plant folder: a lock file ("davuvava.lock") in the folder, locked for as long
// as the program runs and naming the computer and the process that hold it. The lock is the
// system's lock on the open file, so a program that ends in any way, a crash included, leaves
// nothing that stops the next start; the names in the file only tell who holds it.
class PlantLock {
public:
    PlantLock() = default;
    ~PlantLock() { Release(); }
    PlantLock(const PlantLock &) = delete;
    PlantLock &operator=(const PlantLock &) = delete;

    static QString FileName() { return QStringLiteral("davuvava.lock"); }
    // Takes the lock of `folder`. False when another program holds it (HolderHost and
    // HolderPid then name it) or the lock file cannot be made (Error says why).
    bool Acquire(const QString &folder);
    void Release();
    bool Held() const { return m_fd >= 0; }

    QString HolderHost;
    qint64 HolderPid = 0;
    QString Error;

private:
    int m_fd = -1;
};
