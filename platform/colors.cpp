#include "colors.h"

#include <QApplication>
#include <QPalette>

namespace platform {

namespace {

// System colour index to the palette role that plays its part here.
QColor systemColor(int index) {
    const QPalette p = QApplication::palette();
    switch (index) {
    case 0: // scroll bar
        return p.color(QPalette::Button);
    case 1:  // desktop
    case 2:  // active caption
    case 13: // highlight
    case 26: // hot light
    case 27: // gradient active caption
        return p.color(QPalette::Highlight);
    case 3:  // inactive caption
    case 28: // gradient inactive caption
        return p.color(QPalette::Inactive, QPalette::Highlight);
    case 4:  // menu
    case 15: // button face
    case 30: // menu bar
        return p.color(QPalette::Button);
    case 5: // window
        return p.color(QPalette::Base);
    case 6:  // window frame
    case 21: // 3D dark shadow
        return p.color(QPalette::Shadow);
    case 7: // menu text
    case 8: // window text
        return p.color(QPalette::WindowText);
    case 9:  // caption text
    case 14: // highlight text
        return p.color(QPalette::HighlightedText);
    case 10: // active border
    case 11: // inactive border
    case 12: // application workspace
        return p.color(QPalette::Window);
    case 16: // button shadow
        return p.color(QPalette::Dark);
    case 17: // grey text
        return p.color(QPalette::Disabled, QPalette::Text);
    case 18: // button text
        return p.color(QPalette::ButtonText);
    case 19: // inactive caption text
        return p.color(QPalette::Inactive, QPalette::HighlightedText);
    case 20: // button highlight
        return p.color(QPalette::Light);
    case 22: // 3D light
        return p.color(QPalette::Midlight);
    case 23: // tooltip text
        return p.color(QPalette::ToolTipText);
    case 24: // tooltip background
        return p.color(QPalette::ToolTipBase);
    case 29: // menu highlight
        return p.color(QPalette::Highlight);
    default:
        return p.color(QPalette::Window);
    }
}

} // namespace

QColor TranslateColor(quint32 value) {
    if (value & 0x80000000u)
        return systemColor(int(value & 0xFFu));
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

quint32 ToColorRef(const QColor &c) {
    return quint32(c.red()) | (quint32(c.green()) << 8) | (quint32(c.blue()) << 16);
}

} // namespace platform
