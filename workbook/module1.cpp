/*
 * Out-of-line Module1 helpers: the text form of the letter test and file existence.
 */
#include "workbook/module1.h"

#include "platform/files.h"

namespace Module1 {

bool IsLowerLetter(const QString &character) {
    return !character.isEmpty() && IsLowerLetter(character.at(0));
}

bool FileExists(const QString &path) {
    return platform::FileExists(path);
}

} // namespace Module1
