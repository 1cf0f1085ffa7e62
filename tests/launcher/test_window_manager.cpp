#include "tests/app/program_loop.h"
#include "tests/common/program_forms.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QWindow>
#include <QtTest>

#include <xcb/xcb.h>

// What the window manager makes of the information windows on a desktop: the buttons it offers
// on each, which it leaves out of the task bar, and a modal window that the user minimises.
// Offscreen there is no window manager to ask.
namespace {

// What one of the X utilities (x11-utils) says of a window.
QString ask(const char *tool, QWidget *w, const QStringList &more = {}) {
    const QString path = QStandardPaths::findExecutable(QLatin1String(tool));
    if (path.isEmpty())
        return QStringLiteral("%1 (x11-utils) is not installed").arg(QLatin1String(tool));
    QProcess p;
    p.start(path, QStringList{"-id", QString::number(w->winId())} + more);
    if (!p.waitForFinished(10000))
        return QString();
    return QString::fromLocal8Bit(p.readAllStandardOutput());
}

// One property of a window as the window manager and the program left it.
QString xProperty(QWidget *w, const char *name) {
    return ask("xprop", w, {QLatin1String(name)});
}

// Where the X server has the window now, as the window manager placed it (Qt takes a place it
// asked for as its own before the window manager has answered).
int serverLeft(QWidget *w) {
    const QString info = ask("xwininfo", w);
    const int at = info.indexOf(QLatin1String("Absolute upper-left X:"));
    return at < 0 ? -1 : info.mid(at + 22).section(QLatin1Char('\n'), 0, 0).trimmed().toInt();
}

// Notes a mouse button released anywhere in the program as the X server sends it (before Qt
// drops a click on a blocked window): core events or those of the X input extension.
class ReleaseSeen : public QAbstractNativeEventFilter {
public:
    ReleaseSeen() { qApp->installNativeEventFilter(this); }
    ~ReleaseSeen() override { qApp->removeNativeEventFilter(this); }
    bool seen = false;
    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override {
        if (eventType == "xcb_generic_event_t") {
            const auto *event = static_cast<const xcb_generic_event_t *>(message);
            const int type = event->response_type & 0x7f;
            if (type == XCB_BUTTON_RELEASE ||
                (type == XCB_GE_GENERIC &&
                 reinterpret_cast<const xcb_ge_generic_event_t *>(event)->event_type == 5))
                seen = true;
        }
        return false;
    }
};

// Minimised by the window manager: its state says so.
bool hiddenByTheWindowManager(QWidget *w) {
    return xProperty(w, "_NET_WM_STATE").contains(QLatin1String("_NET_WM_STATE_HIDDEN"));
}

} // namespace

class TestWindowManager : public QObject {
    Q_OBJECT
private slots:
    void init() {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("offscreen there is no window manager");
    }

    void cleanup() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // Only the video window has minimise and maximise; About, The Final Exam and the answer window
    // stay out of the task bar.
    void offersWhatEachWindowHas_data() {
        QTest::addColumn<QString>("form");
        QTest::addColumn<bool>("minimiseAndMaximise");
        QTest::addColumn<bool>("inTaskBar");
        QTest::newRow("welcome") << "welcome" << false << true;
        QTest::newRow("getting started") << "getting started" << false << true;
        QTest::newRow("final exam") << "final exam" << false << false;
        QTest::newRow("about") << "about" << false << false;
        QTest::newRow("answer") << "answer" << false << false;
        QTest::newRow("video") << "video" << true << true;
    }
    void offersWhatEachWindowHas() {
        QFETCH(QString, form);
        QFETCH(bool, minimiseAndMaximise);
        QFETCH(bool, inTaskBar);
        Forms f;
        const QMap<QString, platform::Form *> forms{
            {"welcome", &f.welcome},      {"getting started", &f.gettingStarted},
            {"final exam", &f.finalExam}, {"about", &f.about},
            {"answer", &f.answer},        {"video", &f.video}};
        platform::Form *shown = forms.value(form);
        if (shown == &f.answer)
            f.answer.SetText(QStringLiteral("An answer.\r\n\r\n"));
        shown->Show();
        QWidget *w = shown->window();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        // The window manager lists what it allows once it manages the window.
        QString actions;
        QTRY_VERIFY2((actions = xProperty(w, "_NET_WM_ALLOWED_ACTIONS")).contains("_NET_WM_ACTION_MOVE"),
                     qPrintable(actions));
        QVERIFY(actions.contains("_NET_WM_ACTION_CLOSE") || shown == &f.answer);
        QCOMPARE(actions.contains("_NET_WM_ACTION_MINIMIZE"), minimiseAndMaximise);
        QCOMPARE(actions.contains("_NET_WM_ACTION_MAXIMIZE_HORZ"), minimiseAndMaximise);
        QCOMPARE(actions.contains("_NET_WM_ACTION_MAXIMIZE_VERT"), minimiseAndMaximise);
        const QString state = xProperty(w, "_NET_WM_STATE");
        QVERIFY2(state.contains("_NET_WM_STATE_SKIP_TASKBAR") != inTaskBar, qPrintable(state));
        // Closed and opened again, it keeps out of the task bar: the window manager forgets the
        // state of a window it no longer shows.
        shown->Unload();
        if (shown == &f.answer)
            f.answer.SetText(QStringLiteral("An answer.\r\n\r\n"));
        shown->Show();
        w = shown->window();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QTRY_VERIFY(xProperty(w, "_NET_WM_ALLOWED_ACTIONS").contains("_NET_WM_ACTION_MOVE"));
        QVERIFY(xProperty(w, "_NET_WM_STATE").contains("_NET_WM_STATE_SKIP_TASKBAR") != inTaskBar);
        shown->Unload();
    }

