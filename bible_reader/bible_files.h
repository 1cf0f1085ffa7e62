#pragma once

#include "platform/text.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QtGlobal>

#include <functional>
#include <vector>

// The Bible files of a translation in the program's folder, the passage reference, the book
// lookup, the tree of books and the walk through a book file. Nothing here touches a widget.
namespace bible {

// The members of the reader window that the lookup reads and writes (all texts, as the window
// keeps them). A fresh state has the translation "kjv" and everything else empty.
struct ReaderState {
    QString Translation = QStringLiteral("kjv");
    QString CurrentBook;    // the book of the passage; the index spelling after a successful FindBook
    QString CurrentChapter; // the chapter part of the reference as typed, "" for none
    QString CurrentVerse;   // the verse part of the reference as typed, "" for none
    QString ChapterCount;   // field 2 of the index line FindBook took last
};

// "bible<code>.idx" and "<code>/<code><n>" in the program's folder. Empty when the code could lead
// out of the program's folder (a separator, ":" or ".."): such a translation has no files.
QString BookIndexPath(const QString &translation);
QString BookTextPath(const QString &translation, qint32 bookNumber);

// Why a Bible file gave no text. A missing file is never created: an installed program's folder
// is often read-only, and an empty file there would hide the problem at every later start.
enum class FileProblem { None, Missing, Unreadable, Empty };

// Reads a Bible file whole as 8-bit text (ReadBibleBytes: its bytes). A file that is missing or
// cannot be read reads as empty, so every lookup on it finds nothing; `problem` says which.
QString ReadBibleFile(const QString &path, FileProblem *problem = nullptr);
QByteArray ReadBibleBytes(const QString &path, FileProblem *problem = nullptr);

// "King James Version" for "kjv", "New American Standard" for "nasb", else the code in capitals.
QString TranslationName(const QString &translation);
// The status line's report of a translation whose index gives no books, and of a book whose text
// file gives no text: which translation or book, and which file.
QString IndexProblemMessage(const QString &translation, FileProblem problem);
QString BookProblemMessage(const QString &translation, const QString &book, qint32 bookNumber,
                           FileProblem problem);

// Leading and trailing blanks removed (blanks only, not tabs or line ends).
using platform::TrimBlanks;
// Trimmed, double blanks halved in one pass, ": " and " :" closed up (steps shared by the lookup).
QString NormaliseForParse(QStringView reference);
// The find's normalisation of the reference box: trimmed, first character upper-cased, double
// blanks halved in one left-to-right pass.
QString NormaliseReference(QStringView boxText);

// The book part of a reference: "John 3:16" gives "John", "1 John" gives "1 John".
QString GetBookName(const QString &reference);

// The chapter and verse parts of a reference as typed ("" when absent).
struct ReferenceParts {
    QString chapter;
    QString verse;
};
ReferenceParts ParseReference(const QString &reference);

// Whether the reference selects the verse of one head line; sets CurrentChapter and CurrentVerse.
bool VerseMatches(ReaderState &state, const QString &reference, qint16 chapter, qint16 verse);

// The book number of the name, 0 when no index line matches. The name is lower-cased, then
// rewritten to the index spelling of every line whose lower-cased name begins with it, so later
// lines must begin with the whole latest match. Sets state.ChapterCount on every match. Yields to
// the event loop once per index line.
// `indexProblem` tells why the index gave no lines.
qint32 FindBook(ReaderState &state, QString &book, FileProblem *indexProblem = nullptr);

// The tree of books of a translation, as data: one node per index line, chapter nodes only for
// lines of exactly two fields.
struct ChapterNode {
    QString key;  // "john 3"
    QString text; // "Chapter 3"
    QString image = QStringLiteral("book");
};
struct BookNode {
    QString key;  // the name lower-cased
    QString text; // the name as the index writes it
    QString image = QStringLiteral("folder");
    QString selectedImage = QStringLiteral("openfolder");
    std::vector<ChapterNode> chapters;
};
// Empty index lines and names already taken (once lower-cased) give no node, so keys stay unique.
std::vector<BookNode> LoadBooks(const QString &translation, FileProblem *indexProblem = nullptr);

// The ExpandBookNode rule: a node is expanded exactly when its text, lower-cased, equals the book
// lower-cased (chapter nodes never match).
bool ExpandBookNode(const QString &nodeText, const QString &book);

// One item of the walk through a book file: a paragraph mark, or a verse the reference selects.
struct WalkItem {
    enum Kind { Paragraph, Verse };
    Kind kind = Paragraph;
    qint16 chapter = 0;
    qint16 verse = 0;
    QString text;             // the verse text from column 9, trimmed
    QStringList continuation; // the following lines trimmed, up to and including the empty one
};

// A book file cut into lines at LF (lines counted from 0; line 0 is never looked at). The file is
// kept as its 8-bit bytes; only the pieces that reach a verse are decoded.
class BookText {
public:
    BookText() = default;
    explicit BookText(const QString &wholeFile);
    static BookText FromBytes(const QByteArray &wholeFile);
    static BookText Read(const QString &translation, qint32 bookNumber, FileProblem *problem = nullptr);

    // The number of the last line (U): the progress bar's maximum.
    qint32 LastLine() const { return qint32(m_starts.size()) - 1; }
    // Line i with every CR removed.
    QString Line(qint32 i) const;

    // Delivers the paragraph marks and the selected verses in file order, and reports the number
    // of every line it looks at. Calls VerseMatches (through the state) for every head line.
    void Walk(ReaderState &state, const QString &reference,
              const std::function<void(const WalkItem &)> &onItem,
              const std::function<void(qint32 line)> &onLine = {}) const;

private:
    QByteArrayView rawLine(qint32 i) const;
    void cut();

    QByteArray m_bytes;
    std::vector<qsizetype> m_starts; // where each line starts in m_bytes
};

} // namespace bible
