#pragma once

#include <QString>
#include <QtGlobal>

namespace launcher {

// Watches a clip that is told to play and tells when it stands still instead: a clip whose
// position has not gone forward for a while is set going again, at most a few times, and then
// given up with a sentence saying where it stopped. The video window feeds it what the player
// reports and the time on a clock of its own, and does what it answers; the watch keeps no clock
// and knows no player.
//
// After the watch has set a clip going again, only a position past the point where it stood counts
// as moving: a pipeline that steps back and forward again after each restart stands still all the
// same.
class StallWatch {
public:
    // A clip that is told to play and stands this long is set going again, at most this many
    // times. Loading a clip takes a second or two even on a busy machine.
    static constexpr qint64 StillMs = 3000;
    static constexpr int Restarts = 2;
    // A clip standing this close to its stated length has played through: its last picture and
    // sound may stop a little short of that length, and on a busy machine the player's word that
    // it ended can come seconds later.
    static constexpr qint64 EndMs = 500;
    // A clip standing there this long without going forward has played through even if the player
    // never says so (a clip moved there that does not move, a player whose end report is lost):
    // it is finished as at its end. Longer than the late end reports seen on a busy machine, which
    // came after the time of two restarts.
    static constexpr qint64 EndWaitMs = 15000;

    // What the player reports at one moment.
    struct Player {
        qint64 position = 0; // milliseconds
        qint64 duration = 0; // milliseconds
        // Told to play and able to: playing, no error, the clip neither ended nor unplayable.
        bool toldToPlay = false;
    };

    enum class Action {
        Wait,    // nothing to do
        Restart, // set the clip going again where it stands (pause, then play)
        GiveUp,  // stop the clip; Failure() says why
        Finish,  // stop the clip as at its end: it has played through; Finished() says so
    };

    // The clip is to play from `position` (the window starts it, the user plays or moves it): a
    // clip given up may play again, and its restarts count anew.
    void PlayFrom(qint64 nowMs, qint64 position);
    // One look at the player, at `nowMs` on the caller's clock; answers what to do.
    Action Look(qint64 nowMs, const Player &player);

    // The position went forward since the clip was last told to play (past the point where it
    // stood, once it was set going again): only then is it playing.
    bool Moving() const { return m_moving; }
    // Why the clip was given up ("it did not start.", "it stopped at 0:04 of 0:10."); empty
    // while it was not.
    const QString &Failure() const { return m_failure; }
    // The watch finished the clip at its end because the player did not; false again once the
    // clip is told to play from somewhere.
    bool Finished() const { return m_finished; }

private:
    bool m_toldToPlay = false;
    bool m_moving = false;
    qint64 m_still = 0;    // when the position last went forward, or the watch began to wait
    qint64 m_last = -1;    // the position last seen
    qint64 m_stoodAt = -1; // where the clip stood when it was last set going again; -1: not
    qint64 m_atEnd = -1;   // since when the clip has stood at its end; -1: it has not
    int m_restarts = 0;
    bool m_finished = false;
    QString m_failure;
};

// A time as minutes and seconds, "m:ss".
QString ClockText(qint64 ms);

} // namespace launcher
