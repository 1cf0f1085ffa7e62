#pragma once

#include <QString>
#include <QStringList>

namespace platform {

// A text file in Windows-1252 read line by line, as the content readers use it: each line comes
// without its terminator (LF or CR LF), and a final terminator gives no empty last line.
class TextReader {
public:
    // Reads the whole file at once; content files are small and read forward exactly once.
    // Returns false (and stays at its end) when the file cannot be opened.
    bool open(const QString &path);
    bool isOpen() const { return m_open; }
    bool atEnd() const { return m_pos >= m_data.size(); }
    // The next line; raises a RuntimeError past the end of the file.
    QString readLine();
    // The file's size in bytes.
    qint64 size() const { return m_data.size(); }
    const QString &path() const { return m_path; }

private:
    QByteArray m_data;
    qsizetype m_pos = 0;
    bool m_open = false;
    QString m_path;
};

// All lines of a file; raises a RuntimeError naming the file when it cannot be read.
QStringList readAllLines(const QString &path);
// The whole file as text; raises a RuntimeError naming the file when it cannot be read.
QString readWholeFile(const QString &path);
// Replaces the file with the text. Written to a temporary file that then takes the file's
// place, so a failure never leaves half a file. Returns false with the reason in *error.
bool writeWholeFile(const QString &path, const QString &text, QString *error = nullptr);

} // namespace platform
