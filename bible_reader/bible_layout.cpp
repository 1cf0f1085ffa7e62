/*
 * Places the Bible reader window's controls in twips from the form's inner size, the status bar's
 * height and the version list's size, and returns no layout for a minimised window. A width unit u
 * sets the three lower panels side by side: index 0.65u, scripture 2u, and notes whatever width is
 * left. Each panel's Left is read from the panel before it, so the order of steps matters.
 * nonNegative turns any negative size into 0 in a window too small for its margins.
 */
#include "bible_layout.h"

#include "platform/numbers.h"

#include <algorithm>
#include <cstdint>

namespace {

float nonNegative(float v) {
    return std::max(v, 0.0f);
}

} // namespace

std::optional<BibleLayout> Form_Resize(const BibleLayoutInput &in) {
    if (in.Minimised)
        return std::nullopt;

    const float W = in.ScaleWidth;
    const float H = in.ScaleHeight;
    const float S = in.StatusBarHeight;
    BibleLayout l;

    // The unit is a whole number of twips, rounded halves to even as every whole number is; a
    // window too narrow for the margins gives a unit of 0 instead of negative panels, and a window
    // wider than the 16-bit range keeps its proportions rather than failing.
    const float quotient = (W - 360.0f) / 4.0f;
    const double rounded = platform::RoundHalfEven(static_cast<double>(quotient));
    // With a width of 8000, (8000 - 360) / 4 = 1910 is u. A width of 362 gives 0.5, rounded to 0,
    // and 366 gives 1.5, rounded to 2.
    const std::int32_t u = rounded <= 0 ? 0 : static_cast<std::int32_t>(std::min(rounded, 1.0e9));
    l.WidthUnit = u;

    l.pnlNavigation = {90, 90, nonNegative(W - 180), 820};

    l.cboVersion = {90, 420, in.VersionListWidth, in.VersionListHeight};
    l.txtVerse = {l.cboVersion.Left + l.cboVersion.Width + 90, l.cboVersion.Top, BibleDesign::VerseBoxWidth,
                  l.cboVersion.Height};
    l.cmdOkay = {l.txtVerse.Left + l.txtVerse.Width + 30, l.txtVerse.Top, BibleDesign::FindWidth,
                 l.txtVerse.Height};
    l.cmdNext = {l.pnlNavigation.Width - BibleDesign::NextWidth - 90, l.cmdOkay.Top, BibleDesign::NextWidth,
                 l.cmdOkay.Height};
    l.cmdPrev = {l.cmdNext.Left - BibleDesign::PrevWidth - 90, l.cmdOkay.Top, BibleDesign::PrevWidth,
                 l.cmdOkay.Height};

    // The lower panels start 180 below the 820-high navigation strip. A height of 6000 with a 300
    // status bar gives 6000 - 300 - 270 - 820 = 4610.
    const float lowerHeight = nonNegative((H - S - 270) - l.pnlNavigation.Height);
    l.pnlIndex = {90, l.pnlNavigation.Height + 180, static_cast<float>(static_cast<double>(u) * 0.65),
                  lowerHeight};
    l.tvwIndex = {90, 450, nonNegative(l.pnlIndex.Width - 180), nonNegative(l.pnlIndex.Height - 360 - 180)};

    l.pnlScripture = {l.pnlIndex.Left + l.pnlIndex.Width + 90, l.pnlIndex.Top, static_cast<float>(2 * u),
                      l.pnlIndex.Height};
    l.webPage = {90, 450, nonNegative(l.pnlScripture.Width - 180),
                 nonNegative(l.pnlScripture.Height - 360 - 180)};

    l.pnlNotes.Left = l.pnlScripture.Left + l.pnlScripture.Width + 90;
    l.pnlNotes.Top = l.pnlIndex.Top;
    l.pnlNotes.Height = l.pnlIndex.Height;
    // With W = 8000 and u = 1910, the index is 1241.5 wide, scripture starts at 1421.5 and notes
    // at 5331.5, leaving the notes 8000 - 90 - 5331.5 = 2578.5.
    l.pnlNotes.Width = nonNegative((W - 90) - l.pnlNotes.Left);
    l.txtNotes = {90, 450, nonNegative(l.pnlNotes.Width - 180), nonNegative(l.pnlNotes.Height - 360 - 180)};
    l.cmdPrint = {l.txtNotes.Left + l.txtNotes.Width - BibleDesign::PrintWidth - 50,
                  l.txtNotes.Top - 140 - BibleDesign::PrintHeight, BibleDesign::PrintWidth,
                  BibleDesign::PrintHeight};

    // The progress bar's top is 70 below H - S, and it is 1500 in from the left with 300 kept free
    // on the right.
    l.prgPage = {1500, H - S + 70, nonNegative(W - 1500 - 300), BibleDesign::ProgressHeight};
    return l;
}
