/*
 * Sets a window's frame flags and, under X11, writes what those flags cannot express.
 * SetWindowKind turns the title-button choice into Qt window flags and, for a window kept out of
 * the task bar, attaches one SkipTaskBar filter through LeaveOutOfTaskBar. That filter appends the
 * skip-taskbar atom to _NET_WM_STATE on each Show event of its parent. FillBlackUntilDrawn gathers
 * the native windows under a widget and gives them the screen's black pixel as background. Both X
 * paths do nothing without an X11 connection.
 */
#include "platform/window_kind.h"
#include "platform/x11_atoms.h"

#include <QEvent>
#include <QGuiApplication>
#include <QList>
#include <QObject>
#include <QWidget>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <cstdlib>

namespace platform {

namespace {

// The atoms a window already holds in an atom-list property.
QList<xcb_atom_t> atomList(xcb_connection_t *c, xcb_window_t window, xcb_atom_t property) {
    QList<xcb_atom_t> atoms;
    // Asks for up to 1024 32-bit items of the property as atoms; no reply, or one of another type
    // or format, yields an empty list.
    xcb_get_property_reply_t *reply =
        xcb_get_property_reply(c, xcb_get_property(c, 0, window, property, XCB_ATOM_ATOM, 0, 1024), nullptr);
    if (reply && reply->format == 32 && reply->type == XCB_ATOM_ATOM) {
        const auto *data = static_cast<const xcb_atom_t *>(xcb_get_property_value(reply));
        // The value length is in bytes, so 12 bytes make three atoms.
        const int n = xcb_get_property_value_length(reply) / int(sizeof(xcb_atom_t));
        for (int i = 0; i < n; ++i)
            atoms << data[i];
    }
    std::free(reply);
    return atoms;
}

// Writes the skip-taskbar state on the window each time just before it is mapped: a window
// manager removes the state of a window it no longer shows.
class SkipTaskBar : public QObject {
public:
    explicit SkipTaskBar(QWidget *w) : QObject(w) {
        setObjectName(QLatin1String(Name));
        w->installEventFilter(this);
    }
    static constexpr const char *Name = "platform::SkipTaskBar";

protected:
    // Returns false so the Show event still reaches the widget; only the parent's own Show starts
    // the write.
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::Show && watched == parent())
            write(static_cast<QWidget *>(watched));
        return false;
    }

private:
    static void write(QWidget *w) {
        auto *x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
        if (!x11 || !x11->connection() || !w->isWindow())
            return;
        xcb_connection_t *c = x11->connection();
        const auto window = xcb_window_t(w->winId());
        const xcb_atom_t state = InternAtom(c, "_NET_WM_STATE");
        const xcb_atom_t skip = InternAtom(c, "_NET_WM_STATE_SKIP_TASKBAR");
        // Appending only when the atom is absent keeps repeated showings from listing it twice,
        // and the states already there stay.
        if (!atomList(c, window, state).contains(skip))
            xcb_change_property(c, XCB_PROP_MODE_APPEND, window, state, XCB_ATOM_ATOM, 32, 1, &skip);
        xcb_flush(c);
    }
};

} // namespace

void FillBlackUntilDrawn(QWidget *area) {
    auto *x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection() || !area)
        return;
    xcb_connection_t *c = x11->connection();
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    if (!screen)
        return;
    QList<QWindow *> handles;
    QList<QWidget *> widgets = area->findChildren<QWidget *>();
    widgets.prepend(area);
    // Only widgets that already have a native window and a QWindow count; the others have no X
    // window of their own.
    for (QWidget *w : widgets)
        if (w->internalWinId() && w->windowHandle())
            handles << w->windowHandle();
    // Windows embedded in a widget (a video picture) hang below the widget's own window.
    for (QWindow *window : QGuiApplication::allWindows())
        for (QWindow *p = window->parent(); p; p = p->parent())
            if (handles.contains(p) && !handles.contains(window)) {
                handles << window;
                break;
            }
    const uint32_t black = screen->black_pixel;
    for (QWindow *window : handles) {
        const auto id = xcb_window_t(window->winId());
        // The background pixel is what the server paints on exposure before the program draws;
        // clearing with width and height 0 covers the whole window and applies it at once.
        xcb_change_window_attributes(c, id, XCB_CW_BACK_PIXEL, &black);
        xcb_clear_area(c, 0, id, 0, 0, 0, 0);
    }
    xcb_flush(c);
}

void SetWindowKind(QWidget *w, Qt::WindowType type, TitleButtons buttons, TaskBar taskBar) {
    Qt::WindowFlags flags = type;
    if (buttons == TitleButtons::MinimiseMaximiseClose) {
        flags |= Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint;
    } else {
        flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
        if (buttons == TitleButtons::Close)
            flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    }
    w->setWindowFlags(flags);
    if (taskBar == TaskBar::Left)
        LeaveOutOfTaskBar(w);
}

void LeaveOutOfTaskBar(QWidget *w) {
    // The object name lets a later call find the existing filter, so a window gets at most one.
    if (!w->findChild<QObject *>(QLatin1String(SkipTaskBar::Name), Qt::FindDirectChildrenOnly))
        new SkipTaskBar(w);
}

} // namespace platform
