#pragma once

namespace platform {

// Starts, once for the whole program, the watch that brings back a modal window the user has
// minimised (a form shown modally, a message box, a file or print dialog: whichever window is
// modal at the time). It comes back, restored, raised and active, when a window it blocks is
// clicked, typed into or given the focus by the window manager, and stays down while the user
// works in another program. Nothing happens without an X display. Safe to call again.
void WatchMinimisedModalWindows();

} // namespace platform
