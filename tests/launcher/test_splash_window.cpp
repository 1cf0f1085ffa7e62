/*
 * Drives the frameless start window, frmSplash, inside a TestForms bundle. It checks which of the
 * five options the window offers for a given program folder, installed copy and video file, what
 * the window paints, and where each option leads. useProgramFolder must run before the window is
 * shown, because the options are decided when the window loads. describe() folds each option's
 * enabled state and each cover's visibility into one comparable line. Outcomes are read from the
 * bundle's forms and from f.calls, which the tests expect to hold "open <path>" and "end" entries.
 */
#include "app/forms.h"
#include "catalogue/frm_contents.h"
#include "launcher/frm_about.h"
#include "launcher/frm_final_exam.h"
#include "launcher/frm_getting_started.h"
#include "launcher/frm_splash.h"
#include "launcher/frm_video.h"
#include "launcher/frm_welcome.h"
#include "platform/files.h"
#include "tests/common/event_loop.h"
#include "tests/common/files.h"
#include "tests/common/program_forms.h"
#include "workbook/frm_answer.h"
#include "workbook/frm_main.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>
#include <functional>

namespace {

struct Options {
    bool install, video, runFromCD, enter;
    bool cover1, cover2, cover3, cover4;
};

// Lists the five option labels as on or off. For each of the four covers it reports whether the
// cover would be visible while the client is shown. The covers come in the order install, enter,
// run from CD, welcome video, which differs from the order of the labels.
QString describe(frmSplash &s) {
    auto on = [](QWidget *w) { return w->isEnabled() ? QStringLiteral("on") : QStringLiteral("off"); };
    auto shown = [&s](QWidget *w) {
        return w->isVisibleTo(s.Client()) ? QStringLiteral("shown") : QStringLiteral("hidden");
    };
    return QStringLiteral("install %1, video %2, cd %3, enter %4, exit %5; covers %6 %7 %8 %9")
        .arg(on(s.lblInstallToDisk()), on(s.lblWelcomeVideo()), on(s.lblRunFromCD()), on(s.lblEnter()),
             on(s.lblExit()), shown(s.shpCoverInstall()), shown(s.shpCoverEnter()),
             shown(s.shpCoverRunFromCD()), shown(s.shpCoverWelcomeVideo()));
}

void click(QWidget *w, QPoint at = QPoint()) {
    // A null point, (0,0), means the widget's centre, so a click at the exact top-left pixel
    // cannot be requested.
    QTest::mouseClick(w, Qt::LeftButton, {}, at.isNull() ? w->rect().center() : at);
}

// How many pixels of the rectangle (in the picture's own coordinates) are bright, as an option's
// white word is.
int brightPixels(const QImage &image, const QRect &r) {
    // Counts the pixels in the inclusive rectangle whose gray level exceeds 160. A 10 by 10 area
    // of pure white gives 100, and pure black gives 0. The rectangle must share the image's
    // coordinates, as a child's geometry does in a grab of its parent.
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            n += qGray(image.pixel(x, y)) > 160 ? 1 : 0;
    return n;
}

} // namespace

class TestSplashWindow : public QObject {
    Q_OBJECT
private:
    // Temporary root under which each test creates its program folder.
    QTemporaryDir m_root;

    // Points the program's folder at a fresh folder below the test's root, with or without the
    // welcome video beside it.
    void useProgramFolder(const QString &relative, bool withVideo) {
        const QString folder = m_root.filePath(relative);
        QVERIFY(QDir().mkpath(folder));
        // Removing any old video first matters because folders are reused across rows: "cdrom"
        // gets a video in one row and must lack it in the next.
        QFile::remove(QDir(folder).filePath("quillmarsden.wmv"));
        if (withVideo)
            QVERIFY(writeFile(QDir(folder).filePath("quillmarsden.wmv"), "not really a video"));
        platform::SetProgramFolder(folder);
    }

private slots:
    void initTestCase() {
        // Every folder the tests create lies below m_root, so it must exist.
        QVERIFY(m_root.isValid());
        // A study in the working folder, so the catalogue has something to list.
        QVERIFY(writeFile("gal-1.dat", "GAL:Galatians: Freedom in Christ\r\n\r\nFaith\r\n-\r\n"));
    }

