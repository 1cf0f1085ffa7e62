/*
 * Gives the document form the larger globe picture, the Getting Started title and document, a
 * task-bar listing and a text box that Tab reaches.
 */
#include "launcher/frm_getting_started.h"

frmGettingStarted::frmGettingStarted(QObject *parent)
    : launcher::DocumentForm(
          {QStringLiteral(":/images/globe_dialog_large.jpg"), QStringLiteral("Getting Started"), Qt::Window,
           platform::TaskBar::Listed, QSizeF(9900, 8205), platform::TwipRect{165, 255, 9570, 7320},
           platform::TwipRect{8895, 7755, 840, 315}, QStringLiteral(":/docs/getting_started.html"),
           /*boxIsTabStop=*/true},
          parent) {}
