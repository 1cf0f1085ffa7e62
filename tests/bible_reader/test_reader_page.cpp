/*
 * Checks the Bible reader's lookup and page building against a fixture program folder. Find takes
 * a ReaderState and a typed reference. It updates the state's book, chapter, verse and chapter
 * count, and returns a FindResult: the normalised reference, the book number, the HTML page as a
 * string and as raw bytes, any problem or not-there message, and the chapter buttons. Tests that
 * call Find first build a ProgramFolderFixture, which supplies the page's background address and
 * the book files. FindCallbacks lets a test watch the lookup, the start of the page and each line
 * read, while ChapterButtonsFor and the settings helpers are checked on their own.
 */
#include "bible_fixture.h"
#include "bible_reader/reader_page.h"
#include "platform/settings.h"

#include <QSettings>
#include <QtTest>

using namespace bible;

namespace {

// Builds the fixed start that the expected verse pages are compared with, byte for byte, with CRLF
// line ends. The folder goes into the background address unencoded, so this matches the page only
// for folders with nothing to escape.
QByteArray header(const QString &folder) {
    return "<html><head><title>Bible Reader</title>\r\n"
           "<script language=\"JavaScript\">\r\n"
           "<!--\r\n"
           "document.oncontextmenu = function(){return false}\r\n"
           "//-->\r\n"
           "</script>\r\n"
           "</head>\r\n"
           "<body background=\"file://" +
           folder.toUtf8() +
           "/bg.jpg\">\r\n"
           "<font size=2 face=\"verdana\">\r\n";
}

// Expected chapter heading: an anchor named chapterN followed by the bold heading text. For
// chapter 3, n is "3", giving "<a name=chapter3>" and "Chapter 3".
QByteArray heading(int chapter) {
    const QByteArray n = QByteArray::number(chapter);
    return "<a name=chapter" + n + "><p><b><font face=\"Arial\" color=darkblue>Chapter " + n +
           "</font></b><p>\r\n";
}

} // namespace

class TestReaderPage : public QObject {
    Q_OBJECT
private slots:
    // A blank page keeps only the title, the background and the closing tags, without the script
    // and font lines that header() adds.
    void blankPage() {
        ProgramFolderFixture fx;
        const QByteArray expected = "<html><head><title>Bible Reader</title></head>\r\n"
                                    "<body background=\"file://" +
                                    fx.folder().toUtf8() +
                                    "/bg.jpg\">\r\n"
                                    "</body></html>\r\n";
        QCOMPARE(PageBytes(BlankPage(fx.folder())), expected);
    }

    void backgroundAddressIsEncoded_data() {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("address");
        // Each folder is paired with its percent-encoded file address; a blank in the folder
        // becomes %20.
        QTest::newRow("plain") << "/opt/qm"
                               << "file:///opt/qm/bg.jpg";
        QTest::newRow("blank") << "/opt/my bible"
                               << "file:///opt/my%20bible/bg.jpg";
        // A quote in the folder's name must not end the attribute and open new markup.
        QTest::newRow("quote") << "/opt/a\"><script>"
                               << "file:///opt/a%22%3E%3Cscript%3E/bg.jpg";
    }
    void backgroundAddressIsEncoded() {
        QFETCH(QString, folder);
        QFETCH(QString, address);
        QCOMPARE(BackgroundAddress(folder), address);
        // The same encoded address must appear verbatim in the blank page's background attribute,
        // so the HTML carries the escaped form.
        QVERIFY(BlankPage(folder).contains("background=\"" + address + "\">"));
    }

