#include "settings.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QThread>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

// QSettings cannot serve a file that several copies of the program change at once: it re-reads
// the file only when its size or time stamp changed (a file of the same size written within the
// same second by another copy is then overwritten with a stale copy), it waits half a minute on a
// lock file that a crash left empty, and it never removes the temporary copy that a crash left
// behind. So the store reads and writes QSettings' INI format itself.

namespace platform {

namespace {

SettingsStepHook stepHook = nullptr;
SettingsFaultHook faultHook = nullptr;

void step(const char *name) {
    if (stepHook)
        stepHook(name);
}

// The error that a test makes the operation meet; 0 for none.
int fault(const char *operation) {
    return faultHook ? faultHook(operation) : 0;
}

// ---------------------------------------------------------------------------------------------
// The INI format as QSettings writes it: "[section]" lines and "key=value" lines, UTF-8. Names
// escape every character but letters, digits, "_", "-" and "." as %XX or %UXXXX, a "/" inside a
// key as "\"; values escape control characters, quotes and backslashes C-style and are quoted
// when they hold ";", "," or "=" or begin or end with a blank.

const char HexDigits[] = "0123456789ABCDEF";

bool isHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

int hexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return c - 'A' + 10;
}

// UTF-8 as it stands: a U+FEFF at the start of a value is part of the value, no byte order mark.
QString fromUtf8(QByteArrayView bytes) {
    QStringDecoder decoder(QStringDecoder::Utf8,
                           QStringConverter::Flag::ConvertInitialBom | QStringConverter::Flag::Stateless);
    return decoder(bytes);
}

void appendEscapedName(const QString &name, QByteArray &out) {
    for (const QChar qc : name) {
        const char16_t c = qc.unicode();
        if (c == u'/') {
            out += '\\';
        } else if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') ||
                   c == u'_' || c == u'-' || c == u'.') {
            out += char(c);
        } else if (c <= 0xFF) {
            out += '%';
            out += HexDigits[c / 16];
            out += HexDigits[c % 16];
        } else {
            out += "%U";
            out += HexDigits[(c >> 12) & 0xF];
            out += HexDigits[(c >> 8) & 0xF];
            out += HexDigits[(c >> 4) & 0xF];
            out += HexDigits[c & 0xF];
        }
    }
}

QString unescapedName(QByteArrayView bytes) {
    QString out;
    out.reserve(bytes.size());
    qsizetype i = 0;
    while (i < bytes.size()) {
        const char c = bytes[i];
        if (c == '\\') {
            out += QLatin1Char('/');
            ++i;
        } else if (c == '%' && i + 5 < bytes.size() && bytes[i + 1] == 'U' && isHexDigit(bytes[i + 2]) &&
                   isHexDigit(bytes[i + 3]) && isHexDigit(bytes[i + 4]) && isHexDigit(bytes[i + 5])) {
            out += QChar(char16_t((hexValue(bytes[i + 2]) << 12) | (hexValue(bytes[i + 3]) << 8) |
                                  (hexValue(bytes[i + 4]) << 4) | hexValue(bytes[i + 5])));
            i += 6;
        } else if (c == '%' && i + 2 < bytes.size() && isHexDigit(bytes[i + 1]) && isHexDigit(bytes[i + 2])) {
            out += QChar(char16_t((hexValue(bytes[i + 1]) << 4) | hexValue(bytes[i + 2])));
            i += 3;
        } else {
            // Anything else stands for itself; runs of it are decoded as UTF-8 together.
            qsizetype j = i + 1;
            while (j < bytes.size() && bytes[j] != '\\' && bytes[j] != '%')
                ++j;
            out += fromUtf8(bytes.sliced(i, j - i));
            i = j;
        }
    }
    return out;
}

void appendHexEscape(char16_t c, QByteArray &out) {
    out += "\\x";
    out += QByteArray::number(uint(c), 16);
}

