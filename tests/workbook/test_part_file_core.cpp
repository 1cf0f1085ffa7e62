/*
 * Checks that ReadLessonPart turns a lesson's part file, together with the shared introduction.txt
 * and conclusion.txt, into a LessonPart, and that the small parsing helpers behave. Each test
 * starts from an empty working folder. It then either copies the fixture files or writes a minimal
 * part file whose lines run: study code and title, a description, one title line per lesson, a
 * dash, a lesson marker such as ">1", the intro line, the question section ending in an end line,
 * then the main and supplemental passage names. Each failure row expects a content RuntimeError
 * whose description quotes the file at fault.
 */
#include "core_test_support.h"
#include "platform/runtime_error.h"
#include "workbook/part_file.h"

#include <QtTest>

using workbook::IntroParagraph;
using workbook::LessonPart;
using workbook::ReadLessonPart;

// Registers the list type with Qt's meta-type system so it can be carried in a QVariant.
Q_DECLARE_METATYPE(QList<IntroParagraph>)

namespace {

// An introduction long enough that "introduction.txt" is not needed.
const QString LongIntro = QStringLiteral("Intro ") + QString(120, QLatin1Char('x'));

// A one-lesson Part One file "t-1.dat" around the given question section.
void writeOneLessonPart(const QStringList &section, const QString &intro = LongIntro) {
    // The single title line belongs to lesson 1, and the lone dash after it closes the titles. The
    // caller's section must end with its own end line, and the two passage names follow it.
    QStringList lines = {QStringLiteral("T:Test"), QStringLiteral("desc"), QStringLiteral("Title one"),
                         QStringLiteral("-"),      QStringLiteral(">1"),   intro};
    lines += section;
    lines += {QStringLiteral("Main"), QStringLiteral("Supp")};
    writeLines(QStringLiteral("t-1.dat"), lines);
}

QString paragraphsText(const QList<IntroParagraph> &paragraphs) {
    // Bold paragraphs get a leading asterisk and all paragraphs are joined with bars, so a bold
    // "Read John 3" followed by a plain "Then" reads "*Read John 3|Then".
    QStringList out;
    for (const IntroParagraph &p : paragraphs)
        out << (p.bold ? QStringLiteral("*") : QString()) + p.text;
    return out.join(QLatin1Char('|'));
}

} // namespace

class PartFileTest : public QObject {
    Q_OBJECT
private slots:
    // QtTest runs init before each test function and before each data row, so files left by one
    // row cannot satisfy the next.
    void init() { clearWorkingFolder(); }
    void fixtureLessonOne();
    void fixtureLaterLessons_data();
    void fixtureLaterLessons();
    void studyLine_data();
    void studyLine();
    void fileNamesAsTheyStand_data();
    void fileNamesAsTheyStand();
    void partWord_data();
    void partWord();
    void lessonCaption_data();
    void lessonCaption();
    void introParagraphs_data();
    void introParagraphs();
    void introductionThreshold_data();
    void introductionThreshold();
    void questionSection_data();
    void questionSection();
    void failures_data();
    void failures();
};

