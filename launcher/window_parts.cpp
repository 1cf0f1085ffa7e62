#include "launcher/window_parts.h"

#include "platform/colors.h"

#include <QFile>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTextEdit>

namespace launcher {

QRect TwipsRect(double left, double top, double width, double height) {
    using platform::TwipsToPixels;
    return QRect(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(height));
}

QFont SansSerif(double pointSize, bool bold) {
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSizeF(pointSize);
    f.setBold(bold);
    return f;
}

QFont DefaultFont() {
    return SansSerif(8.25);
}

void FitLabel(QLabel *label) {
    if (label->wordWrap()) {
        const int h = label->heightForWidth(label->width());
        if (h > label->height())
            label->resize(label->width(), h);
    } else {
        const QSize hint = label->sizeHint();
        label->resize(qMax(label->width(), hint.width()), qMax(label->height(), hint.height()));
    }
}

bool LoadDocument(QTextEdit *box, const QString &resourcePath) {
    QFile file(resourcePath);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    box->setHtml(QString::fromUtf8(file.readAll()));
    box->moveCursor(QTextCursor::Start);
    return true;
}

PictureWindow::PictureWindow(const QString &picturePath, QWidget *parent)
    : platform::PictureSurface(picturePath, std::nullopt, parent) {
    setFont(DefaultFont());
}

void ClickableLabel::mouseReleaseEvent(QMouseEvent *event) {
    QLabel::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

void InfoForm::ShowWindow(QWidget *w) {
    if (QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        w->move(area.center() - QPoint(w->width() / 2, w->height() / 2));
    }
    w->show();
}

} // namespace launcher
