#pragma once

#include <QString>

namespace platform {

// The per-user settings store: string values addressed by application, section and key, kept in
// one INI file per application in the user's configuration folder, in the format QSettings reads
// and writes.
//
// Several copies of the program may share the file. Every change takes the store's lock, reads
// the file afresh, changes that one value and puts a complete new file in the old one's place, so
// a value that another copy stored stays stored, and a crash never leaves half a file. A copy that
// ends, however it ends, lets go of the lock at once. A change alters its own line and nothing
// else: every other line keeps its bytes, its line ending and its meaning, even in a damaged file.

// The stored value in *value, defaultValue when none is stored: no settings file yet, or no such
// key in it. False when the file may be there but cannot be examined or read (a folder on the way
// that cannot be searched, a link on the way that leads to nothing now, a file that cannot be read,
// a failing disk): *value is then defaultValue and *why says why, in words a user can read. A caller
// must then not store a value in its place: the value it would replace was never seen.
bool ReadSetting(const QString &application, const QString &section, const QString &key,
                 const QString &defaultValue, QString *value, QString *why = nullptr);
// The stored value, or defaultValue when there is none or the file cannot be read.
QString GetSetting(const QString &application, const QString &section, const QString &key,
                   const QString &defaultValue = QString());
// True when the value is in the file when it returns (also when it was there already), for this
// copy of the program and every other; false only when it could not be stored and the file is as
// it was: the folder or file cannot be written, the disk is full, the file cannot be read,
// something other than a file or folder stands where the file, its folder or its lock belongs, the
// lock cannot be examined, or another copy of the program held the store for seconds. *why then
// says which, in words a user can read.
bool SaveSetting(const QString &application, const QString &section, const QString &key, const QString &value,
                 QString *why = nullptr);
// What a conditional save found.
enum class SaveOutcome { Stored, ChangedMeanwhile, Refused };
// As SaveSetting, but stores `value` only when the value stored now is still `expected` (a key that is
// not stored counts as the empty string); the comparison and the write happen under the store's lock,
// so no other copy can change the value between them. ChangedMeanwhile: nothing written, *current
// holds what is stored now. Refused: as SaveSetting's false, with *why. When the stored value already
// equals `value`, Stored without writing.
SaveOutcome SaveSettingIfUnchanged(const QString &application, const QString &section, const QString &key,
                                   const QString &expected, const QString &value, QString *current = nullptr,
                                   QString *why = nullptr);
// Removes a whole section; a section that does not exist is no error, nor is a settings file that
// is not there. False when the file could not be changed, or could not be read to find the section.
bool DeleteSetting(const QString &application, const QString &section, QString *why = nullptr);

// The file that holds the application's settings.
QString SettingsFilePath(const QString &application);

// The application name every caller uses.
inline QString appName() {
    return QStringLiteral("Quillmarsden");
}

// For tests only: called with the name of each step that a change of the store passes ("lock
// opened", "lock busy", "locked", "read", "copy written"), so that a test can hold a copy of the
// program between two steps. No hook is set in the program.
using SettingsStepHook = void (*)(const char *step);
void SetSettingsStepHook(SettingsStepHook hook);

// For tests only: asked before the store examines the lock file it has locked ("lock stat"),
// writes a part of the full copy of the file ("copy write"; the first write that meets the error
// takes half of its bytes, as a disk that fills up does, and a later one fails), syncs the full
// copy it wrote ("copy sync") and syncs the folder after the copy took the file's place ("folder
// sync"). A result other than 0 is the error that the operation then meets, as a failing disk or
// a network file system gives it (EIO, ESTALE, ENOSPC). No hook is set in the program.
using SettingsFaultHook = int (*)(const char *operation);
void SetSettingsFaultHook(SettingsFaultHook hook);

} // namespace platform
