#pragma once

// Helpers the reader tests share: content files written into the test's working folder.

#include "tests/common/files.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

namespace testsupport {

// A line stored shifted: "!", the text with every letter "a" to "z" moved forward by the shift
// character's distance, the shift character.
inline QString Shifted(const QString &text, QChar shift) {
    const int distance = shift.unicode() - 'a';
    QString out = QStringLiteral("!");
    for (QChar c : text) {
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            out += QChar(u'a' + ((c.unicode() - u'a' + distance) % 26 + 26) % 26);
        else
            out += c;
    }
    return out + shift;
}

// Copies a fixture file into the working folder.
inline void CopyFixture(const QString &name) {
    const QString target = QDir::current().filePath(name);
    QFile::remove(target);
    if (!QFile::copy(QStringLiteral(QM_FIXTURES_DIR "/") + name, target))
        qFatal("cannot copy fixture %s", qPrintable(name));
}

} // namespace testsupport
