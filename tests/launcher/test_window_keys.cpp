#include "app/forms.h"
#include "launcher/window_parts.h"
#include "platform/files.h"
#include "platform/settings.h"
#include "tests/common/event_loop.h"
#include "tests/common/program_forms.h"

#include <QApplication>
#include <QFile>
#include <QKeySequence>
#include <QScrollBar>
#include <QTextEdit>
#include <QTimer>
#include <QtTest>
#include <functional>

// The information windows from the keyboard alone, each opened beside the catalogue as its menus
// open it and driven by key presses on whatever has the focus, inside the program's own loop.
namespace {

const QString kAbsent = QStringLiteral("<absent>");

platform::Form *byName(Forms &f, const QString &name) {
    if (name == "welcome")
        return &f.welcome;
    if (name == "getting started")
        return &f.gettingStarted;
    if (name == "final exam")
        return &f.finalExam;
    if (name == "about")
        return &f.about;
    return &f.video;
}

// Opens the window beside the catalogue, inside the program's own event loop, and presses each
// key ("Tab", "Shift+Tab", "Return", "Space", ...) on the focused widget (on the window itself
// when nothing in it takes the focus). Gives where the focus is when the window opens and after
// each key ("closed" once the window is gone), then whether the program still runs.
struct KeyRun {
    QStringList focus;
    QStringList text; // where a document window's text stands: "top", "inside" or "end"
    bool stillRunning = false;
};

QString textPlace(platform::Form &form) {
    auto *document = qobject_cast<launcher::DocumentForm *>(&form);
    if (!document || !form.IsLoaded())
        return QStringLiteral("closed");
    const QScrollBar *bar = document->rtfDocument()->verticalScrollBar();
    if (bar->value() == bar->minimum())
        return QStringLiteral("top");
    return bar->value() == bar->maximum() ? QStringLiteral("end") : QStringLiteral("inside");
}
KeyRun pressKeys(TestForms &f, platform::Form &form, const QStringList &keys) {
    KeyRun run;
    const int code = event_loop::RunInProgramLoop([&] {
        f.contents.Show();
        QVERIFY(QTest::qWaitForWindowExposed(f.contents.window()));
        form.Show();
        QVERIFY(QTest::qWaitForWindowActive(form.window()));
        run.focus << focusName();
        run.text << textPlace(form);
        for (const QString &key : keys) {
            const QKeyCombination k = QKeySequence::fromString(key)[0];
            QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : form.window();
            QVERIFY2(target, qPrintable(key));
            QTest::keyClick(target, k.key(), k.keyboardModifiers());
            run.focus << (form.IsLoaded() ? focusName() : QStringLiteral("closed"));
            run.text << textPlace(form);
        }
        // Still there for the user: the catalogue beside it.
        QVERIFY(f.contents.window()->isVisible());
    });
    run.stillRunning = code == event_loop::kStillRunning;
    return run;
}

QString storedShowhelp() {
    return platform::GetSetting(platform::appName(), "Parameters", "showhelp", kAbsent);
}

} // namespace

class TestWindowKeys : public QObject {
    Q_OBJECT
private:
    void run(const QString &window) {
        QFETCH(QStringList, keys);
        QFETCH(QStringList, focus);
        TestForms f;
        const KeyRun result = pressKeys(f, *byName(f, window), keys);
        QCOMPARE(result.focus, focus);
        QVERIFY(result.stillRunning);
        QVERIFY(f.contents.IsLoaded());
    }

private slots:
    void initTestCase() {
        // A study, so the catalogue beside the windows is the one a user sees.
        QFile study("gal-1.dat");
        QVERIFY(study.open(QIODevice::WriteOnly));
        study.write("GAL:Galatians: Freedom in Christ\r\n\r\nFaith\r\n-\r\n");
    }
    void init() { platform::DeleteSetting(platform::appName(), "Parameters"); }
    void cleanup() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // OK first, then the box; Enter presses OK when it has the focus; Esc does nothing.
    void welcome_data() {
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QStringList>("focus"); // at the opening, then after each key
        QTest::addColumn<QString>("stored");
        QTest::newRow("Tab round") << QStringList{"Tab", "Tab"}
                                   << QStringList{"cmdOK", "chkDontShow", "cmdOK"} << kAbsent;
        QTest::newRow("Shift+Tab round") << QStringList{"Shift+Tab", "Shift+Tab"}
                                         << QStringList{"cmdOK", "chkDontShow", "cmdOK"} << kAbsent;
        QTest::newRow("Enter on OK") << QStringList{"Return"} << QStringList{"cmdOK", "closed"} << "true";
        QTest::newRow("keypad Enter on OK")
            << QStringList{"Enter"} << QStringList{"cmdOK", "closed"} << "true";
        QTest::newRow("Space ticks the box, Enter there does nothing, then OK")
            << QStringList{"Tab", "Space", "Return", "Shift+Tab", "Return"}
            << QStringList{"cmdOK", "chkDontShow", "chkDontShow", "chkDontShow", "cmdOK", "closed"}
            << "false";
        QTest::newRow("Esc does nothing")
            << QStringList{"Escape"} << QStringList{"cmdOK", "cmdOK"} << kAbsent;
    }
    void welcome() {
        QFETCH(QString, stored);
        run("welcome");
        QCOMPARE(storedShowhelp(), stored);
    }

