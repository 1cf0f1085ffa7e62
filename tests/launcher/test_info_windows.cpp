/*
 * Drives the four information windows (welcome, getting started, final exam and about) through the
 * platform::Form interface and checks their settings, looks and documents. Each test opens a form
 * with Show, finds its widgets by object name through child(), and closes it by a click, a key,
 * close() or Unload. init deletes the Parameters section first, so every test starts with no
 * stored showhelp value. The welcome tests round-trip that value through the settings store, and
 * the modal tests rely on event_loop watchers that act once a modal window is up. The document
 * tests walk the blocks and fragments of the read-only text boxes.
 */
#include "launcher/frm_about.h"
#include "launcher/frm_final_exam.h"
#include "launcher/frm_getting_started.h"
#include "launcher/frm_welcome.h"
#include "platform/settings.h"
#include "tests/common/event_loop.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextList>
#include <QTimer>
#include <QtTest>
#include <functional>

using platform::appName;

namespace {

// Marks "no showhelp key" in the data tables: storedShowhelp returns it as the default when the
// key is missing, and storeShowhelp deletes the section instead of writing it.
const QString kAbsent = QStringLiteral("<absent>");

// Because a missing key yields kAbsent, a missing key and a stored empty value stay distinct, and
// the rows can tell them apart.
QString storedShowhelp() {
    return platform::GetSetting(appName(), "Parameters", "showhelp", kAbsent);
}

// Puts the store into the state a row names: kAbsent removes the whole Parameters section, and any
// other string is saved as the showhelp value.
void storeShowhelp(const QString &value) {
    if (value == kAbsent)
        platform::DeleteSetting(appName(), "Parameters");
    else
        platform::SaveSetting(appName(), "Parameters", "showhelp", value);
}

// Yields null while the form has no window, for example after it unloads, so callers that
// dereference the result must have shown the form first.
template <typename T> T *child(platform::Form &f, const char *name) {
    return f.window() ? f.window()->findChild<T *>(QLatin1String(name)) : nullptr;
}

// One of each information window with documents, picked by a table's name.
struct InfoForms {
    frmWelcome welcome;
    frmGettingStarted gettingStarted;
    frmFinalExam finalExam;
    frmAbout about;
    // Maps a data-table name to its form; any name other than the first three falls through to the
    // about window.
    platform::Form *byName(const QString &name) {
        if (name == "welcome")
            return &welcome;
        if (name == "getting started")
            return &gettingStarted;
        if (name == "final exam")
            return &finalExam;
        return &about;
    }
};

// The block whose text, less blanks at its ends, is the given one; invalid when there is none.
QTextBlock findBlock(QTextDocument *doc, const QString &text) {
    // Linear scan from the first block; the first match wins, so a repeated text always resolves
    // to its earliest block.
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
        if (b.text().trimmed() == text)
            return b;
    return {};
}

// True when every visible character of the block has the property.
bool wholeBlock(const QTextBlock &b, const std::function<bool(const QTextCharFormat &)> &has) {
    // Fragments that are only whitespace are skipped, so a bold heading with unformatted spaces
    // between its words still passes.
    for (auto it = b.begin(); !it.atEnd(); ++it)
        if (!it.fragment().text().trimmed().isEmpty() && !has(it.fragment().charFormat()))
            return false;
    // length() includes the block's closing separator, so a length of 1 means an empty block, and
    // an empty block fails instead of passing with nothing checked.
    return b.length() > 1;
}

// The whole document can be scrolled into view: at the end of the scroll range the last line lies
// inside the box.
bool lastLineReachable(QTextEdit *box) {
    // Scrolling to the maximum first makes bar->value() the document offset of the viewport's top
    // edge.
    QScrollBar *bar = box->verticalScrollBar();
    bar->setValue(bar->maximum());
    const QRectF last = box->document()->documentLayout()->blockBoundingRect(box->document()->lastBlock());
    // The last block's bottom, taken relative to the viewport, must fit its height with one pixel
    // of slack. For example, bottom 1200 and value 900 pass with a 300-pixel viewport (300 <= 301)
    // but fail with 298 (300 > 299).
    return last.bottom() - bar->value() <= box->viewport()->height() + 1;
}

void clickWidget(QWidget *w) {
    // Left-clicks the widget's centre with no modifiers, where a label or checkbox reacts to the
    // press.
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
}

} // namespace

