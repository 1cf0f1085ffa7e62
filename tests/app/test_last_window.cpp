/*
 * Each data row is a script of acts that a person would perform, together with the state the
 * program must reach afterwards. The test sets the help setting, starts a Forms as main does and
 * wraps every act as a program_loop step. program_loop::Run then plays the steps inside the
 * program's own loop. Acts hold a Which selector rather than a form, so the form is resolved
 * against the row's Forms only when the step runs. The helpers wait for the target window to be
 * shown and exposed, then use real mouse clicks and key presses on it. At the end the test
 * compares whether the program still runs, which windows are on the screen, or the exit code.
 */
#include "app/forms.h"
#include "platform/files.h"
#include "platform/settings.h"
#include "program_loop.h"
#include "tests/common/files.h"
#include "tests/common/fixtures.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTextEdit>
#include <QTreeWidget>
#include <QtTest>

// Which windows end the program: it runs while any of its windows is open and ends when the last
// one closes, except that the start window's Exit and Install to disk end it at once. Every case
// starts the program as main does and acts as a person would, inside the program's own loop.
namespace {

using Act = std::function<void(Forms &)>;
using Script = QList<Act>;

// The forms whose windows are on the screen, in a fixed order.
QStringList shownWindows(Forms &f) {
    // The list holds eleven forms, and the result follows this order, so every expected "shown"
    // list in the data must be written in the same order.
    const QList<QPair<QString, platform::Form *>> all{
        {"splash", &f.splash},      {"video", &f.video},
        {"contents", &f.contents},  {"welcome", &f.welcome},
        {"main", &f.main},          {"answer", &f.answer},
        {"bible", &f.bible},        {"map", &f.map},
        {"about", &f.about},        {"gettingStarted", &f.gettingStarted},
        {"finalExam", &f.finalExam}};
    QStringList out;
    // A form counts only if it is both loaded and visible; a loaded but hidden window is left out.
    for (const auto &[name, form] : all)
        if (form->IsLoaded() && form->window()->isVisible())
            out << name;
    return out;
}

// The window of the form a step acts on, once it is on the screen: the window manager maps a new
// window in its own time.
QWidget *windowOf(platform::Form &form) {
    // The wait first polls until the window exists and is visible, then until it is exposed, each
    // time for up to event_loop::kHangMs. If either wait times out, a warning is printed and
    // nullptr is returned, so the caller's own check fails.
    if (!QTest::qWaitFor([&] { return form.window() && form.window()->isVisible(); }, event_loop::kHangMs) ||
        !QTest::qWaitForWindowExposed(form.window(), event_loop::kHangMs)) {
        qWarning("A window the step acts on is not open.");
        return nullptr;
    }
    return form.window();
}

void click(QWidget *w) {
    // QVERIFY in a helper returns only from the helper, but the failure is still recorded for the
    // current test.
    QVERIFY(w);
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
}

// A key pressed where the window has its focus, once it has the keyboard. Without a window
// manager nothing gives it back to the window under a closed one: the person clicks it first.
void key(QWidget *window, Qt::Key k) {
    QVERIFY(window);
    // activateWindow only asks for the keyboard; the wait below confirms that the window really
    // has it before the key is sent.
    if (!window->isActiveWindow())
        window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window, event_loop::kHangMs));
    // The key goes to the widget that has focus inside the window, or to the window itself when
    // none does.
    QWidget *target = window->focusWidget() ? window->focusWidget() : window;
    QTest::keyClick(target, k);
}

// Chooses a menu item with the mouse: the menu's title in the window's menu bar, then the item.
void chooseMenu(QWidget *window, const QString &menuTitle, const QString &itemText) {
    QVERIFY(window);
    auto *bar = window->findChild<QMenuBar *>();
    QVERIFY(bar);
    QMenu *menu = nullptr;
    // Titles are compared with their '&' access-key markers, such as "&Help", and the last match
    // wins.
    for (QAction *a : bar->actions())
        if (a->text() == menuTitle)
            menu = a->menu();
    QVERIFY2(menu, qPrintable(menuTitle));
    QAction *item = nullptr;
    for (QAction *a : menu->actions())
        if (a->text() == itemText)
            item = a;
    // The item must be enabled, because a click on a disabled item chooses nothing and the step
    // would fail silently.
    QVERIFY2(item && item->isEnabled(), qPrintable(itemText));
    // The title is clicked at its place in the bar to open the popup, then the item is clicked
    // once the popup is visible.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
    QTRY_VERIFY(menu->isVisible());
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
}

