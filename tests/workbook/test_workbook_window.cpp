#include "app/forms.h"
#include "panel/xpcontainer.h"
#include "platform/clipboard_keeper.h"
#include "platform/cp1252.h"
#include "platform/files.h"
#include "platform/settings.h"
#include "tests/app/program_loop.h"
#include "tests/common/broken_store.h"
#include "tests/common/event_loop.h"
#include "tests/common/files.h"
#include "tests/common/permissions.h"
#include "tests/common/type_keys.h"
#include "workbook/frm_answer.h"
#include "workbook/frm_main.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTextBlock>
#include <QTextEdit>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>

#include <functional>

using platform::appName;
using platform::GetSetting;
using platform::SaveSetting;

namespace {

const QString Key = QStringLiteral("tst-1.dat:1");
const QString OtherPart = QStringLiteral("tst-2.dat:1");

// A study of two lessons; lesson 1 has four pages, the last of them the end line.
void writeStudy() {
    writeLines("tst-1.dat",
               {
                   "TST:Test Study",
                   "A description/of the study",
                   "Faith/Works/Love",
                   "Hope",
                   "-",
                   ">1",
                   "Read Jn. 3/^Note this/Then read on, a paragraph long enough for the introduction "
                   "to stand on its own without the shared one.",
                   "1. Who is he?/Think it over.",
                   "[He is the one./Second piece ]",
                   "# a comment",
                   "2. Why?",
                   "3. What next?",
                   "-Congratulations, you have finished",
                   "main1",
                   "supp1",
                   ">2",
                   "Intro two",
                   "1. Only?",
                   "-Congratulations",
                   "main1",
                   "supp1",
               });
    QStringList main{"John 3:16-21"};
    for (int v = 1; v <= 40; ++v)
        main << QStringLiteral("%1 For God so loved the world, verse %1.").arg(v);
    main << "^Romans 5:1-5";
    for (int v = 1; v <= 40; ++v)
        main << QStringLiteral("%1 Therefore being justified by faith, verse %1.").arg(v);
    main << "1 Corinthians 13";
    for (int v = 1; v <= 13; ++v)
        main << QStringLiteral("%1 Love suffereth long, verse %1.").arg(v);
    writeLines("V-main1", main);
    writeLines("V-supp1", {"Psalm 23", "1 The Lord is my shepherd; I shall not want.", "Psalm 100",
                           "1 Make a joyful noise."});
}

struct Workbook {
    frmAnswer answer;
    frmMain main{answer};
    QMainWindow *open(const QString &key = Key) {
        main.SetStudy(key);
        main.Show();
        return main.MainWindow();
    }
};

QString stored(const QString &key, const QString &section = Key) {
    return GetSetting(appName(), section, key, QStringLiteral("<none>"));
}

// Makes the window active and waits until the window manager and the program both see it so.
bool activate(QWidget *w) {
    return activateForUser(w);
}

// Closes the next modal box as soon as it shows and remembers its text and title.
struct ModalCloser {
    QString text, title;
    bool seen = false;
    QObject scope; // the wait for the box ends with the closer
    void arm() {
        event_loop::WhenMessageBox(&scope, [this](QMessageBox *box) {
            seen = true;
            text = box->text();
            title = box->windowTitle();
            box->accept();
        });
    }
};

// Runs the steps inside the program's own event loop, with the program's own set of forms, and
// checks that the program is still running when they end.
void runInProgram(const std::function<void(Forms &)> &steps) {
    Forms forms;
    QSignalSpy lastClosed(qApp, &QGuiApplication::lastWindowClosed);
    QCOMPARE(event_loop::RunInProgramLoop([&] { steps(forms); }), event_loop::kStillRunning);
    QCOMPARE(lastClosed.count(), 0);
}

// Opens the workbook on the test part as the catalogue does and waits until the answer box has
// the keyboard.
bool openWorkbook(Forms &f) {
    f.main.SetStudy(Key);
    f.main.Show();
    QMainWindow *mw = f.main.MainWindow();
    if (!mw || !activate(mw))
        return false;
    return QTest::qWaitFor([&] { return f.main.txtAnswer()->hasFocus(); });
}

QWidget *focused() {
    return QApplication::focusWidget();
}

// Copies A and B of the program both show page 2, stored as `shown`; A adds to the answer and
// stores it by Next. B's box still holds `shown`.
void bothShowPageTwoAndAStores(Forms &a, Forms &b, const QString &shown) {
    QVERIFY(openWorkbook(a));
    QVERIFY(openWorkbook(b));
    QCOMPARE(b.main.txtAnswer()->toPlainText(), shown);

    QVERIFY(activate(a.main.MainWindow()));
    QTRY_VERIFY(a.main.txtAnswer()->hasFocus());
    QTest::keyClicks(focused(), ", and A's");
    QTest::mouseClick(a.main.cmdNext(), Qt::LeftButton);
    QCOMPARE(stored("Page2"), shown + ", and A's");
}

// The actions that the window manager allows on a window, as it lists them on the window.
QString allowedActions(const QString &xprop, QWidget *w) {
    QProcess p;
    p.start(xprop, {"-id", QString::number(w->winId()), "_NET_WM_ALLOWED_ACTIONS"});
    if (!p.waitForFinished(10000))
        return QString();
    return QString::fromLocal8Bit(p.readAllStandardOutput());
}

// Whether the window manager running is openbox, as it names itself on its check window.
bool windowManagerIsOpenbox(const QString &xprop) {
    QProcess p;
    p.start(xprop, {"-root", "_NET_SUPPORTING_WM_CHECK"});
    p.waitForFinished(10000);
    const QString check =
        QString::fromLocal8Bit(p.readAllStandardOutput()).section(QLatin1Char('#'), 1).trimmed();
    p.start(xprop, {"-id", check, "_NET_WM_NAME"});
    p.waitForFinished(10000);
    return QString::fromLocal8Bit(p.readAllStandardOutput()).contains(QLatin1String("\"Openbox\""));
}

// Types text that the keyboard gives by a compose key or a layout of its own (no-break space,
// accented letters): each character a key event carrying it as its text.
void typeCharacters(QWidget *w, const QString &text) {
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// Both tests of an unwritable store start alike: three answers stored, the workbook open on page
// two with " and more" typed after its answer, and then the store broken.
void storeThreeAnswersOnPageTwo() {
    SaveSetting(appName(), Key, "currentindex", "2");
    SaveSetting(appName(), Key, "Page1", "stored one");
    SaveSetting(appName(), Key, "Page2", "stored two");
    SaveSetting(appName(), Key, "Page3", "stored three");
}
bool openTypeAndBreak(Forms &f, BrokenStore &store) {
    if (!openWorkbook(f))
        return false;
    QTest::keyClicks(focused(), " and more");
    return store.breakIt();
}

// Answers the message box that a later step shows by clicking one of its buttons, looking for it
// until it comes.
struct BoxAnswer {
    QMessageBox::StandardButton press = QMessageBox::NoButton;
    QString text;
    bool seen = false;
    QObject scope; // the wait for the box ends with the answer
    void arm(QMessageBox::StandardButton button) {
        press = button;
        event_loop::WhenMessageBox(&scope, [this](QMessageBox *box) {
            seen = true;
            text = box->text();
            QTest::mouseClick(box->button(press), Qt::LeftButton);
        });
    }
};

} // namespace

class TestWorkbookWindow : public QObject {
    Q_OBJECT
private slots:
    void init() {
        writeStudy();
        platform::DeleteSetting(appName(), Key);
        platform::DeleteSetting(appName(), OtherPart);
        QGuiApplication::clipboard()->clear();
    }

    void loadFillsTheWindow() {
        Workbook w;
        QMainWindow *mw = w.open();
        QVERIFY(mw && mw->isVisible());
        QCOMPARE(mw->windowTitle(), "Quillmarsden Interactive Bible Study");
        QVERIFY(w.main.LoadError().isEmpty());
        QVERIFY(w.main.PassageError().isEmpty());
        QCOMPARE(w.main.lblStudy()->text(), "Test Study");
        QCOMPARE(w.main.pnlLesson()->Caption(), "Lesson 1, Part One:  Faith   Works");
        QCOMPARE(w.main.pnlScripture()->Caption(), "Scripture Text");
        QCOMPARE(w.main.pnlQuestions()->Caption(), "Study Questions");
        QCOMPARE(w.main.pnlMainTexts()->Caption(), "Main Bible Texts");
        QCOMPARE(w.main.pnlSupplementary()->Caption(), "Supplementary Verses");
        QVERIFY(w.main.picLoading()->isHidden());
        // The loading panel last named the supplemental passage; its bar counted the characters
        // of every line, its maximum the file's bytes (line ends included).
        QCOMPARE(w.main.lblLoadingTitle()->text(), "Supplemental Scriptures...");
        const qint64 suppSize = QFileInfo("V-supp1").size();
        QCOMPARE(w.main.prgLoading()->maximum(), int(suppSize));
        QCOMPARE(w.main.prgLoading()->value(), int(suppSize - 4 * 2));

        // The introduction: three paragraphs, the first two bold, each followed by an empty line.
        QTextDocument *intro = w.main.txtIntroduction()->document();
        QCOMPARE(intro->findBlockByNumber(0).text(), "Read John 3");
        QTextCursor first(intro->findBlockByNumber(0));
        first.movePosition(QTextCursor::NextCharacter);
        QCOMPARE(first.charFormat().fontWeight(), int(QFont::Bold));
        QCOMPARE(intro->findBlockByNumber(1).text(), "");
        QCOMPARE(intro->findBlockByNumber(2).text(), "Note this");
        QTextCursor second(intro->findBlockByNumber(2));
        second.movePosition(QTextCursor::NextCharacter);
        QCOMPARE(second.charFormat().fontWeight(), int(QFont::Bold));
        QTextCursor third(intro->findBlockByNumber(4));
        third.movePosition(QTextCursor::NextCharacter);
        QCOMPARE(third.charFormat().fontWeight(), int(QFont::Normal));
        QVERIFY(intro->findBlockByNumber(4).text().startsWith("Then read on"));

        // The first page, its number caption and its paragraphs.
        QCOMPARE(w.main.Pages().size(), 4);
        QCOMPARE(w.main.ctlScrollbar()->minimum(), 1);
        QCOMPARE(w.main.ctlScrollbar()->maximum(), 4);
        QCOMPARE(w.main.ctlScrollbar()->value(), 1);
        QCOMPARE(w.main.lblPageTitle()->text(), "1.");
        QCOMPARE(w.main.txtQuestion()->toPlainText(), "Who is he?\n\nThink it over.\n\n");
        QCOMPARE(stored("currentindex"), "1");
        QVERIFY(w.main.imgAnswers()->isVisible());
        QVERIFY(w.main.txtAnswer()->isVisible());
        QVERIFY(!w.main.cmdNext()->isEnabled());
        QVERIFY(!w.main.cmdPrev()->isEnabled());
    }

