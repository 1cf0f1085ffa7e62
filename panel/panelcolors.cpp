/*
 * Holds the theme preset table and the colour arithmetic the panel paints with. ClassifyColor
 * judges a stored colour by its top byte. The channel helpers split a translated 0x00BBGGRR value.
 * GradientRows steps each channel in floats from the first colour towards the second and packs one
 * colour per row.
 */
#include "panelcolors.h"

#include "platform/numbers.h"

#include <QtGlobal>
#include <array>

namespace panel {

namespace {

// Rows are indexed by Theme value; row 0 is built from the default constants, so theme 0 restores
// the defaults.
constexpr std::array<ThemeColors, ThemePresetCount> Presets = {{
    {DefaultHeaderLightColor, DefaultHeaderDarkColor, DefaultBackLightColor, DefaultBackDarkColor,
     DefaultBorderColor, DefaultTextColor},
    {0xECDCD3, 0xDABAA8, 0xF8F2EF, 0xF1E5DD, 0xD6B4A0, 0x4B2A17},
    {0xD8E5C8, 0xB1CB92, 0xF1F5EB, 0xE1EBD5, 0xAAC688, 0x213B00},
    {0xE0EAE8, 0xC2D6D1, 0xF4F8F7, 0xE7EFED, 0xBCD3CD, 0x324741},
    {0xF1E3C8, 0xE4C992, 0xFAF5EB, 0xF5EAD5, 0xE2C488, 0x553900},
    {0xDAF2E3, 0xB5E5C8, 0xF1FAF5, 0xE3F5EA, 0xAEE3C3, 0x245738},
    {0xD2E2FD, 0xA7C6FA, 0xEFF5FE, 0xDDE9FD, 0x9FC0FA, 0x16366D},
    {0xE3E3D6, 0xC9C9AE, 0xF5F5F0, 0xEAEAE0, 0xC4C4A6, 0x39391D},
    {0xEAD7DF, 0xD5B0BF, 0xF7F1F3, 0xEFE1E6, 0xD1A9B9, 0x46202F},
    {0xD6D2FB, 0xAEA6F8, 0xF0EFFE, 0xE0DDFC, 0xA79EF7, 0x1D156A},
    {0xECEAE9, 0xD9D6D3, 0xF8F7F7, 0xF1EFEE, 0xD6D2CF, 0x4A4744},
    {0xE4FAFC, 0xB9EEF4, 0xEEFCFD, 0xDCF7FA, 0x95E1EA, 0x66D5E1},
}};

// The highest system colour index: 30, the menu bar.
constexpr quint32 LastSystemColorIndex = 30;

int channelOf(float value) {
    // A running value drifts by float error only, but a channel must stay a byte.
    return qBound(0, int(platform::RoundHalfEven(double(value))), 255);
}

} // namespace

const ThemeColors &ThemePreset(int row) {
    Q_ASSERT(row >= 0 && row < ThemePresetCount);
    // The clamp keeps an out-of-range row inside the array when Q_ASSERT is compiled out: -1 gives
    // row 0, 12 gives row 11.
    return Presets[std::size_t(qBound(0, row, ThemePresetCount - 1))];
}

bool ThemeApplies(qint32 theme) {
    // The unsigned cast turns any negative theme into a value above 11, so one comparison rejects
    // both ends.
    return quint32(theme) < quint32(ThemePresetCount);
}

ColorKind ClassifyColor(quint32 colour) {
    switch (colour >> 24) {
    case 0x00:
    case 0x02:
        return ColorKind::Rgb;
    case 0x80:
        // The low 24 bits are the system index: 0x8000001E (30) is System, 0x8000001F is Invalid.
        return (colour & 0x00FFFFFFu) <= LastSystemColorIndex ? ColorKind::System : ColorKind::Invalid;
    default:
        return ColorKind::Invalid;
    }
}

qint16 RedOf(qint32 c) {
    return qint16(c % 256);
}
qint16 GreenOf(qint32 c) {
    return qint16((c & 0xFF00) / 256);
}
qint16 BlueOf(qint32 c) {
    return qint16((c & 0xFF0000) / 65536);
}

QVector<quint32> GradientRows(qint32 a, qint32 b, float divisor, int rowCount) {
    QVector<quint32> rows;
    // A rowCount of zero or less also gives an empty result.
    if (a == -1 || b == -1 || divisor == 0.0f || rowCount <= 0)
        return rows;
    // Each step is the decrease per row, so after divisor rows the running value meets b; for
    // example, red 255 towards 215 over 22 rows drops about 1.818 per row.
    const float stepR = float(RedOf(a) - RedOf(b)) / divisor;
    const float stepG = float(GreenOf(a) - GreenOf(b)) / divisor;
    const float stepB = float(BlueOf(a) - BlueOf(b)) / divisor;
    float r = RedOf(a);
    float g = GreenOf(a);
    float bl = BlueOf(a);
    rows.reserve(rowCount);
    for (int i = 0; i < rowCount; ++i) {
        // Packed back in 0x00BBGGRR order, red in the lowest byte.
        rows.append(quint32(channelOf(r)) | (quint32(channelOf(g)) << 8) | (quint32(channelOf(bl)) << 16));
        r -= stepR;
        g -= stepG;
        bl -= stepB;
    }
    return rows;
}

} // namespace panel
