#include "launcher/frm_video.h"

#include "platform/files.h"
#include "resources/resources.h"

#include <QAudioOutput>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QMediaMetaData>
#include <QMediaPlayer>
#include <QMouseEvent>
#include <QSlider>
#include <QStyle>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>
#include <QVideoSink>
#include <QVideoWidget>

#include <functional>

using platform::ToPixels;

namespace {

// The window's own surface reports its size changes and clicks to the form.
class VideoWindow : public QWidget {
public:
    explicit VideoWindow(frmVideo *form) : m_form(form) {}

protected:
    void resizeEvent(QResizeEvent *event) override {
        QWidget::resizeEvent(event);
        m_form->Form_Resize();
    }
    void mouseReleaseEvent(QMouseEvent *event) override {
        QWidget::mouseReleaseEvent(event);
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            m_form->Form_Click();
    }

private:
    frmVideo *m_form;
};

// The black surface the picture lies on: it places the picture again whenever its size changes.
class Stage : public QWidget {
public:
    explicit Stage(QWidget *parent) : QWidget(parent) {}
    std::function<void()> resized;

protected:
    void resizeEvent(QResizeEvent *event) override {
        QWidget::resizeEvent(event);
        if (resized)
            resized();
    }
};

QString clock(qint64 ms) {
    const qint64 s = ms / 1000;
    return QStringLiteral("%1:%2").arg(s / 60).arg(s % 60, 2, 10, QLatin1Char('0'));
}

} // namespace

QWidget *frmVideo::BuildWindow() {
    auto *w = new VideoWindow(this);
    w->setFont(launcher::DefaultFont());
    w->setWindowTitle(QStringLiteral("Quillmarsden Video"));
    w->setWindowIcon(qm::ProgramIcon());
    w->setWindowFlags(Qt::Window);
    w->setCursor(qm::HandCursor());
    w->resize(ToPixels({0, 0, 7035, 5325}).size());

    m_playerArea = new QWidget(w);
    m_playerArea->setObjectName(QStringLiteral("vidPlayer"));
    m_playerArea->setFocusPolicy(Qt::NoFocus);
    m_playerArea->setCursor(Qt::ArrowCursor);
    m_playerArea->setGeometry(ToPixels({120, 120, 6720, 4995}));
    auto *column = new QVBoxLayout(m_playerArea);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);

    // The clip is never stretched: it keeps its own size, centred on a black stage, and is only
    // made smaller (keeping its shape) when the stage cannot hold it.
    auto *stage = new Stage(m_playerArea);
    stage->setObjectName(QStringLiteral("Stage"));
    stage->setAutoFillBackground(true);
    QPalette pal = stage->palette();
    pal.setColor(QPalette::Window, Qt::black);
    stage->setPalette(pal);
    column->addWidget(stage, 1);
    m_video = new QVideoWidget(stage);
    m_video->setObjectName(QStringLiteral("Picture"));
    m_video->setAspectRatioMode(Qt::KeepAspectRatio);
    m_video->setAutoFillBackground(true);
    m_video->setPalette(pal);
    auto placePicture = [this, stage] {
        if (m_video)
            m_video->setGeometry(launcher::ClipPlace(clipSize(), stage->size()));
    };
    stage->resized = placePicture;

    auto *row = new QHBoxLayout;
    row->setContentsMargins(4, 0, 4, 2);
    m_playPause = new QToolButton(m_playerArea);
    m_playPause->setObjectName(QStringLiteral("PlayPause"));
    m_stop = new QToolButton(m_playerArea);
    m_stop->setObjectName(QStringLiteral("Stop"));
    m_stop->setIcon(w->style()->standardIcon(QStyle::SP_MediaStop));
    m_stop->setToolTip(QStringLiteral("Stop"));
    m_position = new QSlider(Qt::Horizontal, m_playerArea);
    m_position->setObjectName(QStringLiteral("Position"));
    m_position->setRange(0, 0);
    m_time = new QLabel(m_playerArea);
    m_volume = new QSlider(Qt::Horizontal, m_playerArea);
    m_volume->setObjectName(QStringLiteral("Volume"));
    m_volume->setRange(0, 100);
    m_volume->setValue(50);
    m_volume->setMaximumWidth(80);
    m_volume->setToolTip(QStringLiteral("Volume"));
    m_status = new QLabel(m_playerArea);
    m_status->setObjectName(QStringLiteral("Status"));
    m_status->setWordWrap(true);
    m_status->setContentsMargins(4, 0, 4, 2);
    row->addWidget(m_playPause);
    row->addWidget(m_stop);
    row->addWidget(m_position, 1);
    row->addWidget(m_time);
    row->addWidget(m_volume);
    column->addLayout(row);
    column->addWidget(m_status);
    for (QWidget *c : {static_cast<QWidget *>(m_playPause.data()), static_cast<QWidget *>(m_stop.data()),
                       static_cast<QWidget *>(m_position.data()), static_cast<QWidget *>(m_volume.data())})
        c->setFocusPolicy(Qt::NoFocus);

    m_player = new QMediaPlayer(m_playerArea);
    m_audio = new QAudioOutput(m_playerArea);
    m_audio->setVolume(0.5f);
    m_audio->setMuted(false);
    m_player->setAudioOutput(m_audio);
    m_player->setVideoOutput(m_video);
    m_player->setPlaybackRate(1.0);
    m_player->setLoops(1);
    // The clip's size is known from its description once it is loaded, or from its first picture.
    connect(m_player, &QMediaPlayer::metaDataChanged, this, placePicture);
    // Queued: the sink reports a new size while it holds the lock that asking for the size takes.
    connect(m_video->videoSink(), &QVideoSink::videoSizeChanged, this, placePicture, Qt::QueuedConnection);

    connect(m_playPause, &QToolButton::clicked, this, [this] {
        if (m_player->playbackState() == QMediaPlayer::PlayingState)
            m_player->pause();
        else
            m_player->play();
    });
    connect(m_stop, &QToolButton::clicked, m_player, &QMediaPlayer::stop);
    connect(m_position, &QSlider::sliderMoved, m_player, &QMediaPlayer::setPosition);
    connect(m_volume, &QSlider::valueChanged, m_audio,
            [this](int v) { m_audio->setVolume(float(v) / 100.0f); });
    connect(m_player, &QMediaPlayer::durationChanged, this, [this](qint64 d) {
        m_position->setRange(0, int(qMin<qint64>(d, INT_MAX)));
        updateControls();
    });
    connect(m_player, &QMediaPlayer::positionChanged, this, [this](qint64 p) {
        if (!m_position->isSliderDown())
            m_position->setValue(int(qMin<qint64>(p, INT_MAX)));
        updateControls();
    });
    connect(m_player, &QMediaPlayer::playbackStateChanged, this, &frmVideo::updateControls);
    connect(m_player, &QMediaPlayer::mediaStatusChanged, this, &frmVideo::updateControls);
    // No error dialogs: a failure shows in the status line under the picture.
    connect(m_player, &QMediaPlayer::errorOccurred, this, &frmVideo::updateControls);
    updateControls();
    return w;
}