void PartFileTest::fixtureLessonOne() {
    // Copies the study's part file and both shared files into the working folder.
    for (const char *name : {"gal-1.dat", "introduction.txt", "conclusion.txt"})
        testsupport::CopyFixture(QString::fromLatin1(name));
    const LessonPart part = ReadLessonPart(QStringLiteral("gal-1.dat:1"));
    QCOMPARE(part.fileName, QStringLiteral("gal-1.dat"));
    QCOMPARE(part.lessonNumber, QStringLiteral("1"));
    QCOMPARE(part.studyCode, QStringLiteral("GAL"));
    QCOMPARE(part.studyTitle, QStringLiteral("Galatians"));
    QCOMPARE(part.lessonCaption, QStringLiteral("Lesson 1, Part One:  Faith"));
    QCOMPARE(paragraphsText(part.introParagraphs), QStringLiteral("*Read John 3|*Note this|Then read on"));
    // The introduction is expected to be appended here, with its lines carried in
    // introductionLines.
    QVERIFY(part.appendIntroduction);
    QCOMPARE(part.introductionLines, QStringList({QStringLiteral("General introduction, see Psalms 23."),
                                                  QStringLiteral("Second line")}));
    // The pages list ends with the "-The end" page and then a closing page; the answers list runs
    // parallel to it, one entry per page, with the closing page's answer empty.
    QCOMPARE(part.pages, QStringList({"1. Who?", "2. Why did Paul write?", "-The end",
                                      ". Well done; read Revelation 22."}));
    QCOMPARE(part.answers, QStringList({"He.", "Second answer", "Answers will vary.", ""}));
    // pageLine and answerText count pages from 1: page 1 is the first question, and answer 2
    // belongs to the second page.
    QCOMPARE(part.pageCount(), 4);
    QCOMPARE(part.pageLine(1), QStringLiteral("1. Who?"));
    QCOMPARE(part.answerText(2), QStringLiteral("Second answer"));
    QCOMPARE(part.mainPassageName, QStringLiteral("John 3"));
    QCOMPARE(part.supplementalPassageName, QStringLiteral("Supplement A"));
}

void PartFileTest::fixtureLaterLessons_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("intro");
    QTest::addColumn<QStringList>("pages");
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<QString>("supplemental");
    // Lesson 3 keeps only the first two slash pieces of its title line. The lesson 10 row expects
    // a first intro paragraph holding XXXX to be replaced by a fixed sentence while a later XXXX
    // stays, a later paragraph that is bold as well, the supplemental name keeping its caret, and
    // no closing page after the Congratulations page.
    QTest::newRow("lesson 3: third title piece not shown")
        << "gal-1.dat:3"
        << "Lesson 3, Part One:  Freedom   In Christ"
        << "*Intro of lesson 3" << QStringList{"1. Question of lesson 3?", ". Well done; read Revelation 22."}
        << QStringList{"Answers will vary.", ""} << "Supp 3";
    // The marker >1 comes before >10 in the file: the section search must not stop there.
    QTest::newRow("lesson 10 after marker >1")
        << "gal-1.dat:10"
        << "Lesson 10, Part One:  Goodness   The tenth"
        << "*Scripture references as given.|later XXXX stays|*Galatians 5:1 in bold"
        << QStringList{"1. Ten?", "-Congratulations, you finished!"}
        << QStringList{"#1", "Answers will vary."} << "^Supplement B";
}

void PartFileTest::fixtureLaterLessons() {
    QFETCH(QString, key);
    // Each row copies the fixtures afresh because init empties the folder before every row.
    for (const char *name : {"gal-1.dat", "introduction.txt", "conclusion.txt"})
        testsupport::CopyFixture(QString::fromLatin1(name));
    const LessonPart part = ReadLessonPart(key);
    QTEST(part.lessonCaption, "caption");
    QTEST(paragraphsText(part.introParagraphs), "intro");
    QTEST(part.pages, "pages");
    QTEST(part.answers, "answers");
    QTEST(part.supplementalPassageName, "supplemental");
}

void PartFileTest::studyLine_data() {
    QTest::addColumn<QString>("line1");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("title");
    // The code is the text before the first colon. The title is what follows, cut at any second
    // colon and trimmed, and it may be empty.
    QTest::newRow("plain") << "GAL:Galatians"
                           << "GAL"
                           << "Galatians";
    QTest::newRow("blanks around the title") << "GAL: Galatians "
                                             << "GAL"
                                             << "Galatians";
    QTest::newRow("a second colon") << "GAL:Galatians: Freedom in Christ"
                                    << "GAL"
                                    << "Galatians";
    QTest::newRow("empty title") << "GAL:"
                                 << "GAL"
                                 << "";
}

