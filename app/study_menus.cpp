#include "app/study_menus.h"

#include "bible_reader/frm_bible.h"
#include "launcher/frm_about.h"
#include "launcher/frm_final_exam.h"
#include "launcher/frm_getting_started.h"
#include "launcher/frm_video.h"
#include "launcher/frm_welcome.h"
#include "map_viewer/frm_map.h"
#include "map_viewer/map_table.h"

#include <QAction>
#include <QEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>

namespace app {

namespace {

QMenu *addMenu(QMenuBar *bar, const QString &name, const QString &caption) {
    QMenu *menu = bar->addMenu(caption);
    menu->setObjectName(name);
    menu->menuAction()->setObjectName(name);
    return menu;
}

QAction *addItem(QMenu *menu, const QString &name, const QString &caption, bool enabled = true) {
    QAction *item = menu->addAction(caption);
    item->setObjectName(name);
    item->setEnabled(enabled);
    return item;
}

// Runs the handler when there is one: an item without a handler is there and does nothing.
void onTriggered(QAction *item, QObject *context, std::function<void()> handler) {
    if (!handler)
        return;
    QObject::connect(item, &QAction::triggered, context, [handler = std::move(handler)] { handler(); });
}

// Shows a form modeless and without an owner; a form that is open already comes forward.
template <class FormType> void onShow(QAction *item, QObject *context, FormType *form) {
    if (!form)
        return;
    QObject::connect(item, &QAction::triggered, context, [form] { form->Show(); });
}

// One of the workbook's own Edit actions, put into the menu with the menu bar's caption and
// shortcut; an Edit item of its own when the window has none.
QAction *editItem(QMenu *menu, QAction *own, const QString &name, const QString &caption,
                  const QKeySequence &shortcut, bool enabled) {
    QAction *item = own;
    if (item) {
        item->setText(caption);
        menu->addAction(item);
    } else {
        item = menu->addAction(caption);
        item->setEnabled(enabled);
    }
    item->setObjectName(name);
    item->setShortcut(shortcut);
    return item;
}

// Opening a menu from the keyboard highlights its first enabled item. When that is the Edit menu's
// "Delete Answers" (Cut, Copy and Paste are off while the answer box does not have the focus), an
// Enter pressed before the user has moved in the menu must not delete a lesson's answers: it only
// takes the highlight away. Reached with the arrow keys, its access key or the mouse, the item
// works as ever.
class GuardFromEnter : public QObject {
public:
    GuardFromEnter(QMenu *menu, QAction *guarded) : QObject(menu), m_menu(menu), m_guarded(guarded) {
        menu->installEventFilter(this);
        QObject::connect(menu, &QMenu::aboutToShow, this, [this] { m_moved = false; });
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (watched != m_menu)
            return false;
        switch (event->type()) {
        case QEvent::KeyPress: {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key != Qt::Key_Return && key != Qt::Key_Enter) {
                m_moved = true;
                break;
            }
            if (!m_moved && m_menu->activeAction() == m_guarded) {
                m_menu->setActiveAction(nullptr);
                return true;
            }
            break;
        }
        case QEvent::MouseMove:
        case QEvent::MouseButtonPress:
            m_moved = true;
            break;
        default:
            break;
        }
        return false;
    }

private:
    QMenu *m_menu;
    QAction *m_guarded;
    bool m_moved = false;
};

} // namespace

