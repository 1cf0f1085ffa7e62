#pragma once

#include "panel/panelcolors.h"

#include <QChar>
#include <QString>
#include <QtGlobal>

// The routines that the workbook, the catalogue and the start window share.
namespace Module1 {

// True exactly for the 26 characters "a" to "z" (binary comparison: no accented letters).
inline bool IsLowerLetter(QChar c) {
    return c >= QLatin1Char('a') && c <= QLatin1Char('z');
}
// The same test on the first character of a text; an empty text is no letter.
bool IsLowerLetter(const QString &character);

// True when a file exists at the path; a folder of that name, or nothing, gives false.
bool FileExists(const QString &path);

// The pale blue (0x00BBGGRR: red 239, green 244, blue 252) behind the workbook's text boxes and
// trees and the catalogue's tree and nodes: a panel's own lower colour, so that what lies on a
// panel blends into it.
constexpr quint32 PanelColour = panel::DefaultBackLightColor;

} // namespace Module1
