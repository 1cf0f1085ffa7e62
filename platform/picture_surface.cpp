/*
 * Paints the fill over the whole widget first, then the picture at the top left, so the picture
 * covers the fill wherever it reaches.
 */
#include "picture_surface.h"

#include <QPainter>

namespace platform {

PictureSurface::PictureSurface(const QString &picturePath, std::optional<QColor> fill, QWidget *parent)
    : QWidget(parent), m_picture(picturePath), m_fill(fill) {}

void PictureSurface::paintEvent(QPaintEvent *event) {
    QWidget::paintEvent(event);
    QPainter p(this);
    if (m_fill)
        p.fillRect(rect(), *m_fill);
    if (!m_picture.isNull())
        p.drawPixmap(0, 0, m_picture);
}

} // namespace platform
