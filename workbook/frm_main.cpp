#include "frm_main.h"

#include "panel/panelproperties.h"
#include "panel/xpcontainer.h"
#include "platform/box_text.h"
#include "platform/choice_tree.h"
#include "platform/clipboard_keeper.h"
#include "platform/colors.h"
#include "platform/doevents.h"
#include "platform/fonts.h"
#include "platform/numbers.h"
#include "platform/picture_surface.h"
#include "platform/runtime_error.h"
#include "platform/settings.h"
#include "platform/twips.h"
#include "resources/resources.h"
#include "workbook/frm_answer.h"
#include "workbook/module1.h"
#include "workbook/pages.h"
#include "workbook/passage_file.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollBar>
#include <QStatusBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QTreeWidget>

#include <algorithm>
#include <climits>
#include <optional>

using workbook::TwipRect;

namespace {

// The layout pass works on the window's outer size, frame, title bar and menu bar included. The
// client area is measured here and fixed amounts for those are added back, so that the margins,
// the status bar and the lesson progress bar fall where the pass puts them whatever the window
// manager draws.
constexpr float ChromeWidth = 120;
constexpr float ChromeHeight = 765;

// Item data of the heading nodes: the node's key, its Tag (the heading's offset in the pane's text,
// each line break counted as CR LF) and the same place as a position of the pane's document.
constexpr int KeyRole = Qt::UserRole;
constexpr int TagRole = Qt::UserRole + 1;
constexpr int PositionRole = Qt::UserRole + 2;

// Thrown from the passage callbacks when the window went away during a yield.
struct LoadAborted {};

QColor panelColour() {
    return platform::TranslateColor(Module1::PanelColour);
}

using platform::PixelsToTwips;
using platform::ToPixels;
using platform::TwipsToPixels;
using platform::TwipsToPixelsF;

void setBackground(QWidget *w, const QColor &c, QPalette::ColorRole role = QPalette::Base) {
    QPalette p = w->palette();
    p.setColor(role, c);
    if (role == QPalette::Base)
        p.setColor(QPalette::Window, c);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

// The window's own surface: black under the globe picture, drawn at its own size.
class ClientSurface : public platform::PictureSurface {
public:
    ClientSurface()
        : platform::PictureSurface(QStringLiteral(":/images/globe_main.jpg"), QColor(Qt::black)) {}
};

// The loading panel: its blue under a pale texture.
class LoadingPanel : public QWidget {
public:
    LoadingPanel(QWidget *parent)
        : QWidget(parent), m_picture(QStringLiteral(":/images/loading_texture.jpg")) {}

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter p(this);
        p.fillRect(rect(), platform::TranslateColor(0x00FF8080u));
        if (!m_picture.isNull())
            p.drawPixmap(0, 0, m_picture);
    }

private:
    QPixmap m_picture;
};

// The answer box: plain text only in and out, and its Cut, Copy and Paste keys run the
// workbook's Edit handlers.
class AnswerBox : public QTextEdit {
public:
    AnswerBox(frmMain *form, QWidget *parent) : QTextEdit(parent), m_form(form) {
        setAcceptRichText(false);
        // Tab moves on to the next control; a tab character would be stored with the answer.
        setTabChangesFocus(true);
    }

protected:
    QMimeData *createMimeDataFromSelection() const override {
        auto *data = new QMimeData;
        data->setText(platform::BoxText(textCursor().selection()));
        return data;
    }
    bool canInsertFromMimeData(const QMimeData *source) const override { return source->hasText(); }
    void insertFromMimeData(const QMimeData *source) override {
        if (source->hasText())
            textCursor().insertText(source->text());
    }
    void keyPressEvent(QKeyEvent *e) override {
        if (e == QKeySequence::Copy) {
            if (m_form->mnuEditCopy()->isEnabled())
                m_form->mnuEditCopy_Click();
            return;
        }
        if (e == QKeySequence::Cut) {
            if (m_form->mnuEditCut()->isEnabled())
                m_form->mnuEditCut_Click();
            return;
        }
        if (e == QKeySequence::Paste) {
            if (m_form->mnuEditPaste()->isEnabled())
                m_form->mnuEditPaste_Click();
            return;
        }
        QTextEdit::keyPressEvent(e);
    }

private:
    frmMain *m_form;
};

// The page bar: the right arrow key moves on a page and the left one back, as on the bar's arrows.
// Qt's scroll bars invert their controls for the wheel, which would turn the keys around.
class PageBar : public QScrollBar {
public:
    explicit PageBar(QWidget *parent) : QScrollBar(Qt::Horizontal, parent) {}

protected:
    void keyPressEvent(QKeyEvent *e) override {
        if (e->key() == Qt::Key_Right) {
            triggerAction(SliderSingleStepAdd);
            return;
        }
        if (e->key() == Qt::Key_Left) {
            triggerAction(SliderSingleStepSub);
            return;
        }
        QScrollBar::keyPressEvent(e);
    }
};

QTextEdit *makePane(QWidget *parent) {
    auto *t = new QTextEdit(parent);
    t->setReadOnly(true);
    t->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    t->setFocusPolicy(Qt::ClickFocus);
    t->setFont(platform::SansSerif(8.25, false));
    // Read-only panes keep no undo history: filling one would record every insertion.
    t->setUndoRedoEnabled(false);
    setBackground(t, panelColour());
    return t;
}

// A tree of passage headings: a heading chosen from the keyboard scrolls the pane as a click does.
platform::ChoiceTree *makeTree(QWidget *parent) {
    auto *t = new platform::ChoiceTree(parent);
    t->setHeaderHidden(true);
    t->setRootIsDecorated(false);
    t->setColumnCount(1);
    t->setIconSize(QSize(16, 16));
    t->setFont(platform::SansSerif(8.25, false));
    setBackground(t, panelColour());
    return t;
}

// Its texts come from content files: shown as they stand, never read as markup.
QLabel *makeTransparentLabel(const QString &text, QWidget *parent) {
    auto *l = new QLabel(text, parent);
    l->setTextFormat(Qt::PlainText);
    l->setAttribute(Qt::WA_TranslucentBackground);
    l->setAutoFillBackground(false);
    return l;
}

// Selects a whole rich text box, sets its left and right indents and leaves the caret at the start.
// A paragraph's hanging indent stays: its first line moves in by the indent and its other lines
// with it.
void indentPane(QTextEdit *pane, float indentTwips) {
    QTextCursor c(pane->document());
    c.beginEditBlock();
    for (QTextBlock b = pane->document()->begin(); b.isValid(); b = b.next()) {
        QTextCursor bc(b);
        QTextBlockFormat f = b.blockFormat();
        const qreal hanging = -f.textIndent();
        f.setLeftMargin(TwipsToPixelsF(indentTwips) + hanging);
        f.setRightMargin(TwipsToPixelsF(indentTwips));
        bc.setBlockFormat(f);
    }
    c.endEditBlock();
    c.movePosition(QTextCursor::Start);
    pane->setTextCursor(c);
}

// The length of a pane's text as the lesson's offsets count it: each paragraph break as CR LF.
qint64 crlfLength(const QTextDocument *doc) {
    return (doc->characterCount() - 1) + (doc->blockCount() - 1);
}

} // namespace

