#include "platform/x11_atoms.h"
#include "tests/app/program_loop.h"
#include "tests/common/files.h"
#include "tests/common/program_forms.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTimer>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>
#include <QtTest>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>

// What the window manager makes of the program's windows on a desktop: the frame and buttons it
// gives each, which it leaves out of the task bar, and a modal window that the user minimises.
// The desktop test step runs it under window managers of both kinds: those that offer what the
// windows ask for, and openbox, which offers minimise on every framed window by a rule of its own.
// Offscreen there is no window manager to ask.
namespace {

// What one of the X utilities says, or an account of why it said nothing.
QString run(const char *tool, const QStringList &arguments) {
    const QString path = QStandardPaths::findExecutable(QLatin1String(tool));
    if (path.isEmpty())
        return QStringLiteral("%1 is not installed").arg(QLatin1String(tool));
    QProcess p;
    p.start(path, arguments);
    if (!p.waitForFinished(20000))
        return QStringLiteral("%1 did not answer").arg(QLatin1String(tool));
    return QString::fromLocal8Bit(p.readAllStandardOutput());
}

// One property of an X window as the window manager and the program left it.
QString xProperty(WId id, const char *name) {
    return run("xprop", {"-id", QString::number(id), QLatin1String(name)});
}
QString xProperty(QWidget *w, const char *name) {
    return xProperty(w->winId(), name);
}

// The window named by a property that holds one window ("... # 0x1a00003").
WId windowIn(const QString &property) {
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("# (0x[0-9a-f]+)")).match(property);
    return m.hasMatch() ? WId(m.captured(1).toULongLong(nullptr, 16)) : WId(0);
}

// The running window manager's name, as it writes it on its check window.
QString windowManager() {
    const WId check = windowIn(run("xprop", {"-root", "_NET_SUPPORTING_WM_CHECK"}));
    const QString name = xProperty(check, "_NET_WM_NAME");
    const int quote = name.indexOf(QLatin1Char('"'));
    return quote < 0 ? QString() : name.mid(quote + 1).section(QLatin1Char('"'), 0, 0);
}

// Openbox offers minimise (and maximise on a window that can be resized) on every framed window
// whatever the window asks for; the others follow the window's hints.
bool honoursButtonHints() {
    return windowManager() != QLatin1String("Openbox");
}
// Openbox and xfwm4 offer close on every framed window.
bool honoursCloseHint() {
    const QString wm = windowManager();
    return wm != QLatin1String("Openbox") && wm != QLatin1String("Xfwm4");
}

// The height of the title bar and border above the window, or -1 when the window manager has not
// framed it (or has not said so yet).
int frameTop(QWidget *w) {
    const QString extents = xProperty(w, "_NET_FRAME_EXTENTS");
    const int equals = extents.indexOf(QLatin1Char('='));
    if (equals < 0)
        return -1;
    const QStringList parts = extents.mid(equals + 1).split(QLatin1Char(','));
    return parts.size() == 4 ? parts.at(2).trimmed().toInt() : -1;
}

// Minimised by the window manager: iconic in the state it keeps on the window. (A compositing
// window manager such as mutter keeps a minimised window mapped, merely not shown.)
bool iconic(QWidget *w) {
    return xProperty(w, "WM_STATE").contains(QLatin1String("Iconic"));
}

// Shown as the window manager sees it: viewable and in the normal state, not hidden.
bool onScreen(QWidget *w) {
    return xProperty(w, "WM_STATE").contains(QLatin1String("Normal")) &&
           run("xwininfo", {"-id", QString::number(w->winId())}).contains(QLatin1String("IsViewable")) &&
           !xProperty(w, "_NET_WM_STATE").contains(QLatin1String("_NET_WM_STATE_HIDDEN"));
}

// Makes sure that every X event sent to the program before now has reached it and been handled:
// a property written on one of its windows comes back as an event behind all of them.
class EventsHandled : public QAbstractNativeEventFilter {
public:
    EventsHandled() {
        auto *x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
        m_c = x11 ? x11->connection() : nullptr;
        if (!m_c)
            return;
        m_mark = platform::InternAtom(m_c, "_QM_TEST_MARK");
        qApp->installNativeEventFilter(this);
    }
    ~EventsHandled() override { qApp->removeNativeEventFilter(this); }