void appendEscapedValue(const QString &value, QByteArray &out) {
    const qsizetype start = out.size();
    bool needsQuotes = false;
    // After a \x escape a following hex digit would be read as part of it.
    bool escapeNextIfHexDigit = false;
    if (value.startsWith(QLatin1Char('@')))
        out += '@';
    const qsizetype n = value.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = value.at(i).unicode();
        if (c == u';' || c == u',' || c == u'=')
            needsQuotes = true;
        if (escapeNextIfHexDigit && c < 0x80 && isHexDigit(char(c))) {
            appendHexEscape(c, out);
            continue;
        }
        escapeNextIfHexDigit = false;
        switch (c) {
        case u'\a':
            out += "\\a";
            break;
        case u'\b':
            out += "\\b";
            break;
        case u'\f':
            out += "\\f";
            break;
        case u'\n':
            out += "\\n";
            break;
        case u'\r':
            out += "\\r";
            break;
        case u'\t':
            out += "\\t";
            break;
        case u'\v':
            out += "\\v";
            break;
        case u'"':
            out += "\\\"";
            break;
        case u'\\':
            out += "\\\\";
            break;
        default:
            if (c < 0x20 || c == 0xFEFF) {
                // A zero-width no-break space written as UTF-8 at the start of a value is taken
                // for a byte order mark by UTF-8 decoders and dropped, so it is escaped.
                appendHexEscape(c, out);
                escapeNextIfHexDigit = true;
            } else if (QChar::isHighSurrogate(c) && i + 1 < n &&
                       QChar::isLowSurrogate(value.at(i + 1).unicode())) {
                out += QStringView(value).sliced(i, 2).toUtf8();
                ++i;
            } else if (QChar::isSurrogate(c)) {
                // Half a pair has no UTF-8 form; the escape keeps it as it was typed.
                appendHexEscape(c, out);
                escapeNextIfHexDigit = true;
            } else if (c < 0x80) {
                out += char(c);
            } else {
                out += QStringView(value).sliced(i, 1).toUtf8();
            }
        }
    }
    if (needsQuotes || (out.size() > start && (out.at(start) == ' ' || out.back() == ' '))) {
        out.insert(start, '"');
        out += '"';
    }
}

// A value as QSettings reads it: blanks before it skipped, blanks after it dropped unless quoted,
// quotes removed, escapes decoded. Null when the value marks a removed entry.
QString unescapedValue(QByteArrayView bytes) {
    QString out;
    out.reserve(bytes.size());
    qsizetype i = 0;
    while (i < bytes.size() && (bytes[i] == ' ' || bytes[i] == '\t'))
        ++i;
    bool inQuotes = false;
    // Blanks that came from an escape or from inside quotes stay even at the end.
    qsizetype keep = 0;
    while (i < bytes.size()) {
        const char c = bytes[i];
        if (c == '\\') {
            ++i;
            if (i >= bytes.size())
                break;
            const char e = bytes[i++];
            switch (e) {
            case 'a':
                out += QLatin1Char('\a');
                break;
            case 'b':
                out += QLatin1Char('\b');
                break;
            case 'f':
                out += QLatin1Char('\f');
                break;
            case 'n':
                out += QLatin1Char('\n');
                break;
            case 'r':
                out += QLatin1Char('\r');
                break;
            case 't':
                out += QLatin1Char('\t');
                break;
            case 'v':
                out += QLatin1Char('\v');
                break;
            case '"':
            case '?':
            case '\'':
            case '\\':
                out += QLatin1Char(e);
                break;
            case 'x': {
                char16_t v = 0;
                while (i < bytes.size() && isHexDigit(bytes[i]))
                    v = char16_t((v << 4) | hexValue(bytes[i++]));
                out += QChar(v);
                break;
            }
            case '\n':
            case '\r':
                // A line continued on the next one.
                if (i < bytes.size() && (bytes[i] == '\n' || bytes[i] == '\r') && bytes[i] != e)
                    ++i;
                break;
            default:
                if (e >= '0' && e <= '7') {
                    char16_t v = char16_t(e - '0');
                    while (i < bytes.size() && bytes[i] >= '0' && bytes[i] <= '7')
                        v = char16_t((v << 3) | (bytes[i++] - '0'));
                    out += QChar(v);
                }
                // Any other escaped character is dropped, as QSettings does.
                break;
            }
            keep = out.size();
        } else if (c == '"') {
            inQuotes = !inQuotes;
            ++i;
            keep = out.size();
        } else {
            qsizetype j = i + 1;
            while (j < bytes.size() && bytes[j] != '\\' && bytes[j] != '"')
                ++j;
            out += fromUtf8(bytes.sliced(i, j - i));
            i = j;
            if (inQuotes)
                keep = out.size();
        }
    }
    qsizetype end = out.size();
    while (end > keep && (out.at(end - 1) == QLatin1Char(' ') || out.at(end - 1) == QLatin1Char('\t')))
        --end;
    out.truncate(end);

    if (out.startsWith(QLatin1String("@@")))
        return out.mid(1);
    if (out == QLatin1String("@Invalid()"))
        return QString();
    if (out.startsWith(QLatin1String("@ByteArray(")) && out.endsWith(QLatin1Char(')')))
        return out.mid(11, out.size() - 12);
    // QSettings writes a text that holds a NUL character so.
    if (out.startsWith(QLatin1String("@String(")) && out.endsWith(QLatin1Char(')')))
        return out.mid(8, out.size() - 9);
    if (out.isNull())
        return QStringLiteral("");
    return out;
}

// A key as QSettings forms it from a group and a key: no empty parts between "/".
QString normalizedKey(const QString &key) {
    QString out;
    out.reserve(key.size());
    for (const QChar c : key) {
        if (c == QLatin1Char('/') && (out.isEmpty() || out.back() == QLatin1Char('/')))
            continue;
        out += c;
    }
    if (out.endsWith(QLatin1Char('/')))
        out.chop(1);
    return out;
}

