/*
 * Builds the fixed table of nine maps once, on the first call, and names each map's picture file.
 */
#include "map_table.h"

namespace {

// For example, 3, "Three" and "The Twelve Tribes of Israel" give the item "mnuOptionsMapThree" and
// the caption "&3 The Twelve Tribes of Israel".
MapEntry makeEntry(int number, const char *itemSuffix, const char *title) {
    const QString t = QString::fromLatin1(title);
    return MapEntry{number, QStringLiteral("mnuOptionsMap") + QLatin1String(itemSuffix),
                    QLatin1Char('&') + QString::number(number) + QLatin1Char(' ') + t, t};
}

} // namespace

const QVector<MapEntry> &MapTable() {
    static const QVector<MapEntry> table = {
        makeEntry(1, "One", "The Biblical World of the Patriarchs"),
        makeEntry(2, "Two", "The Exodus Route and Conquest of Canaan"),
        makeEntry(3, "Three", "The Twelve Tribes of Israel"),
        makeEntry(4, "Four", "The Divided Kingdoms of Israel and Judah"),
        makeEntry(5, "Five", "Palestine in the Time of Christ"),
        makeEntry(6, "Six", "Old Testament Jerusalem"),
        makeEntry(7, "Seven", "New Testament Jerusalem"),
        makeEntry(8, "Eight", "The Ministry of Jesus"),
        makeEntry(9, "Nine", "The Missionary Journeys of Paul"),
    };
    return table;
}

QString MapPictureFile(int number) {
    // For example, 4 gives "map4.jpg".
    return QStringLiteral("map") + QString::number(number) + QStringLiteral(".jpg");
}
