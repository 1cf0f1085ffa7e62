#pragma once

#include "panel/panellayout.h"
#include "panel/panelproperties.h"

#include <QRect>
#include <QWidget>

class QLabel;

namespace panel {

class HeaderStrip;

// The themed panel: a header strip with a caption over a vertical gradient body, framed by a
// one-pixel border. Hosts put their controls into it with AddControl (or simply make them
// children of the panel): positions are in pixels from the panel's top-left corner, and the
// controls lie above the panel's drawing, header strip included. The body placeholder's
// rectangle (BodyRect) is where the body's controls usually go.
//
// A host builds a panel from its stored description:
//     auto *p = new panel::XPContainer(window);
//     p->UserControl_ReadProperties(panel::PanelDescription(QStringLiteral("frmMain"),
//                                                           QStringLiteral("pnlScripture")));
class XPContainer : public QWidget {
    Q_OBJECT
public:
    explicit XPContainer(QWidget *parent = nullptr);
    ~XPContainer() override;

    quint32 BackDarkColor() const { return m_props.BackDarkColor; }
    void setBackDarkColor(quint32 New_BackDarkColor);
    quint32 BackLightColor() const { return m_props.BackLightColor; }
    void setBackLightColor(quint32 New_BackLightColor);
    quint32 BorderColor() const { return m_props.BorderColor; }
    void setBorderColor(quint32 New_BorderColor);
    QString Caption() const { return m_props.Caption; }
    void setCaption(const QString &New_Caption);
    quint32 HeaderDarkColor() const { return m_props.HeaderDarkColor; }
    void setHeaderDarkColor(quint32 New_HeaderDarkColor);
    quint32 HeaderLightColor() const { return m_props.HeaderLightColor; }
    void setHeaderLightColor(quint32 New_HeaderLightColor);
    qint32 Style() const { return m_props.Style; }
    void setStyle(qint32 New_Style);
    quint32 TextColor() const { return m_props.TextColor; }
    void setTextColor(quint32 New_TextColor);
    qint32 Theme() const { return m_props.Theme; }
    // Stores the value and, for 0 to 11, writes the six colours of that preset row.
    void setTheme(qint32 New_Theme);

    // All nine at once, as stored.
    const PanelProperties &Properties() const { return m_props; }

    // Sets the nine defaults without drawing.
    void UserControl_InitProperties();
    // Takes the nine values of a stored description without reporting or drawing anything.
    void UserControl_ReadProperties(const PropertyBag &bag);
    void UserControl_WriteProperties(PropertyBag &bag) const;

    // Makes w a child of the panel at geometry (pixels, relative to the panel) above the
    // panel's own drawing, and shows it.
    void AddControl(QWidget *w, const QRect &geometry);
    // The body placeholder: below the header strip, inside the border.
    QRect BodyRect() const;

    // Takes the properties onto the caption and header strip and repaints the whole panel.
    void Redraw();

    // The caption label, for hosts and tests that measure it.
    QLabel *CaptionLabel() const { return m_lblCaption; }

signals:
    // A property was written; name is the property's own name ("BackDarkColor", "Caption", ...).
    void propertyChanged(const QString &name);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    friend class HeaderStrip;
    void layoutPass();
    // The caption, its colour and the header strip's visibility from the stored properties,
    // without asking for a repaint.
    void takeProperties();
    void paintHeader(QWidget *strip);

    PanelProperties m_props;
    PanelLayout m_layout;
    HeaderStrip *m_picHeader = nullptr;
    QLabel *m_lblCaption = nullptr;
};

} // namespace panel
