#pragma once

#include <QCoreApplication>
#include <QGuiApplication>
#include <QObject>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <memory>

// Plays a script of steps inside the program's own event loop (QApplication::exec(), as main
// runs it) and tells whether the program was still running after the last one.
//
// Each step starts from a timer a moment after the one before. The timer of the next step is set
// before a step runs, so a step that opens a modal window (which runs a loop of its own until the
// window closes) is followed by the step that closes it. When the script is over, the loop is
// left with a code of the script's own; any other code means the program ended by itself.
namespace program_loop {

using Step = std::function<void()>;

struct Outcome {
    bool running = false; // still running after the last step
    int exitCode = 0;     // the program's own exit code, when it ended
    int stepsStarted = 0; // the steps started before the loop ended
    bool failed = false;  // a step failed a check, or the script hung
};

// The pause between steps: on a real display the window manager needs a moment to map, place and
// activate a new window before the next step acts on it.
inline int DefaultPauseMs() {
    return QGuiApplication::platformName() == QLatin1String("offscreen") ? 40 : 120;
}

inline Outcome Run(const QList<Step> &steps, int pauseMs = DefaultPauseMs()) {
    constexpr int kStillRunning = 0x5eed;
    constexpr int kStepFailed = 0x5eee;
    constexpr int kHung = 0x5eef;

    Outcome outcome;
    // Owns the timers: those still pending when the loop ends go with it, so none reaches the
    // loop of a later test.
    auto context = std::make_unique<QObject>();
    std::function<void(int)> play = [&](int i) {
        if (i == steps.size()) {
            QCoreApplication::exit(kStillRunning);
            return;
        }
        QTimer::singleShot(pauseMs, context.get(), [&play, i] { play(i + 1); });
        ++outcome.stepsStarted;
        steps.at(i)();
        if (QTest::currentTestFailed())
            QCoreApplication::exit(kStepFailed);
    };
    QTimer::singleShot(pauseMs, context.get(), [&play] { play(0); });
    QTimer::singleShot(30000 + pauseMs * int(steps.size()), context.get(),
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
