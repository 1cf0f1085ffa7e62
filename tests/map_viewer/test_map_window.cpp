/*
 * Drives the real frmMap window end to end. initTestCase writes JPEG pictures of chosen sizes into
 * the current folder, each test loads one into a fresh viewer, and the checks compare widget
 * geometry, scroll-bar values and map position with the numbers the layout gives for an 800 x 600
 * client. Keys and mouse events go through QTest, so showRestored first fixes a restored size and
 * waits for the window to settle. Drag checks wait on the drag timer's ticks, because the map
 * moves only on those. The keyboard test runs the program's own forms inside its event loop to
 * follow the focus from the catalogue menu.
 */
#include "app/forms.h"
#include "map_viewer/frm_map.h"
#include "map_viewer/map_table.h"
#include "tests/common/event_loop.h"
#include "tests/common/program_forms.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QScreen>
#include <QTimer>
#include <QtTest>
#include <functional>

namespace {

// A picture of the given size in the current (temporary) folder.
void makePicture(const QString &name, int width, int height) {
    // Only the picture's width and height matter to the tests; the fill colour is arbitrary.
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(30, 120, 60));
    // Inside a helper, QVERIFY returns from the helper only, not from the calling test.
    QVERIFY(image.save(name, "JPG"));
}

// A window manager frames and places a window some time after it is shown or resized, and the
// window learns its new place later still: a pointer position worked out before then points at
// the old place. Waits until the window has been shown, is active and has stood still a while.
void waitUntilSettled(QWidget *w) {
    // Pointer positions computed before the window is exposed and active would point at the wrong
    // place.
    QVERIFY(QTest::qWaitForWindowExposed(w));
    QVERIFY(QTest::qWaitForWindowActive(w));
    QElapsedTimer clock;
    clock.start();
    QRect last = QRect(w->mapToGlobal(QPoint()), w->size());
    int stillFor = 0;
    // The window counts as settled once its global rectangle has stayed the same over 5
    // consecutive 20 ms polls, about 100 ms. The 5 s limit stops a window that never settles from
    // hanging the test, which then goes on unsettled.
    while (stillFor < 5 && clock.elapsed() < 5000) {
        QTest::qWait(20);
        const QRect now(w->mapToGlobal(QPoint()), w->size());
        // Any change resets the count, so the 5 unchanged polls must come in a row.
        stillFor = now == last ? stillFor + 1 : 0;
        last = now;
    }
}

// Loads `file` into the viewer, shows it and gives it a restored client area of 800 x 600.
void showRestored(frmMap &viewer, const QString &file) {
    viewer.SetCaption(QStringLiteral("Test map"));
    viewer.LoadMyPicture(file);
    viewer.Show();
    QWidget *w = viewer.window();
    // showNormal clears any maximised state so the resize can take effect, and the QTRY checks
    // wait for the window manager to apply both.
    w->showNormal();
    w->resize(800, 600);
    QTRY_COMPARE(w->size(), QSize(800, 600));
    QTRY_VERIFY(!w->isMaximized());
    waitUntilSettled(w);
}

// Waits until the timer has gone off `ticks` more times.
void waitForTicks(QTimer *timer, int ticks) {
    // The spy is attached before the wait, so only timeouts after this call count; a stopped timer
    // fails at once instead of waiting kHangMs.
    QSignalSpy spy(timer, &QTimer::timeout);
    QVERIFY(timer->isActive());
    QTRY_VERIFY_WITH_TIMEOUT(spy.count() >= ticks, event_loop::kHangMs);
}

} // namespace

class TestMapWindow : public QObject {
    Q_OBJECT
private slots:
    // Maps 1 to 3 get 1000 x 800, 1100 x 900 and 1200 x 1000. Map 4 gets no file and map 5 a text
    // file, giving the two load failures. fits, large, wide and tall match rows of the core layout
    // tests.
    void initTestCase() {
        makePicture("fits.jpg", 500, 400);
        makePicture("large.jpg", 2000, 1500);
        makePicture("wide.jpg", 1000, 400);
        makePicture("tall.jpg", 500, 590);
        for (int n = 1; n <= 3; ++n)
            makePicture(MapPictureFile(n), 900 + 100 * n, 700 + 100 * n);
        makePicture(MapPictureFile(6), 300, 200);
        makePicture(MapPictureFile(7), 2400, 2000); // larger than any screen the tests run on
        // `broken` is closed, and its text written out, when it goes out of scope at the end of
        // initTestCase.
        QFile broken(MapPictureFile(5));
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write("this is not a picture\n");
    }

