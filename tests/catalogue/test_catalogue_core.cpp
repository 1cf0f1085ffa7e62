/*
 * Tests the catalogue reader, which turns the part-one study files in the working folder into
 * studies and tree nodes. ReadStudy reads one file's first line, description and lesson titles up
 * to a dash line, and ReadCatalogue does this for every name StudyFileNames lists. StudyNodes and
 * CatalogueNodes flatten the studies into keyed nodes: a study node, a node per lesson, and a Part
 * One and a Part Two node under each lesson. init empties the working folder before each test, so
 * files written by one test never appear in the next.
 */
#include "catalogue/catalogue_reader.h"
#include "platform/cp1252.h"
#include "platform/files.h"
#include "tests/common/files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using catalogue::CatalogueNode;
using catalogue::CatalogueStudy;

namespace {

// Collects the node keys in list order, so a test can compare a whole tree's shape in one step.
QStringList keysOf(const QList<CatalogueNode> &nodes) {
    QStringList keys;
    for (const CatalogueNode &n : nodes)
        keys << n.key;
    return keys;
}

} // namespace

class CatalogueTest : public QObject {
    Q_OBJECT
private slots:
    void init() { clearWorkingFolder(); }
    void listsPartOneFilesWithoutRegardToCase();
    void lessonTitles_data();
    void lessonTitles();
    void nodesOfAStudy();
    void tenthLessonKeys();
    void shiftedFixtureStudy();
    void brokenFilesDoNotHideOthers();
    void partTwoFileName_data();
    void partTwoFileName();
    void welcomeVideo();
};

void CatalogueTest::listsPartOneFilesWithoutRegardToCase() {
    for (const char *name :
         {"b-1.dat", "A-1.dat", "C-1.dat", "ACTS-1.DAT", "b-2.dat", "notes.txt", "-1.dat.bak", "e:1-1.dat"})
        writeLines(QString::fromLatin1(name),
                   {QStringLiteral("X:Y"), QStringLiteral("d"), QStringLiteral("-")});
    QDir().mkdir(QStringLiteral("folder-1.dat"));
    // Only names ending in -1.dat, in any case, are listed, sorted without regard to case.
    // Part-two files, other extensions, a backup suffix, the colon name and a folder named like a
    // study file are left out.
    QCOMPARE(catalogue::StudyFileNames(), QStringList({"A-1.dat", "ACTS-1.DAT", "b-1.dat", "C-1.dat"}));
}

void CatalogueTest::lessonTitles_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown"); // the lesson node's text; empty: no lesson (the list ends)
    QTest::newRow("one trailing slash dropped") << "Faith/"
                                                << "Lesson 1: Faith";
    // A double slash is folded to one before the last slash is dropped.
    QTest::newRow("double slash folded, then dropped") << "Faith//"
                                                       << "Lesson 1: Faith";
    QTest::newRow("only the last slash dropped") << "Faith/Works/"
                                                 << "Lesson 1: Faith/Works";
    QTest::newRow("blank then dash is a title") << " -Not the end"
                                                << "Lesson 1:  -Not the end";
    QTest::newRow("empty line is a lesson") << ""
                                            << "Lesson 1: ";
    QTest::newRow("blanks kept as stored") << "Two  blanks "
                                           << "Lesson 1: Two  blanks ";
    // A tab inside a title is shown as a single blank.
    QTest::newRow("tab becomes a blank") << "Tab\there"
                                         << "Lesson 1: Tab here";
    QTest::newRow("dash alone ends the list") << "-"
                                              << "";
    QTest::newRow("several dashes end the list") << "---"
                                                 << "";
}

void CatalogueTest::lessonTitles() {
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    // The line after the dash is never read, because the dash ends the lesson list.
    writeLines(QStringLiteral("t-1.dat"), {"T:Test", "d", stored, "-", "never read"});
    const CatalogueStudy study = catalogue::ReadStudy(QStringLiteral("t-1.dat"));
    QVERIFY(study.problem.isEmpty());
    const QList<CatalogueNode> nodes = catalogue::StudyNodes(study);
    if (shown.isEmpty()) {
        // The list ended at once: a study node without children.
        QCOMPARE(nodes.size(), 1);
        return;
    }
    // One stored title gives four nodes: the study, the lesson and the lesson's two parts.
    QCOMPARE(nodes.size(), 4);
    QCOMPARE(nodes.at(1).text, shown);
}