QString fullKey(const QString &section, const QString &key) {
    return normalizedKey(section + QLatin1Char('/') + key);
}

// How a line of the file ends. The store writes every line it does not change back with the bytes
// it had, its ending included.
enum class Ending : quint8 { None, LF, CR, CRLF, LFCR };

QByteArrayView endingBytes(Ending ending) {
    switch (ending) {
    case Ending::None:
        break;
    case Ending::LF:
        return "\n";
    case Ending::CR:
        return "\r";
    case Ending::CRLF:
        return "\r\n";
    case Ending::LFCR:
        return "\n\r";
    }
    return {};
}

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
};

struct IniFile {
    // The byte order mark that readers skip, when the file starts with one.
    QByteArray start;
    QList<Line> lines;
    // The ending of lines that the store adds: the file's own.
    Ending newline = Ending::LF;
};

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

bool isLineBreak(char c) {
    return c == '\n' || c == '\r';
}

QByteArrayView trimmedView(QByteArrayView v) {
    qsizetype b = 0;
    qsizetype e = v.size();
    while (b < e && isBlank(v[b]))
        ++b;
    while (e > b && isBlank(v[e - 1]))
        --e;
    return v.sliced(b, e - b);
}

// Lines that are neither a section nor an entry (blank lines, comments, damaged lines such as a
// key without "=") are kept as they stand and hide nothing around them.
IniFile parseIni(const QByteArray &data) {
    IniFile ini;
    qsizetype pos = 0;
    if (data.startsWith("\xEF\xBB\xBF")) {
        ini.start = data.first(3);
        pos = 3;
    }
    bool newlineSeen = false;
    QString section;
    while (pos < data.size()) {
        // A backslash at the end of a line continues the line on the next one; CR LF and LF CR
        // count as one line break.
        qsizetype end = pos;
        for (;;) {
            while (end < data.size() && !isLineBreak(data.at(end)))
                ++end;
            qsizetype backslashes = 0;
            while (end - backslashes > pos && data.at(end - backslashes - 1) == '\\')
                ++backslashes;
            if (backslashes % 2 == 0 || end >= data.size())
                break;
            ++end;
            if (end < data.size() && isLineBreak(data.at(end)) && data.at(end) != data.at(end - 1))
                ++end;
        }
        Line line;
        line.raw = data.sliced(pos, end - pos);
        pos = end;
        if (pos < data.size()) {
            const char terminator = data.at(pos++);
            if (pos < data.size() && isLineBreak(data.at(pos)) && data.at(pos) != terminator) {
                ++pos;
                line.ending = terminator == '\r' ? Ending::CRLF : Ending::LFCR;
            } else {
                line.ending = terminator == '\r' ? Ending::CR : Ending::LF;
            }
            if (!newlineSeen) {
                ini.newline = line.ending;
                newlineSeen = true;
            }
        }

        const QByteArrayView text = trimmedView(line.raw);
        if (text.isEmpty() || text[0] == ';' || text[0] == '#') {
            // A blank line or a comment.
        } else if (text[0] == '[') {
            qsizetype close = text.lastIndexOf(']');
            if (close < 1)
                close = text.size();
            const QByteArrayView name = trimmedView(text.sliced(1, close - 1));
            if (name.compare("general", Qt::CaseInsensitive) == 0)
                section.clear();
            else if (name.compare("%general", Qt::CaseInsensitive) == 0)
                section = QStringLiteral("General/");
            else
                section = unescapedName(name) + QLatin1Char('/');
            line.kind = Line::Section;
            line.key = section;
        } else if (const qsizetype eq = line.raw.indexOf('='); eq > 0) {
            const QString key = unescapedName(trimmedView(QByteArrayView(line.raw).first(eq)));
            if (!key.isEmpty()) {
                line.kind = Line::Entry;
                line.key = normalizedKey(section + key);
                line.valueStart = eq + 1;
            }
        }
        ini.lines.append(std::move(line));
    }
    return ini;
}

QString entryValue(const Line &line) {
    return unescapedValue(QByteArrayView(line.raw).sliced(line.valueStart));
}

// The last entry of the key, as a reader that fills a map line by line ends with; -1 when none.
qsizetype findEntry(const QList<Line> &lines, const QString &key) {
    for (qsizetype i = lines.size() - 1; i >= 0; --i)
        if (lines.at(i).kind == Line::Entry && lines.at(i).key == key)
            return i;
    return -1;
}

bool isEmptyLine(const Line &line) {
    return line.kind == Line::Other && trimmedView(line.raw).isEmpty();
}

