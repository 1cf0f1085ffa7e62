/*
 * Tests the workbook's passage reading: how a passage name becomes a file name, how one line is
 * classified and split into a verse number and text, and what ReadPassage reports through its
 * callbacks for one lesson. A Recorder turns every callback into a string, so a whole reading
 * compares as one list, and it also checks that the size callback comes before any line or shown
 * item. Each test writes or copies its files into the working folder, which init empties through
 * clearWorkingFolder before every test. The failure cases check that errors are raised before
 * anything is shown, and that a callback which throws ends the reading early with its reason kept.
 */
#include "core_test_support.h"
#include "platform/runtime_error.h"
#include "workbook/passage_file.h"

#include <QtTest>

using workbook::PassageCallbacks;
using workbook::PassageHeading;
using workbook::PassageLineKind;
using workbook::PassageResult;
using workbook::PassageVerse;

// Lets QTest::addColumn and QFETCH carry PassageLineKind values in data rows.
Q_DECLARE_METATYPE(PassageLineKind)

namespace {

// Records what a reading reports, one entry per shown item: "H key@offset text" for a heading,
// "N [field]text" for a verse with a number field, "P text" for one without.
struct Recorder {
    QStringList shown;
    qint64 size = -1;
    qint64 charactersRead = 0;
    int linesRead = 0;
    // Starts true and latches false as soon as started is called after any line was counted or any
    // item was shown.
    bool sizeFirst = true;

    PassageCallbacks callbacks() {
        PassageCallbacks cb;
        cb.started = [this](qint64 bytes) {
            // The && chain means a later well-ordered call cannot set the flag back to true.
            sizeFirst = sizeFirst && linesRead == 0 && shown.isEmpty();
            size = bytes;
        };
        cb.lineRead = [this](int length) {
            ++linesRead;
            charactersRead += length;
        };
        cb.heading = [this](const PassageHeading &h) {
            shown << QStringLiteral("H %1@%2 %3").arg(h.key).arg(h.offset).arg(h.text);
        };
        cb.verse = [this](const PassageVerse &v) {
            // The brackets keep a padded field visible, so a one-digit verse records as "N [
            // 3]...".
            shown << (v.hasNumberField ? QStringLiteral("N [%1]%2").arg(v.numberField, v.textPart)
                                       : QStringLiteral("P ") + v.text);
        };
        return cb;
    }
};

} // namespace

class PassageFileTest : public QObject {
    Q_OBJECT
private slots:
    // Every test starts from an empty working folder, so files written by one row cannot satisfy
    // another.
    void init() { clearWorkingFolder(); }
    void fileName_data();
    void fileName();
    void fixtureSections_data();
    void fixtureSections();
    void markersCompareAsNumbers_data();
    void markersCompareAsNumbers();
    void classifyAndVerse_data();
    void classifyAndVerse();
    void failuresBeforeAnythingIsShown_data();
    void failuresBeforeAnythingIsShown();
    void quietStopKeepsWhatWasShown();
    void namesAsTheyStand_data();
    void namesAsTheyStand();
};

void PassageFileTest::fileName_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("file");
    QTest::newRow("plain") << "John 3"
                           << "V-John 3";
    // Blanks at both ends and every caret are dropped, but the inner blank stays, so "  ^John^ 3 "
    // gives "V-John 3".
    QTest::newRow("end blanks and carets removed") << "  ^John^ 3 "
                                                   << "V-John 3";
}

void PassageFileTest::fileName() {
    QFETCH(QString, name);
    QTEST(workbook::PassageFileName(name), "file");
}

void PassageFileTest::fixtureSections_data() {
    QTest::addColumn<QString>("lesson");
    QTest::addColumn<QStringList>("shown");
    // Every lesson first shows the lines before the first section marker; item numbers and offsets
    // then continue across the whole file.
    const QStringList head = {"H item1@0 John 3:16-21", "N [16] For God so loved the world",
                              "N [ 3] For God so loved the world", "H item2@82 Love is patient"};
    QTest::newRow("lesson 1: head, then section 1 up to the next marker")
        << "1" << head + QStringList{"N [ 1] Section one verse"};
    QTest::newRow("lesson 2: head, section 2, markers never shown")
        << "2"
        << head + QStringList{"H item3@101 1 Corinthians 13", "N [ 4] Love is patient, love is kind.",
                              "N [ 5] John 3 says so"};
    QTest::newRow("lesson 3") << "3" << head + QStringList{"N [ 7] Section three verse"};
    // With no marker for the lesson, the reading shows only the head and reports no error.
    QTest::newRow("no section for lesson 4: head only") << "4" << head;
}

