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

// True when the name is one file of the folder it is resolved against and cannot name another:
// it holds no "/", is not "." or "..", and is not empty. Dots and backslashes inside a name are
// ordinary characters here ("my..study-1.dat", "a\\b-1.dat"). The rule for study files.
bool IsFileOfFolder(const QString &name);

// A stricter rule for names made from typed or stored text (a translation code, a book name): no
// path separator of either kind, no drive colon and no ".." anywhere.
bool IsBareFileName(const QString &name);

} // namespace platform
