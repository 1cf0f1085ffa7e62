/*
 * Builds the program icon from two sizes, and the two cursors from compiled-in pixmaps, each with
 * its hot spot given in pixels.
 */
#include "resources/resources.h"

#include <QPixmap>

namespace qm {

QIcon ProgramIcon() {
    QIcon icon;
    icon.addFile(QStringLiteral(":/images/icon16.png"), QSize(16, 16));
    icon.addFile(QStringLiteral(":/images/icon32.png"), QSize(32, 32));
    return icon;
}

QCursor HandCursor() {
    return QCursor(QPixmap(QStringLiteral(":/images/cursor_hand.png")), 5, 0);
}

QCursor MoveCursor() {
    return QCursor(QPixmap(QStringLiteral(":/images/cursor_move.png")), 16, 16);
}

} // namespace qm
