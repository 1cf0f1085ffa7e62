#pragma once

#include <qnamespace.h>

class QWidget;

namespace platform {

// What a window's title bar offers besides moving the window.
enum class TitleButtons {
    None,  // a caption only: the window closes by its own controls
    Close, // the close box
    MinimiseMaximiseClose,
};

// Whether the desktop lists the window in its task bar.
enum class TaskBar { Listed, Left };

// Gives a top-level window its kind of frame: the window flags, from which Qt sets the Motif hints
// (what the frame draws and the window manager may do) and the window's type, and the window
// manager hints that the flags cannot express.
//
// Openbox, and any window manager that reads the window types alike, offers minimise on every
// normal window, dialog and utility window whatever the Motif hints ask (maximise only on a window
// that can be resized). A window without those buttons therefore also names itself a toolbar
// first, the one type such a window manager neither minimises nor maximises, followed by its
// type from the flags for those that do not know it; a window left out of the task bar says so
// in its state. Both are written on the window before every showing, while it is unmapped, the
// moment at which a window manager reads them and Qt keeps states it did not set itself.
void SetWindowKind(QWidget *w, Qt::WindowType type, TitleButtons buttons, TaskBar taskBar);

// Has the X server fill the native windows of `area` (its own and those of the widgets and windows
// inside it that have one) with black wherever the program has not drawn yet: a native window
// otherwise shows whatever lay on the screen under it until its first paint. Nothing elsewhere.
void FillBlackUntilDrawn(QWidget *area);

} // namespace platform
