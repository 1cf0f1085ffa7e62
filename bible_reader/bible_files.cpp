/*
 * Reads a translation's book index and book text files from the program's folder as CP1252 bytes,
 * with FileProblem telling why a file gave nothing, and splits passage references into book,
 * chapter and verse parts. FindBook and LoadBooks both go through indexLines: FindBook turns a
 * typed name into its line position and chapter count, and LoadBooks builds the tree of books and
 * chapters. BookText keeps one book file as bytes plus the offset of every line start. Its Walk
 * hands paragraph marks and the verses a Selection accepts to a callback and writes the parsed
 * chapter and verse into the shared ReaderState.
 */
#include "bible_files.h"

#include "platform/cp1252.h"
#include "platform/doevents.h"
#include "platform/files.h"
#include "platform/numbers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <cstring>

namespace bible {

namespace {

constexpr QChar Blank = QLatin1Char(' ');

bool isDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// The whole-number value of a column or field: the leading number, rounded halves to even; 0 when
// it does not fit 16 bits.
qint16 wholeNumber16(QStringView text) {
    std::int16_t value = 0;
    // When ToInt16 fails the value is 0, so an index count such as "40000" gives LoadBooks a book
    // with no chapter nodes.
    if (!platform::ToInt16(platform::LeadingNumber(text), &value))
        return 0;
    return value;
}

// The position after the last blank (0 when none) when the reference ends in a digit, else -1:
// only then does the reference carry a chapter part.
qsizetype chapterPartStart(const QString &s) {
    // In "John 3:16" the last character is a digit and the last blank is at 4, giving 5. "1 John"
    // ends in a letter and "3" has no blank, so both give -1 and are read as a bare book name.
    if (s.isEmpty() || !isDigit(s.back()))
        return -1;
    const qsizetype p = s.lastIndexOf(Blank);
    return p < 0 ? -1 : p + 1;
}

QStringList indexLines(const QString &translation, FileProblem *problem) {
    const QString path = BookIndexPath(translation);
    // A missing index reads as "", which splits into one empty line that the next step drops, so
    // the result is an empty list.
    const QString text = ReadBibleFile(path, problem);
    QStringList lines = text.split(QLatin1Char('\n'));
    // A final line end closes the last line; it does not start an empty one.
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();
    bool anyText = false;
    for (QString &line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        anyText = anyText || !line.isEmpty();
    }
    // An index of line ends only lists no book either.
    if (!anyText && problem && *problem == FileProblem::None)
        *problem = FileProblem::Empty;
    return lines;
}

constexpr char PilcrowByte = char(0xB6);

// Keeps every byte that is neither a nor b; passing the same byte twice removes one value, as
// withoutCr does.
QByteArray removeAll(QByteArrayView line, char a, char b) {
    QByteArray out;
    out.reserve(line.size());
    for (char c : line)
        if (c != a && c != b)
            out.append(c);
    return out;
}

// The line with every CR removed. Most lines end in their only CR, which is cut off the view;
// only a CR elsewhere costs a copy (kept in `buffer`).
QByteArrayView withoutCr(QByteArrayView line, QByteArray &buffer) {
    // "abc\r" only shrinks the view, while "a\rb\r" is copied into `buffer` as "ab". A returned
    // view may point into `buffer`, so it must be used before the next call with the same buffer.
    if (line.endsWith('\r'))
        line.chop(1);
    if (!line.contains('\r'))
        return line;
    buffer = removeAll(line, '\r', '\r');
    return buffer;
}

// Up to n bytes from pos, like Mid: nothing past the end.
QByteArrayView part(QByteArrayView line, qsizetype pos, qsizetype n) {
    // On a 5-byte line, part(line, 4, 3) gives 1 byte and part(line, 8, n) gives an empty view;
    // Walk passes the line's size as n to mean the rest of the line.
    if (pos >= line.size())
        return QByteArrayView();
    return line.sliced(pos, std::min(n, line.size() - pos));
}

// The whole-number value of a column of a head line. The characters that make a number are all
// ASCII, so the bytes stand for themselves.
qint16 columnNumber(QByteArrayView column) {
    // At most three bytes are widened through uchar, so a byte of 0x80 or more becomes a unit from
    // U+0080 to U+00FF rather than a negative value.
    char16_t units[3] = {};
    const qsizetype n = std::min<qsizetype>(column.size(), 3);
    for (qsizetype k = 0; k < n; ++k)
        units[k] = char16_t(uchar(column[k]));
    return wholeNumber16(QStringView(units, n));
}

QString decodeTrimmed(QByteArrayView bytes) {
    qsizetype b = 0;
    qsizetype e = bytes.size();
    // Only spaces are stripped from both ends before decoding. An all-space line gives "", which
    // Walk takes as the end of a verse's continuation.
    while (b < e && bytes[b] == ' ')
        ++b;
    while (e > b && bytes[e - 1] == ' ')
        --e;
    return platform::decodeCp1252(bytes.data() + b, e - b);
}

} // namespace

QString BookIndexPath(const QString &translation) {
    // The empty path returned for a translation that fails IsBareFileName reaches ReadBibleBytes,
    // which reports it as Missing.
    if (!platform::IsBareFileName(translation))
        return QString();
    return platform::ProgramFolder() + QStringLiteral("/bible") + translation + QStringLiteral(".idx");
}

QString BookTextPath(const QString &translation, qint32 bookNumber) {
    if (!platform::IsBareFileName(translation))
        return QString();
    // The path has no extension: "kjv" and book 43 give "<program folder>/kjv/kjv43".
    return platform::ProgramFolder() + QLatin1Char('/') + translation + QLatin1Char('/') + translation +
           QString::number(bookNumber);
}

QString ReadBibleFile(const QString &path, FileProblem *problem) {
    return platform::decodeCp1252(ReadBibleBytes(path, problem));
}

QByteArray ReadBibleBytes(const QString &path, FileProblem *problem) {
    FileProblem found = FileProblem::None;
    QByteArray bytes;
    QFile f(path);
    // The order decides the problem. An empty path or anything that is not a plain file, a folder
    // of that name included, counts as Missing. An open or read error counts as Unreadable, and
    // only a clean read of zero bytes counts as Empty.
    if (path.isEmpty() || !QFileInfo(f).isFile()) {
        found = FileProblem::Missing;
    } else if (!f.open(QIODevice::ReadOnly)) {
        found = FileProblem::Unreadable;
    } else {
        bytes = f.readAll();
        if (f.error() != QFileDevice::NoError)
            found = FileProblem::Unreadable;
        else if (bytes.isEmpty())
            found = FileProblem::Empty;
    }
    // This is written on every call, so a caller's earlier value is replaced, with None after a
    // clean read.
    if (problem)
        *problem = found;
    return bytes;
}

QString TranslationName(const QString &translation) {
    if (translation == QLatin1String("kjv"))
        return QStringLiteral("King James Version");
    if (translation == QLatin1String("nasb"))
        return QStringLiteral("New American Standard");
    return translation.toUpper();
}

namespace {

QString problemWords(FileProblem problem) {
    switch (problem) {
    case FileProblem::Missing:
        return QStringLiteral("is missing");
    case FileProblem::Unreadable:
        return QStringLiteral("could not be read");
    case FileProblem::Empty:
        return QStringLiteral("is empty");
    case FileProblem::None:
        break;
    }
    return QString();
}

QString shownPath(const QString &path, const QString &fallback) {
    return QDir::toNativeSeparators(path.isEmpty() ? fallback : path);
}

} // namespace

QString IndexProblemMessage(const QString &translation, FileProblem problem) {
    if (problem == FileProblem::None)
        return QString();
    const QString path =
        shownPath(BookIndexPath(translation), QStringLiteral("bible") + translation + QStringLiteral(".idx"));
    return QStringLiteral("The %1 cannot be shown: its book index \"%2\" %3.")
        .arg(TranslationName(translation), path, problemWords(problem));
}

QString BookProblemMessage(const QString &translation, const QString &book, qint32 bookNumber,
                           FileProblem problem) {
    if (problem == FileProblem::None)
        return QString();
    const QString path =
        shownPath(BookTextPath(translation, bookNumber), translation + QString::number(bookNumber));
    return QStringLiteral("%1 cannot be shown in the %2: its text file \"%3\" %4.")
        .arg(book, TranslationName(translation), path, problemWords(problem));
}

QString NormaliseForParse(QStringView reference) {
    QString s = TrimBlanks(reference);
    // The order matters. "John  3 : 16" is trimmed and its double blank halved to "John 3 : 16";
    // then ": " gives "John 3 :16" and " :" gives "John 3:16".
    s.replace(QLatin1String("  "), QLatin1String(" "));
    s.replace(QLatin1String(": "), QLatin1String(":"));
    s.replace(QLatin1String(" :"), QLatin1String(":"));
    return s;
}

QString NormaliseReference(QStringView boxText) {
    QString s = TrimBlanks(boxText);
    if (!s.isEmpty())
        s[0] = s[0].toUpper();
    s.replace(QLatin1String("  "), QLatin1String(" "));
    return s;
}

QString GetBookName(const QString &reference) {
    const QString s = NormaliseForParse(reference);
    const qsizetype start = chapterPartStart(s);
    // start - 1 is the blank itself, so left() drops it: "John 3:16" gives start 5 and the book
    // "John".
    if (start > 0)
        return s.left(start - 1);
    return s;
}

ReferenceParts ParseReference(const QString &reference) {
    ReferenceParts parts;
    const QString s = NormaliseForParse(reference);
    const qsizetype start = chapterPartStart(s);
    if (start > 0) {
        const QStringView t = QStringView(s).mid(start);
        const qsizetype colon = t.indexOf(QLatin1Char(':'));
        if (colon < 0) {
            parts.chapter = t.toString();
        } else {
            parts.chapter = t.left(colon).toString();
            const QStringView rest = t.mid(colon + 1);
            // indexOf gives -1 when there is no second colon, and left(-1) keeps the whole view.
            // So "3:16" gives chapter "3" and verse "16", "3:16:2" gives verse "16", and "3:"
            // gives an empty verse.
            parts.verse = rest.left(rest.indexOf(QLatin1Char(':'))).toString();
        }
    }
    return parts;
}

namespace {

// The reference's chapter and verse as the comparison uses them; parsed once per walk.
struct Selection {
    ReferenceParts parts;
    double chapter = 0;
    double verse = 0;

