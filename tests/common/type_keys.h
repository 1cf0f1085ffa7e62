#pragma once

#include "tests/common/event_loop.h"

#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QMenuBar>
#include <QStringList>
#include <QWidget>
#include <QtTest>
#include <algorithm>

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
// A person types a menu's access key into an active window and the next key once the menu is
// open; on a busy desktop either can come later than the key before, so both are waited for.
inline void typeKeys(const QStringList &keys) {
    for (const QString &k : keys) {
        QWidget *target = QApplication::activePopupWidget();
        if (!target)
            target = QApplication::focusWidget();
        QVERIFY2(target, qPrintable(k));
        if (k == QLatin1String("Alt")) {
            QTest::keyClick(target, Qt::Key_Alt);
        } else {
            const QKeyCombination c = QKeySequence(k)[0];
            const bool menu = opensMenu(target, c);
            if (menu)
                QTRY_VERIFY2_WITH_TIMEOUT(target->window()->isActiveWindow(), qPrintable(k),
                                          event_loop::kHangMs);
            QTest::keyClick(target, c.key(), c.keyboardModifiers());
            if (menu)
                QTRY_VERIFY2_WITH_TIMEOUT(QApplication::activePopupWidget(), qPrintable(k),
                                          event_loop::kHangMs);
        }
        QTest::qWait(20);
    }
}
