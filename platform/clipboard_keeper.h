#pragma once

namespace platform {

// Whether what the program puts on the clipboard stays there once the program has ended. On X11
// the clipboard is the program's own until it ends, and goes with it, unless the desktop runs a
// clipboard manager (an owner of the CLIPBOARD_MANAGER selection): Qt hands the clipboard over to
// it as the application object goes, so only when the program ends by returning from the
// application's event loop. Elsewhere (offscreen, Wayland) false: nothing is known to take it.
bool ClipboardOutlivesProgram();

} // namespace platform
