#include "launcher/stall_watch.h"

namespace launcher {

QString ClockText(qint64 ms) {
    const qint64 s = ms / 1000;
    return QStringLiteral("%1:%2").arg(s / 60).arg(s % 60, 2, 10, QLatin1Char('0'));
}

void StallWatch::PlayFrom(qint64 nowMs, qint64 position) {
    m_failure.clear();
    m_finished = false;
    m_atEnd = -1;
    m_restarts = 0;
    m_stoodAt = -1;
    m_moving = false;
    m_last = position;
    m_still = nowMs;
}

StallWatch::Action StallWatch::Look(qint64 nowMs, const Player &player) {
    // Given up or finished, the clip stays stopped until it is told to play again.
    if (!m_failure.isEmpty() || m_finished)
        return Action::Wait;
    const bool begins = player.toldToPlay && !m_toldToPlay;
    m_toldToPlay = player.toldToPlay;
    if (!player.toldToPlay || begins) {
        // Paused, loading, ended or failed: nothing stands still that should move. Told to play
        // again, it plays only once it moves.
        m_moving = false;
        m_still = nowMs;
        m_atEnd = -1;
        m_last = player.position;
        return Action::Wait;
    }
    const bool forward = player.position > (m_stoodAt >= 0 ? m_stoodAt : m_last);
    m_last = player.position;
    if (forward) {
        m_moving = true;
        m_still = nowMs;
        m_atEnd = -1;
        if (m_stoodAt >= 0) {
            // Past the point where it stood: a later stall may be set going again as often.
            m_stoodAt = -1;
            m_restarts = 0;
        }
        return Action::Wait;
    }
    if (player.duration > 0 && player.position > 0 && player.position >= player.duration - EndMs) {
        // Setting it going again there, or calling it stopped, would be wrong: the end is near.
        // The player's word that it ended is waited for, but not for ever.
        m_still = nowMs;
        if (m_atEnd < 0)
            m_atEnd = nowMs;
        if (nowMs - m_atEnd < EndWaitMs)
            return Action::Wait;
        m_moving = false;
        m_finished = true;
        return Action::Finish;
    }
    m_atEnd = -1;
    if (nowMs - m_still < StillMs)
        return Action::Wait;
    m_moving = false;
    if (m_restarts < Restarts) {
        ++m_restarts;
        m_stoodAt = qMax(m_stoodAt, player.position);
        m_still = nowMs;
        return Action::Restart;
    }
    m_failure = player.position <= 0 ? QStringLiteral("it did not start.")
                                     : QStringLiteral("it stopped at %1 of %2.")
                                           .arg(ClockText(player.position), ClockText(player.duration));
    return Action::GiveUp;
}

} // namespace launcher