    void cleanup() {
        // Runs after each test. It removes a Setup.exe left in the working folder and flushes
        // deferred deletions, so windows deleted later are gone before the next test starts.
        QFile::remove("Setup.exe");
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void optionsFollowWhatIsFound_data() {
        // Each row holds the program folder below the root, whether an installed copy exists,
        // whether a video sits beside the program, and the expected describe() line.
        QTest::addColumn<QString>("programFolder");
        QTest::addColumn<bool>("copyInstalled");
        QTest::addColumn<bool>("withVideo");
        QTest::addColumn<QString>("expected");

        // In every row a cover is shown exactly when its option is off, and Exit is always on.
        QTest::newRow("installed folder") << "C/Program Files/Quillmarsden" << false << false
                                          << "install off, video off, cd off, enter on, exit on; "
                                             "covers shown hidden shown shown";
        QTest::newRow("installed, copy present too") << "C/Program Files/Quillmarsden" << true << true
                                                     << "install off, video on, cd off, enter on, exit on; "
                                                        "covers shown hidden shown hidden";
        // The rows expect "Program", with a capital P, anywhere in the path to mean an installed
        // program, even inside a longer word. Only Enter, Exit and, when present, the video are
        // offered.
        QTest::newRow("word inside a longer name") << "D/Programs/Study" << false << true
                                                   << "install off, video on, cd off, enter on, exit on; "
                                                      "covers shown hidden shown hidden";
        // The same path in lower case counts as the CD, so Install and Run from CD are offered
        // while Enter is off.
        QTest::newRow("lower case counts as the CD") << "D/programs/study" << false << false
                                                     << "install on, video off, cd on, enter off, exit on; "
                                                        "covers hidden shown hidden shown";
        QTest::newRow("CD, no copy installed") << "cdrom" << false << true
                                               << "install on, video on, cd on, enter off, exit on; "
                                                  "covers hidden shown hidden hidden";
        // On the CD with a copy already installed, Install turns off but Enter stays off too,
        // leaving only Run from CD and Exit.
        QTest::newRow("CD, a copy installed") << "cdrom" << true << false
                                              << "install off, video off, cd on, enter off, exit on; "
                                                 "covers shown shown hidden shown";
    }
    void optionsFollowWhatIsFound() {
        QFETCH(QString, programFolder);
        QFETCH(bool, copyInstalled);
        QFETCH(bool, withVideo);
        QFETCH(QString, expected);
        useProgramFolder(programFolder, withVideo);
        TestForms f;
        // The default place of an installed copy lies in the test's private data folder.
        QFile::remove(f.splash.InstalledProgramPath);
        // The copy is removed both before and after the row, so one row's copy cannot leak into
        // the next.
        if (copyInstalled)
            QVERIFY(writeFile(f.splash.InstalledProgramPath, "copy"));
        f.splash.Show();
        QCOMPARE(describe(f.splash), expected);
        QFile::remove(f.splash.InstalledProgramPath);
    }

    // The copy the start window looks for, started from its own folder, runs as the installed
    // program: Enter, not Run from CD or Install to disk.
    void installedCopyRunsInstalled() {
        TestForms f;
        const QString folder = QFileInfo(f.splash.InstalledProgramPath).path();
        QVERIFY(writeFile(f.splash.InstalledProgramPath, "copy"));
        // The program folder is the installed copy's own folder, and the rows expect it to count
        // as installed.
        platform::SetProgramFolder(folder);
        f.splash.Show();
        // Removing the copy right after Show leaves the options unchanged, because they were fixed
        // at load.
        QFile::remove(f.splash.InstalledProgramPath);
        QCOMPARE(describe(f.splash), QStringLiteral("install off, video off, cd off, enter on, exit on; "
                                                    "covers shown hidden shown shown"));
    }

    // What the user sees: the words of the available options in white, the others under black.
    void coversHideTheWordsOfUnavailableOptions() {
        // From "cdrom" with no video, Install, Run from CD and Exit are live, while Enter and the
        // video are covered.
        useProgramFolder("cdrom", false);
        TestForms f;
        f.splash.Show();
        // Label and cover geometries are in client coordinates, so they index this grab directly.
        const QImage shot = f.splash.Client()->grab().toImage();
        QCOMPARE(shot.size(), QSize(794, 595));
        // More than 20 bright pixels is taken as visible white words, while covered areas must
        // have none at all.
        QVERIFY(brightPixels(shot, f.splash.lblInstallToDisk()->geometry()) > 20);
        QVERIFY(brightPixels(shot, f.splash.lblRunFromCD()->geometry()) > 20);
        QVERIFY(brightPixels(shot, f.splash.lblExit()->geometry()) > 20);
        QCOMPARE(brightPixels(shot, f.splash.shpCoverEnter()->geometry()), 0);        // Enter
        QCOMPARE(brightPixels(shot, f.splash.shpCoverWelcomeVideo()->geometry()), 0); // Welcome Video
    }

    void windowShape() {
        useProgramFolder("cdrom", false);
        TestForms f;
        f.splash.Show();
        QWidget *w = f.splash.window();
        QVERIFY(w->isVisible());
        // The window is frameless with an empty title, and its minimum and maximum sizes match, so
        // it cannot be resized.
        QVERIFY(w->windowFlags() & Qt::FramelessWindowHint);
        QVERIFY(w->windowTitle().isEmpty());
        QCOMPARE(f.splash.Client()->size(), QSize(794, 595));
        QCOMPARE(w->minimumSize(), w->maximumSize());
        for (QLabel *area : {f.splash.lblInstallToDisk(), f.splash.lblWelcomeVideo(), f.splash.lblRunFromCD(),
                             f.splash.lblEnter(), f.splash.lblExit()}) {
            // Options are text-free areas over the picture. Each uses a bitmap cursor with its
            // hotspot at (5,0) and lies wholly inside the client, while the client itself keeps
            // the arrow cursor.
            QVERIFY2(area->text().isEmpty(), qPrintable(area->objectName()));
            QCOMPARE(area->cursor().shape(), Qt::BitmapCursor);
            QCOMPARE(area->cursor().hotSpot(), QPoint(5, 0));
            QVERIFY(f.splash.Client()->rect().contains(area->geometry()));
        }
        QCOMPARE(f.splash.Client()->cursor().shape(), Qt::ArrowCursor);
    }

    void closingShowsTheCatalogue_data() {
        QTest::addColumn<QString>("programFolder");
        QTest::addColumn<std::function<void(frmSplash &)>>("act");

        using Act = std::function<void(frmSplash &)>;
        // Wraps one key press sent to the start window as a row's action.
        auto key = [](Qt::Key k) { return Act([k](frmSplash &s) { QTest::keyClick(s.window(), k); }); };
        // Enter, Escape, Backspace and any character key close the window, as do clicks on the
        // live options, on the picture, and on the band between the words.
        QTest::newRow("Enter key") << "cdrom" << key(Qt::Key_Return);
        QTest::newRow("Esc") << "cdrom" << key(Qt::Key_Escape);
        QTest::newRow("Backspace") << "Program Files" << key(Qt::Key_Backspace);
        QTest::newRow("letter") << "cdrom" << Act([](frmSplash &s) { QTest::keyClicks(s.window(), "q"); });
        QTest::newRow("digit") << "cdrom" << Act([](frmSplash &s) { QTest::keyClicks(s.window(), "7"); });
        QTest::newRow("Enter option") << "Program Files" << Act([](frmSplash &s) { click(s.lblEnter()); });
        QTest::newRow("Run from CD option") << "cdrom" << Act([](frmSplash &s) { click(s.lblRunFromCD()); });
        // The points are in client coordinates: one lies in the picture area, and one in the band
        // between the option words.
        QTest::newRow("picture above the band")
            << "cdrom" << Act([](frmSplash &s) { click(s.Client(), QPoint(400, 200)); });
        QTest::newRow("band between the words")
            << "cdrom" << Act([](frmSplash &s) { click(s.Client(), QPoint(600, 560)); });
        // A covered option does nothing of its own; the click is one on the picture.
        QTest::newRow("covered Enter") << "cdrom" << Act([](frmSplash &s) { click(s.lblEnter()); });
    }
    void closingShowsTheCatalogue() {
        QFETCH(QString, programFolder);
        QFETCH(std::function<void(frmSplash &)>, act);
        useProgramFolder(programFolder, false);
        TestForms f;
        f.splash.Show();
        // Run as in the program, inside the application's own event loop, which ends when its
        // last window closes: the start window going must not end it.
        QSignalSpy lastClosed(qApp, &QGuiApplication::lastWindowClosed);
        QCOMPARE(event_loop::RunInProgramLoop([&] { act(f.splash); }), event_loop::kStillRunning);
        QVERIFY(!f.splash.IsLoaded());
        // The catalogue must be loaded, visible and listing the study written by initTestCase.
        // Nothing may be opened or ended, and lastWindowClosed must not have fired.
        QVERIFY(f.contents.IsLoaded());
        QVERIFY(f.contents.window()->isVisible());
        QVERIFY(f.contents.Node("gal-1.dat"));
        QVERIFY(f.calls.isEmpty());
        QCOMPARE(lastClosed.count(), 0);
    }

    void keysWithoutACharacterDoNothing_data() {
        QTest::addColumn<int>("key");
        QTest::newRow("arrow") << int(Qt::Key_Left);
        QTest::newRow("shift") << int(Qt::Key_Shift);
        QTest::newRow("function key") << int(Qt::Key_F1);
    }
    // Keys that produce no character leave the start window loaded and open no catalogue.
    void keysWithoutACharacterDoNothing() {
        QFETCH(int, key);
        useProgramFolder("cdrom", false);
        TestForms f;
        f.splash.Show();
        QTest::keyClick(f.splash.window(), Qt::Key(key));
        QVERIFY(f.splash.IsLoaded());
        QVERIFY(!f.contents.IsLoaded());
    }

    void exitEndsWithoutTheCatalogue() {
        useProgramFolder("cdrom", false);
        TestForms f;
        f.splash.Show();
        // Exit records only "end" and opens no catalogue.
        click(f.splash.lblExit());
        QCOMPARE(f.calls, QStringList{"end"});
        QVERIFY(!f.contents.IsLoaded());
    }

    void installOpensSetupThenEnds() {
        useProgramFolder("cdrom", false);
        // Setup.exe is looked up in the current working folder, not the program folder, as the
        // recorded path built from QDir::current() shows.
        QVERIFY(writeFile("Setup.exe", "MZ"));
        TestForms f;
        f.splash.Show();
        click(f.splash.lblInstallToDisk());
        // The open is recorded first, and "end" follows only after it.
        QCOMPARE(f.calls, (QStringList{"open " + QDir::current().filePath("Setup.exe"), "end"}));
        QVERIFY(!f.contents.IsLoaded());
    }

    // Ending the program when the installer is missing or does not start would leave the user
    // with nothing: the start window says so and stays.
    void installFailureIsReported_data() {
        QTest::addColumn<bool>("setupPresent");
        QTest::addColumn<QStringList>("expectedCalls");
        QTest::addColumn<QString>("expectedMessage");
        QTest::newRow("no Setup.exe") << false << QStringList{} << "is not in the folder";
        QTest::newRow("Setup.exe does not start")
            << true << QStringList{"open " + QDir::current().filePath("Setup.exe")} << "could not be started";
    }
    void installFailureIsReported() {
        QFETCH(bool, setupPresent);
        QFETCH(QStringList, expectedCalls);
        QFETCH(QString, expectedMessage);
        useProgramFolder("cdrom", false);
        if (setupPresent)
            QVERIFY(writeFile("Setup.exe", "MZ"));
        TestForms f;
        // Replaces OpenFile so that starting Setup.exe fails but is still recorded. With no
        // Setup.exe present, the rows expect no open attempt at all.
        f.splash.OpenFile = [&f](const QString &path) {
            f.calls << "open " + path;
            return false;
        };
        f.splash.Show();
        QString message;
        QObject scope;
        // Reads and accepts the message box as soon as it appears, so the click below returns
        // instead of waiting on the box.
        event_loop::WhenMessageBox(&scope, [&message](QMessageBox *box) {
            message = box->text();
            box->accept();
        });
        click(f.splash.lblInstallToDisk());
        QVERIFY2(message.contains(expectedMessage), qPrintable(message));
        QVERIFY(message.contains("Setup.exe"));
        QCOMPARE(f.calls, expectedCalls);
        // The window stays loaded with Install still enabled, so the user can try again.
        QVERIFY(f.splash.IsLoaded());
        QVERIFY(f.splash.lblInstallToDisk()->isEnabled());
        QVERIFY(!f.contents.IsLoaded());
    }

    void welcomeVideoIsModalAndReturnsToTheStartWindow() {
        // The video beside the program makes the Welcome Video option live.
        useProgramFolder("cdrom", true);
        TestForms f;
        f.splash.Show();
        const QString before = describe(f.splash);
        bool wasModal = false;
        QObject scope;
        // Waits until the video window is loaded and visible, records whether it is the active
        // modal widget, and then unloads it. Only after that does the click below return.
        event_loop::WhenReady(
            &scope, [&] { return f.video.IsLoaded() && f.video.window()->isVisible(); },
            [&] {
                wasModal = QApplication::activeModalWidget() == f.video.window();
                f.video.Unload();
            },
            "the video window");
        click(f.splash.lblWelcomeVideo());
        QVERIFY(wasModal);
        QVERIFY(!f.video.IsLoaded());
        QVERIFY(f.splash.IsLoaded());
        QVERIFY(f.splash.window()->isVisible());
        // Returning from the video leaves every option and cover as it was.
        QCOMPARE(describe(f.splash), before);
        QVERIFY(!f.contents.IsLoaded());
        QVERIFY(f.calls.isEmpty());
    }

    void coveredWelcomeVideoShowsNoVideo() {
        useProgramFolder("cdrom", false);
        TestForms f;
        f.splash.Show();
        // With no video file the option is covered, and clicking it must load no video window.
        click(f.splash.lblWelcomeVideo());
        QVERIFY(!f.video.IsLoaded());
    }

    // Closed and shown again, the window decides its options anew.
    void optionsAreDecidedAtEveryLoad() {
        useProgramFolder("cdrom", false);
        TestForms f;
        f.splash.Show();
        QVERIFY(!f.splash.lblWelcomeVideo()->isEnabled());
        // After Unload and the deferred deletion, the label accessor yields null, which shows the
        // widgets are rebuilt at the next Show.
        f.splash.Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!f.splash.lblWelcomeVideo());
        // The new folder's path contains "Program" and holds the video, so the same form now
        // offers both Welcome Video and Enter.
        useProgramFolder("Program Files/Q", true);
        f.splash.Show();
        QVERIFY(f.splash.lblWelcomeVideo()->isEnabled());
        QVERIFY(f.splash.lblEnter()->isEnabled());
    }
};

// Supplies main, which creates the QApplication and then runs every private slot in order.
QTEST_MAIN(TestSplashWindow)
#include "test_splash_window.moc"
