#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QObject>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <memory>

// Waiting in the program's event loop for what shows an outcome, never for a fixed time: a busy
// machine or a sanitizer build only makes the wait longer. The one cap is there for a hang.
namespace event_loop {

// Long enough that only a hang reaches it, even with every core busy under AddressSanitizer.
constexpr int kHangMs = 30000;

// Notes a quit that the program has posted (its last window closed) when the loop delivers it,
// so that a check that comes in the same turn of the loop does not override the program's code.
class QuitWatch : public QObject {
public:
    QuitWatch() { qApp->installEventFilter(this); }
    bool seen = false;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (watched == qApp && event->type() == QEvent::Quit)
            seen = true;
        return false;
    }
};

// Runs `act` from the event loop as soon as `ready` holds, looking at every turn of the loop
// (also from inside the loop of a modal window that opens meanwhile). Fails the test when it has
// not held by the time only a hang reaches. `context` ends the wait when it goes.
inline void WhenReady(QObject *context, std::function<bool()> ready, std::function<void()> act,
                      const char *what = "the awaited state") {
    auto *poll = new QTimer(context);
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, poll, [=] {
        if (ready()) {
            poll->stop();
            poll->deleteLater();
            act();
        } else if (clock->elapsed() > kHangMs) {
            poll->stop();
            poll->deleteLater();
            QTest::qFail(qPrintable(QStringLiteral("Waited in vain for %1.").arg(QLatin1String(what))),
                         __FILE__, __LINE__);
        }
    });
    poll->start();
}

// Runs `act` as soon as a modal window is open, from inside its own loop.
inline void WhenModal(QObject *context, std::function<void()> act) {
    WhenReady(
        context, [] { return QApplication::activeModalWidget() != nullptr; }, std::move(act),
        "a modal window");
}

// The program's open message box, if any.
inline QMessageBox *OpenMessageBox() {
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *box = qobject_cast<QMessageBox *>(w); box && box->isVisible())
            return box;
    return nullptr;
}

// Answers the next message box with `answer` as soon as it shows.
inline void WhenMessageBox(QObject *context, std::function<void(QMessageBox *)> answer) {
    WhenReady(
        context, [] { return OpenMessageBox() != nullptr; }, [answer] { answer(OpenMessageBox()); },
        "a message box");
}

// The loop's code when the program was still running after the steps.
constexpr int kStillRunning = 0x5eed;
constexpr int kHung = 0x5eef;

// Ends the loop with `code` if the program is still running once everything posted so far has been
// handled: a marker goes to the back of the loop's queue, behind a quit that the program may have
// posted, and the program ends before the marker comes through, or it is still running.
inline void ExitIfStillRunning(QObject *owner, const QuitWatch &quit, int code) {
    QMetaObject::invokeMethod(
        owner,
        [&quit, owner, code] {
            if (!quit.seen) {
                QCoreApplication::exit(code);
                return;
            }
            // The quit came through in this same turn of the loop, which then ends with the
            // program's code before it handles anything posted now; only a refused quit leaves
            // the program running to see this.
            QMetaObject::invokeMethod(
                owner, [code] { QCoreApplication::exit(code); }, Qt::QueuedConnection);
        },
        Qt::QueuedConnection);
}

// Runs `steps` from the program's own event loop (QApplication::exec(), as main runs it) and gives
// the code the loop ended with: kStillRunning when the program was still running once everything
// the steps had posted had been handled, else the program's own exit code.
inline int RunInProgramLoop(const std::function<void()> &steps) {
    // Owns the timers and markers: those still pending when the loop ends go with it, so none
    // reaches the loop of a later test.
    auto context = std::make_unique<QObject>();
    QObject *owner = context.get();
    QuitWatch quit;
    QTimer::singleShot(0, owner, [&quit, owner, &steps] {
        steps();
        ExitIfStillRunning(owner, quit, kStillRunning);
    });
    QTimer::singleShot(kHangMs, owner, [] {
        qWarning("The program's loop did not come back: a step is still waiting.");
        QCoreApplication::exit(kHung);
    });
    const int code = QCoreApplication::exec();
    context.reset();
    // A quit the program asked for after the loop had ended must not end the loop of the next run.
    QCoreApplication::removePostedEvents(qApp, QEvent::Quit);
    if (code == kHung)
        QTest::qFail("The program's loop hung.", __FILE__, __LINE__);
    return code;
}

} // namespace event_loop
