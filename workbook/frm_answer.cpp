#include "frm_answer.h"

#include "platform/twips.h"
#include "platform/window_kind.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>

namespace {

// The window's heights are outer heights, title bar and fixed border included, since the window is
// centred and kept on the screen by its outer size; this much of one is not client area.
constexpr float FrameAllowance = 420;

using platform::PixelsToTwips;
using platform::ToPixels;
using platform::TwipsToPixels;

class AnswerSurface : public QWidget {
public:
    explicit AnswerSurface(frmAnswer *form)
        : m_form(form), m_picture(QStringLiteral(":/images/answer_bg.jpg")) {
        setAutoFillBackground(false);
    }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        if (!m_picture.isNull())
            p.drawPixmap(0, 0, m_picture);
    }
    void keyPressEvent(QKeyEvent *e) override {
        // Enter presses the default button wherever the focus is; Escape does nothing.
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
            m_form->OKButton_Click();
            return;
        }
        if (e->key() == Qt::Key_Escape)
            return;
        QWidget::keyPressEvent(e);
    }

private:
    frmAnswer *m_form;
    QPixmap m_picture;
};

class ClickLabel : public QLabel {
public:
    ClickLabel(frmAnswer *form, QWidget *parent) : QLabel(parent), m_form(form) {}

protected:
    void mouseReleaseEvent(QMouseEvent *e) override {
        QLabel::mouseReleaseEvent(e);
        if (rect().contains(e->position().toPoint()))
            m_form->lblAnswer_Click();
    }

private:
    frmAnswer *m_form;
};

} // namespace

QString AnswerPrompt() {
    return QStringLiteral("Please enter your answer in the text box provided.\r\n\r\n");
}

QString AnswerMessage(const QString &answerText, bool answerIsBlank) {
    QString message;
    if (answerIsBlank) {
        message = AnswerPrompt();
    } else if (!answerText.isEmpty()) {
        const QStringList pieces = answerText.split(QLatin1Char('/'));
        for (const QString &piece : pieces)
            message += piece + QLatin1String("\r\n\r\n");
    }
    if (message.contains(QLatin1String("swers will vary")))
        message =
            QStringLiteral("Answers will vary. Do you best to answer this application question because it "
                           "will help you apply the truths you are learning to your personal life.");
    return message;
}

frmAnswer::frmAnswer(QObject *parent) : Form(parent) {}

QWidget *frmAnswer::BuildWindow() {
    auto *w = new AnswerSurface(this);
    // A fixed dialog frame without a control box, kept out of the task bar: minimised, it could
    // not be found again.
    platform::SetWindowKind(w, Qt::Window, platform::TitleButtons::None, platform::TaskBar::Left);
    w->setAttribute(Qt::WA_QuitOnClose, true);
    w->setWindowTitle(QStringLiteral(" Answers from Quillmarsden"));
    w->setFixedSize(TwipsToPixels(InnerWidth), TwipsToPixels(6045 - FrameAllowance));

    m_ok = new QPushButton(QStringLiteral("OK"), w);
    m_ok->setDefault(true);
    m_ok->setGeometry(ToPixels({OKLeft, 3000, OKWidth, OKHeight}));
    connect(m_ok, &QPushButton::clicked, this, &frmAnswer::OKButton_Click);

    // The label lies in a frameless, transparent scroll area that only ever scrolls when the text
    // is too long for the screen.
    m_scroll = new QScrollArea(w);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setFocusPolicy(Qt::NoFocus);
    m_scroll->setAutoFillBackground(false);
    m_scroll->viewport()->setAutoFillBackground(false);
    m_lblAnswer = new ClickLabel(this, nullptr);
    m_lblAnswer->setTextFormat(Qt::PlainText);
    m_lblAnswer->setWordWrap(true);
    m_lblAnswer->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_lblAnswer->setAutoFillBackground(false);
    m_lblAnswer->setFixedWidth(TwipsToPixels(LabelWidth));
    m_scroll->setWidget(m_lblAnswer);
    m_scroll->setWidgetResizable(false);
    // The scroll area fills its widget's background; the text lies on the window's picture. Like
    // every label it lies beneath the window's other controls: OK stands within its last lines.
    m_lblAnswer->setAutoFillBackground(false);
    m_ok->raise();
    m_scroll->setGeometry(ToPixels({LabelLeft, LabelTop, LabelWidth, 1000}));
    m_ok->setFocus();
    return w;
}

void frmAnswer::SetText(const QString &text) {
    Load();
    QWidget *w = window();
    if (!w)
        return;
    // The label's line breaks are the message's own CR LF pairs.
    QString shown = text;
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    m_lblAnswer->setText(shown);
    const int labelPx = shown.isEmpty() ? 0 : m_lblAnswer->heightForWidth(TwipsToPixels(LabelWidth));
    m_lblAnswer->setFixedHeight(std::max(labelPx, 1));
    m_labelHeight = PixelsToTwips(labelPx);

    m_okTop = m_labelHeight + 400 - 30;
    if (text.contains(QLatin1String("Answers will vary")))
        m_okTop += 300;
    m_height = m_okTop + 800;
    m_height += 50;

    // A text too long for the screen keeps the window on it: the height stops at the screen's and
    // the label scrolls above the button.
    float visibleLabel = m_labelHeight;
    const QScreen *screen = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    if (screen) {
        const float limit = PixelsToTwips(screen->availableGeometry().height());
        if (m_height > limit) {
            m_height = limit;
            m_okTop = m_height - 850;
            visibleLabel = std::max(0.0f, m_okTop - 370);
        }
    }
    const bool scrolls = visibleLabel < m_labelHeight;
    m_scroll->setVerticalScrollBarPolicy(scrolls ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    const int scrollWidth =
        TwipsToPixels(LabelWidth) + (scrolls ? m_scroll->verticalScrollBar()->sizeHint().width() : 0);
    m_scroll->setGeometry(TwipsToPixels(LabelLeft), TwipsToPixels(LabelTop), scrollWidth,
                          std::max(1, TwipsToPixels(visibleLabel)));
    m_scroll->verticalScrollBar()->setValue(0);
    m_ok->move(TwipsToPixels(OKLeft), TwipsToPixels(m_okTop));
    w->setFixedSize(TwipsToPixels(InnerWidth), TwipsToPixels(m_height - FrameAllowance));
}

void frmAnswer::PlaceAt(const QPoint &screenPos) {
    QWidget *w = window();
    if (!w)
        return;
    QPoint pos = screenPos;
    const QScreen *screen = QGuiApplication::screenAt(screenPos);
    if (!screen)
        screen = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    if (screen) {
        const QRect avail = screen->availableGeometry();
        pos.setX(std::clamp(pos.x(), avail.left(), std::max(avail.left(), avail.right() + 1 - w->width())));
        pos.setY(std::clamp(pos.y(), avail.top(), std::max(avail.top(), avail.bottom() + 1 - w->height())));
    }
    w->move(pos);
}

void frmAnswer::lblAnswer_Click() {
    Unload();
}

void frmAnswer::OKButton_Click() {
    Unload();
}