    void pageOfOneVerse() {
        ProgramFolderFixture fx;
        ReaderState state;
        // Lower-case input is still matched, and the reference comes back with its first letter in
        // upper case.
        const FindResult r = Find(state, "john 3:16");
        QVERIFY(r.found);
        QCOMPARE(r.reference, QString("John 3:16"));
        QCOMPARE(r.bookNumber, 6);
        QCOMPARE(state.CurrentBook, QString("John"));
        QCOMPARE(state.CurrentChapter, QString("3"));
        QCOMPARE(state.CurrentVerse, QString("16"));
        // The chapter count is kept as text in the state, like the chapter and the verse.
        QCOMPARE(state.ChapterCount, QString("4"));
        // Paragraph signs of unselected lines before and after, the heading, the verse with its
        // continuation and the empty line that closes it, the kjv verse end, the end without line end.
        const QByteArray expected =
            header(fx.folder()) + "<p><p><p>" + heading(3) +
            "<sup>16</sup>&nbsp;For God so loved the world, that he gave his only "
            "begotten Son, that whosoever believeth in him should not perish,\xB6 but "
            "have everlasting life.*  <p>\r\n"
            "<p></body></html>";
        // The page is returned both as bytes and as a string, and PageBytes turns the string back
        // into the same bytes, so both forms agree.
        QCOMPARE(r.pageBytes, expected);
        QCOMPARE(PageBytes(r.page), expected);
    }

    void pageOfAWholeBookHasOneHeadingPerChapter() {
        ProgramFolderFixture fx;
        ReaderState state;
        const FindResult r = Find(state, "John");
        QVERIFY(r.found);
        const QString page = r.page;
        // There are three headings, for chapters 2, 3 and 4 in file order, although the chapter
        // count is 4.
        QCOMPARE(page.count("<a name=chapter"), 3);
        QVERIFY(page.indexOf("chapter2>") < page.indexOf("chapter3>"));
        QVERIFY(page.indexOf("chapter3>") < page.indexOf("chapter4>"));
        // The last verse of the file has no continuation: its text, one blank, the verse end.
        QVERIFY(page.endsWith("<sup>2</sup>&nbsp;(Though Jesus himself baptized not, but his disciples,) "
                              "<p>\r\n</body></html>"));
        // A verse closed by an empty line: its text, two blanks, the verse end.
        QVERIFY(page.contains("to condemn the world;  <p>\r\n"));
        // A whole-book find leaves no current chapter, and with no chapter both chapter buttons
        // are off.
        QCOMPARE(state.CurrentChapter, QString());
        QVERIFY(!r.buttons.prevEnabled && !r.buttons.nextEnabled);
    }

    // In this translation verses run on: each ends with three blanks and no paragraph tag, and
    // only one paragraph sign comes before the heading.
    void nasbVersesRunOn() {
        ProgramFolderFixture fx;
        ReaderState state;
        state.Translation = "nasb";
        const FindResult r = Find(state, "John 3");
        QVERIFY(r.found);
        const QByteArray expected =
            header(fx.folder()) + "<p>" + heading(3) +
            "<sup>16</sup>&nbsp;\x93"
            "For God so loved the world, that He gave His only "
            "begotten Son.\x94   "
            "<sup>17</sup>&nbsp;For God did not send the Son into the world to judge the "
            "world.   </body></html>";
        QCOMPARE(r.pageBytes, expected);
    }

    // A book missing from the index still stores the typed name, lower case as typed, as the
    // current book, but chapter and count keep their old values. lookedUp reports book 0, and the
    // page is never started.
    void notFoundChangesOnlyTheBook() {
        ProgramFolderFixture fx;
        ReaderState state;
        state.CurrentChapter = "3";
        state.ChapterCount = "21";
        bool lookedUp = false, started = false;
        FindCallbacks cb;
        cb.lookedUp = [&](qint32 n) {
            lookedUp = true;
            QCOMPARE(n, 0);
        };
        cb.pageStarted = [&](qint32) { started = true; };
        // Leading blanks are dropped from the reference, and only its first letter is raised, so
        // "jonh" becomes "Jonh".
        const FindResult r = Find(state, "  jonh 3:16", cb);
        QVERIFY(!r.found);
        QVERIFY(lookedUp && !started);
        QCOMPARE(r.reference, QString("Jonh 3:16"));
        QCOMPARE(state.CurrentBook, QString("jonh"));
        QCOMPARE(state.CurrentChapter, QString("3"));
        QCOMPARE(state.ChapterCount, QString("21"));
        QVERIFY(r.page.isEmpty());
    }

