#pragma once

#include <QCursor>
#include <QIcon>

// The pictures, cursors and documents compiled into the program, by resource path:
//   :/images/globe_main.jpg         628 x 558, workbook and Bible reader background
//   :/images/globe_catalogue.jpg    700 x 600, catalogue background
//   :/images/globe_dialog.jpg       613 x 737, faded globe of the welcome, final-exam and about windows
//   :/images/globe_dialog_large.jpg 700 x 842, its larger copy in the getting-started window
//   :/images/answer_bg.jpg          400 x 470, answer window
//   :/images/loading_texture.jpg    280 x 70, the workbook's loading panel
//   :/images/emblem_red.jpg         35 x 21, the answers picture and the catalogue's title emblem
//   :/images/emblem_about.jpg       40 x 30, the about window's emblem
//   :/images/logo_main.jpg          143 x 45;  :/images/logo_catalogue.jpg 314 x 97
//   :/images/splash.jpg             800 x 600, the start window with its option words
//   :/images/grip.png               14 x 15 size grip
//   :/tree/folder.png, :/tree/openfolder.png, :/tree/book.png             16 x 16 tree pictures
//   :/tree/catalogue1.png ... :/tree/catalogue4.png                       16 x 16 catalogue pictures
//   :/docs/getting_started.html, :/docs/final_exam.html                   the built-in documents
namespace qm {

// The window icon of every window, with its 16 x 16 and 32 x 32 images.
QIcon ProgramIcon();
// The pointing hand, hot spot at the fingertip (5, 0).
QCursor HandCursor();
// The four-way arrow shown while a map is dragged, hot spot at its centre (16, 16).
QCursor MoveCursor();

} // namespace qm
