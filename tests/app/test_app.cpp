/*
 * Drives the whole program through one Forms holder over study fixtures copied into the working
 * folder. initTestCase copies the fixtures, points the program folder there and turns off the help
 * setting before any Forms exists. roadOfOneAnswer follows one answer from the start window
 * through the catalogue into the workbook. It stores the answer through Next and through closing
 * the window, then checks that a second Forms run resumes on the stored page. workbookMenuBar
 * finds the workbook's menu actions by object name and checks that Save, Close and Exit store the
 * answer and load or unload the right forms.
 */
#include "app/forms.h"
#include "platform/files.h"
#include "platform/settings.h"
#include "tests/common/fixtures.h"

#include <QDir>
#include <QFile>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTextEdit>
#include <QTreeWidget>
#include <QtTest>

// The whole program over a small study in the working folder: start window, catalogue, workbook.
class TestApp : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        // A failed QVERIFY in initTestCase stops every test of the class, since none can run
        // without the study files.
        QVERIFY(copyFixturesHere(QStringLiteral(QM_SOURCE_DIR "/tests/workbook/fixtures")));
        // The reader looks for Bible files in the temporary folder, never in the build.
        platform::SetProgramFolder(QDir::currentPath());
        // With showhelp false, no welcome window comes between opening a part and the workbook, so
        // the workbook's window is the one that shows.
        QVERIFY(platform::SaveSetting(platform::appName(), "Parameters", "showhelp", "false"));
    }

    void roadOfOneAnswer() {
        // The same key finds the catalogue node and names the settings section that the answers
        // and the current page are read back from.
        const QString key = QStringLiteral("gal-1.dat:1");
        {
            Forms forms;
            forms.Start();
            QVERIFY(forms.splash.IsLoaded());
            // Enter on the start window leads to the catalogue; QTRY_VERIFY waits because the
            // switch is carried out through the event loop.
            QTest::keyClick(forms.splash.window(), Qt::Key_Return);
            QTRY_VERIFY(forms.contents.IsLoaded());
            QVERIFY(!forms.splash.IsLoaded());

            QTreeWidgetItem *part = forms.contents.Node(key);
            QVERIFY(part);
            forms.contents.tvwStudies_NodeClick(part);
            QTRY_VERIFY(forms.main.IsLoaded() && forms.main.window()->isVisible());
            // Opening a part unloads the catalogue, so only the workbook is left loaded.
            QVERIFY(!forms.contents.IsLoaded());
            QCOMPARE(forms.main.Study(), key);
            QVERIFY(forms.main.LoadError().isEmpty());

            QTextEdit *box = forms.main.txtAnswer();
            box->setFocus();
            QTest::keyClicks(box, QStringLiteral("By grace through faith"));
            // Next stores the page's text under "Page1" and records the page now shown as
            // currentindex "2".
            QTest::mouseClick(forms.main.cmdNext(), Qt::LeftButton);
            QCOMPARE(platform::GetSetting(platform::appName(), key, "Page1"),
                     QStringLiteral("By grace through faith"));
            QCOMPARE(platform::GetSetting(platform::appName(), key, "currentindex"), QStringLiteral("2"));

            // A second answer typed and the window closed with the focus still in the box.
            forms.main.txtAnswer()->setFocus();
            QTest::keyClicks(forms.main.txtAnswer(), QStringLiteral("Second"));
            // Closing the window stores the second page's answer without any Next or Save.
            forms.main.window()->close();
            QCOMPARE(platform::GetSetting(platform::appName(), key, "Page2"), QStringLiteral("Second"));
        }
        // A new run resumes on the stored page with its answer.
        Forms forms;
        forms.contents.Show();
        forms.contents.tvwStudies_NodeClick(forms.contents.Node(key));
        QTRY_VERIFY(forms.main.IsLoaded() && forms.main.window()->isVisible());
        // The scrollbar's value is the page number: 2, read back from currentindex.
        QCOMPARE(forms.main.ctlScrollbar()->value(), 2);
        QCOMPARE(forms.main.txtAnswer()->toPlainText(), QStringLiteral("Second"));
        // Going back shows page 1, whose text comes from "Page1" stored in the first run.
        forms.main.cmdPrev_Click();
        QCOMPARE(forms.main.txtAnswer()->toPlainText(), QStringLiteral("By grace through faith"));
    }

    // The workbook's menu bar: saving without leaving the box, then back to the catalogue with
    // the Bible reader left open beside it, then Exit.
    void workbookMenuBar() {
        const QString key = QStringLiteral("gal-1.dat:3");
        Forms forms;
        // The study is set before Show, so the workbook loads it without passing through the
        // catalogue.
        forms.main.SetStudy(key);
        forms.main.Show();
        QVERIFY(forms.main.LoadError().isEmpty());
        auto *window = qobject_cast<QMainWindow *>(forms.main.window());
        QVERIFY(window && window->menuBar());
        auto action = [window](const char *name) {
            QAction *a = window->menuBar()->findChild<QAction *>(QLatin1String(name));
            return a;
        };
        QVERIFY(action("mnuFileSave") && action("mnuFileClose") && action("mnuFileExit"));

        forms.main.txtAnswer()->setFocus();
        QTest::keyClicks(forms.main.txtAnswer(), QStringLiteral("kept by the menu"));
        // Save stores the text while the focus stays in the answer box.
        action("mnuFileSave")->trigger();
        QCOMPARE(platform::GetSetting(platform::appName(), key, "Page1"), QStringLiteral("kept by the menu"));

        action("mnuBibleReader")->trigger();
        QVERIFY(forms.bible.IsLoaded());
        // Choose Another Study unloads the workbook and loads the catalogue, and the reader stays
        // loaded.
        action("mnuFileClose")->trigger();
        QVERIFY(forms.contents.IsLoaded());
        QVERIFY(!forms.main.IsLoaded());
        QVERIFY(forms.bible.IsLoaded());

        forms.contents.tvwStudies_NodeClick(forms.contents.Node(key));
        QTRY_VERIFY(forms.main.IsLoaded());
        // The workbook was unloaded and opened again, so its window must be looked up afresh.
        window = qobject_cast<QMainWindow *>(forms.main.window());
        window->menuBar()->findChild<QAction *>(QStringLiteral("mnuFileExit"))->trigger();
        QVERIFY(!forms.main.IsLoaded());
        QVERIFY(!forms.contents.IsLoaded());
        QVERIFY(forms.bible.IsLoaded());
        // Exit left the reader loaded, so the test unloads it itself.
        forms.bible.Unload();
    }
};

QTEST_MAIN(TestApp)
#include "test_app.moc"
