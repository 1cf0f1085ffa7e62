// The sample studies as the program reads them: every lesson of both parts of every study opens
// through the workbook's readers, with both its passages, and the catalogue lists the studies; in
// the workbook window every page's number fits its box.

#include "catalogue/catalogue_reader.h"
#include "platform/runtime_error.h"
#include "platform/textfile.h"
#include "workbook/frm_answer.h"
#include "workbook/frm_main.h"
#include "workbook/line_cleaner.h"
#include "workbook/part_file.h"
#include "workbook/passage_file.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QScrollBar>
#include <QtTest>

namespace {

// Holds what one ReadPassage call reports: its result, plus each heading text and verse in the
// order the callbacks came.
struct PassageRead {
    workbook::PassageResult result;
    QStringList headings;
    QList<workbook::PassageVerse> verses;
};

// The callbacks hold `read` by reference and are used only inside this call. A RuntimeError from
// the reader passes through to the caller, which turns it into a failure with its description.
PassageRead ReadWholePassage(const QString &name, const QString &lesson) {
    PassageRead read;
    workbook::PassageCallbacks callbacks;
    callbacks.heading = [&](const workbook::PassageHeading &h) { read.headings << h.text; };
    callbacks.verse = [&](const workbook::PassageVerse &v) { read.verses << v; };
    read.result = workbook::ReadPassage(name, lesson, callbacks);
    return read;
}

// Abbreviations the sample files use; after the book-name expansion none may be left.
const QStringList UsedAbbreviations = {"Phil.", "Jon.", "Is.", "Rom.", "Matt.", "Ps.", "Col."};

// Returns the first text that still shows its stored form, with a reason, or an empty string when
// none does. A leading '!' marks a line left shifted, and any listed abbreviation marks one the
// expansion missed. For example, "Read Phil. 1" gives "not expanded: Read Phil. 1". The match is
// case-sensitive and may fall anywhere in the text.
QString Leftover(const QStringList &texts) {
    for (const QString &text : texts) {
        if (text.startsWith(QLatin1Char('!')))
            return QStringLiteral("still shifted: ") + text;
        for (const QString &abbreviation : UsedAbbreviations) {
            if (text.contains(abbreviation))
                return QStringLiteral("not expanded: ") + text;
        }
    }
    return QString();
}

} // namespace

// initTestCase makes the content folder the working folder before it reads the catalogue. Later
// tests read files there by bare name and share the catalogue read then.
class TestSampleStudies : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void catalogueListsTheStudies();
    void everyLessonPartOpens_data();
    void everyLessonPartOpens();
    void sectionedPassageShowsOnlyItsLesson_data();
    void sectionedPassageShowsOnlyItsLesson();
    void samplesUseTheReadersFeatures();
    void storedFilesReadBackAsWritten();
    void pageNumbersFitTheirBox_data();
    void pageNumbersFitTheirBox();

private:
    // Reads every part in catalogue order and does not catch a RuntimeError, so one part that
    // fails to open fails the caller as a whole; everyLessonPartOpens is the test that names the
    // part.
    QList<workbook::LessonPart> readAllParts();
    // The keys of every lesson part of the sample studies.
    QStringList partKeys() const;

    QString m_content;
    // Read once in initTestCase. Qt Test runs that before any data function, and the data
    // functions build their rows from it.
    QList<catalogue::CatalogueStudy> m_studies;
};

// With no content made there is nothing to check, and a skip here skips every test of the class.
void TestSampleStudies::initTestCase() {
    m_content = qEnvironmentVariable("QM_CONTENT_DIR");
    if (m_content.isEmpty())
        QSKIP("QM_CONTENT_DIR is not set: the sample content has not been made");
    if (!QDir(m_content).exists())
        QSKIP("the content folder named by QM_CONTENT_DIR does not exist");
    QVERIFY(QDir::setCurrent(m_content));
    m_studies = catalogue::ReadCatalogue();
    QVERIFY2(!m_studies.isEmpty(), "no Part One file in the content folder");
}

// The catalogue lists jonah before phil; Jonah has two lessons and Philippians four.
void TestSampleStudies::catalogueListsTheStudies() {
    QCOMPARE(m_studies.size(), 2);
    QCOMPARE(m_studies[0].fileName, QStringLiteral("jonah-1.dat"));
    QCOMPARE(m_studies[1].fileName, QStringLiteral("phil-1.dat"));
    QCOMPARE(m_studies[0].lessonTitles.size(), 2);
    QCOMPARE(m_studies[1].lessonTitles.size(), 4);
    for (const catalogue::CatalogueStudy &study : m_studies) {
        QVERIFY2(study.problem.isEmpty(), qPrintable(study.problem));
        // A study's text is "KEY:Title", as the Philippians line below shows, and its description
        // must have no '/'.
        QVERIFY(study.text.contains(QLatin1Char(':')));
        QVERIFY2(!study.description.isEmpty() && !study.description.contains(QLatin1Char('/')),
                 qPrintable(study.description));
    }
    QCOMPARE(m_studies[1].text, QStringLiteral("PHIL:Philippians, the Letter of Joy"));
    // A title line with a subtitle keeps it in the catalogue ("Title/Subtitle").
    QCOMPARE(m_studies[1].lessonTitles[0], QStringLiteral("The Gospel Comes to Philippi/Philippians 1"));
}

