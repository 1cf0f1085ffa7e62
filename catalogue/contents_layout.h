#pragma once

#include "platform/twips.h"

#include <optional>

// The catalogue window's layout pass in twips, free of widgets so that its arithmetic can be
// checked against known window sizes. The window keeps the result and converts it to pixels.

namespace catalogue {

using platform::TwipRect;
using platform::WindowState;

// Where the controls of the catalogue window stand. The tree and the description pane are
// relative to the panel pnlStudies, the panel and the logo to the client area.
struct ContentsLayout {
    TwipRect pnlStudies;
    TwipRect tvwStudies;
    TwipRect lblBack;
    TwipRect picEmblem;
    TwipRect lblStudy;
    TwipRect txtDesc;
    TwipRect imgLogo; // the logo
};

// The controls' places before any pass: the figures the window is built with, which the first
// pass reads.
ContentsLayout ContentsDesignLayout();

struct ContentsLayoutInput {
    float Width = 0;      // outer width of the window
    float Height = 0;     // outer height of the window
    float ScaleWidth = 0; // width of the client area
    WindowState State = WindowState::Normal;
    float ScreenHeight = 0;
    float StatusBarHeight = 300;
    // The description box's flag: a study title is shown above the description.
    bool StudyShown = false;
};

struct ContentsLayoutResult {
    ContentsLayout Layout;
    // The outer size laid out, after the minimum size and the clipping to the screen.
    float Width = 0;
    float Height = 0;
    bool WidthChanged = false;
    bool HeightChanged = false;
};

// The smallest outer size a window that is neither minimised nor maximised keeps.
constexpr float ContentsMinimumWidth = 8000;
constexpr float ContentsMinimumHeight = 6700;
// How far the description box lies below the study title's top while a title is shown.
constexpr float DescBelowTitle = 740;

// One layout pass over the controls as they stand in `current`: nothing while minimised.
std::optional<ContentsLayoutResult> ContentsForm_Resize(const ContentsLayoutInput &in,
                                                        const ContentsLayout &current);

} // namespace catalogue
