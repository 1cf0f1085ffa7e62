/*
 * Checks the workbook text helpers with data-driven rows. CleanLine decodes lines stored shifted
 * and folds blanks, slashes and doubled line breaks. CleanCatalogueLine decodes and folds slashes
 * too, but keeps blanks and does not let pending events run. ExpandBookNames writes out
 * abbreviated book names, and two Module1 helpers test for a lower-case letter and for a file. The
 * shifted test lines come from testsupport::Shifted, so decoding is checked against that encoder.
 */
#include "core_test_support.h"
#include "workbook/line_cleaner.h"
#include "workbook/module1.h"

#include "catalogue/catalogue_reader.h"

#include <QDir>
#include <QThread>
#include <QTimer>
#include <QtTest>

using workbook::CleanLine;
using workbook::ExpandBookNames;

class LineCleanerTest : public QObject {
    Q_OBJECT
private slots:
    void cleanLine_data();
    void cleanLine();
    void catalogueCleanerKeepsBlanks_data();
    void catalogueCleanerKeepsBlanks();
    void shiftRoundTrip();
    void overlongShiftedLineDoesNotFail();
    void cleanLineYieldsButCatalogueCleanerDoesNot();
    void expandBookNames_data();
    void expandBookNames();
    void isLowerLetter_data();
    void isLowerLetter();
    void fileExists();
};

void LineCleanerTest::cleanLine_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("cleaned");
    // A marked line holds the mark, the text and the shift character; lines too short for text
    // ("!", "!b") clean to the empty string.
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("mark alone") << "!"
                                << "";
    QTest::newRow("mark and one character") << "!b"
                                            << "";
    // Text "c", shift "b", one past "a": "c" moves back one to "b".
    QTest::newRow("three characters move back") << "!cb"
                                                << "b";
    // Shift "c" is two past "a"; "b" moved back two wraps round to "z".
    QTest::newRow("wraps past a to z") << "!bc"
                                       << "z";
    QTest::newRow("upper case stays") << "!Bc"
                                      << "B";
    QTest::newRow("digit stays") << "!7c"
                                 << "7";
    // Shift "a" moves nothing; the run of three blanks becomes one, and the blank before the shift
    // character is trimmed.
    QTest::newRow("shift a keeps letters, folds blanks") << "!hello   world a"
                                                         << "hello world";
    QTest::newRow("only a to z move") << "!Hfmmp, Wpsme 12 \u00e9 \u00c9b"
                                      << "Hello, World 12 \u00e9 \u00c9";
    // The mark must be first; after a blank the line is only trimmed.
    QTest::newRow("blank before the mark: not decoded") << " !bcb"
                                                        << "!bcb";
    QTest::newRow("plain line ending in a letter") << "abc"
                                                   << "abc";
    // A shift character below "a" moves forward; one above "{" can leave the alphabet.
    QTest::newRow("shift below a runs forward") << "!a_"
                                                << "c";
    QTest::newRow("shift above { gives a code below a") << "!ad~"
                                                        << "^a";
    // The distance is taken from the 8-bit code (0x80 for the euro sign), not from Unicode.
    QTest::newRow("shift from the code page code") << "!a\u20ac"
                                                   << "\\";
    QTest::newRow("runs of slashes") << "a//b///c"
                                     << "a/b/c";
    QTest::newRow("blanks beside a slash stay") << "a / b"
                                                << "a / b";
    QTest::newRow("slashes in shifted text") << "!b//cb"
                                             << "a/b";
    QTest::newRow("tab between blanks") << "a \t b"
                                        << "a b";
    QTest::newRow("only tabs and blanks") << "\t \t  \t"
                                          << "";
    QTest::newRow("tabs at the ends are trimmed") << "\tword\t"
                                                  << "word";
    // Only adjacent CRLF pairs fold; a blank between them, or lone CRs, keep them as they are.
    QTest::newRow("doubled line breaks") << "a\r\n\r\n\r\nb"
                                         << "a\r\nb";
    QTest::newRow("line break pairs apart stay") << "a\r\n \r\nb"
                                                 << "a\r\n \r\nb";
    QTest::newRow("lone carriage return stays") << "a\r\rb"
                                                << "a\r\rb";
}

void LineCleanerTest::cleanLine() {
    QFETCH(QString, line);
    QFETCH(QString, cleaned);
    QCOMPARE(CleanLine(line), cleaned);
}

void LineCleanerTest::catalogueCleanerKeepsBlanks_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("cleaned");
    // Unlike CleanLine, the catalogue cleaner keeps runs of blanks and the blanks at both ends.
    QTest::newRow("two blanks stay two") << "Faith  and works"
                                         << "Faith  and works";
    QTest::newRow("leading blank before dash stays") << " -x"
                                                     << " -x";
    QTest::newRow("trailing blanks stay") << "Faith  "
                                          << "Faith  ";
    QTest::newRow("tab becomes one blank") << "a\tb"
                                           << "a b";
    QTest::newRow("slashes fold") << "Faith//"
                                  << "Faith/";
    // Shifted moves each letter forward by the distance of "q" and adds the mark and "q"; decoding
    // restores the text, folds "//" and keeps the doubled blanks.
    QTest::newRow("shifted line decoded") << testsupport::Shifted("  grace  //x", 'q') << "  grace  /x";
    QTest::newRow("short mark line") << "!x"
                                     << "";
}

