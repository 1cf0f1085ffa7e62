#include "platform/twips.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

constexpr double TwipsPerInch = 1440.0;

} // namespace

int TwipsToPixels(double twips, double dpi) {
    return int(std::lround(TwipsToPixelsF(twips, dpi)));
}

double TwipsToPixelsF(double twips, double dpi) {
    return twips * dpi / TwipsPerInch;
}

int TwipsToPixelsAtLeast(double twips, double dpi) {
    // A hair below a whole pixel is that pixel: float figures miss a whole number by a little.
    return int(std::ceil(TwipsToPixelsF(twips, dpi) - 1e-6));
}

QRect ToPixels(const TwipRect &r) {
    const int x = TwipsToPixels(r.Left), y = TwipsToPixels(r.Top);
    return QRect(x, y, std::max(0, TwipsToPixels(r.Left + r.Width) - x),
                 std::max(0, TwipsToPixels(r.Top + r.Height) - y));
}

double PixelsToTwips(int pixels, double dpi) {
    return pixels * TwipsPerInch / dpi;
}

} // namespace platform