frmMain::frmMain(frmAnswer &answer, QObject *parent) : Form(parent), m_answer(answer) {}

frmMain::~frmMain() {
    // The window goes in the base class's destructor, and its focus changes must not reach a
    // form that is no longer whole.
    disconnect(m_focusWatch);
    // Nothing typed is lost when the program ends with the workbook open. The controls exist only
    // while the window is loaded.
    if (!IsLoaded())
        return;
    // No question from a destructor: where another copy stored an answer meanwhile, that stays.
    storePendingAnswer(WhenChanged::Wait);
    for (QObject *watched : std::initializer_list<QObject *>{m_txtAnswer, m_client, m_imgAnswers})
        if (watched)
            watched->removeEventFilter(this);
}

void frmMain::SetStudy(const QString &studyKey) {
    m_study = studyKey;
}

QMainWindow *frmMain::MainWindow() const {
    return qobject_cast<QMainWindow *>(window());
}

QWidget *frmMain::BuildWindow() {
    m_layout = workbook::DesignLayout();
    m_loadError.clear();
    m_passageError.clear();
    m_txtAnswerHasFocus = false;
    m_focusLentToMenu = false;
    m_keeper.closed();
    m_keeper.setStudy(m_study);
    m_answerState.clear();

    auto *mw = new QMainWindow;
    mw->setWindowTitle(QStringLiteral("Quillmarsden Interactive Bible Study"));
    mw->setWindowIcon(qm::ProgramIcon());
    mw->resize(TwipsToPixels(11745), TwipsToPixels(8310));
    auto *client = new ClientSurface;
    mw->setCentralWidget(client);
    m_client = client;
    const QColor panel = panelColour();

    // Created in the reverse of their stacking order: each new sibling lies above the ones before.
    m_lblStudy = makeTransparentLabel(QStringLiteral("lblStudy"), client);
    m_lblStudy->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_lblStudy->setFont(platform::SansSerif(13.5, true));
    {
        QPalette p = m_lblStudy->palette();
        p.setColor(QPalette::WindowText, Qt::white);
        m_lblStudy->setPalette(p);
    }
    m_imgLogo = new QLabel(client);
    m_imgLogo->setPixmap(QPixmap(QStringLiteral(":/images/logo_main.jpg")));
    m_imgLogo->hide();

    auto makePanel = [client](const char *name) {
        auto *p = new panel::XPContainer(client);
        p->UserControl_ReadProperties(
            panel::PanelDescription(QStringLiteral("frmMain"), QLatin1String(name)));
        return p;
    };

    // "Study Questions" with the page controls.
    m_pnlQuestions = makePanel("pnlQuestions");
    m_picPage = new QWidget(m_pnlQuestions);
    m_picPage->setFocusPolicy(Qt::NoFocus);
    setBackground(m_picPage, panel, QPalette::Window);
    m_pageTitle = makeTransparentLabel(QStringLiteral("12."), m_picPage);
    m_pageTitle->setAlignment(Qt::AlignRight | Qt::AlignTop);
    m_pageTitle->setFont(platform::SansSerif(8.25, true));
    m_imgAnswers = new QLabel(m_picPage);
    m_imgAnswers->setPixmap(QPixmap(QStringLiteral(":/images/emblem_red.jpg")));
    m_imgAnswers->setScaledContents(true);
    m_imgAnswers->setCursor(qm::HandCursor());
    m_imgAnswers->setToolTip(QStringLiteral("Click here for answers from Quillmarsden"));
    m_imgAnswers->installEventFilter(this);
    m_bar = new PageBar(m_picPage);
    m_bar->setRange(0, 0);
    m_bar->setSingleStep(1);
    m_bar->setPageStep(1);
    m_bar->setFocusPolicy(Qt::StrongFocus);
    m_txtAnswer = new AnswerBox(this, m_picPage);
    setBackground(m_txtAnswer, Qt::white);
    m_txtAnswer->setFont(platform::SansSerif(8.25, false));
    m_txtAnswer->installEventFilter(this);
    m_cmdNext = new QPushButton(QStringLiteral("Next >"), m_picPage);
    m_cmdPrev = new QPushButton(QStringLiteral("< Prev"), m_picPage);
    for (QPushButton *b : {m_cmdNext, m_cmdPrev}) {
        // Enter presses the focused button, as Space does; outside a dialog that needs autoDefault.
        b->setAutoDefault(true);
        b->setFont(platform::SansSerif(8.25, false));
    }
    m_txtQuestion = new QPlainTextEdit(m_picPage);
    m_txtQuestion->setReadOnly(true);
    m_txtQuestion->setTabChangesFocus(true);
    m_txtQuestion->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_txtQuestion->setFont(platform::SansSerif(8.25, false));
    setBackground(m_txtQuestion, panel);

    // "Scripture Text".
    m_pnlScripture = makePanel("pnlScripture");
    m_txtScripture = makePane(m_pnlScripture);

    auto *status = new QStatusBar(client);
    status->setSizeGripEnabled(false);
    // The status bar is drawn in the button face, not left see-through over the black window.
    setBackground(status, status->palette().color(QPalette::Button), QPalette::Window);
    // A narrow face, so that the panel's text ends before the lesson progress bar laid over it.
    QFont statusFont(QStringLiteral("Arial"));
    statusFont.setPointSizeF(8);
    status->setFont(statusFont);
    m_statusText = new workbook::StatusLine(status);
    m_statusText->setIndent(TwipsToPixels(45));
    m_statusText->setMinimumWidth(TwipsToPixels(100));
    status->addWidget(m_statusText, 1);
    m_statusProgress = new QLabel(QStringLiteral("Lesson progress:"), status);
    m_statusProgress->setFixedWidth(TwipsToPixels(5250));
    status->addPermanentWidget(m_statusProgress);
    // No size grip is shown, but the last panel still ends where one would begin, 300 twips from
    // the right edge: the layout pass lays the lesson progress bar over that panel by this measure.
    auto *gripRoom = new QWidget(status);
    gripRoom->setFixedWidth(TwipsToPixels(300));
    status->addPermanentWidget(gripRoom);
    m_sbrStatus = status;

    m_prgLesson = new QProgressBar(client);
    m_prgLesson->setRange(0, 100);
    m_prgLesson->setValue(0);
    m_prgLesson->setTextVisible(false);

    m_picLoading = new LoadingPanel(client);
    m_picLoading->hide();
    m_prgLoading = new QProgressBar(m_picLoading);
    m_prgLoading->setRange(0, 100);
    m_prgLoading->setValue(0);
    m_prgLoading->setTextVisible(false);
    m_prgLoading->setGeometry(ToPixels({225, 495, 3750, 270}));
    auto *lblLoading = makeTransparentLabel(QStringLiteral("Loading:"), m_picLoading);
    lblLoading->setGeometry(ToPixels({240, 45, 2865, 210}));
    m_lblLoading = lblLoading;
    m_lblLoadingTitle = makeTransparentLabel(QStringLiteral("Study title goes here"), m_picLoading);
    m_lblLoadingTitle->setGeometry(ToPixels({240, 270, 3570, 255}));
    lblLoading->lower();
    m_lblLoadingTitle->lower();

    // The lesson panel.
    m_pnlLesson = makePanel("pnlLesson");
    m_txtIntroduction = makePane(m_pnlLesson);

    // "Main Bible Texts" and "Supplementary Verses".
    m_pnlMainTexts = makePanel("pnlMainTexts");
    platform::ChoiceTree *mainTexts = makeTree(m_pnlMainTexts);
    mainTexts->setFocusPolicy(Qt::ClickFocus);
    mainTexts->chosen = [this](QTreeWidgetItem *item) { tvwMainTexts_NodeClick(item); };
    m_tvwMainTexts = mainTexts;
    m_pnlSupplementary = makePanel("pnlSupplementary");
    platform::ChoiceTree *supplementary = makeTree(m_pnlSupplementary);
    supplementary->chosen = [this](QTreeWidgetItem *item) { tvwSupplementary_NodeClick(item); };
    m_tvwSupplementary = supplementary;

    for (QWidget *w : std::initializer_list<QWidget *>{m_txtIntroduction, m_tvwMainTexts, m_tvwSupplementary,
                                                       m_txtScripture, m_picPage})
        w->show();

    // Back to front, each raise() laying a control over those before it. Where they overlap, the
    // loading panel covers the lower panels, the lesson progress bar its place on the status bar,
    // and Prev and Next the ends of the page bar.
    for (QWidget *w : std::initializer_list<QWidget *>{m_lblStudy, m_imgLogo, m_pnlQuestions, m_pnlScripture,
                                                       m_sbrStatus, m_prgLesson, m_picLoading, m_pnlLesson,
                                                       m_pnlMainTexts, m_pnlSupplementary})
        w->raise();
    for (QWidget *w : std::initializer_list<QWidget *>{m_pageTitle, m_imgAnswers, m_bar, m_txtAnswer,
                                                       m_cmdNext, m_cmdPrev, m_txtQuestion})
        w->raise();

    QWidget::setTabOrder(m_txtAnswer, m_cmdNext);
    QWidget::setTabOrder(m_cmdNext, m_cmdPrev);
    QWidget::setTabOrder(m_cmdPrev, m_bar);
    QWidget::setTabOrder(m_bar, m_tvwSupplementary);
    QWidget::setTabOrder(m_tvwSupplementary, m_txtQuestion);

    connect(m_bar, &QScrollBar::valueChanged, this, [this] {
        if (!m_quietBar)
            ctlScrollbar_Change();
    });
    connect(m_cmdNext, &QPushButton::clicked, this, &frmMain::cmdNext_Click);
    connect(m_cmdPrev, &QPushButton::clicked, this, &frmMain::cmdPrev_Click);
    connect(m_txtAnswer, &QTextEdit::textChanged, this, [this] {
        if (!IsLoaded())
            return;
        txtAnswer_Change();
    });
    // Leaving a menu for another control of the window is where the answer box loses the focus.
    // Tied to the form and dropped at unload: the box may outlive the form by a deferred delete.
    disconnect(m_focusWatch);
    m_focusWatch = connect(qApp, &QApplication::focusChanged, this,
                           [this](QWidget *, QWidget *now) { menuTookFocusElsewhere(now); });
    connect(m_tvwMainTexts, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem *item) { tvwMainTexts_NodeClick(item); });
    connect(m_tvwSupplementary, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem *item) { tvwSupplementary_NodeClick(item); });

    // The Edit items act through shortcuts on the window; the menu bar adds the same actions.
    m_cut = new QAction(QStringLiteral("Cut"), mw);
    m_cut->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_X));
    m_copy = new QAction(QStringLiteral("Copy"), mw);
    m_copy->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    m_paste = new QAction(QStringLiteral("Paste"), mw);
    m_paste->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_V));
    m_deleteLesson = new QAction(QStringLiteral("&Delete Answers For This Lesson"), mw);
    connect(m_cut, &QAction::triggered, this, &frmMain::mnuEditCut_Click);
    connect(m_copy, &QAction::triggered, this, &frmMain::mnuEditCopy_Click);
    connect(m_paste, &QAction::triggered, this, &frmMain::mnuEditPaste_Click);
    connect(m_deleteLesson, &QAction::triggered, this, &frmMain::mnuEditDeleteLesson_Click);
    mw->addActions({m_cut, m_copy, m_paste, m_deleteLesson});
    if (BuildMenuBar)
        BuildMenuBar(mw);

    applyLayout();
    client->installEventFilter(this);
    return mw;
}

