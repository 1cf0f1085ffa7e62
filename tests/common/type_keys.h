#pragma once

#include "tests/common/event_loop.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFocusEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QWidget>
#include <QWindow>
#include <QtTest>
#include <algorithm>
#include <utility>

namespace type_keys {

// A short account of what happened to windows, menus and the keyboard focus while keys were
// typed, for the message of a key that did not get where a person's key would have.
class Trail : public QObject {
public:
    Trail() {
        m_clock.start();
        qApp->installEventFilter(this);
        connect(qApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow *w) {
            if (!w)
                ++m_windowsLeft;
            note(QStringLiteral("focus window -> ") +
                 (w ? QString(w->objectName() + ' ' + w->title()) : QString("none")));
            // Qt holds a window's activation back while a menu is open, but not the keyboard.
            if (w) {
                QWidget *owner = windowOf(w);
                if (!owner || !isPopup(owner))
                    m_focused.append({owner, owner ? windowLabel(owner) : windowName(w)});
            }
        });
    }
    // How often the program's windows have lost the keyboard to the window system (a window
    // deactivated, or no window of the program focused), and how many windows it has shown: an
    // open menu closes when its window is deactivated, which only the window manager does unless
    // the program shows a window of its own.
    int windowsLeft() const { return m_windowsLeft; }
    int windowsShown() const { return m_windowsShown; }
    // How many times the keyboard has gone to a window of the program's own (not a menu or
    // other popup).
    int windowsFocused() const { return int(m_focused.size()); }

    // A window of the program's own other than `menuWindow` that has the keyboard now, or that
    // the keyboard went to since windowsFocused() was `since`; empty when none. The window manager
    // may give the keyboard to the menu's own window, or to another program's, and so close a menu
    // or keep the keyboard from it; when a window of the program's own takes it, the program
    // activated that window.
    QString programWindowTookKeyboard(int since, const QWidget *menuWindow) const {
        if (QWindow *focus = QGuiApplication::focusWindow()) {
            QWidget *owner = windowOf(focus);
            if (owner != menuWindow && !(owner && isPopup(owner)))
                return owner ? windowLabel(owner) : windowName(focus);
        }
        for (qsizetype i = since; i < m_focused.size(); ++i)
            if (m_focused.at(i).window != menuWindow)
                return m_focused.at(i).name;
        return QString();
    }
    void note(const QString &what) {
        m_lines << QStringLiteral("%1 ms %2").arg(m_clock.elapsed(), 6).arg(what);
        if (m_lines.size() > 60)
            m_lines.removeFirst();
        if (qEnvironmentVariableIsSet("QM_KEY_TRAIL"))
            qInfo("trail: %s", qPrintable(m_lines.last()));
    }
    QString text() const { return m_lines.join('\n'); }

    // The top-level widget whose window this is; null for a window without one.
    static QWidget *windowOf(const QWindow *window) {
        const QWidgetList windows = QApplication::topLevelWidgets();
        for (QWidget *w : windows)
            if (w->windowHandle() == window)
                return w;
        return nullptr;
    }
    static QString windowLabel(const QWidget *w) {
        return w->windowTitle().isEmpty() ? name(w)
                                          : name(w) + QStringLiteral(" \"%1\"").arg(w->windowTitle());
    }
    static QString windowName(const QWindow *w) {
        return QStringLiteral("%1 '%2'").arg(QString::fromLatin1(w->metaObject()->className()), w->title());
    }
    // Menus, drop-down lists and tool tips: windows that never take the keyboard from a menu.
    static bool isPopup(const QWidget *w) {
        return qobject_cast<const QMenu *>(w) || w->windowType() == Qt::Popup ||
               w->windowType() == Qt::ToolTip;
    }

