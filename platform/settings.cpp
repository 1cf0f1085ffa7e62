#include "settings.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QSysInfo>
#include <QThread>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <signal.h>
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

// One line of the file. An entry's key is the full key, section and key joined by "/" as
// QSettings names them; a section line's key is the section name followed by "/" (empty for the
// "General" section, whose entries have no section part).
struct Line {
    enum Kind { Other, Section, Entry };
    QByteArray raw;
    Kind kind = Other;
    QString key;
    qsizetype valueStart = 0;
};

bool isBlank(char c) {
    return c == ' ' || c == '\t';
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
QList<Line> parseIni(const QByteArray &data) {
    QList<Line> lines;
    qsizetype pos = 0;
    if (data.startsWith("\xEF\xBB\xBF"))
        pos = 3;
    QString section;
    while (pos < data.size()) {
        // A backslash at the end of a line continues the line on the next one.
        qsizetype end = pos;
        for (;;) {
            while (end < data.size() && data.at(end) != '\n' && data.at(end) != '\r')
                ++end;
            qsizetype backslashes = 0;
            while (end - backslashes > pos && data.at(end - backslashes - 1) == '\\')
                ++backslashes;
            if (backslashes % 2 == 0 || end >= data.size())
                break;
            ++end;
            if (end < data.size() && (data.at(end) == '\n' || data.at(end) == '\r') &&
                data.at(end) != data.at(end - 1))
                ++end;
        }
        Line line;
        line.raw = data.sliced(pos, end - pos);
        pos = end;
        if (pos < data.size()) {
            const char terminator = data.at(pos++);
            if (pos < data.size() && (data.at(pos) == '\n' || data.at(pos) == '\r') &&
                data.at(pos) != terminator)
                ++pos;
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
        lines.append(std::move(line));
    }
    return lines;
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

// Stores the value under the full key: the key's line is replaced (further lines of the same key
// removed), or a new line goes at the end of its section, or a new section at the end of the file.
void setEntry(QList<Line> &lines, const QString &key, const QString &value) {
    const qsizetype slash = key.indexOf(QLatin1Char('/'));
    const QString section = slash < 0 ? QString() : key.left(slash + 1);
    Line entry;
    entry.kind = Line::Entry;
    entry.key = key;
    appendEscapedName(key.mid(section.size()), entry.raw);
    entry.raw += '=';
    entry.valueStart = entry.raw.size();
    appendEscapedValue(value, entry.raw);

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
        lines[at] = std::move(entry);
        return;
    }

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

    if (!lines.isEmpty() && !isEmptyLine(lines.back()))
        lines.append(Line());
    Line head;
    head.kind = Line::Section;
    head.key = section;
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

QByteArray serialized(const QList<Line> &lines) {
    qsizetype size = 0;
    for (const Line &line : lines)
        size += line.raw.size() + 1;
    QByteArray out;
    out.reserve(size);
    for (const Line &line : lines) {
        out += line.raw;
        out += '\n';
    }
    return out;
}

// ---------------------------------------------------------------------------------------------
// Reading and writing the file.

enum class ReadResult { Read, Missing, Failed };

ReadResult readStore(const QString &path, QByteArray *data, QString *why) {
    data->clear();
    if (path.isEmpty()) {
        *why = QStringLiteral("There is no folder for settings on this system.");
        return ReadResult::Failed;
    }
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink())
        return ReadResult::Missing;
    QFile file(path);
    if (info.isDir() || !file.open(QIODevice::ReadOnly)) {
        *why = QStringLiteral("The settings file %1 cannot be read.").arg(QDir::toNativeSeparators(path));
        return ReadResult::Failed;
    }
    *data = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        *why = QStringLiteral("The settings file %1 cannot be read.").arg(QDir::toNativeSeparators(path));
        return ReadResult::Failed;
    }
    return ReadResult::Read;
}

bool writeStore(const QString &path, const QByteArray &data, QString *why) {
    QSaveFile file(path);
    bool ok = file.open(QIODevice::WriteOnly) && file.write(data) == data.size() && file.flush();
    // On disk before it takes the old file's place, so that no crash leaves an empty file.
    ok = ok && ::fdatasync(file.handle()) == 0;
    ok = ok && file.commit();
    if (!ok) {
        *why = QStringLiteral("The settings file %1 cannot be written: %2")
                   .arg(QDir::toNativeSeparators(path), file.errorString());
        file.cancelWriting();
    }
    return ok;
}

// The full copies a save writes before it renames one over the file ("Quillmarsden.ini.aKnmrF").
// One is left only when a copy of the program ended during a save; while the lock is held no
// other copy is saving, so every one found then is stale.
void removeStaleCopies(const QString &path) {
    const QFileInfo info(path);
    const QString prefix = info.fileName() + QLatin1Char('.');
    QDir folder = info.dir();
    const QStringList names =
        folder.entryList({prefix + QStringLiteral("??????")}, QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &name : names) {
        bool made = true;
        for (const QChar c : QStringView(name).sliced(prefix.size()))
            made = made && c.unicode() < 0x80 && QChar::isLetterOrNumber(c.unicode());
        if (made)
            folder.remove(name);
    }
}

// ---------------------------------------------------------------------------------------------
// The lock: the file "<settings file>.lock", created exclusively and held with flock() for as
// long as the change takes, with the owner's process id, name and host in it as QLockFile writes
// them. The kernel releases flock() when its owner ends however it ends, so a lock file that
// nobody holds was left behind by a copy that is gone, whether its owner was written or not. Only
// a copy that has just created the file does not hold it yet, for a moment: a file is taken for
// stale when it has stayed unheld for a while.

constexpr int StaleAfterMs = 300;
constexpr int LiveOwnerWaitMs = 5000;
constexpr int PollMs = 5;

bool processIsRunning(const QByteArray &content) {
    const QList<QByteArray> fields = content.split('\n');
    bool ok = false;
    const qint64 pid = fields.value(0).toLongLong(&ok);
    if (!ok || pid <= 0)
        return false;
    const QByteArray host = fields.value(2);
    if (!host.isEmpty() && host != QSysInfo::machineHostName().toLocal8Bit())
        return true; // another machine's copy: its process cannot be checked from here
    return ::kill(pid_t(pid), 0) == 0 || errno == EPERM;
}

class StoreLock {
public:
    explicit StoreLock(const QString &settingsPath)
        : m_path(QFile::encodeName(settingsPath + QStringLiteral(".lock"))) {}
    StoreLock(const StoreLock &) = delete;
    StoreLock &operator=(const StoreLock &) = delete;
    ~StoreLock() {
        if (m_fd >= 0) {
            // Removed while still held, so that nobody takes the file for stale in between.
            ::unlink(m_path.constData());
            ::close(m_fd);
        }
    }

    bool acquire(QString *why) {
        const QDeadlineTimer deadline(LiveOwnerWaitMs);
        for (;;) {
            const int fd = ::open(m_path.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
            if (fd >= 0) {
                // Blocks only for the moment in which another copy looks at this file.
                while (::flock(fd, LOCK_EX) != 0 && errno == EINTR) {
                }
                const QByteArray owner = QByteArray::number(qint64(::getpid())) + '\n' +
                                         QFile::encodeName(appName()) + '\n' +
                                         QSysInfo::machineHostName().toLocal8Bit() + '\n';
                if (::write(fd, owner.constData(), size_t(owner.size())) != owner.size()) {
                    // An owner that cannot be written is unknown to others; the lock holds all the same.
                }
                m_fd = fd;
                return true;
            }
            if (errno == EINTR)
                continue;
            if (errno != EEXIST) {
                *why = QStringLiteral("The settings folder %1 cannot be written: %2")
                           .arg(QDir::toNativeSeparators(QFileInfo(QFile::decodeName(m_path)).path()),
                                QString::fromLocal8Bit(std::strerror(errno)));
                return false;
            }
            if (removeIfStale())
                continue;
            if (deadline.hasExpired()) {
                *why = QStringLiteral("Another copy of the program kept the settings file busy.");
                return false;
            }
            QThread::msleep(PollMs);
        }
    }

private:
    // True when the lock file was stale and is gone now (or went away by itself).
    bool removeIfStale() {
        const int fd = ::open(m_path.constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return errno == ENOENT;
        struct stat held {};
        bool unheld = false;
        if (::fstat(fd, &held) == 0) {
            if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
                unheld = true;
            } else if (errno != EWOULDBLOCK && errno != EINTR) {
                // A file system without flock(): judge by the owner written in the file.
                char buffer[256];
                const ssize_t n = ::pread(fd, buffer, sizeof buffer, 0);
                unheld = !processIsRunning(QByteArray(buffer, n > 0 ? int(n) : 0));
            }
        }
        bool removed = false;
        if (!unheld) {
            m_unheldSince.invalidate();
        } else if (!m_unheldSince.isValid() || m_unheldDevice != held.st_dev ||
                   m_unheldInode != held.st_ino) {
            m_unheldSince.start();
            m_unheldDevice = held.st_dev;
            m_unheldInode = held.st_ino;
        } else if (m_unheldSince.hasExpired(StaleAfterMs)) {
            // Only the file looked at all along, not one that another copy has made since.
            struct stat now {};
            if (::stat(m_path.constData(), &now) == 0 && now.st_dev == held.st_dev &&
                now.st_ino == held.st_ino)
                removed = ::unlink(m_path.constData()) == 0;
            m_unheldSince.invalidate();
        }
        ::close(fd);
        return removed;
    }

    QByteArray m_path;
    int m_fd = -1;
    QElapsedTimer m_unheldSince;
    dev_t m_unheldDevice = 0;
    ino_t m_unheldInode = 0;
};

// Changes the file under the lock: reads it afresh, lets change() alter its lines, writes it back
// when change() says it altered them.
template <typename Change> bool changeStore(const QString &path, Change change, QString *why) {
    if (path.isEmpty()) {
        *why = QStringLiteral("There is no folder for settings on this system.");
        return false;
    }
    const QString folder = QFileInfo(path).path();
    if (!QDir().mkpath(folder)) {
        *why = QStringLiteral("The settings folder %1 cannot be made.").arg(QDir::toNativeSeparators(folder));
        return false;
    }
    StoreLock lock(path);
    if (!lock.acquire(why))
        return false;
    QByteArray data;
    if (readStore(path, &data, why) == ReadResult::Failed)
        return false;
    removeStaleCopies(path);
    QList<Line> lines = parseIni(data);
    if (!change(lines))
        return true;
    return writeStore(path, serialized(lines), why);
}

} // namespace

QString SettingsFilePath(const QString &application) {
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (config.isEmpty())
        return QString();
    return config + QLatin1Char('/') + appName() + QLatin1Char('/') + application + QStringLiteral(".ini");
}

QString GetSetting(const QString &application, const QString &section, const QString &key,
                   const QString &defaultValue) {
    QByteArray data;
    QString why;
    if (readStore(SettingsFilePath(application), &data, &why) != ReadResult::Read)
        return defaultValue;
    const QList<Line> lines = parseIni(data);
    const qsizetype at = findEntry(lines, fullKey(section, key));
    if (at < 0)
        return defaultValue;
    const QString value = entryValue(lines.at(at));
    return value.isNull() ? defaultValue : value;
}

bool SaveSetting(const QString &application, const QString &section, const QString &key, const QString &value,
                 QString *why) {
    QString reason;
    const QString path = SettingsFilePath(application);
    const QString name = fullKey(section, key);
    bool done = false;
    if (name.isEmpty()) {
        reason = QStringLiteral("A setting needs a name.");
    } else {
        // Nothing is written when the file holds the value already: leaving a page without
        // changing its answer costs a read only.
        QByteArray data;
        if (readStore(path, &data, &reason) == ReadResult::Read) {
            const QList<Line> lines = parseIni(data);
            const qsizetype at = findEntry(lines, name);
            if (at >= 0) {
                const QString stored = entryValue(lines.at(at));
                done = !stored.isNull() && stored == value;
            }
        }
        reason.clear();
        if (!done)
            done = changeStore(
                path,
                [&](QList<Line> &lines) {
                    setEntry(lines, name, value);
                    return true;
                },
                &reason);
    }
    if (why)
        *why = done ? QString() : reason;
    return done;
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
        QList<Line> lines = parseIni(data);
        if (!removeSection(lines, name))
            done = true;
        else
            done = changeStore(
                path, [&](QList<Line> &fresh) { return removeSection(fresh, name); }, &reason);
        break;
    }
    }
    if (why)
        *why = done ? QString() : reason;
    return done;
}

} // namespace platform
