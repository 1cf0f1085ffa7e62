#pragma once

#include <QApplication>
#include <QKeySequence>
#include <QStringList>
#include <QWidget>
#include <QtTest>

// Keys as a person types them, each to whatever has the keyboard: an open menu, else the focused
// control. "Alt" is the Alt key pressed and released on its own; anything else is a key sequence
// such as "Tab", "Alt+F" or "Ctrl+X".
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
            QTest::keyClick(target, c.key(), c.keyboardModifiers());
        }
        QTest::qWait(20);
    }
}
