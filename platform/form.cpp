#include "form.h"
#include "doevents.h"

#include <QAbstractNativeEventFilter>
#include <QCloseEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QTimer>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>
#include <functional>

#include <xcb/xcb.h>

#include <cstdlib>

namespace platform {

namespace {

// Notes a mouse button pressed on any window of the program. Qt drops a click on a window that a
// modal window blocks before any event reaches the program; the X server's own event still
// comes through here, as a core event or, where Qt reads the mouse by the X input extension, as
// one of that extension's.
class ButtonPressWatch : public QAbstractNativeEventFilter {
public:
    explicit ButtonPressWatch(std::function<void()> pressed) : m_pressed(std::move(pressed)) {
        auto *x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
        if (!x11 || !x11->connection())
            return;
        xcb_connection_t *c = x11->connection();
        static const char name[] = "XInputExtension";
        xcb_query_extension_reply_t *reply =
            xcb_query_extension_reply(c, xcb_query_extension(c, sizeof name - 1, name), nullptr);
        if (reply && reply->present)
            m_inputExtension = reply->major_opcode;
        std::free(reply);
        qApp->installNativeEventFilter(this);
    }
    ~ButtonPressWatch() override { qApp->removeNativeEventFilter(this); }

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override {
        if (eventType != "xcb_generic_event_t")
            return false;
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        const int type = event->response_type & 0x7f;
        constexpr uint16_t InputButtonPress = 4;
        if (type == XCB_BUTTON_PRESS ||
            (type == XCB_GE_GENERIC && m_inputExtension >= 0 &&
             reinterpret_cast<const xcb_ge_generic_event_t *>(event)->extension == m_inputExtension &&
             reinterpret_cast<const xcb_ge_generic_event_t *>(event)->event_type == InputButtonPress))
            m_pressed();
        return false;
    }

private:
    std::function<void()> m_pressed;
    int m_inputExtension = -1;
};

} // namespace

Form::Form(QObject *parent) : QObject(parent) {}

Form::~Form() {
    if (m_window) {
        m_window->removeEventFilter(this);
        delete m_window.data();
    }
}

void Form::Load() {
    if (m_window)
        return;
    QWidget *w = BuildWindow();
    m_window = w;
    w->installEventFilter(this);
    Form_Load();
    if (m_window)
        emit loaded();
}

void Form::Show(bool modal) {
    Load();
    if (!m_window)
        return; // Form_Load unloaded it again
    // Every window of the program keeps it running, whatever its kind: Qt leaves tool windows
    // (the start window, the answer window) out when it decides that the last window has closed.
    m_window->setAttribute(Qt::WA_QuitOnClose, true);
    if (modal) {
        QEventLoop loop;
        connect(this, &Form::unloaded, &loop, &QEventLoop::quit);
        // Qt changes a window's modality only while it is hidden: a window already open
        // modeless is hidden for a moment and shown again modal, keeping what it holds.
        const bool wasVisible = m_window->isVisible();
        if (wasVisible)
            m_window->hide();
        m_window->setWindowModality(Qt::ApplicationModal);
        m_window->setWindowState(m_window->windowState() & ~Qt::WindowMinimized);
        if (wasVisible)
            m_window->show();
        else
            ShowWindow(m_window);
        m_window->raise();
        m_window->activateWindow();
        // A modal window must never be lost behind the windows it blocks. Qt hands the focus of
        // a blocked window on to the modal window only while that one is on the screen; one the
        // user has minimised comes back, as on a desktop, when a window it blocks is clicked or
        // activated.
        const QMetaObject::Connection comeBack =
            connect(qApp, &QGuiApplication::focusWindowChanged, this, &Form::bringBackModal);
        const ButtonPressWatch clicks([this] {
            // Not from inside the X event's own handling.
            QTimer::singleShot(0, this, [this] { bringBackModal(QGuiApplication::focusWindow()); });
        });
        loop.exec();
        disconnect(comeBack);
        if (m_window)
            m_window->setWindowModality(Qt::NonModal);
        return;
    }
    if (!m_window->isVisible())
        ShowWindow(m_window);
    else if (m_window->isMinimized())
        // Raising a minimised window shows nothing: it comes back as it was before, maximised
        // or not.
        m_window->setWindowState((m_window->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    m_window->raise();
    m_window->activateWindow();
}

void Form::bringBackModal(QWindow *focus) {
    QWidget *w = m_window.data();
    QWindow *modal = w ? w->windowHandle() : nullptr;
    if (!modal || QGuiApplication::modalWindow() != modal)
        return;
    if (focus && focus != modal) {
        // Windows of its own (a message box it opened, a menu) are not blocked by it.
        for (QWindow *p = focus->transientParent(); p; p = p->transientParent())
            if (p == modal)
                return;
    }
    if (!(w->windowState() & Qt::WindowMinimized) && modal->isExposed())
        return;
    w->setWindowState((w->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    w->show();
    w->raise();
    w->activateWindow();
}

void Form::Unload() {
    if (!m_window || m_unloading)
        return;
    m_unloading = true;
    // close() lets the application see a closed window (the program ends with its last one);
    // the filter lets this close through without asking.
    if (m_window->isVisible())
        m_window->close();
    finishUnload();
}

void Form::finishUnload() {
    Form_Unload();
    QWidget *w = m_window.data();
    m_window.clear();
    if (w) {
        w->removeEventFilter(this);
        w->hide();
        // A handler of the window itself may be running: delete it once control returns.
        DeleteLater(w);
    }
    m_unloading = false;
    emit unloaded();
}

bool Form::eventFilter(QObject *watched, QEvent *event) {
    if (watched == m_window.data() && event->type() == QEvent::Close) {
        if (m_unloading)
            return false;
        if (!Form_QueryUnload()) {
            event->ignore();
            return true;
        }
        m_unloading = true;
        finishUnload();
        return false;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace platform
