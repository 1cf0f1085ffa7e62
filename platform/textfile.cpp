/*
 * Reads small text files whole into memory and hands them out a line at a time, and writes a file
 * whole through QSaveFile. TextReader::open loads every byte and resets the position. readLine
 * then cuts at each LF, drops a CR just before it and decodes the bytes with decodeCp1252, so
 * callers check atEnd before each call.
 */
#include "textfile.h"

#include "cp1252.h"
#include "runtime_error.h"

#include <QFile>
#include <QSaveFile>

namespace platform {

bool TextReader::open(const QString &path) {
    m_path = path;
    m_pos = 0;
    m_data.clear();
    QFile f(path);
    m_open = f.open(QIODevice::ReadOnly);
    if (m_open)
        m_data = f.readAll();
    return m_open;
}

QString TextReader::readLine() {
    if (atEnd())
        throw RuntimeError(62, QStringLiteral("TextStream"),
                           QStringLiteral("Input past end of file: ") + m_path);
    const qsizetype nl = m_data.indexOf('\n', m_pos);
    qsizetype end = nl < 0 ? m_data.size() : nl;
    const qsizetype next = nl < 0 ? m_data.size() : nl + 1;
    // Only one CR right before the LF, or at the very end of the file, is dropped: "a\r\r\n" gives
    // "a\r".
    if (end > m_pos && m_data.at(end - 1) == '\r')
        --end;
    QString line = decodeCp1252(m_data.constData() + m_pos, end - m_pos);
    m_pos = next;
    return line;
}

QStringList readAllLines(const QString &path) {
    TextReader r;
    if (!r.open(path))
        throw RuntimeError(53, QStringLiteral("TextStream"), QStringLiteral("File not found: ") + path);
    QStringList lines;
    while (!r.atEnd())
        lines.append(r.readLine());
    return lines;
}

QString readWholeFile(const QString &path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw RuntimeError(53, QStringLiteral("TextStream"), QStringLiteral("File not found: ") + path);
    return decodeCp1252(f.readAll());
}

bool writeWholeFile(const QString &path, const QString &text, QString *error) {
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly)) {
        if (error)
            *error = f.errorString();
        return false;
    }
    const QByteArray bytes = encodeCp1252(text);
    // After a short write commit is never called, and an uncommitted QSaveFile is discarded, so
    // the old file stays as it was.
    if (f.write(bytes) != bytes.size() || !f.commit()) {
        if (error)
            *error = f.errorString();
        return false;
    }
    return true;
}

} // namespace platform