void frmMain::mnuFileSave_Click() {
    if (IsLoaded())
        storePendingAnswer();
}

void frmMain::ShowWindow(QWidget *w) {
    w->showMaximized();
}

void frmMain::Form_Load() {
    m_picLoading->show();
    m_picLoading->raise();
    m_part = workbook::LessonPart();

    const QColor panel = panelColour();
    setBackground(m_txtIntroduction, panel);
    setBackground(m_txtQuestion, panel);
    setBackground(m_picPage, panel, QPalette::Window);
    setBackground(m_tvwMainTexts, panel);
    setBackground(m_tvwSupplementary, panel);

    const QString stored = workbook::StudySection(m_study).currentIndex();

    if (CloseCatalogue)
        CloseCatalogue();
    if (!IsLoaded())
        return;

    Form_Resize();
    platform::DoEvents();
    if (!IsLoaded())
        return;

    try {
        m_part = workbook::ReadLessonPart(m_study);
    } catch (const platform::RuntimeError &e) {
        m_part = workbook::LessonPart();
        showLoadError(e.description());
        return;
    }
    loadPart();
    if (!IsLoaded())
        return;

    // A stored page that is not a page of this part (the part file may have changed since) opens
    // the part on its first page; the stored answers stay where they are.
    const int start = workbook::StartPage(stored, m_part.pageCount());
    ShowPage(start);
    if (!IsLoaded())
        return;
    m_bar->setValue(start);
    m_picLoading->hide();
}

