#include "tests/common/type_keys.h"

#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QtTest>
#include <memory>
#include <utility>

// The keyboard helper of the window tests on its own: while a menu is open, a window of the
// program's own that takes the keyboard is the program's fault, and typing fails at once, even
// when the program gives the keyboard back to the menu's window, as the window manager's late
// activation of that window does.
class TestTypeKeys : public QObject {
    Q_OBJECT
private slots:
    void programWindowTakingTheKeyboardFails() {
        QMainWindow main;
        main.setWindowTitle("main");
        auto *box = new QLineEdit(&main);
        main.setCentralWidget(box);
        QMenu *file = main.menuBar()->addMenu("&File");
        bool closeChosen = false;
        file->addAction("&Close", [&closeChosen] { closeChosen = true; });
        QWidget other;
        other.setWindowTitle("other");
        other.resize(200, 100);
        other.show();
        main.resize(400, 300);
        main.show();
        box->setFocus();
        QVERIFY(activateForUser(&main));

        // The first time the menu opens, the program activates its other window and, once that has
        // the keyboard, the menu's window again.
        bool flashed = false;
        connect(file, &QMenu::aboutToShow, this, [&] {
            if (std::exchange(flashed, true))
                return;
            QTimer::singleShot(0, &other, [&] {
                auto back = std::make_shared<QMetaObject::Connection>();
                *back = connect(qApp, &QGuiApplication::focusWindowChanged, &main, [&main, back](QWindow *w) {
                    if (w && w == main.windowHandle())
                        return;
                    if (w) {
                        QObject::disconnect(*back);
                        main.activateWindow();
                    }
                });
                other.activateWindow();
            });
        });

        // typeKeys fails inside; the failure is expected. Were it not to fail, the check below
        // would pass while a failure is expected, which fails the test.
        QEXPECT_FAIL("", "the program activated a window of its own while its menu was open", Continue);
        const bool typed = typeKeys({"Alt+F", "C"});
        if (typed)
            QVERIFY2(typed, "typeKeys typed on after the program took the keyboard from the menu");
        QVERIFY(flashed);
    }
};

QTEST_MAIN(TestTypeKeys)
#include "test_type_keys.moc"
