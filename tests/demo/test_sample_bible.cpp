// The converted King James text as the Bible reader reads it: the whole canon by its index and
// book files, and a few known verses through the find.

#include "bible_reader/bible_files.h"
#include "bible_reader/reader_page.h"
#include "platform/files.h"

#include <QDir>
#include <QFile>
#include <QtTest>

// Every test reads the same converted "kjv" text, and initTestCase decides whether there is any; a
// skip there skips every test of the class.
class TestSampleBible : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void indexListsTheCanon();
    void bookFilesHoldTheWholeText();
    void knownVerses_data();
    void knownVerses();
};

void TestSampleBible::initTestCase() {
    if (qEnvironmentVariable("QM_CONTENT_DIR").isEmpty())
        QSKIP("QM_CONTENT_DIR is not set: the sample content has not been made");
    // QM_BINARY_DIR must expand to a string literal, since it is joined to "/app" at compile time,
    // so the folder is the build's whatever the working folder is.
    const QString program = QStringLiteral(QM_BINARY_DIR "/app");
    // Without the converted text there is nothing to check.
    if (!QFile::exists(program + QStringLiteral("/biblekjv.idx")))
        QSKIP("the King James files have not been made in the build's app folder");
    // The program folder is set only after its index was found, so each test reads the files that
    // check saw.
    platform::SetProgramFolder(program);
}

void TestSampleBible::indexListsTheCanon() {
    const std::vector<bible::BookNode> books = bible::LoadBooks(QStringLiteral("kjv"));
    // 66 books and 1189 chapters make the whole Protestant canon; a book or chapter lost in
    // conversion changes one of the counts.
    QCOMPARE(books.size(), std::size_t(66));
    int chapters = 0;
    for (const bible::BookNode &book : books)
        chapters += int(book.chapters.size());
    QCOMPARE(chapters, 1189);
    // Indexes start at 0: books[8] is the ninth book, books[18] is Psalms with its 150 chapters,
    // and chapters[118] is Psalm 119.
    QCOMPARE(books[0].text, QStringLiteral("Genesis"));
    QCOMPARE(books[8].text, QStringLiteral("1 Samuel"));
    QCOMPARE(books[21].text, QStringLiteral("Song of Solomon"));
    QCOMPARE(books[65].text, QStringLiteral("Revelation"));
    QCOMPARE(books[18].chapters.size(), std::size_t(150));
    QCOMPARE(books[18].chapters[118].key, QStringLiteral("psalms 119"));
}

// Walking every book whole must meet every verse once, in order, and every paragraph sign.
void TestSampleBible::bookFilesHoldTheWholeText() {
    const std::vector<bible::BookNode> books = bible::LoadBooks(QStringLiteral("kjv"));
    QCOMPARE(books.size(), std::size_t(66));
    int verses = 0, paragraphs = 0;
    // Books are numbered from 1 for BookText::Read but indexed from 0 in the vector, hence n - 1.
    for (qint32 n = 1; n <= 66; ++n) {
        const QString name = books[std::size_t(n - 1)].text;
        const bible::BookText text = bible::BookText::Read(QStringLiteral("kjv"), n);
        QCOMPARE(text.Line(0), name); // the first line names the book
        bible::ReaderState state;
        qint16 lastChapter = 0, lastVerse = 0;
        bool inOrder = true;
        // Walk reports paragraph signs as items of their own, which are only counted and take no
        // part in the order check.
        text.Walk(state, name, [&](const bible::WalkItem &item) {
            if (item.kind == bible::WalkItem::Paragraph) {
                ++paragraphs;
                return;
            }
            ++verses;
            // A verse either follows the one before in the same chapter or opens the next chapter
            // at verse 1. Starting from 0:0, Genesis 1:1 passes by the second rule; after 1:31
            // both 1:32 and 2:1 pass, but 1:33 or 3:1 would not.
            const bool next = (item.chapter == lastChapter && item.verse == lastVerse + 1) ||
                              (item.chapter == lastChapter + 1 && item.verse == 1);
            // Once any verse fails, inOrder stays false, so the book is reported once, by name. A
            // verse must also have text and no paragraph sign (0xB6) left in it.
            inOrder = inOrder && next && !item.text.isEmpty() && !item.text.contains(QChar(0xB6));
            lastChapter = item.chapter;
            lastVerse = item.verse;
        });
        QVERIFY2(inOrder, qPrintable(name));
        // The last chapter walked must equal the index's chapter count, which ties each book file
        // to the index.
        QCOMPARE(int(lastChapter), int(books[std::size_t(n - 1)].chapters.size()));
    }
    // 31102 is the verse count of the King James Bible.
    QCOMPARE(verses, 31102);
    QCOMPARE(paragraphs, 2970);
}

// The book number is the book's place in the canon, counted from 1: Genesis 1, Psalms 19, John 43,
// Acts 44, 1 John 62.
void TestSampleBible::knownVerses_data() {
    QTest::addColumn<QString>("reference");
    QTest::addColumn<int>("bookNumber");
    QTest::addColumn<QString>("verse");
    // Verses that run onto continuation lines come back as one text with single blanks.
    QTest::newRow("John 3:16")
        << "John 3:16" << 43
        << "<sup>16</sup>&nbsp;For God so loved the world, that he gave his only begotten Son, that "
           "whosoever believeth in him should not perish, but have everlasting life.";
    QTest::newRow("Genesis 1:1")
        << "Genesis 1:1" << 1 << "<sup>1</sup>&nbsp;In the beginning God created the heaven and the earth.";
    // The expected text follows the verse number directly, so nothing may come between them.
    QTest::newRow("Psalm 119:1, no letter title")
        << "Psalm 119:1" << 19
        << "<sup>1</sup>&nbsp;Blessed are the undefiled in the way, who walk in the "
           "law of the LORD.";
    // The psalm's title is read as the start of verse 1, after its number. Only that start is
    // compared, because the check uses contains.
    QTest::newRow("superscription before verse 1") << "Psalms 3:1" << 19
                                                   << "<sup>1</sup>&nbsp;A Psalm of David, when he fled from "
                                                      "Absalom his son. LORD, how are they increased";
    // Only the verse's end is checked: the apostrophe must arrive as U+2019.
    QTest::newRow("Windows-1252 apostrophe")
        << "Acts 16:26" << 44 << QString::fromUtf8("every one\u2019s bands were loosed.");
    QTest::newRow("book with a number")
        << "1 John 4:8" << 62 << "<sup>8</sup>&nbsp;He that loveth not knoweth not God; for God is love.";
}

void TestSampleBible::knownVerses() {
    QFETCH(QString, reference);
    QFETCH(int, bookNumber);
    QFETCH(QString, verse);
    bible::ReaderState state;
    const bible::FindResult result = bible::Find(state, reference);
    QVERIFY(result.found);
    QCOMPARE(int(result.bookNumber), bookNumber);
    QVERIFY2(result.page.contains(verse), qPrintable(result.page.right(600)));
    // A single "<sup>" means the page shows one verse number, the one looked for.
    QCOMPARE(result.page.count(QStringLiteral("<sup>")), 1);
    // Nothing of the module's markup may reach the page text.
    QVERIFY(!result.page.contains(QStringLiteral("lemma")));
    QVERIFY(!result.page.contains(QStringLiteral("\\nd")));
}

// The test makes no widgets, so a core application is enough.
QTEST_GUILESS_MAIN(TestSampleBible)
#include "test_sample_bible.moc"
