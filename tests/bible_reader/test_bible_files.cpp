/*
 * Tests the reference parsing and the book-file reading of the bible namespace. GetBookName,
 * VerseMatches and ExpandBookNode are checked as plain functions on strings. FindBook, LoadBooks,
 * BookText::Read and the path helpers read a translation's index and per-book text files, so each
 * test that touches files first builds a ProgramFolderFixture; its constructor points
 * SetProgramFolder at a fresh copy of the fixture folder, and its destructor resets it when the
 * test function ends. Walk reports a book's lines as WalkItems, and walkOf flattens them to
 * strings so a whole walk can be compared as one list.
 */
#include "bible_fixture.h"
#include "bible_reader/bible_files.h"

#include <QtTest>

using namespace bible;

namespace {

// A walk as text: "P" for a paragraph mark, "c:v text" and "+ line" for each continuation line.
QStringList walkOf(const BookText &book, const QString &reference, ReaderState *state = nullptr,
                   QList<int> *lines = nullptr) {
    // Walk always needs a ReaderState to write the parsed chapter and verse into, so a local one
    // is used when the caller does not want to inspect it afterwards.
    ReaderState local;
    ReaderState &s = state ? *state : local;
    QStringList out;
    // Walk takes two callbacks: the first gets each item it produces, the second the number of
    // each line it looks at; walkReportsEveryLineLookedAt shows these numbers start at 1.
    book.Walk(
        s, reference,
        [&out](const WalkItem &item) {
            // Paragraph items carry no verse, so they are recorded as a bare "P" and the
            // chapter:verse formatting is skipped.
            if (item.kind == WalkItem::Paragraph) {
                out << "P";
                return;
            }
            // The numbers come from the item, not the raw line: Jude's first line reads "001:001
            // Jude, ..." but is recorded as "1:1 Jude, ..." (see crLfReadsLikeLf).
            out << QString("%1:%2 %3").arg(item.chapter).arg(item.verse).arg(item.text);
            // An empty continuation line still gives an entry, the bare "+ " that ends most verses
            // in the expected lists.
            for (const QString &c : item.continuation)
                out << "+ " + c;
        },
        [lines](qint32 line) {
            // A null list means the caller does not collect line numbers.
            if (lines)
                lines->append(line);
        });
    return out;
}

} // namespace

class TestBibleFiles : public QObject {
    Q_OBJECT
private slots:
    // The rows show the book is what is left after dropping a trailing chapter or chapter:verse
    // group, but only when the trimmed reference ends in a digit.
    void getBookName_data() {
        QTest::addColumn<QString>("reference");
        QTest::addColumn<QString>("book");
        QTest::newRow("verse") << "John 3:16"
                               << "John";
        QTest::newRow("blank after colon") << "John 3: 16"
                                           << "John";
        QTest::newRow("blank before colon") << "John 3 :16"
                                            << "John";
        QTest::newRow("numbered book with chapter") << "1 John 2"
                                                    << "1 John";
        QTest::newRow("numbered book alone") << "1 John"
                                             << "1 John";
        QTest::newRow("blanks in the name") << "Song of Solomon 2:4"
                                            << "Song of Solomon";
        // "John 3a" does not end in a digit, so the whole reference, chapter text included, is
        // taken as the book.
        QTest::newRow("last character no digit") << "John 3a"
                                                 << "John 3a";
        QTest::newRow("blanks only") << "   "
                                     << "";
        QTest::newRow("surrounding blanks") << "  John 3  "
                                            << "John";
        // Doubled blanks before the chapter still leave "John" with no trailing blank.
        QTest::newRow("two blanks halved") << "John  3"
                                           << "John";
    }
    void getBookName() {
        QFETCH(QString, reference);
        QFETCH(QString, book);
        QCOMPARE(GetBookName(reference), book);
    }