void PartFileTest::studyLine() {
    QFETCH(QString, line1);
    // The intro is LongIntro and the end line is a Congratulations page, so the read needs neither
    // introduction.txt nor conclusion.txt.
    writeLines(QStringLiteral("s-1.dat"),
               {line1, "d", "T", "-", ">1", LongIntro, "1. Q?", "-Congratulations", "M", "S"});
    const LessonPart part = ReadLessonPart(QStringLiteral("s-1.dat:1"));
    QTEST(part.studyCode, "code");
    QTEST(part.studyTitle, "title");
}

// A name that is one file of the study folder opens, whatever dots or backslashes it holds.
void PartFileTest::fileNamesAsTheyStand_data() {
    QTest::addColumn<QString>("fileName");
    QTest::newRow("two dots inside") << "my..study-1.dat";
    QTest::newRow("backslash inside") << "my\\study-1.dat";
    // Leading dots alone do not make a name point outside the folder; compare the failure rows
    // with "../" and "sub/".
    QTest::newRow("begins with two dots") << "..study-1.dat";
    QTest::newRow("Part Two") << "my..study-2.dat";
}

void PartFileTest::fileNamesAsTheyStand() {
    QFETCH(QString, fileName);
    writeLines(fileName,
               {"MY:My study", "d", "T", "-", ">1", LongIntro, "1. Q?", "-Congratulations", "M", "S"});
    const LessonPart part = ReadLessonPart(fileName + QStringLiteral(":1"));
    QCOMPARE(part.fileName, fileName);
    QCOMPARE(part.studyTitle, QStringLiteral("My study"));
    // There are two pages, the question and the Congratulations page, with no closing page added.
    QCOMPARE(part.pageCount(), 2);
}

void PartFileTest::partWord_data() {
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("word");
    // These rows show that "-1" anywhere in the name gives One: "x-10-2.dat" holds it inside
    // "-10", so it is Part One even though it ends in -2.
    QTest::newRow("Part One") << "acts-1.dat"
                              << "One";
    QTest::newRow("Part Two") << "acts-2.dat"
                              << "Two";
    QTest::newRow("-1 anywhere") << "x-10-2.dat"
                                 << "One";
}

void PartFileTest::partWord() {
    QFETCH(QString, fileName);
    QTEST(workbook::PartWord(fileName), "word");
}

void PartFileTest::lessonCaption_data() {
    QTest::addColumn<QString>("titleLine");
    QTest::addColumn<QString>("caption");
    // The caption is "Lesson N, Part W", then two blanks and the title. A subtitle after the first
    // slash follows three blanks, further pieces are dropped, and an empty title line leaves only
    // the lesson and part.
    QTest::newRow("title only") << "Faith"
                                << "Lesson 3, Part One:  Faith";
    QTest::newRow("title and subtitle") << "Faith/Works"
                                        << "Lesson 3, Part One:  Faith   Works";
    QTest::newRow("third piece not shown") << "Faith/Works/Love"
                                           << "Lesson 3, Part One:  Faith   Works";
    // Blanks beside the slash are not trimmed: "Faith " plus three blanks plus " Works" puts five
    // blanks between the words.
    QTest::newRow("blanks next to the slash stay") << "Faith / Works"
                                                   << "Lesson 3, Part One:  Faith     Works";
    QTest::newRow("empty title line") << ""
                                      << "Lesson 3, Part One";
}

void PartFileTest::lessonCaption() {
    QFETCH(QString, titleLine);
    QTEST(workbook::LessonCaption(QStringLiteral("3"), QStringLiteral("One"), titleLine), "caption");
}

void PartFileTest::introParagraphs_data() {
    QTest::addColumn<QString>("introLine");
    QTest::addColumn<QString>("shown");
    // The first paragraph is always bold. A leading caret makes a later paragraph bold and is
    // removed, and book abbreviations are expanded.
    QTest::newRow("bold first, caret bold, plain") << "Read Jn. 3/^Note this/Then read on"
                                                   << "*Read John 3|*Note this|Then read on";
    // A first paragraph holding XXXX is replaced whole by the fixed sentence; the marker in a
    // later paragraph is left as written.
    QTest::newRow("XXXX only in the first") << "See XXXX here/XXXX later"
                                            << "*Scripture references as given.|XXXX later";
    QTest::newRow("caret on the first paragraph") << "^First"
                                                  << "*First";
    QTest::newRow("blanks beside slashes stay") << "One / two"
                                                << "*One | two";
    // Even an empty line yields one bold, empty paragraph.
    QTest::newRow("empty intro line") << ""
                                      << "*";
}

