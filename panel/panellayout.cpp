/*
 * Runs the panel's layout pass into a PanelLayout that keeps its sizes between passes, and derives
 * from it the header and body gradient spans the paint code fills.
 */
#include "panellayout.h"

#include "platform/numbers.h"

namespace panel {

bool RunLayoutPass(PanelLayout &layout, int width, int height, int labelHeight) {
    if (width == 0)
        return true;
    // Set before any size check, so even a failing pass centres the caption: a 13-pixel label
    // gives (23-13)/2 = 5.
    layout.labelTop = int(platform::RoundHalfEven((HeaderHeight - labelHeight) / 2.0));
    const int stripWidth = width - 2;
    if (stripWidth < 0)
        return false;
    layout.stripWidth = stripWidth;
    layout.bodyWidth = stripWidth;
    const int bodyHeight = height - (HeaderHeight + 2);
    if (bodyHeight < 0)
        return false;
    layout.bodyHeight = bodyHeight;
    return true;
}

GradientSpan HeaderSpan(const PanelLayout &layout) {
    return {float(HeaderHeight - 1), 0, HeaderHeight - 1, layout.stripWidth};
}

GradientSpan BodySpan(const PanelLayout &layout, qint32 style, int width, int height) {
    // Style 0 paints only below the header; any other style fills the whole surface.
    if (style == 0)
        return {float(layout.bodyHeight - 1), BodyTop, height - 2, layout.bodyWidth};
    return {float(height - 1), 0, height - 1, width};
}

} // namespace panel
