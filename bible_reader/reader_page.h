#pragma once

#include "bible_reader/bible_files.h"
#include "bible_reader/cstringbuilder.h"

#include <QByteArray>
#include <QString>

#include <functional>

// The reader page (HTML in Windows-1252), the find that makes it, the chapter buttons and the
// reader's settings.
namespace bible {

// The address of "bg.jpg" in the program's folder, as the page's body background.
QString BackgroundAddress(const QString &programFolder);

// The page shown while the window loads; every line ends with CR LF.
QString BlankPage(const QString &programFolder);

// Builds the page of a find piece by piece in one CStringBuilder.
class ReaderPageBuilder {
public:
    // nasb verses run on with a blank; every other translation ends a verse with "<p>" CR LF.
    ReaderPageBuilder(const QString &translation, const QString &programFolder);

    void AppendHeader();
    void AppendParagraph();
    // The chapter heading when the verse's chapter differs from the last heading's, then the verse
    // and the verse end.
    void AppendVerse(const WalkItem &verse);
    void Append(const WalkItem &item);
    // Appends the end (no line end) and returns the whole page.
    QString Finish();

private:
    CStringBuilder m_buffer;
    bool m_nasb = false;
    QString m_background;
    qint32 m_headingChapter = 0;
};

// The page of a book text for a reference, from the header to the end.
QString BuildReaderPage(const BookText &book, ReaderState &state, const QString &reference,
                        const std::function<void(qint32 line)> &onLine = {});

// The page as written to the temporary file.
QByteArray PageBytes(const QString &page);

// The state of "Previous chapter" and "Next chapter" after a page is shown.
struct ChapterButtons {
    bool prevEnabled = false;
    QString prevToolTip;
    bool nextEnabled = false;
    QString nextToolTip;
};
ChapterButtons ChapterButtonsFor(const ReaderState &state);

// A find needs at least two characters in the reference box; shorter ones change nothing.
bool FindWanted(const QString &boxText);

// What the window is told while a find runs, in this order.
struct FindCallbacks {
    // After FindBook, found or not: expand the tree node of state.CurrentBook.
    std::function<void(qint32 bookNumber)> lookedUp;
    // The book file has been read; lastLine is the progress bar's maximum. Busy pointer, caption.
    std::function<void(qint32 lastLine)> pageStarted;
    // Each line the walk looks at (the progress bar's value).
    std::function<void(qint32 line)> lineLooked;
};

struct FindResult {
    // False when no page was made: no book matched, or the translation's files gave no text.
    bool found = false;
    // When the files gave no text: what the status line says (which translation, which file).
    // Empty when the book is simply not in the index.
    QString problem;
    // The normalised reference: the box's text, and the "search" value when found.
    QString reference;
    qint32 bookNumber = 0;
    QString page;         // the page text
    QByteArray pageBytes; // the same in Windows-1252
    ChapterButtons buttons;
    // The page holds no verse because the reference names a chapter the book does not have
    // ("John has 21 chapters.") or a verse its chapter does not have ("John 21 has 25 verses.").
    QString notThere;
    // The chapter is neither in the index's count for the book nor in its file: no notes belong
    // to it.
    bool chapterMissing = false;
};

// The status line's word for a reference that selects no verse of a book that was found:
// "John has 21 chapters." for a chapter the book does not have, "John 21 has 25 verses." for a
// verse its chapter does not have (a count of one is said in the singular).
QString ChaptersMessage(const QString &book, qint32 chapterCount);
QString VersesMessage(const QString &book, qint32 chapter, qint32 verseCount);
// Whether the chapter part as typed ("" for a whole book) names a chapter from 1 to the index's
// count for the book.
bool ChapterExists(const QString &chapter, const QString &chapterCount);

// Steps 3 to 15 of the find, from the box's text to the page: normalise, GetBookName, FindBook,
// read the book, walk it into the page. Writes no file and no setting. A missing or empty index or
// book file ends it without a page, with the problem named.
FindResult Find(ReaderState &state, const QString &boxText, const FindCallbacks &callbacks = {});

// The settings of section "biblereader".
QString LoadTranslationSetting(); // default "kjv"
bool SaveTranslationSetting(const QString &translation);
QString LoadSearchSetting(); // default "John 3:16", blanks trimmed
bool SaveSearchSetting(const QString &reference);

} // namespace bible
