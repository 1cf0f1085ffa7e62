#include "platform/doevents.h"
#include "platform/form.h"
#include "tests/common/event_loop.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

using namespace platform;

namespace {

// A form that counts its life-cycle calls and keeps one member across loads.
class CountingForm : public Form {
public:
    int loads = 0;
    int unloads = 0;
    int builds = 0;
    bool allowClose = true;
    Qt::WindowType kind = Qt::Window;
    QString member;
    QPushButton *button = nullptr;

protected:
    QWidget *BuildWindow() override {
        ++builds;
        auto *w = new QWidget(nullptr, kind);
        button = new QPushButton(QStringLiteral("OK"), w);
        connect(button, &QPushButton::clicked, this, [this] { Unload(); });
        return w;
    }
    void Form_Load() override { ++loads; }
    bool Form_QueryUnload() override { return allowClose; }
    void Form_Unload() override { ++unloads; }
};

} // namespace

class TestForms : public QObject {
    Q_OBJECT
private slots:
    void showLoadsOnceAndUnloadKeepsMembers() {
        CountingForm f;
        QVERIFY(!f.IsLoaded());
        QVERIFY(f.window() == nullptr);
        f.member = QStringLiteral("kept");
        f.Show();
        f.Show();
        QCOMPARE(f.loads, 1);
        QCOMPARE(f.builds, 1);
        QVERIFY(f.window()->isVisible());
        QPointer<QWidget> first = f.window();
        f.Unload();
        QCOMPARE(f.unloads, 1);
        QVERIFY(!f.IsLoaded());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(first.isNull());
        QCOMPARE(f.member, QStringLiteral("kept"));
        f.Show();
        QCOMPARE(f.loads, 2);
        QCOMPARE(f.builds, 2);
        f.Unload();
        f.Unload();
        QCOMPARE(f.unloads, 2);
    }

    void loadWithoutShowing() {
        CountingForm f;
        f.Load();
        QVERIFY(f.IsLoaded());
        QVERIFY(!f.window()->isVisible());
        QCOMPARE(f.loads, 1);
    }

    void closeBoxUnloads() {
        CountingForm f;
        f.Show();
        QVERIFY(f.window()->close());
        QCOMPARE(f.unloads, 1);
        QVERIFY(!f.IsLoaded());
    }

    void queryUnloadCanRefuseTheCloseBox() {
        CountingForm f;
        f.allowClose = false;
        f.Show();
        QVERIFY(!f.window()->close());
        QVERIFY(f.IsLoaded());
        QCOMPARE(f.unloads, 0);
        // Unloading by code does not ask.
        f.Unload();
        QVERIFY(!f.IsLoaded());
    }

    void handlerOfTheWindowMayUnloadIt() {
        CountingForm f;
        f.Show();
        QTest::mouseClick(f.button, Qt::LeftButton);
        QVERIFY(!f.IsLoaded());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // A handler that yields to the event loop while it works (a long find, a long read) may see
    // its window closed meanwhile: the window stays until that handler has returned.
    void windowClosedWhileItsHandlerYieldsOutlivesTheHandler() {
        CountingForm f;
        f.Show();
        QPointer<QPushButton> button = new QPushButton(QStringLiteral("Work"), f.window());
        bool closedMeanwhile = false;
        bool aliveAfterwards = false;
        connect(button, &QPushButton::clicked, button, [&] {
            QTimer::singleShot(0, &f, [&f] { f.window()->close(); });
            // Turns as a long handler takes them, a few milliseconds apart (closer ones are
            // skipped): until the close has come, and a few more after it.
            QDeadlineTimer hang(event_loop::kHangMs);
            while (f.IsLoaded() && !hang.hasExpired()) {
                QTest::qSleep(10);
                platform::DoEvents();
            }
            closedMeanwhile = !f.IsLoaded();
            for (int i = 0; i < 3; ++i) {
                QTest::qSleep(10);
                platform::DoEvents();
            }
            aliveAfterwards = !button.isNull();
        });
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(closedMeanwhile);
        QVERIFY(aliveAfterwards);
        QVERIFY(button);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(button.isNull());
    }

    void modalShowReturnsAfterUnload() {
        CountingForm f;
        event_loop::WhenModal(&f, [&f] {
            QVERIFY(f.window()->isModal());
            QTest::mouseClick(f.button, Qt::LeftButton);
        });
        f.Show(true);
        QVERIFY(!f.IsLoaded());
        QCOMPARE(f.unloads, 1);
    }

    void modalRequestWhileOpenModelessMakesItModal() {
        CountingForm f;
        f.Show();
        f.member = QStringLiteral("typed before");
        event_loop::WhenModal(&f, [&f] {
            QVERIFY(f.window()->isModal());
            QVERIFY(f.window()->isVisible());
            QTest::mouseClick(f.button, Qt::LeftButton);
        });
        f.Show(true);
        QCOMPARE(f.loads, 1);
        QVERIFY(!f.IsLoaded());
    }

    // The program runs while any of its windows is open, whatever the window's kind, and ends when
    // the last one closes. Run inside the application's own loop, as the program runs.
    void programEndsWithItsLastWindow_data() {
        QTest::addColumn<int>("kind");
        QTest::newRow("tool window") << int(Qt::Tool);
        QTest::newRow("dialog") << int(Qt::Dialog);
        QTest::newRow("window") << int(Qt::Window);
    }
    void programEndsWithItsLastWindow() {
        QFETCH(int, kind);
        CountingForm stays;
        stays.kind = Qt::WindowType(kind);
        CountingForm closes;
        stays.Show();
        closes.Show();
        QCOMPARE(event_loop::RunInProgramLoop([&closes] { closes.window()->close(); }),
                 event_loop::kStillRunning);
        QVERIFY(!closes.IsLoaded());
        QCOMPARE(event_loop::RunInProgramLoop([&stays] { QTest::mouseClick(stays.button, Qt::LeftButton); }),
                 0);
        QVERIFY(!stays.IsLoaded());
    }
};

QTEST_MAIN(TestForms)
#include "test_forms.moc"
