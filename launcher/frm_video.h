#pragma once

#include "launcher/window_parts.h"

#include <QPointer>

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
};