QAbstractButton *button(platform::Form &form, const char *name) {
    QWidget *w = windowOf(form);
    // The button is looked up by object name, such as "cmdOK"; a window that never appeared gives
    // nullptr, and click then fails.
    return w ? w->findChild<QAbstractButton *>(QLatin1String(name)) : nullptr;
}

// Which window of the program a step acts on.
using Which = platform::Form &(*)(Forms &);
namespace w {
const Which splash = [](Forms &f) -> platform::Form & { return f.splash; };
const Which contents = [](Forms &f) -> platform::Form & { return f.contents; };
const Which main = [](Forms &f) -> platform::Form & { return f.main; };
const Which answer = [](Forms &f) -> platform::Form & { return f.answer; };
const Which bible = [](Forms &f) -> platform::Form & { return f.bible; };
const Which map = [](Forms &f) -> platform::Form & { return f.map; };
const Which video = [](Forms &f) -> platform::Form & { return f.video; };
const Which welcome = [](Forms &f) -> platform::Form & { return f.welcome; };
const Which about = [](Forms &f) -> platform::Form & { return f.about; };
const Which gettingStarted = [](Forms &f) -> platform::Form & { return f.gettingStarted; };
const Which finalExam = [](Forms &f) -> platform::Form & { return f.finalExam; };
} // namespace w

// The steps the cases are made of.
Act openPart(const QString &key) {
    // The tree is scrolled so that the node has a visible rectangle, and the click lands on the
    // viewport at that rectangle's centre, since visualItemRect is in viewport coordinates.
    return [key](Forms &f) {
        QTreeWidget *tree = f.contents.tvwStudies();
        QTreeWidgetItem *node = f.contents.Node(key);
        QVERIFY(tree && node);
        tree->scrollToItem(node);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(node).center());
    };
}
Act menuOf(Which form, const QString &menuTitle, const QString &item) {
    // The window is resolved when the step runs, so a form loaded by an earlier step can be
    // targeted.
    return [=](Forms &f) { chooseMenu(windowOf(form(f)), menuTitle, item); };
}
Act closeBox(Which form) {
    return [form](Forms &f) {
        // close() acts like the title bar's close box; if the window never appeared, the step does
        // nothing beyond windowOf's warning.
        if (QWidget *w = windowOf(form(f)))
            w->close();
    };
}
Act pressKey(Which form, Qt::Key k) {
    return [=](Forms &f) { key(windowOf(form(f)), k); };
}
Act clickButton(Which form, const char *name) {
    return [=](Forms &f) { click(button(form(f), name)); };
}

const QString part = QStringLiteral("gal-1.dat:1");

} // namespace

