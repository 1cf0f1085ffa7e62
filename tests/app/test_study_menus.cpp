/*
 * Checks app::InstallStudyMenus, which builds a Workbook or Catalogue menu bar on a QMainWindow
 * and returns its menus and items in a StudyMenus. Items shared by both kinds show the forms given
 * in MenuTargets. The File and Edit items call the window's own WindowMenuHandlers or use its own
 * actions. Each test builds its own window and forms, then checks the menu bar against a text
 * description, sends triggers, shortcuts and key sequences, and watches which forms load, which
 * handlers run and where the focus goes. One test builds the menu bar twice on the same window to
 * check that the second replaces the first.
 */
#include "app/study_menus.h"
#include "bible_reader/frm_bible.h"
#include "launcher/frm_about.h"
#include "launcher/frm_final_exam.h"
#include "launcher/frm_getting_started.h"
#include "launcher/frm_video.h"
#include "launcher/frm_welcome.h"
#include "map_viewer/frm_map.h"
#include "platform/files.h"
#include "tests/common/type_keys.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QtTest>

#include <memory>

using app::MenuKind;

// MenuKind must be a registered metatype to be used as a QTest data column.
Q_DECLARE_METATYPE(app::MenuKind)

namespace {

// The menu bar as text: a line per menu and per item (name|caption|shortcut|state), "-" for a
// separator, so that one comparison shows order, captions, access keys, shortcuts and states.
QStringList describe(const QMenuBar *bar) {
    QStringList out;
    for (QAction *menuAction : bar->actions()) {
        const QMenu *menu = menuAction->menu();
        // A menu's line holds its object name and its title, such as "[mnuFile &File]".
        out << QStringLiteral("[%1 %2]").arg(menu->objectName(), menuAction->text());
        for (QAction *a : menu->actions()) {
            if (a->isSeparator()) {
                out << QStringLiteral("-");
                continue;
            }
            // PortableText writes shortcuts as "Ctrl+X" on every platform; an item without a
            // shortcut gives an empty field, hence "||".
            out << QStringLiteral("%1|%2|%3|%4")
                       .arg(a->objectName(), a->text(), a->shortcut().toString(QKeySequence::PortableText),
                            a->isEnabled() ? QStringLiteral("on") : QStringLiteral("off"));
        }
    }
    return out;
}

QStringList mapItems() {
    // The nine map items have no shortcut and are enabled in both kinds, so both expected lists
    // share this one list.
    return {"mnuOptionsMapOne|&1 The Biblical World of the Patriarchs||on",
            "mnuOptionsMapTwo|&2 The Exodus Route and Conquest of Canaan||on",
            "mnuOptionsMapThree|&3 The Twelve Tribes of Israel||on",
            "mnuOptionsMapFour|&4 The Divided Kingdoms of Israel and Judah||on",
            "mnuOptionsMapFive|&5 Palestine in the Time of Christ||on",
            "mnuOptionsMapSix|&6 Old Testament Jerusalem||on",
            "mnuOptionsMapSeven|&7 New Testament Jerusalem||on",
            "mnuOptionsMapEight|&8 The Ministry of Jesus||on",
            "mnuOptionsMapNine|&9 The Missionary Journeys of Paul||on"};
}

// One set of the forms the menus show, as the program's owner of the forms holds them.
struct SharedForms {
    // The forms are members, so they are destroyed with the struct at the end of each test that
    // builds one.
    frmBible bible;
    frmMap map;
    frmAbout about;
    frmWelcome welcome;
    frmGettingStarted gettingStarted;
    frmFinalExam finalExam;
    frmVideo video;

    app::MenuTargets targets() {
        // The braced list gives MenuTargets its forms in this order: reader, map, about, welcome,
        // getting started, final exam, video.
        return {&bible, &map, &about, &welcome, &gettingStarted, &finalExam, &video};
    }
};

} // namespace

