/*
 * Wraps file checks, folder lookups and two file-name rules; the program folder comes from a
 * static override when one is set, otherwise from the running program's location.
 */
#include "files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace platform {

namespace {
QString &programFolderOverride() {
    static QString folder;
    return folder;
}
} // namespace

bool FileExists(const QString &path) {
    if (path.isEmpty())
        return false;
    return QFileInfo(path).isFile();
}

QString ProgramFolder() {
    // Setting an empty folder clears the override.
    if (!programFolderOverride().isEmpty())
        return programFolderOverride();
    return QCoreApplication::applicationDirPath();
}

void SetProgramFolder(const QString &folder) {
    programFolderOverride() = folder;
}

QString CurrentFolder() {
    return QDir::currentPath();
}

bool IsFileOfFolder(const QString &name) {
    // A NUL character is refused as well as "/".
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
           !name.contains(QLatin1Char('/')) && !name.contains(QChar(0));
}

bool IsBareFileName(const QString &name) {
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    // Checking for ".." anywhere also refuses names such as "a..b" that IsFileOfFolder allows.
    return !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) &&
           !name.contains(QLatin1Char(':')) && !name.contains(QLatin1String("..")) &&
           !name.contains(QChar(0));
}

} // namespace platform