// Stores the value under the full key: the value of the key's line is replaced (further lines of
// the same key removed), or a new line goes at the end of its section, or a new section at the end
// of the file.
void setEntry(IniFile &ini, const QString &key, const QString &value) {
    QList<Line> &lines = ini.lines;
    qsizetype at = -1;
    for (qsizetype i = 0; i < lines.size();) {
        if (lines.at(i).kind == Line::Entry && lines.at(i).key == key) {
            if (at < 0) {
                at = i++;
            } else {
                lines.removeAt(i);
            }
        } else {
            ++i;
        }
    }
    if (at >= 0) {
        // The name stays spelled as it was: under whatever header the line stands, it keeps the
        // name it is read under.
        Line &line = lines[at];
        line.raw.truncate(line.valueStart);
        appendEscapedValue(value, line.raw);
        return;
    }

    const qsizetype slash = key.indexOf(QLatin1Char('/'));
    const QString section = slash < 0 ? QString() : key.left(slash + 1);
    Line entry;
    entry.kind = Line::Entry;
    entry.key = key;
    entry.ending = ini.newline;
    appendEscapedName(key.mid(section.size()), entry.raw);
    entry.raw += '=';
    entry.valueStart = entry.raw.size();
    appendEscapedValue(value, entry.raw);

    qsizetype header = -1;
    for (qsizetype i = lines.size() - 1; i >= 0 && header < 0; --i)
        if (lines.at(i).kind == Line::Section && lines.at(i).key == section)
            header = i;
    if (header >= 0) {
        qsizetype end = header + 1;
        while (end < lines.size() && lines.at(end).kind != Line::Section)
            ++end;
        while (end > header + 1 && isEmptyLine(lines.at(end - 1)))
            --end;
        lines.insert(end, std::move(entry));
        return;
    }

    if (!lines.isEmpty() && !isEmptyLine(lines.back())) {
        Line blank;
        blank.ending = ini.newline;
        lines.append(std::move(blank));
    }
    Line head;
    head.kind = Line::Section;
    head.key = section;
    head.ending = ini.newline;
    head.raw = "[";
    if (section.isEmpty()) {
        head.raw += "General";
    } else {
        const qsizetype mark = head.raw.size();
        appendEscapedName(section.chopped(1), head.raw);
        // A section named like the one that holds keys without a section is told apart by an
        // escaped first letter.
        if (QByteArrayView(head.raw).sliced(mark).compare("general", Qt::CaseInsensitive) == 0) {
            const char first = head.raw.at(mark);
            const char escaped[] = {'%', HexDigits[uchar(first) / 16], HexDigits[uchar(first) % 16]};
            head.raw.replace(mark, 1, QByteArrayView(escaped, 3));
        }
    }
    head.raw += ']';
    lines.append(std::move(head));
    lines.append(std::move(entry));
}

bool isInSection(const QString &key, const QString &section) {
    return section.isEmpty() || key == section ||
           (key.size() > section.size() && key.startsWith(section) &&
            key.at(section.size()) == QLatin1Char('/'));
}

// Removes every entry of the section and of the sections below it, and the section lines that are
// left with nothing but blank lines. Returns whether anything was removed.
bool removeSection(QList<Line> &lines, const QString &section) {
    bool removed = false;
    for (qsizetype i = 0; i < lines.size();) {
        if (lines.at(i).kind == Line::Entry && isInSection(lines.at(i).key, section)) {
            lines.removeAt(i);
            removed = true;
        } else {
            ++i;
        }
    }
    if (!removed)
        return false;
    for (qsizetype i = 0; i < lines.size();) {
        if (lines.at(i).kind != Line::Section) {
            ++i;
            continue;
        }
        qsizetype end = i + 1;
        while (end < lines.size() && isEmptyLine(lines.at(end)))
            ++end;
        if (end < lines.size() && lines.at(end).kind != Line::Section)
            i = end;
        else
            lines.remove(i, end - i);
    }
    return true;
}

// The line break to put after a line that ended the file without one, now that another line
// follows it, chosen so that the line keeps its meaning and swallows nothing of the next one.
QByteArray breakAfterLastLine(const QByteArray &raw, Ending newline) {
    const QByteArrayView bytes = endingBytes(newline);
    qsizetype backslashes = 0;
    while (backslashes < raw.size() && raw.at(raw.size() - backslashes - 1) == '\\')
        ++backslashes;
    // A final backslash continues the line on whatever follows: it is given an empty line to
    // continue on, which adds nothing to its value.
    if (backslashes % 2 == 1)
        return bytes.toByteArray() + bytes.toByteArray();
    // A line that ends in a line break continued over it: another line break of the same kind
    // ends it; the other kind would be taken as the second half of the first.
    if (!raw.isEmpty() && isLineBreak(raw.back()))
        return QByteArray(1, raw.back());
    return bytes.toByteArray();
}

QByteArray serialized(const IniFile &ini) {
    qsizetype size = ini.start.size();
    for (const Line &line : ini.lines)
        size += line.raw.size() + 2;
    QByteArray out;
    out.reserve(size);
    out += ini.start;
    for (qsizetype i = 0; i < ini.lines.size(); ++i) {
        const Line &line = ini.lines.at(i);
        out += line.raw;
        if (line.ending != Ending::None)
            out += endingBytes(line.ending);
        else if (i + 1 < ini.lines.size())
            out += breakAfterLastLine(line.raw, ini.newline);
    }
    return out;
}

