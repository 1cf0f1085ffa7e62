#include "platform/modal_watch.h"
#include "platform/x11_atoms.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <cstddef>
#include <cstdlib>
#include <cstring>

namespace platform {

namespace {

// The start of a device event of the X input extension (version 2), as the X server sends it:
// no header of the extension is installed with Qt here. XCB moves only what lies past the first
// 32 bytes of a long event.
struct XIDeviceEventStart {
    uint8_t response_type;
    uint8_t extension;
    uint16_t sequence;
    uint32_t length;
    uint16_t event_type;
    uint16_t device;
    uint32_t time;
    uint32_t detail;
    xcb_window_t root;
    xcb_window_t event; // the window the event is reported on
};
static_assert(offsetof(XIDeviceEventStart, event) == 24 && sizeof(XIDeviceEventStart) == 28,
              "the device event's fields as the X input protocol lays them out");
constexpr uint16_t XIKeyPress = 2;
constexpr uint16_t XIButtonPress = 4;

// Qt drops every event of a window that a modal window blocks before the program sees it, and
// never reports such a window as focused: the X server's own events are the only witnesses of a
// user who turns to a blocked window. They are read here, before Qt looks at them.
//
// Three of them say the user wants the program back: a mouse button pressed on a blocked window,
// a key typed into one, and the window manager giving one the focus (Alt+Tab, a task bar, a pager:
// a FocusIn, or _NET_ACTIVE_WINDOW naming it). One focus change does not: when the modal window
// itself is minimised, most window managers hand the focus straight on to the window below it,
// often the very window it blocks; taking that for a wish would undo every minimise. Focus taken
// by another program never reaches a window of this one, so it brings nothing back.
//
// Qt itself asks the window manager to activate the modal window whenever a window it blocks gains
// the focus or loses it; mutter restores a minimised window for that. While the modal window is
// down, those of the events that must not bring it back are kept from Qt. While it is up, nothing
// is: that same request is what keeps it in front, with the keyboard, when the user turns to a
// window it blocks.
class ModalWatch : public QObject, public QAbstractNativeEventFilter {
public:
    explicit ModalWatch(xcb_connection_t *c) : QObject(qApp), m_c(c) {
        static const char name[] = "XInputExtension";
        xcb_query_extension_reply_t *reply =
            xcb_query_extension_reply(c, xcb_query_extension(c, sizeof name - 1, name), nullptr);
        if (reply && reply->present)
            m_inputExtension = reply->major_opcode;
        std::free(reply);
        m_activeWindow = InternAtom(c, "_NET_ACTIVE_WINDOW");
        m_protocols = InternAtom(c, "WM_PROTOCOLS");
        m_takeFocus = InternAtom(c, "WM_TAKE_FOCUS");
        m_wmState = InternAtom(c, "WM_STATE");
        m_root = HearRootPropertyChanges(c);
        qApp->installNativeEventFilter(this);
    }
    ~ModalWatch() override { qApp->removeNativeEventFilter(this); }

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override {
        if (eventType != "xcb_generic_event_t")
            return false;
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        switch (event->response_type & 0x7f) {
        case XCB_BUTTON_PRESS:
            userTurnedTo(reinterpret_cast<const xcb_button_press_event_t *>(event)->event);
            break;
        case XCB_KEY_PRESS:
            userTurnedTo(reinterpret_cast<const xcb_key_press_event_t *>(event)->event);
            break;
        case XCB_GE_GENERIC: {
            // Where Qt reads the mouse (and maybe the keyboard) through the X input extension.
            const auto *ge = reinterpret_cast<const xcb_ge_generic_event_t *>(event);
            if (m_inputExtension >= 0 && ge->extension == m_inputExtension &&
                (ge->event_type == XIKeyPress || ge->event_type == XIButtonPress)) {
                XIDeviceEventStart device;
                std::memcpy(&device, event, sizeof device);
                userTurnedTo(device.event);
            }
            break;
        }
        case XCB_FOCUS_IN: {
            const auto *focus = reinterpret_cast<const xcb_focus_in_event_t *>(event);
            // Grabs (a window manager's key switcher holding the keyboard) and the pointer
            // wandering over a window while nothing has the focus move no focus of a window.
            const bool real =
                (focus->mode == XCB_NOTIFY_MODE_NORMAL || focus->mode == XCB_NOTIFY_MODE_WHILE_GRABBED) &&
                focus->detail != XCB_NOTIFY_DETAIL_INFERIOR && focus->detail != XCB_NOTIFY_DETAIL_POINTER &&
                focus->detail != XCB_NOTIFY_DETAIL_POINTER_ROOT && focus->detail != XCB_NOTIFY_DETAIL_NONE;
            // Qt passes a blocked window's focus on to the modal window, which a window manager
            // may take as a wish to restore it: not when the focus was only handed on.
            if (real && !focusMovedTo(focus->event))
                return true;
            break;
        }
        case XCB_FOCUS_OUT: {
            // Qt passes on to the modal window also the focus that a window it blocks loses to
            // another program, and some window managers restore a minimised window for that.
            QWindow *modal = QGuiApplication::modalWindow();
            if (modal && isDown(modal) &&
                blocks(modal, topLevelOf(reinterpret_cast<const xcb_focus_out_event_t *>(event)->event)))
                return true;
            break;
        }
        case XCB_CLIENT_MESSAGE: {
            // A window manager that asks a window to take the focus itself: Qt passes it on to the
            // modal window as it does a FocusIn.
            const auto *client = reinterpret_cast<const xcb_client_message_event_t *>(event);
            if (client->type == m_protocols && client->format == 32 && m_protocols != XCB_ATOM_NONE &&
                client->data.data32[0] == m_takeFocus && !focusMovedTo(client->window))
                return true;
            break;
        }
        case XCB_PROPERTY_NOTIFY: {
            const auto *property = reinterpret_cast<const xcb_property_notify_event_t *>(event);
            if (property->window == m_root && property->atom == m_activeWindow &&
                m_activeWindow != XCB_ATOM_NONE)
                focusMovedTo(activeWindow());
            break;
        }
        default:
            break;
        }
        return false;
    }

private:
    xcb_window_t activeWindow() const {
        xcb_get_property_reply_t *reply = xcb_get_property_reply(
            m_c, xcb_get_property(m_c, 0, m_root, m_activeWindow, XCB_ATOM_WINDOW, 0, 1), nullptr);
        xcb_window_t window = XCB_WINDOW_NONE;
        if (reply && reply->format == 32 && xcb_get_property_value_length(reply) >= 4)
            std::memcpy(&window, xcb_get_property_value(reply), sizeof window);
        std::free(reply);
        return window;
    }

