/*
 * Checks the workbook's page helpers and per-part answer storage with Qt Test. Table-driven tests
 * cover the pure helpers: splitting a page line into caption and paragraphs, the blank-answer and
 * Next rules, text height, start-page parsing and fitting a status message into a width. The
 * storage tests write answers through StudySection, which keeps each part's pages under its own
 * settings section, and read them back both through the section and straight from the settings.
 * One test breaks the settings store and then repairs it, to show that a failed read is reported
 * and not taken as an empty answer.
 */
#include "platform/settings.h"
#include "tests/common/broken_store.h"
#include "workbook/pages.h"
#include "workbook/status_fit.h"

#include <QtTest>

using workbook::StudySection;

namespace {

// Stores an answer where none is stored yet.
bool storeNew(const StudySection &section, int page, const QString &text) {
    // The empty QString is passed as the answer expected to be there already. Only the Stored
    // outcome counts as success, so any other outcome fails the caller's QVERIFY.
    return section.storeAnswerIfUnchanged(page, QString(), text, nullptr) == platform::SaveOutcome::Stored;
}

// A page's stored answer as the workbook reads it; "<unreadable>" when the store cannot be read.
QString answerOf(const StudySection &section, int page) {
    QString text;
    // A failed read maps to a marker that no answer in these tests equals, so a broken store can
    // never pass a comparison against an empty QString.
    return section.readAnswer(page, &text) ? text : QStringLiteral("<unreadable>");
}

} // namespace

// Each private slot is one test. A slot ending in _data fills the table that QTest runs its
// partner slot over, one row at a time.
class PagesTest : public QObject {
    Q_OBJECT
private slots:
    void splitPageLine_data();
    void splitPageLine();
    void blankAnswer_data();
    void blankAnswer();
    void pageTextHeight_data();
    void pageTextHeight();
    void startPage_data();
    void startPage();
    void answersStoredPerPageAndPart();
    void deleteRemovesOnlyThisPart();
    void unreadableStoreSaysSo();
    void fitStatusMessage_data();
    void fitStatusMessage();
};

void PagesTest::splitPageLine_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QStringList>("paragraphs");
    // As the rows show, the caption is the text before the first full stop, with the stop kept; it
    // is empty when there is no stop or the line starts with one. The paragraphs come from what
    // follows the first blank, or from the whole line when there is none, split at each slash and
    // trimmed.
    QTest::newRow("number and question") << "12. Who wrote it?"
                                         << "12." << QStringList{"Who wrote it?"};
    QTest::newRow("no full stop") << "Who wrote it"
                                  << "" << QStringList{"wrote it"};
    QTest::newRow("full stop first") << ". The conclusion"
                                     << "" << QStringList{"The conclusion"};
    QTest::newRow("no blank: whole line") << "3.Why?"
                                          << "3." << QStringList{"3.Why?"};
    // The first blank here comes after the glued word, so that word drops out with the caption and
    // the abbreviation is left as written.
    QTest::newRow("word glued to the number is not shown") << "4.Read Jn. 3"
                                                           << "4." << QStringList{"Jn. 3"};
    QTest::newRow("paragraphs trimmed") << "5. First / second/third"
                                        << "5." << QStringList{"First", "second", "third"};
    // A trailing slash splits off an empty last paragraph rather than being dropped.
    QTest::newRow("slash at the end adds an empty paragraph") << "6. Text/"
                                                              << "6." << QStringList{"Text", ""};
}

void PagesTest::splitPageLine() {
    QFETCH(QString, line);
    QFETCH(QStringList, paragraphs);
    const workbook::PageText page = workbook::SplitPageLine(line);
    QTEST(page.caption, "caption");
    QCOMPARE(page.paragraphs, paragraphs);
    // PageBoxText puts a blank line after every paragraph, the last one included: {"Text", ""}
    // becomes "Text" followed by four line breaks.
    QCOMPARE(workbook::PageBoxText(page), paragraphs.join(QStringLiteral("\n\n")) + QStringLiteral("\n\n"));
}

void PagesTest::blankAnswer_data() {
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("blank");
    // Only blanks make an answer blank; a line break or a tab on its own counts as written text.
    QTest::newRow("empty") << "" << true;
    QTest::newRow("three blanks") << "   " << true;
    QTest::newRow("one line break") << "\n" << false;
    QTest::newRow("a tab") << "\t" << false;
    QTest::newRow("words") << "  He did.  " << false;
}

