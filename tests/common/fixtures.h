#pragma once

#include <QDir>
#include <QFile>
#include <QString>

// Copies every file of a fixture folder into the working folder, where the program looks for its
// content; false when one cannot be copied.
inline bool copyFixturesHere(const QString &folder) {
    const QDir fixtures(folder);
    for (const QString &name : fixtures.entryList(QDir::Files)) {
        QFile::remove(name);
        if (!QFile::copy(fixtures.filePath(name), name))
            return false;
    }
    return true;
}
