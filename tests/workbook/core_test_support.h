#pragma once

// Helpers the reader tests share: content files written into the test's working folder.

#include "platform/cp1252.h"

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

// Writes the lines in Windows-1252 with CR LF terminators, as content files are stored.
inline void WriteLines(const QString &name, const QStringList &lines) {
    QFile f(QDir::current().filePath(name));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write %s", qPrintable(name));
    for (const QString &line : lines)
        f.write(platform::encodeCp1252(line) + "\r\n");
}

// Copies a fixture file into the working folder.
inline void CopyFixture(const QString &name) {
    const QString target = QDir::current().filePath(name);
    QFile::remove(target);
    if (!QFile::copy(QStringLiteral(QM_FIXTURES_DIR "/") + name, target))
        qFatal("cannot copy fixture %s", qPrintable(name));
}

// Empties the working folder between cases.
inline void ClearWorkingFolder() {
    QDir here = QDir::current();
    for (const QString &name : here.entryList(QDir::Files | QDir::Hidden | QDir::System))
        here.remove(name);
}

} // namespace testsupport
