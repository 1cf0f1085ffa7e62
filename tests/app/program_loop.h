#pragma once

#include "tests/common/event_loop.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QObject>
#include <QThread>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <memory>

// Plays a script of steps inside the program's own event loop (QApplication::exec(), as main
// runs it) and tells whether the program was still running after the last one.
//
// Each step starts from a timer a moment after the one before has returned. A step that opens a
// modal window does not return until the window has closed: once its own event loop runs, the
// next step is started from inside it, so that it can close the window. (Yielding to the loop
// without a loop of its own, as a window's load may do, does not start the next step.) When the
// script is over, the loop is left with a code of the script's own; any other code means the
// program ended by itself.
namespace program_loop {

using Step = std::function<void()>;

struct Outcome {
    bool running = false; // still running after the last step
    int exitCode = 0;     // the program's own exit code, when it ended
    int stepsStarted = 0; // the steps started before the loop ended
    bool failed = false;  // a step failed a check, or the script hung
};

// The pause between steps. A step that needs a window mapped, placed or active waits for that
// itself: on a real display the window manager takes its time, the longer the busier the machine.
inline int DefaultPauseMs() {
    return QGuiApplication::platformName() == QLatin1String("offscreen") ? 40 : 120;
}

inline Outcome Run(const QList<Step> &steps, int pauseMs = DefaultPauseMs()) {
    constexpr int kStillRunning = event_loop::kStillRunning;
    constexpr int kStepFailed = 0x5eee;
    constexpr int kHung = event_loop::kHung;

    Outcome outcome;
    // Owns the timers: those still pending when the loop ends go with it, so none reaches the
    // loop of a later test.
    auto context = std::make_unique<QObject>();
    event_loop::QuitWatch quit;
    std::function<void(int)> play = [&](int i) {
        if (i == steps.size()) {
            event_loop::ExitIfStillRunning(context.get(), quit, kStillRunning);
            return;
        }
        bool nextStarted = false;
        auto startNext = [&, i] {
            if (nextStarted)
                return;
            nextStarted = true;
            QTimer::singleShot(pauseMs, context.get(), [&play, i] { play(i + 1); });
        };
        const int level = QThread::currentThread()->loopLevel();
        QTimer modalWatch;
        QObject::connect(&modalWatch, &QTimer::timeout, [&] {
            if (QThread::currentThread()->loopLevel() > level)
                startNext();
        });
        modalWatch.start(pauseMs);
        ++outcome.stepsStarted;
        steps.at(i)();
        modalWatch.stop();
        if (QTest::currentTestFailed())
            QCoreApplication::exit(kStepFailed);
        else
            startNext();
    };
    QTimer::singleShot(pauseMs, context.get(), [&play] { play(0); });
    QTimer::singleShot(event_loop::kHangMs + pauseMs * int(steps.size()), context.get(),
                       [] { QCoreApplication::exit(kHung); });

    const int code = QCoreApplication::exec();
    context.reset();
    // A quit the program asked for after the script had already ended its loop must not end the
    // loop of the next run.
    QCoreApplication::removePostedEvents(qApp, QEvent::Quit);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    outcome.running = code == kStillRunning;
    outcome.failed = code == kStepFailed || code == kHung || QTest::currentTestFailed();
    if (code == kHung)
        qWarning("The script did not finish: a step is still waiting.");
    if (!outcome.running && !outcome.failed)
        outcome.exitCode = code;
    return outcome;
}

} // namespace program_loop
