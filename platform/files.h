#pragma once

#include <QString>

namespace platform {

// True when a file exists at the path; a folder of that name, or nothing, gives false.
bool FileExists(const QString &path);

// The program's own folder (where the Bible files live). Tests point it elsewhere.
QString ProgramFolder();
void SetProgramFolder(const QString &folder);

// The folder content files are resolved against.
QString CurrentFolder();

// A path for a bare content name: the name when it stays inside the current folder, or an empty
// string when the name would leave it (a path separator, a drive colon or "..").
bool IsBareFileName(const QString &name);

} // namespace platform
