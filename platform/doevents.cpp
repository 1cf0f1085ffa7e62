#include "doevents.h"

#include <QCoreApplication>
#include <QElapsedTimer>

namespace platform {

void DoEvents() {
    static QElapsedTimer since;
    if (since.isValid() && since.elapsed() < 8)
        return;
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
    since.start();
}

} // namespace platform
