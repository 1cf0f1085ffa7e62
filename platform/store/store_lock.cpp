#include "platform/store/store_lock.h"

#include "platform/store/store_file.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::store {

namespace {

constexpr int BusyWaitMs = 5000;
constexpr int PollMs = 5;

} // namespace

StoreLock::StoreLock(const QString &replaced) : m_path(replaced + QStringLiteral(".lock")) {}

StoreLock::~StoreLock() {
    if (m_fd >= 0)
        ::close(m_fd);
}

bool StoreLock::acquire(QString *why) {
    int fd = open(why);
    if (fd < 0)
        return false;
    step("lock opened");
    // Another copy saving, or a lock file that is not the one at its path, is waited for as
    // long as a save can take; then the save gives up with the reason.
    QDeadlineTimer deadline;
    bool waiting = false;
    const auto mayWait = [&] {
        if (!waiting) {
            waiting = true;
            deadline.setRemainingTime(BusyWaitMs);
        }
        return !deadline.hasExpired();
    };
    bool busy = false;
    for (;;) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            int error = 0;
            if (isAtPath(fd, &error)) {
                m_exclusive = true;
                break;
            }
            // Removed or replaced after it was opened (an earlier version of the program
            // removed lock files it took for stale): only the file at the path counts. One
            // that cannot be examined (a failing disk, a network file system that lost it)
            // may be another copy's lock.
            ::close(fd);
            if (!mayWait()) {
                *why = error != 0 ? QStringLiteral("The settings cannot be locked: %1: %2")
                                        .arg(nativePath(m_path), systemError(error))
                                  : QStringLiteral("The settings cannot be locked: %1 keeps being replaced.")
                                        .arg(nativePath(m_path));
                return false;
            }
            QThread::msleep(PollMs);
            fd = open(why);
            if (fd < 0)
                return false;
            continue;
        }
        if (errno == EINTR)
            continue;
        if (errno != EWOULDBLOCK)
            break;
        // Another copy is saving, which takes milliseconds; one that holds the store for
        // seconds is hung.
        if (!busy) {
            busy = true;
            step("lock busy");
        }
        if (!mayWait()) {
            ::close(fd);
            *why = QStringLiteral("Another copy of the program kept the settings file busy.");
            return false;
        }
        QThread::msleep(PollMs);
    }
    m_fd = fd;
    step("locked");
    return true;
}

int StoreLock::open(QString *why) const {
    const QByteArray name = QFile::encodeName(m_path);
    // Non-blocking, so that a pipe put in the lock's place cannot hold the save up.
    const int flags = O_CREAT | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
    int fd = -1;
    do {
        fd = ::open(name.constData(), O_RDWR | flags, 0644);
    } while (fd < 0 && errno == EINTR);
    int error = errno;
    // A lock file that this user cannot write (another user's) can still be locked.
    if (fd < 0 && (error == EACCES || error == EROFS)) {
        do {
            fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
        } while (fd < 0 && errno == EINTR);
        if (fd < 0 && errno != ENOENT)
            error = errno;
    }
    if (fd < 0) {
        *why = cannotOpen(error);
        return -1;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        *why = QStringLiteral("The settings cannot be locked: %1 is not an ordinary file.")
                   .arg(nativePath(m_path));
        return -1;
    }
    return fd;
}

QString StoreLock::cannotOpen(int error) const {
    if (error == EISDIR)
        return QStringLiteral("The settings cannot be locked: %1 is a folder.").arg(nativePath(m_path));
    if (error == EACCES || error == EROFS) {
        // A lock file that is there and still cannot be opened is its own fault (another
        // user's); one that is not there could not be made in the folder.
        const PathWalk walk = walkPath(m_path);
        if (walk.result == PathWalk::Failed && walk.error == EACCES)
            return QStringLiteral("The settings cannot be locked: %1").arg(unreachableFolder(walk));
        if (walk.result == PathWalk::Missing)
            return QStringLiteral("The settings folder %1 cannot be written: %2")
                .arg(nativePath(QFileInfo(m_path).path()), systemError(error));
    }
    return QStringLiteral("The settings cannot be locked: %1: %2")
        .arg(nativePath(m_path), systemError(error));
}

// Whether the open lock file is the one at the path; when that cannot be told, *error is why.
bool StoreLock::isAtPath(int fd, int *error) const {
    struct stat held {};
    struct stat now {};
    if (::fstat(fd, &held) != 0) {
        *error = errno;
        return false;
    }
    if (held.st_nlink == 0)
        return false;
    int failed = fault("lock stat");
    if (failed == 0 && ::stat(QFile::encodeName(m_path).constData(), &now) != 0)
        failed = errno;
    if (failed != 0) {
        // Not there any more is no error: it was removed after it was opened.
        if (failed != ENOENT)
            *error = failed;
        return false;
    }
    return now.st_dev == held.st_dev && now.st_ino == held.st_ino;
}

} // namespace platform::store