// ---------------------------------------------------------------------------------------------
// Reading and writing the file.

QString systemError(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

QString nativePath(const QString &path) {
    return QDir::toNativeSeparators(path);
}

// What stands at a path that a folder of the store's needs: a file or something else that is no
// folder.
QString noFolderThere(const QString &path, const struct stat &st) {
    return S_ISREG(st.st_mode) ? QStringLiteral("%1 is a file, not a folder.").arg(nativePath(path))
                               : QStringLiteral("%1 is not a folder.").arg(nativePath(path));
}

// Why the path cannot be reached when a part of the way to it is no folder ("" when every part is
// one, as far as it can be examined).
QString blockedWay(const QString &path) {
    const QString clean = QDir::cleanPath(path);
    for (qsizetype slash = clean.indexOf(QLatin1Char('/'), 1); slash > 0;
         slash = clean.indexOf(QLatin1Char('/'), slash + 1)) {
        const QString part = clean.left(slash);
        struct stat st {};
        if (::stat(QFile::encodeName(part).constData(), &st) != 0)
            return QString();
        if (!S_ISDIR(st.st_mode))
            return noFolderThere(part, st);
    }
    return QString();
}

QString cannotRead(const QString &path, int error) {
    QString cause = error == ENOTDIR ? blockedWay(path) : QString();
    if (cause.isEmpty())
        cause = systemError(error);
    return QStringLiteral("The settings file %1 cannot be read: %2").arg(nativePath(path), cause);
}

// Makes the folder and the folders above it that are missing; false with the cause when one
// cannot be made.
bool makeFolder(const QString &folder, QString *why) {
    const QString clean = QDir::cleanPath(folder);
    struct stat st {};
    if (::stat(QFile::encodeName(clean).constData(), &st) == 0 && S_ISDIR(st.st_mode))
        return true;
    for (qsizetype end = clean.indexOf(QLatin1Char('/'), 1);;
         end = clean.indexOf(QLatin1Char('/'), end + 1)) {
        const QString part = end < 0 ? clean : clean.left(end);
        const QByteArray name = QFile::encodeName(part);
        QString cause;
        if (::stat(name.constData(), &st) == 0) {
            if (!S_ISDIR(st.st_mode))
                cause = noFolderThere(part, st);
        } else if (errno != ENOENT || (::mkdir(name.constData(), 0777) != 0 && errno != EEXIST)) {
            cause = systemError(errno);
        }
        if (!cause.isEmpty()) {
            *why = QStringLiteral("The settings folder %1 cannot be made: %2").arg(nativePath(folder), cause);
            return false;
        }
        if (end < 0)
            return true;
    }
}

enum class ReadResult { Read, Missing, Failed };

ReadResult readStore(const QString &path, QByteArray *data, QString *why) {
    data->clear();
    if (path.isEmpty()) {
        *why = QStringLiteral("There is no folder for settings on this system.");
        return ReadResult::Failed;
    }
    const QByteArray name = QFile::encodeName(path);
    struct stat st {};
    if (::stat(name.constData(), &st) != 0) {
        const int error = errno;
        // Only a file that is not there means that nothing is stored yet. One that cannot be
        // examined (a folder without its search bit, a failing disk) may hold anything; so may the
        // file a link leads to that is not there now (a folder on a drive not yet mounted).
        struct stat link {};
        if (error == ENOENT && ::lstat(name.constData(), &link) != 0 && errno == ENOENT)
            return ReadResult::Missing;
        *why = cannotRead(path, error);
        return ReadResult::Failed;
    }
    if (S_ISDIR(st.st_mode)) {
        *why = QStringLiteral("The settings file %1 is a folder, not a file.").arg(nativePath(path));
        return ReadResult::Failed;
    }
    // Opening a pipe or a device could wait for ever or read without end.
    if (!S_ISREG(st.st_mode)) {
        *why = QStringLiteral("The settings file %1 is not an ordinary file.").arg(nativePath(path));
        return ReadResult::Failed;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *why = QStringLiteral("The settings file %1 cannot be read: %2")
                   .arg(nativePath(path), file.errorString());
        return ReadResult::Failed;
    }
    *data = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        *why = QStringLiteral("The settings file %1 cannot be read: %2")
                   .arg(nativePath(path), file.errorString());
        return ReadResult::Failed;
    }
    return ReadResult::Read;
}

// The file that a save replaces: a settings file that is a link is changed where the link leads.
QString replacedPath(const QString &path) {
    QFileInfo info(path);
    for (int depth = 0; depth < 128 && info.isSymLink(); ++depth)
        info.setFile(info.symLinkTarget());
    return info.isSymLink() ? path : info.filePath();
}

