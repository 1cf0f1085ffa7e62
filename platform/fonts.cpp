/*
 * Builds the program's standard sans-serif font at a given size and weight.
 */
#include "platform/fonts.h"

namespace platform {

QFont SansSerif(qreal pointSize, bool bold) {
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setStyleHint(QFont::SansSerif);
    f.setPointSizeF(pointSize);
    f.setBold(bold);
    return f;
}

} // namespace platform