void PagesTest::blankAnswer() {
    QFETCH(QString, answer);
    QFETCH(bool, blank);
    QCOMPARE(workbook::IsBlankAnswer(answer), blank);
    // Next after showing a middle page follows the rule; on the last page it stays off.
    QCOMPARE(workbook::NextEnabledOnShow(answer, 2, 5), !blank);
    // Page 5 of 5 is the last page, so Next is off even for the row with words.
    QVERIFY(!workbook::NextEnabledOnShow(answer, 5, 5));
}

void PagesTest::pageTextHeight_data() {
    QTest::addColumn<double>("panel");
    QTest::addColumn<double>("height");
    // The expected heights are half the panel minus 650, never above 3200. 8000 gives 3350, capped
    // to 3200; 6000 gives 3000 - 650 = 2350; 7700 gives 3850 - 650 = 3200, exactly on the cap.
    QTest::newRow("capped at 3200") << 8000.0 << 3200.0;
    QTest::newRow("half minus 650") << 6000.0 << 2350.0;
    QTest::newRow("exactly the cap") << 7700.0 << 3200.0;
}

void PagesTest::pageTextHeight() {
    QFETCH(double, panel);
    QTEST(workbook::PageTextHeight(panel), "height");
}

void PagesTest::startPage_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("page");
    // With 10 pages, only a whole number from 1 to 10 is kept. Anything else (past the end, not a
    // number, zero, negative or a fraction) restarts at page 1.
    QTest::newRow("stored page") << "4" << 4;
    QTest::newRow("nothing stored: default") << "1" << 1;
    QTest::newRow("part got shorter: first page") << "40" << 1;
    QTest::newRow("last page") << "10" << 10;
    QTest::newRow("not a number") << "four" << 1;
    QTest::newRow("zero") << "0" << 1;
    QTest::newRow("negative") << "-3" << 1;
    QTest::newRow("fraction") << "2.5" << 1;
}

void PagesTest::startPage() {
    QFETCH(QString, stored);
    QTEST(workbook::StartPage(stored, 10), "page");
}

void PagesTest::answersStoredPerPageAndPart() {
    // Both sections share lesson 3 and differ only in the part file, so the test shows that
    // answers do not leak between parts.
    const StudySection one(QStringLiteral("acts-1.dat:3"));
    const StudySection two(QStringLiteral("acts-2.dat:3"));
    // A fresh section reports current index "1" and an answer that is empty but still readable.
    QCOMPARE(one.currentIndex(), QStringLiteral("1"));
    QCOMPARE(answerOf(one, 3), QString());

    // Each storeNew call expects its page to hold no answer yet, so these pages must be empty in
    // the settings when the test starts.
    QVERIFY(storeNew(one, 3, QStringLiteral("First line\nsecond line")));
    // An empty answer is stored too; it reads back as an empty QString, not as the unreadable
    // marker.
    QVERIFY(storeNew(one, 4, QString()));
    // The current page is stored as text under the currentindex key, which the raw read below
    // checks.
    QVERIFY(one.storeCurrentIndex(4));
    QVERIFY(storeNew(two, 3, QStringLiteral("Part two answer")));

    // Stored as the settings keys the part's section names, line breaks as CR LF.
    QCOMPARE(
        platform::GetSetting(platform::appName(), QStringLiteral("acts-1.dat:3"), QStringLiteral("Page3")),
        QStringLiteral("First line\r\nsecond line"));
    QCOMPARE(platform::GetSetting(platform::appName(), QStringLiteral("acts-1.dat:3"),
                                  QStringLiteral("currentindex")),
             QStringLiteral("4"));
    // Reading turns the stored CR LF back into a single line break.
    QCOMPARE(answerOf(one, 3), QStringLiteral("First line\nsecond line"));
    QCOMPARE(answerOf(one, 4), QString());
    QCOMPARE(answerOf(two, 3), QStringLiteral("Part two answer"));
    // PageKey builds the per-page key, the same form as the Page3 key used in the raw read above.
    QCOMPARE(StudySection::PageKey(12), QStringLiteral("Page12"));
}

void PagesTest::deleteRemovesOnlyThisPart() {
    // The same two-part setup as above, here for lesson 5 of another study.
    const StudySection one(QStringLiteral("gal-1.dat:5"));
    const StudySection two(QStringLiteral("gal-2.dat:5"));
    QVERIFY(storeNew(one, 5, QStringLiteral("mine")));
    one.storeCurrentIndex(5);
    QVERIFY(storeNew(two, 5, QStringLiteral("other part")));
    // deleteAll clears this part's whole section: the page answer is gone and the current index
    // falls back to "1", while the other part's answer stays.
    QVERIFY(one.deleteAll());
    QCOMPARE(answerOf(one, 5), QString());
    QCOMPARE(one.currentIndex(), QStringLiteral("1"));
    QCOMPARE(answerOf(two, 5), QStringLiteral("other part"));
    // Deleting again, with nothing stored, is no error.
    QVERIFY(one.deleteAll());
}

