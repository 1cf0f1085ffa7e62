/*
 * Drives the catalogue window, frmContents, through TestForms, a set of program forms built over a
 * temporary program folder that initTestCase fills with fixture study files. The tests show the
 * window, click or press keys through its tree of studies, lessons and parts, and check what
 * opens. A part click unloads the catalogue and loads the workbook main form for that part's key,
 * with a modal welcome window first, at most once per run, depending on the showhelp setting.
 * Other tests check the tree's content and colours, the description pane, the layout against the
 * client area, the menus and the focus order.
 */
#include "app/forms.h"
#include "bible_reader/frm_bible.h"
#include "catalogue/frm_contents.h"
#include "launcher/frm_about.h"
#include "launcher/frm_final_exam.h"
#include "launcher/frm_getting_started.h"
#include "launcher/frm_video.h"
#include "launcher/frm_welcome.h"
#include "map_viewer/frm_map.h"
#include "panel/xpcontainer.h"
#include "platform/colors.h"
#include "platform/files.h"
#include "platform/settings.h"
#include "tests/common/event_loop.h"
#include "tests/common/fixtures.h"
#include "tests/common/program_forms.h"
#include "workbook/frm_answer.h"
#include "workbook/frm_main.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTreeWidget>
#include <QWindow>
#include <QtTest>
#include <functional>

namespace {

// The tree in the order its nodes were added: key|text|parent key|picture|bold|tag.
QStringList describeTree(const QTreeWidget *tree) {
    QStringList out;
    // The iterator visits every item depth-first, parents before children and collapsed ones
    // included; it takes a non-const tree, hence the cast.
    for (QTreeWidgetItemIterator it(const_cast<QTreeWidget *>(tree)); *it; ++it) {
        const QTreeWidgetItem *n = *it;
        out << QStringLiteral("%1|%2|%3|%4|%5|%6")
                   .arg(n->data(0, frmContents::KeyRole).toString(), n->text(0),
                        n->parent() ? n->parent()->data(0, frmContents::KeyRole).toString() : QString(),
                        QString::number(n->data(0, frmContents::ImageRole).toInt()),
                        n->font(0).bold() ? QStringLiteral("bold") : QStringLiteral("plain"),
                        n->data(0, frmContents::TagRole).toString());
    }
    return out;
}

void click(QTreeWidget *tree, QTreeWidgetItem *node) {
    QVERIFY(node);
    // Scrolls the node into view first, so the click at its row's centre lands inside the
    // viewport.
    tree->scrollToItem(node);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(node).center());
}

int px(double twips) {
    // Expected positions are converted with the program's own twips conversion, so they match the
    // form's layout.
    return platform::TwipsToPixels(twips);
}

void setShowhelp(const QString &value) {
    // A null value deletes the whole Parameters section, which is the no-setting case; any other
    // value, empty included, is stored as showhelp.
    if (value.isNull())
        platform::DeleteSetting(platform::appName(), QStringLiteral("Parameters"));
    else
        platform::SaveSetting(platform::appName(), QStringLiteral("Parameters"), QStringLiteral("showhelp"),
                              value);
}

// Presses each key ("Tab", "Shift+Tab", "Return", ...) on the focused widget and notes where the
// focus is after it, or "closed" once the form's window is gone.
QStringList pressKeys(platform::Form &form, const QStringList &keys) {
    QStringList seen;
    for (const QString &key : keys) {
        // Only the first key combination of the parsed sequence is pressed.
        const QKeyCombination k = QKeySequence::fromString(key)[0];
        QWidget *target = QApplication::focusWidget();
        // Stops when nothing has focus and records that, so the comparison shows where the focus
        // was lost.
        if (!target)
            return seen << QStringLiteral("no focus");
        QTest::keyClick(target, k.key(), k.keyboardModifiers());
        // IsLoaded is checked after each key, because Return on a part unloads the catalogue and
        // its widgets.
        seen << (form.IsLoaded() ? focusName() : QStringLiteral("closed"));
    }
    return seen;
}

} // namespace