// Makes one row per Part One or Part Two node, holding the study title that part should show.
void TestSampleStudies::everyLessonPartOpens_data() {
    QTest::addColumn<QString>("studyKey");
    QTest::addColumn<QString>("studyTitle");
    for (const catalogue::CatalogueNode &node : catalogue::CatalogueNodes(m_studies)) {
        if (node.kind != catalogue::CatalogueNode::Kind::PartOne &&
            node.kind != catalogue::CatalogueNode::Kind::PartTwo)
            continue;
        // The file name is the key up to its first colon. A Part Two file takes its title from its
        // Part One, so "phil-2.dat" is looked up as "phil-1.dat".
        const QString fileName = node.key.section(QLatin1Char(':'), 0, 0);
        const QString partOne =
            node.kind == catalogue::CatalogueNode::Kind::PartOne
                ? fileName
                : QString(fileName).replace(QStringLiteral("-2.dat"), QStringLiteral("-1.dat"));
        // The title is the study text after its first colon, trimmed: "PHIL:Philippians, the
        // Letter of Joy" gives "Philippians, the Letter of Joy". With no matching study the title
        // stays empty, and the row then expects an empty title.
        QString title;
        for (const catalogue::CatalogueStudy &study : m_studies) {
            if (study.fileName == partOne)
                title = study.text.section(QLatin1Char(':'), 1, 1).trimmed();
        }
        QTest::newRow(qPrintable(node.key)) << node.key << title;
    }
}

void TestSampleStudies::everyLessonPartOpens() {
    QFETCH(QString, studyKey);
    QFETCH(QString, studyTitle);
    workbook::LessonPart part;
    // A RuntimeError becomes a failure that carries its own description, rather than an exception
    // out of the test.
    try {
        part = workbook::ReadLessonPart(studyKey);
    } catch (const platform::RuntimeError &e) {
        QFAIL(qPrintable(e.description()));
    }
    QCOMPARE(part.studyTitle, studyTitle);
    // The key decides the part: a key with "-1.dat" is Part One, any other is Part Two. For lesson
    // 3 of Part Two the caption must begin "Lesson 3, Part Two:  ", with two blanks before the
    // title.
    const QString word =
        studyKey.contains(QStringLiteral("-1.dat")) ? QStringLiteral("One") : QStringLiteral("Two");
    QVERIFY2(part.lessonCaption.startsWith(QStringLiteral("Lesson ") + part.lessonNumber +
                                           QStringLiteral(", Part ") + word + QStringLiteral(":  ")),
             qPrintable(part.lessonCaption));
    QVERIFY(part.pageCount() > 0);
    // Each page has one answer, empty or not, so the two lists line up by index.
    QCOMPARE(part.answers.size(), part.pages.size());
    QVERIFY(!part.introParagraphs.isEmpty());

    // Everything of the part a person reads is checked for leftovers: pages, answers, introduction
    // lines and paragraph texts.
    QStringList shown = part.pages + part.answers + part.introductionLines;
    for (const workbook::IntroParagraph &p : part.introParagraphs)
        shown << p.text;
    const QString leftover = Leftover(shown);
    QVERIFY2(leftover.isEmpty(), qPrintable(leftover));

    for (const QString &name : {part.mainPassageName, part.supplementalPassageName}) {
        QVERIFY(!name.isEmpty());
        PassageRead read;
        try {
            read = ReadWholePassage(name, part.lessonNumber);
        } catch (const platform::RuntimeError &e) {
            QFAIL(qPrintable(e.description()));
        }
        QVERIFY2(!read.result.stoppedEarly, qPrintable(name + QStringLiteral(": ") + read.result.reason));
        QVERIFY2(!read.headings.isEmpty(), qPrintable(name));
        QVERIFY2(!read.verses.isEmpty(), qPrintable(name));
        const QString passageLeftover = Leftover(read.headings);
        QVERIFY2(passageLeftover.isEmpty(), qPrintable(passageLeftover));
        // Every verse of the samples carries its number; a verse shown without one would mean a
        // line was misread.
        for (const workbook::PassageVerse &verse : read.verses)
            QVERIFY2(verse.hasNumberField, qPrintable(name + QStringLiteral(": ") + verse.text));
    }
}

