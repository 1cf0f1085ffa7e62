#pragma once

#include "platform/form.h"
#include "workbook/answer_keeper.h"
#include "workbook/main_layout.h"
#include "workbook/part_file.h"
#include "workbook/status_line.h"

#include <QPointer>
#include <QString>
#include <functional>
#include <optional>

class QAction;
class QLabel;
class QMainWindow;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QScrollBar;
class QStatusBar;
class QTextEdit;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;
class frmAnswer;

namespace panel {
class XPContainer;
}

// The study workbook: one lesson part of a study, page by page, with the lesson's introduction,
// its scripture passages and their heading trees, the answer box and the answer window.
class frmMain : public platform::Form {
    Q_OBJECT
public:
    explicit frmMain(frmAnswer &answer, QObject *parent = nullptr);
    ~frmMain() override;

    // The part to show at the next load (the catalogue's key: part file name, ":", lesson number).
    void SetStudy(const QString &studyKey);
    const QString &Study() const { return m_study; }

    // Run at the start of every load to close the study catalogue; set by whoever owns both.
    std::function<void()> CloseCatalogue;
    // Run while the window is built, after the Edit actions exist, to give it its menu bar.
    std::function<void(QMainWindow *)> BuildMenuBar;

    // What the load read; empty lists until a part has been read.
    const workbook::LessonPart &Part() const { return m_part; }
    const QStringList &Pages() const { return m_part.pages; }
    const QStringList &Answers() const { return m_part.answers; }
    const QString &LessonNumber() const { return m_part.lessonNumber; }
    const QString &StudyCode() const { return m_part.studyCode; }
    const QString &PartWord() const { return m_part.partWord; }
    // Why the last load could not show the part; empty when it could.
    const QString &LoadError() const { return m_loadError; }
    // What was not shown of the passages (a missing or empty passage file); empty when all were.
    const QString &PassageError() const { return m_passageError; }

    // How the workbook is left.
    enum class Leaving {
        ForTheCatalogue, // "Choose Another Study": the catalogue is shown, the program goes on
        ByCloseBox,      // the window's close box
        ByExit,          // Exit, which closes the catalogue with the workbook
    };
    // Asked before the workbook closes by any way: stores the answer box, and when that fails asks
    // whether to leave without the answer. Returns whether the caller may go on closing.
    bool ConfirmLeave(Leaving how = Leaving::ForTheCatalogue);
    // Whether no window of the program stays open once the workbook has gone (and the catalogue,
    // when `catalogueGoes`): the program then ends. Set by whoever owns the program's windows;
    // unset, any other window of the application that is shown keeps the program going.
    std::function<bool(bool catalogueGoes)> IsLastWindow;

    // Handlers, public so that the menu bar and tests can reach them.
    void ShowPage(int page);
    void ctlScrollbar_Change();
    void cmdNext_Click();
    void cmdPrev_Click();
    void imgAnswers_Click();
    void txtAnswer_Change();
    void txtAnswer_GotFocus();
    void txtAnswer_LostFocus();
    // "&Save My Answers": stores what the answer box holds under its page. Choosing a menu
    // item does not take the focus from the box, so without this the item would do nothing.
    void mnuFileSave_Click();
    void mnuEditCut_Click();
    void mnuEditCopy_Click();
    void mnuEditPaste_Click();
    void mnuEditDeleteLesson_Click();
    void tvwMainTexts_NodeClick(QTreeWidgetItem *node);
    void tvwSupplementary_NodeClick(QTreeWidgetItem *node);
    void Form_Resize();

    // The Edit items, with their shortcuts; the menu bar puts them in its Edit menu.
    QAction *mnuEditCut() const { return m_cut; }
    QAction *mnuEditCopy() const { return m_copy; }
    QAction *mnuEditPaste() const { return m_paste; }
    QAction *mnuEditDeleteLesson() const { return m_deleteLesson; }

