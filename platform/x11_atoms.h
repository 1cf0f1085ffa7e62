#pragma once

#include <xcb/xcb.h>

namespace platform {

// The X server's atom for the name, made if the server does not know it yet; XCB_ATOM_NONE when
// the server does not answer.
xcb_atom_t InternAtom(xcb_connection_t *c, const char *name);

// Adds the property changes of the root window, where the window manager names the active window,
// to whatever the program already hears of it. The root window, or XCB_WINDOW_NONE without one.
xcb_window_t HearRootPropertyChanges(xcb_connection_t *c);

} // namespace platform
