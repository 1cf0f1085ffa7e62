/*
 * Unit-tests the map viewer's window-free pieces: the table of nine maps and their picture files,
 * the layout ArrangeView computes from a client size, a map size, the maximised state and a
 * previous layout, and the scroll-value helpers behind page keys and dragging. Each `_data` slot
 * lists rows whose expected numbers follow from the client area, bars 16 pixels thick and a page
 * step of the client length less 20, and the matching test slot fetches one row and compares it
 * field by field. The comments below trace how several of these numbers are reached.
 */
#include "map_viewer/map_table.h"
#include "map_viewer/view_layout.h"

#include <QtTest>

// QtTest runs the private slots in declaration order, and each `_data` slot feeds the test slot of
// the same name once per row.
class TestMapCore : public QObject {
    Q_OBJECT
private slots:
    // Entry i holds number i + 1, so table.at(2) is map 3 and table.at(8) is map 9; picture file
    // names depend only on the number.
    void mapTableRowsAndFiles() {
        const QVector<MapEntry> &table = MapTable();
        QCOMPARE(table.size(), 9);
        for (int i = 0; i < table.size(); ++i) {
            const MapEntry &e = table.at(i);
            QCOMPARE(e.number, i + 1);
            // The digit is the access key and the title is the window's caption.
            QCOMPARE(e.menuCaption, "&" + QString::number(e.number) + " " + e.title);
            QVERIFY(e.menuItem.startsWith("mnuOptionsMap"));
        }
        QCOMPARE(table.at(2).title, QString("The Twelve Tribes of Israel"));
        QCOMPARE(table.at(0).menuItem, QString("mnuOptionsMapOne"));
        QCOMPARE(table.at(8).menuItem, QString("mnuOptionsMapNine"));
        QCOMPARE(table.at(8).menuCaption, QString("&9 The Missionary Journeys of Paul"));
        QCOMPARE(MapPictureFile(1), QString("map1.jpg"));
        QCOMPARE(MapPictureFile(9), QString("map9.jpg"));
    }

