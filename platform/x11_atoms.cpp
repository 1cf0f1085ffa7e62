/*
 * Two blocking round trips to the X server: looking up an atom by name, and widening the root
 * window's event mask.
 */
#include "platform/x11_atoms.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace platform {

xcb_atom_t InternAtom(xcb_connection_t *c, const char *name) {
    xcb_intern_atom_reply_t *reply =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

xcb_window_t HearRootPropertyChanges(xcb_connection_t *c) {
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    if (!screen)
        return XCB_WINDOW_NONE;
    xcb_get_window_attributes_reply_t *attributes =
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, screen->root), nullptr);
    // Or-ing into the mask this client already has keeps the root-window events it hears; setting
    // the flag alone would drop them.
    const uint32_t mask = (attributes ? attributes->your_event_mask : 0) | XCB_EVENT_MASK_PROPERTY_CHANGE;
    std::free(attributes);
    xcb_change_window_attributes(c, screen->root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(c);
    return screen->root;
}

} // namespace platform