    // The document first, then OK; no tab is ever typed into the document.
    void gettingStarted_data() {
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QStringList>("focus");
        QTest::newRow("Tab round") << QStringList{"Tab", "Tab"}
                                   << QStringList{"rtfDocument", "cmdOK", "rtfDocument"};
        QTest::newRow("Shift+Tab round")
            << QStringList{"Shift+Tab", "Shift+Tab"} << QStringList{"rtfDocument", "cmdOK", "rtfDocument"};
        QTest::newRow("Enter in the document does nothing")
            << QStringList{"Return"} << QStringList{"rtfDocument", "rtfDocument"};
        QTest::newRow("Enter on OK") << QStringList{"Tab", "Return"}
                                     << QStringList{"rtfDocument", "cmdOK", "closed"};
        QTest::newRow("Esc does nothing")
            << QStringList{"Escape"} << QStringList{"rtfDocument", "rtfDocument"};
    }
    void gettingStarted() { run("getting started"); }

    // The document is no tab stop: OK has the focus and keeps it.
    void finalExam_data() {
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QStringList>("focus");
        QTest::newRow("Tab round") << QStringList{"Tab", "Shift+Tab"}
                                   << QStringList{"cmdOK", "cmdOK", "cmdOK"};
        QTest::newRow("Enter on OK") << QStringList{"Return"} << QStringList{"cmdOK", "closed"};
        QTest::newRow("keypad Enter on OK") << QStringList{"Enter"} << QStringList{"cmdOK", "closed"};
        QTest::newRow("Esc does nothing") << QStringList{"Escape"} << QStringList{"cmdOK", "cmdOK"};
    }
    void finalExam() { run("final exam"); }

    // The document is no tab stop, yet the keys that page through a document, typed with OK
    // focused, move its text: the whole of it can be read without a mouse.
    void finalExamReadByKeys_data() {
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QStringList>("text"); // at the opening, then after each key
        QTest::newRow("PageDown, PageUp")
            << QStringList{"PgDown", "PgUp"} << QStringList{"top", "inside", "top"};
        QTest::newRow("Down, Up") << QStringList{"Down", "Up"} << QStringList{"top", "inside", "top"};
        QTest::newRow("End, Home") << QStringList{"End", "Home"} << QStringList{"top", "end", "top"};
        QTest::newRow("Enter still presses OK")
            << QStringList{"PgDown", "Return"} << QStringList{"top", "inside", "closed"};
        QTest::newRow("Esc still does nothing")
            << QStringList{"End", "Escape"} << QStringList{"top", "end", "end"};
    }
    void finalExamReadByKeys() {
        QFETCH(QStringList, keys);
        QFETCH(QStringList, text);
        TestForms f;
        const KeyRun result = pressKeys(f, f.finalExam, keys);
        QCOMPARE(result.text, text);
        // OK keeps the focus while the text moves.
        QCOMPARE(result.focus.mid(0, keys.size()), QStringList(QVector<QString>(keys.size(), "cmdOK")));
        QVERIFY(result.stillRunning);
    }

    // OK is the default and the cancel button.
    void about_data() {
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QStringList>("focus");
        QTest::newRow("Tab round") << QStringList{"Tab", "Shift+Tab"}
                                   << QStringList{"cmdOK", "cmdOK", "cmdOK"};
        QTest::newRow("Enter") << QStringList{"Return"} << QStringList{"cmdOK", "closed"};
        QTest::newRow("Esc") << QStringList{"Escape"} << QStringList{"cmdOK", "closed"};
    }
    void about() { run("about"); }

    // The player is no tab stop: nothing takes the focus, and no key closes the window.
    void video_data() {
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QStringList>("focus");
        QTest::newRow("Tab, Enter, Esc") << QStringList{"Tab", "Shift+Tab", "Return", "Escape"}
                                         << QStringList{"none", "none", "none", "none", "none"};
    }
    void video() { run("video"); }
};

QTEST_MAIN(TestWindowKeys)
#include "test_window_keys.moc"