void PartFileTest::introParagraphs() {
    QFETCH(QString, introLine);
    QTEST(paragraphsText(workbook::IntroParagraphs(introLine)), "shown");
}

void PartFileTest::introductionThreshold_data() {
    QTest::addColumn<QString>("intro");
    QTest::addColumn<bool>("appended");
    // The row names count the intro plus 4. The introduction is appended below 120 and not at 120,
    // so 115 characters append it and 116 do not.
    QTest::newRow("115 characters: 119 with breaks") << QString(115, QLatin1Char('a')) << true;
    QTest::newRow("116 characters: exactly 120") << QString(116, QLatin1Char('a')) << false;
    // 114 characters as stored (118 with breaks) but 117 as shown: the length counts the shown text.
    QTest::newRow("expanded names count") << QString(110, QLatin1Char('a')) + QStringLiteral(" Ps.") << false;
    // The caret is dropped before counting: 116 stored characters measure as 115, below the
    // threshold.
    QTest::newRow("caret is not counted") << QStringLiteral("^") + QString(115, QLatin1Char('a')) << true;
}

void PartFileTest::introductionThreshold() {
    QFETCH(QString, intro);
    QFETCH(bool, appended);
    // introduction.txt holds one line with an abbreviation, so the expected "General John 1" shows
    // the introduction lines are expanded too; they stay empty when not appended.
    writeLines(QStringLiteral("introduction.txt"), {QStringLiteral("General Jn. 1")});
    writeOneLessonPart({QStringLiteral("1. Q?"), QStringLiteral("-Congratulations")}, intro);
    const LessonPart part = ReadLessonPart(QStringLiteral("t-1.dat:1"));
    QCOMPARE(part.appendIntroduction, appended);
    QCOMPARE(part.introductionLines,
             appended ? QStringList{QStringLiteral("General John 1")} : QStringList());
}

void PartFileTest::questionSection_data() {
    QTest::addColumn<QStringList>("section");
    QTest::addColumn<QStringList>("pages");
    QTest::addColumn<QStringList>("answers");
    const QString vary = QStringLiteral("Answers will vary.");
    // The bracketed line fills the page above it, and the comment and two-character lines are
    // skipped. Pages without an answer get "Answers will vary.", and after the "-The end" page
    // comes the closing page with an empty answer.
    QTest::newRow("pages, answers, comment, short line, end line")
        << QStringList{"1. Who?", "[He.]", "# note", "ab", "2. Why?", "-The end"}
        << QStringList{"1. Who?", "2. Why?", "-The end", ". Last line"} << QStringList{"He.", vary, vary, ""};
    // A bare dash ends the section without a page of its own. The last line of conclusion.txt,
    // after ". ", becomes the closing page.
    QTest::newRow("dash alone is no page")
        << QStringList{"1. Q?", "-"} << QStringList{"1. Q?", ". Last line"} << QStringList{vary, ""};
    // An end line starting with Congratulations is a page of its own, and no closing page is
    // added.
    QTest::newRow("Congratulations ends the part")
        << QStringList{"1. Q?", "-Congratulations!"} << QStringList{"1. Q?", "-Congratulations!"}
        << QStringList{vary, vary};
    // A later answer line overwrites an earlier one for the same page.
    QTest::newRow("second answer line wins")
        << QStringList{"1. Q?", "[first]", "[second]", "-"} << QStringList{"1. Q?", ". Last line"}
        << QStringList{"second", ""};
    // A line starting with # is skipped as a comment, but inside brackets # is answer text.
    QTest::newRow("long comment skipped, [#1] is an answer")
        << QStringList{"1. Q?", "# a long comment line", "[#1]", "-"} << QStringList{"1. Q?", ". Last line"}
        << QStringList{"#1", ""};
    QTest::newRow("empty brackets give an empty answer")
        << QStringList{"1. Q?", "[]", "-"} << QStringList{"1. Q?", ". Last line"} << QStringList{"", ""};
    QTest::newRow("book names expanded in pages and answers")
        << QStringList{"1. Read Jn. 3", "[See Ps. 1]", "-"} << QStringList{"1. Read John 3", ". Last line"}
        << QStringList{"See Psalms 1", ""};
    // Runs of blanks collapse to one, and whitespace around the line and inside the brackets is
    // trimmed.
    QTest::newRow("shifted and untidy lines are cleaned")
        << QStringList{testsupport::Shifted("1.  Who   came?", 'g'), "\t[He  did.] ", "-"}
        << QStringList{"1. Who came?", ". Last line"} << QStringList{"He did.", ""};
}

