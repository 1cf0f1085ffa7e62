#include "launcher/stall_watch.h"

#include <QList>
#include <QtTest>

using launcher::StallWatch;

// The stall watch driven by a pretend player, a tenth of a second at a time, over a clip of ten
// seconds: the player plays on, or stands at given points until it has been set going again a given
// number of times, and may step back and forward again after each restart as some pipelines do; it
// says that the clip ended at once, late or never.
class TestStallWatch : public QObject {
    Q_OBJECT
private slots:
    void roads_data() {
        QTest::addColumn<QList<qint64>>("standsAt"); // where the player stops moving by itself
        QTest::addColumn<int>("restartsToGoOn");     // restarts that set it going again; -1 none do
        QTest::addColumn<bool>("wobbles");           // steps back and forward again after a restart
        QTest::addColumn<qint64>("userPausesAt");    // -1: the user never pauses
        QTest::addColumn<int>("restarts");
        QTest::addColumn<QString>("failure");
        QTest::addColumn<bool>("reachesTheEnd");
        QTest::addColumn<qint64>("endReportedAfter"); // how long after its end the player says so; -1 never
        QTest::addColumn<bool>("finishes");           // the watch finishes it at its end
        QTest::newRow("plays through")
            << QList<qint64>{} << 0 << false << qint64(-1) << 0 << "" << true << qint64(0) << false;
        QTest::newRow("stalls, then plays on after a restart")
            << QList<qint64>{4000} << 1 << false << qint64(-1) << 1 << "" << true << qint64(0) << false;
        QTest::newRow("never moves") << QList<qint64>{0} << -1 << false << qint64(-1) << 2
                                     << "it did not start." << false << qint64(0) << false;
        QTest::newRow("stalls mid-way") << QList<qint64>{4000} << -1 << false << qint64(-1) << 2
                                        << "it stopped at 0:04 of 0:10." << false << qint64(0) << false;
        QTest::newRow("wobbles without going on")
            << QList<qint64>{4000} << -1 << true << qint64(-1) << 2 << "it stopped at 0:04 of 0:10." << false
            << qint64(0) << false;
        QTest::newRow("wobbles, then plays on")
            << QList<qint64>{4000} << 2 << true << qint64(-1) << 2 << "" << true << qint64(0) << false;
        QTest::newRow("stalls twice, each with its own restarts")
            << QList<qint64>{2000, 6000} << 2 << false << qint64(-1) << 4 << "" << true << qint64(0) << false;
        QTest::newRow("paused by the user")
            << QList<qint64>{} << 0 << false << qint64(3000) << 0 << "" << true << qint64(0) << false;
        QTest::newRow("reaches its end, the player says so late")
            << QList<qint64>{} << 0 << false << qint64(-1) << 0 << "" << true << qint64(12000) << false;
        QTest::newRow("stalls a second before the end")
            << QList<qint64>{9000} << -1 << false << qint64(-1) << 2 << "it stopped at 0:09 of 0:10." << false
            << qint64(0) << false;
        QTest::newRow("reaches its end, the player never says so")
            << QList<qint64>{} << 0 << false << qint64(-1) << 0 << "" << true << qint64(-1) << true;
        QTest::newRow("stands in its last half second")
            << QList<qint64>{9800} << -1 << false << qint64(-1) << 0 << "" << false << qint64(-1) << true;
    }
    void roads() {
        QFETCH(QList<qint64>, standsAt);
        QFETCH(int, restartsToGoOn);
        QFETCH(bool, wobbles);
        QFETCH(qint64, userPausesAt);
        QFETCH(int, restarts);
        QFETCH(QString, failure);
        QFETCH(bool, reachesTheEnd);
        QFETCH(qint64, endReportedAfter);
        QFETCH(bool, finishes);

        constexpr qint64 duration = 10000;
        constexpr qint64 tick = 100;
        StallWatch watch;
        qint64 position = 0;
        int stall = 0; // the next point at which the player stands
        bool standing = !standsAt.isEmpty() && standsAt.first() <= 0;
        int restartsHere = 0; // restarts since it began to stand here
        qint64 wobbleTo = -1; // where a wobble returns to
        qint64 pausedUntil = -1;
        bool paused = false, stopped = false, finished = false, ended = false, reported = false;
        qint64 endedAt = -1;
        int restartsSeen = 0;
        watch.PlayFrom(0, 0);
        // Far longer than the clip with every stall, restart, pause and wait at the end: a watch
        // that restarts or waits for ever ends here.
        for (qint64 now = 0; now < 120000 && !stopped && !finished && !reported; now += tick) {
            if (paused && now >= pausedUntil) {
                paused = false;
                watch.PlayFrom(now, position);
            }
            if (!paused) {
                if (wobbleTo >= 0) {
                    position = qMin(position + tick, wobbleTo);
                    if (position == wobbleTo)
                        wobbleTo = -1;
                } else if (!standing) {
                    position = qMin(position + tick, duration);
                    ended = position == duration;
                    if (ended && endedAt < 0)
                        endedAt = now;
                    if (stall < standsAt.size() && position >= standsAt.at(stall)) {
                        standing = true;
                        restartsHere = 0;
                    }
                }
                if (!paused && userPausesAt >= 0 && position >= userPausesAt && pausedUntil < 0) {
                    paused = true;
                    pausedUntil = now + 20000;
                }
            }
            reported = ended && endReportedAfter >= 0 && now >= endedAt + endReportedAfter;
            const StallWatch::Player player{position, duration, !paused && !reported};
            switch (watch.Look(now, player)) {
            case StallWatch::Action::Wait:
                break;
            case StallWatch::Action::Restart:
                QVERIFY2(!paused, "a clip the user paused is left alone");
                ++restartsSeen;
                ++restartsHere;
                if (wobbles) {
                    wobbleTo = position;
                    position = qMax<qint64>(0, position - 2 * tick);
                }
                if (standing && restartsToGoOn >= 0 && restartsHere >= restartsToGoOn) {
                    standing = false;
                    ++stall;
                }
                break;
            case StallWatch::Action::GiveUp:
                stopped = true;
                break;
            case StallWatch::Action::Finish:
                finished = true;
                break;
            }
            // Once set going again, a player that has not got past the point where it stood is not
            // playing, whatever its position does meanwhile.
            if (standing && restartsHere > 0)
                QVERIFY2(!watch.Moving(), qPrintable(QStringLiteral("said to move at %1 ms").arg(now)));
        }
        QCOMPARE(restartsSeen, restarts);
        QCOMPARE(watch.Failure(), failure);
        QCOMPARE(ended, reachesTheEnd);
        QCOMPARE(finished, finishes);
        QCOMPARE(watch.Finished(), finishes);
        if (stopped || finished)
            QVERIFY(!watch.Moving());
    }

