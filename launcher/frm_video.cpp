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
#include <utility>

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

// The black surface the picture lies on: it places the picture again whenever its size changes,
// and tells once that it has been drawn.
class Stage : public QWidget {
public:
    explicit Stage(QWidget *parent) : QWidget(parent) {}
    std::function<void()> resized;
    std::function<void()> firstPainted;

protected:
    void resizeEvent(QResizeEvent *event) override {
        QWidget::resizeEvent(event);
        if (resized)
            resized();
    }
    void paintEvent(QPaintEvent *event) override {
        QWidget::paintEvent(event);
        if (auto painted = std::exchange(firstPainted, nullptr))
            painted();
    }
};

// How long the clip waits for the picture to be ready to show it, on a display that never
// makes it ready (one without OpenGL); a desktop makes it ready within a fraction of a second.
constexpr int kPictureWaitMs = 1500;

} // namespace

QWidget *frmVideo::BuildWindow() {
    auto *w = new VideoWindow(this);
    w->setFont(launcher::DefaultFont());
    w->setWindowTitle(QStringLiteral("Quillmarsden Video"));
    w->setWindowIcon(qm::ProgramIcon());
    platform::SetWindowKind(w, Qt::Window, platform::TitleButtons::MinimiseMaximiseClose,
                            platform::TaskBar::Listed);
    w->setCursor(qm::HandCursor());
    w->resize(ToPixels({0, 0, 7035, 5325}).size());

    m_playerArea = new QWidget(w);
    m_playerArea->setObjectName(QStringLiteral("vidPlayer"));
    m_playerArea->setFocusPolicy(Qt::NoFocus);
    m_playerArea->setCursor(Qt::ArrowCursor);
    m_playerArea->setGeometry(ToPixels({120, 120, 6720, 4995}));
    // A click on the picture or the controls is theirs: only the window's own surface, where the
    // player does not lie, plays the clip again.
    m_playerArea->setAttribute(Qt::WA_NoMousePropagation);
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
    QVideoWidget *picture = m_video;
    auto placePicture = [this, stage, picture] {
        picture->setGeometry(launcher::ClipPlace(clipSize(), stage->size()));
    };
    stage->resized = placePicture;
    // The picture is a window of its own that shows whatever lay on the screen under it until it
    // draws its first frame: it is put on the screen only once the black stage is there. Putting
    // it there gives the stage a window of its own too, which the program draws a moment later:
    // the X server fills both with black until then.
    m_video->hide();
    stage->firstPainted = [this, stage] {
        QTimer::singleShot(0, m_video, [this, stage] {
            m_video->show();
            platform::FillBlackUntilDrawn(stage);
            m_pictureShown.start();
            startWhenReady();
        });
    };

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
    // Both end with the stage: a size reported late must not reach a window already gone.
    connect(m_player, &QMediaPlayer::metaDataChanged, stage, placePicture);
    // Queued: the sink reports a new size while it holds the lock that asking for the size takes.
    connect(m_video->videoSink(), &QVideoSink::videoSizeChanged, stage, placePicture, Qt::QueuedConnection);

    connect(m_playPause, &QToolButton::clicked, this, [this] {
        if (m_player->playbackState() == QMediaPlayer::PlayingState)
            m_player->pause();
        else
            playAgain();
    });
    connect(m_stop, &QToolButton::clicked, m_player, &QMediaPlayer::stop);
    connect(m_position, &QSlider::sliderMoved, this, [this](int p) {
        m_player->setPosition(p);
        m_stall.PlayFrom(m_clock.elapsed(), p);
    });
    connect(m_volume, &QSlider::valueChanged, m_audio,
            [this](int v) { m_audio->setVolume(float(v) / 100.0f); });
    connect(m_player, &QMediaPlayer::durationChanged, this, [this](qint64 d) {
        m_position->setRange(0, int(qMin<qint64>(d, INT_MAX)));
        updateControls();
    });
    connect(m_player, &QMediaPlayer::positionChanged, this, [this](qint64 p) {
        if (!m_position->isSliderDown())
            m_position->setValue(int(qMin<qint64>(p, INT_MAX)));
        if (m_started)
            watchProgress();
        else
            updateControls();
    });
    connect(m_player, &QMediaPlayer::playbackStateChanged, this, &frmVideo::updateControls);
    connect(m_player, &QMediaPlayer::mediaStatusChanged, this, &frmVideo::updateControls);
    // No error dialogs: a failure shows in the status line under the picture.
    connect(m_player, &QMediaPlayer::errorOccurred, this, &frmVideo::updateControls);
    connect(&m_watch, &QTimer::timeout, m_playerArea, [this] { watchProgress(); });
    updateControls();
    return w;
}