StudyMenus InstallStudyMenus(QMainWindow *window, MenuKind kind, const MenuTargets &targets,
                             const WindowMenuHandlers &handlers) {
    const bool workbook = kind == MenuKind::Workbook;
    StudyMenus m;
    auto *bar = new QMenuBar(window);
    bar->setObjectName(QStringLiteral("menuBar"));
    window->setMenuBar(bar);
    m.menuBar = bar;

    // File: the catalogue has no answers to save and no study to leave.
    m.mnuFile = addMenu(bar, QStringLiteral("mnuFile"), QStringLiteral("&File"));
    m.mnuFileSave =
        addItem(m.mnuFile, QStringLiteral("mnuFileSave"), QStringLiteral("&Save My Answers"), workbook);
    m.mnuFileClose =
        addItem(m.mnuFile, QStringLiteral("mnuFileClose"), QStringLiteral("&Choose Another Study"), workbook);
    m.mnuFile->addSeparator();
    m.mnuFileExit = addItem(m.mnuFile, QStringLiteral("mnuFileExit"), QStringLiteral("E&xit"));
    if (workbook) {
        onTriggered(m.mnuFileSave, bar, handlers.fileSave);
        onTriggered(m.mnuFileClose, bar, handlers.fileClose);
    }
    onTriggered(m.mnuFileExit, bar, handlers.fileExit);

    // Edit: the workbook's items act on its answer box; the catalogue's are disabled copies.
    m.mnuEdit = addMenu(bar, QStringLiteral("mnuEdit"), QStringLiteral("&Edit"));
    m.mnuEditCut = editItem(m.mnuEdit, workbook ? handlers.editCut : nullptr, QStringLiteral("mnuEditCut"),
                            QStringLiteral("Cut"), QKeySequence(Qt::CTRL | Qt::Key_X), workbook);
    m.mnuEditCopy = editItem(m.mnuEdit, workbook ? handlers.editCopy : nullptr, QStringLiteral("mnuEditCopy"),
                             QStringLiteral("Copy"), QKeySequence(Qt::CTRL | Qt::Key_C), workbook);
    m.mnuEditPaste =
        editItem(m.mnuEdit, workbook ? handlers.editPaste : nullptr, QStringLiteral("mnuEditPaste"),
                 QStringLiteral("Paste"), QKeySequence(Qt::CTRL | Qt::Key_V), workbook);
    m.mnuEdit->addSeparator();
    m.mnuEditDeleteLesson = editItem(m.mnuEdit, workbook ? handlers.editDeleteLesson : nullptr,
                                     QStringLiteral("mnuEditDeleteLesson"),
                                     workbook ? QStringLiteral("&Delete Answers For This Lesson")
                                              : QStringLiteral("Delete Answers For This Lesson"),
                                     QKeySequence(), workbook);
    new GuardFromEnter(m.mnuEdit, m.mnuEditDeleteLesson);

    // Maps: one item per map of the table, the digit as its access key.
    m.mnuMaps = addMenu(bar, QStringLiteral("mnuMaps"), QStringLiteral("&Maps"));
    for (const MapEntry &entry : MapTable()) {
        QAction *item = addItem(m.mnuMaps, entry.menuItem, entry.menuCaption);
        m.mnuOptionsMap.append(item);
        if (frmMap *map = targets.map) {
            const int number = entry.number;
            QObject::connect(item, &QAction::triggered, bar, [map, number] { OpenMap(*map, number); });
        }
    }

    m.mnuBible = addMenu(bar, QStringLiteral("mnuBible"), QStringLiteral("&Bible"));
    m.mnuBibleReader = addItem(m.mnuBible, QStringLiteral("mnuBibleReader"), QStringLiteral("Bible &Reader"));
    onShow(m.mnuBibleReader, bar, targets.bible);

    m.mnuOptions = addMenu(bar, QStringLiteral("mnuOptions"), QStringLiteral("&Options"));
    if (!workbook) {
        m.mnuOptionDeleteStudy = addItem(m.mnuOptions, QStringLiteral("mnuOptionDeleteStudy"),
                                         QStringLiteral("&Delete Answers For This Study"), false);
        m.mnuOptions->addSeparator();
    }
    m.mnuOptionFinal =
        addItem(m.mnuOptions, QStringLiteral("mnuOptionFinal"), QStringLiteral("The &Final Exam..."));
    onShow(m.mnuOptionFinal, bar, targets.finalExam);

    m.mnuHelp = addMenu(bar, QStringLiteral("mnuHelp"), QStringLiteral("&Help"));
    const auto about = [&] {
        m.mnuHelpAbout = addItem(m.mnuHelp, QStringLiteral("mnuHelpAbout"), QStringLiteral("&About..."));
        onShow(m.mnuHelpAbout, bar, targets.about);
    };
    const auto welcome = [&] {
        m.mnuHelpWelcome =
            addItem(m.mnuHelp, QStringLiteral("mnuHelpWelcome"), QStringLiteral("&Welcome..."));
        onShow(m.mnuHelpWelcome, bar, targets.welcome);
    };
    const auto gettingStarted = [&] {
        m.mnuGettingStarted =
            addItem(m.mnuHelp, QStringLiteral("mnuGettingStarted"), QStringLiteral("&Getting Started..."));
        onShow(m.mnuGettingStarted, bar, targets.gettingStarted);
    };
    if (workbook) {
        about();
        welcome();
        gettingStarted();
    } else {
        gettingStarted();
        m.mnuHelpVideo =
            addItem(m.mnuHelp, QStringLiteral("mnuHelpVideo"), QStringLiteral("Welcome &Video..."));
        onShow(m.mnuHelpVideo, bar, targets.video);
        welcome();
        about();
    }
    // F10 opens the first menu, as elsewhere on the desktop; Qt's menu bar knows only Alt.
    auto *f10 = new QShortcut(QKeySequence(Qt::Key_F10), bar);
    f10->setContext(Qt::WindowShortcut);
    QObject::connect(f10, &QShortcut::activated, bar, [bar, file = m.mnuFile] {
        if (bar->isVisible() && !bar->activeAction())
            bar->setActiveAction(file->menuAction());
    });
    return m;
}

} // namespace app
