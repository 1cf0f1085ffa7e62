/*
 * Asks the X server whether any window owns the CLIPBOARD_MANAGER selection, and answers false
 * when there is no X11 connection.
 */
#include "platform/clipboard_keeper.h"

#include "platform/x11_atoms.h"

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>

#include <cstdlib>

namespace platform {

bool ClipboardOutlivesProgram() {
    // Without an application object, or off X11, there is no connection to ask.
    auto *x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection())
        return false;
    xcb_connection_t *c = x11->connection();
    const xcb_atom_t manager = InternAtom(c, "CLIPBOARD_MANAGER");
    if (manager == XCB_ATOM_NONE)
        return false;
    xcb_get_selection_owner_reply_t *reply =
        xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, manager), nullptr);
    // A failed request gives a null reply, which counts as no manager, and the reply is freed
    // either way.
    const bool owned = reply && reply->owner != XCB_WINDOW_NONE;
    std::free(reply);
    return owned;
}

} // namespace platform
