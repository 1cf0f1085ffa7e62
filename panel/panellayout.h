#pragma once

#include <QtGlobal>

// Geometry of the themed panel, in pixels of the panel's own surface.
namespace panel {

constexpr int HeaderLeft = 1;
constexpr int HeaderTop = 1;
constexpr int HeaderHeight = 23;
constexpr int CaptionLeft = 10;
constexpr int BodyTop = 24;

// The sizes the layout pass gives the header strip, the caption and the body placeholder. They
// start at the design sizes and keep the values of the last pass that got that far.
struct PanelLayout {
    int stripWidth = 161;
    int bodyWidth = 161;
    int bodyHeight = 102;
    int labelTop = 5;
};

// The layout pass for a panel of width x height with a caption labelHeight high. Returns false
// when it stopped at a negative size (narrower than 2 or lower than 25 pixels); the steps before
// the failing one keep their effect. A zero width changes nothing and succeeds.
bool RunLayoutPass(PanelLayout &layout, int width, int height, int labelHeight);

// Rows y0..y1 painted from x = 0 to x2, reaching the dark colour after `divisor` rows.
struct GradientSpan {
    float divisor;
    int y0;
    int y1;
    int x2;
    int rowCount() const { return y1 >= y0 ? y1 - y0 + 1 : 0; }
};

// The header gradient, in the strip's own coordinates.
GradientSpan HeaderSpan(const PanelLayout &layout);
// The body gradient on the panel's surface for a panel width x height.
GradientSpan BodySpan(const PanelLayout &layout, qint32 style, int width, int height);

} // namespace panel