void frmMain::loadPart() {
    m_lblStudy->setText(m_part.studyTitle);
    m_pnlLesson->setCaption(m_part.lessonCaption);

    m_txtIntroduction->clear();
    QTextCursor c(m_txtIntroduction->document());
    for (const workbook::IntroParagraph &p : m_part.introParagraphs) {
        c.movePosition(QTextCursor::End);
        QTextCharFormat f = c.charFormat();
        f.setFontWeight(p.bold ? QFont::Bold : QFont::Normal);
        c.insertText(p.text + QLatin1String("\n\n"), f);
    }
    if (m_part.appendIntroduction) {
        for (const QString &line : m_part.introductionLines) {
            c.movePosition(QTextCursor::End);
            QTextCharFormat f = c.charFormat();
            f.setFontWeight(QFont::Normal);
            c.insertText(line + QLatin1Char('\n'), f);
        }
    }
    indentPane(m_txtIntroduction, 150);

    // Raising the minimum above the bar's value is not a page change: the window stays hidden
    // until the stored page is shown.
    m_quietBar = true;
    m_bar->setMinimum(1);
    m_bar->setMaximum(m_part.pageCount());
    m_quietBar = false;

    m_txtScripture->clear();
    m_readingPassages = true;
    m_txtScripture->hide();
    m_tvwMainTexts->clear();
    m_tvwSupplementary->clear();
    m_passageError.clear();
    try {
        loadPassage(m_part.mainPassageName, false);
        loadPassage(m_part.supplementalPassageName, true);
    } catch (const LoadAborted &) {
        m_readingPassages = false;
        return;
    }
    m_readingPassages = false;
    if (!m_passageError.isEmpty())
        reportStatus(m_passageError);

    QTextCursor end(m_txtScripture->document());
    for (int i = 0; i < 40; ++i) {
        end.movePosition(QTextCursor::End);
        end.insertText(QStringLiteral("\n"));
    }
    indentPane(m_txtScripture, 150);
    m_txtScripture->show();
}

void frmMain::loadPassage(const QString &name, bool supplemental) {
    m_lblLoadingTitle->setText(supplemental ? QStringLiteral("Supplemental Scriptures...")
                                            : m_part.studyCode + QLatin1String(": ") + m_lblStudy->text());
    QTreeWidget *tree = supplemental ? m_tvwSupplementary : m_tvwMainTexts;
    QTextDocument *doc = m_txtScripture->document();
    const QColor panel = panelColour();
    const QIcon book(QStringLiteral(":/tree/book.png"));
    qint64 progress = 0;

    workbook::PassageCallbacks cb;
    cb.started = [this, &progress](qint64 size) {
        progress = 0;
        m_prgLoading->setRange(0, static_cast<int>(std::min<qint64>(size, INT_MAX)));
        m_prgLoading->setValue(0);
    };
    cb.lineRead = [this, &progress](int length) {
        if (!IsLoaded())
            throw LoadAborted();
        progress += length;
        m_prgLoading->setValue(static_cast<int>(std::min<qint64>(progress, m_prgLoading->maximum())));
    };
    cb.heading = [&](const workbook::PassageHeading &h) {
        auto *node = new QTreeWidgetItem(tree, QStringList(h.text));
        node->setData(0, KeyRole, h.key);
        node->setIcon(0, book);
        node->setBackground(0, panel);
        node->setData(0, TagRole, crlfLength(doc));
        node->setData(0, PositionRole, doc->characterCount() - 1);
        node->setExpanded(true);

        QTextCursor c(doc);
        c.movePosition(QTextCursor::End);
        QTextCharFormat f = c.charFormat();
        f.setFontWeight(QFont::Bold);
        c.insertText(h.text + QLatin1String("\n\n"), f);
    };
    cb.verse = [&](const workbook::PassageVerse &v) {
        QTextCursor c(doc);
        c.movePosition(QTextCursor::End);
        QTextCharFormat f = c.charFormat();
        f.setFontWeight(QFont::Normal);
        QTextBlockFormat bf = c.blockFormat();
        const qreal hanging = v.hasNumberField ? TwipsToPixelsF(210) : 0;
        bf.setLeftMargin(hanging);
        bf.setTextIndent(-hanging);
        c.setBlockFormat(bf);
        if (v.hasNumberField) {
            // The number sits 35 twips above the base line at 4 points: as a share of its height.
            f.setFontPointSize(4);
            f.setBaselineOffset(35.0 / (4 * 20) * 100);
            c.insertText(v.numberField, f);
            f.setBaselineOffset(0);
            f.setFontPointSize(8);
            c.insertText(v.textPart + QLatin1String("\n\n"), f);
        } else {
            c.insertText(v.text + QLatin1String("\n\n"), f);
        }
    };

    try {
        workbook::ReadPassage(name, m_part.lessonNumber, cb);
    } catch (const platform::RuntimeError &e) {
        if (!m_passageError.isEmpty())
            m_passageError += QLatin1String("  ");
        m_passageError += e.description();
    }
    if (!IsLoaded())
        throw LoadAborted();
}

