#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QtGlobal>

// The map window's arrangement, in pixels of its client area. Kept free of widgets so that the
// layout rules can be checked without a window.

// Thickness of both scroll bars.
constexpr int MapBarThickness = 16;
// Size of the size-grip picture.
constexpr int MapGripWidth = 14;
constexpr int MapGripHeight = 15;
// Distance moved by a click on a bar's arrow.
constexpr qint16 MapBarSmallChange = 20;

// One scroll bar as the layout leaves it. Values follow the bar's own rules: 16-bit, Min 0, and
// Max may lie below Min (the range then runs from Min down to Max).
struct MapBarLayout {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool visible = false;
    qint16 max = 0;
    qint16 largeChange = 200;
    qint16 value = 0;
};

struct MapViewLayout {
    QRect viewport;   // picViewport, including its one-pixel growth to the right and bottom
    QPoint mapOffset; // picMap's left and top inside the viewport
    MapBarLayout hbar;
    MapBarLayout vbar;
    QPoint gripPos;
    bool gripVisible = false;
};

// The layout before any picture has been laid out: the bars at the places and lengths they
// have in the restored window.
MapViewLayout InitialMapViewLayout();

// Lays out the viewport, the bars, the grip and the map for a client area and a map size.
// Every layout scrolls back to the top-left corner. What a case leaves unchanged (the lengths
// and maxima of bars it does not size, the grip's place) is taken from `previous`.
MapViewLayout ArrangeView(QSize client, QSize map, bool maximised, const MapViewLayout &previous);

// An arrow key's page step on one bar: back towards Min or forward towards Max, never past
// either. The sum is formed in full width before it is compared.
qint16 PageBackValue(qint16 value, qint16 min, qint16 largeChange);
qint16 PageForwardValue(qint16 value, qint16 max, qint16 largeChange);

// One drag step on one bar: the value moved by the distance the grabbed point has left the
// pointer, rounded halves to even and kept inside the bar's range.
qint16 DragStepValue(qint16 value, double distance, qint16 min, qint16 max);
