#pragma once

#include "platform/twips.h"

#include <QColor>
#include <QRect>
#include <QtGlobal>

namespace platform {

// Colours are stored as 0x00BBGGRR. A value with the top bit set names a system colour
// (its low byte is the system colour index), translated through the current palette.
QColor TranslateColor(quint32 value);
// The stored form of a plain colour.
quint32 ToColorRef(const QColor &c);

// Layout units: 1440 twips to the inch.
int TwipsToPixels(double twips, double dpi = 96.0);
// A control's place in pixels. Edges are rounded, not sizes, so that neighbours that meet in
// twips meet in pixels.
QRect ToPixels(const TwipRect &r);
double PixelsToTwips(int pixels, double dpi = 96.0);

} // namespace platform