// The full copies that a save writes beside the file it replaces and then renames over it are
// named ".<file name>.saving-" and six letters or digits. One is left only when a copy of the
// program ended during a save.
QString copyPrefix(const QFileInfo &replaced) {
    return QLatin1Char('.') + replaced.fileName() + QStringLiteral(".saving-");
}
constexpr int CopySuffixLength = 6;

bool isCopySuffix(QStringView suffix) {
    if (suffix.size() != CopySuffixLength)
        return false;
    for (const QChar c : suffix)
        if (c.unicode() >= 0x80 || !QChar::isLetterOrNumber(c.unicode()))
            return false;
    return true;
}

QString newCopySuffix() {
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString suffix;
    for (int i = 0; i < CopySuffixLength; ++i)
        suffix += QLatin1Char(letters[QRandomGenerator::global()->bounded(int(sizeof letters) - 1)]);
    return suffix;
}

// Removes the copies that saves of copies of the program that have ended left behind. Only while
// the lock is held: then no other copy is saving, and every copy found is stale.
void removeStaleCopies(const QString &replaced) {
    const QFileInfo info(replaced);
    const QString prefix = copyPrefix(info);
    QDir folder = info.dir();
    const QStringList names =
        folder.entryList({prefix + QString(CopySuffixLength, QLatin1Char('?'))},
                         QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks | QDir::CaseSensitive);
    for (const QString &name : names)
        if (name.startsWith(prefix) && isCopySuffix(QStringView(name).sliced(prefix.size())))
            folder.remove(name);
}

bool writeAll(int fd, const QByteArray &data) {
    qsizetype done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.constData() + done, size_t(data.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

// Puts a complete new file in the place of the old one (path, the settings file as the user names
// it, is replaced where it leads): a full copy written beside it and synced, renamed over it, and
// the folder synced, so that the rename is on disk too. A crash at any moment leaves the old file or
// the new one, never a part of one.
bool writeStore(const QString &path, const QString &replaced, const QByteArray &data, QString *why) {
    const QByteArray replacedName = QFile::encodeName(replaced);
    struct stat old {};
    const bool exists = ::stat(replacedName.constData(), &old) == 0;
    if (exists && S_ISDIR(old.st_mode)) {
        *why = QStringLiteral("The settings file %1 is a folder, not a file.").arg(nativePath(path));
        return false;
    }
    // A settings file that its owner made read-only stays as it is.
    if (exists && ::faccessat(AT_FDCWD, replacedName.constData(), W_OK, AT_EACCESS) != 0) {
        *why = QStringLiteral("The settings file %1 cannot be written: %2")
                   .arg(nativePath(path), systemError(errno));
        return false;
    }

    const QFileInfo info(replaced);
    const QString folder = info.path();
    QByteArray copyName;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        copyName = QFile::encodeName(info.dir().filePath(copyPrefix(info) + newCopySuffix()));
        fd = ::open(copyName.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST && errno != EINTR)
            break;
    }
    if (fd < 0) {
        *why = QStringLiteral("The settings folder %1 cannot be written: %2")
                   .arg(nativePath(folder), systemError(errno));
        return false;
    }
    if (exists)
        ::fchmod(fd, old.st_mode & 07777);
    // On disk before it takes the old file's place, so that no crash leaves an empty file.
    bool ok = writeAll(fd, data);
    int error = errno;
    if (ok) {
        error = fault("copy sync");
        ok = error == 0 && ::fdatasync(fd) == 0;
        if (!ok && error == 0)
            error = errno;
    }
    if (ok)
        step("copy written");
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (ok && ::rename(copyName.constData(), replacedName.constData()) != 0) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        ::unlink(copyName.constData());
        *why = QStringLiteral("The settings file %1 cannot be written: %2")
                   .arg(nativePath(path), systemError(error));
        return false;
    }
    // The value is in the file now, for this copy of the program and every other: the save is
    // done. A folder that cannot be synced (a file system that cannot, a failing disk) only leaves
    // the rename to the system's own writing-back, and a save that said otherwise would be taken
    // for one that stored nothing.
    const int folderFd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd >= 0) {
        if (fault("folder sync") == 0)
            ::fsync(folderFd);
        ::close(folderFd);
    }
    return true;
}

// ---------------------------------------------------------------------------------------------
// The lock: flock() on "<settings file>.lock", a file that stays in place once made. The kernel
// lets go of flock() when its owner ends however it ends, so a copy that crashed never leaves the
// store locked; and as the file is never removed, every copy locks the one file, so two copies
// can never each hold a lock of their own. The lock lies beside the file that a save replaces: a
// settings file reached by two ways (a link in each of two configuration folders, or a link and
// the file itself) has one lock, whichever way a copy of the program comes.

constexpr int BusyWaitMs = 5000;
constexpr int PollMs = 5;

class StoreLock {
public:
    // The file that saves replace, the settings file where its links lead.
    explicit StoreLock(const QString &replaced) : m_path(replaced + QStringLiteral(".lock")) {}
    StoreLock(const StoreLock &) = delete;
    StoreLock &operator=(const StoreLock &) = delete;
    // Closing the file lets go of the lock.
    ~StoreLock() {
        if (m_fd >= 0)
            ::close(m_fd);
    }

