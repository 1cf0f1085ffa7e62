#pragma once

#include <QColor>
#include <QtGlobal>

namespace platform {

// Colours are stored as 0x00BBGGRR. A value with the top bit set names a system colour
// (its low byte is the system colour index), translated through the current palette.
QColor TranslateColor(quint32 value);
// The stored form of a plain colour.
quint32 ToColorRef(const QColor &c);

} // namespace platform
