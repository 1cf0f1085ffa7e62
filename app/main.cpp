/*
 * Creates the application, builds every form of the program, shows the first window and runs until
 * the last window closes.
 */
#include "app/forms.h"

#include <QApplication>

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Quillmarsden"));
    QApplication::setApplicationName(QStringLiteral("Quillmarsden"));
    QApplication::setQuitOnLastWindowClosed(true);
    Forms forms;
    forms.Start();
    return QApplication::exec();
}
