#pragma once

#include "platform/cp1252.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>

// Writes the bytes to the file, making its folder first; false when that fails.
inline bool writeFile(const QString &path, const QByteArray &bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// The file's bytes; "<unreadable>" when it cannot be read, so that a missing file never passes
// for an empty one.
inline QByteArray readBytes(const QString &path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArrayLiteral("<unreadable>");
    return f.readAll();
}

// Writes the lines in Windows-1252, each ended by CR LF, as content files are stored. A file the
// test cannot write in its own folder ends the test run: nothing after it would mean anything.
inline void writeLines(const QString &path, const QStringList &lines) {
    QByteArray bytes;
    for (const QString &line : lines)
        bytes += platform::encodeCp1252(line) + "\r\n";
    if (!writeFile(path, bytes))
        qFatal("cannot write %s", qPrintable(path));
}

// Empties the working folder between cases: files, hidden ones too, and folders.
inline void clearWorkingFolder() {
    QDir here = QDir::current();
    const auto entries =
        here.entryInfoList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo &entry : entries) {
        if (entry.isDir() && !entry.isSymLink())
            QDir(entry.filePath()).removeRecursively();
        else
            here.remove(entry.fileName());
    }
}