    // False when the store is not this copy's alone while it holds the lock: on a file system that
    // has no locks, the store goes on as a single copy of the program would.
    bool exclusive() const { return m_exclusive; }

    bool acquire(QString *why) {
        int fd = open(why);
        if (fd < 0)
            return false;
        step("lock opened");
        // Another copy saving, or a lock file that is not the one at its path, is waited for as
        // long as a save can take; then the save gives up with the reason.
        QDeadlineTimer deadline;
        bool waiting = false;
        const auto mayWait = [&] {
            if (!waiting) {
                waiting = true;
                deadline.setRemainingTime(BusyWaitMs);
            }
            return !deadline.hasExpired();
        };
        bool busy = false;
        for (;;) {
            if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
                int error = 0;
                if (isAtPath(fd, &error)) {
                    m_exclusive = true;
                    break;
                }
                // Removed or replaced after it was opened (an earlier version of the program
                // removed lock files it took for stale): only the file at the path counts. One
                // that cannot be examined (a failing disk, a network file system that lost it)
                // may be another copy's lock.
                ::close(fd);
                if (!mayWait()) {
                    *why = error != 0
                               ? QStringLiteral("The settings cannot be locked: %1: %2")
                                     .arg(nativePath(m_path), systemError(error))
                               : QStringLiteral("The settings cannot be locked: %1 keeps being replaced.")
                                     .arg(nativePath(m_path));
                    return false;
                }
                QThread::msleep(PollMs);
                fd = open(why);
                if (fd < 0)
                    return false;
                continue;
            }
            if (errno == EINTR)
                continue;
            if (errno != EWOULDBLOCK)
                break;
            // Another copy is saving, which takes milliseconds; one that holds the store for
            // seconds is hung.
            if (!busy) {
                busy = true;
                step("lock busy");
            }
            if (!mayWait()) {
                ::close(fd);
                *why = QStringLiteral("Another copy of the program kept the settings file busy.");
                return false;
            }
            QThread::msleep(PollMs);
        }
        m_fd = fd;
        step("locked");
        return true;
    }

private:
    int open(QString *why) const {
        const QByteArray name = QFile::encodeName(m_path);
        // Non-blocking, so that a pipe put in the lock's place cannot hold the save up.
        const int flags = O_CREAT | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
        int fd = -1;
        do {
            fd = ::open(name.constData(), O_RDWR | flags, 0644);
        } while (fd < 0 && errno == EINTR);
        int error = errno;
        // A lock file that this user cannot write (another user's) can still be locked.
        if (fd < 0 && (error == EACCES || error == EROFS)) {
            do {
                fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
            } while (fd < 0 && errno == EINTR);
            if (fd < 0 && errno != ENOENT)
                error = errno;
        }
        if (fd < 0) {
            if (error == EISDIR)
                *why =
                    QStringLiteral("The settings cannot be locked: %1 is a folder.").arg(nativePath(m_path));
            else if (error == EACCES || error == EROFS)
                *why = QStringLiteral("The settings folder %1 cannot be written: %2")
                           .arg(nativePath(QFileInfo(m_path).path()), systemError(error));
            else
                *why = QStringLiteral("The settings cannot be locked: %1: %2")
                           .arg(nativePath(m_path), systemError(error));
            return -1;
        }
        struct stat st {};
        if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
            ::close(fd);
            *why = QStringLiteral("The settings cannot be locked: %1 is not an ordinary file.")
                       .arg(nativePath(m_path));
            return -1;
        }
        return fd;
    }

    // Whether the open lock file is the one at the path; when that cannot be told, *error is why.
    bool isAtPath(int fd, int *error) const {
        struct stat held {};
        struct stat now {};
        if (::fstat(fd, &held) != 0) {
            *error = errno;
            return false;
        }
        if (held.st_nlink == 0)
            return false;
        int failed = fault("lock stat");
        if (failed == 0 && ::stat(QFile::encodeName(m_path).constData(), &now) != 0)
            failed = errno;
        if (failed != 0) {
            // Not there any more is no error: it was removed after it was opened.
            if (failed != ENOENT)
                *error = failed;
            return false;
        }
        return now.st_dev == held.st_dev && now.st_ino == held.st_ino;
    }

    QString m_path;
    int m_fd = -1;
    bool m_exclusive = false;
};

// Changes the file under the lock: reads it afresh, lets change() alter its lines, writes it back
// when change() says it altered them.
template <typename Change> bool changeStore(const QString &path, Change change, QString *why) {
    if (path.isEmpty()) {
        *why = QStringLiteral("There is no folder for settings on this system.");
        return false;
    }
    if (!makeFolder(QFileInfo(path).path(), why))
        return false;
    const QString replaced = replacedPath(path);
    StoreLock lock(replaced);
    if (!lock.acquire(why))
        return false;
    QByteArray data;
    if (readStore(path, &data, why) == ReadResult::Failed)
        return false;
    step("read");
    if (lock.exclusive())
        removeStaleCopies(replaced);
    IniFile ini = parseIni(data);
    if (!change(ini))
        return true;
    return writeStore(path, replaced, serialized(ini), why);
}

} // namespace

