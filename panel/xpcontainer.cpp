#include "xpcontainer.h"

#include "platform/colors.h"

#include <QFont>
#include <QLabel>
#include <QPainter>

namespace panel {

// The header strip: a plain surface that the panel paints its header gradient on, so that the
// strip, its caption and every control the host puts on it stack the right way.
class HeaderStrip : public QWidget {
public:
    explicit HeaderStrip(XPContainer *owner) : QWidget(owner), m_owner(owner) {}

protected:
    void paintEvent(QPaintEvent *) override { m_owner->paintHeader(this); }

private:
    XPContainer *m_owner;
};

namespace {

// The RGB value a stored colour is drawn in, or -1 when it names nothing drawable.
qint32 TranslateColor(quint32 colour) {
    switch (ClassifyColor(colour)) {
    case ColorKind::Rgb:
        return qint32(colour & 0x00FFFFFFu);
    case ColorKind::System:
        return qint32(platform::ToColorRef(platform::TranslateColor(colour)));
    case ColorKind::Invalid:
        break;
    }
    return -1;
}

QColor rgbColor(quint32 rgb) {
    return QColor(int(rgb & 0xFF), int((rgb >> 8) & 0xFF), int((rgb >> 16) & 0xFF));
}

void paintGradient(QPainter &p, quint32 light, quint32 dark, const GradientSpan &span) {
    const QVector<quint32> rows =
        GradientRows(TranslateColor(light), TranslateColor(dark), span.divisor, span.rowCount());
    for (int i = 0; i < rows.size(); ++i)
        p.fillRect(QRect(0, span.y0 + i, span.x2 + 1, 1), rgbColor(rows.at(i)));
}

QFont captionFont() {
    QFont f(QStringLiteral("Tahoma"));
    f.setStyleHint(QFont::SansSerif);
    f.setPointSizeF(8.25);
    f.setBold(true);
    return f;
}

} // namespace

XPContainer::XPContainer(QWidget *parent) : QWidget(parent) {
    resize(165, 128);
    m_picHeader = new HeaderStrip(this);
    m_picHeader->setGeometry(HeaderLeft, HeaderTop, m_layout.stripWidth, HeaderHeight);
    m_picHeader->setFocusPolicy(Qt::NoFocus);

    m_lblCaption = new QLabel(m_picHeader);
    m_lblCaption->setFont(captionFont());
    // Captions carry text the user typed (a passage reference): never read it as markup.
    m_lblCaption->setTextFormat(Qt::PlainText);
    m_lblCaption->setText(m_props.Caption);
    QPalette pal = m_lblCaption->palette();
    pal.setColor(QPalette::WindowText, Qt::white);
    m_lblCaption->setPalette(pal);
    m_lblCaption->adjustSize();
    m_lblCaption->move(CaptionLeft, m_layout.labelTop);
}

XPContainer::~XPContainer() = default;

void XPContainer::setBackDarkColor(quint32 New_BackDarkColor) {
    m_props.BackDarkColor = New_BackDarkColor;
    emit propertyChanged(QStringLiteral("BackDarkColor"));
    Redraw();
}

void XPContainer::setBackLightColor(quint32 New_BackLightColor) {
    m_props.BackLightColor = New_BackLightColor;
    emit propertyChanged(QStringLiteral("BackLightColor"));
    Redraw();
}

void XPContainer::setBorderColor(quint32 New_BorderColor) {
    m_props.BorderColor = New_BorderColor;
    emit propertyChanged(QStringLiteral("BorderColor"));
    Redraw();
}

void XPContainer::setCaption(const QString &New_Caption) {
    m_props.Caption = New_Caption;
    emit propertyChanged(QStringLiteral("Caption"));
    Redraw();
}

void XPContainer::setHeaderDarkColor(quint32 New_HeaderDarkColor) {
    m_props.HeaderDarkColor = New_HeaderDarkColor;
    emit propertyChanged(QStringLiteral("HeaderDarkColor"));
    Redraw();
}

void XPContainer::setHeaderLightColor(quint32 New_HeaderLightColor) {
    m_props.HeaderLightColor = New_HeaderLightColor;
    emit propertyChanged(QStringLiteral("HeaderLightColor"));
    Redraw();
}

void XPContainer::setStyle(qint32 New_Style) {
    m_props.Style = New_Style;
    emit propertyChanged(QStringLiteral("Style"));
    Redraw();
}

void XPContainer::setTextColor(quint32 New_TextColor) {
    m_props.TextColor = New_TextColor;
    emit propertyChanged(QStringLiteral("TextColor"));
    Redraw();
}

void XPContainer::setTheme(qint32 New_Theme) {
    m_props.Theme = New_Theme;
    emit propertyChanged(QStringLiteral("Theme"));
    if (!ThemeApplies(m_props.Theme))
        return;
    // Through the public writes, so each colour is reported and the panel is redrawn each time.
    const ThemeColors &row = ThemePreset(m_props.Theme);
    setHeaderLightColor(row.HeaderLightColor);
    setHeaderDarkColor(row.HeaderDarkColor);
    setBackLightColor(row.BackLightColor);
    setBackDarkColor(row.BackDarkColor);
    setBorderColor(row.BorderColor);
    setTextColor(row.TextColor);
}

void XPContainer::UserControl_InitProperties() {
    m_props = PanelProperties();
}

void XPContainer::UserControl_ReadProperties(const PropertyBag &bag) {
    m_props = ReadPanelProperties(bag);
}

void XPContainer::UserControl_WriteProperties(PropertyBag &bag) const {
    WritePanelProperties(m_props, bag);
}

void XPContainer::AddControl(QWidget *w, const QRect &geometry) {
    w->setParent(this);
    w->setGeometry(geometry);
    w->raise();
    w->show();
}

QRect XPContainer::BodyRect() const {
    return QRect(1, BodyTop, m_layout.bodyWidth, m_layout.bodyHeight);
}

void XPContainer::Redraw() {
    takeProperties();
    if (m_props.Style == 0)
        m_picHeader->update();
    update();
}

void XPContainer::takeProperties() {
    if (m_lblCaption->text() != m_props.Caption) {
        m_lblCaption->setText(m_props.Caption);
        m_lblCaption->adjustSize();
    }
    const bool header = m_props.Style == 0;
    if (m_picHeader->isVisibleTo(this) != header)
        m_picHeader->setVisible(header);
    // A header whose colours cannot be drawn leaves the caption colour as it was.
    if (header && TranslateColor(m_props.HeaderLightColor) != -1 &&
        TranslateColor(m_props.HeaderDarkColor) != -1) {
        const QColor text = platform::TranslateColor(m_props.TextColor);
        if (m_lblCaption->palette().color(QPalette::WindowText) != text) {
            QPalette pal = m_lblCaption->palette();
            pal.setColor(QPalette::WindowText, text);
            m_lblCaption->setPalette(pal);
        }
    }
}

void XPContainer::layoutPass() {
    const bool complete = RunLayoutPass(m_layout, width(), height(), m_lblCaption->height());
    m_lblCaption->move(CaptionLeft, m_layout.labelTop);
    m_picHeader->setGeometry(HeaderLeft, HeaderTop, m_layout.stripWidth, HeaderHeight);
    // A pass that stopped at a size it could not set skips its redraw; the next repaint still
    // paints with the sizes of the last complete pass.
    if (complete)
        Redraw();
}

void XPContainer::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    layoutPass();
}

void XPContainer::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    layoutPass();
}

void XPContainer::paintHeader(QWidget *strip) {
    QPainter p(strip);
    p.fillRect(strip->rect(), palette().color(QPalette::Window));
    paintGradient(p, m_props.HeaderLightColor, m_props.HeaderDarkColor, HeaderSpan(m_layout));
}

void XPContainer::paintEvent(QPaintEvent *) {
    // A panel whose layout pass has never completed (first shown too small) has never redrawn:
    // every paint takes the stored properties, so the caption is never the one it was built with.
    takeProperties();
    QPainter p(this);
    const int w = width();
    const int h = height();
    p.fillRect(rect(), palette().color(QPalette::Window));
    paintGradient(p, m_props.BackLightColor, m_props.BackDarkColor, BodySpan(m_layout, m_props.Style, w, h));
    // The border colour is drawn as stored: a system colour goes straight to the palette table.
    const QColor border = platform::TranslateColor(m_props.BorderColor);
    p.fillRect(QRect(0, 0, w, 1), border);
    p.fillRect(QRect(0, h - 1, w, 1), border);
    p.fillRect(QRect(0, 0, 1, h), border);
    p.fillRect(QRect(w - 1, 0, 1, h), border);
}

} // namespace panel