    static QString name(const QObject *o) {
        if (!o)
            return QStringLiteral("nothing");
        QString n = QString::fromLatin1(o->metaObject()->className());
        if (!o->objectName().isEmpty())
            n += " '" + o->objectName() + "'";
        if (auto *menu = qobject_cast<const QMenu *>(o))
            n += " '" + menu->title() + "'";
        return n;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        auto *w = qobject_cast<QWidget *>(watched);
        if (!w)
            return false;
        switch (event->type()) {
        case QEvent::Show:
        case QEvent::Hide:
            if (w->isWindow()) {
                if (event->type() == QEvent::Show && !qobject_cast<QMenu *>(w))
                    ++m_windowsShown;
                note(QLatin1String(event->type() == QEvent::Show ? "shown " : "hidden ") + name(w));
            }
            break;
        case QEvent::WindowActivate:
        case QEvent::WindowDeactivate:
            if (w->isWindow()) {
                if (event->type() == QEvent::WindowDeactivate && !qobject_cast<QMenu *>(w))
                    ++m_windowsLeft;
                note(QLatin1String(event->type() == QEvent::WindowActivate ? "activated " : "deactivated ") +
                     name(w));
            }
            break;
        case QEvent::FocusIn:
        case QEvent::FocusOut:
            note(QLatin1String(event->type() == QEvent::FocusIn ? "focus in " : "focus out ") + name(w) +
                 QStringLiteral(" (reason %1)").arg(static_cast<QFocusEvent *>(event)->reason()));
            break;
        case QEvent::KeyPress:
            note(QStringLiteral("key %1 at %2")
                     .arg(QKeySequence(static_cast<QKeyEvent *>(event)->keyCombination()).toString(),
                          name(w)));
            break;
        default:
            break;
        }
        return false;
    }

private:
    QElapsedTimer m_clock;
    QStringList m_lines;
    int m_windowsLeft = 0;
    int m_windowsShown = 0;
    struct Focused {
        QPointer<QWidget> window; // null once the window is gone, or for a window without a widget
        QString name;
    };
    QList<Focused> m_focused;
};

inline Trail &trail() {
    static Trail *t = new Trail;
    return *t;
}

// The window that the window manager calls active (_NET_ACTIVE_WINDOW on the X display); 0 when
// it names none, and also where there is no window manager to ask (offscreen, no xprop).
inline WId wmActiveWindow() {
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return 0;
    static const QString xprop = QStandardPaths::findExecutable(QStringLiteral("xprop"));
    if (xprop.isEmpty())
        return 0;
    QProcess p;
    p.start(xprop, {QStringLiteral("-root"), QStringLiteral("_NET_ACTIVE_WINDOW")});
    if (!p.waitForFinished(event_loop::kHangMs))
        return 0;
    // "_NET_ACTIVE_WINDOW(WINDOW): window id # 0x1a00007"
    const QByteArray out = p.readAllStandardOutput().trimmed();
    bool ok = false;
    const WId id = out.mid(out.lastIndexOf(' ') + 1).toULongLong(&ok, 16);
    return ok ? id : 0;
}

// Whether a window is active as a person sees it: the window manager has made it the active
// window and the program has been told so (its keyboard focus has arrived). Without a window
// manager to ask, the program's word is all there is.
inline bool isActiveForUser(QWidget *window) {
    if (!window || !window->isVisible() || !window->isActiveWindow() ||
        QGuiApplication::focusWindow() != window->windowHandle())
        return false;
    static const bool wm = QGuiApplication::platformName() == QLatin1String("xcb") &&
                           !QStandardPaths::findExecutable(QStringLiteral("xprop")).isEmpty();
    return !wm || wmActiveWindow() == window->winId();
}

} // namespace type_keys

// Makes the window active and waits until it is, in the window manager's view as in the
// program's; false when that does not come about before a hang would.
inline bool activateForUser(QWidget *window) {
    window->activateWindow();
    return QTest::qWaitFor([window] { return type_keys::isActiveForUser(window); }, event_loop::kHangMs);
}

