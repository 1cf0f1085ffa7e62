#include "platform/store/ini_format.h"

#include <QStringDecoder>

#include <cstring>

namespace platform::store {

namespace {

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
            // A backslash that ends the file escapes nothing, and the blanks before it stay, as
            // they do before one that continues the line.
            if (i >= bytes.size()) {
                keep = out.size();
                break;
            }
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

// The line's bytes before its comment.
QByteArrayView content(const Line &line) {
    const QByteArrayView raw(line.raw);
    return line.comment < 0 ? raw : raw.first(line.comment);
}

QString entryValue(const Line &line) {
    return unescapedValue(content(line).sliced(line.valueStart));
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

bool isInSection(const QString &key, const QString &section) {
    return section.isEmpty() || key == section ||
           (key.size() > section.size() && key.startsWith(section) &&
            key.at(section.size()) == QLatin1Char('/'));
}

// The line break to put after a line that ended the file without one, now that another line
// follows it, chosen so that the line keeps its meaning and swallows nothing of the next one.
QByteArray breakAfterLastLine(const Line &line, Ending newline) {
    const QByteArrayView bytes = endingBytes(newline);
    // A comment ends at the line break, whatever it ends in.
    if (line.comment >= 0)
        return bytes.toByteArray();
    const QByteArray &raw = line.raw;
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

// Where the line that starts at `pos` ends, its comment aside: a backslash at the end of a line
// continues the line on the next one; CR LF and LF CR count as one line break.
qsizetype continuedLineEnd(const QByteArray &data, qsizetype pos) {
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
    return end;
}

// Where the comment of the line from `start` to `*end` starts, -1 when it has none. A ";" outside
// quotes starts one wherever it stands, after a key or a value as at the start of a line, and a
// backslash escapes the byte after it, a quote or a ";" too. The comment ends at the next line
// break, a backslash before it or not: `*end` is moved there.
qsizetype commentStart(const QByteArray &data, qsizetype start, qsizetype *end) {
    bool inQuotes = false;
    for (qsizetype i = start; i < *end; ++i) {
        const char c = data.at(i);
        if (c == '\\') {
            // The escaped byte is passed over; the second half of an escaped CR LF is passed over
            // as any other byte is.
            ++i;
        } else if (c == '"') {
            inQuotes = !inQuotes;
        } else if (c == ';' && !inQuotes) {
            qsizetype e = i;
            while (e < *end && !isLineBreak(data.at(e)))
                ++e;
            *end = e;
            return i;
        }
    }
    return -1;
}

} // namespace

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
        const qsizetype start = pos;
        qsizetype end = continuedLineEnd(data, start);
        qsizetype comment = -1;
        if (std::memchr(data.constData() + start, ';', size_t(end - start)))
            comment = commentStart(data, start, &end);
        Line line;
        line.raw = data.sliced(start, end - start);
        line.comment = comment < 0 ? -1 : comment - start;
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

        const QByteArrayView text = trimmedView(content(line));
        if (text.isEmpty() || text[0] == '#') {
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
        } else if (const qsizetype eq = content(line).indexOf('='); eq > 0) {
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

QString storedValue(const IniFile &ini, const QString &key) {
    const qsizetype at = findEntry(ini.lines, key);
    return at >= 0 ? entryValue(ini.lines.at(at)) : QString();
}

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
        // A comment after the value was written there by hand: it stays, and so do the blanks
        // that set it apart.
        QByteArray comment;
        if (line.comment >= 0) {
            qsizetype kept = line.comment;
            while (kept > line.valueStart && isBlank(line.raw.at(kept - 1)))
                --kept;
            comment = line.raw.sliced(kept);
            line.comment -= kept;
        }
        line.raw.truncate(line.valueStart);
        appendEscapedValue(value, line.raw);
        if (line.comment >= 0) {
            line.comment += line.raw.size();
            line.raw += comment;
        }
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

bool removeSection(IniFile &ini, const QString &section) {
    QList<Line> &lines = ini.lines;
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
            out += breakAfterLastLine(line, ini.newline);
    }
    return out;
}

} // namespace platform::store