void frmMain::showLoadError(const QString &message) {
    m_loadError = message;
    m_lblStudy->setText(QString());
    m_txtIntroduction->setPlainText(QStringLiteral("This lesson could not be opened.\n\n") + message);
    indentPane(m_txtIntroduction, 150);
    m_txtQuestion->clear();
    m_pageTitle->clear();
    m_txtAnswer->setEnabled(false);
    m_cmdNext->setEnabled(false);
    m_cmdPrev->setEnabled(false);
    m_bar->setEnabled(false);
    m_imgAnswers->hide();
    setEditEnabled(false);
    m_deleteLesson->setEnabled(false);
    m_picLoading->hide();
    reportStatus(message);
}

void frmMain::reportStatus(const QString &message) {
    if (m_statusText)
        m_statusText->setMessage(message);
}

QString frmMain::StatusMessage() const {
    return m_statusText ? m_statusText->message() : QString();
}

void frmMain::Form_Unload() {
    disconnect(m_focusWatch);
    if (m_txtAnswer) {
        // The window goes whatever is answered: a choice between two answers cannot be put off.
        storePendingAnswer(WhenChanged::AskToLeave,
                           leavingEndsProgram(false) ? Then::ProgramEnds : Then::WindowGoes);
        m_txtAnswer->removeEventFilter(this);
    }
    if (m_client)
        m_client->removeEventFilter(this);
    if (m_imgAnswers)
        m_imgAnswers->removeEventFilter(this);
    m_txtAnswerHasFocus = false;
    m_focusLentToMenu = false;
    m_keeper.closed();
    m_answerState.clear();
}

bool frmMain::eventFilter(QObject *watched, QEvent *event) {
    if (watched == m_txtAnswer && m_txtAnswer) {
        if (event->type() == QEvent::FocusIn) {
            m_focusLentToMenu = false;
            m_txtAnswerHasFocus = true;
            txtAnswer_GotFocus();
        } else if (event->type() == QEvent::FocusOut) {
            // Qt gives the keyboard to the menu bar or a menu while one is used, however it was
            // opened; choosing a menu item does not take the focus from the box, so nothing is
            // stored and the Edit items stay as they are.
            const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
            if (m_txtAnswerHasFocus && (reason == Qt::PopupFocusReason || reason == Qt::MenuBarFocusReason)) {
                m_focusLentToMenu = true;
            } else {
                m_focusLentToMenu = false;
                m_txtAnswerHasFocus = false;
                txtAnswer_LostFocus();
            }
        }
    } else if (watched == m_client && event->type() == QEvent::Resize) {
        Form_Resize();
    } else if (watched == m_imgAnswers && event->type() == QEvent::MouseButtonRelease) {
        imgAnswers_Click();
        return true;
    }
    return platform::Form::eventFilter(watched, event);
}

void frmMain::Form_Resize() {
    QMainWindow *mw = MainWindow();
    if (!mw || !m_client || m_inResize)
        return;
    workbook::MainLayoutInput in;
    in.Width = PixelsToTwips(m_client->width()) + ChromeWidth;
    in.Height = PixelsToTwips(m_client->height()) + ChromeHeight;
    in.State = mw->isMinimized()   ? workbook::WindowState::Minimised
               : mw->isMaximized() ? workbook::WindowState::Maximised
                                   : workbook::WindowState::Normal;
    const QScreen *screen = mw->screen() ? mw->screen() : QGuiApplication::primaryScreen();
    in.ScreenHeight = screen ? PixelsToTwips(screen->geometry().height()) : 1e9f;
    in.StatusBarHeight = 300;
    const auto result = workbook::Form_Resize(in, m_layout);
    if (!result)
        return;
    m_inResize = true;
    m_layout = result->Layout;
    // A maximised window keeps the screen's size; its layout is still made for the minimum.
    // The new size is asked for once the running resize has been handled: a top-level window
    // resized inside its own resize event can end up with a client area of the old size.
    if ((result->WidthChanged || result->HeightChanged) && in.State == workbook::WindowState::Normal) {
        const QSize client(TwipsToPixels(result->Width - ChromeWidth),
                           TwipsToPixels(result->Height - ChromeHeight));
        QMetaObject::invokeMethod(
            this,
            [this, client] {
                QMainWindow *w = MainWindow();
                if (!w || !m_client || w->isMaximized() || w->isMinimized())
                    return;
                w->resize(client.width() + (w->width() - m_client->width()),
                          client.height() + (w->height() - m_client->height()));
            },
            Qt::QueuedConnection);
    }
    applyLayout();
    m_inResize = false;
}

void frmMain::applyLayout() {
    const workbook::MainLayout &l = m_layout;
    m_pnlSupplementary->setGeometry(ToPixels(l.pnlSupplementary));
    m_tvwSupplementary->setGeometry(ToPixels(l.tvwSupplementary));
    m_pnlMainTexts->setGeometry(ToPixels(l.pnlMainTexts));
    m_tvwMainTexts->setGeometry(ToPixels(l.tvwMainTexts));
    m_pnlLesson->setGeometry(ToPixels(l.pnlLesson));
    m_txtIntroduction->setGeometry(ToPixels(l.txtIntroduction));
    m_picLoading->setGeometry(ToPixels(l.picLoading));
    m_prgLesson->setGeometry(ToPixels(l.prgLesson));
    m_pnlScripture->setGeometry(ToPixels(l.pnlScripture));
    m_txtScripture->setGeometry(ToPixels(l.txtScripture));
    m_pnlQuestions->setGeometry(ToPixels(l.pnlQuestions));
    m_picPage->setGeometry(ToPixels(l.picPage));
    m_cmdPrev->setGeometry(ToPixels(l.cmdPrev));
    m_cmdNext->setGeometry(ToPixels(l.cmdNext));
    m_bar->setGeometry(ToPixels(l.ctlScrollbar));
    m_imgAnswers->setGeometry(ToPixels(l.imgAnswers));
    m_pageTitle->setGeometry(ToPixels(l.lblPageTitle));
    m_imgLogo->setGeometry(ToPixels(l.imgLogo));
    m_lblStudy->setGeometry(ToPixels(l.lblStudy));
    if (m_client) {
        const int h = TwipsToPixels(300);
        m_sbrStatus->setGeometry(0, m_client->height() - h, m_client->width(), h);
    }
    applyPageControls();
    // The pass shows what it lays out; the answer box and the answers picture keep whatever
    // visibility they had, so a pass never takes the focus from the box. The logo stays hidden.
    for (QWidget *w :
         std::initializer_list<QWidget *>{m_txtIntroduction, m_tvwMainTexts, m_tvwSupplementary, m_cmdNext,
                                          m_cmdPrev, m_bar, m_txtQuestion, m_pageTitle, m_lblStudy})
        w->setVisible(true);
    // While the passages are read the pane stays hidden: laying out a growing text costs time.
    m_txtScripture->setVisible(!m_readingPassages);
    m_imgLogo->hide();
}

