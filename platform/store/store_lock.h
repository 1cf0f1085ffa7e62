#pragma once

// The settings store's lock: flock() on "<settings file>.lock", a file that stays in place once
// made. The kernel lets go of flock() when its owner ends however it ends, so a copy that crashed
// never leaves the store locked; and as the file is never removed, every copy locks the one file,
// so two copies can never each hold a lock of their own. The lock lies beside the file that a save
// replaces: a settings file reached by two ways (a link in each of two configuration folders, or a
// link and the file itself) has one lock, whichever way a copy of the program comes.
//
// Rules: a lock file is never removed or replaced by the store; only the lock file at its path
// counts (one removed or replaced after it was opened is let go and opened again); another copy is
// waited for as long as a save can take, then the save gives up with the reason.

#include <QString>

namespace platform::store {

class StoreLock {
public:
    // The file that saves replace, the settings file where its links lead.
    explicit StoreLock(const QString &replaced);
    StoreLock(const StoreLock &) = delete;
    StoreLock &operator=(const StoreLock &) = delete;
    // Closing the file lets go of the lock.
    ~StoreLock();

    // False when the store is not this copy's alone while it holds the lock: on a file system that
    // has no locks, the store goes on as a single copy of the program would.
    bool exclusive() const { return m_exclusive; }

    // False with the reason when the lock cannot be had.
    bool acquire(QString *why);

private:
    int open(QString *why) const;
    QString cannotOpen(int error) const;
    bool isAtPath(int fd, int *error) const;

    QString m_path;
    int m_fd = -1;
    bool m_exclusive = false;
};

} // namespace platform::store