void PassageFileTest::fixtureSections() {
    QFETCH(QString, lesson);
    QFETCH(QStringList, shown);
    testsupport::CopyFixture(QStringLiteral("V-John 3"));
    Recorder r;
    // The name still carries a caret; it finds "V-John 3" because the same name rule is applied
    // before the file is opened.
    const PassageResult result = workbook::ReadPassage(QStringLiteral("^John 3"), lesson, r.callbacks());
    QCOMPARE(r.shown, shown);
    QVERIFY(!result.stoppedEarly);
    QVERIFY(r.sizeFirst);
    const qint64 size = QFileInfo(QStringLiteral("V-John 3")).size();
    QCOMPARE(r.size, size);
    // Lessons 2 to 4 read to the end of the file; the progress counts characters without the
    // CR LF terminators, so it stays just short of the size.
    if (lesson != QLatin1String("1"))
        QCOMPARE(r.charactersRead, size - 2 * r.linesRead);
}

void PassageFileTest::markersCompareAsNumbers_data() {
    QTest::addColumn<QString>("lesson");
    QTest::addColumn<QStringList>("shown");
    // The head's heading is shown expanded ("Matt." written out) and numbered from 1.
    const QString head = QStringLiteral("H item1@0 Matthew 5");
    QTest::newRow(">30 is not lesson 3") << "3" << QStringList{head, "N [ 3] Blessed are"};
    QTest::newRow("lesson text 03 matches >3") << "03" << QStringList{head, "N [ 3] Blessed are"};
    // ">30" and ">3" both begin with "3", so only a numeric comparison keeps lesson 3 out of
    // section 30.
    QTest::newRow("lesson 30") << "30" << QStringList{head, "N [30] wrong one"};
}

void PassageFileTest::markersCompareAsNumbers() {
    QFETCH(QString, lesson);
    QFETCH(QStringList, shown);
    writeLines(QStringLiteral("V-Matt 5"),
               {"Matt. 5", ">30 x", "30 wrong one", ">3 The Beatitudes", "3 Blessed are", ">4"});
    Recorder r;
    workbook::ReadPassage(QStringLiteral("Matt 5"), lesson, r.callbacks());
    QCOMPARE(r.shown, shown);
}

void PassageFileTest::classifyAndVerse_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<PassageLineKind>("kind");
    QTest::addColumn<QString>("numberField"); // empty: no number field
    QTest::addColumn<QString>("shownText");   // the text part, or the whole line without a field
    QTest::newRow("two-digit verse") << "16 For God so loved" << PassageLineKind::Verse << "16"
                                     << " For God so loved";
    // A one-digit number is padded to two characters; the next row shows that a three-character
    // line gets no pad.
    QTest::newRow("one-digit verse gets a pad") << "3 For God" << PassageLineKind::Verse << " 3"
                                                << " For God";
    QTest::newRow("three characters: no pad") << "3 a" << PassageLineKind::Verse << "3"
                                              << " a";
    QTest::newRow("text part trimmed") << "12   wide  text  " << PassageLineKind::Verse << "12"
                                       << " wide  text";
    QTest::newRow("signed number") << "-5 x" << PassageLineKind::Verse << "-5"
                                   << " x";
    // The first blank ends the number, so only "1" becomes the field and "2" stays in the text.
    QTest::newRow("blanks between digits") << "1 2 items" << PassageLineKind::Verse << "1"
                                           << " 2 items";
    QTest::newRow("hex number: no field") << "&H1A text" << PassageLineKind::Verse << ""
                                          << "&H1A text";
    QTest::newRow("two characters, no field") << "5x" << PassageLineKind::Verse << ""
                                              << "5x";
    // A line that ends in a digit is taken as a heading, even when it starts with a number.
    QTest::newRow("last character a digit") << "1 Corinthians 13" << PassageLineKind::Heading << ""
                                            << "";
    QTest::newRow("no leading number") << "Love is patient" << PassageLineKind::Heading << ""
                                       << "";
    QTest::newRow("reference") << "John 3:16-21" << PassageLineKind::Heading << ""
                               << "";
    QTest::newRow("empty") << "" << PassageLineKind::Empty << ""
                           << "";
}