    // A clip the watch stopped, at its end or given up, plays again when it is told to play: the
    // watch follows it as a new clip and says it moves.
    void playsAgainAfterTheWatchStoppedIt_data() {
        QTest::addColumn<qint64>("standsAt");
        QTest::addColumn<int>("stoppedBy"); // the action that stopped it
        QTest::newRow("finished at its end") << qint64(9800) << int(StallWatch::Action::Finish);
        QTest::newRow("given up") << qint64(4000) << int(StallWatch::Action::GiveUp);
    }
    void playsAgainAfterTheWatchStoppedIt() {
        QFETCH(qint64, standsAt);
        QFETCH(int, stoppedBy);
        constexpr qint64 duration = 10000;
        constexpr qint64 tick = 100;
        StallWatch watch;
        watch.PlayFrom(0, standsAt);
        qint64 now = 0;
        StallWatch::Action action = StallWatch::Action::Wait;
        for (; now < 60000 && action != StallWatch::Action(stoppedBy); now += tick) {
            action = watch.Look(now, {standsAt, duration, true});
            QVERIFY(action == StallWatch::Action::Wait || action == StallWatch::Action::Restart ||
                    action == StallWatch::Action(stoppedBy));
        }
        QCOMPARE(action, StallWatch::Action(stoppedBy));

        // Played again from the start, and it plays on.
        watch.PlayFrom(now, 0);
        QVERIFY(!watch.Finished());
        QCOMPARE(watch.Failure(), QString());
        for (qint64 position = 0; position <= 2000; position += tick, now += tick)
            QCOMPARE(watch.Look(now, {position, duration, true}), StallWatch::Action::Wait);
        QVERIFY(watch.Moving());
        // And it stands still again: the watch sets it going as it would any clip.
        action = StallWatch::Action::Wait;
        for (const qint64 until = now + StallWatch::StillMs + tick;
             now <= until && action == StallWatch::Action::Wait; now += tick)
            action = watch.Look(now, {2000, duration, true});
        QCOMPARE(action, StallWatch::Action::Restart);
    }
};

QTEST_GUILESS_MAIN(TestStallWatch)
#include "test_stall_watch.moc"
