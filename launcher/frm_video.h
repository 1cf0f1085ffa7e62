#pragma once

#include "launcher/stall_watch.h"
#include "launcher/window_parts.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>

#include <QAudioOutput>
#include <QLabel>
#include <QMediaPlayer>
#include <QSlider>
#include <QToolButton>
#include <QVideoWidget>

// The welcome video window: plays "quillmarsden.wmv" from the current folder from its start on
// every opening, with a row of transport controls under the picture.
class frmVideo : public launcher::InfoForm {
    Q_OBJECT
public:
    using launcher::InfoForm::InfoForm;

    // The bare name of the video, resolved against the current folder.
    static QString VideoFileName() { return QStringLiteral("quillmarsden.wmv"); }

    void Form_Click();
    void Form_Resize();

    // The player and its area, while the window is loaded (null otherwise).
    QMediaPlayer *Player() const { return m_player; }
    QWidget *vidPlayer() const { return m_playerArea; }
    // What the player reports of itself: "Playing", "Paused", a load failure and the like.
    QString StatusText() const;

protected:
    QWidget *BuildWindow() override;
    void Form_Load() override;
    void Form_Unload() override;

private:
    void updateControls();
    // Starts the clip once the picture can show it (see startWhenReady in the source).
    void startWhenReady();
    void start();
    // Called every tenth of a second while the window is loaded and whenever the position
    // changes: shows the stall watch where the clip stands and does what it answers.
    void watchProgress();
    bool wantsToPlay() const;
    // The clip is to play from where it now stands: the watch starts anew.
    void watchFromHere();
    // Plays from where the clip stands (from its start after its end), as the Play button does.
    void playAgain();
    // The clip's own size in pixels; empty while not known.
    QSize clipSize() const;

    QPointer<QWidget> m_playerArea;
    QPointer<QMediaPlayer> m_player;
    QPointer<QAudioOutput> m_audio;
    QPointer<QVideoWidget> m_video;
    QPointer<QToolButton> m_playPause;
    QPointer<QToolButton> m_stop;
    QPointer<QSlider> m_position;
    QPointer<QSlider> m_volume;
    QPointer<QLabel> m_time;
    QPointer<QLabel> m_status;

    QTimer m_watch;
    bool m_started = false;       // the clip has been handed to the player
    QElapsedTimer m_pictureShown; // since the picture was put on the screen
    QElapsedTimer m_clock;        // the stall watch's time, since the window was loaded
    launcher::StallWatch m_stall;
};
