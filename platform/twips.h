#pragma once

namespace platform {

// A control's place in twips, as the windows' layout passes compute it (32-bit floats, as the
// arithmetic of those passes is defined).
struct TwipRect {
    float Left = 0;
    float Top = 0;
    float Width = 0;
    float Height = 0;
};

enum class WindowState { Normal, Minimised, Maximised };

} // namespace platform