void TestSampleStudies::sectionedPassageShowsOnlyItsLesson_data() {
    QTest::addColumn<QString>("passage");
    QTest::addColumn<QString>("lesson");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QStringList>("absent");
    const QString head = QStringLiteral("The Epistle of Paul the Apostle to the Philippians");
    QTest::newRow("Philippians, lesson 1")
        << "Philippians"
        << "1"
        << QStringList{head, "Written from Rome about A.D. 62", "Philippians 1:1-11", "Philippians 1:12-21"}
        << QStringList{"Philippians 2:1-11", "Philippians 4:19-23"};
    QTest::newRow("Philippians, lesson 4")
        << "Philippians"
        << "4" << QStringList{head, "Philippians 4:4-9", "Philippians 4:19-23"}
        << QStringList{"Philippians 1:1-11", "Philippians 3:17-21"};
    QTest::newRow("Jonah, lesson 2") << "Jonah"
                                     << "2"
                                     << QStringList{"The Book of Jonah", "Jonah 3:1-10", "Jonah 4:1-11"}
                                     << QStringList{"Jonah 1:1-17", "Jonah 2:1-10"};
    QTest::newRow("no sections: every lesson")
        << "Acts16"
        << "3" << QStringList{"Acts 16:12-15", "Acts 16:25-34"} << QStringList{};
}

void TestSampleStudies::sectionedPassageShowsOnlyItsLesson() {
    QFETCH(QString, passage);
    QFETCH(QString, lesson);
    QFETCH(QStringList, expected);
    QFETCH(QStringList, absent);
    const PassageRead read = ReadWholePassage(passage, lesson);
    // Headings are compared whole, so a heading shown with extra text counts as missing.
    for (const QString &heading : expected)
        QVERIFY2(read.headings.contains(heading),
                 qPrintable(heading + QStringLiteral(" | ") + read.headings.join(u'|')));
    for (const QString &heading : absent)
        QVERIFY2(!read.headings.contains(heading), qPrintable(heading));
    // The "^" of a stored heading is not shown.
    for (const QString &heading : read.headings)
        QVERIFY(!heading.startsWith(QLatin1Char('^')));
}

// Uses the same filter as everyLessonPartOpens_data and keeps catalogue order.
QStringList TestSampleStudies::partKeys() const {
    QStringList keys;
    for (const catalogue::CatalogueNode &node : catalogue::CatalogueNodes(m_studies)) {
        if (node.kind == catalogue::CatalogueNode::Kind::PartOne ||
            node.kind == catalogue::CatalogueNode::Kind::PartTwo)
            keys << node.key;
    }
    return keys;
}

QList<workbook::LessonPart> TestSampleStudies::readAllParts() {
    QList<workbook::LessonPart> parts;
    for (const QString &key : partKeys())
        parts << workbook::ReadLessonPart(key);
    return parts;
}

// The samples are also the program's demonstration: each feature of the part and passage files
// must occur somewhere, so that a user (or a tester) sees it.
void TestSampleStudies::samplesUseTheReadersFeatures() {
    // Each flag turns true once any part or passage shows its feature; the test asks only that
    // every feature occurs somewhere.
    const QList<workbook::LessonPart> parts = readAllParts();
    bool scriptureReferences = false, laterBold = false, introductionAppended = false, ownAnswer = false;
    bool congratulations = false, conclusionPage = false, endPageBeforeConclusion = false, subtitle = false;
    bool oneDigitVerse = false, twoDigitVerse = false;
    for (const workbook::LessonPart &part : parts) {
        // first() and last() below need non-empty introParagraphs, pages and answers, which
        // everyLessonPartOpens checks for every part.
        if (part.introParagraphs.first().text == QStringLiteral("Scripture references as given."))
            scriptureReferences = true;
        // Starting from 1 means the bold must be in a paragraph after the first.
        for (int i = 1; i < part.introParagraphs.size(); ++i)
            laterBold = laterBold || part.introParagraphs[i].bold;
        if (part.appendIntroduction && !part.introductionLines.isEmpty())
            introductionAppended = true;
        for (const QString &answer : part.answers)
            ownAnswer = ownAnswer || (!answer.isEmpty() && answer != QStringLiteral("Answers will vary."));
        // A subtitle is taken to show in the caption as a run of three blanks.
        subtitle = subtitle || part.lessonCaption.contains(QStringLiteral("   "));
        const QString last = part.pages.last();
        // An end page starts with '-', and the congratulating one closes its part.
        if (last.startsWith(QLatin1Char('-')) && last.contains(QStringLiteral("Congratulations")))
            congratulations = true;
        // A conclusion page starts with ". " and has no answer, and the page before it counts when
        // it starts with '-'. The check pageCount() > 1 keeps index pageCount() - 2 in range.
        if (last.startsWith(QStringLiteral(". ")) && part.answers.last().isEmpty()) {
            conclusionPage = true;
            if (part.pageCount() > 1 && part.pages[part.pageCount() - 2].startsWith(QLatin1Char('-')))
                endPageBeforeConclusion = true;
        }
        for (const QString &name : {part.mainPassageName, part.supplementalPassageName}) {
            for (const workbook::PassageVerse &verse : ReadWholePassage(name, part.lessonNumber).verses) {
                // Number fields are compared trimmed, so " 9" counts as one digit and "12" as two.
                oneDigitVerse = oneDigitVerse || verse.numberField.trimmed().size() == 1;
                twoDigitVerse = twoDigitVerse || verse.numberField.trimmed().size() == 2;
            }
        }
    }
    QVERIFY(scriptureReferences);
    QVERIFY(laterBold);
    QVERIFY(introductionAppended);
    QVERIFY(ownAnswer);
    QVERIFY(congratulations);
    QVERIFY(conclusionPage);
    QVERIFY(endPageBeforeConclusion);
    QVERIFY(subtitle);
    QVERIFY(oneDigitVerse);
    QVERIFY(twoDigitVerse);
}

