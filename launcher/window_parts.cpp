#include "launcher/window_parts.h"

#include "platform/fonts.h"
#include "resources/resources.h"

#include <QFile>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTextEdit>

namespace launcher {

QRect ClipPlace(const QSize &clip, const QSize &area) {
    if (clip.isEmpty())
        return QRect(QPoint(), area);
    QSize size = clip;
    if (size.width() > area.width() || size.height() > area.height())
        size = clip.scaled(area, Qt::KeepAspectRatio);
    return QRect(QPoint((area.width() - size.width()) / 2, (area.height() - size.height()) / 2), size);
}

QFont DefaultFont() {
    return platform::SansSerif(8.25);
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

namespace {

// A document box that is no tab stop is still read from the keyboard: the keys that page through
// a document, typed anywhere else on its window, move its text.
class ScrollKeys : public QObject {
public:
    ScrollKeys(QTextEdit *box, QObject *parent) : QObject(parent), m_box(box) {}

protected:
    bool eventFilter(QObject *, QEvent *event) override {
        if (event->type() != QEvent::KeyPress || !m_box)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->modifiers() & ~Qt::KeypadModifier)
            return false;
        QAbstractSlider::SliderAction action;
        switch (key->key()) {
        case Qt::Key_Up:
            action = QAbstractSlider::SliderSingleStepSub;
            break;
        case Qt::Key_Down:
            action = QAbstractSlider::SliderSingleStepAdd;
            break;
        case Qt::Key_PageUp:
            action = QAbstractSlider::SliderPageStepSub;
            break;
        case Qt::Key_PageDown:
            action = QAbstractSlider::SliderPageStepAdd;
            break;
        case Qt::Key_Home:
            action = QAbstractSlider::SliderToMinimum;
            break;
        case Qt::Key_End:
            action = QAbstractSlider::SliderToMaximum;
            break;
        default:
            return false;
        }
        m_box->verticalScrollBar()->triggerAction(action);
        return true;
    }

private:
    QPointer<QTextEdit> m_box;
};

} // namespace

void InfoForm::ShowWindow(QWidget *w) {
    if (QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        w->move(area.center() - QPoint(w->width() / 2, w->height() / 2));
    }
    w->show();
}

DocumentForm::DocumentForm(DocumentLayout layout, QObject *parent)
    : InfoForm(parent), m_layout(std::move(layout)) {}

QWidget *DocumentForm::BuildWindow() {
    auto *w = new PictureWindow(m_layout.picture);
    w->setWindowTitle(m_layout.title);
    w->setWindowIcon(qm::ProgramIcon());
    platform::SetWindowKind(w, m_layout.kind, platform::TitleButtons::Close, m_layout.taskBar);
    w->setFixedSize(platform::TwipsToPixels(m_layout.size.width()),
                    platform::TwipsToPixels(m_layout.size.height()));

    m_rtfDocument = new QTextEdit(w);
    m_rtfDocument->setObjectName(QStringLiteral("rtfDocument"));
    m_rtfDocument->setGeometry(platform::ToPixels(m_layout.box));
    m_rtfDocument->setFont(platform::SansSerif(8.25));
    // The document is shown afresh on every opening, so typing into it would only be lost.
    m_rtfDocument->setReadOnly(true);
    m_rtfDocument->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_rtfDocument->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_rtfDocument->setTabChangesFocus(true);
    // A box that is no tab stop still takes the keyboard on a click, for scrolling.
    if (!m_layout.boxIsTabStop)
        m_rtfDocument->setFocusPolicy(Qt::ClickFocus);
    LoadDocument(m_rtfDocument, m_layout.document);

    auto *cmdOK = new QPushButton(QStringLiteral("OK"), w);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setGeometry(platform::ToPixels(m_layout.okButton));
    // Outside a dialog a push button takes only Space; Enter must press it too while it has the focus.
    cmdOK->setAutoDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, &DocumentForm::cmdOK_Click);
    if (!m_layout.boxIsTabStop) {
        // The window takes the keys that no control of it has the keyboard for.
        auto *keys = new ScrollKeys(m_rtfDocument, w);
        cmdOK->installEventFilter(keys);
        w->installEventFilter(keys);
    }
    return w;
}

} // namespace launcher
