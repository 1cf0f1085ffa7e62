#pragma once

#include <xcb/xcb.h>

namespace platform {

// The X server's atom for the name, made if the server does not know it yet; XCB_ATOM_NONE when
// the server does not answer.
xcb_atom_t InternAtom(xcb_connection_t *c, const char *name);

} // namespace platform
