#include "workbook/module1.h"

#include "platform/files.h"

namespace Module1 {

bool IsLowerLetter(QChar c) {
    return c >= QLatin1Char('a') && c <= QLatin1Char('z');
}

bool IsLowerLetter(const QString &character) {
    return !character.isEmpty() && IsLowerLetter(character.at(0));
}

bool FileExists(const QString &path) {
    return platform::FileExists(path);
}

} // namespace Module1
