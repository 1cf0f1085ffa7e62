#pragma once

#include "platform/twips.h"

#include <optional>

// The reader window's layout in twips, free of widgets so that the arithmetic can be checked
// against known sizes. The window converts the result to pixels.

using platform::TwipRect;

// What the layout reads from the window: its client area, the status bar's height, the height
// the version list takes from its font and whether the window is minimised.
struct BibleLayoutInput {
    float ScaleWidth = 0;
    float ScaleHeight = 0;
    float StatusBarHeight = 375;
    float VersionListHeight = 315;
    float VersionListWidth = 2175; // the design's; more when the list's entries need it
    bool Minimised = false;
};

// Every control the layout moves. Controls inside a panel are relative to that panel.
struct BibleLayout {
    int WidthUnit = 0; // u: the width unit of the three lower panels
    TwipRect pnlNavigation;
    TwipRect cboVersion;
    TwipRect txtVerse;
    TwipRect cmdOkay;
    TwipRect cmdPrev;
    TwipRect cmdNext;
    TwipRect pnlIndex;
    TwipRect tvwIndex;
    TwipRect pnlScripture;
    TwipRect webPage;
    TwipRect pnlNotes;
    TwipRect txtNotes;
    TwipRect cmdPrint;
    TwipRect prgPage;
};

// Design sizes that the layout keeps.
namespace BibleDesign {
constexpr float VersionListWidth = 2175;
constexpr float VerseBoxWidth = 1695;
constexpr float FindWidth = 1095;
constexpr float PrevWidth = 1455;
constexpr float NextWidth = 1215;
constexpr float PrintWidth = 615;
constexpr float PrintHeight = 255;
constexpr float ProgressHeight = 255;
// The restored window's client area.
constexpr float RestoredWidth = 8925;
constexpr float RestoredHeight = 8100;
} // namespace BibleDesign

// Nothing while the window is minimised. A client area too small or too wide for the design
// still gives a layout: sizes never go below zero and very wide windows keep their proportions.
std::optional<BibleLayout> Form_Resize(const BibleLayoutInput &in);