void LineCleanerTest::catalogueCleanerKeepsBlanks() {
    QFETCH(QString, line);
    QFETCH(QString, cleaned);
    QCOMPARE(catalogue::CleanCatalogueLine(line), cleaned);
}

void LineCleanerTest::shiftRoundTrip() {
    // Every shift character from "a" to "z" undoes the authoring tool's shift.
    const QString text = QStringLiteral("The quick brown fox, 1 Jn. 4:7 - jumps over the lazy dog!");
    // Covers every distance from 0 to 25 and so every wrap; capitals, digits and punctuation pass
    // through unchanged.
    for (char16_t s = u'a'; s <= u'z'; ++s)
        QCOMPARE(CleanLine(testsupport::Shifted(text, QChar(s))), text);
}

void LineCleanerTest::overlongShiftedLineDoesNotFail() {
    // Shift "b" has distance 1, so each of the 40000 "b" moves back to "a"; the whole long line
    // must decode.
    const QString inner(40000, QLatin1Char('b'));
    QCOMPARE(CleanLine(QLatin1Char('!') + inner + QLatin1Char('b')), QString(40000, QLatin1Char('a')));
}

void LineCleanerTest::cleanLineYieldsButCatalogueCleanerDoesNot() {
    bool ran = false;
    // The yield is throttled to a few milliseconds: wait past it before each call.
    QThread::msleep(30);
    // The zero-delay timer runs only when events are processed: it must still be pending after
    // CleanCatalogueLine and have run after CleanLine.
    QTimer::singleShot(0, this, [&] { ran = true; });
    catalogue::CleanCatalogueLine(QStringLiteral("!bcdb"));
    QVERIFY(!ran);
    CleanLine(QStringLiteral("plain"));
    QVERIFY(ran);
}

void LineCleanerTest::expandBookNames_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("expanded");
    // Matching is case-sensitive, works anywhere and several times in a line, and "Phil." and
    // "Rom." yield Philippians and Romans rather than a partial match of "Ph." or "Ro.".
    QTest::newRow("John") << "Jn. 3:16"
                          << "John 3:16";
    QTest::newRow("Corinthians") << "1 Cor. 13"
                                 << "1 Corinthians 13";
    QTest::newRow("Phil before Ph") << "Phil. 4:13"
                                    << "Philippians 4:13";
    QTest::newRow("Ph") << "Ph. 2:5"
                        << "Philippians 2:5";
    QTest::newRow("Prov is not Pro.") << "Prov. 3:5"
                                      << "Proverbs 3:5";
    QTest::newRow("Revelations written out") << "Revelations 21"
                                             << "Revelation 21";
    QTest::newRow("Rev. followed by s") << "Rev.s 21"
                                        << "Revelation 21";
    QTest::newRow("Rom. is not Ro.") << "Rom. 8:28 and Ro. 12"
                                     << "Romans 8:28 and Romans 12";
    QTest::newRow("lower case stays") << "jn. 3:16"
                                      << "jn. 3:16";
    // "Is." is replaced even outside a reference.
    QTest::newRow("outside references") << "So it Is."
                                        << "So it Isaiah";
    QTest::newRow("several in one line") << "Gen. 1, Ex. 3, Dt. 6 and Deut. 8"
                                         << "Genesis 1, Exodus 3, Deuteronomy 6 and Deuteronomy 8";
    QTest::newRow("no abbreviation") << "Nothing to expand here"
                                     << "Nothing to expand here";
}

void LineCleanerTest::expandBookNames() {
    QFETCH(QString, line);
    QFETCH(QString, expanded);
    QCOMPARE(ExpandBookNames(line), expanded);
}

void LineCleanerTest::isLowerLetter_data() {
    QTest::addColumn<QString>("character");
    QTest::addColumn<bool>("lower");
    // Only "a" to "z" count; their neighbours "`" and "{", capitals, accented letters and the
    // empty string give false.
    QTest::newRow("a") << "a" << true;
    QTest::newRow("m") << "m" << true;
    QTest::newRow("z") << "z" << true;
    QTest::newRow("A") << "A" << false;
    QTest::newRow("{") << "{" << false;
    QTest::newRow("backquote, just below a") << "`" << false;
    QTest::newRow("accented") << "\u00e9" << false;
    QTest::newRow("nothing") << "" << false;
}

void LineCleanerTest::isLowerLetter() {
    QFETCH(QString, character);
    QFETCH(bool, lower);
    QCOMPARE(Module1::IsLowerLetter(character), lower);
}

void LineCleanerTest::fileExists() {
    // A folder of the name and a missing name both give false; only the written file counts.
    QDir().mkdir(QStringLiteral("afolder"));
    writeLines(QStringLiteral("afile.txt"), {QStringLiteral("x")});
    QVERIFY(!Module1::FileExists(QStringLiteral("afolder")));
    QVERIFY(!Module1::FileExists(QStringLiteral("nothing.txt")));
    QVERIFY(Module1::FileExists(QStringLiteral("afile.txt")));
}

QTEST_GUILESS_MAIN(LineCleanerTest)
#include "test_line_cleaner_core.moc"
