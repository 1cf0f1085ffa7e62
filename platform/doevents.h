#pragma once

namespace platform {

// Lets the event loop process pending events, as long loops do between lines so that every
// window keeps repainting and answering. Calls closer together than a few milliseconds are
// skipped: a yield per character would otherwise cost more than the reading itself.
void DoEvents();

} // namespace platform
