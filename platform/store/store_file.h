#pragma once

// The settings store's file on disk: where its path leads, reading it, making its folder and
// putting a new file in the old one's place.
//
// Rules: a path is walked as the kernel walks it (walkPath, the one walk), and only a part that is
// not there itself, in a folder that is, means that nothing is stored; anything that cannot be
// examined may hold anything and is "cannot be read". A file is replaced whole: a full copy written
// and synced beside the file where its links lead, renamed over it, the folder synced; a crash
// leaves the old file or the new one, and the links stay links. A system error is named in a reason
// by systemError() alone, and a path by nativePath().

#include "platform/settings.h"

#include <QByteArray>
#include <QString>

#include <sys/stat.h>

namespace platform::store {

// The test hooks of settings.h: the name of a step a change passes, and the error a test makes an
// operation meet (0 for none).
void step(const char *name);
int fault(const char *operation);

QString systemError(int error);
QString nativePath(const QString &path);

// Where a path leads, walked a part at a time as the kernel walks it: a link is followed to where
// it leads, and a ".." after it names the parent of the folder the link leads to, not of the link.
// Folding ".." as text would put a save in another file than the one a read reaches.
struct PathWalk {
    enum Result {
        // Something stands at the path; `st` says what.
        Found,
        // A part of the path itself is not there, in a folder that is: the file, or a folder of
        // its way that was never made. `part` is the first part that is not there.
        Missing,
        // A link on the way leads to nothing (a folder on a drive not mounted now): what it leads
        // to may hold anything. `part` is the link, `target` what it says.
        LinkToNothing,
        // A part on the way is something other than a folder; `st` says what stands at `part`.
        NotAFolder,
        // `part` cannot be examined: `error` says why; EACCES when the folder `part` cannot be
        // searched.
        Failed
    };
    Result result = Failed;
    // Found and Missing: the path with every link on it resolved, where the file is or would be.
    QString real;
    QString part;
    QString target;
    struct stat st {};
    int error = 0;
};

PathWalk walkPath(const QString &path);
// Why the walk could not reach what is at the path, a folder that cannot be searched named as such.
QString unreachableFolder(const PathWalk &walk);
// "The settings file ... cannot be read: " and why the walk could not reach it.
QString cannotRead(const QString &path, const PathWalk &walk);

// Makes the folder and the folders above it that are missing; false with the cause when one
// cannot be made.
bool makeFolder(const QString &folder, QString *why);

enum class ReadResult { Read, Missing, Failed };
// The file's bytes; Missing when nothing is stored yet, Failed with the reason when the file may be
// there but cannot be read.
ReadResult readStore(const QString &path, QByteArray *data, QString *why);

// Makes the settings folder and finds the file that a save of the settings file at `path`
// replaces: where its links lead. False with the reason when it cannot be made or reached.
bool fileToReplace(const QString &path, QString *replaced, QString *why);
// Removes the copies that saves of copies of the program that have ended left behind; only while
// the lock is held.
void removeStaleCopies(const QString &replaced);
// Puts a complete new file with the bytes in the place of `replaced`, the file where the settings
// file at `path` leads; false with the reason, the old file as it was.
bool writeStore(const QString &path, const QString &replaced, const QByteArray &data, QString *why);

} // namespace platform::store