    // VerseMatches both answers whether chapter:verse lies in the reference and stores the chapter
    // and verse it parsed, as typed text, into the state.
    void verseMatches_data() {
        QTest::addColumn<QString>("reference");
        QTest::addColumn<int>("chapter");
        QTest::addColumn<int>("verse");
        QTest::addColumn<bool>("matches");
        QTest::addColumn<QString>("currentChapter");
        QTest::addColumn<QString>("currentVerse");
        QTest::newRow("the verse") << "John 3:16" << 3 << 16 << true << "3"
                                   << "16";
        QTest::newRow("another verse") << "John 3:16" << 3 << 17 << false << "3"
                                       << "16";
        QTest::newRow("another chapter") << "John 3:16" << 4 << 16 << false << "3"
                                         << "16";
        QTest::newRow("chapter, any verse") << "John 3" << 3 << 1 << true << "3"
                                            << "";
        QTest::newRow("chapter, other chapter") << "John 3" << 4 << 1 << false << "3"
                                                << "";
        // A book alone clears both stored pieces and matches every chapter and verse, here 9:9.
        QTest::newRow("book selects all") << "John" << 9 << 9 << true << ""
                                          << "";
        QTest::newRow("blank after colon") << "John 3: 16" << 3 << 16 << true << "3"
                                           << "16";
        QTest::newRow("blank before colon") << "John 3 :16" << 3 << 16 << true << "3"
                                            << "16";
        QTest::newRow("two blanks") << "John  3" << 3 << 5 << true << "3"
                                    << "";
        // With no final digit the whole reference is the book, so nothing is stored and any verse
        // matches.
        QTest::newRow("no digit at the end is all book") << "John 3a" << 4 << 1 << true << ""
                                                         << "";
        // "03" is stored exactly as typed, yet it still selects chapter 3, so the comparison is
        // numeric.
        QTest::newRow("leading zero kept as typed") << "John 03" << 3 << 1 << true << "03"
                                                    << "";
        QTest::newRow("further pieces ignored") << "John 3:16:99" << 3 << 16 << true << "3"
                                                << "16";
        QTest::newRow("numbered book") << "1 John 2" << 2 << 1 << true << "2"
                                       << "";
        QTest::newRow("numbered book alone") << "1 John" << 5 << 5 << true << ""
                                             << "";
        // 99999 lies beyond the 16-bit range of the chapter argument; it is stored as text but
        // selects no chapter.
        QTest::newRow("huge chapter selects nothing") << "John 99999" << 3 << 1 << false << "99999"
                                                      << "";
    }
    void verseMatches() {
        QFETCH(QString, reference);
        QFETCH(int, chapter);
        QFETCH(int, verse);
        QFETCH(bool, matches);
        QFETCH(QString, currentChapter);
        QFETCH(QString, currentVerse);
        // Seeding "old" proves VerseMatches overwrites both fields even when the parsed piece is
        // empty.
        ReaderState state;
        state.CurrentChapter = "old";
        state.CurrentVerse = "old";
        QCOMPARE(VerseMatches(state, reference, qint16(chapter), qint16(verse)), matches);
        QCOMPARE(state.CurrentChapter, currentChapter);
        QCOMPARE(state.CurrentVerse, currentVerse);
    }

