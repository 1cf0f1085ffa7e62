#pragma once

#include <QColor>
#include <QPixmap>
#include <QWidget>
#include <optional>

namespace platform {

// A window's own surface with its background picture drawn at the top left at the picture's own
// size, never stretched; beyond it the fill colour shows (or the widget's own background when
// none is given).
class PictureSurface : public QWidget {
public:
    explicit PictureSurface(const QString &picturePath, std::optional<QColor> fill = std::nullopt,
                            QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap m_picture;
    std::optional<QColor> m_fill;
};

} // namespace platform