    void referenceNormalisation_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("reference");
        QTest::addColumn<bool>("found");
        QTest::newRow("leading blanks, lower case") << "   john 3"
                                                    << "John 3" << true;
        // A run of three blanks shrinks to two, and the shortened reference still finds the book.
        QTest::newRow("three blanks keep two") << "john   3"
                                               << "John  3" << true;
        // Only the first character is upper-cased, so a leading digit leaves the whole reference
        // exactly as typed.
        QTest::newRow("numbered book stays") << "1 john 2"
                                             << "1 john 2" << true;
        // A book name of several words is found with only its first letter changed.
        QTest::newRow("tree key of a book") << "song of solomon"
                                            << "Song of solomon" << true;
        // Blanks only: the empty name matches the first book.
        QTest::newRow("blanks only") << "   "
                                     << "" << true;
        // A reference whose last character is not a digit finds no book.
        QTest::newRow("no digit at the end") << "John 3a"
                                             << "John 3a" << false;
    }
    void referenceNormalisation() {
        QFETCH(QString, typed);
        QFETCH(QString, reference);
        QFETCH(bool, found);
        ProgramFolderFixture fx;
        ReaderState state;
        const FindResult r = Find(state, typed);
        QCOMPARE(r.reference, reference);
        // Most books of the fixture have no text file: only the lookup is looked at here.
        QCOMPARE(r.bookNumber != 0, found);
    }

    // The page depends only on the normalised reference, so both spellings give the same page.
    void threeBlanksShowTheSamePage() {
        ProgramFolderFixture fx;
        ReaderState a, b;
        QCOMPARE(Find(a, "john   3").page, Find(b, "John 3").page);
    }

    // A book whose text file is missing, or a translation without an index, makes no page; the
    // problem names the file, and nothing is created.
    void missingFilesMakeNoPage_data() {
        QTest::addColumn<QString>("translation");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<qint32>("bookNumber");
        QTest::addColumn<QString>("problemEnd");
        // Blanks alone select book 1, whose text file the fixture does not have.
        QTest::newRow("book file missing") << "kjv"
                                           << "  " << 1 << "/kjv/kjv1\" is missing.";
        // Without an index no book is looked up at all, so the book number stays 0.
        QTest::newRow("no index") << "web"
                                  << "John 3" << 0 << "/bibleweb.idx\" is missing.";
    }
    void missingFilesMakeNoPage() {
        QFETCH(QString, translation);
        QFETCH(QString, typed);
        QFETCH(qint32, bookNumber);
        QFETCH(QString, problemEnd);
        ProgramFolderFixture fx;
        ReaderState state;
        state.Translation = translation;
        bool started = false;
        FindCallbacks cb;
        cb.pageStarted = [&](qint32) { started = true; };
        const FindResult r = Find(state, typed, cb);
        QVERIFY(!r.found);
        QVERIFY(!started);
        QCOMPARE(r.bookNumber, bookNumber);
        // The problem ends with the missing path in the platform's separators, so the expected end
        // is converted the same way before comparing.
        QVERIFY2(r.problem.endsWith(QDir::toNativeSeparators(problemEnd)), qPrintable(r.problem));
        QVERIFY(r.page.isEmpty());
        // Reporting a missing file must not create that file or the index.
        QVERIFY(!QFileInfo::exists(fx.folder() + "/kjv/kjv1"));
        QVERIFY(!QFileInfo::exists(fx.folder() + "/bibleweb.idx"));
    }

    // A book that is simply not in the index is no problem of the files.
    void unknownBookIsNoFileProblem() {
        ProgramFolderFixture fx;
        ReaderState state;
        const FindResult r = Find(state, "Jonh 3");
        QVERIFY(!r.found);
        QCOMPARE(r.problem, QString());
    }

    // A chapter or verse the book does not have still makes its (empty) page, and is named.
    void chapterOrVerseNotThere_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("chapterMissing");
        QTest::newRow("chapter beyond the count") << "John 9"
                                                  << "John has 4 chapters." << true;
        QTest::newRow("chapter 0") << "John 0"
                                   << "John has 4 chapters." << true;
        // A chapter typed as a fraction counts as missing and gets the same chapter-count message.
        QTest::newRow("chapter as a fraction") << "John 2.5"
                                               << "John has 4 chapters." << true;
        QTest::newRow("verse beyond the chapter") << "John 3:99"
                                                  << "John 3 has 4 verses." << false;
        QTest::newRow("verse of a missing chapter") << "John 9:1"
                                                    << "John has 4 chapters." << true;
        // The leading zero still selects chapter 2. Verse 0 is out of range, so the message names
        // chapter 2 and its 2 verses.
        QTest::newRow("verse 0, chapter as typed") << "John 02:0"
                                                   << "John 2 has 2 verses." << false;
        // With no count in the index, the verse check still works from the chapter found in the
        // book file.
        QTest::newRow("index without a count, chapter in the file") << "Jude 1:9"
                                                                    << "Jude 1 has 2 verses." << false;
        QTest::newRow("verse that is there") << "John 3:16"
                                             << "" << false;
        QTest::newRow("chapter that is there") << "John 4"
                                               << "" << false;
        QTest::newRow("whole book") << "John"
                                    << "" << false;
        // A chapter with two dots is not reported as missing, and the page still has verses.
        QTest::newRow("two dots in the chapter") << "John 3..5"
                                                 << "" << false;
    }
    void chapterOrVerseNotThere() {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(bool, chapterMissing);
        ProgramFolderFixture fx;
        ReaderState state;
        const FindResult r = Find(state, typed);
        QVERIFY(r.found);
        QCOMPARE(r.notThere, message);
        QCOMPARE(r.chapterMissing, chapterMissing);
        // A page holds verse numbers exactly when nothing is named missing; an out-of-range
        // chapter or verse still gives a page, but one without <sup> numbers.
        QCOMPARE(r.page.contains("<sup>"), message.isEmpty());
    }

    // A count of 1 takes the singular noun, and every other count shown takes the plural.
    void countsInTheSingular() {
        QCOMPARE(ChaptersMessage("Obadiah", 1), QString("Obadiah has 1 chapter."));
        QCOMPARE(VersesMessage("Jude", 1, 1), QString("Jude 1 has 1 verse."));
        QCOMPARE(VersesMessage("John", 21, 25), QString("John 21 has 25 verses."));
    }

    // Events are recorded in call order.
    void callbacksFollowTheFind() {
        ProgramFolderFixture fx;
        ReaderState state;
        QStringList events;
        FindCallbacks cb;
        cb.lookedUp = [&](qint32 n) { events << QString("book %1 %2").arg(n).arg(state.CurrentBook); };
        cb.pageStarted = [&](qint32 last) { events << QString("start %1").arg(last); };
        int lines = 0, lastLine = 0;
        cb.lineLooked = [&](qint32 line) {
            ++lines;
            lastLine = line;
        };
        Find(state, "Jude 1:2", cb);
        // First comes the lookup with book 9, when the state's book is already Jude. Then comes
        // the page start with 6, which is also the last line number lineLooked reports.
        QCOMPARE(events, QStringList({"book 9 Jude", "start 6"}));
        QCOMPARE(lastLine, 6);
        QVERIFY(lines > 0);
    }

    void chapterButtons_data() {
        QTest::addColumn<QString>("chapter");
        QTest::addColumn<QString>("count");
        QTest::addColumn<QString>("prev");
        QTest::addColumn<QString>("next");
        QTest::newRow("middle") << "3"
                                << "21"
                                << "John 2"
                                << "John 4";
        QTest::newRow("first chapter") << "1"
                                       << "21"
                                       << ""
                                       << "John 2";
        QTest::newRow("last chapter") << "21"
                                      << "21"
                                      << "John 20"
                                      << "";
        QTest::newRow("whole book") << ""
                                    << "21"
                                    << ""
                                    << "";
        // The chapter is read as a number, so "03" gives the same neighbours as 3.
        QTest::newRow("leading zero") << "03"
                                      << "21"
                                      << "John 2"
                                      << "John 4";
        // Without a count there is no last chapter to compare with, so Next stays off while
        // Previous works.
        QTest::newRow("no count") << "3"
                                  << ""
                                  << "John 2"
                                  << "";
        // A chapter past the 16-bit range turns both buttons off.
        QTest::newRow("beyond 16 bits") << "99999"
                                        << "21"
                                        << ""
                                        << "";
        QTest::newRow("only chapter") << "1"
                                      << "1"
                                      << ""
                                      << "";
    }
    void chapterButtons() {
        QFETCH(QString, chapter);
        QFETCH(QString, count);
        QFETCH(QString, prev);
        QFETCH(QString, next);
        ReaderState state;
        state.CurrentBook = "John";
        state.CurrentChapter = chapter;
        state.ChapterCount = count;
        const ChapterButtons b = ChapterButtonsFor(state);
        // Each button is enabled exactly when it has a tooltip, which is the reference it would
        // open.
        QCOMPARE(b.prevEnabled, !prev.isEmpty());
        QCOMPARE(b.prevToolTip, prev);
        QCOMPARE(b.nextEnabled, !next.isEmpty());
        QCOMPARE(b.nextToolTip, next);
    }

    void findButtonsOnTheFirstStart() {
        ProgramFolderFixture fx;
        ReaderState state;
        // The stored search on a first start defaults to John 3:16, which is found and sets the
        // buttons to chapters 2 and 4.
        const FindResult r = Find(state, LoadSearchSetting());
        QCOMPARE(r.reference, QString("John 3:16"));
        QCOMPARE(r.buttons.prevToolTip, QString("John 2"));
        QCOMPARE(r.buttons.nextToolTip, QString("John 4"));
    }

    void findWanted_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("wanted");
        // Find is wanted from two characters on, and blanks count, so two blanks are enough.
        QTest::newRow("empty") << "" << false;
        QTest::newRow("one character") << "J" << false;
        QTest::newRow("two blanks") << "  " << true;
        QTest::newRow("reference") << "Jn" << true;
    }
    void findWanted() {
        QFETCH(QString, text);
        QFETCH(bool, wanted);
        QCOMPARE(FindWanted(text), wanted);
    }

    void settings() {
        // The defaults are read before anything is saved, so this expects no stored values at the
        // start.
        QCOMPARE(LoadTranslationSetting(), QString("kjv"));
        QCOMPARE(LoadSearchSetting(), QString("John 3:16"));
        QVERIFY(SaveTranslationSetting("nasb"));
        QVERIFY(SaveSearchSetting("  John 4 "));
        QCOMPARE(LoadTranslationSetting(), QString("nasb"));
        QCOMPARE(LoadSearchSetting(), QString("John 4"));
        // The store keeps the value as saved, blanks included; the trimming seen above happens on
        // load.
        QCOMPARE(platform::GetSetting("Quillmarsden", "biblereader", "search"), QString("  John 4 "));
        // Saving an empty search stores it, and loading then gives an empty string rather than the
        // default.
        QVERIFY(SaveSearchSetting(""));
        QCOMPARE(LoadSearchSetting(), QString());
    }
};

// Runs without a GUI application, since nothing here shows a window.
QTEST_GUILESS_MAIN(TestReaderPage)
#include "test_reader_page.moc"