void CatalogueTest::nodesOfAStudy() {
    writeLines(QStringLiteral("gal-1.dat"),
               {"GAL:Galatians", "First part//second part/third", "Faith", "Works/Grace", "-", "Faith2"});
    const QList<CatalogueNode> nodes = catalogue::CatalogueNodes(catalogue::ReadCatalogue());
    // A study's key is its file name, and a lesson's key adds its number. A part's key is the
    // part-one or part-two file name, a colon and the lesson number. The line after the dash is
    // not a lesson.
    QCOMPARE(keysOf(nodes), QStringList({"gal-1.dat", "gal-1.dat1", "gal-1.dat:1", "gal-2.dat:1",
                                         "gal-1.dat2", "gal-1.dat:2", "gal-2.dat:2"}));
    const CatalogueNode &study = nodes.at(0);
    QCOMPARE(study.kind, CatalogueNode::Kind::Study);
    QCOMPARE(study.text, QStringLiteral("GAL:Galatians"));
    // In the tag the description's slashes become blanks, with a double slash giving only one
    // blank.
    QCOMPARE(study.tag, QStringLiteral("First part second part third"));
    // Pictures seen here: 4 for a study, 3 for a lesson, 0 for a part.
    QCOMPARE(study.image, 4);
    QVERIFY(study.bold);
    QVERIFY(study.parentKey.isEmpty());

    const CatalogueNode &lesson = nodes.at(4);
    QCOMPARE(lesson.kind, CatalogueNode::Kind::Lesson);
    QCOMPARE(lesson.text, QStringLiteral("Lesson 2: Works/Grace"));
    QCOMPARE(lesson.parentKey, QStringLiteral("gal-1.dat"));
    QCOMPARE(lesson.image, 3);
    QVERIFY(!lesson.bold);
    QVERIFY(lesson.tag.isEmpty());

    QCOMPARE(nodes.at(5).text, QStringLiteral("Part One"));
    QCOMPARE(nodes.at(5).parentKey, QStringLiteral("gal-1.dat2"));
    QCOMPARE(nodes.at(5).image, 0);
    QCOMPARE(nodes.at(6).kind, CatalogueNode::Kind::PartTwo);
    QCOMPARE(nodes.at(6).text, QStringLiteral("Part Two"));
    QCOMPARE(nodes.at(6).parentKey, QStringLiteral("gal-1.dat2"));
    // Every node carries the same background colour value.
    for (const CatalogueNode &n : nodes)
        QCOMPARE(n.backColor, 0x00FCF4EFu);
}

void CatalogueTest::tenthLessonKeys() {
    QStringList lines = {"ACTS:Acts", "desc"};
    for (int i = 1; i <= 10; ++i)
        lines << QStringLiteral("Lesson title %1").arg(i);
    lines << QStringLiteral("-");
    writeLines(QStringLiteral("acts-1.dat"), lines);
    writeLines(QStringLiteral("zeph-1.dat"), {"ZEP:Zephaniah", "d", "Only", "-"});
    const QList<CatalogueNode> nodes = catalogue::CatalogueNodes(catalogue::ReadCatalogue());
    const QStringList keys = keysOf(nodes);
    // With the study first and three nodes per lesson, lesson 10 starts at index 1 + 9 * 3 = 28,
    // and its keys use the two-digit number.
    QCOMPARE(keys.mid(28, 3), QStringList({"acts-1.dat10", "acts-1.dat:10", "acts-2.dat:10"}));
    // Numbering starts again at 1 in the next study.
    QCOMPARE(keys.mid(31), QStringList({"zeph-1.dat", "zeph-1.dat1", "zeph-1.dat:1", "zeph-2.dat:1"}));
}