class TestCatalogueWindow : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        QVERIFY(m_programFolder.isValid());
        // The program folder is set once for the whole run.
        platform::SetProgramFolder(m_programFolder.path());
        // The fixtures are copied into the current folder, where the catalogue reads its study
        // files.
        QVERIFY(copyFixturesHere(QStringLiteral(QM_FIXTURES_DIR)));
    }

    void cleanup() {
        // Deleting the deferred objects lets forms closed by a test be destroyed before the next
        // test starts.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // showhelp goes back to false, so the welcome window only appears in tests that set it
        // themselves.
        setShowhelp(QStringLiteral("false"));
    }

    void treeFromPartOneFiles() {
        TestForms f;
        f.contents.Show();
        QTreeWidget *tree = f.contents.tvwStudies();
        QVERIFY(tree);
        // Titles are shown as stored: two blanks are kept, an empty title still makes a lesson,
        // and a blank before a dash does not end the list. A study with an empty description line
        // has an empty tag.
        const QStringList expected = {
            "acts-1.dat|ACT:Acts of the Apostles||4|bold|The church grows outward",
            "acts-1.dat1|Lesson 1: Pentecost|acts-1.dat|3|plain|",
            "acts-1.dat:1|Part One|acts-1.dat1|0|plain|",
            "acts-2.dat:1|Part Two|acts-1.dat1|0|plain|",
            "acts-1.dat2|Lesson 2: Paul  on the Road|acts-1.dat|3|plain|",
            "acts-1.dat:2|Part One|acts-1.dat2|0|plain|",
            "acts-2.dat:2|Part Two|acts-1.dat2|0|plain|",
            "acts-1.dat3|Lesson 3: |acts-1.dat|3|plain|",
            "acts-1.dat:3|Part One|acts-1.dat3|0|plain|",
            "acts-2.dat:3|Part Two|acts-1.dat3|0|plain|",
            "acts-1.dat4|Lesson 4:  -Stephen|acts-1.dat|3|plain|",
            "acts-1.dat:4|Part One|acts-1.dat4|0|plain|",
            "acts-2.dat:4|Part Two|acts-1.dat4|0|plain|",
            "gal-1.dat|GAL:Galatians: Freedom in Christ||4|bold|",
            "gal-1.dat1|Lesson 1: Faith|gal-1.dat|3|plain|",
            "gal-1.dat:1|Part One|gal-1.dat1|0|plain|",
            "gal-2.dat:1|Part Two|gal-1.dat1|0|plain|",
            // Ends before its "-" line: listed with the lessons read so far.
            "rom-1.dat|ROM:Romans||4|bold|A short letter of Paul",
            "rom-1.dat1|Lesson 1: Righteousness|rom-1.dat|3|plain|",
            "rom-1.dat:1|Part One|rom-1.dat1|0|plain|",
            "rom-2.dat:1|Part Two|rom-1.dat1|0|plain|",
        };
        QCOMPARE(describeTree(tree), expected);

        // The tree's base colour and every node's background use the same panel colour, translated
        // from the stored value.
        const QColor panel = platform::TranslateColor(0x00FCF4EFu);
        QCOMPARE(tree->palette().color(QPalette::Base), panel);
        for (QTreeWidgetItemIterator it(tree); *it; ++it) {
            QVERIFY(!(*it)->isExpanded());
            QCOMPARE((*it)->background(0).color(), panel);
            // Exactly the nodes with picture 0, which are the parts, have no icon.
            QCOMPARE((*it)->icon(0).isNull(), (*it)->data(0, frmContents::ImageRole).toInt() == 0);
        }
        QVERIFY(f.contents.window()->isMaximized());
        QCOMPARE(f.contents.window()->windowTitle(),
                 QStringLiteral("Quillmarsden Interactive Bible Studies"));
    }

    // Every load reads the folder afresh into an emptied tree.
    void reloadRebuildsTree() {
        TestForms f;
        f.contents.Show();
        // The three fixture studies are shown.
        QCOMPARE(f.contents.tvwStudies()->topLevelItemCount(), 3);
        f.contents.Unload();
        // The copy is made while the catalogue is unloaded, and the next Show must pick it up.
        QVERIFY(QFile::copy(QStringLiteral("gal-1.dat"), QStringLiteral("heb-1.dat")));
        f.contents.Show();
        const QTreeWidget *tree = f.contents.tvwStudies();
        QStringList keys;
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            keys << tree->topLevelItem(i)->data(0, frmContents::KeyRole).toString();
        // The file is removed before comparing, so a failure does not leave an extra study for
        // later tests.
        QFile::remove(QStringLiteral("heb-1.dat"));
        QCOMPARE(keys, QStringList({"acts-1.dat", "gal-1.dat", "heb-1.dat", "rom-1.dat"}));
    }

    void studyAndLessonClicks() {
        TestForms f;
        f.contents.Show();
        QTreeWidget *tree = f.contents.tvwStudies();
        QPlainTextEdit *desc = f.contents.txtDesc();
        const QString instruction = desc->toPlainText();
        QVERIFY(instruction.startsWith("Click on the name of a Bible study"));
        QVERIFY(!f.contents.lblStudy()->isVisible());
        // With no study shown, the description box sits at the tree's top, 370 twips down.
        QCOMPARE(desc->y(), px(370));

        // A study whose description line is empty only expands; the pane keeps its text.
        click(tree, f.contents.Node("gal-1.dat"));
        QVERIFY(f.contents.Node("gal-1.dat")->isExpanded());
        QCOMPARE(desc->toPlainText(), instruction);
        // A study without a description does not create txtDescTag.
        QVERIFY(!f.contents.txtDescTag());

        QTreeWidgetItem *acts = f.contents.Node("acts-1.dat");
        click(tree, acts);
        QVERIFY(acts->isExpanded());
        QCOMPARE(f.contents.lblStudy()->toPlainText(), QStringLiteral("ACT:Acts of the Apostles"));
        QCOMPARE(desc->toPlainText(), QStringLiteral("The church grows outward"));
        for (QWidget *w :
             {static_cast<QWidget *>(f.contents.lblStudy()), static_cast<QWidget *>(f.contents.lblBack()),
              static_cast<QWidget *>(f.contents.picEmblem()), static_cast<QWidget *>(desc)})
            QVERIFY2(w->isVisible(), qPrintable(w->objectName()));
        QVERIFY(f.contents.txtDescTag());
        // With a study shown, the box moves down to 1250 twips, below the title at 510.
        QCOMPARE(desc->y(), px(1250));
        QCOMPARE(desc->y() - f.contents.lblStudy()->y(), px(1250) - px(510));

        // A lesson node toggles; the pane stays as it is.
        QTreeWidgetItem *lesson = f.contents.Node("acts-1.dat2");
        click(tree, lesson);
        QVERIFY(lesson->isExpanded());
        QCOMPARE(lesson->child(0)->text(0), QStringLiteral("Part One"));
        click(tree, lesson);
        QVERIFY(!lesson->isExpanded());
        // Return on the chosen node is the keyboard's click.
        tree->setCurrentItem(lesson);
        QTest::keyClick(tree, Qt::Key_Return);
        QVERIFY(lesson->isExpanded());
        QTest::keyClick(tree, Qt::Key_Return);
        QVERIFY(!lesson->isExpanded());
        QCOMPARE(desc->toPlainText(), QStringLiteral("The church grows outward"));

        // A second click on the study collapses it and shows it again.
        click(tree, acts);
        QVERIFY(!acts->isExpanded());
        QCOMPARE(f.contents.lblStudy()->toPlainText(), QStringLiteral("ACT:Acts of the Apostles"));

        // A new load starts with the pane in its first state.
        f.contents.Unload();
        f.contents.Show();
        QVERIFY(!f.contents.txtDescTag());
        QCOMPARE(f.contents.txtDesc()->toPlainText(), instruction);
        QCOMPARE(f.contents.txtDesc()->y(), px(370));
    }

    void partClickOpensWorkbook() {
        setShowhelp(QStringLiteral("false"));
        TestForms f;
        f.contents.Show();
        QTreeWidget *tree = f.contents.tvwStudies();
        // The study and the lesson are opened first, so the part's node is visible and can be
        // clicked.
        click(tree, f.contents.Node("acts-1.dat"));
        click(tree, f.contents.Node("acts-1.dat1"));
        click(tree, f.contents.Node("acts-1.dat:1"));
        // Opening a part unloads the welcome and catalogue forms and loads the workbook main form.
        QVERIFY(!f.welcome.IsLoaded());
        QVERIFY(!f.contents.IsLoaded());
        QVERIFY(f.main.IsLoaded());
        QCOMPARE(f.main.Study(), QStringLiteral("acts-1.dat:1"));
        QVERIFY2(f.main.LoadError().isEmpty(), qPrintable(f.main.LoadError()));
        QVERIFY(f.main.window()->isVisible());

        // Back in the catalogue (as "Choose Another Study" does) another part opens in a new load.
        f.contents.Show();
        f.main.Unload();
        // This time the click handler is called directly with the part's node.
        f.contents.tvwStudies_NodeClick(f.contents.Node("acts-1.dat:2"));
        QCOMPARE(f.main.Study(), QStringLiteral("acts-1.dat:2"));
        QVERIFY(f.main.LoadError().isEmpty());
        QVERIFY(!f.contents.IsLoaded());
    }

    void welcomeBeforeFirstPart_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("shown");
        QTest::newRow("no setting") << QString() << true;
        QTest::newRow("true") << QStringLiteral("true") << true;
        QTest::newRow("false") << QStringLiteral("false") << false;
        // Only the exact lower-case text "true" turns it on, and no setting at all also means on.
        // Any other stored value, empty included, means off.
        QTest::newRow("True in capitals") << QStringLiteral("True") << false;
        QTest::newRow("empty") << QStringLiteral("") << false;
    }
    void welcomeBeforeFirstPart() {
        QFETCH(QString, stored);
        QFETCH(bool, shown);
        setShowhelp(stored);
        TestForms f;
        int seen = 0;
        bool modal = false;
        bool partWaited = false;
        // The welcome window is modal and would block the click handler, so a timer closes it once
        // it is visible. It also records whether the window was modal and whether the workbook was
        // still unloaded then.
        QTimer closer;
        closer.setInterval(20);
        connect(&closer, &QTimer::timeout, this, [&] {
            QWidget *w = f.welcome.window();
            if (!w || !w->isVisible())
                return;
            ++seen;
            modal = w->isModal();
            partWaited = !f.main.IsLoaded();
            w->close();
        });
        closer.start();

        f.contents.Show();
        f.contents.tvwStudies_NodeClick(f.contents.Node("acts-1.dat:1"));
        QCOMPARE(seen, shown ? 1 : 0);
        // WelcomeShown records that the welcome window was shown in this run, and a later click
        // checks it.
        QCOMPARE(f.contents.WelcomeShown, shown);
        if (shown) {
            QVERIFY(modal);
            QVERIFY(partWaited);
        }
        QVERIFY(f.main.IsLoaded());
        QCOMPARE(f.main.Study(), QStringLiteral("acts-1.dat:1"));

        // Never again in the same run, even with the setting still "true".
        f.contents.Show();
        f.main.Unload();
        f.contents.tvwStudies_NodeClick(f.contents.Node("acts-1.dat:2"));
        QCOMPARE(seen, shown ? 1 : 0);
        QVERIFY(f.main.IsLoaded());
    }

    // The welcome window open from the Help menu becomes the modal one, and the part waits for it.
    void welcomeAlreadyOpen() {
        // With no setting, the welcome window is due before the first part.
        setShowhelp(QString());
        TestForms f;
        f.contents.Show();
        f.contentsMenus.mnuHelpWelcome->trigger();
        QVERIFY(f.welcome.window()->isVisible());
        bool modal = false;
        QObject scope;
        // The callback checks that the active modal widget is the welcome window opened from the
        // menu, and closes it so the part can load.
        event_loop::WhenModal(&scope, [&] {
            modal = QApplication::activeModalWidget() == f.welcome.window();
            if (f.welcome.window())
                f.welcome.window()->close();
        });
        f.contents.tvwStudies_NodeClick(f.contents.Node("acts-1.dat:2"));
        QVERIFY(modal);
        QVERIFY(f.contents.WelcomeShown);
        QCOMPARE(f.main.Study(), QStringLiteral("acts-1.dat:2"));
        QVERIFY(f.main.IsLoaded());
    }

    // A part whose file is missing leaves the catalogue open at that part with the reason.
    void missingPartFile() {
        setShowhelp(QStringLiteral("false"));
        TestForms f;
        f.contents.Show();
        // The fixtures hold no acts-2.dat, so this part cannot open.
        f.contents.tvwStudies_NodeClick(f.contents.Node("acts-2.dat:1"));
        QVERIFY(!f.main.IsLoaded());
        QVERIFY(f.contents.IsLoaded());
        QVERIFY(f.contents.window()->isVisible());
        const QString message = f.contents.StatusText()->text();
        QVERIFY2(message.startsWith("This lesson part could not be opened"), qPrintable(message));
        QVERIFY2(message.contains("acts-2.dat"), qPrintable(message));
        // The failed part becomes the current node, and its lesson stays expanded.
        QTreeWidgetItem *node = f.contents.tvwStudies()->currentItem();
        QVERIFY(node);
        QCOMPARE(node->data(0, frmContents::KeyRole).toString(), QStringLiteral("acts-2.dat:1"));
        QVERIFY(node->parent()->isExpanded());

        // The catalogue is still usable: another part opens.
        f.contents.tvwStudies_NodeClick(f.contents.Node("acts-1.dat:1"));
        QVERIFY(f.main.IsLoaded());
        QVERIFY(f.main.LoadError().isEmpty());
        QVERIFY(!f.contents.IsLoaded());
    }

    void videoItemFollowsVideoFile_data() {
        QTest::addColumn<bool>("present");
        QTest::newRow("no video") << false;
        QTest::newRow("video in the program's folder") << true;
    }
    void videoItemFollowsVideoFile() {
        QFETCH(bool, present);
        // The video file's name in the program folder.
        const QString video = QDir(m_programFolder.path()).filePath("quillmarsden.wmv");
        if (present) {
            QFile file(video);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        TestForms f;
        f.contents.Show();
        // The file is removed right after Show: the menu state must already follow it, and later
        // tests must not find it.
        QFile::remove(video);
        QCOMPARE(f.contentsMenus.mnuHelpVideo->isEnabled(), present);
        // The catalogue's main window carries the catalogue's own menu bar.
        QCOMPARE(f.contents.MainWindow()->menuBar(), f.contentsMenus.menuBar);
    }

    void exitClosesWorkbookToo() {
        setShowhelp(QStringLiteral("false"));
        TestForms f;
        f.contents.Show();
        f.contents.tvwStudies_NodeClick(f.contents.Node("acts-1.dat:2"));
        QVERIFY(f.main.IsLoaded());
        f.contents.Show();
        // The third map entry opens the map form with the tribes map.
        f.contentsMenus.mnuOptionsMap.at(2)->trigger();
        QCOMPARE(f.map.window()->windowTitle(), QStringLiteral("The Twelve Tribes of Israel"));
        // Exit unloads the workbook as well as the catalogue.
        f.contentsMenus.mnuFileExit->trigger();
        QVERIFY(!f.main.IsLoaded());
        QVERIFY(!f.contents.IsLoaded());
        // The map window is not the catalogue's: it stays open.
        QVERIFY(f.map.IsLoaded());
    }

    // The panel keeps its place; its size, the logo and the status bar follow the client area.
    void layoutFollowsWindow() {
        TestForms f;
        f.contents.Show();
        auto *mw = f.contents.MainWindow();
        QWidget *client = f.contents.Client();
        // The panel's top-left corner is fixed at 840 by 1980 twips, and its right and bottom
        // edges stay 720 and 635 twips inside the client area, allowing one pixel for rounding.
        auto check = [&] {
            const QRect panel = f.contents.pnlStudies()->geometry();
            QCOMPARE(panel.topLeft(), QPoint(px(840), px(1980)));
            QVERIFY(qAbs(panel.right() + 1 - (client->width() - px(720))) <= 1);
            QVERIFY(qAbs(panel.bottom() + 1 - (client->height() - px(635))) <= 1);
            const QRect logo = f.contents.imgLogo()->geometry();
            QVERIFY(qAbs(logo.right() + 1 - (client->width() - px(615))) <= 1);
            // The logo keeps its pixel size; only its place follows the width.
            QCOMPARE(logo.size(), QSize(314, 97));
            QCOMPARE(f.contents.sbrStatus()->geometry().bottom(), client->height() - 1);
            const QRect tree = f.contents.tvwStudies()->geometry();
            QCOMPARE(tree.topLeft(), QPoint(px(30), px(370)));
        };
        check();

        // A restored window below the smallest size grows to it.
        mw->showNormal();
        // Asks for a size far below the minimum; the client area must grow back to at least 8000 -
        // 120 by 6700 - 765 twips. QTRY waits, because the resize arrives asynchronously.
        mw->resize(200, 150);
        QTRY_VERIFY(client->width() >= px(8000 - 120) - 1);
        QTRY_VERIFY(client->height() >= px(6700 - 765) - 1);
        check();
    }

    // The restored window tells the window system how small it may become, so that a window
    // manager stops the user's drag there: the panel's smallest layout always fits.
    void restoredWindowKeepsItsMinimumSize() {
        TestForms f;
        f.contents.Show();
        auto *mw = f.contents.MainWindow();
        mw->showNormal();
        QVERIFY(QTest::qWaitForWindowExposed(mw));
        const int menu = mw->menuBar()->height();
        const QSize smallest = mw->windowHandle()->minimumSize();
        // The check counts 15 twips per pixel. The minimum size must cover the smallest client
        // layout, with the menu bar's height taken out of the height.
        QVERIFY2(smallest.width() * 15 >= 8000 - 120 && (smallest.height() - menu) * 15 >= 6700 - 765,
                 qPrintable(QStringLiteral("%1 x %2").arg(smallest.width()).arg(smallest.height())));
        // Asks for a size below the minimum, which the window system must refuse.
        mw->resize(189, 185);
        QTRY_VERIFY(f.contents.Client()->width() * 15 >= 8000 - 120);
        QTRY_VERIFY(f.contents.Client()->height() * 15 >= 6700 - 765);
        const QRect panel = f.contents.pnlStudies()->geometry();
        // The panel must still lie wholly inside the client area.
        QVERIFY(f.contents.Client()->rect().contains(panel));
    }

    // With a study shown, the white pane lies inside the panel's frame: the right border is drawn
    // in the border colour all along the pane.
    void descriptionPaneLeavesThePanelBorder() {
        TestForms f;
        f.contents.Show();
        QVERIFY(QTest::qWaitForWindowExposed(f.contents.window()));
        click(f.contents.tvwStudies(), f.contents.Node("acts-1.dat"));
        QVERIFY(f.contents.lblBack()->isVisible());
        panel::XPContainer *xp = f.contents.pnlStudies();
        // The grab is taken from the panel alone, so its last column and row are the panel's
        // border.
        const QImage shot = xp->grab().toImage();
        const QRect back = f.contents.lblBack()->geometry();
        const QColor border(0, 0, 192);
        // The last column along the pane's whole height must have the border colour.
        for (int y = back.top(); y <= back.bottom(); ++y)
            QVERIFY2(QColor(shot.pixel(xp->width() - 1, y)) == border, qPrintable(QString::number(y)));
        for (int x = back.left(); x <= back.right(); ++x)
            QVERIFY2(QColor(shot.pixel(x, xp->height() - 1)) == border, qPrintable(QString::number(x)));
        // The pane must end before the border column.
        QVERIFY(back.right() < xp->width() - 1);
    }

    // Tab and Shift+Tab go round the tree, the description and (while shown) the study's title,
    // never typing a tab into the boxes; Enter on a part opens it.
    void keyboard_data() {
        QTest::addColumn<QString>("study"); // clicked first; empty: none
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QStringList>("focus");
        QTest::addColumn<QString>("opened"); // the part the workbook shows afterwards
        QTest::newRow("Tab, no study shown")
            << "" << QStringList{"Tab", "Tab"} << QStringList{"txtDesc", "tvwStudies"} << "";
        QTest::newRow("Shift+Tab, no study shown")
            << "" << QStringList{"Shift+Tab", "Shift+Tab"} << QStringList{"txtDesc", "tvwStudies"} << "";
        // With a study shown, its title becomes a third stop after the description.
        QTest::newRow("Tab, a study shown") << "acts-1.dat" << QStringList{"Tab", "Tab", "Tab"}
                                            << QStringList{"txtDesc", "lblStudy", "tvwStudies"} << "";
        QTest::newRow("Shift+Tab, a study shown")
            << "acts-1.dat" << QStringList{"Shift+Tab", "Shift+Tab", "Shift+Tab"}
            << QStringList{"lblStudy", "txtDesc", "tvwStudies"} << "";
        // From the clicked study, Down goes to lesson 1, Right expands it, Down goes to its Part
        // One node, and Return opens it, which closes the catalogue.
        QTest::newRow("arrows to a part, Enter opens it")
            << "acts-1.dat" << QStringList{"Down", "Right", "Down", "Return"}
            << QStringList{"tvwStudies", "tvwStudies", "tvwStudies", "closed"} << "acts-1.dat:1";
    }
    void keyboard() {
        QFETCH(QString, study);
        QFETCH(QStringList, keys);
        QFETCH(QStringList, focus);
        QFETCH(QString, opened);
        TestForms f;
        QStringList seen;
        QString descBefore, titleBefore, descAfter, titleAfter;
        // Everything runs inside the program's event loop. The returned code must be
        // kStillRunning, so no key or form ended that loop.
        const int code = event_loop::RunInProgramLoop([&] {
            f.contents.Show();
            // Waits until the window is active, so the keys reach its focused widget.
            QVERIFY(QTest::qWaitForWindowActive(f.contents.window()));
            QTreeWidget *tree = f.contents.tvwStudies();
            if (!study.isEmpty())
                click(tree, f.contents.Node(study));
            // Every row starts with the focus on the tree.
            tree->setFocus(Qt::OtherFocusReason);
            QCOMPARE(focusName(), QStringLiteral("tvwStudies"));
            descBefore = f.contents.txtDesc()->toPlainText();
            titleBefore = f.contents.lblStudy()->toPlainText();
            seen = pressKeys(f.contents, keys);
            // The texts are read only while the catalogue is loaded; once Return has opened a
            // part, the catalogue is gone.
            if (f.contents.IsLoaded()) {
                descAfter = f.contents.txtDesc()->toPlainText();
                titleAfter = f.contents.lblStudy()->toPlainText();
            }
        });
        QCOMPARE(code, event_loop::kStillRunning);
        QCOMPARE(seen, focus);
        if (opened.isEmpty()) {
            QCOMPARE(descAfter, descBefore);
            QCOMPARE(titleAfter, titleBefore);
            QVERIFY(!f.main.IsLoaded());
        } else {
            QVERIFY(f.main.IsLoaded());
            QCOMPARE(f.main.Study(), opened);
        }
    }

private:
    // Kept for the whole run, because initTestCase sets it as the program folder once for all
    // tests.
    QTemporaryDir m_programFolder;
};

// The full application main is used, because these tests show windows.
QTEST_MAIN(TestCatalogueWindow)
#include "test_catalogue_window.moc"