    // A modal window the user minimises never leaves the program frozen behind it: the window
    // manager refuses to minimise one without the button, and one with it comes back, restored
    // and active, when the window it blocks is activated (as a click on it does).
    void minimisedModalWindowComesBack_data() {
        QTest::addColumn<QString>("modal");
        QTest::addColumn<bool>("canMinimise");
        QTest::newRow("welcome over the catalogue") << "welcome" << false;
        QTest::newRow("video over the start window") << "video" << true;
    }
    void minimisedModalWindowComesBack() {
        QFETCH(QString, modal);
        QFETCH(bool, canMinimise);
        QFile study("gal-1.dat");
        QVERIFY(study.open(QIODevice::WriteOnly));
        study.write("GAL:Galatians: Freedom in Christ\r\n\r\nFaith\r\n-\r\n");
        study.close();
        TestForms f;
        platform::Form &blocked = modal == "welcome" ? static_cast<platform::Form &>(f.contents) : f.splash;
        platform::Form &dialog = modal == "welcome" ? static_cast<platform::Form &>(f.welcome) : f.video;
        const program_loop::Outcome outcome = program_loop::Run({
            [&] {
                blocked.Show();
                QVERIFY(QTest::qWaitForWindowActive(blocked.window()));
            },
            [&] { dialog.Show(true); },
            [&] {
                // Inside the modal window's own loop.
                QWidget *w = dialog.window();
                QVERIFY(w);
                QTRY_COMPARE(QApplication::activeWindow(), w);
                QString actions;
                QTRY_VERIFY2(
                    (actions = xProperty(w, "_NET_WM_ALLOWED_ACTIONS")).contains("_NET_WM_ACTION_MOVE"),
                    qPrintable(actions));
                QCOMPARE(actions.contains("_NET_WM_ACTION_MINIMIZE"), canMinimise);
                // The request goes to the window manager as its title-bar button's does. A move
                // asked for after it is done after it, so the minimise has been done or refused
                // once the X server has the window in its new place.
                const int left = serverLeft(w);
                QVERIFY(left >= 0);
                w->showMinimized();
                w->move(w->pos() + QPoint(8, 0));
                QTRY_COMPARE(serverLeft(w), left + 8);
            },
            [&] {
                // A click on the blocked window, as the user makes it, through the X server.
                const QString xdotool = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
                QVERIFY2(!xdotool.isEmpty(), "xdotool clicks on a window as a user does");
                QWidget *b = blocked.window();
                ReleaseSeen release;
                QProcess::execute(xdotool, {"mousemove", "--window", QString::number(b->winId()), "20", "20",
                                            "click", "1"});
                QWidget *w = dialog.window();
                QTRY_VERIFY(w->windowHandle()->isExposed() && QApplication::activeWindow() == w);
                QVERIFY(!hiddenByTheWindowManager(w));
                QVERIFY(xProperty(w, "WM_STATE").contains("Normal"));
                // The click is over before the window closes: it must not reach the start window.
                QTRY_VERIFY(release.seen);
                w->close();
            },
            [&] {
                QVERIFY(!dialog.IsLoaded());
                QVERIFY(blocked.IsLoaded());
            },
        });
        QVERIFY(!outcome.failed);
        QVERIFY(outcome.running);
        blocked.Unload();
    }
};

QTEST_MAIN(TestWindowManager)
#include "test_window_manager.moc"