void frmVideo::Form_Load() {
    m_started = false;
    m_pictureShown.invalidate();
    m_clock.start();
    m_stall = launcher::StallWatch();
    m_watch.start(100);
    updateControls();
}

// The video library gives the picture's frames to a receiver it rebuilds once the picture's
// window has been put on the screen and is ready to draw; a clip already under way when that
// happens may never start (black, its position standing still, "Playing"). So the clip is handed
// to the player only once the picture is ready, or when it does not get ready at all.
void frmVideo::startWhenReady() {
    if (m_started || !m_player || !m_video || !m_pictureShown.isValid())
        return;
    if (m_video->videoSink()->rhi() || m_pictureShown.elapsed() >= kPictureWaitMs)
        start();
}

void frmVideo::start() {
    m_started = true;
    m_player->setSource(QUrl::fromLocalFile(QDir(platform::CurrentFolder()).filePath(VideoFileName())));
    m_player->setPosition(0);
    m_stall.PlayFrom(m_clock.elapsed(), 0);
    m_player->play();
    updateControls();
}

bool frmVideo::wantsToPlay() const {
    if (!m_player || m_player->playbackState() != QMediaPlayer::PlayingState ||
        m_player->error() != QMediaPlayer::NoError)
        return false;
    const auto status = m_player->mediaStatus();
    return status != QMediaPlayer::EndOfMedia && status != QMediaPlayer::InvalidMedia &&
           status != QMediaPlayer::NoMedia;
}

void frmVideo::watchFromHere() {
    if (m_player)
        m_stall.PlayFrom(m_clock.elapsed(), m_player->position());
}

void frmVideo::watchProgress() {
    if (!m_started) {
        startWhenReady();
        return;
    }
    if (!m_player)
        return;
    switch (m_stall.Look(m_clock.elapsed(), {m_player->position(), m_player->duration(), wantsToPlay()})) {
    case launcher::StallWatch::Action::Wait:
        break;
    case launcher::StallWatch::Action::Restart:
        // Pausing and playing again makes the pipeline take up the clip where it stands.
        m_player->pause();
        m_player->play();
        break;
    case launcher::StallWatch::Action::GiveUp:
        m_player->stop();
        break;
    case launcher::StallWatch::Action::Finish:
        // Played through, though the player never said so: it ends here, and Play starts it
        // from the beginning, as after the player's own end.
        m_player->stop();
        break;
    }
    updateControls();
}

void frmVideo::Form_Unload() {
    m_watch.stop();
    if (m_player)
        m_player->stop();
}

void frmVideo::Form_Click() {
    playAgain();
}

void frmVideo::playAgain() {
    // Before the picture is ready the clip starts by itself.
    if (!m_player || !m_started)
        return;
    watchFromHere();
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
    if (!m_stall.Failure().isEmpty())
        return QStringLiteral("The video cannot be played: ") + m_stall.Failure();
    if (m_stall.Finished())
        return QStringLiteral("Finished");
    if (!m_started)
        return QStringLiteral("Opening the video...");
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
        // Told to play is not playing: only a clip whose position moves is.
        return m_stall.Moving() ? QStringLiteral("Playing") : QStringLiteral("Buffering...");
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
    m_time->setText(launcher::ClockText(m_player->position()) + QStringLiteral(" / ") +
                    launcher::ClockText(m_player->duration()));
    m_status->setText(StatusText());
}