    // The window and its controls while loaded (null otherwise).
    QMainWindow *MainWindow() const;
    QWidget *Client() const { return m_client; }
    panel::XPContainer *pnlScripture() const { return m_pnlScripture; }
    panel::XPContainer *pnlQuestions() const { return m_pnlQuestions; }
    panel::XPContainer *pnlLesson() const { return m_pnlLesson; }
    panel::XPContainer *pnlMainTexts() const { return m_pnlMainTexts; }
    panel::XPContainer *pnlSupplementary() const { return m_pnlSupplementary; }
    QTextEdit *txtScripture() const { return m_txtScripture; }
    QPlainTextEdit *txtQuestion() const { return m_txtQuestion; }
    QTextEdit *txtAnswer() const { return m_txtAnswer; }
    QTextEdit *txtIntroduction() const { return m_txtIntroduction; }
    QTreeWidget *tvwMainTexts() const { return m_tvwMainTexts; }
    QTreeWidget *tvwSupplementary() const { return m_tvwSupplementary; }
    QPushButton *cmdNext() const { return m_cmdNext; }
    QPushButton *cmdPrev() const { return m_cmdPrev; }
    QScrollBar *ctlScrollbar() const { return m_bar; }
    QLabel *imgAnswers() const { return m_imgAnswers; }
    QWidget *picPage() const { return m_picPage; }
    QLabel *lblPageTitle() const { return m_pageTitle; }
    QLabel *lblStudy() const { return m_lblStudy; }
    QWidget *picLoading() const { return m_picLoading; }
    QLabel *lblLoadingTitle() const { return m_lblLoadingTitle; }
    QProgressBar *prgLesson() const { return m_prgLesson; }
    QProgressBar *prgLoading() const { return m_prgLoading; }
    QStatusBar *sbrStatus() const { return m_sbrStatus; }
    // The status line's text panel: as much of the message as fits its width.
    workbook::StatusLine *StatusText() const { return m_statusText; }
    // The whole message of the status line (also its tooltip).
    QString StatusMessage() const;
    // Where the controls stand, in twips, as the last layout pass and page left them.
    const workbook::MainLayout &Layout() const { return m_layout; }

protected:
    QWidget *BuildWindow() override;
    void Form_Load() override;
    bool Form_QueryUnload() override;
    void Form_Unload() override;
    void ShowWindow(QWidget *w) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void loadPart();
    void showLoadError(const QString &message);
    void loadPassage(const QString &name, bool supplemental);
    void nodeClick(QTreeWidgetItem *node);
    void applyLayout();
    void applyPageControls();
    void setEditEnabled(bool enabled);
    bool answerIsBlank() const;
    // The answer box's text exactly as typed; empty while not loaded.
    QString answerBoxText() const;
    // What a store may do when another copy of the program stored an answer on the page since it
    // was shown: the user chooses which to keep, unless the moment is no moment for a question.
    enum class WhenChanged {
        Wait,       // write nothing and say so in the status bar; the next page change, close or Save asks
        Ask,        // ask; the user may put the choice off, and the caller then stays where it is
        AskToLeave, // ask; the window goes whatever the answer, so the choice cannot be put off
    };
    // Stores the box when it holds what it was not shown with or last stored, and says in the
    // status bar when that failed or, after a failure, worked; false when it failed or the choice
    // between two answers was put off, and the answer must not leave its page.
    // Where the user is once the answer is stored, which decides what the question may promise and
    // what the status line says after it.
    enum class Then {
        SamePage,    // the page stays (Save)
        OtherPage,   // another page is shown (Next, Prev, the page bar)
        WindowGoes,  // the workbook goes and the program goes on
        ProgramEnds, // the workbook goes, and the program with it
    };
    bool storePendingAnswer(WhenChanged whenChanged = WhenChanged::Ask, Then then = Then::SamePage);
    // Asks which of the box's answer and the one another copy stored to keep, and puts the other
    // on the clipboard, unless the program ends and the clipboard goes with it; what storing the
    // choice gave, or nothing when the user put it off.
    std::optional<workbook::AnswerKeeper::Stored> askWhichToKeep(bool mayPutOff, Then then);
    // Whether the program ends once the workbook has gone by this road.
    bool leavingEndsProgram(bool catalogueGoes) const;
    void menuTookFocusElsewhere(QWidget *now);
    void closeAnswerWindow();
    void reportStatus(const QString &message);
    // Says in the status bar what is wrong with the answer of the page shown (it cannot be read,
    // or it could not be stored), and takes back what it said once that is no longer so. Said
    // again only when it changed, unless `again` (the page was just shown, a store just failed).
    void reportAnswerState(bool again = false);

    frmAnswer &m_answer;
    QString m_study;
    workbook::LessonPart m_part;
    QString m_loadError;
    QString m_passageError;
    workbook::MainLayout m_layout;
    bool m_inResize = false;
    // Set while the bar's value or range changes without a page change.
    bool m_quietBar = false;
    bool m_readingPassages = false;
    bool m_txtAnswerHasFocus = false;
    bool m_askingWhichToKeep = false;
    // The menu bar or a menu took the keyboard over the answer box: for the workbook the box still
    // has the focus, and gets it back when the menu is left.
    bool m_focusLentToMenu = false;
    QMetaObject::Connection m_focusWatch;
    // Which page the answer box holds and whether it has anything to store.
    workbook::AnswerKeeper m_keeper;
    // What reportAnswerState() last put in the status bar; empty when nothing.
    QString m_answerState;

    QAction *m_cut = nullptr;
    QAction *m_copy = nullptr;
    QAction *m_paste = nullptr;
    QAction *m_deleteLesson = nullptr;

    QPointer<QWidget> m_client;
    panel::XPContainer *m_pnlScripture = nullptr;
    panel::XPContainer *m_pnlQuestions = nullptr;
    panel::XPContainer *m_pnlLesson = nullptr;
    panel::XPContainer *m_pnlMainTexts = nullptr;
    panel::XPContainer *m_pnlSupplementary = nullptr;
    QTextEdit *m_txtScripture = nullptr;
    QPlainTextEdit *m_txtQuestion = nullptr;
    QTextEdit *m_txtAnswer = nullptr;
    QTextEdit *m_txtIntroduction = nullptr;
    QTreeWidget *m_tvwMainTexts = nullptr;
    QTreeWidget *m_tvwSupplementary = nullptr;
    QPushButton *m_cmdNext = nullptr;
    QPushButton *m_cmdPrev = nullptr;
    QScrollBar *m_bar = nullptr;
    QLabel *m_imgAnswers = nullptr;
    QWidget *m_picPage = nullptr;
    QLabel *m_imgLogo = nullptr;
    QLabel *m_pageTitle = nullptr;
    QLabel *m_lblStudy = nullptr;
    QWidget *m_picLoading = nullptr;
    QLabel *m_lblLoading = nullptr;
    QLabel *m_lblLoadingTitle = nullptr;
    QProgressBar *m_prgLesson = nullptr;
    QProgressBar *m_prgLoading = nullptr;
    QStatusBar *m_sbrStatus = nullptr;
    workbook::StatusLine *m_statusText = nullptr;
    QLabel *m_statusProgress = nullptr;
};