void CatalogueTest::shiftedFixtureStudy() {
    // The workbook's fixture part file: line 1 and several titles are stored shifted.
    QVERIFY(QFile::copy(QStringLiteral(QM_SOURCE_DIR "/tests/workbook/fixtures/gal-1.dat"),
                        QStringLiteral("gal-1.dat")));
    const CatalogueStudy study = catalogue::ReadStudy(QStringLiteral("gal-1.dat"));
    QVERIFY(study.problem.isEmpty());
    // The catalogue's cleaner does not trim: the stored trailing blank stays.
    QCOMPARE(study.text, QStringLiteral("GAL:Galatians "));
    QCOMPARE(study.description, QStringLiteral("Paul's letter to the churches of Galatia"));
    // Twelve titles are read from the fixture, counted from 0 in lessonTitles.
    QCOMPARE(study.lessonTitles.size(), 12);
    QCOMPARE(study.lessonTitles.at(1), QStringLiteral("Grace/Not by works"));
    QCOMPARE(study.lessonTitles.at(11), QStringLiteral("Self-control"));
}

void CatalogueTest::brokenFilesDoNotHideOthers() {
    writeLines(QStringLiteral("a-1.dat"), {"A:Alpha", "d", "First", "Second"}); // no "-" line
    writeLines(QStringLiteral("b-1.dat"), {"B:Beta", "d", "-"});
    writeLines(QStringLiteral("c-1.dat"), {});
    writeLines(QStringLiteral("d-1.dat"), {"D:Delta", "d", "One", "-"});
    const QList<CatalogueStudy> studies = catalogue::ReadCatalogue();
    // All four files are listed, so a broken file hides none of the others.
    QCOMPARE(studies.size(), 4);
    // No "-" line: listed with the lessons read so far, and what went wrong.
    QCOMPARE(studies.at(0).text, QStringLiteral("A:Alpha"));
    QCOMPARE(studies.at(0).lessonTitles, QStringList({"First", "Second"}));
    QVERIFY(studies.at(0).problem.contains(QStringLiteral("\"a-1.dat\"")));
    QVERIFY(studies.at(1).problem.isEmpty());
    QVERIFY(studies.at(1).lessonTitles.isEmpty());
    // An empty file: listed by its name, its description says what is wrong.
    QCOMPARE(studies.at(2).text, QStringLiteral("c-1.dat"));
    QVERIFY(!studies.at(2).problem.isEmpty());
    QCOMPARE(studies.at(2).description, studies.at(2).problem);
    QCOMPARE(studies.at(3).lessonTitles, QStringList({"One"}));

    // A file that cannot be opened (gone between the listing and the reading).
    const CatalogueStudy gone = catalogue::ReadStudy(QStringLiteral("gone-1.dat"));
    QCOMPARE(gone.text, QStringLiteral("gone-1.dat"));
    QVERIFY(gone.problem.contains(QStringLiteral("could not be opened")));
    // A study that could not be read still gets its own node, without children.
    QCOMPARE(catalogue::StudyNodes(gone).size(), 1);
}

void CatalogueTest::partTwoFileName_data() {
    QTest::addColumn<QString>("partOne");
    QTest::addColumn<QString>("partTwo");
    QTest::newRow("usual") << "acts-1.dat"
                           << "acts-2.dat";
    // Every "-1.dat" in the name is replaced, not only the last one.
    QTest::newRow("every occurrence") << "a-1.dat-1.dat"
                                      << "a-2.dat-2.dat";
    QTest::newRow("capitals kept, keys stay unique") << "ACTS-1.DAT"
                                                     << "ACTS-2.DAT";
}

void CatalogueTest::partTwoFileName() {
    QFETCH(QString, partOne);
    QTEST(catalogue::PartTwoFileName(partOne), "partTwo");
}

void CatalogueTest::welcomeVideo() {
    QTemporaryDir programFolder;
    platform::SetProgramFolder(programFolder.path());
    QVERIFY(!catalogue::WelcomeVideoAvailable());
    // Only a regular file with the video's name in the program folder counts.
    QDir(programFolder.path()).mkdir(catalogue::WelcomeVideoFileName()); // a folder does not count
    QVERIFY(!catalogue::WelcomeVideoAvailable());
    QDir(programFolder.path()).rmdir(catalogue::WelcomeVideoFileName());
    QFile video(QDir(programFolder.path()).filePath(catalogue::WelcomeVideoFileName()));
    QVERIFY(video.open(QIODevice::WriteOnly));
    video.close();
    QVERIFY(catalogue::WelcomeVideoAvailable());
    // The program folder is reset to empty because the temporary folder is removed when it goes
    // out of scope.
    platform::SetProgramFolder(QString());
}

QTEST_GUILESS_MAIN(CatalogueTest)
#include "test_catalogue_core.moc"
