#include "view_layout.h"

#include "platform/numbers.h"

#include <algorithm>
#include <limits>

namespace {

// Bar values are 16-bit; a map more than 32767 pixels larger than the viewport can only be
// panned as far as that.
qint16 toBarRange(double value) {
    const double r = platform::RoundHalfEven(value);
    return static_cast<qint16>(std::clamp(r, static_cast<double>(std::numeric_limits<qint16>::min()),
                                          static_cast<double>(std::numeric_limits<qint16>::max())));
}

qint16 pageStep(int clientDimension) {
    if (clientDimension <= 20)
        return 1;
    return toBarRange(clientDimension - 20);
}

int centred(int room, int size) {
    // Half a pixel goes to the even neighbour, as every other rounding of the program.
    return static_cast<int>(platform::RoundHalfEven((room - size) / 2.0));
}

} // namespace

MapViewLayout InitialMapViewLayout() {
    // The restored window's client area is 573 x 509 pixels.
    const int w = 573;
    const int h = 509;
    MapViewLayout l;
    l.hbar = MapBarLayout{0, h - MapBarThickness, w - MapBarThickness + 2, MapBarThickness, false, 0, 200, 0};
    l.vbar = MapBarLayout{w - MapBarThickness, 0, MapBarThickness, h - MapBarThickness, false, 0, 200, 0};
    l.gripPos = QPoint(w - MapGripWidth, h - MapGripHeight);
    return l;
}

MapViewLayout ArrangeView(QSize client, QSize map, bool maximised, const MapViewLayout &previous) {
    const int W = client.width();
    const int H = client.height();
    const int BV = MapBarThickness;
    const int BH = MapBarThickness;
    const int MW = map.width();
    const int MH = map.height();

    MapViewLayout l = previous;
    l.gripVisible = false;

    l.hbar.largeChange = pageStep(W);
    l.vbar.largeChange = pageStep(H);
    l.vbar.value = 0;
    l.hbar.value = 0;

    l.vbar.top = 0;
    l.hbar.left = 0;
    l.vbar.left = W - BV;
    l.hbar.top = H - BH;
    l.vbar.width = BV;
    l.hbar.height = BH;

    // Each test takes off the other bar's thickness whether or not that bar will be shown.
    l.vbar.visible = H - BH < MH;
    l.hbar.visible = W - BV < MW;

    int viewH = H;
    int viewW = W;
    if (l.vbar.visible && l.hbar.visible && H > BH) {
        viewH = H - BH;
        viewW = W - BV;
        l.vbar.max = toBarRange(MH - viewH);
        l.hbar.max = toBarRange(MW - viewW);
        l.vbar.height = H - BH;
        l.hbar.width = W - BV + 2;
        l.mapOffset = QPoint(0, 0);
        l.gripPos = QPoint(W - MapGripWidth, H - MapGripHeight);
        l.gripVisible = !maximised;
    } else if (l.hbar.visible && !l.vbar.visible) {
        viewH = H - BH;
        l.hbar.max = toBarRange(MW - W);
        l.hbar.width = W - 1;
        l.mapOffset = QPoint(0, centred(viewH, MH));
    } else if (l.vbar.visible && !l.hbar.visible) {
        viewW = W - BV;
        l.vbar.max = toBarRange(MH - H);
        l.vbar.height = H - 1;
        l.mapOffset = QPoint(centred(viewW, MW), 0);
    } else {
        l.mapOffset = QPoint(centred(W, MW), centred(H, MH));
    }

    // The viewport reaches one pixel beyond its area, onto the first pixel of a shown bar.
    l.viewport = QRect(0, 0, viewW + 1, viewH + 1);
    return l;
}

qint16 PageBackValue(qint16 value, qint16 min, qint16 largeChange) {
    const int n = int(value) - int(largeChange);
    return n < min ? min : static_cast<qint16>(n);
}

qint16 PageForwardValue(qint16 value, qint16 max, qint16 largeChange) {
    const int n = int(value) + int(largeChange);
    return n > max ? max : static_cast<qint16>(n);
}

qint16 DragStepValue(qint16 value, double distance, qint16 min, qint16 max) {
    // A bar whose Max lies below its Min runs from Min down to Max; the step stays between the
    // two ends either way, so the grabbed point keeps following the pointer.
    const double lo = std::min(min, max);
    const double hi = std::max(min, max);
    const double n = platform::RoundHalfEven(double(value) + distance);
    return static_cast<qint16>(std::clamp(n, lo, hi));
}
