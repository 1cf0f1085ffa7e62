#include "launcher/frm_video.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMessageBox>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QTimer>
#include <QVideoSink>
#include <QtTest>

namespace {

QString clipPath() {
    return QDir::current().filePath(frmVideo::VideoFileName());
}

bool loaded(QMediaPlayer *p) {
    const auto s = p->mediaStatus();
    return s == QMediaPlayer::LoadedMedia || s == QMediaPlayer::BufferedMedia ||
           s == QMediaPlayer::EndOfMedia;
}

// What a hang alone reaches: loading and playing the one-second clip takes a few seconds at most,
// also with every core busy.
constexpr int kCap = 20000;

bool ended(QMediaPlayer *p) {
    return p->mediaStatus() == QMediaPlayer::EndOfMedia;
}

bool failed(QMediaPlayer *p) {
    return p->error() != QMediaPlayer::NoError || p->mediaStatus() == QMediaPlayer::InvalidMedia;
}

// No message box or other extra top-level window may appear while the player works.
int visibleTopLevels() {
    int n = 0;
    for (QWidget *w : QApplication::topLevelWidgets())
        n += w->isVisible() ? 1 : 0;
    return n;
}

} // namespace

// The video window over a clip made for the test in the test's own working folder.
class TestVideoWindow : public QObject {
    Q_OBJECT
private:
    bool m_haveClip = false;

    void needClip() {
        if (!m_haveClip)
            QSKIP("ffmpeg could not make a WMV clip");
        QFile::remove(clipPath());
        QVERIFY(QFile::copy(QDir::current().filePath("clip.keep"), clipPath()));
    }

private slots:
    void initTestCase() {
        const QString ffmpeg = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
        if (ffmpeg.isEmpty())
            return;
        QProcess p;
        p.start(ffmpeg, {"-v", "error", "-y", "-f", "lavfi", "-i", "testsrc=duration=1:size=160x120:rate=10",
                         "-f", "lavfi", "-i", "sine=duration=1", "-c:v", "wmv2", "-c:a", "wmav2", "-f", "asf",
                         "clip.keep"});
        m_haveClip = p.waitForFinished(60000) && p.exitCode() == 0 && QFile::exists("clip.keep");
    }

    void cleanup() {
        QFile::remove(clipPath());
        // An unloaded window, and the player in it, goes when control returns to the event loop,
        // as it does at once in the program; here the next test would start first, and two
        // pipelines changing state at once can leave the new one stuck before it plays.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void playsTheClipFromTheCurrentFolder() {
        needClip();
        frmVideo f;
        f.Show();
        QWidget *w = f.window();
        QCOMPARE(w->windowTitle(), QStringLiteral("Quillmarsden Video"));
        QCOMPARE(w->size(), QSize(469, 355));
        QVERIFY(w->windowFlags() & Qt::WindowMinimizeButtonHint);
        QVERIFY(w->windowFlags() & Qt::WindowMaximizeButtonHint);
        QCOMPARE(w->cursor().hotSpot(), QPoint(5, 0));
        QCOMPARE(f.Player()->audioOutput()->volume(), 0.5f);
        QCOMPARE(f.vidPlayer()->findChild<QSlider *>("Volume")->value(), 50);
        QTRY_VERIFY_WITH_TIMEOUT(loaded(f.Player()), kCap);
        QCOMPARE(f.Player()->source().toLocalFile(), clipPath());
        QVERIFY(!failed(f.Player()));
        QVERIFY(f.Player()->duration() > 500);
        f.Unload();
    }

    // Played to its end, a click on the window's own surface plays it again, a click on the
    // picture does not; closing and opening the window starts it again from the beginning.
    void playsAgainAfterTheEnd() {
        needClip();
        frmVideo f;
        f.Show();
        QTRY_VERIFY_WITH_TIMEOUT(ended(f.Player()), kCap);
        QCOMPARE(f.StatusText(), QStringLiteral("Finished"));
        QWidget *picture = f.window()->findChild<QVideoWidget *>();
        QVERIFY(picture && picture->isVisible());
        QTest::mouseClick(picture, Qt::LeftButton);
        QTest::mouseClick(f.vidPlayer()->findChild<QLabel *>("Status"), Qt::LeftButton);
        QCOMPARE(f.Player()->playbackState(), QMediaPlayer::StoppedState);
        QVERIFY(ended(f.Player()));
        f.Form_Click();
        QTRY_COMPARE_WITH_TIMEOUT(f.Player()->playbackState(), QMediaPlayer::PlayingState, kCap);
        QTRY_VERIFY_WITH_TIMEOUT(ended(f.Player()), kCap);
        f.Unload();
        f.Show();
        QVERIFY(f.Player()->position() < 500);
        QTRY_COMPARE_WITH_TIMEOUT(f.Player()->playbackState(), QMediaPlayer::PlayingState, kCap);
        QTRY_VERIFY_WITH_TIMEOUT(ended(f.Player()), kCap);
        f.Unload();
    }

