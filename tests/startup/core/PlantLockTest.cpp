// The plant folder's lock taken by users who share the folder.
#include "startup/core/PlantLock.h"

#include "support/TempFolder.h"

#include <QDir>
#include <QFile>
#include <QSysInfo>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
constexpr uid_t otherUser = 65534; // "nobody"
} // namespace

// A lock file left by another user (the folder shared, the lock file its creator's) does not
// stop a start while nobody holds it; the user who then holds the folder is named to the next.
TEST(PlantLock, ALockFileOfAnotherUserLocksWhileNobodyHoldsIt)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "a second user needs root to be played";
    TempFolder folder;
    ASSERT_EQ(::chmod(QFile::encodeName(folder.path()).constData(), 0777), 0); // shared by both users
    folder.write(PlantLock::FileName(), "other-computer\n4242\n");           // root's, mode 0644
    ASSERT_EQ(::chmod(QFile::encodeName(folder.file(PlantLock::FileName())).constData(), 0644), 0);

    int result[2], release[2];
    ASSERT_EQ(::pipe(result), 0);
    ASSERT_EQ(::pipe(release), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The other user starts: it must get the lock, and holds it until told to end.
        char done = 0;
        if (::setgid(otherUser) != 0 || ::setuid(otherUser) != 0)
            ::_exit(3);
        PlantLock lock;
        const char got = lock.Acquire(folder.path()) ? 'Y' : 'N';
        if (::write(result[1], &got, 1) != 1 || got != 'Y') {
            const QByteArray error = lock.Error.toUtf8();
            (void)::write(result[1], error.constData(), size_t(error.size()));
            ::_exit(4);
        }
        (void)::read(release[0], &done, 1);
        ::_exit(0);
    }
    ::close(result[1]);
    ::close(release[0]);
    char got[512] = {};
    const ssize_t n = ::read(result[0], got, sizeof got - 1);
    ASSERT_GT(n, 0);
    EXPECT_EQ(got[0], 'Y') << "the other user's start: " << got + 1;

    // Held by the other user's program: this one is told so, naming it.
    PlantLock mine;
    EXPECT_FALSE(mine.Acquire(folder.path()));
    EXPECT_TRUE(mine.Error.isEmpty()) << mine.Error.toStdString();
    EXPECT_EQ(mine.HolderHost, QSysInfo::machineHostName());
    EXPECT_EQ(mine.HolderPid, qint64(child));

    (void)::write(release[1], "x", 1);
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // Ended: the folder is free again, and the folder holds no piece of the lock beside it.
    EXPECT_TRUE(mine.Acquire(folder.path())) << mine.Error.toStdString();
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{PlantLock::FileName()});
    ::close(result[0]);
    ::close(release[1]);
}