    // Checks the state OpenMap leaves: the window is maximised, visible and not dragging.
    void opensMaximised() {
        frmMap viewer;
        OpenMap(viewer, 1);
        QWidget *w = viewer.window();
        QVERIFY(w);
        QTRY_VERIFY(w->isMaximized());
        QVERIFY(w->isVisible());
        QVERIFY(!viewer.Dragging);
        // Maximised: the grip stays hidden even with both bars shown.
        QVERIFY(!viewer.hsbMap()->isHidden());
        QVERIFY(!viewer.vsbMap()->isHidden());
        QVERIFY(viewer.picSizeGrip()->isHidden());
        viewer.Unload();
    }

    // The expected values repeat the core rows for an 800 x 600 client, and a null QRect marks a
    // bar that must be hidden. Bars are 16 thick, so the horizontal bar lies at y 584 and the
    // vertical bar at x 784.
    void layoutInTheWindow_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QRect>("viewport");
        QTest::addColumn<QPoint>("mapPos");
        QTest::addColumn<QRect>("hbar");
        QTest::addColumn<QRect>("vbar");
        QTest::addColumn<int>("hmax");
        QTest::addColumn<int>("vmax");
        QTest::addColumn<bool>("grip");
        QTest::newRow("fits") << "fits.jpg" << QRect(0, 0, 801, 601) << QPoint(150, 100) << QRect() << QRect()
                              << 0 << 0 << false;
        QTest::newRow("both bars") << "large.jpg" << QRect(0, 0, 785, 585) << QPoint(0, 0)
                                   << QRect(0, 584, 786, 16) << QRect(784, 0, 16, 584) << 1216 << 916 << true;
        QTest::newRow("wide") << "wide.jpg" << QRect(0, 0, 801, 585) << QPoint(0, 92)
                              << QRect(0, 584, 799, 16) << QRect() << 200 << 0 << false;
        QTest::newRow("tall by 6") << "tall.jpg" << QRect(0, 0, 785, 601) << QPoint(142, 0) << QRect()
                                   << QRect(784, 0, 16, 599) << 0 << -10 << false;
    }

    void layoutInTheWindow() {
        QFETCH(QString, file);
        QFETCH(QRect, viewport);
        QFETCH(QPoint, mapPos);
        QFETCH(QRect, hbar);
        QFETCH(QRect, vbar);
        QFETCH(int, hmax);
        QFETCH(int, vmax);
        QFETCH(bool, grip);

        frmMap viewer;
        showRestored(viewer, file);
        // As in the core test, the viewport is one pixel wider and taller than the area it covers,
        // 801 x 601 with no bar.
        QCOMPARE(viewer.picViewport()->geometry(), viewport);
        QVERIFY(viewer.picMap()->isVisible());
        QCOMPARE(viewer.picMap()->pos(), mapPos);
        QCOMPARE(viewer.hsbMap()->isVisible(), !hbar.isNull());
        QCOMPARE(viewer.vsbMap()->isVisible(), !vbar.isNull());
        if (!hbar.isNull()) {
            QCOMPARE(viewer.hsbMap()->geometry(), hbar);
            QCOMPARE(int(viewer.hsbMap()->Max()), hmax);
            // The page step is the client width 800 less 20.
            QCOMPARE(int(viewer.hsbMap()->LargeChange()), 780);
        }
        if (!vbar.isNull()) {
            QCOMPARE(viewer.vsbMap()->geometry(), vbar);
            QCOMPARE(int(viewer.vsbMap()->Max()), vmax);
            QCOMPARE(int(viewer.vsbMap()->LargeChange()), 580);
        }
        QCOMPARE(viewer.picSizeGrip()->isVisible(), grip);
        // The grip fills the corner to the window's edge: 800 - 786 = 14 wide and 600 - 585 = 15
        // high.
        if (grip)
            QCOMPARE(viewer.picSizeGrip()->geometry(), QRect(786, 585, 14, 15));
        // The status bar takes the horizontal bar's strip, y 584 and height 16, across the full
        // width, whether or not that bar shows.
        QCOMPARE(viewer.sbrStatus()->geometry(), QRect(0, 584, 800, 16));
        viewer.Unload();
    }

    // Each arrow key moves its bar by the page step. Down from 0 gives 580, a second Down gives
    // 1160, clamped to 916, and Up then gives 916 - 580 = 336. Right gives 780, and a second Right
    // gives 1560, clamped to 1216.
    void arrowKeys_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("onViewport"); // keys to picViewport instead of picMap
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("hvalue");
        QTest::addColumn<int>("vvalue");
        const int noMod = int(Qt::NoModifier);
        QTest::newRow("down, clamped at Max")
            << "large.jpg" << false << QList<int>{Qt::Key_Down, Qt::Key_Down} << noMod << 0 << 916;
        QTest::newRow("down then up")
            << "large.jpg" << false << QList<int>{Qt::Key_Down, Qt::Key_Down, Qt::Key_Up} << noMod << 0
            << 336;
        QTest::newRow("right then left past Min")
            << "large.jpg" << false << QList<int>{Qt::Key_Right, Qt::Key_Left, Qt::Key_Left} << noMod << 0
            << 0;
        QTest::newRow("right twice") << "large.jpg" << false << QList<int>{Qt::Key_Right, Qt::Key_Right}
                                     << noMod << 1216 << 0;
        // These keys go to picViewport with Shift and Ctrl held, and each still moves its bar by
        // one page: 780 and 580.
        QTest::newRow("shift and ctrl are ignored")
            << "large.jpg" << true << QList<int>{Qt::Key_Down, Qt::Key_Right}
            << int(Qt::ShiftModifier | Qt::ControlModifier) << 780 << 580;
        // The vertical maximum is -10, so Down clamps 580 to -10 and the map moves down by 10; Up
        // from -10 clamps to Min 0.
        QTest::newRow("tall by 6: down moves the map down")
            << "tall.jpg" << false << QList<int>{Qt::Key_Down} << noMod << 0 << -10;
        QTest::newRow("tall by 6: up returns")
            << "tall.jpg" << false << QList<int>{Qt::Key_Down, Qt::Key_Up} << noMod << 0 << 0;
        QTest::newRow("hidden bar ignores its keys")
            << "wide.jpg" << false << QList<int>{Qt::Key_Down, Qt::Key_Right} << noMod << 200 << 0;
        QTest::newRow("no bars: keys do nothing")
            << "fits.jpg" << true << QList<int>{Qt::Key_Down, Qt::Key_Right, Qt::Key_PageDown} << noMod << 0
            << 0;
    }

    void arrowKeys() {
        QFETCH(QString, file);
        QFETCH(bool, onViewport);
        QFETCH(QList<int>, keys);
        QFETCH(int, modifiers);
        QFETCH(int, hvalue);
        QFETCH(int, vvalue);

        frmMap viewer;
        showRestored(viewer, file);
        // The position after layout is needed for an axis whose bar is hidden, because that axis
        // keeps the centring offset.
        const QPoint laidOut = viewer.picMap()->pos();
        // The static_cast gives both branches of the conditional the same type.
        QWidget *target = onViewport ? static_cast<QWidget *>(viewer.picViewport()) : viewer.picMap();
        for (int key : keys)
            QTest::keyClick(target, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(int(viewer.hsbMap()->Value()), hvalue);
        QCOMPARE(int(viewer.vsbMap()->Value()), vvalue);
        // The map sits at minus the value of each shown bar; other axes keep the layout's offset.
        const QPoint expected(viewer.hsbMap()->isHidden() ? laidOut.x() : -hvalue,
                              viewer.vsbMap()->isHidden() ? laidOut.y() : -vvalue);
        QCOMPARE(viewer.picMap()->pos(), expected);
        viewer.Unload();
    }

    void escapeClosesAndMapReopensMaximised() {
        frmMap viewer;
        OpenMap(viewer, 3);
        QTRY_VERIFY(viewer.window()->isMaximized());
        QCOMPARE(viewer.Caption(), QString("The Twelve Tribes of Israel"));
        QCOMPARE(viewer.picMap()->size(), QSize(1200, 1000));
        // A drag under way ends with the window.
        QTest::mousePress(viewer.picMap(), Qt::LeftButton, {}, QPoint(50, 50));
        QVERIFY(viewer.Dragging);
        // The QPointer becomes null when the closed window is deleted, so the QTRY check shows
        // that Esc destroyed the first window instead of hiding it.
        QPointer<QWidget> first = viewer.window();
        QTest::keyClick(viewer.picMap(), Qt::Key_Escape);
        QVERIFY(!viewer.IsLoaded());
        QVERIFY(!viewer.Dragging);
        QTRY_VERIFY(first.isNull());

        // Reopening after Esc gives a new window, maximised again, with the drag flag cleared and
        // the arrow cursor back.
        OpenMap(viewer, 2);
        QVERIFY(viewer.IsLoaded());
        QTRY_VERIFY(viewer.window()->isMaximized());
        QVERIFY(viewer.window()->isVisible());
        QCOMPARE(viewer.Caption(), QString("The Exodus Route and Conquest of Canaan"));
        QCOMPARE(viewer.picMap()->size(), QSize(1100, 900));
        QVERIFY(!viewer.Dragging);
        QCOMPARE(viewer.window()->cursor().shape(), Qt::ArrowCursor);
        // Releases the button pressed before Esc, so no button is left down.
        QTest::mouseRelease(viewer.picViewport(), Qt::LeftButton);
        // Esc closes a window that has no bar too.
        viewer.LoadMyPicture("fits.jpg");
        // LoadMyPicture swaps the picture in the open window, and with fits.jpg (500 x 400) the
        // test expects the horizontal bar to be hidden.
        QVERIFY(viewer.hsbMap()->isHidden());
        QTest::keyClick(viewer.picViewport(), Qt::Key_Escape);
        QVERIFY(!viewer.IsLoaded());
    }

    // A restored 700 x 500 window is reused by later OpenMap calls, keeping its size and its
    // restored state. The expected maxima are 1000 - (500 - 16) = 516 and 1200 - (700 - 16) = 516.
    void anotherMapReplacesTheFirst() {
        frmMap viewer;
        OpenMap(viewer, 1);
        QWidget *w = viewer.window();
        w->showNormal();
        w->resize(700, 500);
        QTRY_COMPARE(w->size(), QSize(700, 500));
        QTest::keyClick(viewer.picMap(), Qt::Key_Down);
        QTest::keyClick(viewer.picMap(), Qt::Key_Right);
        // Down has moved the vertical bar, so the reopening below has a nonzero value to reset.
        QVERIFY(viewer.vsbMap()->Value() > 0);

        // The same map again scrolls back to the top-left corner.
        OpenMap(viewer, 1);
        QCOMPARE(viewer.window(), w);
        QCOMPARE(int(viewer.vsbMap()->Value()), 0);
        QCOMPARE(int(viewer.hsbMap()->Value()), 0);
        // Leaves a nonzero value, so opening map 3 also starts from a scrolled state.
        QTest::keyClick(viewer.picMap(), Qt::Key_Down);

        OpenMap(viewer, 3);
        QCOMPARE(viewer.window(), w);
        QCOMPARE(w->size(), QSize(700, 500));
        QVERIFY(!w->isMaximized());
        QCOMPARE(viewer.Caption(), QString("The Twelve Tribes of Israel"));
        QCOMPARE(viewer.picMap()->size(), QSize(1200, 1000));
        QCOMPARE(viewer.picMap()->pos(), QPoint(0, 0));
        QCOMPARE(int(viewer.vsbMap()->Max()), 1000 - (500 - 16));
        QCOMPARE(int(viewer.hsbMap()->Max()), 1200 - (700 - 16));
        QCOMPARE(int(viewer.vsbMap()->Value()), 0);
        viewer.Unload();
    }

    void pictureThatCannotBeLoaded_data() {
        QTest::addColumn<int>("mapNumber");
        QTest::addColumn<QString>("reason");
        QTest::newRow("missing") << 4 << "was not found";
        QTest::newRow("not a picture") << 5 << "could not be read as a picture";
    }

    // Map 1 is loaded first so the failure has a previous picture that might otherwise stay on
    // screen, and the caption switches to the failed map's title from the table.
    void pictureThatCannotBeLoaded() {
        QFETCH(int, mapNumber);
        QFETCH(QString, reason);
        frmMap viewer;
        OpenMap(viewer, 1);
        OpenMap(viewer, mapNumber);
        QVERIFY(viewer.IsLoaded());
        QVERIFY(viewer.window()->isVisible());
        QCOMPARE(viewer.Caption(), MapTable().at(mapNumber - 1).title);
        QVERIFY(!viewer.HasPicture());
        // The previous map is not left showing under the new title, not even after a resize.
        QVERIFY(viewer.picMap()->isHidden());
        viewer.window()->showNormal();
        viewer.window()->resize(640, 480);
        QTRY_COMPARE(viewer.window()->size(), QSize(640, 480));
        QVERIFY(viewer.picMap()->isHidden());
        QVERIFY(viewer.hsbMap()->isHidden());
        QVERIFY(viewer.vsbMap()->isHidden());
        QVERIFY(viewer.FailureLabel()->isVisible());
        // The message joins a fixed heading, the file name from MapPictureFile and a reason that
        // differs for a missing file and an unreadable one.
        QVERIFY(viewer.FailureLabel()->text().contains("The map could not be loaded"));
        QVERIFY(viewer.FailureLabel()->text().contains(MapPictureFile(mapNumber)));
        QVERIFY(viewer.FailureLabel()->text().contains(reason));
        // The window stays usable: a press starts no drag, and the next map shows normally.
        QTest::mousePress(viewer.picViewport(), Qt::LeftButton);
        QVERIFY(!viewer.Dragging);
        QTest::mouseRelease(viewer.picViewport(), Qt::LeftButton);
        OpenMap(viewer, 2);
        QVERIFY(viewer.HasPicture());
        QVERIFY(viewer.picMap()->isVisible());
        QVERIFY(viewer.FailureLabel()->isHidden());
        QTest::keyClick(viewer.picMap(), Qt::Key_Escape);
        QVERIFY(!viewer.IsLoaded());
    }

    // Map numbers run from 1 to 9; 0 and 10 leave the viewer unloaded instead of opening a window.
    void numberOutsideTheTableDoesNothing() {
        frmMap viewer;
        OpenMap(viewer, 0);
        OpenMap(viewer, 10);
        QVERIFY(!viewer.IsLoaded());
    }

    // Moving the pointer by (-10, -20) raises the values by (10, 20), so the grabbed point follows
    // the pointer, and any of the three buttons drags. Long moves stop at the maxima 1216 and 916,
    // moves towards the start stop at 0, and wide.jpg has a range on the horizontal bar only.
    void drag_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("button");
        QTest::addColumn<QPoint>("moveBy"); // pointer movement from the press point
        QTest::addColumn<int>("hvalue");
        QTest::addColumn<int>("vvalue");
        QTest::newRow("left button, 20 up and 10 left")
            << "large.jpg" << int(Qt::LeftButton) << QPoint(-10, -20) << 10 << 20;
        QTest::newRow("right button") << "large.jpg" << int(Qt::RightButton) << QPoint(-10, -20) << 10 << 20;
        QTest::newRow("middle button")
            << "large.jpg" << int(Qt::MiddleButton) << QPoint(-10, -20) << 10 << 20;
        QTest::newRow("stops at Max")
            << "large.jpg" << int(Qt::LeftButton) << QPoint(-3000, -3000) << 1216 << 916;
        QTest::newRow("stops at Min") << "large.jpg" << int(Qt::LeftButton) << QPoint(40, 40) << 0 << 0;
        QTest::newRow("one bar: one axis")
            << "wide.jpg" << int(Qt::LeftButton) << QPoint(-30, -30) << 30 << 0;
    }

    void drag() {
        QFETCH(QString, file);
        QFETCH(int, button);
        QFETCH(QPoint, moveBy);
        QFETCH(int, hvalue);
        QFETCH(int, vvalue);
        const auto b = Qt::MouseButton(button);

        frmMap viewer;
        showRestored(viewer, file);
        QLabel *map = viewer.picMap();
        const int laidOutTop = map->y();
        const QPoint press(100, 100);
        // The press records the start point as floats, starts a 20 ms timer and switches to a
        // bitmap cursor.
        QTest::mousePress(map, b, {}, press);
        QVERIFY(viewer.Dragging);
        QVERIFY(viewer.tmrDrag()->isActive());
        QCOMPARE(viewer.tmrDrag()->interval(), 20);
        QCOMPARE(viewer.window()->cursor().shape(), Qt::BitmapCursor);
        QCOMPARE(viewer.DragStartX, 100.0f);
        QCOMPARE(viewer.DragStartY, 100.0f);

        // The map does not move on the pointer event itself, only on the timer's step.
        QTest::mouseMove(map, press + moveBy);
        // y stays at laidOutTop so that the wide.jpg row, whose vertical bar is hidden, compares
        // against its centring offset.
        QCOMPARE(map->pos(), QPoint(0, laidOutTop));
        QTRY_COMPARE(int(viewer.hsbMap()->Value()), hvalue);
        QTRY_COMPARE(int(viewer.vsbMap()->Value()), vvalue);
        // With the vertical bar hidden, the map keeps its laid-out y.
        const QPoint expected(-hvalue, viewer.vsbMap()->isHidden() ? laidOutTop : -vvalue);
        QCOMPARE(map->pos(), expected);

        // The pointer stands still: the map has caught up and moves no further on the timer's
        // next steps.
        waitForTicks(viewer.tmrDrag(), 3);
        QCOMPARE(int(viewer.hsbMap()->Value()), hvalue);
        QCOMPARE(int(viewer.vsbMap()->Value()), vvalue);
        QCOMPARE(map->pos(), expected);

        // The release ends the drag, stops the timer and restores the arrow cursor.
        QTest::mouseRelease(map, b, {}, press + moveBy);
        QVERIFY(!viewer.Dragging);
        QVERIFY(!viewer.tmrDrag()->isActive());
        QCOMPARE(viewer.window()->cursor().shape(), Qt::ArrowCursor);
        viewer.Unload();
    }

    // Pointer positions arrive in map coordinates, so once the map has moved 10 left, the same
    // local x lies 10 further left on screen. Pressing at 300 and moving to 290 gives value 10.
    // The move to local 280 is viewport x 270, and keeping the grabbed x 300 under it needs a
    // value of 300 - 270 = 30.
    void grabbedPointFollowsAPointerThatKeepsMoving() {
        frmMap viewer;
        showRestored(viewer, "large.jpg");
        QLabel *map = viewer.picMap();
        QTest::mousePress(map, Qt::LeftButton, {}, QPoint(300, 300));
        // Positions are reported in the map's own coordinates, which move with it.
        QTest::mouseMove(map, QPoint(290, 300));
        QTRY_COMPARE(int(viewer.hsbMap()->Value()), 10);
        QTest::mouseMove(map, QPoint(280, 300));
        QTRY_COMPARE(int(viewer.hsbMap()->Value()), 30);
        waitForTicks(viewer.tmrDrag(), 2);
        QCOMPARE(int(viewer.hsbMap()->Value()), 30);
        // Once the map has caught up, DragX and DragY hold the pointer in map coordinates, which
        // is the same screen point as the grabbed local (300, 300).
        QCOMPARE(map->mapToGlobal(QPointF(viewer.DragX, viewer.DragY)).toPoint(),
                 map->mapToGlobal(QPoint(300, 300)));
        QTest::mouseRelease(map, Qt::LeftButton, {}, QPoint(280, 300));
        viewer.Unload();
    }

    // fits.jpg needs no bar, so a press neither starts a drag or the timer nor changes the cursor.
    void pressWithNoBarStartsNoDrag() {
        frmMap viewer;
        showRestored(viewer, "fits.jpg");
        QTest::mousePress(viewer.picMap(), Qt::LeftButton, {}, QPoint(10, 10));
        QVERIFY(!viewer.Dragging);
        QVERIFY(!viewer.tmrDrag()->isActive());
        QCOMPARE(viewer.window()->cursor().shape(), Qt::ArrowCursor);
        QTest::mouseRelease(viewer.picMap(), Qt::LeftButton, {}, QPoint(10, 10));
        viewer.Unload();
    }

    // Each action acts on the vertical bar. With large.jpg, a single step gives 20, a page step
    // 580 and the end 916; with tall.jpg, a single step of 20 is clamped to Max -10.
    void barsMoveTheMapAndPassTheFocusOn_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("action");
        QTest::addColumn<int>("value");
        QTest::newRow("arrow") << "large.jpg" << int(QAbstractSlider::SliderSingleStepAdd) << 20;
        QTest::newRow("track") << "large.jpg" << int(QAbstractSlider::SliderPageStepAdd) << 580;
        QTest::newRow("to the end") << "large.jpg" << int(QAbstractSlider::SliderToMaximum) << 916;
        QTest::newRow("arrow, Max below Min")
            << "tall.jpg" << int(QAbstractSlider::SliderSingleStepAdd) << -10;
    }

    void barsMoveTheMapAndPassTheFocusOn() {
        QFETCH(QString, file);
        QFETCH(int, action);
        QFETCH(int, value);
        frmMap viewer;
        showRestored(viewer, file);
        QVERIFY(QTest::qWaitForWindowActive(viewer.window()));
        MapScrollBar *bar = viewer.vsbMap();
        // A bar that receives the focus hands it straight to picMap, so the keyboard keeps working
        // on the map after a click on a bar.
        bar->setFocus(Qt::MouseFocusReason);
        QVERIFY(viewer.picMap()->hasFocus());
        bar->triggerAction(QAbstractSlider::SliderAction(action));
        QCOMPARE(int(bar->Value()), value);
        QCOMPARE(viewer.picMap()->y(), -value);
        // The thumb being dragged moves the map as well.
        bar->setSliderDown(true);
        // While the slider is held down, moving its position acts like dragging the thumb, and the
        // map follows the bar's resulting value.
        bar->setSliderPosition(bar->minimum());
        bar->setSliderDown(false);
        QCOMPARE(viewer.picMap()->y(), -int(bar->Value()));
        viewer.Unload();
    }

    // Opened from the catalogue, the map is used from the keyboard: Tab and Shift+Tab go along
    // the bars, the viewport and the map, a bar passing the focus on to the map at once; Esc
    // closes the map alone, and the program goes on with the catalogue.
    void keyboard_data() {
        QTest::addColumn<int>("map");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QStringList>("focus"); // at the opening, then after each key
        QTest::newRow("no bars: Tab round")
            << 6 << QStringList{"Tab", "Tab"} << QStringList{"picViewport", "picMap", "picViewport"};
        QTest::newRow("no bars: Shift+Tab round") << 6 << QStringList{"Shift+Tab", "Shift+Tab"}
                                                  << QStringList{"picViewport", "picMap", "picViewport"};
        QTest::newRow("both bars: Tab goes to a bar and back to the map")
            << 7 << QStringList{"Tab", "Tab"} << QStringList{"picMap", "picMap", "picMap"};
        QTest::newRow("both bars: Shift+Tab round")
            << 7 << QStringList{"Shift+Tab", "Shift+Tab"} << QStringList{"picMap", "picViewport", "picMap"};
        QTest::newRow("Esc closes the map") << 7 << QStringList{"Escape"} << QStringList{"picMap", "closed"};
        QTest::newRow("Esc closes a map that fits")
            << 6 << QStringList{"Tab", "Escape"} << QStringList{"picViewport", "picMap", "closed"};
    }
    void keyboard() {
        QFETCH(int, map);
        QFETCH(QStringList, keys);
        QFETCH(QStringList, focus);
        Forms f;
        QStringList seen;
        // The menu entry at index map - 1 opens the map with that number.
        const int code = event_loop::RunInProgramLoop([&] {
            f.contents.Show();
            QVERIFY(QTest::qWaitForWindowExposed(f.contents.window()));
            f.contentsMenus.mnuOptionsMap.at(map - 1)->trigger();
            QVERIFY(f.map.IsLoaded());
            QVERIFY(QTest::qWaitForWindowActive(f.map.window()));
            seen << focusName();
            for (const QString &key : keys) {
                // QKeySequence::fromString parses names such as "Shift+Tab", and the first
                // combination splits into a key and modifiers. Each key goes to the widget that
                // has the focus, as a user's would.
                const QKeyCombination k = QKeySequence::fromString(key)[0];
                QTest::keyClick(QApplication::focusWidget(), k.key(), k.keyboardModifiers());
                // Once Esc has closed the map, "closed" takes the place of a focus name.
                seen << (f.map.IsLoaded() ? focusName() : QStringLiteral("closed"));
            }
        });
        QCOMPARE(code, event_loop::kStillRunning);
        QCOMPARE(seen, focus);
        QVERIFY(f.contents.IsLoaded());
        f.map.Unload();
        f.contents.Unload();
        // Processes pending deferred deletions now, while f still exists.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Down and Right move the bars to 580 and 780, and minimising leaves both values and the map
    // at (-780, -580).
    void resizingScrollsBackAndMinimisingDoesNot() {
        frmMap viewer;
        showRestored(viewer, "large.jpg");
        QWidget *w = viewer.window();
        QTest::keyClick(viewer.picMap(), Qt::Key_Down);
        QTest::keyClick(viewer.picMap(), Qt::Key_Right);
        QCOMPARE(int(viewer.vsbMap()->Value()), 580);

        w->showMinimized();
        QTRY_VERIFY(w->isMinimized());
        QCOMPARE(int(viewer.vsbMap()->Value()), 580);
        QCOMPARE(viewer.picMap()->pos(), QPoint(-780, -580));

        // A picture loaded while minimised is laid out again on restoring.
        viewer.LoadMyPicture("wide.jpg");
        // A picture loaded while minimised is laid out on restoring: wide.jpg is 400 high and
        // centred in the height left above the horizontal bar, (h - 16 - 400) / 2.
        w->showNormal();
        QTRY_VERIFY(!w->isMinimized());
        QCOMPARE(viewer.picMap()->pos(), QPoint(0, (w->height() - 16 - 400) / 2));
        QVERIFY(!viewer.hsbMap()->isHidden());
        QVERIFY(viewer.vsbMap()->isHidden());

        viewer.LoadMyPicture("large.jpg");
        QTest::keyClick(viewer.picMap(), Qt::Key_Down);
        // The resize lays the map out again and scrolls back to 0. The vertical Max becomes 1500 -
        // (560 - 16) = 956, and the grip moves to the new corner at (746, 545).
        w->resize(760, 560);
        QTRY_COMPARE(w->size(), QSize(760, 560));
        QCOMPARE(int(viewer.vsbMap()->Value()), 0);
        QCOMPARE(viewer.picMap()->pos(), QPoint(0, 0));
        QCOMPARE(int(viewer.vsbMap()->Max()), 1500 - (560 - 16));
        QCOMPARE(viewer.picSizeGrip()->geometry(), QRect(760 - 14, 560 - 15, 14, 15));
        viewer.Unload();
    }
};

// The tests need real windows, so QTEST_MAIN creates a full QApplication.
QTEST_MAIN(TestMapWindow)
#include "test_map_window.moc"