    // With no bar the viewport is one pixel larger than the client, 801 x 601 for 800 x 600. Each
    // shown bar takes 16 off its axis, and the page step is the client length less 20, never below
    // 1.
    void arrangeView_data() {
        QTest::addColumn<QSize>("client");
        QTest::addColumn<QSize>("map");
        QTest::addColumn<bool>("maximised");
        QTest::addColumn<QRect>("viewport");
        QTest::addColumn<QPoint>("mapOffset");
        // visible, left, top, length, max, page step
        QTest::addColumn<QList<int>>("hbar");
        QTest::addColumn<QList<int>>("vbar");
        QTest::addColumn<bool>("gripVisible");
        QTest::addColumn<QPoint>("gripPos");

        // A hidden bar keeps the initial layout's length, and a hidden grip keeps its initial
        // position, so those values are read here instead of written out.
        const MapViewLayout initial = InitialMapViewLayout();
        const int iw = initial.hbar.width;
        const int ih = initial.vbar.height;
        const QPoint ig = initial.gripPos;

        // The map is centred in the whole client: (800 - 500) / 2 = 150 and (600 - 400) / 2 = 100.
        QTest::newRow("fits: centred, no bar")
            << QSize(800, 600) << QSize(500, 400) << true << QRect(0, 0, 801, 601) << QPoint(150, 100)
            << QList<int>{0, 0, 584, iw, 0, 780} << QList<int>{0, 784, 0, ih, 0, 580} << false << ig;
        // The map is 2000 x 1500 against the 784 x 584 left beside the bars, which gives maxima of
        // 2000 - 784 = 1216 and 1500 - 584 = 916. The grip sits at (786, 585), in the corner the
        // bars leave.
        QTest::newRow("both bars, restored")
            << QSize(800, 600) << QSize(2000, 1500) << false << QRect(0, 0, 785, 585) << QPoint(0, 0)
            << QList<int>{1, 0, 584, 786, 1216, 780} << QList<int>{1, 784, 0, 584, 916, 580} << true
            << QPoint(786, 585);
        // The geometry is the same as in the restored row; only the grip's visibility differs, and
        // its position is still computed.
        QTest::newRow("both bars, maximised: no grip")
            << QSize(800, 600) << QSize(2000, 1500) << true << QRect(0, 0, 785, 585) << QPoint(0, 0)
            << QList<int>{1, 0, 584, 786, 1216, 780} << QList<int>{1, 784, 0, 584, 916, 580} << false
            << QPoint(786, 585);
        // Only the width exceeds 784, so the map is centred vertically in the 584 left above the
        // bar: (584 - 400) / 2 = 92. The maximum is 1000 - 800 = 200.
        QTest::newRow("wide map: horizontal bar only")
            << QSize(800, 600) << QSize(1000, 400) << true << QRect(0, 0, 801, 585) << QPoint(0, 92)
            << QList<int>{1, 0, 584, 799, 200, 780} << QList<int>{0, 784, 0, ih, 0, 580} << false << ig;
        // A height of 590 exceeds the 584 left under a horizontal bar, so the vertical bar shows,
        // but its maximum is taken against the full 600: 590 - 600 = -10. Horizontally the map is
        // centred in 784: (784 - 500) / 2 = 142.
        QTest::newRow("tall by 6: vertical bar with Max below Min")
            << QSize(800, 600) << QSize(500, 590) << true << QRect(0, 0, 785, 601) << QPoint(142, 0)
            << QList<int>{0, 0, 584, iw, 0, 780} << QList<int>{1, 784, 0, 599, -10, 580} << false << ig;
        // A map equal to the space beside the bars shows no bar and is centred in the full client:
        // (800 - 784) / 2 = 8.
        QTest::newRow("exactly fits the full client")
            << QSize(800, 600) << QSize(784, 584) << true << QRect(0, 0, 801, 601) << QPoint(8, 8)
            << QList<int>{0, 0, 584, iw, 0, 780} << QList<int>{0, 784, 0, ih, 0, 580} << false << ig;
        // 20 - 20 gives a page step of 0, which is raised to 1; the vertical bar's left edge is 20
        // - 16 = 4.
        QTest::newRow("narrow client: page step 1")
            << QSize(20, 600) << QSize(4, 10) << true << QRect(0, 0, 21, 601) << QPoint(8, 295)
            << QList<int>{0, 0, 584, iw, 0, 1} << QList<int>{0, 4, 0, ih, 0, 580} << false << ig;
        QTest::newRow("low client: page step 1")
            << QSize(800, 20) << QSize(10, 4) << true << QRect(0, 0, 801, 21) << QPoint(395, 8)
            << QList<int>{0, 0, 4, iw, 0, 780} << QList<int>{0, 784, 0, ih, 0, 1} << false << ig;
        // 21 - 20 is already 1; the bars' edges sit at 21 - 16 = 5, and the 1 x 1 map is centred
        // at 20 / 2 = 10.
        QTest::newRow("21 pixels still has a page step of 1")
            << QSize(21, 21) << QSize(1, 1) << true << QRect(0, 0, 22, 22) << QPoint(10, 10)
            << QList<int>{0, 0, 5, iw, 0, 1} << QList<int>{0, 5, 0, ih, 0, 1} << false << ig;
        // Both bars shown but no height for a viewport beside them: the bars keep their
        // lengths and maxima, and the map is centred over the whole client area.
        QTest::newRow("client not above a bar's thickness")
            << QSize(800, 16) << QSize(2000, 1500) << false << QRect(0, 0, 801, 17) << QPoint(-600, -742)
            << QList<int>{1, 0, 0, iw, 0, 780} << QList<int>{1, 784, 0, ih, 0, 1} << false << ig;
        // 299 / 2 = 149.5 rounds to 150 and 203 / 2 = 101.5 rounds to 102, so a half goes to the
        // even neighbour.
        QTest::newRow("half pixel centring goes to even")
            << QSize(800, 600) << QSize(501, 397) << true << QRect(0, 0, 801, 601) << QPoint(150, 102)
            << QList<int>{0, 0, 584, iw, 0, 780} << QList<int>{0, 784, 0, ih, 0, 580} << false << ig;
    }

    void arrangeView() {
        QFETCH(QSize, client);
        QFETCH(QSize, map);
        QFETCH(bool, maximised);
        QFETCH(QRect, viewport);
        QFETCH(QPoint, mapOffset);
        QFETCH(QList<int>, hbar);
        QFETCH(QList<int>, vbar);
        QFETCH(bool, gripVisible);
        QFETCH(QPoint, gripPos);

        // The previous layout is scrolled to 300 and 200 so the test shows that ArrangeView resets
        // both values instead of carrying them over.
        MapViewLayout previous = InitialMapViewLayout();
        previous.hbar.value = 300;
        previous.vbar.value = 200;
        const MapViewLayout l = ArrangeView(client, map, maximised, previous);

        QCOMPARE(l.viewport, viewport);
        QCOMPARE(l.mapOffset, mapOffset);
        // Each bar's six checked fields are packed in the same order as the data columns, so one
        // comparison reports the whole bar.
        QCOMPARE(QList<int>(
                     {l.hbar.visible, l.hbar.left, l.hbar.top, l.hbar.width, l.hbar.max, l.hbar.largeChange}),
                 hbar);
        QCOMPARE(QList<int>({l.vbar.visible, l.vbar.left, l.vbar.top, l.vbar.height, l.vbar.max,
                             l.vbar.largeChange}),
                 vbar);
        // The bar thickness stays fixed whatever the client or map size.
        QCOMPARE(l.hbar.height, MapBarThickness);
        QCOMPARE(l.vbar.width, MapBarThickness);
        // Every layout scrolls back to the top-left corner.
        QCOMPARE(l.hbar.value, qint16(0));
        QCOMPARE(l.vbar.value, qint16(0));
        QCOMPARE(l.gripVisible, gripVisible);
        QCOMPARE(l.gripPos, gripPos);
    }

