#pragma once

// The INI format as QSettings writes it: "[section]" lines and "key=value" lines, UTF-8. Names
// escape every character but letters, digits, "_", "-" and "." as %XX or %UXXXX, a "/" inside a
// key as "\"; values escape control characters, quotes and backslashes C-style and are quoted
// when they hold ";", "," or "=" or begin or end with a blank. A ";" outside quotes starts a
// comment wherever it stands, in a section line, a key or a value; the comment runs to the line
// break.
//
// This is the format alone, without a file: bytes are parsed into lines, one entry is set or one
// section removed, and the lines are written back as bytes. Rules: every line that a change does
// not touch keeps its bytes and its line ending, damaged lines included; a value is read as
// QSettings reads it, so that a reading here and one by QSettings never differ; and a change never
// alters what another line means.

#include <QByteArray>
#include <QList>
#include <QString>

namespace platform::store {

// How a line of the file ends. The store writes every line it does not change back with the bytes
// it had, its ending included.
enum class Ending : quint8 { None, LF, CR, CRLF, LFCR };

// One line of the file: its bytes (a line continued by a final backslash included) and its ending.
// An entry's key is the full key, section and key joined by "/" as QSettings names them; a section
// line's key is the section name followed by "/" (empty for the "General" section, whose entries
// have no section part).
struct Line {
    enum Kind { Other, Section, Entry };
    QByteArray raw;
    Kind kind = Other;
    Ending ending = Ending::None;
    QString key;
    qsizetype valueStart = 0;
    // Where the comment on the line starts (its ";"), -1 when there is none.
    qsizetype comment = -1;
};

struct IniFile {
    // The byte order mark that readers skip, when the file starts with one.
    QByteArray start;
    QList<Line> lines;
    // The ending of lines that the store adds: the file's own.
    Ending newline = Ending::LF;
};

// Lines that are neither a section nor an entry (blank lines, comments, damaged lines such as a
// key without "=") are kept as they stand and hide nothing around them.
IniFile parseIni(const QByteArray &data);
// The bytes of the file, every line with its own ending.
QByteArray serialized(const IniFile &ini);

// A key as QSettings forms it from a group and a key: no empty parts between "/".
QString normalizedKey(const QString &key);
// The full key of a section's key, as QSettings names it.
QString fullKey(const QString &section, const QString &key);

// The value the full key holds, as QSettings reads it; null when the key is not stored.
QString storedValue(const IniFile &ini, const QString &key);
// Stores the value under the full key: the value of the key's line is replaced (a comment after
// it stays; further lines of the same key removed), or a new line goes at the end of its section,
// or a new section at the end of the file.
void setEntry(IniFile &ini, const QString &key, const QString &value);
// Removes every entry of the section and of the sections below it, and the section lines that are
// left with nothing but blank lines. Returns whether anything was removed.
bool removeSection(IniFile &ini, const QString &section);

} // namespace platform::store
