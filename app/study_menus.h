#pragma once

#include <QList>
#include <functional>

class QAction;
class QMainWindow;
class QMenu;
class QMenuBar;
class frmAbout;
class frmBible;
class frmFinalExam;
class frmGettingStarted;
class frmMap;
class frmVideo;
class frmWelcome;

// The menu bar that the workbook and the catalogue share: File, Edit, Maps, Bible, Options and
// Help, with the same captions, access keys and shortcuts in both windows. The catalogue's copy
// differs only as data: it adds "&Delete Answers For This Study" (Options) and "Welcome &Video..."
// (Help), orders Help differently, and keeps the items that only make sense with a lesson open
// disabled for good.
//
// How a window uses it, every time its window is built (the menu bar belongs to the window and
// goes with it when the form unloads):
//
//     app::MenuTargets targets{&bible, &map, &about, &welcome, &gettingStarted, &finalExam, &video};
//     app::WindowMenuHandlers handlers;
//     handlers.fileClose = [&] { /* hide the workbook, show the catalogue, close the workbook */ };
//     handlers.fileExit = [&] { /* close the catalogue, then the workbook */ };
//     handlers.editCut = main.mnuEditCut();            // the window's own Edit actions
//     handlers.editCopy = main.mnuEditCopy();
//     handlers.editPaste = main.mnuEditPaste();
//     handlers.editDeleteLesson = main.mnuEditDeleteLesson();
//     app::StudyMenus menus =
//         app::InstallStudyMenus(main.MainWindow(), app::MenuKind::Workbook, targets, handlers);
//
// The shared items (maps, Bible reader, information windows) act on the forms in MenuTargets and
// show each one modeless and without an owner, so it stays open when the window that opened it
// closes. A null target or handler leaves its item in place doing nothing.
namespace app {

enum class MenuKind { Workbook, Catalogue };

// The forms the shared items show. They live for the whole run.
struct MenuTargets {
    frmBible *bible = nullptr;
    frmMap *map = nullptr;
    frmAbout *about = nullptr;
    frmWelcome *welcome = nullptr;
    frmGettingStarted *gettingStarted = nullptr;
    frmFinalExam *finalExam = nullptr;
    frmVideo *video = nullptr; // "Welcome &Video...", catalogue only
};

// What belongs to the window that carries the menu bar.
struct WindowMenuHandlers {
    std::function<void()> fileSave;  // "&Save My Answers" (workbook only)
    std::function<void()> fileClose; // "&Choose Another Study" (workbook only)
    std::function<void()> fileExit;  // "E&xit"
    // The workbook's own Edit actions, which it enables and disables as the answer box takes and
    // loses the focus. They are put into the Edit menu with the captions and shortcuts of the
    // menu bar. The catalogue ignores them: its Edit items are disabled and do nothing.
    QAction *editCut = nullptr;
    QAction *editCopy = nullptr;
    QAction *editPaste = nullptr;
    QAction *editDeleteLesson = nullptr;
};

// The menus and items as built, under the names the windows give them (also their objectName).
struct StudyMenus {
    QMenuBar *menuBar = nullptr;
    QMenu *mnuFile = nullptr;
    QMenu *mnuEdit = nullptr;
    QMenu *mnuMaps = nullptr;
    QMenu *mnuBible = nullptr;
    QMenu *mnuOptions = nullptr;
    QMenu *mnuHelp = nullptr;

    QAction *mnuFileSave = nullptr;
    QAction *mnuFileClose = nullptr;
    QAction *mnuFileExit = nullptr;
    QAction *mnuEditCut = nullptr;
    QAction *mnuEditCopy = nullptr;
    QAction *mnuEditPaste = nullptr;
    QAction *mnuEditDeleteLesson = nullptr;
    QList<QAction *> mnuOptionsMap; // the nine maps, in map-number order
    QAction *mnuBibleReader = nullptr;
    QAction *mnuOptionDeleteStudy = nullptr; // catalogue only
    QAction *mnuOptionFinal = nullptr;
    QAction *mnuHelpAbout = nullptr;
    QAction *mnuHelpWelcome = nullptr;
    QAction *mnuGettingStarted = nullptr;
    QAction *mnuHelpVideo = nullptr; // catalogue only; the catalogue's load enables it
};

// Builds the menu bar of the given kind and makes it the window's menu bar, replacing any
// menu bar the window had. Every item starts enabled except the catalogue's disabled ones.
StudyMenus InstallStudyMenus(QMainWindow *window, MenuKind kind, const MenuTargets &targets,
                             const WindowMenuHandlers &handlers);

} // namespace app
