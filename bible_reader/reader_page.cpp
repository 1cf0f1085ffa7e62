/*
 * Turns a reference typed in the reader's box into an HTML page of verses, plus the state shown
 * around it. Find resolves the book through FindBook, reads its BookText and walks it into a
 * ReaderPageBuilder, which collects header, chapter headings and verses in one CStringBuilder and
 * needs AppendHeader first and Finish last. The finished page is converted to single bytes by
 * PageBytes, the chapter buttons are derived from the state as the walk leaves it, and a page with
 * no verse is explained through ChaptersMessage or VersesMessage. The remaining functions read and
 * write the reader's two settings in one section.
 */
#include "reader_page.h"

#include "platform/cp1252.h"
#include "platform/files.h"
#include "platform/numbers.h"
#include "platform/settings.h"

#include <QUrl>

#include <cmath>

namespace bible {

namespace {

// The section every Load and Save function below reads or writes.
const QString Section = QStringLiteral("biblereader");

// A count or chapter as the lookup reads it; 0 where it is no whole number within 32 bits.
qint32 wholeNumber(const QString &text) {
    // The leading value is floored before the 32-bit check, so a leading value of 12.7 gives 12; a
    // value outside 32 bits fails the check and gives 0.
    std::int32_t n = 0;
    return platform::ToInt32(std::floor(platform::LeadingNumber(text)), &n) ? n : 0;
}

} // namespace

QString BackgroundAddress(const QString &programFolder) {
    // Percent-encoded, so that a folder name holding a quote or a blank cannot end the attribute.
    return QString::fromLatin1(QUrl::fromLocalFile(programFolder + QStringLiteral("/bg.jpg")).toEncoded());
}

QString BlankPage(const QString &programFolder) {
    CStringBuilder page;
    page.Append(QLatin1String("<html><head><title>Bible Reader</title></head>\r\n"));
    page.Append(QLatin1String("<body background=\""))
        .Append(BackgroundAddress(programFolder))
        .Append(QLatin1String("\">\r\n"));
    page.Append(QLatin1String("</body></html>\r\n"));
    return page.ToString();
}

// The comparison is exact, so only the lower-case name "nasb" selects run-on verses; "NASB" ends
// each verse with a paragraph.
ReaderPageBuilder::ReaderPageBuilder(const QString &translation, const QString &programFolder)
    : m_nasb(translation == QLatin1String("nasb")), m_background(BackgroundAddress(programFolder)) {}

// Must run before any Append. The script returns false from the context-menu handler, so the page
// shows no context menu.
void ReaderPageBuilder::AppendHeader() {
    m_buffer.Append(QLatin1String("<html><head><title>Bible Reader</title>\r\n"));
    m_buffer.Append(QLatin1String("<script language=\"JavaScript\">\r\n"));
    m_buffer.Append(QLatin1String("<!--\r\n"));
    m_buffer.Append(QLatin1String("document.oncontextmenu = function(){return false}\r\n"));
    m_buffer.Append(QLatin1String("//-->\r\n"));
    m_buffer.Append(QLatin1String("</script>\r\n"));
    m_buffer.Append(QLatin1String("</head>\r\n"));
    m_buffer.Append(QLatin1String("<body background=\""))
        .Append(m_background)
        .Append(QLatin1String("\">\r\n"));
    m_buffer.Append(QLatin1String("<font size=2 face=\"verdana\">\r\n"));
}

void ReaderPageBuilder::AppendParagraph() {
    m_buffer.Append(QLatin1String("<p>"));
}

void ReaderPageBuilder::AppendVerse(const WalkItem &verse) {
    // m_headingChapter starts at 0, so the first verse of a page always gets a heading, and a walk
    // over chapters 3 and 4 gets one heading at the first verse of each.
    if (verse.chapter != m_headingChapter) {
        m_headingChapter = verse.chapter;
        const QString number = QString::number(verse.chapter);
        m_buffer.Append(QLatin1String("<a name=chapter"))
            .Append(number)
            .Append(QLatin1String("><p><b><font face=\"Arial\" color=darkblue>Chapter "))
            .Append(number)
            .Append(QLatin1String("</font></b><p>\r\n"));
    }
    m_buffer.Append(QLatin1String("<sup>"))
        .Append(QString::number(verse.verse))
        .Append(QLatin1String("</sup>&nbsp;"))
        .Append(verse.text)
        .Append(QLatin1String(" "));
    // Each continuation line gets a trailing blank, so lines join as one run of text.
    for (const QString &line : verse.continuation)
        m_buffer.Append(line).Append(QLatin1String(" "));
    m_buffer.Append(m_nasb ? QLatin1String(" ") : QLatin1String("<p>\r\n"));
}

void ReaderPageBuilder::Append(const WalkItem &item) {
    // Any item that is not a Paragraph is appended as a verse.
    if (item.kind == WalkItem::Paragraph)
        AppendParagraph();
    else
        AppendVerse(item);
}

QString ReaderPageBuilder::Finish() {
    m_buffer.Append(QLatin1String("</body></html>"));
    return m_buffer.ToString();
}

// The same page Find builds, without counting verses or checking the result; onLine is passed
// straight to the walk.
QString BuildReaderPage(const BookText &book, ReaderState &state, const QString &reference,
                        const std::function<void(qint32 line)> &onLine) {
    ReaderPageBuilder builder(state.Translation, platform::ProgramFolder());
    builder.AppendHeader();
    book.Walk(
        state, reference, [&builder](const WalkItem &item) { builder.Append(item); }, onLine);
    return builder.Finish();
}

QByteArray PageBytes(const QString &page) {
    // Pages are nearly all ASCII: those characters are copied straight, the rest go through the
    // code page.
    QByteArray out(page.size(), Qt::Uninitialized);
    char *dst = out.data();
    const QChar *src = page.constData();
    for (qsizetype i = 0, n = page.size(); i < n; ++i) {
        const char16_t u = src[i].unicode();
        if (u < 0x80) {
            dst[i] = char(u);
        } else {
            const int code = platform::cp1252Code(QChar(u));
            dst[i] = char(code < 0 ? '?' : code);
        }
    }
    return out;
}

// An empty chapter means a whole book, so both buttons stay off. For chapter "3" of a count "21"
// in John, the tooltips are "John 2" and "John 4"; at chapter 21 only Previous is enabled.
ChapterButtons ChapterButtonsFor(const ReaderState &state) {
    ChapterButtons buttons;
    if (state.CurrentChapter.isEmpty())
        return buttons;
    std::int16_t c = 0;
    // A chapter beyond 16 bits leads nowhere.
    if (!platform::ToInt16(platform::LeadingNumber(state.CurrentChapter), &c))
        return buttons;
    if (c > 1) {
        buttons.prevEnabled = true;
        buttons.prevToolTip = state.CurrentBook + QLatin1Char(' ') + QString::number(c - 1);
    }
    if (c < platform::LeadingNumber(state.ChapterCount)) {
        buttons.nextEnabled = true;
        buttons.nextToolTip = state.CurrentBook + QLatin1Char(' ') + QString::number(c + 1);
    }
    return buttons;
}

bool FindWanted(const QString &boxText) {
    return boxText.size() >= 2;
}

FindResult Find(ReaderState &state, const QString &boxText, const FindCallbacks &callbacks) {
    FindResult result;
    result.reference = NormaliseReference(boxText);
    state.CurrentBook = GetBookName(result.reference);
    FileProblem indexProblem = FileProblem::None;
    result.bookNumber = FindBook(state, state.CurrentBook, &indexProblem);
    // Called before any problem check, so the tree node is expanded even when the index could not
    // be read.
    if (callbacks.lookedUp)
        callbacks.lookedUp(result.bookNumber);
    if (indexProblem != FileProblem::None) {
        result.problem = IndexProblemMessage(state.Translation, indexProblem);
        return result;
    }
    // A book number of 0 is a book not in the index: found stays false and problem stays empty.
    if (result.bookNumber == 0)
        return result;

    FileProblem bookProblem = FileProblem::None;
    const BookText book = BookText::Read(state.Translation, result.bookNumber, &bookProblem);
    if (bookProblem != FileProblem::None) {
        result.problem =
            BookProblemMessage(state.Translation, state.CurrentBook, result.bookNumber, bookProblem);
        return result;
    }
    ReaderPageBuilder builder(state.Translation, platform::ProgramFolder());
    builder.AppendHeader();
    // Called only after the book file was read, with the progress bar's maximum, before the walk
    // reports lines.
    if (callbacks.pageStarted)
        callbacks.pageStarted(book.LastLine());
    qint32 verses = 0;
    book.Walk(
        state, result.reference,
        [&builder, &verses](const WalkItem &item) {
            if (item.kind == WalkItem::Verse)
                ++verses;
            builder.Append(item);
        },
        callbacks.lineLooked);
    result.found = true;
    result.page = builder.Finish();
    result.pageBytes = PageBytes(result.page);
    result.buttons = ChapterButtonsFor(state);

    // An empty page alone would look like an empty chapter: a typo such as "John 33" is named.
    if (verses == 0 && !state.CurrentChapter.isEmpty()) {
        // Comparing the raw value with its floored whole number keeps a chapter such as "3.5"
        // (value 3.5, whole 3) from being recounted as chapter 3.
        const double chapterValue = platform::LeadingNumber(state.CurrentChapter);
        const qint32 chapter = wholeNumber(state.CurrentChapter);
        // The verses the chapter's own page shows; none when the reference names no verse, since
        // the walk above then was the chapter's own.
        qint32 inChapter = 0;
        if (!state.CurrentVerse.isEmpty() && chapter >= 1 && chapterValue == chapter) {
            // The count walks a copy, so the state the buttons were taken from and the caller
            // receives is left as the first walk set it.
            ReaderState counting = state;
            book.Walk(counting, state.CurrentBook + QLatin1Char(' ') + QString::number(chapter),
                      [&inChapter](const WalkItem &item) {
                          if (item.kind == WalkItem::Verse)
                              ++inChapter;
                      });
        }
        // For "John 33" with a count of "21" the chapter shows no verses and fails ChapterExists,
        // so the message is "John has 21 chapters." and no notes belong to it.
        if (inChapter == 0 && !ChapterExists(state.CurrentChapter, state.ChapterCount)) {
            result.chapterMissing = true;
            result.notThere = ChaptersMessage(state.CurrentBook, wholeNumber(state.ChapterCount));
        } else if (!state.CurrentVerse.isEmpty()) {
            result.notThere = VersesMessage(state.CurrentBook, chapter, inChapter);
        }
    }
    return result;
}

QString ChaptersMessage(const QString &book, qint32 chapterCount) {
    return QStringLiteral("%1 has %2 %3.")
        .arg(book)
        .arg(chapterCount)
        .arg(chapterCount == 1 ? QStringLiteral("chapter") : QStringLiteral("chapters"));
}

QString VersesMessage(const QString &book, qint32 chapter, qint32 verseCount) {
    return QStringLiteral("%1 %2 has %3 %4.")
        .arg(book)
        .arg(chapter)
        .arg(verseCount)
        .arg(verseCount == 1 ? QStringLiteral("verse") : QStringLiteral("verses"));
}

// An empty chapter is a whole book and always exists. With a count of "21", "22", "0" and "2.5"
// all fail: the value must be a whole number from 1 to the count.
bool ChapterExists(const QString &chapter, const QString &chapterCount) {
    if (chapter.isEmpty())
        return true;
    const double c = platform::LeadingNumber(chapter);
    return c >= 1 && c == std::floor(c) && c <= platform::LeadingNumber(chapterCount);
}

QString LoadTranslationSetting() {
    return platform::GetSetting(platform::appName(), Section, QStringLiteral("translation"),
                                QStringLiteral("kjv"));
}

bool SaveTranslationSetting(const QString &translation) {
    return platform::SaveSetting(platform::appName(), Section, QStringLiteral("translation"), translation);
}

QString LoadSearchSetting() {
    return TrimBlanks(platform::GetSetting(platform::appName(), Section, QStringLiteral("search"),
                                           QStringLiteral("John 3:16")));
}

// Saved as given; LoadSearchSetting trims the blanks when it is read back.
bool SaveSearchSetting(const QString &reference) {
    return platform::SaveSetting(platform::appName(), Section, QStringLiteral("search"), reference);
}

} // namespace bible