void frmMain::applyPageControls() {
    m_txtQuestion->setGeometry(ToPixels(m_layout.txtQuestion));
    m_txtAnswer->setGeometry(ToPixels(m_layout.txtAnswer));
}

bool frmMain::answerIsBlank() const {
    return !m_txtAnswer || workbook::IsBlankAnswer(answerBoxText());
}

QString frmMain::answerBoxText() const {
    return m_txtAnswer ? platform::BoxText(m_txtAnswer->document()) : QString();
}

void frmMain::setEditEnabled(bool enabled) {
    for (QAction *a : {m_cut, m_copy, m_paste})
        if (a)
            a->setEnabled(enabled);
}

void frmMain::menuTookFocusElsewhere(QWidget *now) {
    if (!m_focusLentToMenu || !now || now == m_txtAnswer || qobject_cast<QMenuBar *>(now) ||
        qobject_cast<QMenu *>(now))
        return;
    m_focusLentToMenu = false;
    m_txtAnswerHasFocus = false;
    txtAnswer_LostFocus();
}

namespace {
// A reason from the store as a sentence of a longer message.
QString sentence(const QString &reason) {
    if (reason.isEmpty())
        return QString();
    return QLatin1Char(' ') + reason + (reason.endsWith(QLatin1Char('.')) ? QString() : QStringLiteral("."));
}

QString unsavedAnswer(int page, const QString &why) {
    return QStringLiteral("Your answer to page %1 could not be saved.").arg(page) + sentence(why);
}
} // namespace

void frmMain::reportAnswerState(bool again) {
    QString now;
    // What was done last comes first: a delete refused on this page.
    if (m_keeper.page() >= 1 && m_keeper.deleteRefused())
        now = QStringLiteral("The answers for this lesson could not be deleted.") +
              sentence(m_keeper.whyDeleteRefused());
    const auto reason = [&](const QString &why) {
        return m_keeper.deleteRefused() && why == m_keeper.whyDeleteRefused() ? QString() : sentence(why);
    };
    QString page;
    if (m_keeper.page() >= 1 && m_keeper.pageUnreadable()) {
        // What is wrong comes first, then why; the reason names a path and may be shortened.
        page = QStringLiteral("Your answer to page %1 could not be read, so no answer can be typed here.")
                   .arg(m_keeper.page()) +
               reason(m_keeper.whyUnreadable());
        // Next needs an answer, and none can be typed here.
        if (m_bar && m_keeper.page() < m_bar->maximum())
            page += QStringLiteral(" To go on, use the page bar.");
    } else if (m_keeper.changedMeanwhile()) {
        page =
            QStringLiteral("Your answer to page %1 was changed meanwhile in another copy of Quillmarsden, so "
                           "yours is not saved yet: it stays in the box until you choose which to keep.")
                .arg(m_keeper.page());
    } else if (m_keeper.lastSaveFailed()) {
        // Until a save works, the text in the box is the only copy of the answer.
        page = QStringLiteral("Your answer to page %1 could not be saved.").arg(m_keeper.page()) +
               reason(m_keeper.why()) + QStringLiteral(" It stays in the box until it can be.");
    }
    if (!page.isEmpty())
        now += (now.isEmpty() ? QString() : QStringLiteral(" ")) + page;
    if (!now.isEmpty() && (again || now != m_answerState))
        reportStatus(now);
    else if (now.isEmpty() && !m_answerState.isEmpty() && StatusMessage() == m_answerState)
        reportStatus(QString());
    m_answerState = now;
}

bool frmMain::storePendingAnswer(WhenChanged whenChanged, Then then) {
    if (!m_txtAnswer)
        return true;
    // The question which answer to keep is open: its answer decides, not the box losing the
    // focus to it.
    if (m_askingWhichToKeep)
        return false;
    using Stored = workbook::AnswerKeeper::Stored;
    Stored result = m_keeper.leave(answerBoxText());
    while (result == Stored::ChangedMeanwhile && whenChanged != WhenChanged::Wait) {
        const std::optional<Stored> chosen = askWhichToKeep(whenChanged == WhenChanged::Ask, then);
        if (!chosen)
            break;
        result = *chosen;
    }
    switch (result) {
    case Stored::Nothing:
    case Stored::Written:
        reportAnswerState();
        return true;
    case Stored::Recovered:
        m_answerState.clear();
        reportStatus(QStringLiteral("Your answer to page %1 has been saved.").arg(m_keeper.page()));
        return true;
    case Stored::Failed:
    case Stored::ChangedMeanwhile:
        reportAnswerState(true);
        return false;
    }
    return true;
}

