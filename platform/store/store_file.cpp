#include "platform/store/store_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QRandomGenerator>

#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

SettingsStepHook stepHook = nullptr;
SettingsFaultHook faultHook = nullptr;

} // namespace

void SetSettingsStepHook(SettingsStepHook hook) {
    stepHook = hook;
}

void SetSettingsFaultHook(SettingsFaultHook hook) {
    faultHook = hook;
}

namespace store {

void step(const char *name) {
    if (stepHook)
        stepHook(name);
}

int fault(const char *operation) {
    return faultHook ? faultHook(operation) : 0;
}

QString systemError(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

QString nativePath(const QString &path) {
    return QDir::toNativeSeparators(path);
}

namespace {

// False with the reason when the system gives no folder for settings.
bool hasPath(const QString &path, QString *why) {
    if (path.isEmpty())
        *why = QStringLiteral("There is no folder for settings on this system.");
    return !path.isEmpty();
}

// What stands at a path that a folder of the store's needs: a file or something else that is no
// folder.
QString noFolderThere(const QString &path, const struct stat &st) {
    return S_ISREG(st.st_mode) ? QStringLiteral("%1 is a file, not a folder.").arg(nativePath(path))
                               : QStringLiteral("%1 is not a folder.").arg(nativePath(path));
}

// Why the walk could not reach what is at the path.
QString unreachable(const PathWalk &walk) {
    switch (walk.result) {
    case PathWalk::Found:
    case PathWalk::Missing:
        break;
    case PathWalk::LinkToNothing:
        return QStringLiteral("%1 is a link to %2, which is not there.")
            .arg(nativePath(walk.part), walk.target);
    case PathWalk::NotAFolder:
        return noFolderThere(walk.part, walk.st);
    case PathWalk::Failed:
        return systemError(walk.error);
    }
    return QString();
}

// The full copies that a save writes beside the file it replaces and then renames over it are
// named ".<file name>.saving-" and six letters or digits. One is left only when a copy of the
// program ended during a save.
QString copyPrefix(const QFileInfo &replaced) {
    return QLatin1Char('.') + replaced.fileName() + QStringLiteral(".saving-");
}
constexpr int CopySuffixLength = 6;

bool isCopySuffix(QStringView suffix) {
    if (suffix.size() != CopySuffixLength)
        return false;
    for (const QChar c : suffix)
        if (c.unicode() >= 0x80 || !QChar::isLetterOrNumber(c.unicode()))
            return false;
    return true;
}

QString newCopySuffix() {
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString suffix;
    for (int i = 0; i < CopySuffixLength; ++i)
        suffix += QLatin1Char(letters[QRandomGenerator::global()->bounded(int(sizeof letters) - 1)]);
    return suffix;
}

// Writes every byte, however many writes that takes; 0, or the error that stopped it. A disk that
// fills up takes what still fits of one write and fails the next.
int writeAll(int fd, const QByteArray &data) {
    qsizetype done = 0;
    while (done < data.size()) {
        size_t count = size_t(data.size() - done);
        // An injected error is met as a full disk meets it: the first write takes half of its
        // bytes, a later one fails.
        if (const int error = fault("copy write")) {
            if (done > 0 || count < 2)
                return error;
            count /= 2;
        }
        const ssize_t n = ::write(fd, data.constData() + done, count);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return errno;
        // A write that takes nothing would take nothing the next time either.
        if (n == 0)
            return ENOSPC;
        done += n;
    }
    return 0;
}

} // namespace

PathWalk walkPath(const QString &path) {
    PathWalk walk;
    // The parts still to walk, each with the link whose target named it (-1: the path itself).
    struct Part {
        QString name;
        int link;
    };
    QList<Part> pending;
    QList<QString> links;
    QList<QString> targets;
    const auto prepend = [&pending](const QString &text, int link) {
        const QStringList names = text.split(QLatin1Char('/'), Qt::SkipEmptyParts);
        for (qsizetype i = names.size() - 1; i >= 0; --i)
            if (names.at(i) != QLatin1String("."))
                pending.prepend(Part{names.at(i), link});
    };
    // The folder reached so far, every link on the way resolved; empty for the root.
    QString reached = path.startsWith(QLatin1Char('/')) ? QString() : QDir::currentPath();
    if (reached == QLatin1String("/"))
        reached.clear();
    prepend(path, -1);
    int followed = 0;
    // Whether walk.st is what stands at `reached`.
    bool examined = false;
    while (!pending.isEmpty()) {
        const Part part = pending.takeFirst();
        if (part.name == QLatin1String("..")) {
            reached.truncate(qMax<qsizetype>(reached.lastIndexOf(QLatin1Char('/')), 0));
            examined = false;
            continue;
        }
        const QString candidate = reached + QLatin1Char('/') + part.name;
        const QByteArray name = QFile::encodeName(candidate);
        struct stat st {};
        if (::lstat(name.constData(), &st) != 0) {
            const int error = errno;
            if (error == ENOENT && part.link >= 0) {
                walk.result = PathWalk::LinkToNothing;
                walk.part = links.at(part.link);
                walk.target = targets.at(part.link);
            } else if (error == ENOENT) {
                walk.result = PathWalk::Missing;
                walk.part = candidate;
                walk.real = candidate;
                for (const Part &rest : std::as_const(pending))
                    walk.real += QLatin1Char('/') + rest.name;
            } else {
                walk.result = PathWalk::Failed;
                walk.error = error;
                // Only a folder that cannot be searched keeps what is in it from being examined.
                walk.part = error == EACCES ? (reached.isEmpty() ? QStringLiteral("/") : reached) : candidate;
            }
            return walk;
        }
        if (S_ISLNK(st.st_mode)) {
            QByteArray target(PATH_MAX, Qt::Uninitialized);
            const ssize_t length = ::readlink(name.constData(), target.data(), size_t(target.size()));
            if (length < 0 || length >= target.size() || ++followed > 40) {
                walk.result = PathWalk::Failed;
                walk.error = length < 0 ? errno : length >= target.size() ? ENAMETOOLONG : ELOOP;
                walk.part = candidate;
                return walk;
            }
            target.truncate(length);
            const QString to = QFile::decodeName(target);
            if (to.isEmpty()) {
                walk.result = PathWalk::LinkToNothing;
                walk.part = candidate;
                return walk;
            }
            if (to.startsWith(QLatin1Char('/')))
                reached.clear();
            links.append(candidate);
            targets.append(to);
            prepend(to, int(links.size() - 1));
            continue;
        }
        if (!pending.isEmpty() && !S_ISDIR(st.st_mode)) {
            walk.result = PathWalk::NotAFolder;
            walk.part = candidate;
            walk.st = st;
            return walk;
        }
        reached = candidate;
        walk.st = st;
        examined = true;
    }
    walk.real = reached.isEmpty() ? QStringLiteral("/") : reached;
    walk.result = PathWalk::Found;
    if (!examined && ::lstat(QFile::encodeName(walk.real).constData(), &walk.st) != 0) {
        walk.result = PathWalk::Failed;
        walk.error = errno;
        walk.part = walk.real;
    }
    return walk;
}

// As unreachable(), with a folder that cannot be searched named as such.
QString unreachableFolder(const PathWalk &walk) {
    if (walk.result == PathWalk::Failed && walk.error == EACCES)
        return QStringLiteral("%1 cannot be searched: %2")
            .arg(nativePath(walk.part), systemError(walk.error));
    return unreachable(walk);
}

QString cannotRead(const QString &path, const PathWalk &walk) {
    return QStringLiteral("The settings file %1 cannot be read: %2").arg(nativePath(path), unreachable(walk));
}

// Makes the folder and the folders above it that are missing; false with the cause when one
// cannot be made. A link that leads to nothing is not made a folder of: it may lead to a drive that
// is not mounted now.
bool makeFolder(const QString &folder, QString *why) {
    // Each turn makes one folder; a folder that another copy of the program made meanwhile counts.
    for (int turn = 0; turn < 256; ++turn) {
        const PathWalk walk = walkPath(folder);
        if (walk.result == PathWalk::Found && S_ISDIR(walk.st.st_mode))
            return true;
        QString cause;
        if (walk.result == PathWalk::Missing) {
            if (::mkdir(QFile::encodeName(walk.part).constData(), 0777) == 0 || errno == EEXIST)
                continue;
            cause = systemError(errno);
        } else if (walk.result == PathWalk::Failed && walk.error == EACCES) {
            *why = QStringLiteral("The settings folder %1 cannot be reached: %2")
                       .arg(nativePath(folder), unreachableFolder(walk));
            return false;
        } else {
            cause = walk.result == PathWalk::Found ? noFolderThere(folder, walk.st) : unreachable(walk);
        }
        *why = QStringLiteral("The settings folder %1 cannot be made: %2").arg(nativePath(folder), cause);
        return false;
    }
    *why = QStringLiteral("The settings folder %1 cannot be made: %2")
               .arg(nativePath(folder), systemError(ELOOP));
    return false;
}

ReadResult readStore(const QString &path, QByteArray *data, QString *why) {
    data->clear();
    if (!hasPath(path, why))
        return ReadResult::Failed;
    // Only a file that is not there, in a folder that is (or is not made yet), means that nothing
    // is stored yet. One that cannot be examined (a folder without its search bit, a failing disk)
    // may hold anything; so may what a link leads to that is not there now (a folder on a drive
    // not yet mounted).
    const PathWalk walk = walkPath(path);
    if (walk.result == PathWalk::Missing)
        return ReadResult::Missing;
    if (walk.result != PathWalk::Found) {
        *why = cannotRead(path, walk);
        return ReadResult::Failed;
    }
    const struct stat &st = walk.st;
    if (S_ISDIR(st.st_mode)) {
        *why = QStringLiteral("The settings file %1 is a folder, not a file.").arg(nativePath(path));
        return ReadResult::Failed;
    }
    // Opening a pipe or a device could wait for ever or read without end.
    if (!S_ISREG(st.st_mode)) {
        *why = QStringLiteral("The settings file %1 is not an ordinary file.").arg(nativePath(path));
        return ReadResult::Failed;
    }
    int fd = -1;
    do {
        fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    } while (fd < 0 && errno == EINTR);
    int error = fd < 0 ? errno : 0;
    if (fd >= 0) {
        // Read straight into the bytes, to the end however long the file has grown meanwhile.
        qsizetype size = 0;
        data->resize(qMax<qsizetype>(qsizetype(st.st_size), 0) + 4096);
        for (;;) {
            if (size == data->size())
                data->resize(size * 2);
            const ssize_t n = ::read(fd, data->data() + size, size_t(data->size() - size));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                error = n < 0 ? errno : 0;
                break;
            }
            size += n;
        }
        data->truncate(size);
        ::close(fd);
    }
    if (error != 0) {
        data->clear();
        *why = QStringLiteral("The settings file %1 cannot be read: %2")
                   .arg(nativePath(path), systemError(error));
        return ReadResult::Failed;
    }
    return ReadResult::Read;
}

bool fileToReplace(const QString &path, QString *replaced, QString *why) {
    if (!hasPath(path, why) || !makeFolder(QFileInfo(path).path(), why))
        return false;
    const PathWalk walk = walkPath(path);
    if (walk.result != PathWalk::Found && walk.result != PathWalk::Missing) {
        *why = cannotRead(path, walk);
        return false;
    }
    *replaced = walk.real;
    return true;
}

// Removes the copies that saves of copies of the program that have ended left behind. Only while
// the lock is held: then no other copy is saving, and every copy found is stale.
void removeStaleCopies(const QString &replaced) {
    const QFileInfo info(replaced);
    const QString prefix = copyPrefix(info);
    QDir folder = info.dir();
    const QStringList names =
        folder.entryList({prefix + QString(CopySuffixLength, QLatin1Char('?'))},
                         QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks | QDir::CaseSensitive);
    for (const QString &name : names)
        if (name.startsWith(prefix) && isCopySuffix(QStringView(name).sliced(prefix.size())))
            folder.remove(name);
}

// Puts a complete new file in the place of the old one (path, the settings file as the user names
// it, is replaced where it leads): a full copy written beside it and synced, renamed over it, and
// the folder synced, so that the rename is on disk too. A crash at any moment leaves the old file or
// the new one, never a part of one.
bool writeStore(const QString &path, const QString &replaced, const QByteArray &data, QString *why) {
    const QByteArray replacedName = QFile::encodeName(replaced);
    struct stat old {};
    const bool exists = ::stat(replacedName.constData(), &old) == 0;
    if (exists && S_ISDIR(old.st_mode)) {
        *why = QStringLiteral("The settings file %1 is a folder, not a file.").arg(nativePath(path));
        return false;
    }
    // A settings file that its owner made read-only stays as it is.
    if (exists && ::faccessat(AT_FDCWD, replacedName.constData(), W_OK, AT_EACCESS) != 0) {
        *why = QStringLiteral("The settings file %1 cannot be written: %2")
                   .arg(nativePath(path), systemError(errno));
        return false;
    }

    const QFileInfo info(replaced);
    const QString folder = info.path();
    QByteArray copyName;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        copyName = QFile::encodeName(info.dir().filePath(copyPrefix(info) + newCopySuffix()));
        fd = ::open(copyName.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST && errno != EINTR)
            break;
    }
    if (fd < 0) {
        *why = QStringLiteral("The settings folder %1 cannot be written: %2")
                   .arg(nativePath(folder), systemError(errno));
        return false;
    }
    if (exists)
        ::fchmod(fd, old.st_mode & 07777);
    // On disk before it takes the old file's place, so that no crash leaves an empty file.
    int error = writeAll(fd, data);
    bool ok = error == 0;
    if (ok) {
        error = fault("copy sync");
        ok = error == 0 && ::fdatasync(fd) == 0;
        if (!ok && error == 0)
            error = errno;
    }
    if (ok)
        step("copy written");
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (ok && ::rename(copyName.constData(), replacedName.constData()) != 0) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        ::unlink(copyName.constData());
        *why = QStringLiteral("The settings file %1 cannot be written: %2")
                   .arg(nativePath(path), systemError(error));
        return false;
    }
    // The value is in the file now, for this copy of the program and every other: the save is
    // done. A folder that cannot be synced (a file system that cannot, a failing disk) only leaves
    // the rename to the system's own writing-back, and a save that said otherwise would be taken
    // for one that stored nothing.
    const int folderFd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd >= 0) {
        // The error is taken as fsync() gives it, injected or not, and deliberately not acted on.
        int synced = fault("folder sync");
        if (synced == 0 && ::fsync(folderFd) != 0)
            synced = errno;
        Q_UNUSED(synced);
        ::close(folderFd);
    }
    return true;
}

} // namespace store

} // namespace platform