    // The top-level window of the program that holds the X window, or null for another program's.
    static QWindow *topLevelOf(xcb_window_t id) {
        if (id == XCB_WINDOW_NONE)
            return nullptr;
        const QWindowList windows = QGuiApplication::allWindows();
        for (QWindow *w : windows) {
            if (!w->handle() || xcb_window_t(w->winId()) != id)
                continue;
            while (w->parent())
                w = w->parent();
            return w;
        }
        return nullptr;
    }

    // Whether the modal window keeps the user from the window.
    static bool blocks(QWindow *modal, QWindow *w) {
        if (!modal || !w || w == modal || w->type() == Qt::Popup || w->type() == Qt::ToolTip)
            return false;
        // Windows of its own (a message box it opened) are not blocked by it.
        for (QWindow *p = w->transientParent(); p; p = p->transientParent())
            if (p == modal)
                return false;
        if (modal->modality() == Qt::WindowModal) {
            for (QWindow *p = modal->transientParent(); p; p = p->transientParent())
                if (p == w)
                    return true;
            return false;
        }
        return modal->modality() == Qt::ApplicationModal;
    }

    void userTurnedTo(xcb_window_t id) {
        QWindow *modal = QGuiApplication::modalWindow();
        if (blocks(modal, topLevelOf(id)))
            bringBackLater();
    }