    // FindBook returns the book's number in index order (0 when not found), rewrites the typed
    // name to the index spelling or to lower case, and sets ChapterCount from the index.
    void findBook_data() {
        QTest::addColumn<QString>("translation");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("book");
        QTest::addColumn<QString>("chapterCount");
        // "jo" begins Joshua, Job, Joel, Jonah and John; the first in index order, Joshua at
        // number 2, is taken.
        QTest::newRow("jo takes the first and keeps it") << "kjv"
                                                         << "jo" << 2 << "Joshua"
                                                         << "24";
        // The typed name has to begin the index name, so "john" finds John at 6 and never "1 John"
        // at 7.
        QTest::newRow("john is not 1 John") << "kjv"
                                            << "john" << 6 << "John"
                                            << "4";
        QTest::newRow("capitals do not matter") << "kjv"
                                                << "JOHN" << 6 << "John"
                                                << "4";
        QTest::newRow("index spelling returned") << "kjv"
                                                 << "1 john" << 7 << "1 John"
                                                 << "5";
        QTest::newRow("empty name is the first book") << "kjv"
                                                      << "" << 1 << "Genesis"
                                                      << "2";
        QTest::newRow("prefix with blanks") << "kjv"
                                            << "song" << 8 << "Song of Solomon"
                                            << "8";
        // Jude's index line has no count, so ChapterCount is emptied rather than left at "99".
        QTest::newRow("line without a count") << "kjv"
                                              << "jude" << 9 << "Jude"
                                              << "";
        QTest::newRow("line of three fields") << "kjv"
                                              << "psalms" << 10 << "Psalms"
                                              << "150";
        // A miss returns 0, lower-cases the typed name and leaves ChapterCount untouched at "99".
        QTest::newRow("unknown stays lower-cased") << "kjv"
                                                   << "Jonh" << 0 << "jonh"
                                                   << "99";
        QTest::newRow("CR LF index") << "nasb"
                                     << "john" << 6 << "John"
                                     << "4";
        QTest::newRow("missing index finds nothing") << "web"
                                                     << "john" << 0 << "john"
                                                     << "99";
        // Even though a kjv folder exists, a translation that climbs out of the program folder
        // finds nothing.
        QTest::newRow("translation leading out finds nothing") << "../kjv"
                                                               << "john" << 0 << "john"
                                                               << "99";
    }
    void findBook() {
        QFETCH(QString, translation);
        QFETCH(QString, typed);
        QFETCH(int, number);
        QFETCH(QString, book);
        QFETCH(QString, chapterCount);
        ProgramFolderFixture fx;
        ReaderState state;
        state.Translation = translation;
        // "99" is a marker: it survives only when FindBook does not set a count.
        state.ChapterCount = "99";
        state.CurrentBook = typed;
        // The rewritten name is read back from state.CurrentBook, the same field handed in as the
        // name.
        QCOMPARE(FindBook(state, state.CurrentBook), number);
        QCOMPARE(state.CurrentBook, book);
        QCOMPARE(state.ChapterCount, chapterCount);
    }