void SetSettingsStepHook(SettingsStepHook hook) {
    stepHook = hook;
}

void SetSettingsFaultHook(SettingsFaultHook hook) {
    faultHook = hook;
}

QString SettingsFilePath(const QString &application) {
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (config.isEmpty())
        return QString();
    return config + QLatin1Char('/') + appName() + QLatin1Char('/') + application + QStringLiteral(".ini");
}

bool ReadSetting(const QString &application, const QString &section, const QString &key,
                 const QString &defaultValue, QString *value, QString *why) {
    QByteArray data;
    QString reason;
    *value = defaultValue;
    switch (readStore(SettingsFilePath(application), &data, &reason)) {
    case ReadResult::Missing:
        break;
    case ReadResult::Failed:
        if (why)
            *why = reason;
        return false;
    case ReadResult::Read: {
        const IniFile ini = parseIni(data);
        const qsizetype at = findEntry(ini.lines, fullKey(section, key));
        if (at >= 0) {
            const QString stored = entryValue(ini.lines.at(at));
            if (!stored.isNull())
                *value = stored;
        }
        break;
    }
    }
    if (why)
        why->clear();
    return true;
}

QString GetSetting(const QString &application, const QString &section, const QString &key,
                   const QString &defaultValue) {
    QString value;
    ReadSetting(application, section, key, defaultValue, &value);
    return value;
}

namespace {

// The value the entry holds; null when the key is not stored.
QString storedValue(const IniFile &ini, const QString &name) {
    const qsizetype at = findEntry(ini.lines, name);
    return at >= 0 ? entryValue(ini.lines.at(at)) : QString();
}

// SaveSetting, and with `expected` SaveSettingIfUnchanged: the value is compared with the stored one
// under the lock, in the same read that the change is made to.
SaveOutcome saveValue(const QString &application, const QString &section, const QString &key,
                      const QString *expected, const QString &value, QString *current, QString *why) {
    QString reason;
    const QString path = SettingsFilePath(application);
    const QString name = fullKey(section, key);
    SaveOutcome outcome = SaveOutcome::Refused;
    if (name.isEmpty()) {
        reason = QStringLiteral("A setting needs a name.");
    } else {
        // Nothing is written when the file holds the value already: leaving a page without
        // changing its answer costs a read only.
        QByteArray data;
        if (readStore(path, &data, &reason) == ReadResult::Read) {
            const QString stored = storedValue(parseIni(data), name);
            if (!stored.isNull() && stored == value)
                outcome = SaveOutcome::Stored;
        }
        reason.clear();
        if (outcome != SaveOutcome::Stored) {
            QString now;
            bool changed = false;
            const bool done = changeStore(
                path,
                [&](IniFile &ini) {
                    const QString stored = storedValue(ini, name);
                    if (!stored.isNull() && stored == value)
                        return false;
                    if (expected && (stored.isNull() ? QStringLiteral("") : stored) != *expected) {
                        changed = true;
                        now = stored.isNull() ? QStringLiteral("") : stored;
                        return false;
                    }
                    setEntry(ini, name, value);
                    return true;
                },
                &reason);
            if (done)
                outcome = changed ? SaveOutcome::ChangedMeanwhile : SaveOutcome::Stored;
            if (changed && current)
                *current = now;
        }
    }
    if (why)
        *why = outcome == SaveOutcome::Refused ? reason : QString();
    return outcome;
}

} // namespace

bool SaveSetting(const QString &application, const QString &section, const QString &key, const QString &value,
                 QString *why) {
    return saveValue(application, section, key, nullptr, value, nullptr, why) == SaveOutcome::Stored;
}

SaveOutcome SaveSettingIfUnchanged(const QString &application, const QString &section, const QString &key,
                                   const QString &expected, const QString &value, QString *current,
                                   QString *why) {
    return saveValue(application, section, key, &expected, value, current, why);
}

bool DeleteSetting(const QString &application, const QString &section, QString *why) {
    QString reason;
    const QString path = SettingsFilePath(application);
    const QString name = normalizedKey(section);
    QByteArray data;
    bool done = false;
    switch (readStore(path, &data, &reason)) {
    case ReadResult::Missing:
        done = true;
        break;
    case ReadResult::Failed:
        break;
    case ReadResult::Read: {
        IniFile ini = parseIni(data);
        if (!removeSection(ini.lines, name))
            done = true;
        else
            done = changeStore(
                path, [&](IniFile &fresh) { return removeSection(fresh.lines, name); }, &reason);
        break;
    }
    }
    if (why)
        *why = done ? QString() : reason;
    return done;
}

} // namespace platform