    void controlsStackAndTabInDesignOrder() {
        Workbook w;
        w.open();
        QWidget *client = w.main.Client();
        const QObjectList kids = client->children();
        auto above = [&](QWidget *a, QWidget *b) { return kids.indexOf(a) > kids.indexOf(b); };
        QVERIFY(above(w.main.picLoading(), w.main.pnlScripture()));
        QVERIFY(above(w.main.picLoading(), w.main.pnlQuestions()));
        QVERIFY(above(w.main.prgLesson(), w.main.sbrStatus()));
        const QObjectList inner = w.main.picPage()->children();
        QVERIFY(inner.indexOf(w.main.cmdNext()) > inner.indexOf(w.main.ctlScrollbar()));
        QVERIFY(inner.indexOf(w.main.cmdPrev()) > inner.indexOf(w.main.ctlScrollbar()));

        QWidget *order[] = {w.main.txtAnswer(),    w.main.cmdNext(),          w.main.cmdPrev(),
                            w.main.ctlScrollbar(), w.main.tvwSupplementary(), w.main.txtQuestion()};
        for (int i = 0; i + 1 < 6; ++i) {
            QWidget *next = order[i]->nextInFocusChain();
            while (next && !(next->focusPolicy() & Qt::TabFocus))
                next = next->nextInFocusChain();
            QCOMPARE(next, order[i + 1]);
        }
        for (QWidget *notStop :
             {static_cast<QWidget *>(w.main.txtIntroduction()), static_cast<QWidget *>(w.main.txtScripture()),
              static_cast<QWidget *>(w.main.tvwMainTexts()), w.main.picPage()})
            QVERIFY(!(notStop->focusPolicy() & Qt::TabFocus));

        // The panels stand where the layout pass put them.
        const workbook::MainLayout &l = w.main.Layout();
        QCOMPARE(w.main.pnlScripture()->x(), qRound(l.pnlScripture.Left / 15));
        QCOMPARE(w.main.pnlQuestions()->y(), qRound(l.pnlQuestions.Top / 15));
        QVERIFY(w.main.imgAnswers()->cursor().shape() == Qt::BitmapCursor);
        QCOMPARE(w.main.imgAnswers()->toolTip(), "Click here for answers from Quillmarsden");
    }

    // Open a part, type, Next: the answer is stored under the page it was typed on, the page
    // number under "currentindex", and reopening the part brings both back.
    void roadOfOneAnswer() {
        {
            Workbook w;
            QMainWindow *mw = w.open();
            QVERIFY(activate(mw));
            QTRY_VERIFY(w.main.txtAnswer()->hasFocus());
            QTest::keyClicks(w.main.txtAnswer(), "My answer");
            QVERIFY(w.main.cmdNext()->isEnabled());
            QTest::mouseClick(w.main.cmdNext(), Qt::LeftButton);
            QCOMPARE(stored("Page1"), "My answer");
            QCOMPARE(stored("Page2"), "<none>");
            QCOMPARE(stored("currentindex"), "2");
            QCOMPARE(w.main.lblPageTitle()->text(), "2.");
            QCOMPARE(w.main.txtAnswer()->toPlainText(), QString());
            QVERIFY(w.main.cmdPrev()->isEnabled());
            QCOMPARE(w.main.prgLesson()->value(), 2);
            QCOMPARE(w.main.prgLesson()->maximum(), 4);
            w.main.Unload();
        }
        Workbook again;
        QMainWindow *mw = again.open();
        QVERIFY(activate(mw));
        QCOMPARE(again.main.ctlScrollbar()->value(), 2);
        QCOMPARE(again.main.lblPageTitle()->text(), "2.");
        QTest::mouseClick(again.main.cmdPrev(), Qt::LeftButton);
        QCOMPARE(again.main.lblPageTitle()->text(), "1.");
        QCOMPARE(again.main.txtAnswer()->toPlainText(), "My answer");
        // The caret stands at the end of the restored answer.
        QCOMPARE(again.main.txtAnswer()->textCursor().position(), 9);
    }

    // However the page changes while the box has the focus, its text goes to the page it was
    // typed on and the new page's stored answer stays as it was.
    void pageChangeWithFocusInBox_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("newPage");
        QTest::newRow("page bar") << "bar" << 3;
        QTest::newRow("page bar arrow key") << "key" << 3;
        QTest::newRow("Next") << "next" << 3;
        QTest::newRow("Prev") << "prev" << 1;
    }
    void pageChangeWithFocusInBox() {
        QFETCH(QString, how);
        QFETCH(int, newPage);
        SaveSetting(appName(), Key, "currentindex", "2");
        SaveSetting(appName(), Key, "Page1", "stored one");
        SaveSetting(appName(), Key, "Page3", "stored three");
        Workbook w;
        QVERIFY(activate(w.open()));
        QCOMPARE(w.main.lblPageTitle()->text(), "2.");
        QTRY_VERIFY(w.main.txtAnswer()->hasFocus());
        QTest::keyClicks(w.main.txtAnswer(), "typed on two");
        if (how == "bar") {
            w.main.ctlScrollbar()->setValue(3);
        } else if (how == "key") {
            w.main.ctlScrollbar()->setFocus();
            QTest::keyClick(w.main.ctlScrollbar(), Qt::Key_Right);
        } else if (how == "next") {
            w.main.cmdNext_Click(); // as the menu or a key would: the box keeps the focus
        } else {
            w.main.cmdPrev_Click();
        }
        QCOMPARE(w.main.ctlScrollbar()->value(), newPage);
        QCOMPARE(stored("Page2"), "typed on two");
        QCOMPARE(stored("Page1"), "stored one");
        QCOMPARE(stored("Page3"), "stored three");
        QCOMPARE(w.main.txtAnswer()->toPlainText(),
                 newPage == 1 ? QString("stored one") : QString("stored three"));
        QCOMPARE(stored("currentindex"), QString::number(newPage));
    }

    void closingTheWindowKeepsTheTypedText() {
        Workbook w;
        QVERIFY(activate(w.open()));
        QTRY_VERIFY(w.main.txtAnswer()->hasFocus());
        QTest::keyClicks(w.main.txtAnswer(), "not yet stored");
        QVERIFY(w.main.MainWindow()->close());
        QVERIFY(!w.main.IsLoaded());
        QCOMPARE(stored("Page1"), "not yet stored");
    }

    void nextAndPrevStates() {
        SaveSetting(appName(), Key, "currentindex", "4");
        Workbook w;
        QVERIFY(activate(w.open()));
        QCOMPARE(w.main.lblPageTitle()->text(), QString());
        // The page text starts after the line's first blank.
        QCOMPARE(w.main.txtQuestion()->toPlainText(), "you have finished\n\n");
        // The last page: Next off until something is typed; then it only stays on the page.
        QVERIFY(!w.main.cmdNext()->isEnabled());
        QVERIFY(w.main.cmdPrev()->isEnabled());
        QTest::keyClicks(w.main.txtAnswer(), "done");
        QVERIFY(w.main.cmdNext()->isEnabled());
        w.main.cmdNext_Click();
        QCOMPARE(w.main.ctlScrollbar()->value(), 4);
        // With a stored answer the page opens with Next enabled unless it is the last.
        SaveSetting(appName(), Key, "Page1", "x");
        w.main.ctlScrollbar()->setValue(1);
        QVERIFY(w.main.cmdNext()->isEnabled());
        QVERIFY(!w.main.cmdPrev()->isEnabled());
    }