class TestLastWindow : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        QVERIFY(copyFixturesHere(QStringLiteral(QM_SOURCE_DIR "/tests/workbook/fixtures")));
        // The program's folder is the working folder: the start window and the catalogue offer the
        // welcome video, and the reader's Bible files stay in the test's temporary folder.
        platform::SetProgramFolder(QDir::currentPath());
        QVERIFY(writeFile("quillmarsden.wmv", "not really a video"));
        QVERIFY(writeFile("Setup.exe", "MZ"));
    }

    void programEndsWithItsLastWindow_data() {
        QTest::addColumn<bool>("welcomeFirst"); // the welcome window comes before the first part
        QTest::addColumn<Script>("script");
        QTest::addColumn<bool>("running");
        QTest::addColumn<QStringList>("shown"); // while still running

        // Enter on the start window leads to the catalogue, and toWorkbook opens the part by
        // clicking its node.
        const Act toCatalogue = pressKey(w::splash, Qt::Key_Return);
        const Act toWorkbook = openPart(part);
        const Act videoOption = [](Forms &f) { click(f.splash.lblWelcomeVideo()); };
        // The shown list is left empty for rows where the program must have ended, since it is
        // compared only while the program runs.
        auto row = [](const QString &name, bool welcomeFirst, const Script &script, bool running,
                      const QStringList &shown = {}) {
            QTest::newRow(qPrintable(name)) << welcomeFirst << script << running << shown;
        };
        const QString help = QStringLiteral("&Help");

        // The start window.
        row("start: video closed", false, {videoOption, closeBox(w::video)}, true, {"splash"});
        row("start: video closed, then Enter", false, {videoOption, closeBox(w::video), toCatalogue}, true,
            {"contents"});
        // Exit and Install to disk end the program with the start window itself still loaded, so
        // no window is closed last.
        row("start: Exit", false, {[](Forms &f) { click(f.splash.lblExit()); }}, false);
        row("start: Install to disk", false, {[](Forms &f) { click(f.splash.lblInstallToDisk()); }}, false);

        // The welcome window before the first part.
        row("welcome before the part: OK", true, {toCatalogue, toWorkbook, clickButton(w::welcome, "cmdOK")},
            true, {"main"});
        row("welcome before the part: close box", true, {toCatalogue, toWorkbook, closeBox(w::welcome)}, true,
            {"main"});

        // The information windows from the catalogue's menu bar and from the workbook's.
        struct Info {
            QString item;
            Which form;
            Act close;
        };
        const QList<QPair<QString, Info>> infos{
            {"about, OK", {"&About...", w::about, clickButton(w::about, "cmdOK")}},
            {"about, Esc", {"&About...", w::about, pressKey(w::about, Qt::Key_Escape)}},
            {"welcome, OK", {"&Welcome...", w::welcome, clickButton(w::welcome, "cmdOK")}},
            {"getting started, OK",
             {"&Getting Started...", w::gettingStarted, clickButton(w::gettingStarted, "cmdOK")}},
            {"getting started, close box",
             {"&Getting Started...", w::gettingStarted, closeBox(w::gettingStarted)}},
        };
        // Each entry gives two rows, one from the catalogue's menu bar and one from the
        // workbook's, and each row expects the window it started from to remain.
        for (const auto &[name, info] : infos) {
            row("catalogue: " + name, false, {toCatalogue, menuOf(w::contents, help, info.item), info.close},
                true, {"contents"});
            row("workbook: " + name, false,
                {toCatalogue, toWorkbook, menuOf(w::main, help, info.item), info.close}, true, {"main"});
        }
        const QString options = QStringLiteral("&Options");
        row("catalogue: final exam, OK", false,
            {toCatalogue, menuOf(w::contents, options, "The &Final Exam..."),
             clickButton(w::finalExam, "cmdOK")},
            true, {"contents"});
        row("workbook: final exam, close box", false,
            {toCatalogue, toWorkbook, menuOf(w::main, options, "The &Final Exam..."), closeBox(w::finalExam)},
            true, {"main"});
        row("catalogue: video, close box", false,
            {toCatalogue, menuOf(w::contents, help, "Welcome &Video..."), closeBox(w::video)}, true,
            {"contents"});

        // The map, the reader and the answer window.
        const QString maps = QStringLiteral("&Maps");
        // The first item of the menu named mnuMaps is chosen by its own text, so no map caption
        // needs to be written into the rows.
        auto firstMap = [maps](Which from) {
            return Act([from, maps](Forms &f) {
                QWidget *window = windowOf(from(f));
                QVERIFY(window);
                auto *bar = window->findChild<QMenuBar *>();
                QVERIFY(bar);
                auto *menu = bar->findChild<QMenu *>(QStringLiteral("mnuMaps"));
                QVERIFY(menu && !menu->actions().isEmpty());
                chooseMenu(window, maps, menu->actions().first()->text());
            });
        };
        row("catalogue: map, Esc", false,
            {toCatalogue, firstMap(w::contents), pressKey(w::map, Qt::Key_Escape)}, true, {"contents"});
        row("workbook: map, Esc", false,
            {toCatalogue, toWorkbook, firstMap(w::main), pressKey(w::map, Qt::Key_Escape)}, true, {"main"});
        const Act reader = [](Forms &f) {
            // The reader is opened from the catalogue while it is loaded, otherwise from the
            // workbook, because opening a part unloads the catalogue.
            QWidget *w = f.contents.IsLoaded() ? windowOf(f.contents) : windowOf(f.main);
            chooseMenu(w, "&Bible", "Bible &Reader");
        };
        const Act readerExit = menuOf(w::bible, "&File", "E&xit");
        row("catalogue: reader, close box", false, {toCatalogue, reader, closeBox(w::bible)}, true,
            {"contents"});
        row("catalogue: reader, File Exit", false, {toCatalogue, reader, readerExit}, true, {"contents"});
        row("workbook: reader, close box", false, {toCatalogue, toWorkbook, reader, closeBox(w::bible)}, true,
            {"main"});
        row("workbook: reader, File Exit", false, {toCatalogue, toWorkbook, reader, readerExit}, true,
            {"main"});
        const Act answerWindow = [](Forms &f) {
            QTextEdit *box = f.main.txtAnswer();
            QVERIFY(box);
            box->setFocus();
            QTest::keyClicks(box, "An answer of mine");
            // Text is typed first, so the answer window opened by imgAnswers has an answer to
            // show.
            click(f.main.imgAnswers());
        };
        row("workbook: answer window, OK", false,
            {toCatalogue, toWorkbook, answerWindow, [](Forms &f) { click(f.answer.OKButton()); }}, true,
            {"main"});
        row("workbook: answer window, Enter", false,
            {toCatalogue, toWorkbook, answerWindow, pressKey(w::answer, Qt::Key_Return)}, true, {"main"});

        // Back to the catalogue, and out.
        const QString file = QStringLiteral("&File");
        row("workbook: Choose Another Study", false,
            {toCatalogue, toWorkbook, menuOf(w::main, file, "&Choose Another Study")}, true, {"contents"});
        // Exit in the catalogue closes only the catalogue; the open map keeps the program running.
        row("catalogue: Exit with a map open", false,
            {toCatalogue, firstMap(w::contents), menuOf(w::contents, file, "E&xit")}, true, {"map"});
        // Closing the map afterwards ends the program, because the map is then the last window.
        row("catalogue: Exit with a map open, then the map's Esc", false,
            {toCatalogue, firstMap(w::contents), menuOf(w::contents, file, "E&xit"),
             pressKey(w::map, Qt::Key_Escape)},
            false);
        // The reader outlives the workbook's close box and keeps the program running.
        row("workbook: close box with the reader open", false,
            {toCatalogue, toWorkbook, reader, closeBox(w::main)}, true, {"bible"});
        row("workbook: close box with the reader open, then the reader's", false,
            {toCatalogue, toWorkbook, reader, closeBox(w::main), closeBox(w::bible)}, false);

        // The last window closed.
        row("catalogue: close box", false, {toCatalogue, closeBox(w::contents)}, false);
        row("catalogue: Exit", false, {toCatalogue, menuOf(w::contents, file, "E&xit")}, false);
        row("workbook: close box", false, {toCatalogue, toWorkbook, closeBox(w::main)}, false);
        row("workbook: Exit", false, {toCatalogue, toWorkbook, menuOf(w::main, file, "E&xit")}, false);
    }
    void programEndsWithItsLastWindow() {
        QFETCH(bool, welcomeFirst);
        QFETCH(Script, script);
        QFETCH(bool, running);
        QFETCH(QStringList, shown);
        // The help setting is written before Forms is built, so the start and the first part see
        // this row's value.
        QVERIFY(platform::SaveSetting(platform::appName(), "Parameters", "showhelp",
                                      welcomeFirst ? QStringLiteral("true") : QStringLiteral("false")));

        Forms forms;
        // The installer is only recorded: the test starts no other program.
        QStringList opened;
        // OpenFile is replaced so the test starts no other program; it records the path and
        // reports success.
        forms.splash.OpenFile = [&opened](const QString &path) {
            opened << path;
            return true;
        };
        // Start runs before the loop so that the start window is there for the first step.
        forms.Start();
        QList<program_loop::Step> steps;
        for (const Act &act : script)
            steps << [&forms, act] { act(forms); };
        const program_loop::Outcome outcome = program_loop::Run(steps);
        QVERIFY(!outcome.failed);
        // Every act must have started; a smaller count means the program ended before the script
        // was finished.
        QCOMPARE(outcome.stepsStarted, script.size());
        // The message shows what is still on the screen, so a wrong running state shows which
        // windows kept the program alive.
        QVERIFY2(outcome.running == running, qPrintable(QStringLiteral("still running: %1; shown: %2")
                                                            .arg(outcome.running)
                                                            .arg(shownWindows(forms).join(", "))));
        // While running, the visible windows must match exactly; once ended, the program must have
        // ended with code 0.
        if (running)
            QCOMPARE(shownWindows(forms), shown);
        else
            QCOMPARE(outcome.exitCode, 0);
    }
};

QTEST_MAIN(TestLastWindow)
#include "test_last_window.moc"
