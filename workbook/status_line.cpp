/*
 * Keeps the full message and re-fits the shown text whenever the message changes or the widget is
 * resized, letting FitStatusMessage shorten it against the current font's widths.
 */
#include "workbook/status_line.h"

#include "workbook/status_fit.h"

#include <QFontMetrics>
#include <QResizeEvent>

#include <algorithm>

namespace workbook {

StatusLine::StatusLine(QWidget *parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    // The message fits the room the line has; it never asks for more.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

void StatusLine::setMessage(const QString &message) {
    // Stored whole so each resize refits from the full message, never from already shortened text.
    m_message = message;
    setToolTip(message);
    setAccessibleName(message);
    fit();
}

void StatusLine::resizeEvent(QResizeEvent *e) {
    QLabel::resizeEvent(e);
    fit();
}

void StatusLine::fit() {
    const QFontMetrics metrics(font());
    // A negative indent counts as none here.
    const int room = contentsRect().width() - 2 * margin() - std::max(indent(), 0) - 1;
    setText(FitStatusMessage(m_message, room,
                             [&metrics](const QString &t) { return metrics.horizontalAdvance(t); }));
}

} // namespace workbook