void frmVideo::Form_Load() {
    m_player->setSource(QUrl::fromLocalFile(QDir(platform::CurrentFolder()).filePath(VideoFileName())));
    m_player->setPosition(0);
    m_player->play();
}

void frmVideo::Form_Unload() {
    if (m_player)
        m_player->stop();
}

void frmVideo::Form_Click() {
    if (m_player)
        m_player->play();
}

void frmVideo::Form_Resize() {
    QWidget *w = window();
    if (w && m_playerArea)
        m_playerArea->setGeometry(0, 0, w->width(), w->height());
}

QSize frmVideo::clipSize() const {
    if (!m_player || !m_video)
        return QSize();
    const QSize described = m_player->metaData().value(QMediaMetaData::Resolution).toSize();
    return described.isEmpty() ? m_video->videoSink()->videoSize() : described;
}

QString frmVideo::StatusText() const {
    if (!m_player)
        return QString();
    if (m_player->error() != QMediaPlayer::NoError) {
        const QString detail = m_player->errorString();
        return detail.isEmpty() ? QStringLiteral("The video cannot be played.")
                                : QStringLiteral("The video cannot be played: ") + detail;
    }
    switch (m_player->mediaStatus()) {
    case QMediaPlayer::NoMedia:
        return QStringLiteral("No video");
    case QMediaPlayer::LoadingMedia:
        return QStringLiteral("Opening the video...");
    case QMediaPlayer::InvalidMedia:
        return QStringLiteral("The video cannot be played.");
    case QMediaPlayer::EndOfMedia:
        return QStringLiteral("Finished");
    case QMediaPlayer::StalledMedia:
    case QMediaPlayer::BufferingMedia:
        return QStringLiteral("Buffering...");
    case QMediaPlayer::LoadedMedia:
    case QMediaPlayer::BufferedMedia:
        break;
    }
    switch (m_player->playbackState()) {
    case QMediaPlayer::PlayingState:
        return QStringLiteral("Playing");
    case QMediaPlayer::PausedState:
        return QStringLiteral("Paused");
    case QMediaPlayer::StoppedState:
        break;
    }
    return QStringLiteral("Stopped");
}

void frmVideo::updateControls() {
    if (!m_player || !m_playPause)
        return;
    const bool playing =
        m_player->playbackState() == QMediaPlayer::PlayingState && m_player->error() == QMediaPlayer::NoError;
    QStyle *style = m_playPause->style();
    m_playPause->setIcon(style->standardIcon(playing ? QStyle::SP_MediaPause : QStyle::SP_MediaPlay));
    m_playPause->setToolTip(playing ? QStringLiteral("Pause") : QStringLiteral("Play"));
    m_time->setText(clock(m_player->position()) + QStringLiteral(" / ") + clock(m_player->duration()));
    m_status->setText(StatusText());
}
