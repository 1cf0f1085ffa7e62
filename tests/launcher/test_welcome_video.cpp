#include "app/forms.h"
#include "platform/files.h"
#include "tests/app/program_loop.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

// The welcome video as a user meets it in one run of the program: from the start window, then
// again from the catalogue's Help menu.
class TestWelcomeVideo : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_root;
    bool m_haveClip = false;

    // What one play of the clip came to.
    struct Play {
        bool ended = false;
        qint64 position = 0;
        qint64 duration = 0;
        QString status;
    };

    // Waits (capped far above the clip's length) until the play has ended or failed.
    static Play watch(frmVideo &video) {
        Play play;
        if (!video.Player())
            return play;
        QMediaPlayer *p = video.Player();
        play.ended = QTest::qWaitFor(
                         [p] {
                             return p->mediaStatus() == QMediaPlayer::EndOfMedia ||
                                    p->mediaStatus() == QMediaPlayer::InvalidMedia ||
                                    p->error() != QMediaPlayer::NoError;
                         },
                         20000) &&
                     p->mediaStatus() == QMediaPlayer::EndOfMedia;
        play.position = p->position();
        play.duration = p->duration();
        play.status = video.StatusText();
        return play;
    }

private slots:
    void initTestCase() {
        QVERIFY(m_root.isValid());
        // A study in the working folder, so the catalogue has something to list.
        QFile study("gal-1.dat");
        QVERIFY(study.open(QIODevice::WriteOnly));
        study.write("GAL:Galatians: Freedom in Christ\r\n\r\nFaith\r\n-\r\n");
        study.close();
        const QString ffmpeg = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
        if (ffmpeg.isEmpty())
            return;
        // Picture and sound, in the welcome video's formats.
        QProcess p;
        p.start(ffmpeg, {"-v",
                         "error",
                         "-y",
                         "-f",
                         "lavfi",
                         "-i",
                         "testsrc=duration=2:size=320x240:rate=25",
                         "-f",
                         "lavfi",
                         "-i",
                         "sine=duration=2:sample_rate=44100",
                         "-ac",
                         "2",
                         "-c:v",
                         "wmv2",
                         "-c:a",
                         "wmav2",
                         "-f",
                         "asf",
                         frmVideo::VideoFileName()});
        m_haveClip =
            p.waitForFinished(60000) && p.exitCode() == 0 && QFile::exists(frmVideo::VideoFileName());
        if (!m_haveClip)
            return;
        // The program's folder is not an installed one, so Run from CD is offered.
        const QString folder = m_root.filePath(QStringLiteral("cdrom"));
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(QFile::copy(frmVideo::VideoFileName(), QDir(folder).filePath(frmVideo::VideoFileName())));
        platform::SetProgramFolder(folder);
    }

    void cleanup() {
        // The windows unloaded last go when control returns to the event loop, which a test
        // function does not give back before the program ends.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Welcome Video from the start window plays to its end; closed, Run from CD, then Help,
    // Welcome Video in the catalogue plays the clip to its end again.
    void playsToTheEndEveryTime() {
        if (!m_haveClip)
            QSKIP("ffmpeg could not make a WMV clip");
        Forms f;
        f.Start();
        QVERIFY(f.splash.IsLoaded());
        Play first, second;
        QPointer<QWidget> firstWindow;
        const program_loop::Outcome outcome = program_loop::Run({
            [&] { QTest::mouseClick(f.splash.lblWelcomeVideo(), Qt::LeftButton); },
            [&] {
                // Inside the video window's modal loop.
                QVERIFY(f.video.IsLoaded());
                QCOMPARE(QApplication::activeModalWidget(), f.video.window());
                firstWindow = f.video.window();
                first = watch(f.video);
                f.video.window()->close(); // its close box
            },
            [&] {
                QVERIFY(!f.video.IsLoaded());
                QVERIFY(f.splash.IsLoaded());
                QTest::mouseClick(f.splash.lblRunFromCD(), Qt::LeftButton);
            },
            [&] {
                QTRY_VERIFY(f.contents.IsLoaded() && f.contents.window()->isActiveWindow());
                QTest::keyClick(f.contents.window(), Qt::Key_H, Qt::AltModifier);
                QTRY_COMPARE(QApplication::activePopupWidget(), f.contentsMenus.mnuHelp);
                QTest::keyClick(f.contentsMenus.mnuHelp, Qt::Key_V);
                QTRY_VERIFY(f.video.IsLoaded());
                // A new window, not the first one shown again: that one is gone, and a new one may
                // well stand at its old address.
                QTRY_VERIFY_WITH_TIMEOUT(firstWindow.isNull(), event_loop::kHangMs);
                QVERIFY(f.video.window());
                second = watch(f.video);
            },
        });
        QVERIFY(!outcome.failed);
        QVERIFY(outcome.running);
        const QList<Play> plays{first, second};
        for (int i = 0; i < plays.size(); ++i) {
            const Play &play = plays.at(i);
            QVERIFY2(play.ended, qPrintable(QStringLiteral("play %1 stopped at %2 of %3 ms, \"%4\"")
                                                .arg(i + 1)
                                                .arg(play.position)
                                                .arg(play.duration)
                                                .arg(play.status)));
            QVERIFY(play.duration > 1500);
            QCOMPARE(play.status, QStringLiteral("Finished"));
        }
        f.video.Unload();
    }
};

QTEST_MAIN(TestWelcomeVideo)
#include "test_welcome_video.moc"
