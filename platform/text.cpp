/*
 * Moves a start and an end index inward past spaces only, then copies the span between them;
 * all-blank text gives an empty string.
 */
#include "text.h"

namespace platform {

QString TrimBlanks(QStringView text) {
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && text.at(start) == QLatin1Char(' '))
        ++start;
    while (end > start && text.at(end - 1) == QLatin1Char(' '))
        --end;
    return text.mid(start, end - start).toString();
}

} // namespace platform
