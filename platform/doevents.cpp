#include "doevents.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QPointer>
#include <utility>

namespace platform {

namespace {
int g_depth = 0;                    // DoEvents calls under way
QList<QPointer<QObject>> g_waiting; // given up inside one of them
} // namespace

void DoEvents() {
    static QElapsedTimer since;
    if (since.isValid() && since.elapsed() < 8)
        return;
    if (QCoreApplication::instance()) {
        ++g_depth;
        QCoreApplication::processEvents();
        --g_depth;
        // Asked for here, the deletion belongs to the handler that called DoEvents: Qt carries it
        // out once control has returned below that handler, and no later DoEvents of it does.
        if (g_depth == 0)
            for (const QPointer<QObject> &object : std::exchange(g_waiting, {}))
                if (object)
                    object->deleteLater();
    }
    since.start();
}

void DeleteLater(QObject *object) {
    if (g_depth > 0)
        g_waiting.append(object);
    else
        object->deleteLater();
}

} // namespace platform