std::optional<workbook::AnswerKeeper::Stored> frmMain::askWhichToKeep(bool mayPutOff, Then then) {
    using Stored = workbook::AnswerKeeper::Stored;
    const int page = m_keeper.page();
    const QString mine = answerBoxText();
    const QString other = m_keeper.otherAnswer();
    // On X11 the clipboard goes with the program that put something on it, unless a clipboard
    // manager takes it over as the program ends: without one, the clipboard would be an empty
    // promise, so the question says what becomes of the other answer, and the details show both
    // for the user to copy while the program still runs.
    const bool clipboardKept = then != Then::ProgramEnds || platform::ClipboardOutlivesProgram();
    QMessageBox box(QMessageBox::Question, platform::appName(),
                    QStringLiteral("Your answer to page %1 was changed in another copy of Quillmarsden "
                                   "after this copy showed it.\n\nWhich answer do you want to keep? ")
                            .arg(page) +
                        (clipboardKept ? QStringLiteral("The other one is put on the clipboard.")
                                       : QStringLiteral("The other one is discarded when Quillmarsden ends; "
                                                        "you can copy it from the details first.")),
                    QMessageBox::NoButton, window());
    box.setObjectName(QStringLiteral("whichAnswerToKeep"));
    box.setDetailedText(QStringLiteral("Your answer in this copy:\n") + mine +
                        QStringLiteral("\n\nThe answer stored by the other copy:\n") + other);
    QPushButton *keepMine = box.addButton(QStringLiteral("Keep &Mine"), QMessageBox::AcceptRole);
    QPushButton *keepOther = box.addButton(QStringLiteral("Keep the &Other"), QMessageBox::AcceptRole);
    // Escape and Enter put the choice off where the caller can stay; where it cannot, the box
    // waits for a choice, so that nothing goes without the user's word.
    if (mayPutOff) {
        QPushButton *later = box.addButton(QMessageBox::Cancel);
        box.setDefaultButton(later);
        box.setEscapeButton(later);
    }
    m_askingWhichToKeep = true;
    box.exec();
    m_askingWhichToKeep = false;
    if (!window() || !m_txtAnswer || m_keeper.page() != page)
        return std::nullopt;
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (box.clickedButton() == keepMine) {
        // On the clipboard at once: a store refused now replaces the other answer once it works.
        const bool onClipboard = clipboardKept && !other.isEmpty();
        if (onClipboard)
            clipboard->setText(other);
        Stored result = m_keeper.keepMine(mine);
        if (result == Stored::Written || result == Stored::Recovered) {
            m_answerState.clear();
            QString said = QStringLiteral("Your answer to page %1 is saved.").arg(page);
            if (onClipboard)
                said += QStringLiteral(" The other copy's answer is on the clipboard.");
            reportStatus(said);
            result = Stored::Written;
        }
        return result;
    }
    if (box.clickedButton() == keepOther) {
        m_txtAnswer->setPlainText(m_keeper.keepOther());
        m_keeper.shownAs(answerBoxText());
        QTextCursor c = m_txtAnswer->textCursor();
        c.movePosition(QTextCursor::End);
        m_txtAnswer->setTextCursor(c);
        m_answerState.clear();
        // Said of the page, which may no longer be the one shown once the road has gone on.
        QString said = then == Then::SamePage
                           ? QStringLiteral("Page %1 shows the other copy's answer now.").arg(page)
                           : QStringLiteral("The other copy's answer to page %1 is kept.").arg(page);
        if (clipboardKept && !mine.isEmpty()) {
            clipboard->setText(mine);
            said += QStringLiteral(" Yours is on the clipboard.");
        }
        reportStatus(said);
        return Stored::Nothing;
    }
    return std::nullopt;
}

bool frmMain::leavingEndsProgram(bool catalogueGoes) const {
    if (IsLastWindow)
        return IsLastWindow(catalogueGoes);
    const QWidget *own = window();
    const QWidget *answer = m_answer.window();
    const auto topLevels = QApplication::topLevelWidgets();
    // A window with a parent, such as a message box, goes with its parent.
    return std::none_of(topLevels.begin(), topLevels.end(), [&](const QWidget *w) {
        return w->isVisible() && !w->parentWidget() && w != own && w != answer;
    });
}