// A store that cannot be read is no empty answer: the read says so, and why.
void PagesTest::unreadableStoreSaysSo() {
    const StudySection one(QStringLiteral("acts-1.dat:3"));
    QVERIFY(storeNew(one, 7, QStringLiteral("kept")));
    // The test needs breakIt to succeed; while the store is broken, readAnswer must fail.
    BrokenStore store;
    QVERIFY(store.breakIt());
    // The text is preset to non-empty so the check below shows that a failed read clears the
    // output rather than leaving it as it was.
    QString text = QStringLiteral("left over");
    QString why;
    // The third argument receives the reason, which must name the settings file.
    QVERIFY(!one.readAnswer(7, &text, &why));
    QCOMPARE(text, QString());
    QVERIFY2(why.contains(QLatin1String("settings file")), qPrintable(why));
    // After repair, the answer stored before the break reads back unchanged.
    QVERIFY(store.repair());
    QCOMPARE(answerOf(one, 7), QStringLiteral("kept"));
}

// Widths are counted in characters here; "~" stands for the ellipsis.
void PagesTest::fitStatusMessage_data() {
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("room");
    QTest::addColumn<QString>("shown");
    const QString reason =
        "The settings file /home/ann/.config/Quillmarsden/Quillmarsden.ini cannot be read: "
        "Permission denied.";
    // A room equal to the length leaves the message untouched.
    QTest::newRow("fits as it is") << reason << int(reason.size()) << reason;
    // The 47-character path is the only part cut. It becomes 27 characters: 8 from its start, the
    // ellipsis and 18 from its end, so the whole 20-character saving comes from inside it.
    QTest::newRow("path shortened in its middle, more of its end kept")
        << reason << int(reason.size()) - 20
        << "The settings file /home/an~n/Quillmarsden.ini cannot be read: Permission denied.";
    // The message is 80 characters for a room of 60. The first path, 37 characters, shrinks to 17
    // with its colon staying outside it, while the shorter path and its closing full stop stay
    // whole, which lands exactly on 60.
    QTest::newRow("two paths, the mark after each kept with its end; a shorter one stays whole")
        << "Cannot lock: /tmp/abcdefghij/Quillmarsden.ini.lock: Busy. See /var/abcdefghijkl." << 60
        << "Cannot lock: /tmp/~en.ini.lock: Busy. See /var/abcdefghijkl.";
    // The path runs across the blank up to its last folder name. Its 35 characters become 16, and
    // the sentence after it is kept.
    QTest::newRow("a folder name with a blank is one path")
        << "Folder /home/Ann Lee/settings/Quillmarsden is not a folder." << 40
        << "Folder /home~illmarsden is not a folder.";
    // A slash between letters does not start a path, so only the word opening with a slash
    // shrinks, from 23 characters to 13.
    QTest::newRow("a slash inside a word is no path")
        << "Read and/or write /abcdefghijklmnop/q.ini now." << 36 << "Read and/or write /abc~op/q.ini now.";
    // With no path to shorten, the text is cut at its end: 19 characters and the ellipsis fill the
    // 20.
    QTest::newRow("no path: the end gives way")
        << "A message without any path that is too long." << 20 << "A message without a~";
    // The path shrinks to one character, the ellipsis and three characters from its end. At 29
    // characters the message still exceeds 20, so its end is cut as well, leaving 19 characters
    // plus the ellipsis.
    QTest::newRow("path at its shortest and still too long: the end gives way")
        << "Page 1: /abcdefghijklmnop/q.ini cannot be read." << 20 << "Page 1: /~ini canno~";
}

void PagesTest::fitStatusMessage() {
    QFETCH(QString, message);
    QFETCH(int, room);
    QFETCH(QString, shown);
    const QString fitted =
        workbook::FitStatusMessage(message, room, [](const QString &t) { return int(t.size()); });
    // The ellipsis is swapped for the tilde only on a copy, so the size check below measures the
    // real result.
    QCOMPARE(QString(fitted).replace(QChar(0x2026), QLatin1Char('~')), shown);
    // Every row must fit within room under that same character count.
    QVERIFY(fitted.size() <= room);
}

QTEST_GUILESS_MAIN(PagesTest)
#include "test_pages_core.moc"