class TestInfoWindows : public QObject {
    Q_OBJECT
private slots:
    // Runs before each test function and before each data row, so every row starts with no
    // showhelp key stored.
    void init() { platform::DeleteSetting(appName(), "Parameters"); }

    // The box is ticked only by the exact value "false"; OK writes what the box shows,
    // whatever the user did with the box or its words.
    void welcomeSetting_data() {
        // Each row holds the value stored before opening, whether the box is ticked on load, the
        // clicks replayed in order, and the value expected in the store after OK.
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("tickedOnLoad");
        QTest::addColumn<QString>("clicks"); // L = the words, C = the box itself
        QTest::addColumn<QString>("written");
        // Whatever value is loaded, the value written is the inverse of the final tick: unticked
        // writes "true" and ticked writes "false".
        QTest::newRow("no key yet, OK") << kAbsent << false << ""
                                        << "true";
        QTest::newRow("true, OK") << "true" << false << ""
                                  << "true";
        QTest::newRow("false, OK keeps false") << "false" << true << ""
                                               << "false";
        // Only the exact lower-case "false" ticks the box, so both capitalised forms load unticked
        // and OK writes "true".
        QTest::newRow("False in capitals is not false") << "False" << false << ""
                                                        << "true";
        QTest::newRow("FALSE in capitals is not false") << "FALSE" << false << ""
                                                        << "true";
        QTest::newRow("empty value") << "" << false << ""
                                     << "true";
        QTest::newRow("words tick the box") << kAbsent << false << "L"
                                            << "false";
        // Two clicks on the words toggle the box twice and leave it unticked, so OK writes "true".
        QTest::newRow("words twice leave it clear") << "true" << false << "LL"
                                                    << "true";
        QTest::newRow("words clear a ticked box") << "false" << true << "L"
                                                  << "true";
        QTest::newRow("the box itself") << "true" << false << "C"
                                        << "false";
        // C ticks the box and L unticks it again, so the net state is clear and "true" is written.
        QTest::newRow("box then words") << "true" << false << "CL"
                                        << "true";
    }
    void welcomeSetting() {
        QFETCH(QString, stored);
        QFETCH(bool, tickedOnLoad);
        QFETCH(QString, clicks);
        QFETCH(QString, written);
        storeShowhelp(stored);
        frmWelcome f;
        f.Show();
        // Waiting for the window to be exposed makes the clicks below land on mapped widgets.
        QVERIFY(QTest::qWaitForWindowExposed(f.window()));
        auto *check = child<QCheckBox>(f, "chkDontShow");
        QVERIFY(check);
        QCOMPARE(check->isChecked(), tickedOnLoad);
        // Each character picks the target: L clicks the label, and any other character clicks the
        // checkbox. The rows expect a label click to toggle the box just as a click on the box
        // does.
        for (QChar c : clicks)
            clickWidget(c == 'L' ? static_cast<QWidget *>(child<QLabel>(f, "lblDontShow")) : check);
        // OK must do both things at once: unload the form and write the setting.
        clickWidget(child<QPushButton>(f, "cmdOK"));
        QVERIFY(!f.IsLoaded());
        QCOMPARE(storedShowhelp(), written);
    }

    void welcomeCloseBoxWritesNothing_data() {
        QTest::addColumn<QString>("stored");
        QTest::newRow("no key") << kAbsent;
        QTest::newRow("false") << "false";
        QTest::newRow("true") << "true";
    }
    // The label click changes the box, but closing through the window itself must leave the stored
    // value as it was, including an absent key.
    void welcomeCloseBoxWritesNothing() {
        QFETCH(QString, stored);
        storeShowhelp(stored);
        frmWelcome f;
        f.Show();
        clickWidget(child<QLabel>(f, "lblDontShow")); // changed, but never confirmed
        // close() returns true only when the close event is accepted, so this also checks that the
        // window does not refuse to close.
        QVERIFY(f.window()->close());
        QVERIFY(!f.IsLoaded());
        QCOMPARE(storedShowhelp(), stored);
    }