// Whether the key is the access key of a menu on the window's menu bar ("Alt+F" for "&File").
inline bool opensMenu(QWidget *target, QKeyCombination key) {
    if (key.keyboardModifiers() != Qt::AltModifier)
        return false;
    const auto *bar = target->window()->findChild<QMenuBar *>();
    if (!bar)
        return false;
    const QKeySequence pressed(key);
    const auto actions = bar->actions();
    return std::any_of(actions.begin(), actions.end(), [&](QAction *a) {
        return a->isVisible() && a->isEnabled() && QKeySequence::mnemonic(a->text()) == pressed;
    });
}

// Keys as a person types them, each to whatever has the keyboard: an open menu, else the focused
// control. "Alt" is the Alt key pressed and released on its own; anything else is a key sequence
// such as "Tab", "Alt+F" or "Ctrl+X".
// A person types a menu's access key into a window that the window manager has made active, and
// the next key once the menu is open and has the keyboard; on a busy desktop each of these can come
// later than the key before, so they are waited for. A window manager that moves the keyboard late
// (it finishes activating a window after the program was told it is active) closes a menu just
// opened; a person then opens it again, and so does this, a few times. A key that gets nowhere a
// person's would (no control to take it, an access key that opens no menu, a menu that closed by
// itself with no window manager behind it) fails the test at once, with an account of what happened
// meanwhile. False when a key failed.
[[nodiscard]] inline bool typeKeys(const QStringList &keys) {
    type_keys::Trail &trail = type_keys::trail();
    auto fail = [&trail](const QString &what) {
        QTest::qFail(qPrintable(what + QStringLiteral("\nWhat happened before:\n") + trail.text()), __FILE__,
                     __LINE__);
        return false;
    };
    auto popup = [] { return qobject_cast<QMenu *>(QApplication::activePopupWidget()); };
    // A menu has the keyboard once it is shown and, on a desktop, the window system has given it
    // the focus; keys typed before that can go to the window beneath.
    auto menuReady = [](QMenu *menu) {
        return menu && menu->isVisible() &&
               (QGuiApplication::platformName() != QLatin1String("xcb") ||
                QGuiApplication::focusWindow() == menu->windowHandle());
    };
    constexpr int kReopens = 3;
    int reopens = 0;
    QPointer<QMenu> open; // the menu left open by the key before
    QString before;
    qsizetype opener = -1;          // the access key that opened the menus now open from the window
    QPointer<QWidget> openerWindow; // the window whose menu bar that key opened
    int leftAtOpen = 0, shownAtOpen = 0, focusedAtOpen = 0;
    bool reopening = false; // the next access key opens again the menu that the window manager closed
    // Which window of the program's own took the keyboard from the menus opened from the window;
    // empty when none did.
    auto programWindowTook = [&] {
        return trail.programWindowTookKeyboard(focusedAtOpen, openerWindow.data());
    };
    // While a menu opened from the window is open, a window of the program's own that takes the
    // keyboard fails the key at once: a person's next key would go there.
    auto menuKeptTheKeyboard = [&](const QString &next) {
        const QString took = open && opener >= 0 ? programWindowTook() : QString();
        if (took.isEmpty())
            return true;
        return fail(QStringLiteral("The program's own %1 took the keyboard from the menu %2 that %3 opened%4")
                        .arg(took, type_keys::Trail::name(open), keys[opener],
                             next.isEmpty() ? QStringLiteral(".")
                                            : QStringLiteral(", before %1 was typed.").arg(next)));
    };
    // The menus opened from the window closed: by the window manager (the program's window lost
    // the keyboard meanwhile, and the program neither showed nor activated a window of its own)
    // they are opened again from their access key, and the test output says so; otherwise the
    // key fails.
    auto reopenFrom = [&](qsizetype &i, const QString &failure) {
        QCoreApplication::processEvents(); // the window system's word on what closed the menu
        if (opener >= 0) {
            const QString took = programWindowTook();
            if (!took.isEmpty())
                return fail(
                    failure +
                    QStringLiteral(" The program's own %1 took the keyboard from the menu.").arg(took));
        }
        const bool windowManager =
            trail.windowsLeft() != leftAtOpen && trail.windowsShown() == shownAtOpen && opener >= 0;
        if (!windowManager || ++reopens > kReopens)
            return fail(failure);
        const QString again =
            QStringLiteral("%1 The window manager moved the keyboard; %2 opens the menu again (%3 of %4).")
                .arg(failure, keys[opener])
                .arg(reopens)
                .arg(kReopens);
        trail.note(again);
        qInfo("typeKeys: %s", qPrintable(again));
        i = opener - 1;
        open = nullptr;
        opener = -1;
        reopening = true;
        return true;
    };
    for (qsizetype i = 0; i < keys.size(); ++i) {
        const QString &k = keys[i];
        if (!menuKeptTheKeyboard(k))
            return false;
        if (open && popup() != open) {
            if (!reopenFrom(i, QStringLiteral("The menu %1 that %2 left open closed before %3 was typed.")
                                   .arg(type_keys::Trail::name(open), before, k)))
                return false;
            continue;
        }
        QWidget *target = QApplication::activePopupWidget();
        if (!target)
            target = QApplication::focusWidget();
        if (!target)
            return fail(QStringLiteral("Nothing has the keyboard to take %1.").arg(k));
        bool opens = false;
        if (k == QLatin1String("Alt")) {
            trail.note(QStringLiteral("typing Alt to %1").arg(type_keys::Trail::name(target)));
            QTest::keyClick(target, Qt::Key_Alt);
        } else {
            const QKeyCombination c = QKeySequence(k)[0];
            opens = opensMenu(target, c);
            if (opens) {
                QWidget *window = target->window();
                // Opening again, the keyboard is waited for where the menu was: a window of the
                // program's own that takes it meanwhile is the program's doing.
                const bool again = std::exchange(reopening, false);
                QString took;
                if (!QTest::qWaitFor(
                        [&] {
                            if (again)
                                took = programWindowTook();
                            return !took.isEmpty() || type_keys::isActiveForUser(window);
                        },
                        event_loop::kHangMs))
                    return fail(QStringLiteral("%1 is not the active window to take %2.")
                                    .arg(type_keys::Trail::name(window), k));
                if (!took.isEmpty())
                    return fail(QStringLiteral("The program's own %1 took the keyboard from the menu that %2 "
                                               "opens in %3.")
                                    .arg(took, k, type_keys::Trail::name(window)));
                // Activation may have moved the keyboard.
                target = QApplication::focusWidget();
                if (!target || target->window() != window)
                    return fail(QStringLiteral("Nothing in %1 has the keyboard to take %2.")
                                    .arg(type_keys::Trail::name(window), k));
                if (!again)
                    focusedAtOpen = trail.windowsFocused();
                opener = i;
                openerWindow = window;
                leftAtOpen = trail.windowsLeft();
                shownAtOpen = trail.windowsShown();
            }
            trail.note(QStringLiteral("typing %1 to %2").arg(k, type_keys::Trail::name(target)));
            QTest::keyClick(target, c.key(), c.keyboardModifiers());
            if (opens && !popup()) {
                if (!reopenFrom(i, QStringLiteral("%1 typed to %2 opened no menu.")
                                       .arg(k, type_keys::Trail::name(target))))
                    return false;
                continue;
            }
        }
        // The key may have opened a menu, or moved to another one: it is there for the next key
        // once it has the keyboard.
        open = popup();
        before = k;
        if (!open)
            opener = -1;
        if (open) {
            const bool settled = QTest::qWaitFor(
                [&] {
                    return !open || !open->isVisible() || menuReady(open) ||
                           (opener >= 0 && !programWindowTook().isEmpty());
                },
                event_loop::kHangMs);
            if (!settled || !menuReady(open)) {
                if (!reopenFrom(i, QStringLiteral("The menu %1 that %2 opened did not get the keyboard.")
                                       .arg(type_keys::Trail::name(open), k)))
                    return false;
                continue;
            }
        }
        QTest::qWait(20);
    }
    return menuKeptTheKeyboard(QString());
}