    // A Bible file that gives no text says why, and nothing is ever written into the program's
    // folder (it may be read-only, and an empty file would hide the problem at every start).
    void filesThatGiveNoText_data() {
        QTest::addColumn<QString>("translation");
        // Book 0 selects the translation's index path instead of a book text file.
        QTest::addColumn<int>("book");           // 0: the index
        // "missing" is a marker meaning no file is written; any other value, empty included, is
        // written to the path first.
        QTest::addColumn<QByteArray>("content"); // written first unless "missing"
        QTest::addColumn<int>("problem");
        const QByteArray missing("missing");
        QTest::newRow("index missing") << "web" << 0 << missing << int(FileProblem::Missing);
        QTest::newRow("index empty") << "web" << 0 << QByteArray() << int(FileProblem::Empty);
        QTest::newRow("index of line ends only")
            << "web" << 0 << QByteArray("\r\n\r\n") << int(FileProblem::Empty);
        // kjv's index comes with the fixture, so nothing is written and no problem is expected.
        QTest::newRow("index present") << "kjv" << 0 << missing << int(FileProblem::None);
        QTest::newRow("book file missing") << "kjv" << 42 << missing << int(FileProblem::Missing);
        QTest::newRow("book file empty") << "kjv" << 42 << QByteArray() << int(FileProblem::Empty);
        // The web translation has no folder, so a book file for it cannot be found.
        QTest::newRow("no folder for the translation") << "web" << 1 << missing << int(FileProblem::Missing);
        QTest::newRow("translation leading out") << "../kjv" << 0 << missing << int(FileProblem::Missing);
    }
    void filesThatGiveNoText() {
        QFETCH(QString, translation);
        QFETCH(int, book);
        QFETCH(QByteArray, content);
        QFETCH(int, problem);
        ProgramFolderFixture fx;
        const QString path = book == 0 ? BookIndexPath(translation) : BookTextPath(translation, book);
        // Writing kjv42 adds a third file to the kjv folder, which is why the final check expects
        // 3 for that row.
        if (content != "missing") {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(content);
        }
        // Top-level entries are recorded before loading and compared afterwards, so any file the
        // loaders create there fails the test.
        const QStringList before = QDir(fx.folder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        FileProblem found = FileProblem::None;
        if (book == 0) {
            // LoadBooks gives no books exactly when it reports a problem.
            const std::vector<BookNode> books = LoadBooks(translation, &found);
            QCOMPARE(books.empty(), problem != int(FileProblem::None));
            ReaderState state;
            state.Translation = translation;
            QString name = "john";
            FileProblem again = FileProblem::None;
            // FindBook reads the same index and must report the same problem through its own
            // out-argument.
            FindBook(state, name, &again);
            QCOMPARE(int(again), problem);
        } else {
            // A book file that cannot be read gives a text with no lines and a walk with no items.
            const BookText text = BookText::Read(translation, book, &found);
            QCOMPARE(text.LastLine(), 0);
            QVERIFY(walkOf(text, "John").isEmpty());
        }
        QCOMPARE(int(found), problem);
        QCOMPARE(QDir(fx.folder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
        // After loading, a file exists only if the test wrote it or the fixture supplied it; a
        // missing file is never created empty.
        QCOMPARE(QFileInfo::exists(path), content != "missing" || problem == int(FileProblem::None));
        // The expression reads as (content != "missing" && book) ? 3 : 2: the fixture's kjv folder
        // holds two files, and only a written book file adds one.
        QCOMPARE(QDir(fx.folder() + "/kjv").entryList(QDir::Files).size(),
                 content != "missing" && book ? 3 : 2);
    }

    // The status line names the translation or the book, and the file.
    void problemMessages() {
        ProgramFolderFixture fx;
        // The folder is shown in native form, and the file name is appended to it, as in the
        // message.
        const QString folder = QDir::toNativeSeparators(fx.folder());
        QCOMPARE(IndexProblemMessage("nasb", FileProblem::Missing),
                 "The New American Standard cannot be shown: its book index \"" + folder +
                     "/biblenasb.idx\" is missing.");
        QCOMPARE(IndexProblemMessage("kjv", FileProblem::Empty),
                 "The King James Version cannot be shown: its book index \"" + folder +
                     "/biblekjv.idx\" is empty.");
        QCOMPARE(BookProblemMessage("kjv", "John", 43, FileProblem::Missing),
                 "John cannot be shown in the King James Version: its text file \"" + folder +
                     "/kjv/kjv43\" is missing.");
        // No problem gives an empty message rather than a sentence.
        QCOMPARE(IndexProblemMessage("kjv", FileProblem::None), QString());
    }

    void translationCannotLeaveTheProgramFolder() {
        ProgramFolderFixture fx;
        QVERIFY(LoadBooks("../escape").empty());
        // A translation holding a slash gives an empty path, so no file can be opened outside its
        // folder.
        QCOMPARE(BookTextPath("a/b", 1), QString());
        QCOMPARE(BookTextPath("kjv", 43), fx.folder() + "/kjv/kjv43");
        QCOMPARE(BookIndexPath("nasb"), fx.folder() + "/biblenasb.idx");
        // The fixture root, one level above the program folder, must stay free of files after the
        // "../escape" attempt.
        QCOMPARE(QDir(fx.root()).entryList(QDir::Files), QStringList());
    }

    // Keys are the lower-cased names in index order; text keeps the index spelling; chapter nodes
    // are keyed "<book key> <n>" and captioned "Chapter <n>".
    void loadBooks() {
        ProgramFolderFixture fx;
        const std::vector<BookNode> books = LoadBooks("kjv");
        QStringList keys;
        for (const BookNode &b : books)
            keys << b.key;
        QCOMPARE(keys, QStringList({"genesis", "joshua", "job", "joel", "jonah", "john", "1 john",
                                    "song of solomon", "jude", "psalms"}));
        // Index 5 is the sixth entry, John, whose four chapters match the count "4" FindBook
        // reports.
        const BookNode &john = books[5];
        QCOMPARE(john.text, QString("John"));
        QCOMPARE(john.image, QString("folder"));
        QCOMPARE(john.selectedImage, QString("openfolder"));
        QCOMPARE(int(john.chapters.size()), 4);
        QCOMPARE(john.chapters[2].key, QString("john 3"));
        QCOMPARE(john.chapters[2].text, QString("Chapter 3"));
        QCOMPARE(john.chapters[2].image, QString("book"));
        QCOMPARE(books[6].chapters[0].key, QString("1 john 1"));
        QVERIFY(books[8].chapters.empty()); // Jude: no "|"
        QVERIFY(books[9].chapters.empty()); // Psalms: three fields
        // The CR LF index gives the same tree.
        const std::vector<BookNode> nasb = LoadBooks("nasb");
        QCOMPARE(int(nasb.size()), 10);
        QCOMPARE(int(nasb[5].chapters.size()), 4);
        QCOMPARE(nasb[5].text, QString("John"));
    }

    // The dup index holds duplicate and malformed lines that must be dropped while the remaining
    // books keep their order.
    void loadBooksKeepsKeysUnique() {
        ProgramFolderFixture fx;
        const std::vector<BookNode> books = LoadBooks("dup");
        QStringList seen;
        for (const BookNode &b : books)
            seen << QString("%1/%2").arg(b.text).arg(b.chapters.size());
        // The empty line, the second GENESIS and the nameless line give no node; counts that are
        // no number or beyond 16 bits give no chapters.
        QCOMPARE(seen, QStringList({"Genesis/2", "Exodus/0", "Leviticus/0"}));
    }

    // ExpandBookNode is true only when the node caption is the book name, ignoring case; chapter
    // captions and other books stay collapsed.
    void expandBookNode_data() {
        QTest::addColumn<QString>("nodeText");
        QTest::addColumn<QString>("book");
        QTest::addColumn<bool>("expanded");
        QTest::newRow("the book") << "John"
                                  << "john" << true;
        // "1 John" merely contains "john", which is not enough to expand it.
        QTest::newRow("other book") << "1 John"
                                    << "john" << false;
        QTest::newRow("chapter node") << "Chapter 3"
                                      << "john" << false;
        QTest::newRow("capitals ignored") << "Song of Solomon"
                                          << "SONG OF SOLOMON" << true;
        QTest::newRow("unknown collapses") << "John"
                                           << "jonh" << false;
    }
    void expandBookNode() {
        QFETCH(QString, nodeText);
        QFETCH(QString, book);
        QFETCH(bool, expanded);
        QCOMPARE(ExpandBookNode(nodeText, book), expanded);
    }

    // Each expected list follows the book file in order: selected verses appear with their
    // continuations, while unselected verses leave only their paragraph marks.
    void walk_data() {
        QTest::addColumn<QString>("reference");
        QTest::addColumn<QStringList>("items");
        const QString rabbi =
            "+ and said unto him, \u00B6Rabbi, we know that thou art a teacher come from God:*";
        const QString v316 = "3:16 For God so loved the world, that he gave his only begotten Son,";
        const QString c316 =
            "+ that whosoever believeth in him should not perish,\u00B6 but have everlasting life.*";
        // The first line has the shape of 3:16 but is never read; the paragraph sign in 3:2's
        // or 3:16 continuation marks a paragraph only while that verse is not selected.
        QTest::newRow("one verse") << "John 3:16" << QStringList{"P", "P", "P", v316, c316, "+ ", "P"};
        QTest::newRow("chapter")
            << "John 3"
            << QStringList{"P",
                           "P",
                           "3:1 There was a man of the Pharisees, named Nicodemus, a ruler of the Jews:",
                           "+ ",
                           "3:2 The same came to Jesus by night,",
                           rabbi,
                           "+ ",
                           v316,
                           c316,
                           "+ ",
                           "3:17 For God sent not his Son into the world to condemn the world;",
                           "+ ",
                           "P"};
        // 4:2 is the file's last verse, so it has no continuation line and no trailing "+ " entry.
        QTest::newRow("last line of the file has no continuation")
            << "John 4" << QStringList{"P",  "P",
                                       "P",  "P",
                                       "P",  "4:1 When therefore the Lord knew",
                                       "+ ", "4:2 (Though Jesus himself baptized not, but his disciples,)"};
        // A reference that selects no verse still yields the paragraph marks of the verses it
        // passes.
        QTest::newRow("no such verse") << "John 3:5" << QStringList{"P", "P", "P", "P", "P"};
    }
    void walk() {
        QFETCH(QString, reference);
        QFETCH(QStringList, items);
        ProgramFolderFixture fx;
        // Book 6 of kjv is John, the sixth node LoadBooks builds.
        QCOMPARE(walkOf(BookText::Read("kjv", 6), reference), items);
    }

    void walkReportsEveryLineLookedAt() {
        ProgramFolderFixture fx;
        const BookText book = BookText::Read("kjv", 6);
        QCOMPARE(book.LastLine(), 18);
        QList<int> lines;
        ReaderState state;
        walkOf(book, "John 3:16", &state, &lines);
        // Lines 12 and 13 are the continuation of 3:16 and are taken, not looked at.
        QList<int> expected;
        for (int i = 1; i <= 18; ++i)
            if (i != 12 && i != 13)
                expected << i;
        QCOMPARE(lines, expected);
        QCOMPARE(state.CurrentChapter, QString("3"));
        QCOMPARE(state.CurrentVerse, QString("16"));
    }

    void crLfReadsLikeLf() {
        ProgramFolderFixture fx;
        // kjv9, Jude, is stored with CR LF; an LF copy built through the string constructor must
        // walk identically.
        const BookText crlf = BookText::Read("kjv", 9);
        QFile f(fx.folder() + "/kjv/kjv9");
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        QVERIFY(bytes.contains("\r\n"));
        const BookText lf(QString::fromLatin1(QByteArray(bytes).replace("\r\n", "\n")));
        const QStringList expected{"1:1 Jude, the servant of Jesus Christ,", "+ and brother of James,", "+ ",
                                   "1:2 Mercy unto you, and peace, and love, be multiplied.", "+ "};
        QCOMPARE(walkOf(crlf, "Jude 1"), expected);
        QCOMPARE(walkOf(lf, "Jude 1"), expected);
        // Line(1) gives the raw line, zero-padded numbers included, without the carriage return.
        QCOMPARE(crlf.Line(1), QString("001:001 Jude, the servant of Jesus Christ,"));
    }

    void walkWithoutHeadLinesStillTakesTheReference() {
        // A book file without verses must not leave the chapter of an earlier find behind.
        ReaderState state;
        state.CurrentChapter = "7";
        state.CurrentVerse = "2";
        const BookText empty(QString{});
        // An empty book gives no items, yet the reference is still parsed: chapter "1" is stored
        // and the verse cleared.
        QVERIFY(walkOf(empty, "Jude 1", &state).isEmpty());
        QCOMPARE(state.CurrentChapter, QString("1"));
        QCOMPARE(state.CurrentVerse, QString());
    }
};

// The tests use no widgets, so no GUI application is needed.
QTEST_GUILESS_MAIN(TestBibleFiles)
#include "test_bible_files.moc"