// The content files are the hand-written sources stored in Windows-1252, partly shifted: read
// through the program's own cleaner, each line must come back exactly as it was written.
void TestSampleStudies::storedFilesReadBackAsWritten() {
    // QM_SOURCE_DIR must expand to a string literal. The UTF-8 sources there are matched by name
    // with the stored files in the working folder.
    const QDir sources(QStringLiteral(QM_SOURCE_DIR "/demo/study"));
    const QStringList names = sources.entryList(QDir::Files);
    QVERIFY(!names.isEmpty());
    int shiftedInPartFiles = 0;
    for (const QString &name : names) {
        QFile source(sources.filePath(name));
        QVERIFY(source.open(QIODevice::ReadOnly));
        // A final newline leaves an empty last piece: "a\nb\n" splits into "a", "b" and "", so the
        // empty piece is dropped and two lines remain.
        QStringList expected = QString::fromUtf8(source.readAll()).split(QLatin1Char('\n'));
        if (!expected.isEmpty() && expected.last().isEmpty())
            expected.removeLast();
        // Reads the stored file by bare name from the working folder that initTestCase set.
        const QStringList stored = platform::readAllLines(name);
        QCOMPARE(stored.size(), expected.size());
        for (int i = 0; i < stored.size(); ++i) {
            QVERIFY2(workbook::CleanLine(stored[i]) == expected[i],
                     qPrintable(QStringLiteral("%1 line %2: %3").arg(name).arg(i + 1).arg(stored[i])));
            // Only part files are counted, so the check below proves a shifted line was met in a
            // .dat file.
            if (name.endsWith(QStringLiteral(".dat")) && stored[i].startsWith(QLatin1Char('!')))
                ++shiftedInPartFiles;
        }
    }
    QVERIFY2(shiftedInPartFiles > 0, "no part-file line is stored shifted");
}

void TestSampleStudies::pageNumbersFitTheirBox_data() {
    QTest::addColumn<QString>("studyKey");
    for (const QString &key : partKeys())
        QTest::newRow(qPrintable(key)) << key;
}

// The page number is the page line up to its first full stop, right-aligned in a small box: one
// wider than the box loses its start (an end line "-Review. ..." showed "iew."). Each page of each
// part, as the workbook shows it.
void TestSampleStudies::pageNumbersFitTheirBox() {
    QFETCH(QString, studyKey);
    // The workbook form is built around the answer form it uses; both live for this row only.
    frmAnswer answer;
    frmMain workbook(answer);
    workbook.SetStudy(studyKey);
    workbook.Show();
    QVERIFY(workbook.IsLoaded());
    QVERIFY2(workbook.LoadError().isEmpty(), qPrintable(workbook.LoadError()));
    const QLabel *number = workbook.lblPageTitle();
    for (int page = 1; page <= workbook.Pages().size(); ++page) {
        // The scroll bar's value is the page number, from 1. QScrollBar clamps a value outside its
        // range, so a range shorter than the pages shows up as a failed compare.
        workbook.ctlScrollbar()->setValue(page);
        QCOMPARE(workbook.ctlScrollbar()->value(), page);
        // Measures the width the label's text needs in its own font and checks it against the
        // width inside the label's frame.
        const int width = number->fontMetrics().horizontalAdvance(number->text());
        QVERIFY2(width <= number->contentsRect().width(),
                 qPrintable(QStringLiteral("page %1 shows \"%2\", %3 pixels wide in a box of %4")
                                .arg(page)
                                .arg(number->text())
                                .arg(width)
                                .arg(number->contentsRect().width())));
    }
    workbook.Unload();
}

// Unlike the Bible test, this one makes forms, so it needs a full application.
QTEST_MAIN(TestSampleStudies)
#include "test_sample_studies.moc"
