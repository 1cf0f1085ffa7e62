#pragma once

#include <QString>
#include <QVector>

// One of the nine Bible maps offered by the Maps menus of the workbook and the catalogue.
struct MapEntry {
    int number;          // 1 to 9, the digit of the menu's access key
    QString menuItem;    // the menu item's name, the same in both windows
    QString menuCaption; // "&" N " " title
    QString title;       // the map window's caption
};

// The nine maps, in menu order.
const QVector<MapEntry> &MapTable();

// The picture of map N: "map" N ".jpg", a bare name looked for in the current folder.
QString MapPictureFile(int number);