    // Waits until the mark written on the window has come back, then lets the program handle what
    // came before it.
    bool wait(QWidget *w) {
        if (!m_c || m_mark == XCB_ATOM_NONE)
            return false;
        m_window = xcb_window_t(w->winId());
        m_seen = false;
        const uint32_t value = ++m_count;
        xcb_change_property(m_c, XCB_PROP_MODE_REPLACE, m_window, m_mark, XCB_ATOM_CARDINAL, 32, 1, &value);
        xcb_flush(m_c);
        if (!QTest::qWaitFor([this] { return m_seen; }, event_loop::kHangMs))
            return false;
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        return true;
    }

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override {
        if (eventType == "xcb_generic_event_t") {
            const auto *event = static_cast<const xcb_generic_event_t *>(message);
            if ((event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY) {
                const auto *p = reinterpret_cast<const xcb_property_notify_event_t *>(event);
                if (p->window == m_window && p->atom == m_mark)
                    m_seen = true;
            }
        }
        return false;
    }

private:
    xcb_connection_t *m_c = nullptr;
    xcb_atom_t m_mark = XCB_ATOM_NONE;
    xcb_window_t m_window = XCB_WINDOW_NONE;
    uint32_t m_count = 0;
    bool m_seen = false;
};

// Counts the window manager's reports of the active window (each time it writes the property on
// the root window, whether or not the window changed): a request to it has been dealt with once it
// has written it again.
class ActiveWindowReports : public QAbstractNativeEventFilter {
public:
    ActiveWindowReports() {
        auto *x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
        xcb_connection_t *c = x11 ? x11->connection() : nullptr;
        if (!c)
            return;
        m_atom = platform::InternAtom(c, "_NET_ACTIVE_WINDOW");
        m_root = platform::HearRootPropertyChanges(c);
        qApp->installNativeEventFilter(this);
    }
    ~ActiveWindowReports() override { qApp->removeNativeEventFilter(this); }
    int count = 0;
    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override {
        if (eventType == "xcb_generic_event_t") {
            const auto *event = static_cast<const xcb_generic_event_t *>(message);
            if ((event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY) {
                const auto *p = reinterpret_cast<const xcb_property_notify_event_t *>(event);
                if (p->window == m_root && p->atom == m_atom)
                    ++count;
            }
        }
        return false;
    }

private:
    xcb_window_t m_root = XCB_WINDOW_NONE;
    xcb_atom_t m_atom = XCB_ATOM_NONE;
};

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

// Another program's window on the same desktop, in a corner away from the program's windows.
class OtherProgram {
public:
    OtherProgram() : m_name(QStringLiteral("qmOther%1").arg(++s_count)) {
        m_process.start(QStandardPaths::findExecutable(QStringLiteral("xmessage")),
                        {"-name", m_name, "-geometry", "+1100+900", "another program"});
        m_process.waitForStarted(20000);
    }
    ~OtherProgram() {
        m_process.kill();
        m_process.waitForFinished(20000);
    }
    // Its window once the window manager shows it; 0 when it never does.
    WId window() {
        if (!m_window)
            (void)QTest::qWaitFor(
                [this] {
                    const WId found = run("xdotool", {"search", "--classname", m_name})
                                          .section(QLatin1Char('\n'), 0, 0)
                                          .toULongLong();
                    if (found && xProperty(found, "WM_STATE").contains(QLatin1String("Normal")))
                        m_window = found;
                    return m_window != 0;
                },
                event_loop::kHangMs);
        return m_window;
    }
    QString said() { return QString::fromLocal8Bit(m_process.readAllStandardError()); }

private:
    static inline int s_count = 0;
    const QString m_name;
    QProcess m_process;
    WId m_window = 0;
};

// Writes the active window on the root window as a window manager does.
void setActiveWindow(WId window) {
    auto *x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t *c = x11->connection();
    const auto id = xcb_window_t(window);
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, xcb_setup_roots_iterator(xcb_get_setup(c)).data->root,
                        platform::InternAtom(c, "_NET_ACTIVE_WINDOW"), XCB_ATOM_WINDOW, 32, 1, &id);
    xcb_flush(c);
}

WId activeWindow() {
    return windowIn(run("xprop", {"-root", "_NET_ACTIVE_WINDOW"}));
}

// Describes the window as the window manager has it, for a failure's message.
QString described(QWidget *w) {
    return xProperty(w, "WM_STATE") + xProperty(w, "_NET_WM_STATE") +
           run("xwininfo", {"-id", QString::number(w->winId())})
               .section(QLatin1String("Map State:"), 1, 1)
               .section(QLatin1Char('\n'), 0, 0);
}

// The program's windows bottom to top, as the window manager stacks them.
QList<WId> stacking() {
    QList<WId> order;
    const QString list = run("xprop", {"-root", "_NET_CLIENT_LIST_STACKING"});
    for (const QString &id : list.section(QLatin1Char('#'), 1).split(QLatin1Char(','), Qt::SkipEmptyParts))
        order << WId(id.trimmed().toULongLong(nullptr, 16));
    return order;
}

// The window that holds the keyboard: the X input focus, whatever the window manager calls active.
WId inputFocus() {
    return WId(run("xdotool", {"getwindowfocus"}).trimmed().toULongLong());
}

// In front of the windows below it, with the keyboard. Else why not, for a failure's message.
QString inFrontWithKeyboard(QWidget *w, const QList<QWidget *> &below) {
    const QList<WId> order = stacking();
    QString why;
    for (QWidget *b : below)
        if (order.indexOf(w->winId()) <= order.indexOf(b->winId()))
            why += QStringLiteral("%1 is not above %2; ").arg(w->windowTitle(), b->windowTitle());
    if (inputFocus() != w->winId())
        why += QStringLiteral("the keyboard is at %1, not at %2; ").arg(inputFocus()).arg(w->winId());
    if (QApplication::activeWindow() != w)
        why += QStringLiteral("Qt has another window active; ");
    return why;
}

void clickOn(WId window) {
    run("xdotool", {"mousemove", "--window", QString::number(window), "20", "20", "click", "1"});
}

// The program's windows by the names the tables give them.
QMap<QString, platform::Form *> formsByName(TestForms &f) {
    return {{"start", &f.splash},         {"catalogue", &f.contents},
            {"workbook", &f.main},        {"reader", &f.bible},
            {"video", &f.video},          {"about", &f.about},
            {"final exam", &f.finalExam}, {"getting started", &f.gettingStarted},
            {"welcome", &f.welcome},      {"answer", &f.answer}};
}

// A short lesson part for the workbook.
void writeStudy() {
    writeLines("tst-1.dat", {"TST:Test Study", "A description", "Faith", "-", ">1", "Intro one",
                             "1. Who is he?", "[He is the one.]", "-Congratulations", "main1", "supp1"});
    writeLines("V-main1", {"John 3:16-21", "16 For God so loved the world."});
    writeLines("V-supp1", {"Psalm 23", "1 The Lord is my shepherd; I shall not want."});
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

    // A titled frame that moves every window but the start window; a close box on all but the
    // answer window; minimise and maximise only on the video window where the window manager
    // follows the hints; Welcome, Getting Started and the video in the task bar.
    void offersWhatEachWindowHas_data() {
        QTest::addColumn<QString>("form");
        QTest::addColumn<bool>("titled");
        QTest::addColumn<bool>("closeBox");
        QTest::addColumn<bool>("minimiseAndMaximise");
        QTest::addColumn<bool>("inTaskBar");
        QTest::newRow("start") << "start" << false << false << false << false;
        QTest::newRow("welcome") << "welcome" << true << true << false << true;
        QTest::newRow("getting started") << "getting started" << true << true << false << true;
        QTest::newRow("final exam") << "final exam" << true << true << false << false;
        QTest::newRow("about") << "about" << true << true << false << false;
        QTest::newRow("answer") << "answer" << true << false << false << false;
        QTest::newRow("video") << "video" << true << true << true << true;
    }
    void offersWhatEachWindowHas() {
        QFETCH(QString, form);
        QFETCH(bool, titled);
        QFETCH(bool, closeBox);
        QFETCH(bool, minimiseAndMaximise);
        QFETCH(bool, inTaskBar);
        const bool hintsHonoured = honoursButtonHints();
        const bool closeHintHonoured = honoursCloseHint();
        TestForms f;
        const QMap<QString, platform::Form *> forms = formsByName(f);
        platform::Form *shown = forms.value(form);
        // Closed and opened again, it keeps what it had: the window manager forgets the state of a
        // window it no longer shows.
        for (int opening = 1; opening <= 2; ++opening) {
            if (shown == &f.answer)
                f.answer.SetText(QStringLiteral("An answer.\r\n\r\n"));
            shown->Show();
            QWidget *w = shown->window();
            QVERIFY(QTest::qWaitForWindowExposed(w));
            if (titled) {
                QTRY_VERIFY2(frameTop(w) > 0, qPrintable(xProperty(w, "_NET_FRAME_EXTENTS")));
                // The window manager lists what it allows once it manages the window.
                QString actions;
                QTRY_VERIFY2(
                    (actions = xProperty(w, "_NET_WM_ALLOWED_ACTIONS")).contains("_NET_WM_ACTION_MOVE"),
                    qPrintable(actions));
                if (closeHintHonoured || closeBox)
                    QVERIFY2(actions.contains("_NET_WM_ACTION_CLOSE") == closeBox, qPrintable(actions));
                if (hintsHonoured || minimiseAndMaximise) {
                    QVERIFY2(actions.contains("_NET_WM_ACTION_MINIMIZE") == minimiseAndMaximise,
                             qPrintable(actions));
                    QVERIFY2(actions.contains("_NET_WM_ACTION_MAXIMIZE_HORZ") == minimiseAndMaximise,
                             qPrintable(actions));
                    QVERIFY2(actions.contains("_NET_WM_ACTION_MAXIMIZE_VERT") == minimiseAndMaximise,
                             qPrintable(actions));
                }
            } else {
                // No title bar: the window manager has taken the window on, without a frame.
                QTRY_VERIFY2(xProperty(w, "WM_STATE").contains("Normal"),
                             qPrintable(xProperty(w, "WM_STATE")));
                QCOMPARE(qMax(frameTop(w), 0), 0);
            }
            const QString state = xProperty(w, "_NET_WM_STATE");
            QVERIFY2(state.contains("_NET_WM_STATE_SKIP_TASKBAR") != inTaskBar, qPrintable(state));
            if (shown == &f.splash) {
                // Closing the start window opens the catalogue.
                f.splash.Unload();
                f.contents.Unload();
            } else {
                shown->Unload();
            }
        }
    }

    // Every window the program opens from another comes up above it, with the keyboard, and gives the
    // keyboard back when it closes.
    void opensInFrontWithTheKeyboard_data() {
        QTest::addColumn<QString>("opener");
        QTest::addColumn<QString>("opened");
        QTest::addColumn<bool>("modal");
        QTest::newRow("video from the start window") << "start"
                                                     << "video" << true;
        QTest::newRow("about from the catalogue") << "catalogue"
                                                  << "about" << false;
        QTest::newRow("final exam from the catalogue") << "catalogue"
                                                       << "final exam" << false;
        QTest::newRow("getting started from the catalogue") << "catalogue"
                                                            << "getting started" << false;
        QTest::newRow("welcome from the catalogue") << "catalogue"
                                                    << "welcome" << false;
        QTest::newRow("welcome before the first part") << "catalogue"
                                                       << "welcome" << true;
        QTest::newRow("about from the workbook") << "workbook"
                                                 << "about" << false;
        QTest::newRow("answer window over the workbook") << "workbook"
                                                         << "answer" << false;
        QTest::newRow("message box over the workbook") << "workbook"
                                                       << "message box" << true;
        QTest::newRow("message box over the reader") << "reader"
                                                     << "message box" << true;
    }
    void opensInFrontWithTheKeyboard() {
        QFETCH(QString, opener);
        QFETCH(QString, opened);
        QFETCH(bool, modal);
        writeLines("gal-1.dat", {"GAL:Galatians: Freedom in Christ", "", "Faith", "-"});
        writeStudy();
        TestForms f;
        const QMap<QString, platform::Form *> forms = formsByName(f);
        platform::Form *from = forms.value(opener);
        QPointer<QWidget> shown;
        const program_loop::Outcome outcome = program_loop::Run({
            [&] {
                if (from == &f.main)
                    f.main.SetStudy(QStringLiteral("tst-1.dat:1"));
                from->Show();
                QVERIFY(QTest::qWaitForWindowActive(from->window()));
            },
            [&] {
                if (opened == "message box") {
                    QMessageBox box(QMessageBox::Warning, QStringLiteral("Quillmarsden"),
                                    QStringLiteral("Leave the workbook without saving it?"),
                                    QMessageBox::Yes | QMessageBox::No, from->window());
                    box.exec();
                } else if (opened == "answer") {
                    // As the workbook shows it, without the page it stands for.
                    f.answer.SetText(QStringLiteral("An answer.\r\n\r\n"));
                    f.answer.Show();
                } else {
                    forms.value(opened)->Show(modal);
                }
            },
            [&] {
                shown = modal ? QApplication::activeModalWidget() : forms.value(opened)->window();
                QVERIFY(shown);
                QString why;
                QTRY_VERIFY2((why = inFrontWithKeyboard(shown, {from->window()})).isEmpty(), qPrintable(why));
            },
            [&] {
                if (shown)
                    shown->close();
            },
            [&] {
                // Closed, it leaves the keyboard to the window it came from, also where the window
                // manager hands the focus back only to windows in the task bar (openbox).
                QString why;
                QTRY_VERIFY2((why = inFrontWithKeyboard(from->window(), {})).isEmpty(), qPrintable(why));
            },
        });
        QVERIFY(!outcome.failed);
        QVERIFY(outcome.running);
    }

    // A question stays in front while the user turns to another window it keeps waiting (a click
    // on it, or the window manager activating it, as Alt+Tab and a task bar do): it keeps the
    // keyboard, and Esc still answers it.
    void questionStaysInFront_data() {
        QTest::addColumn<QString>("turn");
        QTest::newRow("reader clicked") << QString("click");
        QTest::newRow("reader activated") << QString("activate");
        QTest::newRow("reader activated twice") << QString("activate twice");
    }
    void questionStaysInFront() {
        QFETCH(QString, turn);
        writeStudy();
        TestForms f;
        QPointer<QMessageBox> box;
        int answer = -1;
        ActiveWindowReports reports;
        const program_loop::Outcome outcome = program_loop::Run({
            [&] {
                f.main.SetStudy(QStringLiteral("tst-1.dat:1"));
                f.main.Show();
                f.bible.Show();
                QVERIFY(QTest::qWaitForWindowExposed(f.main.window()));
                QVERIFY(QTest::qWaitForWindowActive(f.bible.window()));
            },
            [&] {
                QMessageBox question(QMessageBox::Warning, QStringLiteral("Quillmarsden"),
                                     QStringLiteral("Leave the workbook without saving it?"),
                                     QMessageBox::Yes | QMessageBox::No, f.main.window());
                box = &question;
                answer = question.exec();
            },
            [&] {
                QVERIFY(box);
                QString why;
                QTRY_VERIFY2((why = inFrontWithKeyboard(box, {f.main.window(), f.bible.window()})).isEmpty(),
                             qPrintable(why));
                const QString reader = QString::number(f.bible.window()->winId());
                for (int i = turn == "activate twice" ? 2 : 1; i > 0; --i) {
                    const int before = reports.count;
                    if (turn == "click")
                        clickOn(f.bible.window()->winId());
                    else
                        run("xdotool", {"windowactivate", reader});
                    // Not before the window manager has dealt with it.
                    QTRY_VERIFY(reports.count > before);
                    QTRY_VERIFY2(
                        (why = inFrontWithKeyboard(box, {f.main.window(), f.bible.window()})).isEmpty(),
                        qPrintable(why));
                }
                run("xdotool", {"key", "Escape"});
                QTRY_VERIFY(!box || !box->isVisible());
            },
            [&] {
                QCOMPARE(answer, int(QMessageBox::No));
                QVERIFY(f.main.window()->isVisible() && f.bible.window()->isVisible());
            },
        });
        QVERIFY(!outcome.failed);
        QVERIFY(outcome.running);
    }

    // A modal window that the user minimises never leaves the program frozen behind it. It stays
    // down while the user works in another program, and comes back, restored and active, when a
    // window it blocks is clicked, typed into or activated by the window manager (as Alt+Tab or a
    // task bar does); with no visit to another program, the click's own report brings it back. A row
    // that minimises it again and again finds it down each time until the user turns back.
    void minimisedModalWindowComesBack_data() {
        QTest::addColumn<QString>("modal");
        QTest::addColumn<QString>("turn");
        // Whether the user works in another program before turning back.
        QTest::addColumn<bool>("elsewhere");
        QTest::addColumn<int>("times");
        QTest::newRow("video over the start window, start window clicked")
            << QString("video") << QString("click") << true << 1;
        QTest::newRow("video over the start window, start window activated")
            << QString("video") << QString("activate") << true << 1;
        QTest::newRow("video over the start window, key typed on the start window")
            << QString("video") << QString("type") << true << 1;
        QTest::newRow("video over the start window, start window clicked at once")
            << QString("video") << QString("click") << false << 1;
        QTest::newRow("welcome over the catalogue, catalogue clicked")
            << QString("welcome") << QString("click") << true << 1;
        QTest::newRow("welcome over the catalogue, catalogue activated")
            << QString("welcome") << QString("activate") << true << 1;
        QTest::newRow("message box over the workbook, reader clicked")
            << QString("message box") << QString("click") << true << 1;
        QTest::newRow("message box over the workbook, reader activated")
            << QString("message box") << QString("activate") << true << 1;
        QTest::newRow("message box over the workbook, reader clicked at once")
            << QString("message box") << QString("click") << false << 1;
        QTest::newRow("message box minimised four times, reader clicked at once each time")
            << QString("message box") << QString("click") << false << 4;
    }
    void minimisedModalWindowComesBack() {
        QFETCH(QString, modal);
        QFETCH(QString, turn);
        QFETCH(bool, elsewhere);
        QFETCH(int, times);
        writeLines("gal-1.dat", {"GAL:Galatians: Freedom in Christ", "", "Faith", "-"});
        writeStudy();
        OtherProgram other;
        QVERIFY2(other.window(),
                 qPrintable("xmessage (x11-utils) stands for another program: " + other.said()));
        TestForms f;
        // The windows the modal window blocks: the one it opens over, and one beside it.
        QList<platform::Form *> blocked;
        platform::Form *dialog = nullptr;
        if (modal == "video") {
            blocked = {&f.splash};
            dialog = &f.video;
        } else if (modal == "welcome") {
            blocked = {&f.contents};
            dialog = &f.welcome;
        } else {
            blocked = {&f.main, &f.bible};
        }
        QPointer<QWidget> shown;
        bool minimisable = false;
        bool takenDown = false;
        EventsHandled handled;
        QList<program_loop::Step> steps{
            [&] {
                if (modal == "message box")
                    f.main.SetStudy(QStringLiteral("tst-1.dat:1"));
                for (platform::Form *b : blocked)
                    b->Show();
                for (platform::Form *b : blocked)
                    QVERIFY(QTest::qWaitForWindowExposed(b->window()));
                QVERIFY(QTest::qWaitForWindowActive(blocked.last()->window()));
            },
            [&] {
                if (dialog) {
                    dialog->Show(true);
                } else {
                    QMessageBox box(QMessageBox::Warning, QStringLiteral("Quillmarsden"),
                                    QStringLiteral("Leave the workbook without saving it?"),
                                    QMessageBox::Yes | QMessageBox::No, f.main.window());
                    box.exec();
                }
            },
        };
        const program_loop::Step minimise = [&] {
            // Inside the modal window's own loop.
            shown = QApplication::activeModalWidget();
            QVERIFY(shown);
            QTRY_COMPARE(QApplication::activeWindow(), shown.data());
            if (takenDown)
                return;
            QString actions;
            QTRY_VERIFY2(
                (actions = xProperty(shown, "_NET_WM_ALLOWED_ACTIONS")).contains("_NET_WM_ACTION_MOVE"),
                qPrintable(actions));
            // Where the window manager offers no minimise the user cannot minimise it. (Asked
            // all the same, metacity may still do it, in its own time.)
            if (!actions.contains("_NET_WM_ACTION_MINIMIZE"))
                return;
            // The request goes to the window manager as its title-bar button's does (or
            // xdotool's windowminimize).
            shown->showMinimized();
            minimisable = true;
            QTRY_VERIFY2(iconic(shown), qPrintable(described(shown)));
            // Whatever the window manager did next (most hand the focus on to the window below,
            // openbox passing through no active window on the way), the program let it go down.
            QVERIFY(handled.wait(blocked.first()->window()));
            QVERIFY(shown->isMinimized());
            QVERIFY2(iconic(shown), qPrintable(described(shown)));
            if (times > 1) {
                // Openbox names no active window for a moment while it minimises, and then the
                // one it handed the focus on to: that is no user turning back from elsewhere.
                // Whether the program hears of the moment depends on timing; here it always does.
                const WId active = activeWindow();
                setActiveWindow(0);
                QVERIFY(handled.wait(blocked.first()->window()));
                setActiveWindow(active);
                QVERIFY(handled.wait(blocked.first()->window()));
                QVERIFY2(iconic(shown), qPrintable(described(shown)));
            }
        };
        const program_loop::Step workElsewhere = [&] {
            if (!minimisable)
                return;
            // Working in another program leaves it down.
            run("xdotool", {"windowactivate", QString::number(other.window())});
            clickOn(other.window());
            QTRY_COMPARE(activeWindow(), other.window());
            QVERIFY(handled.wait(blocked.first()->window()));
            QVERIFY(shown->isMinimized());
            QVERIFY2(iconic(shown), qPrintable(described(shown)));
        };
        const program_loop::Step turnBack = [&] {
            if (!minimisable || takenDown)
                return;
            // The user turns to the program again through a window the modal window blocks.
            QWidget *b = blocked.last()->window();
            ReleaseSeen release;
            if (turn != "activate" && iconic(b)) {
                // Some window managers (xfwm4) take the window down with the modal window.
                takenDown = true;
                return;
            }
            if (turn == "click")
                clickOn(b->winId());
            else if (turn == "type")
                run("xdotool", {"key", "--window", QString::number(b->winId()), "space"});
            else
                run("xdotool", {"windowactivate", QString::number(b->winId())});
            QTRY_VERIFY(QApplication::activeWindow() == shown && shown->windowHandle()->isExposed());
            QTRY_VERIFY2(onScreen(shown), qPrintable(described(shown)));
            // And so do the windows that the window manager took down with it (openbox takes the
            // owner of a message box).
            for (platform::Form *each : blocked)
                QTRY_VERIFY2(onScreen(each->window()), qPrintable(described(each->window())));
            // In front of them, with the keyboard.
            QList<QWidget *> below;
            for (platform::Form *each : blocked)
                below << each->window();
            QString why;
            QTRY_VERIFY2((why = inFrontWithKeyboard(shown, below)).isEmpty(), qPrintable(why));
            // A click is over before the window closes: it must not reach the blocked window.
            if (turn == "click")
                QTRY_VERIFY(release.seen);
        };
        for (int i = 0; i < times; ++i) {
            steps << minimise;
            if (elsewhere)
                steps << workElsewhere;
            steps << turnBack;
        }
        steps << [&] {
            if (shown)
                shown->close();
        };
        steps << [&] {
            QVERIFY(!shown || !shown->isVisible());
            for (platform::Form *b : blocked)
                QVERIFY(b->IsLoaded() && b->window()->isVisible());
        };
        const program_loop::Outcome outcome = program_loop::Run(steps);
        QVERIFY(!outcome.failed);
        QVERIFY(outcome.running);
        if (takenDown)
            QSKIP("the window manager took the blocked window down with the modal window: nothing to click "
                  "or type on");
    }
};

QTEST_MAIN(TestWindowManager)
#include "test_window_manager.moc"