    void blankAnswers_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("blank");
        QTest::newRow("nothing") << "" << true;
        QTest::newRow("three blanks") << "   " << true;
        QTest::newRow("one line break") << "\n" << false;
        QTest::newRow("a tab") << "\t" << false;
        QTest::newRow("a word") << " a " << false;
    }
    void blankAnswers() {
        QFETCH(QString, typed);
        QFETCH(bool, blank);
        Workbook w;
        QVERIFY(activate(w.open()));
        w.main.txtAnswer()->setPlainText(typed);
        QCOMPARE(w.main.cmdNext()->isEnabled(), !blank);
        ModalCloser closer;
        closer.arm();
        w.main.cmdNext_Click();
        QCOMPARE(closer.seen, blank);
        QCOMPARE(w.main.ctlScrollbar()->value(), blank ? 1 : 2);
        if (blank) {
            QCOMPARE(closer.title, "Quillmarsden");
            QCOMPARE(closer.text, "Please enter your answer in the text box provided.\n\n");
        }
    }

    void deleteAnswersForThisLesson() {
        SaveSetting(appName(), Key, "Page1", "one");
        SaveSetting(appName(), Key, "Page2", "two");
        SaveSetting(appName(), Key, "currentindex", "2");
        SaveSetting(appName(), OtherPart, "Page1", "other part");
        Workbook w;
        QVERIFY(activate(w.open()));
        QCOMPARE(w.main.txtAnswer()->toPlainText(), "two");
        w.main.mnuEditDeleteLesson()->trigger();
        QCOMPARE(w.main.txtAnswer()->toPlainText(), QString());
        QVERIFY(!w.main.cmdNext()->isEnabled());
        QCOMPARE(w.main.lblPageTitle()->text(), "2.");
        QCOMPARE(stored("Page1"), "<none>");
        QCOMPARE(stored("Page2"), "<none>");
        QCOMPARE(stored("currentindex"), "<none>");
        QCOMPARE(stored("Page1", OtherPart), "other part");
        // A second delete finds nothing and is no error.
        w.main.mnuEditDeleteLesson_Click();
        w.main.Unload();
        Workbook again;
        again.open();
        QCOMPARE(again.main.ctlScrollbar()->value(), 1);
    }

    void storedPageThatIsNoPage_data() {
        QTest::addColumn<QString>("currentindex");
        QTest::newRow("past the end") << "99";
        QTest::newRow("zero") << "0";
        QTest::newRow("not a number") << "abc";
        QTest::newRow("negative") << "-3";
    }
    void storedPageThatIsNoPage() {
        QFETCH(QString, currentindex);
        SaveSetting(appName(), Key, "currentindex", currentindex);
        SaveSetting(appName(), Key, "Page1", "kept");
        SaveSetting(appName(), Key, "Page99", "kept too");
        Workbook w;
        w.open();
        QCOMPARE(w.main.ctlScrollbar()->value(), 1);
        QCOMPARE(w.main.txtAnswer()->toPlainText(), "kept");
        QCOMPARE(stored("Page99"), "kept too");
    }

    void badContent_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("partFile");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("named");
        QTest::newRow("no part file") << "none-2.dat:1"
                                      << "" << QStringList() << "none-2.dat";
        QTest::newRow("no colon in line 1")
            << "bad-1.dat:1"
            << "bad-1.dat"
            << QStringList{"TST Test", "d", "t", "-", ">1", "i", "1. Q", "-x", "main1", "supp1"}
            << "bad-1.dat";
        QTest::newRow("ends before the section")
            << "bad-1.dat:2"
            << "bad-1.dat" << QStringList{"TST:Test", "d", "t", "t2", "-", ">1", "i"} << "bad-1.dat";
    }
    void badContent() {
        QFETCH(QString, key);
        QFETCH(QString, partFile);
        QFETCH(QStringList, lines);
        QFETCH(QString, named);
        if (!partFile.isEmpty())
            writeLines(partFile, lines);
        SaveSetting(appName(), key, "Page1", "an earlier answer");
        SaveSetting(appName(), key, "currentindex", "3");
        Workbook w;
        QMainWindow *mw = w.open(key);
        QVERIFY(mw && mw->isVisible());
        QVERIFY(!w.main.LoadError().isEmpty());
        QVERIFY2(w.main.LoadError().contains(named), qPrintable(w.main.LoadError()));
        QCOMPARE(w.main.StatusMessage(), w.main.LoadError());
        QVERIFY(w.main.txtIntroduction()->toPlainText().contains(w.main.LoadError()));
        QVERIFY(!w.main.txtAnswer()->isEnabled());
        QVERIFY(w.main.picLoading()->isHidden());
        // Nothing happens to what was stored, whatever is pressed.
        w.main.cmdNext_Click();
        w.main.imgAnswers_Click();
        w.main.mnuEditDeleteLesson()->trigger();
        QVERIFY(w.main.MainWindow()->close());
        QCOMPARE(stored("Page1", key), "an earlier answer");
        QCOMPARE(stored("currentindex", key), "3");
    }

    void missingPassageIsReportedAndTheLessonOpens() {
        QFile::remove("V-main1");
        Workbook w;
        w.open();
        QVERIFY(w.main.LoadError().isEmpty());
        QVERIFY2(w.main.PassageError().contains("V-main1"), qPrintable(w.main.PassageError()));
        QVERIFY(w.main.StatusMessage().contains("V-main1"));
        QCOMPARE(w.main.tvwMainTexts()->topLevelItemCount(), 0);
        QCOMPARE(w.main.tvwSupplementary()->topLevelItemCount(), 2);
        QCOMPARE(w.main.lblPageTitle()->text(), "1.");
    }

    void scripturePaneAndTrees() {
        Workbook w;
        w.open();
        QTreeWidget *t1 = w.main.tvwMainTexts();
        QTreeWidget *t2 = w.main.tvwSupplementary();
        QCOMPARE(t1->topLevelItemCount(), 3);
        QCOMPARE(t2->topLevelItemCount(), 2);
        QCOMPARE(t1->topLevelItem(1)->text(0), "Romans 5:1-5");
        QCOMPARE(t1->topLevelItem(2)->text(0), "1 Corinthians 13");
        QCOMPARE(t1->topLevelItem(0)->data(0, Qt::UserRole).toString(), "item1");
        QCOMPARE(t2->topLevelItem(1)->data(0, Qt::UserRole).toString(), "item2");
        QCOMPARE(t1->topLevelItem(0)->data(0, Qt::UserRole + 1).toLongLong(), 0);
        // The second heading follows the first (14 characters with its two CR LF pairs) and
        // 40 verses of two CR LF pairs each.
        qint64 expected = QString("John 3:16-21").size() + 4;
        for (int v = 1; v <= 40; ++v)
            expected += QStringLiteral("%1 For God so loved the world, verse %1.").arg(v).size() +
                        (v < 10 ? 1 : 0) + 4;
        QCOMPARE(t1->topLevelItem(1)->data(0, Qt::UserRole + 1).toLongLong(), expected);
        // The supplemental passage's tags point past the main passage.
        QVERIFY(t2->topLevelItem(0)->data(0, Qt::UserRole + 1).toLongLong() >
                t1->topLevelItem(2)->data(0, Qt::UserRole + 1).toLongLong());

        // A heading in bold; a verse with its number raised and small, the text at 8 points.
        QTextDocument *doc = w.main.txtScripture()->document();
        QTextCursor heading(doc->findBlockByNumber(0));
        QCOMPARE(heading.block().text(), "John 3:16-21");
        heading.movePosition(QTextCursor::NextCharacter);
        QCOMPARE(heading.charFormat().fontWeight(), int(QFont::Bold));
        const QTextBlock verse = doc->findBlockByNumber(2);
        QCOMPARE(verse.text(), " 1 For God so loved the world, verse 1.");
        QTextCursor number(verse);
        number.movePosition(QTextCursor::NextCharacter, QTextCursor::MoveAnchor, 2);
        QCOMPARE(number.charFormat().fontPointSize(), 4.0);
        QVERIFY(number.charFormat().baselineOffset() > 0);
        QTextCursor text(verse);
        text.movePosition(QTextCursor::NextCharacter, QTextCursor::MoveAnchor, 6);
        QCOMPARE(text.charFormat().fontPointSize(), 8.0);
        QCOMPARE(text.charFormat().baselineOffset(), 0.0);
        QCOMPARE(text.charFormat().fontWeight(), int(QFont::Normal));
        // Hanging under the text (210 twips) inside the pane's 150-twip indents.
        QCOMPARE(verse.blockFormat().textIndent(), -14.0);
        QCOMPARE(verse.blockFormat().leftMargin(), 24.0);
        QCOMPARE(verse.blockFormat().rightMargin(), 10.0);
        // The pane ends with 40 empty lines.
        QVERIFY(w.main.txtScripture()->toPlainText().endsWith(QString(41, '\n')));
    }

    void nodeClickBringsTheHeadingToTheTop_data() {
        QTest::addColumn<int>("tree");
        QTest::addColumn<int>("node");
        QTest::newRow("main, middle heading") << 1 << 1;
        QTest::newRow("main, last heading") << 1 << 2;
        QTest::newRow("supplemental, last heading") << 2 << 1;
        QTest::newRow("main, first heading") << 1 << 0;
    }
    void nodeClickBringsTheHeadingToTheTop() {
        QFETCH(int, tree);
        QFETCH(int, node);
        Workbook w;
        w.open();
        QTextEdit *pane = w.main.txtScripture();
        QTRY_VERIFY(pane->isVisible() && pane->viewport()->height() > 50);
        QTreeWidget *t = tree == 1 ? w.main.tvwMainTexts() : w.main.tvwSupplementary();
        QTreeWidgetItem *item = t->topLevelItem(node);
        QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, t->visualItemRect(item).center());
        QCOMPARE(pane->textCursor().block().text(), item->text(0));
        QVERIFY(!pane->textCursor().hasSelection());
        QCOMPARE(pane->textCursor().positionInBlock(), 0);
        const QRect caret = pane->cursorRect();
        QVERIFY2(caret.top() >= 0 && caret.top() <= caret.height(), qPrintable(QString::number(caret.top())));
    }

    void clipboardOnTheAnswerBox() {
        Workbook w;
        QVERIFY(activate(w.open()));
        QTextEdit *box = w.main.txtAnswer();
        QTRY_VERIFY(box->hasFocus());
        QClipboard *cb = QGuiApplication::clipboard();
        QTest::keyClicks(box, "hello world");
        QTextCursor c = box->textCursor();
        c.setPosition(6);
        c.setPosition(11, QTextCursor::KeepAnchor);
        box->setTextCursor(c);
        QTest::keySequence(box, QKeySequence::Copy);
        QCOMPARE(cb->text(), "world");
        QVERIFY(!cb->mimeData()->hasHtml());
        QTest::keySequence(box, QKeySequence::Cut);
        QCOMPARE(box->toPlainText(), "hello ");
        QCOMPARE(cb->text(), "world");
        QTest::keySequence(box, QKeySequence::Paste);
        QTest::keySequence(box, QKeySequence::Paste);
        QCOMPARE(box->toPlainText(), "hello worldworld");

        // Pasting takes the plain text only.
        auto *rich = new QMimeData;
        rich->setHtml("<b>bold</b> words");
        rich->setText("plain words");
        cb->setMimeData(rich);
        box->selectAll();
        QTest::keySequence(box, QKeySequence::Paste);
        QCOMPARE(box->toPlainText(), "plain words");

        // Copy with nothing selected empties the clipboard; Paste of no text removes the selection.
        c = box->textCursor();
        c.clearSelection();
        box->setTextCursor(c);
        w.main.mnuEditCopy_Click();
        QCOMPARE(cb->text(), QString());
        box->selectAll();
        w.main.mnuEditPaste_Click();
        QCOMPARE(box->toPlainText(), QString());
        QVERIFY(!w.main.cmdNext()->isEnabled());
    }

    void editItemsFollowTheBox() {
        Workbook w;
        QVERIFY(activate(w.open()));
        QTRY_VERIFY(w.main.txtAnswer()->hasFocus());
        QVERIFY(w.main.mnuEditCopy()->isEnabled());
        QTest::keyClicks(w.main.txtAnswer(), "x");
        w.main.ctlScrollbar()->setFocus();
        QVERIFY(!w.main.mnuEditCut()->isEnabled());
        QVERIFY(!w.main.mnuEditCopy()->isEnabled());
        QVERIFY(!w.main.mnuEditPaste()->isEnabled());
        QCOMPARE(stored("Page1"), "x");
        w.main.txtAnswer()->setFocus();
        QVERIFY(w.main.mnuEditPaste()->isEnabled());
    }

    // With the store unwritable, what is typed stays in the box on its page, whatever the user
    // does to move on or to close; once the store works again, the next save stores it.
    void unstorableAnswerStaysOnItsPage_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("asks");
        QTest::addColumn<bool>("leave");
        QTest::newRow("Next") << "next" << false << false;
        QTest::newRow("Prev") << "prev" << false << false;
        QTest::newRow("page bar by key") << "bar" << false << false;
        QTest::newRow("close, stay") << "close" << true << false;
        QTest::newRow("Choose Another Study, stay") << "choose" << true << false;
        QTest::newRow("Exit, stay") << "exit" << true << false;
        QTest::newRow("Choose Another Study, leave") << "choose" << true << true;
    }
    void unstorableAnswerStaysOnItsPage() {
        QFETCH(QString, how);
        QFETCH(bool, asks);
        QFETCH(bool, leave);
        storeThreeAnswersOnPageTwo();
        BrokenStore store;
        runInProgram([&](Forms &f) {
            QVERIFY(openTypeAndBreak(f, store));

            BoxAnswer box;
            if (asks)
                box.arm(leave ? QMessageBox::Yes : QMessageBox::No);
            if (how == "next")
                QTest::mouseClick(f.main.cmdNext(), Qt::LeftButton);
            else if (how == "prev")
                QTest::mouseClick(f.main.cmdPrev(), Qt::LeftButton);
            else if (how == "bar")
                QVERIFY(typeKeys({"Tab", "Tab", "Tab", "Right"}));
            else if (how == "close")
                f.main.MainWindow()->close();
            else if (how == "choose")
                QVERIFY(typeKeys({"Alt+F", "C"}));
            else
                QVERIFY(typeKeys({"Alt+F", "X"}));
            if (asks) {
                QTRY_VERIFY_WITH_TIMEOUT(box.seen, event_loop::kHangMs);
                QVERIFY2(box.text.contains("could not be saved"), qPrintable(box.text));
            }

            if (leave) {
                QVERIFY(!f.main.IsLoaded());
                QVERIFY(f.contents.IsLoaded() && f.contents.window()->isVisible());
                QVERIFY(store.repair());
                return;
            }
            QVERIFY(f.main.IsLoaded() && f.main.MainWindow()->isVisible());
            QVERIFY(!f.contents.IsLoaded());
            QCOMPARE(f.main.ctlScrollbar()->value(), 2);
            QCOMPARE(f.main.lblPageTitle()->text(), "2.");
            QCOMPARE(f.main.txtAnswer()->toPlainText(), "stored two and more");
            QVERIFY2(f.main.StatusMessage().contains("could not be saved"),
                     qPrintable(f.main.StatusMessage()));

            QVERIFY(store.repair());
            QTest::mouseClick(f.main.cmdNext(), Qt::LeftButton);
            QCOMPARE(f.main.lblPageTitle()->text(), "3.");
            QCOMPARE(stored("Page2"), "stored two and more");
            QVERIFY(f.main.StatusMessage().contains("has been saved"));
            // The save after the repair must not have dropped the answers around it.
            QCOMPARE(f.main.txtAnswer()->toPlainText(), "stored three");
            QCOMPARE(stored("Page1"), "stored one");
            QCOMPARE(stored("Page3"), "stored three");
        });
    }

    // Tab and Shift+Tab take the focus round the page controls in the window's order, and the
    // answer box never takes a Tab as text.
    void tabOrderGoesRound_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QStringList>("order");
        const QStringList forward{"answer", "next", "prev", "bar", "supplementary", "page", "answer"};
        QStringList back = forward;
        std::reverse(back.begin(), back.end());
        QTest::newRow("Tab") << "Tab" << forward;
        QTest::newRow("Shift+Tab") << "Shift+Tab" << back;
    }
    void tabOrderGoesRound() {
        QFETCH(QString, key);
        QFETCH(QStringList, order);
        SaveSetting(appName(), Key, "currentindex", "2");
        runInProgram([&](Forms &f) {
            QVERIFY(openWorkbook(f));
            const QHash<QWidget *, QString> names{{f.main.txtAnswer(), "answer"},
                                                  {f.main.cmdNext(), "next"},
                                                  {f.main.cmdPrev(), "prev"},
                                                  {f.main.ctlScrollbar(), "bar"},
                                                  {f.main.tvwSupplementary(), "supplementary"},
                                                  {f.main.txtQuestion(), "page"}};
            QTest::keyClicks(focused(), "hello");
            QStringList seen{names.value(focused(), "other")};
            for (int i = 1; i < order.size(); ++i) {
                QVERIFY(typeKeys({key}));
                seen << names.value(focused(), focused()
                                                   ? QString::fromLatin1(focused()->metaObject()->className())
                                                   : QString("none"));
            }
            QCOMPARE(seen, order);
            QCOMPARE(f.main.txtAnswer()->toPlainText(), "hello");
            QCOMPARE(stored("Page2"), "hello");
            QCOMPARE(f.main.ctlScrollbar()->value(), 2);
        });
    }

    // Enter presses the focused button, as Space does.
    void keysOnTheButtons_data() {
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<int>("page");
        QTest::newRow("Enter on Next") << QStringList{"Tab", "Return"} << 3;
        QTest::newRow("keypad Enter on Next") << QStringList{"Tab", "Enter"} << 3;
        QTest::newRow("Space on Next") << QStringList{"Tab", "Space"} << 3;
        QTest::newRow("Enter on Prev") << QStringList{"Tab", "Tab", "Return"} << 1;
    }
    void keysOnTheButtons() {
        QFETCH(QStringList, keys);
        QFETCH(int, page);
        SaveSetting(appName(), Key, "currentindex", "2");
        runInProgram([&](Forms &f) {
            QVERIFY(openWorkbook(f));
            QTest::keyClicks(focused(), "typed");
            QVERIFY(typeKeys(keys));
            QCOMPARE(f.main.ctlScrollbar()->value(), page);
            QCOMPARE(stored("Page2"), "typed");
        });
    }

    // However a menu is opened and left, the answer box keeps the focus, what it holds and its
    // Edit items, and nothing is stored or deleted that the user did not choose.
    void menusLeaveTheAnswerBoxAsItWas_data() {
        QTest::addColumn<bool>("fromBox");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<bool>("keysStore");
        const QString typed = "stored two more";
        QTest::newRow("Alt, E, Esc, Esc")
            << true << QStringList{"Alt", "E", "Esc", "Esc"} << typed << "" << false;
        QTest::newRow("Alt+E, Esc, Esc")
            << true << QStringList{"Alt+E", "Esc", "Esc"} << typed << "" << false;
        QTest::newRow("Alt, Esc") << true << QStringList{"Alt", "Esc"} << typed << "" << false;
        QTest::newRow("F10, Esc, Esc") << true << QStringList{"F10", "Esc", "Esc"} << typed << "" << false;
        QTest::newRow("F10, Right into Edit, Esc, Esc")
            << true << QStringList{"F10", "Right", "Esc", "Esc"} << typed << "" << false;
        QTest::newRow("Alt+M, Esc into the bar, Right to Bible, Esc, Esc")
            << true << QStringList{"Alt+M", "Esc", "Right", "Esc"} << typed << "" << false;
        QTest::newRow("Alt+E, Esc into the bar, Ctrl+X")
            << true << QStringList{"Alt+E", "Esc", "Ctrl+X", "Esc"} << "" << typed << false;
        QTest::newRow("Alt+E, Enter: Cut") << true << QStringList{"Alt+E", "Return"} << "" << typed << false;
        QTest::newRow("Alt, E, Down, Enter: Copy")
            << true << QStringList{"Alt", "E", "Down", "Return"} << typed << typed << false;
        QTest::newRow("F10, S: Save My Answers") << true << QStringList{"F10", "S"} << typed << "" << true;
        // From a button the Edit items are off, and the first one that Enter could choose is
        // the one that deletes the lesson's answers.
        QTest::newRow("from Next: Alt+E, Enter")
            << false << QStringList{"Alt+E", "Return", "Esc", "Esc"} << typed << "" << true;
        QTest::newRow("from Next: Alt, E, Enter, Enter")
            << false << QStringList{"Alt", "E", "Return", "Return", "Esc", "Esc"} << typed << "" << true;
    }
    void menusLeaveTheAnswerBoxAsItWas() {
        QFETCH(bool, fromBox);
        QFETCH(QStringList, keys);
        QFETCH(QString, text);
        QFETCH(QString, clipboard);
        QFETCH(bool, keysStore);
        SaveSetting(appName(), Key, "currentindex", "2");
        SaveSetting(appName(), Key, "Page1", "stored one");
        SaveSetting(appName(), Key, "Page2", "stored two");
        const QString typed = "stored two more";
        runInProgram([&](Forms &f) {
            QVERIFY(openWorkbook(f));
            // A busy window manager may still move the focus away and back as the window opens,
            // which rightly stores the answer.
            bool focusWentAway = false;
            const auto watch =
                connect(qApp, &QGuiApplication::focusWindowChanged, this, [&] { focusWentAway = true; });
            QTextEdit *box = f.main.txtAnswer();
            QTest::keyClicks(box, " more");
            QVERIFY(typeKeys({"Ctrl+A"}));
            if (!fromBox)
                QVERIFY(typeKeys({"Tab"}));
            disconnect(watch);
            // The box then holds what the store has: a wrong store would write nothing new. One
            // more character makes it differ again, so that the keys are judged as without the
            // focus move.
            QString now = typed;
            const bool storedByTheMove = fromBox && focusWentAway && stored("Page2") == typed;
            if (storedByTheMove) {
                box->moveCursor(QTextCursor::End);
                QTest::keyClicks(box, "!");
                QVERIFY(typeKeys({"Ctrl+A"}));
                now += "!";
            }
            QWidget *start = focused();
            QCOMPARE(start, fromBox ? static_cast<QWidget *>(box) : f.main.cmdNext());
            const bool editOn = fromBox;
            QCOMPARE(f.main.mnuEditCut()->isEnabled(), editOn);
            // Leaving the box by Tab stores the answer; staying in it stores nothing.
            const QString before = stored("Page2");
            QCOMPARE(before, fromBox && !storedByTheMove ? QString("stored two") : typed);

            QVERIFY(typeKeys(keys));

            QVERIFY(!QApplication::activePopupWidget());
            QCOMPARE(focused(), start);
            QCOMPARE(box->toPlainText(), text.isEmpty() ? text : now);
            QCOMPARE(QGuiApplication::clipboard()->text(), clipboard.isEmpty() ? clipboard : now);
            for (QAction *a : {f.main.mnuEditCut(), f.main.mnuEditCopy(), f.main.mnuEditPaste()})
                QCOMPARE(a->isEnabled(), editOn);
            QCOMPARE(stored("Page2"), keysStore ? now : before);
            QCOMPARE(stored("Page1"), "stored one");
            QCOMPARE(f.main.ctlScrollbar()->value(), 2);
        });
    }

    // A heading chosen from the keyboard scrolls the scripture pane to it, as a click does.
    void headingChosenByKeyboard_data() {
        QTest::addColumn<int>("tree");
        QTest::addColumn<int>("clicked"); // the node clicked first, -1 to Tab into the tree
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<int>("node");
        QTest::newRow("Tab in, Enter") << 2 << -1 << QStringList{"Return"} << 0;
        QTest::newRow("Tab in, Space") << 2 << -1 << QStringList{"Space"} << 0;
        // The last heading of all cannot reach the top of a tall pane: Down, then Up again.
        QTest::newRow("Tab in, Down, Up") << 2 << -1 << QStringList{"Down", "Up"} << 0;
        QTest::newRow("main, Down twice") << 1 << 0 << QStringList{"Down", "Down"} << 2;
        QTest::newRow("main, Up") << 1 << 2 << QStringList{"Up"} << 1;
        QTest::newRow("main, End") << 1 << 0 << QStringList{"End"} << 2;
    }
    void headingChosenByKeyboard() {
        QFETCH(int, tree);
        QFETCH(int, clicked);
        QFETCH(QStringList, keys);
        QFETCH(int, node);
        SaveSetting(appName(), Key, "currentindex", "2");
        SaveSetting(appName(), Key, "Page2", "an answer");
        runInProgram([&](Forms &f) {
            QVERIFY(openWorkbook(f));
            QTextEdit *pane = f.main.txtScripture();
            QTRY_VERIFY(pane->isVisible() && pane->viewport()->height() > 50);
            QTreeWidget *t = tree == 1 ? f.main.tvwMainTexts() : f.main.tvwSupplementary();
            if (clicked < 0) {
                QVERIFY(typeKeys({"Tab", "Tab", "Tab", "Tab"}));
                QCOMPARE(focused(), t);
                // Tabbing in chooses nothing.
                QCOMPARE(pane->textCursor().block().text(), f.main.tvwMainTexts()->topLevelItem(0)->text(0));
            } else {
                QTreeWidgetItem *first = t->topLevelItem(clicked);
                QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, t->visualItemRect(first).center());
                QCOMPARE(pane->textCursor().block().text(), first->text(0));
            }
            QVERIFY(typeKeys(keys));
            QTreeWidgetItem *item = t->topLevelItem(node);
            QCOMPARE(pane->textCursor().block().text(), item->text(0));
            QVERIFY(!pane->textCursor().hasSelection());
            QCOMPARE(pane->textCursor().positionInBlock(), 0);
            const QRect caret = pane->cursorRect();
            QVERIFY2(caret.top() >= 0 && caret.top() <= caret.height(),
                     qPrintable(QString::number(caret.top())));
            QCOMPARE(focused(), t);
        });
    }

    // The answer window from the keyboard: OK has the focus, the tab order goes round to it,
    // Enter and Space press it, Escape does nothing.
    void answerWindowKeys_data() {
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<bool>("closes");
        QTest::newRow("Enter") << QStringList{"Return"} << true;
        QTest::newRow("keypad Enter") << QStringList{"Enter"} << true;
        QTest::newRow("Space") << QStringList{"Space"} << true;
        QTest::newRow("Esc") << QStringList{"Esc"} << false;
        QTest::newRow("Tab round, then Enter") << QStringList{"Tab", "Return"} << true;
        QTest::newRow("Shift+Tab round") << QStringList{"Shift+Tab"} << false;
    }
    void answerWindowKeys() {
        QFETCH(QStringList, keys);
        QFETCH(bool, closes);
        runInProgram([&](Forms &f) {
            QVERIFY(openWorkbook(f));
            QTest::keyClicks(focused(), "mine");
            QTest::mouseClick(f.main.imgAnswers(), Qt::LeftButton);
            QVERIFY(f.answer.IsLoaded());
            QVERIFY(activate(f.answer.window()));
            QTRY_COMPARE(focused(), f.answer.OKButton());
            QVERIFY(typeKeys(keys));
            QCOMPARE(!f.answer.IsLoaded(), closes);
            if (!closes)
                QCOMPARE(focused(), f.answer.OKButton());
            QCOMPARE(stored("Page1"), "mine");
        });
    }

    void answerMessages_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("blank");
        QTest::addColumn<QString>("message");
        const QString open =
            "Answers will vary. Do you best to answer this application question because it will "
            "help you apply the truths you are learning to your personal life.";
        QTest::newRow("blank box") << "He." << true
                                   << "Please enter your answer in the text box provided.\r\n\r\n";
        QTest::newRow("three pieces, blanks kept")
            << "One/ two /three" << false << "One\r\n\r\n two \r\n\r\nthree\r\n\r\n";
        QTest::newRow("open question") << "Answers will vary." << false << open;
        QTest::newRow("lower case") << "answers will vary here" << false << open;
        QTest::newRow("conclusion page") << "" << false << "";
    }
    void answerMessages() {
        QFETCH(QString, answer);
        QFETCH(bool, blank);
        QTEST(AnswerMessage(answer, blank), "message");
    }

    void answerWindowSizes_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<float>("extra");
        QTest::newRow("prompt") << AnswerPrompt() << 0.f;
        QTest::newRow("open question") << AnswerMessage("Answers will vary.", false) << 300.f;
        QTest::newRow("long answer")
            << AnswerMessage(QString("A long answer that wraps. ").repeated(30) + "/end", false) << 0.f;
    }
    void answerWindowSizes() {
        QFETCH(QString, text);
        QFETCH(float, extra);
        frmAnswer a;
        a.SetText(text);
        QVERIFY(a.IsLoaded());
        QVERIFY(!a.window()->isVisible());
        QCOMPARE(a.window()->windowTitle(), " Answers from Quillmarsden");
        QCOMPARE(a.OKButtonTop(), a.LabelHeight() + 370 + extra);
        QCOMPARE(a.Height(), a.OKButtonTop() + 850);
        // The label wraps at its width and grows with its text.
        QLabel *label = a.lblAnswer();
        QCOMPARE(label->width(), 329);
        QVERIFY(label->height() >= label->fontMetrics().height() * (text.count("\r\n") / 2 + 1) - 1);
        // The button lies below the text's last line and inside the window.
        QPushButton *ok = a.OKButton();
        QCOMPARE(ok->y(), qRound(a.OKButtonTop() / 15));
        QVERIFY(ok->geometry().bottom() < a.window()->height());
        QCOMPARE(ok->text(), "OK");
    }

    void veryLongAnswerStaysOnTheScreen() {
        frmAnswer a;
        a.SetText(QString("Line of an answer that goes on.\r\n\r\n").repeated(400));
        const QRect avail = a.window()->screen()->availableGeometry();
        QVERIFY(a.window()->height() <= avail.height());
        QVERIFY(a.OKButton()->geometry().bottom() < a.window()->height());
        a.PlaceAt(QPoint(-500, -500));
        QVERIFY(avail.contains(a.window()->pos()));
    }

    void answerWindowFromThePicture() {
        Workbook w;
        QVERIFY(activate(w.open()));
        QTest::keyClicks(w.main.txtAnswer(), "mine");
        QTest::mouseClick(w.main.imgAnswers(), Qt::LeftButton);
        QVERIFY(w.answer.IsLoaded() && w.answer.window()->isVisible());
        QCOMPARE(w.answer.lblAnswer()->text(), "He is the one.\n\nSecond piece \n\n");
        // Left of the scripture panel, centred in height.
        const int left = w.main.Client()->mapToGlobal(QPoint(0, 0)).x() +
                         qRound((w.main.Layout().pnlScripture.Left - 100) / 15);
        QCOMPARE(w.answer.window()->x(), left);
        // Enter closes it; Escape does not.
        QTest::keyClick(w.answer.window(), Qt::Key_Escape);
        QVERIFY(w.answer.IsLoaded());
        QTest::keyClick(w.answer.window(), Qt::Key_Return);
        QVERIFY(!w.answer.IsLoaded());
        // A click on the text closes it, and so does every page change.
        w.main.imgAnswers_Click();
        QTest::mouseClick(w.answer.lblAnswer(), Qt::LeftButton);
        QVERIFY(!w.answer.IsLoaded());
        w.main.imgAnswers_Click();
        QVERIFY(w.answer.IsLoaded());
        w.main.ctlScrollbar()->setValue(2);
        QVERIFY(!w.answer.IsLoaded());
        w.main.imgAnswers_Click();
        QCOMPARE(w.answer.lblAnswer()->text(), "Please enter your answer in the text box provided.\n\n");
        w.main.cmdPrev_Click();
        QVERIFY(!w.answer.IsLoaded());
    }

    // A window made smaller than the minimum is raised to it and laid out at that size.
    void windowKeepsItsMinimumSize() {
        Workbook w;
        QMainWindow *mw = w.open();
        // The window opens maximised; a window manager does that after the window shows, and a
        // restore asked for before then would come first and be undone.
        QTRY_VERIFY2_WITH_TIMEOUT(
            mw->frameGeometry().size() == mw->screen()->availableGeometry().size(),
            qPrintable(
                QStringLiteral("%1x%2").arg(mw->frameGeometry().width()).arg(mw->frameGeometry().height())),
            event_loop::kHangMs);
        mw->setWindowState(Qt::WindowNoState);
        mw->resize(400, 300);
        QTRY_COMPARE(w.main.Client()->width(), qRound((11000 - 120) / 15.0));
        QTRY_COMPARE(w.main.Client()->height(), qRound((8000 - 765) / 15.0));
        QTRY_VERIFY(qAbs(w.main.Layout().pnlLesson.Width - 5140) < 16);
        QCOMPARE(w.main.pnlLesson()->width(), qRound(w.main.Layout().pnlLesson.Width / 15));
        // The status bar stays along the bottom edge with the lesson progress bar over it.
        QCOMPARE(w.main.sbrStatus()->geometry().bottom(), w.main.Client()->height() - 1);
        QVERIFY(w.main.sbrStatus()->geometry().intersects(w.main.prgLesson()->geometry()));
    }

    // Two copies of the program over one settings file. The second shows a page with an empty box
    // while the first stores an answer there; leaving the second copy's box as it was, by a click
    // on Prev or by going to the other window, writes nothing, and the page then shows the first
    // copy's answer.
    void secondCopyKeepsTheFirstCopysAnswer_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("click in the box, then Prev") << "prev";
        QTest::newRow("click in the box, then the other window") << "switch";
        QTest::newRow("Save My Answers") << "save";
    }
    void secondCopyKeepsTheFirstCopysAnswer() {
        QFETCH(QString, how);
        Forms a;
        Forms b;
        QSignalSpy lastClosed(qApp, &QGuiApplication::lastWindowClosed);
        QTimer::singleShot(0, [&] {
            auto done = qScopeGuard([] { QCoreApplication::exit(7); });
            QVERIFY(openWorkbook(a));
            QTest::keyClicks(focused(), "one");
            QTest::mouseClick(a.main.cmdNext(), Qt::LeftButton);
            QCOMPARE(a.main.lblPageTitle()->text(), "2.");

            QVERIFY(openWorkbook(b));
            QCOMPARE(b.main.lblPageTitle()->text(), "2.");
            QCOMPARE(b.main.txtAnswer()->toPlainText(), QString());

            QVERIFY(activate(a.main.MainWindow()));
            QTest::mouseClick(a.main.txtAnswer()->viewport(), Qt::LeftButton);
            QTRY_VERIFY(a.main.txtAnswer()->hasFocus());
            QTest::keyClicks(focused(), "A: page two answer");
            QTest::mouseClick(a.main.cmdNext(), Qt::LeftButton);
            QCOMPARE(stored("Page2"), "A: page two answer");

            QVERIFY(activate(b.main.MainWindow()));
            QTest::mouseClick(b.main.txtAnswer()->viewport(), Qt::LeftButton);
            QTRY_VERIFY(b.main.txtAnswer()->hasFocus());
            if (how == "prev") {
                QTest::mouseClick(b.main.cmdPrev(), Qt::LeftButton);
                QCOMPARE(b.main.lblPageTitle()->text(), "1.");
                QCOMPARE(b.main.txtAnswer()->toPlainText(), "one");
            } else if (how == "switch") {
                QVERIFY(activate(a.main.MainWindow()));
                QTRY_VERIFY(!b.main.txtAnswer()->hasFocus());
                QVERIFY(activate(b.main.MainWindow()));
            } else {
                QVERIFY(typeKeys({"Alt+F", "S"}));
            }
            QCOMPARE(stored("Page2"), "A: page two answer");
            // Shown again, the page shows what the store holds now.
            QVERIFY(activate(b.main.MainWindow()));
            if (how != "prev")
                QTest::mouseClick(b.main.cmdPrev(), Qt::LeftButton);
            QCOMPARE(b.main.lblPageTitle()->text(), "1.");
            QCOMPARE(b.main.txtAnswer()->toPlainText(), "one");
            QTest::mouseClick(b.main.cmdNext(), Qt::LeftButton);
            QCOMPARE(b.main.lblPageTitle()->text(), "2.");
            QCOMPARE(b.main.txtAnswer()->toPlainText(), "A: page two answer");
            QCOMPARE(stored("Page2"), "A: page two answer");
            // What the second copy then types there is its own, and stored.
            QTRY_VERIFY(b.main.txtAnswer()->hasFocus());
            QTest::keyClicks(focused(), ", and B's");
            QTest::mouseClick(b.main.cmdPrev(), Qt::LeftButton);
            QCOMPARE(stored("Page2"), "A: page two answer, and B's");
            QCOMPARE(stored("Page1"), "one");
        });
        QCOMPARE(QCoreApplication::exec(), 7);
        QCOMPARE(lastClosed.count(), 0);
    }

    // The second copy's window closed with its box as it was shown, by the close box or by Exit:
    // the answer that the first copy stored on that page meanwhile stays.
    void secondCopyLeavesWithAnUnchangedBox_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("close box") << "close";
        QTest::newRow("Exit") << "exit";
    }
    void secondCopyLeavesWithAnUnchangedBox() {
        QFETCH(QString, how);
        SaveSetting(appName(), Key, "currentindex", "2");
        SaveSetting(appName(), Key, "Page2", "as both showed it");
        Forms a;
        Forms b;
        QSignalSpy lastClosed(qApp, &QGuiApplication::lastWindowClosed);
        QTimer::singleShot(0, [&] {
            auto done = qScopeGuard([] { QCoreApplication::exit(7); });
            bothShowPageTwoAndAStores(a, b, "as both showed it");
            if (QTest::currentTestFailed())
                return;

            QVERIFY(activate(b.main.MainWindow()));
            QTRY_VERIFY(b.main.txtAnswer()->hasFocus());
            if (how == "close")
                QVERIFY(b.main.MainWindow()->close());
            else
                QVERIFY(typeKeys({"Alt+F", "X"}));
            QTRY_VERIFY_WITH_TIMEOUT(!b.main.IsLoaded(), event_loop::kHangMs);
            QCOMPARE(stored("Page2"), "as both showed it, and A's");
            QVERIFY(a.main.IsLoaded() && a.main.MainWindow()->isVisible());
        });
        QCOMPARE(QCoreApplication::exec(), 7);
        QCOMPARE(lastClosed.count(), 0);
    }

    // Two copies show page 2. A adds to the answer and stores it; B, whose box began with the older
    // text, adds its own and leaves by some road. B writes nothing until the user has chosen which
    // answer to keep; the one not kept goes on the clipboard where it outlives the road. Escape
    // puts the choice off: both answers stay where they are and B stays on its page, until the next
    // road asks again. Afterwards the status line speaks truly of the page shown.
    //
    // Closing B's last window ends B's program, and with it the clipboard it owns unless a
    // clipboard manager runs; then the question says that the other answer is discarded, and
    // nothing goes on the clipboard. (Each set of forms is one program here; A's window is in the
    // other.)
    void twoCopiesChangeOnePage_data() {
        QTest::addColumn<QString>("road");
        QTest::addColumn<QStringList>("answers"); // the keys pressed in the question, in turn
        QTest::addColumn<bool>("programEnds");    // the road ends B's program
        QTest::addColumn<int>("pageAfter");       // B's page once the road is taken; 0: B's window went
        QTest::addColumn<QString>("says");        // B's status line afterwards
        const QString mineSaved =
            "Your answer to page 2 is saved. The other copy's answer is on the clipboard.";
        const QString otherKept = "The other copy's answer to page 2 is kept. Yours is on the clipboard.";
        QTest::newRow("Next, keep mine") << "next" << QStringList{"Alt+M"} << false << 3 << mineSaved;
        QTest::newRow("Next, keep the other's") << "next" << QStringList{"Alt+O"} << false << 3 << otherKept;
        QTest::newRow("Prev, keep the other's") << "prev" << QStringList{"Alt+O"} << false << 1 << otherKept;
        QTest::newRow("page bar by key, keep the other's")
            << "bar" << QStringList{"Alt+O"} << false << 3 << otherKept;
        QTest::newRow("Save My Answers, Escape, then keep the other's")
            << "save" << QStringList{"Esc", "Alt+O"} << false << 2
            << "Page 2 shows the other copy's answer now. Yours is on the clipboard.";
        QTest::newRow("Save My Answers, keep mine")
            << "save" << QStringList{"Alt+M"} << false << 2 << mineSaved;
        QTest::newRow("Choose Another Study, keep mine")
            << "another" << QStringList{"Alt+M"} << false << 0 << QString();
        QTest::newRow("close box with another window open, keep the other's")
            << "close, about open" << QStringList{"Alt+O"} << false << 0 << QString();
        QTest::newRow("close box, Escape, then keep mine")
            << "close" << QStringList{"Esc", "Alt+M"} << true << 0 << QString();
        QTest::newRow("Exit, keep the other's") << "exit" << QStringList{"Alt+O"} << true << 0 << QString();
    }
    void twoCopiesChangeOnePage() {
        QFETCH(QString, road);
        QFETCH(QStringList, answers);
        QFETCH(bool, programEnds);
        QFETCH(int, pageAfter);
        QFETCH(QString, says);
        const QString shown = "shown";
        const QString fromA = "shown, and A's";
        const QString fromB = "shown, and B's";
        // Where the test display runs a clipboard manager, the clipboard outlives B.
        const bool clipboardKept = !programEnds || platform::ClipboardOutlivesProgram();
        SaveSetting(appName(), Key, "currentindex", "2");
        SaveSetting(appName(), Key, "Page2", shown);
        Forms a;
        Forms b;
        QSignalSpy lastClosed(qApp, &QGuiApplication::lastWindowClosed);
        QTimer::singleShot(0, [&] {
            auto done = qScopeGuard([] { QCoreApplication::exit(7); });
            bothShowPageTwoAndAStores(a, b, shown);
            if (QTest::currentTestFailed())
                return;
            if (road == "close, about open") {
                b.about.Show();
                QVERIFY(b.about.IsLoaded());
                // Shown and active, so that it takes the keyboard no later than now.
                QVERIFY(activate(b.about.window()));
            }

            QVERIFY(activate(b.main.MainWindow()));
            QTRY_VERIFY(b.main.txtAnswer()->hasFocus());
            QTest::keyClicks(focused(), ", and B's");
            // Leaving the box stores nothing over A's answer, and says so.
            QVERIFY(typeKeys({"Tab"}));
            QTRY_COMPARE(focused(), b.main.cmdNext());
            QCOMPARE(stored("Page2"), fromA);
            QVERIFY2(b.main.StatusMessage().contains("page 2 was changed meanwhile in another copy") &&
                         b.main.StatusMessage().contains("not saved yet"),
                     qPrintable(b.main.StatusMessage()));

            // The question, answered by the keyboard; what it says and shows, and what is stored
            // while it is open.
            QStringList asked;
            QStringList questions;
            QStringList details;
            QStringList storedWhileAsked;
            QObject scope;
            std::function<void()> arm = [&] {
                event_loop::WhenMessageBox(&scope, [&](QMessageBox *box) {
                    asked << box->objectName();
                    questions << box->text();
                    details << box->detailedText();
                    storedWhileAsked << stored("Page2");
                    const QString key = answers.value(asked.size() - 1, "Esc");
                    // A person answers once the question has the keyboard.
                    if (!QTest::qWaitFor([box] { return type_keys::isActiveForUser(box); },
                                         event_loop::kHangMs)) {
                        box->reject();
                        QFAIL("The question never had the keyboard.");
                    }
                    QTest::keyClick(box,
                                    key == "Esc"     ? Qt::Key_Escape
                                    : key == "Alt+M" ? Qt::Key_M
                                                     : Qt::Key_O,
                                    key == "Esc" ? Qt::NoModifier : Qt::AltModifier);
                    // The next question, if one is to come, is another box.
                    if (asked.size() < answers.size())
                        arm();
                });
            };
            arm();
            const auto takeTheRoad = [&] {
                if (road == "next") {
                    QTest::mouseClick(b.main.cmdNext(), Qt::LeftButton);
                } else if (road == "prev") {
                    QTest::mouseClick(b.main.cmdPrev(), Qt::LeftButton);
                } else if (road == "bar") {
                    QVERIFY(typeKeys({"Tab", "Tab"}));
                    QTRY_COMPARE(focused(), b.main.ctlScrollbar());
                    QVERIFY(typeKeys({"Right"}));
                } else if (road.startsWith("close")) {
                    b.main.MainWindow()->close();
                } else if (road == "exit") {
                    QVERIFY(typeKeys({"Alt+F", "X"}));
                } else if (road == "another") {
                    QVERIFY(typeKeys({"Alt+F", "C"}));
                } else {
                    QVERIFY(typeKeys({"Alt+F", "S"}));
                }
            };
            takeTheRoad();
            QTRY_COMPARE(asked.size(), 1);
            QCOMPARE(asked.first(), "whichAnswerToKeep");
            if (answers.first() == "Esc") {
                // Put off: nothing written, nothing on the clipboard, B on its page with its text.
                QCOMPARE(stored("Page2"), fromA);
                QVERIFY(b.main.IsLoaded());
                QCOMPARE(b.main.lblPageTitle()->text(), "2.");
                QCOMPARE(b.main.txtAnswer()->toPlainText(), fromB);
                QCOMPARE(QGuiApplication::clipboard()->text(), QString());
                QVERIFY2(b.main.StatusMessage().contains("not saved yet"),
                         qPrintable(b.main.StatusMessage()));
                QVERIFY(activate(b.main.MainWindow()));
                takeTheRoad();
                QTRY_COMPARE(asked.size(), 2);
            }
            QCOMPARE(storedWhileAsked, QStringList(asked.size(), fromA));
            // The question promises only what the road keeps; its details show both answers.
            const QString promise =
                clipboardKept
                    ? QStringLiteral("The other one is put on the clipboard.")
                    : QStringLiteral("The other one is discarded when Quillmarsden ends; you can copy "
                                     "it from the details first.");
            for (const QString &question : questions)
                QVERIFY2(question.endsWith(promise), qPrintable(question));
            for (const QString &detail : details)
                QVERIFY2(detail.contains(fromA) && detail.contains(fromB), qPrintable(detail));
            const bool mine = answers.last() == "Alt+M";
            QTRY_COMPARE(stored("Page2"), mine ? fromB : fromA);
            QCOMPARE(QGuiApplication::clipboard()->text(),
                     clipboardKept ? (mine ? fromA : fromB) : QString());
            if (pageAfter == 0) {
                QTRY_VERIFY_WITH_TIMEOUT(!b.main.IsLoaded(), event_loop::kHangMs);
                if (road == "another")
                    QTRY_VERIFY(b.contents.IsLoaded() && b.contents.window()->isVisible());
            } else {
                QCOMPARE(b.main.lblPageTitle()->text(), QString::number(pageAfter) + ".");
                QCOMPARE(b.main.StatusMessage(), says);
                // Back on page 2, the answer kept is there.
                b.main.ctlScrollbar()->setValue(2);
                QCOMPARE(b.main.lblPageTitle()->text(), "2.");
                QCOMPARE(b.main.txtAnswer()->toPlainText(), mine ? fromB : fromA);
            }
            QCOMPARE(stored("Page2"), mine ? fromB : fromA);
            QVERIFY(a.main.IsLoaded() && a.main.MainWindow()->isVisible());
        });
        QCOMPARE(QCoreApplication::exec(), 7);
        QCOMPARE(lastClosed.count(), 0);
    }

    // A delete the store refuses is said in the status bar, with the reason, and the box keeps
    // what it holds; every answer is still stored.
    void refusedDeleteSaysSoAndKeepsTheText() {
        storeThreeAnswersOnPageTwo();
        BrokenStore store;
        runInProgram([&](Forms &f) {
            QVERIFY(openTypeAndBreak(f, store));
            QVERIFY(typeKeys({"Alt+E", "D"}));
            QTRY_VERIFY(!QApplication::activePopupWidget());
            const QString status = f.main.StatusMessage();
            QVERIFY2(status.contains("could not be deleted") && status.contains("settings file"),
                     qPrintable(status));
            QCOMPARE(f.main.txtAnswer()->toPlainText(), "stored two and more");
            QVERIFY(f.main.cmdNext()->isEnabled());
            QVERIFY(store.repair());
            QCOMPARE(stored("Page1"), "stored one");
            QCOMPARE(stored("Page2"), "stored two");
            QCOMPARE(stored("currentindex"), "2");
            QTest::mouseClick(f.main.cmdNext(), Qt::LeftButton);
            QCOMPARE(stored("Page2"), "stored two and more");
            // With the store working, the delete deletes.
            QVERIFY(typeKeys({"Alt+E", "D"}));
            QTRY_COMPARE(stored("Page2"), "<none>");
            QCOMPARE(f.main.txtAnswer()->toPlainText(), QString());
            QVERIFY(!f.main.StatusMessage().contains("could not be deleted"));
        });
    }

    // A stored answer that cannot be read (its folder cannot be searched, its file cannot be
    // read) is not shown as an empty one: the status bar says why, and the box takes no typing,
    // so nothing is ever stored over an answer the user never saw. Shown again once the store can
    // be read, the page shows its answer and the box works.
    void unreadableAnswerIsNotTypedOver_data() {
        QTest::addColumn<int>("lock");
        QTest::newRow("settings folder that cannot be searched") << int(LockedStore::FolderUnsearchable);
        QTest::newRow("settings file that cannot be read") << int(LockedStore::FileUnreadable);
    }
    void unreadableAnswerIsNotTypedOver() {
        QFETCH(int, lock);
        QVERIFY(permissionBitsApply());
        storeThreeAnswersOnPageTwo();
        LockedStore store;
        runInProgram([&](Forms &f) {
            QVERIFY(openWorkbook(f));
            QCOMPARE(f.main.txtAnswer()->toPlainText(), "stored two");
            QVERIFY(store.lock(LockedStore::What(lock)));
            QTest::mouseClick(f.main.cmdPrev(), Qt::LeftButton);
            QCOMPARE(f.main.lblPageTitle()->text(), "1.");
            QCOMPARE(f.main.txtAnswer()->toPlainText(), QString());
            // What is wrong first, then why, then how to go on: Next and Prev both refuse here.
            const QString status = f.main.StatusMessage();
            QVERIFY2(status.startsWith("Your answer to page 1 could not be read") &&
                         status.contains("Permission denied") &&
                         status.endsWith("To go on, use the page bar."),
                     qPrintable(status));
            QVERIFY(!f.main.cmdNext()->isEnabled() && !f.main.cmdPrev()->isEnabled());
            // The line shows what fits, the path shortened first; the tooltip has it all.
            QLabel *line = f.main.StatusText();
            QCOMPARE(line->toolTip(), status);
            QVERIFY2(line->text().startsWith("Your answer to page 1 could not be read"),
                     qPrintable(line->text()));
            QVERIFY2(line->fontMetrics().horizontalAdvance(line->text()) <=
                         line->contentsRect().width() - line->indent(),
                     qPrintable(line->text()));
            // At the usual desktop widths the reason is whole; only the path gives way.
            if (f.main.MainWindow()->width() >= 1280)
                QVERIFY2(
                    line->text().contains("cannot be read: Permission denied. To go on, use the page bar."),
                    qPrintable(line->text()));

            // The answers picture says that the answer cannot be read, not that one is to be typed.
            QTest::mouseClick(f.main.imgAnswers(), Qt::LeftButton);
            QTRY_VERIFY(f.answer.IsLoaded() && f.answer.lblAnswer()->isVisible());
            QVERIFY2(f.answer.lblAnswer()->text().startsWith("Your answer to page 1 could not be read."),
                     qPrintable(f.answer.lblAnswer()->text()));
            QTest::mouseClick(f.answer.OKButton(), Qt::LeftButton);
            QTRY_VERIFY(!f.answer.IsLoaded());
            QVERIFY(activate(f.main.MainWindow()));

            QTRY_VERIFY(f.main.txtAnswer()->hasFocus());
            QTest::keyClicks(focused(), "typed over");
            QGuiApplication::clipboard()->setText("pasted over");
            QVERIFY(typeKeys({"Ctrl+V"}));
            QCOMPARE(f.main.txtAnswer()->toPlainText(), QString());
            QVERIFY(!f.main.cmdNext()->isEnabled());

            // On by the keyboard, as the line says: Tab passes the disabled buttons to the page bar,
            // whose arrow key goes to page two; then Prev back to page one.
            QVERIFY(store.unlock());
            QTRY_VERIFY(f.main.txtAnswer()->hasFocus());
            QVERIFY(typeKeys({"Tab"}));
            QTRY_COMPARE(focused(), f.main.ctlScrollbar());
            QVERIFY(typeKeys({"Right"}));
            QCOMPARE(f.main.lblPageTitle()->text(), "2.");
            QVERIFY2(!f.main.StatusMessage().contains("could not be read"),
                     qPrintable(f.main.StatusMessage()));
            QTest::mouseClick(f.main.cmdPrev(), Qt::LeftButton);
            QCOMPARE(f.main.lblPageTitle()->text(), "1.");
            QCOMPARE(f.main.txtAnswer()->toPlainText(), "stored one");
            QCOMPARE(stored("Page1"), "stored one");
            QTRY_VERIFY(f.main.txtAnswer()->hasFocus());
            QTest::keyClicks(focused(), ", seen");
            QTest::mouseClick(f.main.cmdNext(), Qt::LeftButton);
            QCOMPARE(f.main.lblPageTitle()->text(), "2.");
            QCOMPARE(stored("Page1"), "stored one, seen");
        });
    }

    // A delete in a store that cannot be reached did nothing, and says so; the box keeps its text.
    void unreachableStoreRefusesTheDelete() {
        QVERIFY(permissionBitsApply());
        storeThreeAnswersOnPageTwo();
        LockedStore store;
        runInProgram([&](Forms &f) {
            QVERIFY(openWorkbook(f));
            QVERIFY(store.lock(LockedStore::FolderUnsearchable));
            QVERIFY(typeKeys({"Alt+E", "D"}));
            QTRY_VERIFY(!QApplication::activePopupWidget());
            const QString status = f.main.StatusMessage();
            QVERIFY2(status.contains("could not be deleted") && status.contains("Permission denied"),
                     qPrintable(status));
            QCOMPARE(f.main.txtAnswer()->toPlainText(), "stored two");
            QVERIFY(store.unlock());
            QCOMPARE(stored("Page1"), "stored one");
            QCOMPARE(stored("Page2"), "stored two");
            QCOMPARE(stored("Page3"), "stored three");
            // The store works again: neither the next page nor this one shown again speaks of the
            // refused delete.
            QScrollBar *bar = f.main.ctlScrollbar();
            QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() - 4, bar->height() / 2));
            QCOMPARE(f.main.lblPageTitle()->text(), "3.");
            QVERIFY2(!f.main.StatusMessage().contains("could not be deleted"),
                     qPrintable(f.main.StatusMessage()));
            QTest::mouseClick(f.main.cmdPrev(), Qt::LeftButton);
            QCOMPARE(f.main.lblPageTitle()->text(), "2.");
            QVERIFY2(f.main.StatusMessage().isEmpty(), qPrintable(f.main.StatusMessage()));
            QCOMPARE(stored("Page2"), "stored two");
        });
    }

    // The status bar speaks of the page on screen: a refused store's message goes once the box
    // holds what is stored again, "has been saved" gives way when the next page cannot be read,
    // and a refused store names what refused it, the settings file or its folder.
    void statusLineFollowsThePageShown_data() {
        QTest::addColumn<int>("lock");
        QTest::addColumn<QString>("says");
        QTest::newRow("read-only settings file") << int(LockedStore::FileReadOnly) << "The settings file";
        QTest::newRow("read-only settings folder")
            << int(LockedStore::FolderReadOnly) << "The settings folder";
    }
    void statusLineFollowsThePageShown() {
        QFETCH(int, lock);
        QFETCH(QString, says);
        QVERIFY(permissionBitsApply());
        storeThreeAnswersOnPageTwo();
        LockedStore store;
        runInProgram([&](Forms &f) {
            const auto status = [&] { return f.main.StatusMessage(); };
            QVERIFY(openWorkbook(f));
            QVERIFY(store.lock(LockedStore::What(lock)));
            QTest::keyClicks(focused(), " extra");
            QTest::mouseClick(f.main.cmdNext(), Qt::LeftButton);
            QCOMPARE(f.main.lblPageTitle()->text(), "2.");
            QVERIFY2(status().contains("page 2 could not be saved") && status().contains(says) &&
                         status().contains("It stays in the box until it can be."),
                     qPrintable(status()));

            // " extra" taken out again: what the box holds is stored, and the message goes.
            QTest::mouseClick(f.main.txtAnswer()->viewport(), Qt::LeftButton);
            QTRY_VERIFY(f.main.txtAnswer()->hasFocus());
            QTest::keyClick(focused(), Qt::Key_End, Qt::ControlModifier);
            for (int i = 0; i < 6; ++i)
                QTest::keyClick(focused(), Qt::Key_Backspace);
            QCOMPARE(f.main.txtAnswer()->toPlainText(), "stored two");
            QTest::mouseClick(f.main.cmdNext(), Qt::LeftButton);
            QCOMPARE(f.main.lblPageTitle()->text(), "3.");
            QVERIFY2(!status().contains("could not be saved"), qPrintable(status()));

            // Refused on page three, then saved once the store works again.
            QTRY_VERIFY(f.main.txtAnswer()->hasFocus());
            QTest::keyClicks(focused(), " and on");
            QTest::mouseClick(f.main.cmdNext(), Qt::LeftButton);
            QVERIFY2(status().contains("page 3 could not be saved"), qPrintable(status()));
            QVERIFY(store.unlock());
            QTest::mouseClick(f.main.cmdNext(), Qt::LeftButton);
            QCOMPARE(f.main.ctlScrollbar()->value(), 4);
            QVERIFY2(status().contains("page 3 has been saved"), qPrintable(status()));

            // Page three shown again, and its answer cannot be read now.
            QVERIFY(store.lock(LockedStore::FileUnreadable));
            QTest::mouseClick(f.main.cmdPrev(), Qt::LeftButton);
            QCOMPARE(f.main.lblPageTitle()->text(), "3.");
            QVERIFY2(status().contains("page 3 could not be read") && !status().contains("has been saved"),
                     qPrintable(status()));
            QVERIFY(store.unlock());
            QCOMPARE(stored("Page3"), "stored three and on");
        });
    }

    // Every character typed comes back as typed: a no-break space stays one, and the line breaks
    // of Enter and Shift+Enter are stored as CR LF.
    void answerKeepsEveryCharacter() {
        const QString nbsp(QChar(0x00A0));
        const QString accented = QStringLiteral("\u00e9t\u00e9 \u2014 ok");
        runInProgram([&](Forms &f) {
            QVERIFY(openWorkbook(f));
            typeCharacters(focused(), "100" + nbsp + "km");
            QVERIFY(typeKeys({"Return"}));
            typeCharacters(focused(), accented);
            QVERIFY(typeKeys({"Shift+Return"}));
            QTest::keyClicks(focused(), "end");
            QTest::mouseClick(f.main.cmdNext(), Qt::LeftButton);
            const QString typed = "100" + nbsp + "km\r\n" + accented + "\r\nend";
            QCOMPARE(stored("Page1"), typed);
            QTest::mouseClick(f.main.cmdPrev(), Qt::LeftButton);
            QCOMPARE(f.main.lblPageTitle()->text(), "1.");
            QCOMPARE(f.main.txtAnswer()->document()->toRawText().replace(QChar::ParagraphSeparator, '\n'),
                     QString(typed).replace("\r\n", "\n"));
            // Shown again and left as it was, it is no change: leaving it writes nothing, and
            // what another copy has stored there meanwhile stays.
            SaveSetting(appName(), Key, "Page1", "another copy's");
            QTest::mouseClick(f.main.cmdNext(), Qt::LeftButton);
            QCOMPARE(stored("Page1"), "another copy's");
            SaveSetting(appName(), Key, "Page1", typed);
            // Copy takes the characters as they are too.
            QTest::mouseClick(f.main.cmdPrev(), Qt::LeftButton);
            QVERIFY(typeKeys({"Ctrl+A", "Ctrl+C"}));
            QCOMPARE(QGuiApplication::clipboard()->text(), QString(typed).replace("\r\n", "\n"));
        });
    }

    // Content titles are text: a title holding markup shows the markup's characters.
    void contentTitlesArePlainText() {
        QFile file("tst-1.dat");
        QVERIFY(file.open(QIODevice::ReadOnly));
        QString study = platform::decodeCp1252(file.readAll());
        file.close();
        study.replace("TST:Test Study", "TST:<b>Works</b> & Faith")
            .replace("1. Who is he?", "<i>1</i>. Who?");
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(platform::encodeCp1252(study));
        file.close();
        Workbook w;
        QVERIFY(activate(w.open()));
        QCOMPARE(w.main.lblStudy()->text(), "<b>Works</b> & Faith");
        QCOMPARE(w.main.lblPageTitle()->text(), "<i>1</i>.");
        for (QLabel *label : {w.main.lblStudy(), w.main.lblPageTitle()}) {
            // Shown as markup, the tags would take no room, and what the label says to a screen
            // reader would have lost them.
            QVERIFY2(label->sizeHint().width() >= label->fontMetrics().horizontalAdvance(label->text()),
                     qPrintable(label->text()));
            QAccessibleInterface *seen = QAccessible::queryAccessibleInterface(label);
            QVERIFY(seen);
            QCOMPARE(seen->text(QAccessible::Name), label->text());
        }
    }

    // The answer window offers no way to lose it: no minimise or maximise under a window manager,
    // and minimised all the same it comes back, active, at the next click on the answers picture.
    // Closed, it no longer keeps the program running after Exit.
    void minimisedAnswerWindowComesBack() {
        Forms f;
        const auto outcome = program_loop::Run({
            [&] {
                QVERIFY(openWorkbook(f));
                QTest::keyClicks(focused(), "mine");
                QTest::mouseClick(f.main.imgAnswers(), Qt::LeftButton);
                QTRY_VERIFY(f.answer.IsLoaded() && f.answer.window()->isVisible());
                // What the window manager offers for the window, when there is one.
                if (QGuiApplication::platformName() == "xcb") {
                    const QString xprop = QStandardPaths::findExecutable("xprop");
                    QVERIFY2(!xprop.isEmpty(), "xprop (x11-utils) reads what the window manager offers");
                    QString actions;
                    QTRY_VERIFY2((actions = allowedActions(xprop, f.answer.window())).contains("MOVE"),
                                 qPrintable(actions));
                    // Openbox offers minimise on every framed window by a rule of its own.
                    if (!windowManagerIsOpenbox(xprop))
                        QVERIFY2(!actions.contains("MINIMIZE") && !actions.contains("MAXIMIZE"),
                                 qPrintable(actions));
                }
            },
            [&] {
                f.answer.window()->showMinimized();
                QTRY_VERIFY(f.answer.window()->isMinimized());
            },
            [&] {
                QVERIFY(activate(f.main.MainWindow()));
                QTest::mouseClick(f.main.imgAnswers(), Qt::LeftButton);
                QTRY_VERIFY(!f.answer.window()->isMinimized());
                QVERIFY(f.answer.window()->isVisible());
                QTRY_COMPARE(QApplication::activeWindow(), f.answer.window());
            },
            [&] {
                QTRY_COMPARE(focused(), f.answer.OKButton());
                QVERIFY(typeKeys({"Return"}));
                QVERIFY(!f.answer.IsLoaded());
            },
            [&] {
                QVERIFY(activate(f.main.MainWindow()));
                QTRY_VERIFY(f.main.txtAnswer()->hasFocus());
                QVERIFY(typeKeys({"Alt+F", "X"}));
            },
        });
        QVERIFY(!outcome.failed);
        QVERIFY(!outcome.running);
        QCOMPARE(stored("Page1"), "mine");
    }

    void closeCatalogueHookRunsBeforeReading() {
        Workbook w;
        int calls = 0;
        bool partReadYet = true, windowShown = true, loadingShown = false;
        w.main.CloseCatalogue = [&] {
            ++calls;
            partReadYet = !w.main.Pages().isEmpty();
            windowShown = w.main.MainWindow()->isVisible();
            loadingShown = !w.main.picLoading()->isHidden();
        };
        w.open();
        QCOMPARE(calls, 1);
        QVERIFY(!partReadYet);
        // The window stays hidden under its loading panel until the first page shows.
        QVERIFY(!windowShown);
        QVERIFY(loadingShown);
        QVERIFY(w.main.MainWindow()->isVisible());
    }
};

QTEST_MAIN(TestWorkbookWindow)
#include "test_workbook_window.moc"
