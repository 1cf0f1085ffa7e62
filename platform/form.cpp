#include "form.h"
#include "doevents.h"
#include "modal_watch.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>

namespace platform {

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
    // A modal window must never be lost behind the windows it blocks, whichever window it is.
    WatchMinimisedModalWindows();
    Load();
    if (!m_window)
        return; // Form_Load unloaded it again
    // Every window of the program keeps it running, whatever its kind: Qt leaves tool windows
    // and windows with a parent out when it decides that the last window has closed.
    m_window->setAttribute(Qt::WA_QuitOnClose, true);
    if (modal) {
        // Some window managers (openbox) hand the focus back only to windows listed in the task
        // bar when a window closes: the window the user came from gets it back from here.
        const QPointer<QWidget> cameFrom = QApplication::activeWindow();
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
        loop.exec();
        if (m_window)
            m_window->setWindowModality(Qt::NonModal);
        if (cameFrom && cameFrom != m_window && cameFrom->isVisible() && !cameFrom->isMinimized())
            cameFrom->activateWindow();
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
