/*
 * Gives the document form the globe picture, the Final Exam title and document, and a text box
 * that Tab skips.
 */
#include "launcher/frm_final_exam.h"

frmFinalExam::frmFinalExam(QObject *parent)
    : launcher::DocumentForm(
          {QStringLiteral(":/images/globe_dialog.jpg"), QStringLiteral("The Final Exam"), Qt::Window,
           platform::TaskBar::Left, QSizeF(9165, 7335), platform::TwipRect{240, 195, 8670, 6450},
           platform::TwipRect{8145, 6840, 735, 315}, QStringLiteral(":/docs/final_exam.html"),
           /*boxIsTabStop=*/false},
          parent) {}