    // False when the focus was only handed on from the modal window, as it went down, to a window
    // it blocks. A moment without an active window (None: openbox passes through it while it
    // minimises) says nothing of where the user is.
    bool focusMovedTo(xcb_window_t id) {
        if (id == XCB_WINDOW_NONE)
            return true;
        QWindow *now = topLevelOf(id);
        QWindow *before = m_focus.data();
        const bool wasElsewhere = m_focusElsewhere;
        m_focus = now;
        m_focusElsewhere = !now;
        if (!now)
            return true; // another program's window
        QWindow *modal = QGuiApplication::modalWindow();
        // While the modal window is up, Qt itself gives it the front and the keyboard back.
        if (!blocks(modal, now) || !isDown(modal)) {
            m_handedOn = false;
            return true;
        }
        if (before == modal && !wasElsewhere) {
            m_handedOn = true;
            return false;
        }
        if (before == now && !wasElsewhere)
            return !m_handedOn; // the same focus told twice
        m_handedOn = false;
        bringBackLater();
        return true;
    }

    // Not from inside the handling of the X event.
    void bringBackLater() { QMetaObject::invokeMethod(this, &ModalWatch::bringBack, Qt::QueuedConnection); }

    // Minimised, as Qt has it or as the window manager has already said on the window itself: Qt
    // hears of the new state only after the events that came with it, the focus handed on among
    // them.
    bool isDown(QWindow *modal) const {
        if (modal->windowStates() & Qt::WindowMinimized)
            return true;
        if (!modal->handle() || m_wmState == XCB_ATOM_NONE)
            return false;
        const auto window = xcb_window_t(modal->winId());
        xcb_get_property_reply_t *reply = xcb_get_property_reply(
            m_c, xcb_get_property(m_c, 0, window, m_wmState, m_wmState, 0, 1), nullptr);
        constexpr uint32_t IconicState = 3;
        uint32_t state = 0;
        if (reply && reply->format == 32 && xcb_get_property_value_length(reply) >= 4)
            std::memcpy(&state, xcb_get_property_value(reply), sizeof state);
        std::free(reply);
        return state == IconicState;
    }

    void bringBack() {
        QWindow *modal = QGuiApplication::modalWindow();
        if (!modal || !isDown(modal))
            return;
        QWidget *widget = nullptr;
        const QWidgetList topLevels = QApplication::topLevelWidgets();
        for (QWidget *w : topLevels)
            if (w->windowHandle() == modal)
                widget = w;
        if (widget) {
            widget->setWindowState((widget->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
            widget->show();
            widget->raise();
            widget->activateWindow();
        } else {
            modal->setWindowStates(modal->windowStates() & ~Qt::WindowMinimized);
            modal->show();
            modal->raise();
            modal->requestActivate();
        }
    }

    xcb_connection_t *m_c;
    xcb_window_t m_root = XCB_WINDOW_NONE;
    xcb_atom_t m_activeWindow = XCB_ATOM_NONE;
    xcb_atom_t m_protocols = XCB_ATOM_NONE;
    xcb_atom_t m_takeFocus = XCB_ATOM_NONE;
    xcb_atom_t m_wmState = XCB_ATOM_NONE;
    int m_inputExtension = -1;
    // The window of the program that had the focus last, unless another program has it now.
    QPointer<QWindow> m_focus;
    bool m_focusElsewhere = true;
    // That focus was handed on to it from the modal window.
    bool m_handedOn = false;
};

} // namespace

void WatchMinimisedModalWindows() {
    // One for each application object (a test makes one after another).
    static QPointer<ModalWatch> watch;
    if (watch || !qobject_cast<QApplication *>(QCoreApplication::instance()))
        return;
    auto *x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection())
        return;
    watch = new ModalWatch(x11->connection());
}

} // namespace platform