bool frmMain::ConfirmLeave(Leaving how) {
    if (!IsLoaded())
        return true;
    const Then then = how != Leaving::ForTheCatalogue && leavingEndsProgram(how == Leaving::ByExit)
                          ? Then::ProgramEnds
                          : Then::WindowGoes;
    if (storePendingAnswer(WhenChanged::Ask, then))
        return true;
    // The choice between this copy's answer and another's was put off: the workbook stays.
    if (m_keeper.changedMeanwhile())
        return false;
    QMessageBox box(QMessageBox::Warning, platform::appName(),
                    unsavedAnswer(m_keeper.page(), m_keeper.why()) +
                        QStringLiteral("\n\nLeave the workbook without saving it?"),
                    QMessageBox::Yes | QMessageBox::No, window());
    box.setObjectName(QStringLiteral("leaveWithoutAnswer"));
    box.setDefaultButton(QMessageBox::No);
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

bool frmMain::Form_QueryUnload() {
    return ConfirmLeave(Leaving::ByCloseBox);
}

void frmMain::closeAnswerWindow() {
    m_answer.Unload();
}

void frmMain::ShowPage(int page) {
    if (!IsLoaded() || page < 1 || page > m_part.pageCount())
        return;
    // What the box holds belongs to the page it was shown with: store it there before it leaves,
    // and keep it there when that fails.
    if (!storePendingAnswer(WhenChanged::Ask, Then::OtherPage))
        return;
    const workbook::PageText text = workbook::SplitPageLine(m_part.pageLine(page));
    m_pageTitle->setText(text.caption);

    m_txtQuestion->hide();
    m_txtQuestion->setPlainText(workbook::PageBoxText(text));
    m_layout.txtQuestion.Height = static_cast<float>(workbook::PageTextHeight(m_layout.pnlQuestions.Height));
    applyPageControls();
    m_txtQuestion->show();

    m_txtAnswer->hide();
    m_layout.txtAnswer.Width = m_layout.txtQuestion.Width;
    m_layout.txtAnswer.Top = m_layout.txtQuestion.Top + m_layout.txtQuestion.Height + 105;
    m_layout.txtAnswer.Height = m_layout.imgAnswers.Top - m_layout.txtAnswer.Top;
    applyPageControls();

    const workbook::StudySection section(m_study);
    m_txtAnswer->setPlainText(m_keeper.showPage(page));
    m_keeper.shownAs(answerBoxText());
    // An answer that could not be read must not be typed over unseen.
    m_txtAnswer->setReadOnly(m_keeper.pageUnreadable());

    Show();
    if (!IsLoaded())
        return;

    m_txtAnswer->show();
    QTextCursor c = m_txtAnswer->textCursor();
    c.movePosition(QTextCursor::End);
    m_txtAnswer->setTextCursor(c);
    m_txtAnswer->setFocus();
    m_imgAnswers->show();

    m_cmdNext->setEnabled(workbook::NextEnabledOnShow(answerBoxText(), page, m_bar->maximum()));
    m_cmdPrev->setEnabled(workbook::PrevEnabled(page, m_bar->minimum()));
    reportAnswerState(true);

    setEditEnabled(true);
    section.storeCurrentIndex(page);

    m_layout.txtQuestion.Width = m_layout.picPage.Width - m_layout.txtQuestion.Left - 320;
    applyPageControls();
}

void frmMain::ctlScrollbar_Change() {
    // An answer that cannot be stored keeps its page: the bar goes back without a page change.
    if (m_keeper.page() >= 1 && m_bar->value() != m_keeper.page() &&
        !storePendingAnswer(WhenChanged::Ask, Then::OtherPage)) {
        m_quietBar = true;
        m_bar->setValue(m_keeper.page());
        m_quietBar = false;
        return;
    }
    closeAnswerWindow();
    ShowPage(m_bar->value());
    if (!IsLoaded())
        return;
    m_prgLesson->setMinimum(m_bar->minimum());
    m_prgLesson->setMaximum(m_bar->maximum());
    m_prgLesson->setValue(m_bar->value());
}

void frmMain::cmdNext_Click() {
    if (!IsLoaded() || m_part.pageCount() < 1)
        return;
    if (!answerIsBlank()) {
        if (m_bar->value() < m_bar->maximum())
            m_bar->setValue(m_bar->value() + 1);
    } else {
        QString prompt = AnswerPrompt();
        prompt.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        QMessageBox box(QMessageBox::NoIcon, platform::appName(), prompt, QMessageBox::Ok, window());
        box.setObjectName(QStringLiteral("answerPrompt"));
        box.exec();
    }
    closeAnswerWindow();
}

void frmMain::cmdPrev_Click() {
    if (!IsLoaded() || m_part.pageCount() < 1)
        return;
    if (m_bar->value() > m_bar->minimum())
        m_bar->setValue(m_bar->value() - 1);
    closeAnswerWindow();
}

void frmMain::txtAnswer_Change() {
    if (IsLoaded())
        m_cmdNext->setEnabled(!answerIsBlank());
}

void frmMain::txtAnswer_GotFocus() {
    setEditEnabled(true);
}

void frmMain::txtAnswer_LostFocus() {
    // No question while the focus moves: a click that took it goes on to its button or page; the
    // page change, close or Save that may follow asks.
    storePendingAnswer(WhenChanged::Wait);
    setEditEnabled(false);
}

void frmMain::imgAnswers_Click() {
    if (!IsLoaded() || m_part.pageCount() < 1)
        return;
    // An empty box that takes no typing is no blank answer: what the user wrote there is unknown.
    const QString message =
        m_keeper.pageUnreadable()
            ? QStringLiteral("Your answer to page %1 could not be read. The answer from Quillmarsden is "
                             "shown once yours can be read.\r\n\r\n")
                  .arg(m_keeper.page())
            : AnswerMessage(m_part.answerText(m_bar->value()), answerIsBlank());
    m_answer.SetText(message);
    const float left = m_layout.pnlScripture.Left - 100;
    const float top = (PixelsToTwips(m_client->height()) - m_answer.Height()) / 2;
    m_answer.PlaceAt(m_client->mapToGlobal(QPoint(TwipsToPixels(left), TwipsToPixels(top))));
    m_answer.Show();
}

void frmMain::mnuEditCopy_Click() {
    if (!IsLoaded())
        return;
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    const QString selected = platform::BoxText(m_txtAnswer->textCursor().selection());
    if (!selected.isEmpty())
        clipboard->setText(selected);
}

void frmMain::mnuEditCut_Click() {
    if (!IsLoaded())
        return;
    mnuEditCopy_Click();
    // A box that takes no typing gives nothing up.
    if (m_txtAnswer->isReadOnly())
        return;
    QTextCursor c = m_txtAnswer->textCursor();
    c.removeSelectedText();
    m_txtAnswer->setTextCursor(c);
}

void frmMain::mnuEditPaste_Click() {
    if (!IsLoaded() || m_txtAnswer->isReadOnly())
        return;
    // Only the clipboard's plain text; with none, the selection is replaced by nothing.
    const QString text = QGuiApplication::clipboard()->text();
    QTextCursor c = m_txtAnswer->textCursor();
    c.insertText(text);
    m_txtAnswer->setTextCursor(c);
}

void frmMain::mnuEditDeleteLesson_Click() {
    if (!IsLoaded() || m_part.pageCount() < 1)
        return;
    if (!m_keeper.deleteAll()) {
        // The answers are all still stored, and the box keeps what it holds. Said as part of the
        // page's state, so that it goes with the page or once the store takes changes again.
        reportAnswerState(true);
        return;
    }
    // Nothing is stored for the part now, also on a page whose answer could not be read.
    m_txtAnswer->setReadOnly(false);
    m_txtAnswer->clear();
    reportAnswerState();
}

void frmMain::nodeClick(QTreeWidgetItem *node) {
    if (!IsLoaded() || !node || !node->data(0, TagRole).isValid())
        return;
    const int position = node->data(0, PositionRole).toInt();
    // To the end first, then back to the heading: scrolling back just far enough to show the
    // caret brings the heading's line to the top of the pane.
    QTextCursor c = m_txtScripture->textCursor();
    c.movePosition(QTextCursor::End);
    m_txtScripture->setTextCursor(c);
    m_txtScripture->ensureCursorVisible();
    c.setPosition(std::min(position, m_txtScripture->document()->characterCount() - 1));
    m_txtScripture->setTextCursor(c);
    m_txtScripture->ensureCursorVisible();
}

void frmMain::tvwMainTexts_NodeClick(QTreeWidgetItem *node) {
    nodeClick(node);
}

void frmMain::tvwSupplementary_NodeClick(QTreeWidgetItem *node) {
    nodeClick(node);
}