    explicit Selection(const QString &reference) : parts(ParseReference(reference)) {
        chapter = platform::LeadingNumber(parts.chapter);
        verse = platform::LeadingNumber(parts.verse);
    }
    // An empty part selects every value: "John 3" selects all verses of chapter 3, and "John"
    // selects every head line.
    bool selects(qint16 c, qint16 v) const {
        if (!parts.chapter.isEmpty() && chapter != c)
            return false;
        if (!parts.verse.isEmpty() && verse != v)
            return false;
        return true;
    }
};

} // namespace

bool VerseMatches(ReaderState &state, const QString &reference, qint16 chapter, qint16 verse) {
    const Selection sel(reference);
    state.CurrentChapter = sel.parts.chapter;
    state.CurrentVerse = sel.parts.verse;
    return sel.selects(chapter, verse);
}

qint32 FindBook(ReaderState &state, QString &book, FileProblem *indexProblem) {
    book = book.toLower();
    qint32 result = 0;
    qint32 k = 0;
    for (const QString &line : indexLines(state.Translation, indexProblem)) {
        platform::DoEvents();
        // k counts every line, the empty ones too, so the result is the line's position in the
        // index. With the lines "Genesis|50", "" and "Exodus|40", Exodus is 3.
        ++k;
        // An empty line names no book.
        if (line.isEmpty())
            continue;
        const QStringList fields = line.split(QLatin1Char('|'));
        // Every matching line overwrites the result, so the last match in the index wins.
        if (fields.at(0).toLower().startsWith(book.toLower())) {
            book = fields.at(0);
            // A line without a count leaves no chapters to step through.
            state.ChapterCount = fields.value(1);
            result = k;
        }
    }
    return result;
}

std::vector<BookNode> LoadBooks(const QString &translation, FileProblem *indexProblem) {
    std::vector<BookNode> books;
    QSet<QString> keys;
    for (const QString &line : indexLines(translation, indexProblem)) {
        platform::DoEvents();
        const QStringList fields = line.split(QLatin1Char('|'));
        BookNode node;
        node.text = fields.at(0);
        node.key = node.text.toLower();
        // Tree keys are unique: a blank name or one taken already gives no second node.
        if (node.key.isEmpty() || keys.contains(node.key))
            continue;
        keys.insert(node.key);
        // Only a line of exactly two fields gets chapters. "John|21" gives 21 nodes, "john 1" to
        // "john 21", while "John|21|x" and "John" give none.
        if (fields.size() == 2) {
            const qint16 n = wholeNumber16(fields.at(1));
            for (qint32 c = 1; c <= n; ++c) {
                ChapterNode chapter;
                chapter.key = node.key + QLatin1Char(' ') + QString::number(c);
                chapter.text = QStringLiteral("Chapter ") + QString::number(c);
                node.chapters.push_back(std::move(chapter));
            }
        }
        books.push_back(std::move(node));
    }
    return books;
}

bool ExpandBookNode(const QString &nodeText, const QString &book) {
    return nodeText.toLower() == book.toLower();
}

BookText::BookText(const QString &wholeFile) : m_bytes(platform::encodeCp1252(wholeFile)) {
    cut();
}

BookText BookText::FromBytes(const QByteArray &wholeFile) {
    BookText book;
    book.m_bytes = wholeFile;
    book.cut();
    return book;
}

void BookText::cut() {
    m_starts.clear();
    m_starts.push_back(0);
    const char *data = m_bytes.constData();
    const qsizetype n = m_bytes.size();
    for (const char *p = data; (p = static_cast<const char *>(std::memchr(p, '\n', size_t(data + n - p))));
         ++p)
        m_starts.push_back(p - data + 1);
}

BookText BookText::Read(const QString &translation, qint32 bookNumber, FileProblem *problem) {
    return FromBytes(ReadBibleBytes(BookTextPath(translation, bookNumber), problem));
}

QByteArrayView BookText::rawLine(qint32 i) const {
    const qsizetype start = m_starts[size_t(i)];
    // The end is one short of the next start, leaving out the LF, and the last line runs to the
    // end of the bytes. i must lie in 0 to LastLine, because m_starts is indexed without a check.
    const qsizetype end = size_t(i) + 1 < m_starts.size() ? m_starts[size_t(i) + 1] - 1 : m_bytes.size();
    return QByteArrayView(m_bytes.constData() + start, end - start);
}

QString BookText::Line(qint32 i) const {
    QByteArray cleaned;
    const QByteArrayView line = withoutCr(rawLine(i), cleaned);
    return platform::decodeCp1252(line.data(), line.size());
}

void BookText::Walk(ReaderState &state, const QString &reference,
                    const std::function<void(const WalkItem &)> &onItem,
                    const std::function<void(qint32 line)> &onLine) const {
    const Selection sel(reference);
    // Every head line would set these to the same values; setting them once also covers a book
    // file without any head line, whose page must not keep the chapter of an earlier find.
    state.CurrentChapter = sel.parts.chapter;
    state.CurrentVerse = sel.parts.verse;

    const qint32 last = LastLine();
    QByteArray cleaned;
    QByteArray marksRemoved;
    for (qint32 i = 1; i <= last; ++i) {
        QByteArrayView line = withoutCr(rawLine(i), cleaned);
        // onLine is told of each line before that line is examined. It is not told of the lines
        // taken below as continuation, so its count jumps past them.
        if (onLine)
            onLine(i);
        const bool paragraph = line.contains(PilcrowByte);
        if (paragraph) {
            WalkItem mark;
            mark.kind = WalkItem::Paragraph;
            onItem(mark);
        }
        // The pilcrow and * bytes are removed before the columns are read, so they do not count
        // toward the chapter, verse and text positions.
        if (paragraph || line.contains('*')) {
            marksRemoved = removeAll(line, PilcrowByte, '*');
            line = marksRemoved;
        }
        // A line that is empty or starts with a blank is not a head line and is passed over.
        if (line.isEmpty() || line.front() == ' ')
            continue;
        // Bytes 0 to 2 hold the chapter, 4 to 6 the verse, and the text starts at 8: "3   16  For
        // God" gives chapter 3, verse 16 and the text "For God".
        const qint16 chapter = columnNumber(part(line, 0, 3));
        const qint16 verse = columnNumber(part(line, 4, 3));
        if (!sel.selects(chapter, verse))
            continue;
        WalkItem item;
        item.kind = WalkItem::Verse;
        item.chapter = chapter;
        item.verse = verse;
        item.text = decodeTrimmed(part(line, 8, line.size()));
        // The following lines, up to and including the first one that trims to "", become the
        // continuation and are skipped by the outer loop. They keep their pilcrow and * bytes and
        // give no paragraph item. item.text was decoded above, before `cleaned` is reused here.
        while (i < last) {
            ++i;
            platform::DoEvents();
            QString c = decodeTrimmed(withoutCr(rawLine(i), cleaned));
            const bool end = c.isEmpty();
            item.continuation.append(std::move(c));
            if (end)
                break;
        }
        onItem(item);
    }
}

} // namespace bible
