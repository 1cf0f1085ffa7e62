#include "launcher/frm_video.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QtTest>

// The video window over a clip made for the test in the test's own working folder.
class TestVideoWindow : public QObject {
    Q_OBJECT
private:
    static bool makeClip(const QString &path) {
        const QString ffmpeg = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
        if (ffmpeg.isEmpty())
            return false;
        QProcess p;
        p.start(ffmpeg,
                {"-v", "error", "-y", "-f", "lavfi", "-i", "testsrc=duration=1:size=160x120:rate=10", "-f",
                 "lavfi", "-i", "sine=duration=1", "-c:v", "wmv2", "-c:a", "wmav2", "-f", "asf", path});
        return p.waitForFinished(60000) && p.exitCode() == 0 && QFile::exists(path);
    }

private slots:
    void playsTheClipFromTheCurrentFolder() {
        if (!makeClip(QDir::current().filePath(frmVideo::VideoFileName())))
            QSKIP("ffmpeg could not make a WMV clip");
        frmVideo f;
        f.Show();
        QVERIFY(f.Player());
        QCOMPARE(f.Player()->source().toLocalFile(), QDir::current().filePath("quillmarsden.wmv"));
        QCOMPARE(f.Player()->audioOutput()->volume(), 0.5f);
        QTRY_VERIFY_WITH_TIMEOUT(f.Player()->mediaStatus() == QMediaPlayer::LoadedMedia ||
                                     f.Player()->mediaStatus() == QMediaPlayer::BufferedMedia ||
                                     f.Player()->mediaStatus() == QMediaPlayer::EndOfMedia,
                                 15000);
        qDebug() << f.Player()->mediaStatus() << f.Player()->playbackState() << f.Player()->duration()
                 << f.Player()->errorString() << f.StatusText();
        f.Unload();
    }
};

QTEST_MAIN(TestVideoWindow)
#include "test_video_window.moc"
