#pragma once

class QObject;

namespace platform {

// Lets the event loop process pending events, as long loops do between lines so that every
// window keeps repainting and answering. Calls closer together than a few milliseconds are
// skipped: a yield per character would otherwise cost more than the reading itself.
void DoEvents();

// Deletes an object once control has returned from the handler that is running. Qt's own
// deleteLater() does not hold for an object given up by an event handled inside DoEvents: the
// next DoEvents of the same long handler deletes it, while that handler may still run in it
// (a window closed by its close box while its own Return key builds a page).
void DeleteLater(QObject *object);

} // namespace platform
