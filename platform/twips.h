#pragma once

#include <QRect>

// Layout units. A twip is 1/1440 inch, so at the 96 dpi that Qt reports offscreen and under X11 a
// pixel is 15 twips. The windows' figures are whole twips and their layout passes compute in
// twips; this file is the one place where twips become pixels and pixels twips.
namespace platform {

// A control's place in twips, as the windows' layout passes compute it. The passes use 32-bit
// floats so that they give the same figures in every build and on every machine.
struct TwipRect {
    float Left = 0;
    float Top = 0;
    float Width = 0;
    float Height = 0;
};

enum class WindowState { Normal, Minimised, Maximised };

// A coordinate or a length that has no neighbour to meet, to the nearest whole pixel.
int TwipsToPixels(double twips, double dpi = 96.0);
// The same without rounding, where Qt takes a fraction of a pixel (a paragraph's margins).
double TwipsToPixelsF(double twips, double dpi = 96.0);
// The fewest whole pixels that cover the twips: for a minimum size, which rounding down would
// leave below its figure.
int TwipsToPixelsAtLeast(double twips, double dpi = 96.0);
// A control's place in pixels. Its edges are rounded, not its size, so that controls that meet
// in twips meet in pixels: rounding a width alone can overlap a neighbour by a pixel or leave a gap.
QRect ToPixels(const TwipRect &r);
double PixelsToTwips(int pixels, double dpi = 96.0);

} // namespace platform