void PartFileTest::questionSection() {
    QFETCH(QStringList, section);
    // conclusion.txt has two lines, and only the last, "Last line", appears on the closing page.
    writeLines(QStringLiteral("conclusion.txt"), {QStringLiteral("First"), QStringLiteral("Last line")});
    writeOneLessonPart(section);
    const LessonPart part = ReadLessonPart(QStringLiteral("t-1.dat:1"));
    QTEST(part.pages, "pages");
    QTEST(part.answers, "answers");
    // The two lines after the end line are the passage names.
    QCOMPARE(part.mainPassageName, QStringLiteral("Main"));
    QCOMPARE(part.supplementalPassageName, QStringLiteral("Supp"));
}

void PartFileTest::failures_data() {
    QTest::addColumn<QStringList>("partLines"); // empty: no part file
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("sharedFiles"); // introduction.txt and conclusion.txt present
    QTest::addColumn<QString>("file");     // named in the description
    QTest::addColumn<QString>("what");     // also in the description
    const QString intro = LongIntro;
    // With sharedFiles set, both shared files exist, so each row fails only for its own cause.
    QTest::newRow("no part file") << QStringList() << "acts-2.dat:1" << true << "acts-2.dat"
                                  << "could not be found";
    // A key with no colon names no lesson, and the file name is the whole key.
    QTest::newRow("key without lesson") << QStringList() << "acts-1.dat" << true << "acts-1.dat"
                                        << "was chosen: the study key has no";
    QTest::newRow("lesson not a number") << QStringList() << "acts-1.dat:x" << true << "acts-1.dat"
                                         << "lesson number";
    // Keys that climb out of the folder, reach into a subfolder or name the parent folder itself
    // are refused, unlike the dotted names that fileNamesAsTheyStand accepts.
    QTest::newRow("key leaves the folder") << QStringList() << "../acts-1.dat:1" << true << "../acts-1.dat"
                                           << "not a file of the study folder";
    QTest::newRow("key names a folder below")
        << QStringList() << "sub/acts-1.dat:1" << true << "sub/acts-1.dat"
        << "not a file of the study folder";
    QTest::newRow("key names the parent folder") << QStringList() << "..:1" << true << ".."
                                                 << "not a file of the study folder";
    QTest::newRow("line 1 without colon")
        << QStringList{"GAL Galatians", "d", "T", "-"} << "p-1.dat:1" << true << "p-1.dat"
        << "has no \":\"";
    QTest::newRow("empty file") << QStringList{} << "empty-1.dat:1" << true << "empty-1.dat"
                                << "first line";
    // Lesson 3 needs a third title line after the description, and this file has only one.
    QTest::newRow("ends before the title line")
        << QStringList{"G:T", "d", "One"} << "p-1.dat:3" << true << "p-1.dat"
        << "title line of lesson 3";
    // The file has only the >1 marker, so lesson 2's section is not found.
    QTest::newRow("ends before the marker")
        << QStringList{"G:T", "d", "One", "Two", "-", ">1", intro, "-", "M", "S"} << "p-1.dat:2" << true
        << "p-1.dat"
        << "section of lesson 2";
    QTest::newRow("ends before the intro line")
        << QStringList{"G:T", "d", "One", "-", ">1"} << "p-1.dat:1" << true << "p-1.dat"
        << "introduction line of lesson 1";
    QTest::newRow("ends before the end line")
        << QStringList{"G:T", "d", "One", "-", ">1", intro, "1. Q?"} << "p-1.dat:1" << true << "p-1.dat"
        << "end line of lesson 1";
    QTest::newRow("ends before the main passage")
        << QStringList{"G:T", "d", "One", "-", ">1", intro, "1. Q?", "-"} << "p-1.dat:1" << true << "p-1.dat"
        << "main passage name";
    QTest::newRow("ends before the supplemental passage")
        << QStringList{"G:T", "d", "One", "-", ">1", intro, "1. Q?", "-", "M"} << "p-1.dat:1" << true
        << "p-1.dat"
        << "supplemental passage name";
    // An answer line needs a page before it to attach to.
    QTest::newRow("answer before any page")
        << QStringList{"G:T", "d", "One", "-", ">1", intro, "[A]", "1. Q?", "-"} << "p-1.dat:1" << true
        << "p-1.dat"
        << "before the first question";
    // A lone bracket is too short to be an answer and is refused rather than read as empty.
    QTest::newRow("answer of one character")
        << QStringList{"G:T", "d", "One", "-", ">1", intro, "1. Q?", "[", "-"} << "p-1.dat:1" << true
        << "p-1.dat"
        << "single character";
    // A short intro needs introduction.txt; with the shared files absent, the error names that
    // file.
    QTest::newRow("short intro, no introduction.txt")
        << QStringList{"G:T", "d", "One", "-", ">1", "Short", "1. Q?", "-Congratulations", "M", "S"}
        << "p-1.dat:1" << false << "introduction.txt"
        << "could not be found";
    // A bare dash as the end line needs conclusion.txt for the closing page.
    QTest::newRow("conclusion needed, no conclusion.txt")
        << QStringList{"G:T", "d", "One", "-", ">1", intro, "1. Q?", "-", "M", "S"} << "p-1.dat:1" << false
        << "conclusion.txt"
        << "could not be found";
}