    void welcomeLooks() {
        frmWelcome f;
        f.Show();
        QWidget *w = f.window();
        QCOMPARE(w->windowTitle(), QStringLiteral("Welcome"));
        // The welcome window opens at this exact size; windowShapes expects it to be resizable,
        // unlike the other three.
        QCOMPARE(w->size(), QSize(503, 124));
        QCOMPARE(child<QLabel>(f, "lblDontShow")->text(), QStringLiteral("Don't show me this again"));
        QCOMPARE(
            child<QLabel>(f, "lblWelcome")->text(),
            QStringLiteral("Welcome to the Quillmarsden Interactive Bible Study program.  Click on the Help "
                           "menu and then \"Getting Started\" to learn how to use this software program."));
        // OK is first in the tab order, so it has the focus when the window opens.
        QTRY_COMPARE(QApplication::focusWidget(), child<QPushButton>(f, "cmdOK"));
        // Unloads without pressing OK, so this test writes no setting.
        f.Unload();
    }

    // Asked for modally while open modeless: the open window itself becomes modal, keeps what the
    // user ticked, and the caller waits until it closes.
    void welcomeModalWhileOpenModeless() {
        frmWelcome f;
        f.Show();
        QPointer<QWidget> first = f.window();
        // The tick made here, while the window is modeless, must survive the switch to modal; that
        // is why OK below writes "false".
        clickWidget(child<QLabel>(f, "lblDontShow"));
        bool wasModal = false;
        // Serves as the watcher's context object; it goes out of scope with the locals that the
        // callback captures by reference.
        QObject scope;
        // The callback runs inside the nested loop that Show(true) starts. It records whether the
        // modal window is the same object that was already open, then presses OK, which lets
        // Show(true) return.
        event_loop::WhenModal(&scope, [&] {
            wasModal = f.window() == first && first->isVisible() && first->isModal() &&
                       QApplication::activeModalWidget() == first;
            clickWidget(child<QPushButton>(f, "cmdOK"));
        });
        f.Show(true);
        QVERIFY(wasModal);
        QVERIFY(!f.IsLoaded());
        QCOMPARE(storedShowhelp(), QStringLiteral("false"));
    }

    // Here the form is not open beforehand: Show(true) loads it modally, and close() returns
    // control with nothing written, so the key stays absent.
    void welcomeModalReturnsWhenClosed() {
        frmWelcome f;
        bool wasModal = false;
        QObject scope;
        event_loop::WhenModal(&scope, [&] {
            wasModal = f.window() && QApplication::activeModalWidget() == f.window();
            f.window()->close();
        });
        f.Show(true);
        QVERIFY(wasModal);
        QVERIFY(!f.IsLoaded());
        QCOMPARE(storedShowhelp(), kAbsent);
    }

    void aboutCloses_data() {
        QTest::addColumn<int>("key"); // 0: a click on OK
        // Return, keypad Enter and Escape must each unload the form, just as a click on OK does.
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
        QTest::newRow("Esc") << int(Qt::Key_Escape);
        QTest::newRow("OK") << 0;
    }
    void aboutCloses() {
        QFETCH(int, key);
        frmAbout f;
        f.Show();
        // Waiting until the window is active ensures that the key clicks reach a window holding
        // focus.
        QVERIFY(QTest::qWaitForWindowActive(f.window()));
        if (key)
            QTest::keyClick(f.window(), Qt::Key(key));
        else
            clickWidget(child<QPushButton>(f, "cmdOK"));
        QVERIFY(!f.IsLoaded());
    }

    void aboutTexts() {
        frmAbout f;
        f.Show();
        QCOMPARE(f.window()->windowTitle(), QStringLiteral("About Quillmarsden Interactive Bible Study"));
        QCOMPARE(child<QLabel>(f, "lblTitle")->text(),
                 QStringLiteral("Quillmarsden Interactive Bible Study"));
        QCOMPARE(child<QLabel>(f, "lblVersion")->text(), QStringLiteral("Version 2.0    3/31/06"));
        // The version colour is read from the label palette's WindowText role, so that role is
        // where it must be set.
        QCOMPARE(child<QLabel>(f, "lblVersion")->palette().color(QPalette::WindowText), QColor(0, 0, 192));
        QVERIFY(child<QLabel>(f, "lblTitle")->font().bold());
        // The icon is a QLabel held at this exact size.
        QCOMPARE(child<QLabel>(f, "picIcon")->size(), QSize(40, 30));
        f.Unload();
    }

