#pragma once

#include "platform/twips.h"

#include <optional>

// The workbook window's layout pass in twips, free of widgets so that its arithmetic can be
// checked against known window sizes. The window keeps the result and converts it to pixels.

namespace workbook {

using platform::TwipRect;
using platform::WindowState;

// Where every control of the workbook window stands. Controls inside a panel or inside the page
// picture box are relative to that container. It is both what a pass reads (two values are read
// before the pass sets them) and what it writes; DesignLayout() gives the values before any pass.
struct MainLayout {
    TwipRect pnlSupplementary; // "Supplementary Verses"
    TwipRect tvwSupplementary;
    TwipRect pnlMainTexts; // "Main Bible Texts"
    TwipRect tvwMainTexts;
    TwipRect pnlLesson; // the lesson panel
    TwipRect txtIntroduction;
    TwipRect picLoading; // the loading panel
    TwipRect prgLesson;
    TwipRect pnlScripture; // "Scripture Text"
    TwipRect txtScripture;
    TwipRect pnlQuestions; // "Study Questions"
    TwipRect picPage;
    TwipRect txtQuestion;
    TwipRect cmdPrev;
    TwipRect cmdNext;
    TwipRect txtAnswer;
    TwipRect ctlScrollbar;
    TwipRect imgAnswers;
    TwipRect lblPageTitle;
    TwipRect imgLogo;
    TwipRect lblStudy;
    // The split lines of the last pass (left and right column).
    float SL = 0;
    float SR = 0;
};

// The controls' places before any pass: the figures the window is built with, which the first
// pass reads.
MainLayout DesignLayout();

// What the pass reads from the window besides the controls.
struct MainLayoutInput {
    float Width = 0;  // outer width of the window
    float Height = 0; // outer height of the window
    WindowState State = WindowState::Normal;
    float ScreenHeight = 0;
    float StatusBarHeight = 300;
};

struct MainLayoutResult {
    MainLayout Layout;
    // The outer size the pass laid out, after the minimum size and the clipping to the screen.
    float Width = 0;
    float Height = 0;
    // True when the pass asks the window for that new size.
    bool WidthChanged = false;
    bool HeightChanged = false;
};

// The smallest outer size the pass allows.
constexpr float MinimumWidth = 11000;
constexpr float MinimumHeight = 8000;

// One layout pass over the controls as they stand in `current`: nothing while minimised.
std::optional<MainLayoutResult> Form_Resize(const MainLayoutInput &in, const MainLayout &current);

} // namespace workbook