class TestStudyMenus : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        // The Bible reader and the video test look in the program's folder: keep it private.
        QVERIFY(m_programFolder.isValid());
        // QTemporaryDir removes the folder when the test object is destroyed.
        platform::SetProgramFolder(m_programFolder.path());
    }

    void menuBar_data() {
        QTest::addColumn<MenuKind>("kind");
        QTest::addColumn<QStringList>("expected");

        QStringList workbook;
        // In the workbook every item is enabled, and only the Edit items carry shortcuts.
        workbook << "[mnuFile &File]"
                 << "mnuFileSave|&Save My Answers||on"
                 << "mnuFileClose|&Choose Another Study||on"
                 << "-"
                 << "mnuFileExit|E&xit||on"
                 << "[mnuEdit &Edit]"
                 << "mnuEditCut|Cut|Ctrl+X|on"
                 << "mnuEditCopy|Copy|Ctrl+C|on"
                 << "mnuEditPaste|Paste|Ctrl+V|on"
                 << "-"
                 << "mnuEditDeleteLesson|&Delete Answers For This Lesson||on"
                 << "[mnuMaps &Maps]" << mapItems() << "[mnuBible &Bible]"
                 << "mnuBibleReader|Bible &Reader||on"
                 << "[mnuOptions &Options]"
                 << "mnuOptionFinal|The &Final Exam...||on"
                 << "[mnuHelp &Help]"
                 << "mnuHelpAbout|&About...||on"
                 << "mnuHelpWelcome|&Welcome...||on"
                 << "mnuGettingStarted|&Getting Started...||on";
        QTest::newRow("workbook") << MenuKind::Workbook << workbook;

        QStringList catalogue;
        // In the catalogue, Save, Choose Another Study and Edit are disabled. Options gains a
        // disabled Delete Answers For This Study, Help lists its items in another order with the
        // video item added, and the lesson's delete caption has no access key.
        catalogue << "[mnuFile &File]"
                  << "mnuFileSave|&Save My Answers||off"
                  << "mnuFileClose|&Choose Another Study||off"
                  << "-"
                  << "mnuFileExit|E&xit||on"
                  << "[mnuEdit &Edit]"
                  << "mnuEditCut|Cut|Ctrl+X|off"
                  << "mnuEditCopy|Copy|Ctrl+C|off"
                  << "mnuEditPaste|Paste|Ctrl+V|off"
                  << "-"
                  << "mnuEditDeleteLesson|Delete Answers For This Lesson||off"
                  << "[mnuMaps &Maps]" << mapItems() << "[mnuBible &Bible]"
                  << "mnuBibleReader|Bible &Reader||on"
                  << "[mnuOptions &Options]"
                  << "mnuOptionDeleteStudy|&Delete Answers For This Study||off"
                  << "-"
                  << "mnuOptionFinal|The &Final Exam...||on"
                  << "[mnuHelp &Help]"
                  << "mnuGettingStarted|&Getting Started...||on"
                  << "mnuHelpVideo|Welcome &Video...||on"
                  << "mnuHelpWelcome|&Welcome...||on"
                  << "mnuHelpAbout|&About...||on";
        QTest::newRow("catalogue") << MenuKind::Catalogue << catalogue;
    }
    void menuBar() {
        QFETCH(MenuKind, kind);
        QFETCH(QStringList, expected);
        QMainWindow w;
        SharedForms forms;
        // Empty handlers are enough here: the test reads only the layout, not what items do.
        const app::StudyMenus m = app::InstallStudyMenus(&w, kind, forms.targets(), {});
        // The returned menu bar must be the one set on the window, not a separate bar.
        QCOMPARE(w.menuBar(), m.menuBar);
        QCOMPARE(describe(m.menuBar), expected);
        QCOMPARE(m.mnuOptionsMap.size(), 9);
    }

    // The window's own handlers run only from the items that are live in its kind of menu bar.
    void windowHandlers_data() {
        QTest::addColumn<MenuKind>("kind");
        QTest::addColumn<QString>("expected");
        QTest::newRow("workbook") << MenuKind::Workbook << "save close exit";
        // The catalogue's expected calls hold only exit, matching the disabled Save and Choose
        // Another Study in menuBar_data.
        QTest::newRow("catalogue") << MenuKind::Catalogue << "exit";
    }
    void windowHandlers() {
        QFETCH(MenuKind, kind);
        QFETCH(QString, expected);
        QMainWindow w;
        QStringList calls;
        app::WindowMenuHandlers h;
        h.fileSave = [&] { calls << "save"; };
        h.fileClose = [&] { calls << "close"; };
        h.fileExit = [&] { calls << "exit"; };
        const app::StudyMenus m = app::InstallStudyMenus(&w, kind, {}, h);
        for (QAction *a : {m.mnuFileSave, m.mnuFileClose, m.mnuFileExit})
            a->trigger();
        QCOMPARE(calls.join(' '), expected);
    }

    // The workbook's own Edit actions go into its menu, keep their owner's state and answer their
    // shortcuts; the catalogue's disabled copies answer nothing.
    void editActions() {
        QMainWindow w;
        // A central widget gives the shown window content to hold the keyboard focus for the
        // shortcut.
        w.setCentralWidget(new QWidget);
        QAction cut(QStringLiteral("Cut")), copy(QStringLiteral("Copy")), paste(QStringLiteral("Paste")),
            del(QStringLiteral("&Delete Answers For This Lesson"));
        copy.setEnabled(false); // the answer box does not have the focus
        QSignalSpy cutSpy(&cut, &QAction::triggered);
        app::WindowMenuHandlers h;
        h.editCut = &cut;
        h.editCopy = &copy;
        h.editPaste = &paste;
        h.editDeleteLesson = &del;
        const app::StudyMenus m = app::InstallStudyMenus(&w, MenuKind::Workbook, {}, h);
        // In the workbook the Edit menu holds the very actions passed in, compared by pointer.
        QCOMPARE(m.mnuEditCut, &cut);
        QCOMPARE(m.mnuEditDeleteLesson, &del);
        // The action's disabled state from its owner is kept as it is.
        QVERIFY(!m.mnuEditCopy->isEnabled());
        QVERIFY(m.mnuEdit->actions().contains(&paste));

        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        // Ctrl+X reaches the workbook's own Cut through the shortcut it carries in the window's
        // menu.
        QTest::keyClick(&w, Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(cutSpy.count(), 1);

        QMainWindow c;
        c.setCentralWidget(new QWidget);
        // The same handlers are passed for the catalogue, but it makes its own disabled Edit items
        // instead of using them.
        const app::StudyMenus cm = app::InstallStudyMenus(&c, MenuKind::Catalogue, {}, h);
        QVERIFY(cm.mnuEditCut != &cut);
        QSignalSpy catalogueCut(cm.mnuEditCut, &QAction::triggered);
        c.show();
        QVERIFY(QTest::qWaitForWindowActive(&c));
        QTest::keyClick(&c, Qt::Key_X, Qt::ControlModifier);
        // The catalogue's disabled copy does not answer Ctrl+X, and the workbook's Cut is not
        // reached through the other window either.
        QCOMPARE(catalogueCut.count(), 0);
        QCOMPARE(cutSpy.count(), 1);
    }

    // Every menu bar opens from the keyboard (Alt, Alt and a letter, F10) and gives the keyboard
    // back to the control that had it when left. Enter on a menu just opened never chooses
    // "Delete Answers For This Lesson", which is the first live Edit item while the answer box
    // does not have the focus; chosen on purpose, it works.
    void keyboardOpensAndLeavesTheMenus_data() {
        QTest::addColumn<MenuKind>("kind");
        QTest::addColumn<QStringList>("open");
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QStringList>("leave");
        QTest::addColumn<QString>("calls");
        const MenuKind wb = MenuKind::Workbook, cat = MenuKind::Catalogue;
        const QStringList escEsc{"Esc", "Esc"};
        // Alt alone selects the menu bar and E then opens Edit; the two Escs close the menu and
        // then leave the bar.
        QTest::newRow("workbook: Alt, E, Esc, Esc")
            << wb << QStringList{"Alt", "E"} << "mnuEdit" << escEsc << "";
        // Enter on a freshly opened Edit menu chooses nothing, so no call is recorded and two Escs
        // are still needed.
        QTest::newRow("workbook: Alt+E, Enter")
            << wb << QStringList{"Alt+E"} << "mnuEdit" << QStringList{"Return", "Esc", "Esc"} << "";
        QTest::newRow("workbook: Alt+E, Enter twice")
            << wb << QStringList{"Alt+E"} << "mnuEdit" << QStringList{"Return", "Return", "Esc", "Esc"} << "";
        // Down moves to Delete Answers For This Lesson, the first live Edit item, and Enter
        // chooses it.
        QTest::newRow("workbook: Alt+E, Down, Enter")
            << wb << QStringList{"Alt+E"} << "mnuEdit" << QStringList{"Down", "Return"} << "delete";
        // D is the access key of "&Delete Answers For This Lesson".
        QTest::newRow("workbook: Alt+E, D")
            << wb << QStringList{"Alt+E"} << "mnuEdit" << QStringList{"D"} << "delete";
        QTest::newRow("workbook: F10, Esc, Esc") << wb << QStringList{"F10"} << "mnuFile" << escEsc << "";
        // F10 opens File, and X chooses "E&xit" by its access key.
        QTest::newRow("workbook: F10, X")
            << wb << QStringList{"F10"} << "mnuFile" << QStringList{"X"} << "exit";
        QTest::newRow("workbook: Alt+F, C")
            << wb << QStringList{"Alt+F"} << "mnuFile" << QStringList{"C"} << "close";
        QTest::newRow("workbook: F10, Right to Edit, Enter")
            << wb << QStringList{"F10", "Right"} << "mnuEdit" << QStringList{"Return", "Esc", "Esc"} << "";
        // The catalogue's Exit answers the same keys, since it stays enabled there.
        QTest::newRow("catalogue: Alt, F, X")
            << cat << QStringList{"Alt", "F"} << "mnuFile" << QStringList{"X"} << "exit";
        QTest::newRow("catalogue: F10, Esc, Esc") << cat << QStringList{"F10"} << "mnuFile" << escEsc << "";
        QTest::newRow("catalogue: Alt+E, Enter")
            << cat << QStringList{"Alt+E"} << "mnuEdit" << QStringList{"Return", "Esc", "Esc"} << "";
        QTest::newRow("catalogue: Alt+H, Esc, Esc")
            << cat << QStringList{"Alt+H"} << "mnuHelp" << escEsc << "";
    }
    void keyboardOpensAndLeavesTheMenus() {
        QFETCH(MenuKind, kind);
        QFETCH(QStringList, open);
        QFETCH(QString, menu);
        QFETCH(QStringList, leave);
        QMainWindow w;
        // A line edit holds the focus, so the test can check that leaving the menus gives the
        // keyboard back to it.
        auto *box = new QLineEdit;
        w.setCentralWidget(box);
        QAction cut(QStringLiteral("Cut")), copy(QStringLiteral("Copy")), paste(QStringLiteral("Paste")),
            del(QStringLiteral("&Delete Answers For This Lesson"));
        for (QAction *a : {&cut, &copy, &paste})
            a->setEnabled(false); // as while the answer box does not have the focus
        QStringList calls;
        app::WindowMenuHandlers h;
        h.fileClose = [&] { calls << "close"; };
        h.fileExit = [&] { calls << "exit"; };
        h.editCut = &cut;
        h.editCopy = &copy;
        h.editPaste = &paste;
        h.editDeleteLesson = &del;
        // Delete is recorded through its own triggered signal, since it is an action and not a
        // handler.
        QObject::connect(&del, &QAction::triggered, [&] { calls << "delete"; });
        app::InstallStudyMenus(&w, kind, {}, h);
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        box->setFocus();
        // Focus arrives through events, so the test waits for it.
        QTRY_VERIFY(box->hasFocus());

        QVERIFY(typeKeys(open));
        // The opened menu is identified by the active popup's object name, such as "mnuEdit".
        QWidget *popup = QApplication::activePopupWidget();
        QVERIFY(popup);
        QCOMPARE(popup->objectName(), menu);
        QVERIFY(typeKeys(leave));
        // After the leave keys no popup may remain open.
        QVERIFY(!QApplication::activePopupWidget());
        QTRY_COMPARE(QApplication::focusWidget(), box);
        // QTEST compares the recorded calls with the row's "calls" column.
        QTEST(calls.join(' '), "calls");
    }

    void mapItemOpensMapWindow_data() {
        QTest::addColumn<MenuKind>("kind");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("title");
        // Indexes count from zero, so map 3 is at index 2.
        QTest::newRow("workbook, map 3") << MenuKind::Workbook << 2 << "The Twelve Tribes of Israel";
        QTest::newRow("catalogue, map 9") << MenuKind::Catalogue << 8 << "The Missionary Journeys of Paul";
    }
    void mapItemOpensMapWindow() {
        QFETCH(MenuKind, kind);
        QFETCH(int, index);
        QFETCH(QString, title);
        QMainWindow w;
        SharedForms forms;
        const app::StudyMenus m = app::InstallStudyMenus(&w, kind, forms.targets(), {});
        m.mnuOptionsMap.at(index)->trigger();
        QVERIFY(forms.map.IsLoaded());
        // The map's caption and its window title both become the chosen map's name.
        QCOMPARE(forms.map.Caption(), title);
        QCOMPARE(forms.map.window()->windowTitle(), title);
        QVERIFY(forms.map.window()->isVisible());
        // A second map replaces the first in the same window.
        QWidget *first = forms.map.window();
        // Choosing another map keeps the same window and changes only the caption.
        m.mnuOptionsMap.at(0)->trigger();
        QCOMPARE(forms.map.window(), first);
        QCOMPARE(forms.map.Caption(), QStringLiteral("The Biblical World of the Patriarchs"));
    }

    // Each shared item shows its one form modeless; choosing it again shows the same window, and
    // it stays open when the window carrying the menu bar goes away.
    void sharedItemsShowTheirForms() {
        SharedForms forms;
        auto w = std::make_unique<QMainWindow>();
        const app::StudyMenus m = app::InstallStudyMenus(w.get(), MenuKind::Catalogue, forms.targets(), {});
        // Six shared items, each paired with the form it should show.
        const QList<std::pair<QAction *, platform::Form *>> items = {
            {m.mnuBibleReader, &forms.bible},
            {m.mnuOptionFinal, &forms.finalExam},
            {m.mnuHelpAbout, &forms.about},
            {m.mnuHelpWelcome, &forms.welcome},
            {m.mnuGettingStarted, &forms.gettingStarted},
            {m.mnuHelpVideo, &forms.video}};
        for (const auto &[item, form] : items) {
            QVERIFY2(!form->IsLoaded(), qPrintable(item->objectName()));
            item->trigger();
            QVERIFY2(form->IsLoaded(), qPrintable(item->objectName()));
            QWidget *shown = form->window();
            QVERIFY(shown->isVisible());
            // A shown form must be modeless and have no parent, so it is not destroyed with the
            // window carrying the menu bar.
            QVERIFY(!shown->isModal());
            QVERIFY(shown->parentWidget() == nullptr);
            // Choosing the item a second time must reuse the same window instead of building a new
            // one.
            item->trigger();
            QCOMPARE(form->window(), shown);
        }
        // Destroying the window that carries the menu bar must leave every shown form loaded.
        w.reset();
        for (const auto &[item, form] : items) {
            Q_UNUSED(item);
            QVERIFY(form->IsLoaded());
            // The forms are unloaded before SharedForms destroys them.
            form->Unload();
        }
    }

    // Installing again (a window built anew) replaces the menu bar rather than adding a second.
    void reinstallReplaces() {
        QMainWindow w;
        // The first install's result is discarded; only the second one's menu bar is checked.
        app::InstallStudyMenus(&w, MenuKind::Workbook, {}, {});
        const app::StudyMenus m = app::InstallStudyMenus(&w, MenuKind::Workbook, {}, {});
        QCOMPARE(w.menuBar(), m.menuBar);
        // Exactly one QMenuBar child must remain after the second install.
        QCOMPARE(w.findChildren<QMenuBar *>().size(), 1);
    }

private:
    QTemporaryDir m_programFolder;
};

QTEST_MAIN(TestStudyMenus)
#include "test_study_menus.moc"