    void transportControls() {
        needClip();
        frmVideo f;
        f.Show();
        QTRY_VERIFY_WITH_TIMEOUT(loaded(f.Player()), kCap);
        QWidget *area = f.vidPlayer();
        f.Player()->play();
        QTRY_COMPARE_WITH_TIMEOUT(f.Player()->playbackState(), QMediaPlayer::PlayingState, kCap);
        area->findChild<QToolButton *>("PlayPause")->click();
        QTRY_COMPARE_WITH_TIMEOUT(f.Player()->playbackState(), QMediaPlayer::PausedState, kCap);
        QCOMPARE(f.StatusText(), QStringLiteral("Paused"));
        area->findChild<QToolButton *>("PlayPause")->click();
        QTRY_COMPARE_WITH_TIMEOUT(f.Player()->playbackState(), QMediaPlayer::PlayingState, kCap);
        area->findChild<QToolButton *>("Stop")->click();
        QTRY_COMPARE_WITH_TIMEOUT(f.Player()->playbackState(), QMediaPlayer::StoppedState, kCap);
        area->findChild<QSlider *>("Volume")->setValue(20);
        QCOMPARE(f.Player()->audioOutput()->volume(), 0.2f);
        f.Unload();
    }

    // A missing or broken video shows the player's own state: no crash, no message box.
    void unplayableVideo_data() {
        QTest::addColumn<bool>("present");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("missing") << false << QByteArray();
        QTest::newRow("not a video") << true << QByteArray("This is not a video file.\r\n").repeated(40);
        QTest::newRow("empty file") << true << QByteArray();
    }
    void unplayableVideo() {
        QFETCH(bool, present);
        QFETCH(QByteArray, bytes);
        if (present) {
            QFile file(clipPath());
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(bytes);
        }
        const int before = visibleTopLevels();
        frmVideo f;
        f.Show();
        QTRY_VERIFY_WITH_TIMEOUT(failed(f.Player()), kCap);
        QCOMPARE(visibleTopLevels(), before + 1);
        QVERIFY(!f.StatusText().isEmpty());
        QVERIFY(f.StatusText() != QStringLiteral("Playing"));
        f.Form_Click(); // playing again must not crash either, nor claim to play
        QTRY_VERIFY_WITH_TIMEOUT(failed(f.Player()), kCap);
        QVERIFY(f.StatusText() != QStringLiteral("Playing"));
        f.Unload();
        QVERIFY(!f.IsLoaded());
    }

    // The player always covers the whole inner area of the window.
    void playerFillsTheWindow_data() {
        QTest::addColumn<QSize>("size");
        QTest::newRow("larger") << QSize(800, 600);
        QTest::newRow("smaller") << QSize(200, 150);
        QTest::newRow("wide and low") << QSize(900, 120);
    }
    void playerFillsTheWindow() {
        QFETCH(QSize, size);
        frmVideo f;
        f.Show();
        QWidget *w = f.window();
        QVERIFY(QTest::qWaitForWindowExposed(w, kCap));
        QCOMPARE(f.vidPlayer()->geometry(), w->rect());
        w->resize(size);
        QTRY_COMPARE_WITH_TIMEOUT(f.vidPlayer()->geometry(), w->rect(), kCap);
        w->showMaximized();
        QTRY_COMPARE_WITH_TIMEOUT(f.vidPlayer()->geometry(), w->rect(), kCap);
        f.Unload();
    }

    // The clip (160 x 120) is never stretched: at its own size in the middle of the picture area
    // when that is larger, scaled down with its shape kept when the area is smaller.
    void clipKeepsItsOwnSize_data() {
        QTest::addColumn<QSize>("windowSize"); // empty: maximised
        QTest::addColumn<bool>("fits");
        QTest::newRow("maximised") << QSize() << true;
        QTest::newRow("larger") << QSize(700, 500) << true;
        QTest::newRow("lower than the clip") << QSize(400, 110) << false;
        QTest::newRow("narrower than the clip") << QSize(120, 300) << false;
    }
    void clipKeepsItsOwnSize() {
        QFETCH(QSize, windowSize);
        QFETCH(bool, fits);
        needClip();
        frmVideo f;
        f.Show();
        QWidget *w = f.window();
        QVERIFY(QTest::qWaitForWindowExposed(w, kCap));
        auto *picture = w->findChild<QVideoWidget *>();
        QVERIFY(picture);
        QTRY_VERIFY_WITH_TIMEOUT(loaded(f.Player()), kCap);
        // Sized while the clip plays, as a user does.
        if (windowSize.isEmpty()) {
            w->showMaximized();
            QTRY_VERIFY_WITH_TIMEOUT(w->isMaximized(), kCap);
        } else {
            w->resize(windowSize);
            QTRY_COMPARE_WITH_TIMEOUT(w->size(), windowSize, kCap);
        }
        QWidget *stage = picture->parentWidget();
        const QSize area = stage->size();
        if (fits) {
            QTRY_COMPARE_WITH_TIMEOUT(picture->size(), QSize(160, 120), kCap);
        } else {
            QTRY_VERIFY_WITH_TIMEOUT(picture->width() <= area.width() && picture->height() <= area.height(),
                                     kCap);
            QVERIFY(picture->width() == area.width() || picture->height() == area.height());
            QVERIFY(qAbs(picture->width() * 120 - picture->height() * 160) <= 160);
        }
        // Centred on the area.
        QVERIFY(qAbs(picture->geometry().center().x() - stage->rect().center().x()) <= 1);
        QVERIFY(qAbs(picture->geometry().center().y() - stage->rect().center().y()) <= 1);
        f.Unload();
    }

    // Shown modally (from the start window), the caller waits until the video window closes.
    void modalShowWaitsForTheWindow() {
        frmVideo f;
        bool wasModal = false;
        QTimer::singleShot(0, this, [&] {
            wasModal = f.window() && QApplication::activeModalWidget() == f.window();
            f.window()->close();
        });
        f.Show(true);
        QVERIFY(wasModal);
        QVERIFY(!f.IsLoaded());
    }
};

QTEST_MAIN(TestVideoWindow)
#include "test_video_window.moc"
