#pragma once

#include <QVector>
#include <QtGlobal>

// Colour arithmetic of the themed panel. Colours are 0x00BBGGRR; a value with the top bit set
// names a system colour, which only the window layer can turn into RGB.
namespace panel {

constexpr quint32 DefaultHeaderLightColor = 0x00F7E0D3;
constexpr quint32 DefaultHeaderDarkColor = 0x00EDC5A7;
constexpr quint32 DefaultBackLightColor = 0x00FCF4EF;
constexpr quint32 DefaultBackDarkColor = 0x00FAE8DC;
constexpr quint32 DefaultBorderColor = 0x00DCC1AD;
constexpr quint32 DefaultTextColor = 0x007B2D02;

// The six colours a theme sets.
struct ThemeColors {
    quint32 HeaderLightColor;
    quint32 HeaderDarkColor;
    quint32 BackLightColor;
    quint32 BackDarkColor;
    quint32 BorderColor;
    quint32 TextColor;
};

constexpr int ThemePresetCount = 12;
// Row 0 to 11 of the preset table; row 0 holds the default colours.
const ThemeColors &ThemePreset(int row);
// Whether a Theme value names a preset row: taken as unsigned, 0 to 11.
bool ThemeApplies(qint32 theme);

enum class ColorKind { Rgb, System, Invalid };
// How a stored colour is turned into RGB when drawn: plain (high byte 0x00, or 0x02 for a
// palette-relative RGB), a system colour (top bit, index 0 to 30) or not at all.
ColorKind ClassifyColor(quint32 colour);

// Channels of a translated colour 0 to 0x00FFFFFF.
qint16 RedOf(qint32 c);
qint16 GreenOf(qint32 c);
qint16 BlueOf(qint32 c);

// The colour of each row of a vertical gradient from translated colour a (first row) towards b,
// reaching b after `divisor` rows; rowCount rows are produced. The steps and the running channel
// values are 32-bit floats, each row rounded halves-to-even, exactly as the panel paints them.
// Empty when a or b is -1 (a colour that could not be translated) or the divisor is zero.
QVector<quint32> GradientRows(qint32 a, qint32 b, float divisor, int rowCount);

} // namespace panel