void PartFileTest::failures() {
    QFETCH(QStringList, partLines);
    QFETCH(QString, key);
    QFETCH(bool, sharedFiles);
    QFETCH(QString, file);
    QFETCH(QString, what);
    // section takes the text before the first colon, or the whole key when it has none, so
    // "acts-1.dat" gives "acts-1.dat" and "..:1" gives "..".
    const QString fileName = key.section(QLatin1Char(':'), 0, 0);
    // Rows with no lines leave the file absent, except the empty-file row, whose name begins with
    // "empty" and gets an empty file written.
    if (!partLines.isEmpty() || fileName.startsWith(QLatin1String("empty")))
        writeLines(fileName, partLines);
    // Minimal shared files keep the rows that are not about them from failing because those files
    // are absent.
    if (sharedFiles) {
        writeLines(QStringLiteral("introduction.txt"), {QStringLiteral("I")});
        writeLines(QStringLiteral("conclusion.txt"), {QStringLiteral("C")});
    }
    try {
        ReadLessonPart(key);
        // Reaching this line means the read returned normally, which fails the row.
        QFAIL("no error raised");
    } catch (const platform::RuntimeError &e) {
        // Every row expects the content error number.
        QCOMPARE(e.number(), platform::ContentErrorNumber);
        // The file at fault must appear wrapped in double quotes, and the row's phrase must appear
        // as well; QVERIFY2 prints the description when a check fails.
        QVERIFY2(e.description().contains(QLatin1Char('"') + file + QLatin1Char('"')),
                 qPrintable(e.description()));
        QVERIFY2(e.description().contains(what), qPrintable(e.description()));
    }
}

QTEST_GUILESS_MAIN(PartFileTest)
#include "test_part_file_core.moc"