    // Each window opens once: asking again only brings it forward, without loading it again.
    void openWindowIsOnlyBroughtForward_data() {
        QTest::addColumn<QString>("form");
        QTest::newRow("welcome") << "welcome";
        QTest::newRow("getting started") << "getting started";
        QTest::newRow("final exam") << "final exam";
        QTest::newRow("about") << "about";
    }
    void openWindowIsOnlyBroughtForward() {
        QFETCH(QString, form);
        InfoForms forms;
        platform::Form *f = forms.byName(form);
        int loads = 0;
        // Counts emissions of loaded. The second Show below must neither load again nor build a
        // new window, and the QPointer would read null if the first window had been deleted.
        connect(f, &platform::Form::loaded, this, [&] { ++loads; });
        f->Show();
        QPointer<QWidget> first = f->window();
        f->Show();
        QCOMPARE(loads, 1);
        QCOMPARE(f->window(), first.data());
        QVERIFY(first->isVisible());
        // Its own OK closes it, and the next opening builds it afresh.
        clickWidget(first->findChild<QPushButton *>("cmdOK"));
        QVERIFY(!f->IsLoaded());
        // Once OK has unloaded the form, Show loads it again, so the count reaches 2.
        f->Show();
        QCOMPARE(loads, 2);
        f->Unload();
    }