void PassageFileTest::classifyAndVerse() {
    QFETCH(QString, line);
    QFETCH(PassageLineKind, kind);
    QFETCH(QString, numberField);
    QFETCH(QString, shownText);
    QCOMPARE(workbook::ClassifyPassageLine(line), kind);
    // MakeVerse is checked only for lines classified as verses.
    if (kind != PassageLineKind::Verse)
        return;
    const PassageVerse verse = workbook::MakeVerse(line);
    QCOMPARE(verse.hasNumberField, !numberField.isEmpty());
    QCOMPARE(verse.numberField, numberField);
    // A verse with a field is shown by its text part, and one without a field by its whole text.
    QCOMPARE(verse.hasNumberField ? verse.textPart : verse.text, shownText);
}

void PassageFileTest::failuresBeforeAnythingIsShown_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("writeEmpty");
    QTest::addColumn<QString>("named");
    QTest::addColumn<QString>("what");
    QTest::newRow("missing") << "Nothing 1" << false << "V-Nothing 1"
                             << "could not be found";
    QTest::newRow("empty") << "Empty 1" << true << "V-Empty 1"
                           << "is empty";
    // Rejected names are quoted as given, while the missing and empty rows quote the built file
    // name.
    QTest::newRow("parent folder") << "../../etc/passwd" << false << "../../etc/passwd"
                                   << "does not name a file";
    QTest::newRow("separator") << "sub/John" << false << "sub/John"
                               << "does not name a file";
}

void PassageFileTest::failuresBeforeAnythingIsShown() {
    QFETCH(QString, name);
    QFETCH(bool, writeEmpty);
    QFETCH(QString, named);
    QFETCH(QString, what);
    // The file is written with no lines, so the reading reaches the empty-file error and not the
    // not-found one.
    if (writeEmpty)
        writeLines(workbook::PassageFileName(name), {});
    Recorder r;
    try {
        workbook::ReadPassage(name, QStringLiteral("1"), r.callbacks());
        // Reached only if ReadPassage returns instead of throwing.
        QFAIL("no error raised");
    } catch (const platform::RuntimeError &e) {
        QCOMPARE(e.number(), platform::ContentErrorNumber);
        QVERIFY2(e.description().contains(QLatin1Char('"') + named + QLatin1Char('"')),
                 qPrintable(e.description()));
        QVERIFY2(e.description().contains(what), qPrintable(e.description()));
    }
    // A size still at -1 proves that started never ran before the error.
    QCOMPARE(r.size, qint64(-1));
    QVERIFY(r.shown.isEmpty());
}

void PassageFileTest::quietStopKeepsWhatWasShown() {
    testsupport::CopyFixture(QStringLiteral("V-John 3"));
    Recorder r;
    PassageCallbacks cb = r.callbacks();
    // The recorder's own heading callback is copied out so the wrapper can forward every heading
    // except the second.
    const auto record = cb.heading;
    cb.heading = [&](const PassageHeading &h) {
        // The exception is not passed on: ReadPassage reports stoppedEarly with the description as
        // its reason and keeps what was already shown.
        if (h.number == 2)
            throw platform::RuntimeError(5, QStringLiteral("test"), QStringLiteral("stop here"));
        record(h);
    };
    const PassageResult result = workbook::ReadPassage(QStringLiteral("John 3"), QStringLiteral("2"), cb);
    QVERIFY(result.stoppedEarly);
    QCOMPARE(result.reason, QStringLiteral("stop here"));
    QCOMPARE(r.shown, QStringList({"H item1@0 John 3:16-21", "N [16] For God so loved the world",
                                   "N [ 3] For God so loved the world"}));
}

// A passage name is used as it stands when the file it names is one of the study folder.
void PassageFileTest::namesAsTheyStand_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("two dots inside") << "John..3";
    QTest::newRow("backslash inside") << "John\\3";
    QTest::newRow("ends with two dots") << "John 3..";
}

void PassageFileTest::namesAsTheyStand() {
    QFETCH(QString, name);
    // The marker comes first, so lesson 1 has an empty head and shows one heading and one verse.
    writeLines(workbook::PassageFileName(name), {">1", "Heading", "16 For God so loved the world"});
    Recorder r;
    const PassageResult result = workbook::ReadPassage(name, QStringLiteral("1"), r.callbacks());
    QVERIFY(!result.stoppedEarly);
    // Exactly two items are expected; the joined list is printed when the count differs.
    QVERIFY2(r.shown.size() == 2, qPrintable(r.shown.join(QLatin1Char('|'))));
}

// The passage tests need no widgets, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(PassageFileTest)
#include "test_passage_file_core.moc"
