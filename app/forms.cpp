#include "forms.h"

#include <QMainWindow>

Forms::Forms() : contents(main) {
    // Open already from a Help menu, the welcome window is brought forward modal and waited for.
    contents.ShowWelcome = [this] { welcome.Show(true); };
    contents.BuildMenuBar = [this](QMainWindow *window) {
        app::WindowMenuHandlers handlers;
        handlers.fileExit = [this] { contents.mnuFileExit_Click(); };
        contentsMenus = app::InstallStudyMenus(window, app::MenuKind::Catalogue, menuTargets(), handlers);
    };
    main.CloseCatalogue = [this] { contents.Unload(); };
    // The program ends with its last window (QApplication::quitOnLastWindowClosed). The answer
    // window goes with the workbook.
    main.IsLastWindow = [this](bool catalogueGoes) {
        for (const platform::Form *f : std::initializer_list<const platform::Form *>{
                 &bible, &map, &welcome, &gettingStarted, &finalExam, &about, &video, &splash, &contents}) {
            if (f == &contents && catalogueGoes)
                continue;
            if (f->IsLoaded() && f->window()->isVisible())
                return false;
        }
        return true;
    };
    main.BuildMenuBar = [this](QMainWindow *window) {
        app::WindowMenuHandlers handlers;
        handlers.fileSave = [this] { main.mnuFileSave_Click(); };
        // "&Choose Another Study": the catalogue is shown before the workbook closes, so the
        // program never passes through a moment without a window.
        handlers.fileClose = [this] {
            if (!main.ConfirmLeave())
                return;
            if (QWidget *w = main.window())
                w->hide();
            contents.Show();
            main.Unload();
        };
        handlers.fileExit = [this] {
            if (!main.ConfirmLeave(frmMain::Leaving::ByExit))
                return;
            contents.Unload();
            main.Unload();
        };
        handlers.editCut = main.mnuEditCut();
        handlers.editCopy = main.mnuEditCopy();
        handlers.editPaste = main.mnuEditPaste();
        handlers.editDeleteLesson = main.mnuEditDeleteLesson();
        app::InstallStudyMenus(window, app::MenuKind::Workbook, menuTargets(), handlers);
    };
}

Forms::~Forms() = default;

void Forms::Start() {
    splash.Show();
}