    void gettingStartedDocument() {
        frmGettingStarted f;
        f.Show();
        QTextEdit *box = f.rtfDocument();
        QVERIFY(box->isReadOnly());
        QTextDocument *doc = box->document();
        const QTextBlock title = findBlock(doc, "Getting Started");
        QVERIFY(title.isValid());
        // Only the horizontal alignment bits are compared, so a vertical alignment flag on the
        // block does not matter.
        QCOMPARE(title.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
        // Any weight from Bold upward passes, so a heavier weight would pass too.
        QVERIFY(wholeBlock(title, [](const QTextCharFormat &c) { return c.fontWeight() >= QFont::Bold; }));
        // The heading ends in a single ellipsis character, not three full stops.
        QVERIFY(findBlock(doc, QString::fromUtf8("Before You Begin\u2026")).isValid());
        // Each bold heading is followed by its numbered list: nine steps, then three pieces of advice.
        for (const auto &[heading, count] : {std::pair<const char *, int>{"General Instructions:", 9},
                                             std::pair<const char *, int>{"Additional Help:", 3}}) {
            const QTextBlock h = findBlock(doc, QLatin1String(heading));
            QVERIFY2(h.isValid(), heading);
            QVERIFY(wholeBlock(h, [](const QTextCharFormat &c) { return c.fontWeight() >= QFont::Bold; }));
            // The block directly after the heading must belong to a list. QTextList::count()
            // counts every item of that list, so 9 and 3 are the whole lists and not only their
            // first runs.
            QTextList *list = h.next().textList();
            QVERIFY2(list, heading);
            QCOMPARE(list->count(), count);
            QCOMPARE(list->format().style(), QTextListFormat::ListDecimal);
        }
        QVERIFY(findBlock(doc, "Compare your answer to Quillmarsden answer.").isValid());
        QVERIFY(findBlock(doc, "Got a Question or Comment?").isValid());
        // The read-only box must scroll far enough to show the document's last line.
        QVERIFY(lastLineReachable(box));
        f.Unload();
    }

    void finalExamDocument() {
        frmFinalExam f;
        f.Show();
        QTextEdit *box = f.rtfDocument();
        QVERIFY(box->isReadOnly());
        // The document box must not be reachable with Tab.
        QVERIFY(!(box->focusPolicy() & Qt::TabFocus));
        QTextDocument *doc = box->document();
        const QTextBlock title = findBlock(doc, "The Final Exam");
        QVERIFY(title.isValid());
        QCOMPARE(title.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
        QVERIFY(wholeBlock(title, [](const QTextCharFormat &c) {
            // Every visible fragment of the title must be bold and 14 points; qFuzzyCompare avoids
            // exact floating-point equality.
            return c.fontWeight() >= QFont::Bold && qFuzzyCompare(c.fontPointSize(), 14.0);
        }));
        // Four bold heads, the ordinal's suffix raised, each followed by an underlined summary.
        const char *suffixes[] = {"st", "nd", "rd", "th"};
        for (int n = 1; n <= 4; ++n) {
            // Builds each heading from the suffix table; for example, n = 2 gives "2nd Essential
            // Spiritual Truth.".
            const QString text =
                QString::number(n) + QLatin1String(suffixes[n - 1]) + " Essential Spiritual Truth.";
            const QTextBlock head = findBlock(doc, text);
            QVERIFY2(head.isValid(), qPrintable(text));
            QVERIFY(wholeBlock(head, [](const QTextCharFormat &c) { return c.fontWeight() >= QFont::Bold; }));
            // The second fragment must be exactly the suffix. So the digit must form the whole
            // first fragment, and the suffix must be a separate fragment because its format
            // differs.
            const QTextFragment suffix = (++head.begin()).fragment();
            QCOMPARE(suffix.text(), QLatin1String(suffixes[n - 1]));
            QCOMPARE(suffix.charFormat().verticalAlignment(), QTextCharFormat::AlignSuperScript);
            // The block right after each heading is its summary, which must be underlined in every
            // visible fragment.
            QVERIFY(wholeBlock(head.next(), [](const QTextCharFormat &c) { return c.fontUnderline(); }));
        }
        // Quotations in italics, each followed by its reference in parentheses.
        int quotations = 0;
        // Scans every fragment. An italic fragment that starts with a double quote counts as a
        // quotation, and the fragment after it in the same block must begin with a space and an
        // opening parenthesis.
        for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
            for (auto it = b.begin(); !it.atEnd(); ++it) {
                if (!it.fragment().charFormat().fontItalic() || !it.fragment().text().startsWith('"'))
                    continue;
                ++quotations;
                auto next = it;
                ++next;
                QVERIFY2(!next.atEnd() && next.fragment().text().startsWith(" ("),
                         qPrintable(it.fragment().text()));
            }
        }
        // Only a lower bound, so adding quotations to the document keeps the test passing.
        QVERIFY(quotations >= 8);
        // That character must appear exactly twice in the plain text.
        QCOMPARE(doc->toPlainText().count(QChar(0x2751)), 2);
        QVERIFY(lastLineReachable(box));
        f.Unload();
    }

    void windowShapes_data() {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QSize>("inner");
        QTest::addColumn<bool>("fixed");
        // Each row names a form, its window title, its client size and whether that size is fixed.
        // Only the welcome window may be resized.
        QTest::newRow("welcome") << "welcome"
                                 << "Welcome" << QSize(503, 124) << false;
        QTest::newRow("getting started") << "getting started"
                                         << "Getting Started" << QSize(660, 547) << true;
        QTest::newRow("final exam") << "final exam"
                                    << "The Final Exam" << QSize(611, 489) << true;
        QTest::newRow("about") << "about"
                               << "About Quillmarsden Interactive Bible Study" << QSize(514, 156) << true;
    }
    void windowShapes() {
        QFETCH(QString, form);
        QFETCH(QString, caption);
        QFETCH(QSize, inner);
        QFETCH(bool, fixed);
        InfoForms forms;
        platform::Form *f = forms.byName(form);
        f->Show();
        QWidget *w = f->window();
        QCOMPARE(w->windowTitle(), caption);
        QCOMPARE(w->size(), inner);
        // A window counts as fixed when its minimum size equals its maximum size.
        QCOMPARE(w->minimumSize() == w->maximumSize(), fixed);
        // No window may offer minimize or maximize buttons.
        QVERIFY(!(w->windowFlags() & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(w->windowFlags() & Qt::WindowMaximizeButtonHint));
        f->Unload();
    }
};

// Supplies main, which creates the QApplication that the widgets need and then runs every private
// slot in order.
QTEST_MAIN(TestInfoWindows)
#include "test_info_windows.moc"
