#pragma once

#include "app/forms.h"

#include <QApplication>
#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <initializer_list>

// The program's own set of forms for a window test, with the start window's ways out of the
// program (starting the installer, ending at once) replaced by recorders, so that a test never
// starts another program nor ends its own. Every form is unloaded at the end.
struct TestForms : Forms {
    QStringList calls; // "open <path>" and "end", in the order they came

    TestForms() {
        splash.OpenFile = [this](const QString &path) {
            calls << QStringLiteral("open ") + path;
            return true;
        };
        splash.EndProgram = [this] { calls << QStringLiteral("end"); };
    }
    ~TestForms() {
        // Not the start window: its unload opens the catalogue. Its window goes with the form.
        for (platform::Form *f :
             std::initializer_list<platform::Form *>{&contents, &main, &answer, &bible, &map, &about,
                                                     &welcome, &gettingStarted, &finalExam, &video})
            f->Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

// The name of the widget that has the keyboard focus, or "none".
inline QString focusName() {
    QWidget *w = QApplication::focusWidget();
    return w ? w->objectName() : QStringLiteral("none");
}