    // 50000 - 784 and 40000 - 584 do not fit in qint16, so the maxima saturate at 32767 instead of
    // wrapping.
    void hugeMapMaximaStayInRange() {
        const MapViewLayout l =
            ArrangeView(QSize(800, 600), QSize(50000, 40000), false, InitialMapViewLayout());
        QCOMPARE(l.hbar.max, qint16(32767));
        QCOMPARE(l.vbar.max, qint16(32767));
    }

    // Forward rows expect value + page limited to Max, and backward rows expect value - page
    // limited to Min 0. With Max -10 below Min, forward lands on -10 and back lands on 0. 32000 +
    // 32000 would wrap in qint16, but the expected result stops at 32767.
    void pageKeys_data() {
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("max");
        QTest::addColumn<int>("page");
        QTest::addColumn<bool>("forward");
        QTest::addColumn<int>("expected");
        QTest::newRow("down clamps at Max") << 900 << 916 << 580 << true << 916;
        QTest::newRow("down at Max stays") << 916 << 916 << 580 << true << 916;
        QTest::newRow("down by a page") << 0 << 916 << 580 << true << 580;
        QTest::newRow("up clamps at Min") << 300 << 916 << 580 << false << 0;
        QTest::newRow("up by a page") << 900 << 916 << 580 << false << 320;
        QTest::newRow("down with Max below Min") << 0 << -10 << 580 << true << -10;
        QTest::newRow("up with Max below Min") << -10 << -10 << 580 << false << 0;
        QTest::newRow("down past 16 bits") << 32000 << 32767 << 32000 << true << 32767;
        QTest::newRow("up past 16 bits") << 10 << 32767 << 32767 << false << 0;
    }

    // Forward rows pass Max and backward rows pass Min 0, so each row exercises only the bound it
    // can reach.
    void pageKeys() {
        QFETCH(int, value);
        QFETCH(int, max);
        QFETCH(int, page);
        QFETCH(bool, forward);
        QFETCH(int, expected);
        const qint16 got = forward ? PageForwardValue(qint16(value), qint16(max), qint16(page))
                                   : PageBackValue(qint16(value), qint16(0), qint16(page));
        QCOMPARE(int(got), expected);
    }

    // The expected value is value + distance, with halves rounded to even (2.5 to 2, 3.5 to 4),
    // kept between Min 0 and Max. When Max is -10 the allowed range is -10 to 0, so -5 stays -5.
    void dragStep_data() {
        QTest::addColumn<int>("value");
        QTest::addColumn<double>("distance");
        QTest::addColumn<int>("max");
        QTest::addColumn<int>("expected");
        QTest::newRow("follows the pointer") << 0 << 20.0 << 916 << 20;
        QTest::newRow("back towards the start") << 100 << -30.0 << 916 << 70;
        QTest::newRow("stops at Min") << 10 << -30.0 << 916 << 0;
        QTest::newRow("stops at Max") << 900 << 50.0 << 916 << 916;
        QTest::newRow("half to even, down") << 0 << 2.5 << 916 << 2;
        QTest::newRow("half to even, up") << 0 << 3.5 << 916 << 4;
        // 32000 + 10000 exceeds qint16 and stops at Max 32767.
        QTest::newRow("past 16 bits") << 32000 << 10000.0 << 32767 << 32767;
        // A bar whose range runs from 0 down to -10 follows the pointer inside that range
        // instead of jumping to its end.
        QTest::newRow("Max below Min, dragged down") << 0 << -5.0 << -10 << -5;
        QTest::newRow("Max below Min, dragged back up") << -5 << 5.0 << -10 << 0;
        QTest::newRow("Max below Min, stops at Max") << -5 << -50.0 << -10 << -10;
    }

    void dragStep() {
        QFETCH(int, value);
        QFETCH(double, distance);
        QFETCH(int, max);
        QFETCH(int, expected);
        QCOMPARE(int(DragStepValue(qint16(value), distance, qint16(0), qint16(max))), expected);
    }
};

// The layout code needs no widgets, so a core application without a GUI is enough.
QTEST_GUILESS_MAIN(TestMapCore)
#include "test_map_core.moc"
