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

// The stored value, or defaultValue when there is none or the file cannot be read.
QString GetSetting(const QString &application, const QString &section, const QString &key,
                   const QString &defaultValue = QString());
// True when the value is in the file on disk when it returns (also when it was there already);
// false only when it could not be stored: the folder or file cannot be written, the disk is full,
// the file cannot be read, something other than a file stands where the file or its lock belongs,
// or another copy of the program held the store for seconds. *why then says which, in words a user
// can read.
bool SaveSetting(const QString &application, const QString &section, const QString &key, const QString &value,
                 QString *why = nullptr);
// Removes a whole section; a section that does not exist is no error. False when the file could
// not be changed.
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

} // namespace platform
