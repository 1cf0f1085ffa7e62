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
// (what the frame draws and the window manager may do) and the window's type; a window left out of
// the task bar also says so in its state, which the flags cannot express.
//
// Every common desktop draws a titled frame from these and offers what the hints ask for, save
// rules of their own: openbox offers minimise on any normal window or dialog (and maximise on one
// that can be resized), and openbox and xfwm4 offer close, whatever the hints say. A minimised
// modal window is brought back by the program (see WatchMinimisedModalWindows), so that nothing is
// lost there. Mutter lists a dialog that has no owner window in the task bar whatever its state:
// a window to be left out of it is a normal window.
void SetWindowKind(QWidget *w, Qt::WindowType type, TitleButtons buttons, TaskBar taskBar);

// Keeps a top-level window out of the task bar, whatever its flags: the state is written on the
// window before every showing, while it is unmapped, the moment at which a window manager reads it
// (and forgets it again once the window is gone); Qt keeps states it did not set itself.
void LeaveOutOfTaskBar(QWidget *w);

// Has the X server fill the native windows of `area` (its own and those of the widgets and windows
// inside it that have one) with black wherever the program has not drawn yet: a native window
// otherwise shows whatever lay on the screen under it until its first paint. Nothing elsewhere.
void FillBlackUntilDrawn(QWidget *area);

} // namespace platform
