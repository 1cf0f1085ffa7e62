#include "bible_reader/frm_bible.h"

#include "bible_reader/bible_layout.h"
#include "bible_reader/print_wrap.h"
#include "bible_reader/reader_page.h"
#include "panel/propertybag.h"
#include "panel/xpcontainer.h"
#include "platform/box_text.h"
#include "platform/choice_tree.h"
#include "platform/cp1252.h"
#include "platform/files.h"
#include "platform/fonts.h"
#include "platform/numbers.h"
#include "platform/picture_surface.h"
#include "platform/twips.h"
#include "resources/resources.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTemporaryFile>
#include <QTreeWidget>
#include <QUrl>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace {

const QString WindowTitle = QStringLiteral("Quillmarsden Bible Reader");
constexpr int KeyRole = Qt::UserRole;
// The status bar's height in twips (25 pixels).
constexpr float StatusBarTwips = 375;

using platform::ToPixels;
using platform::TwipsToPixels;

// The busy pointer over one window for as long as it lives, while the program's other windows
// keep theirs. Controls with a pointer of their own (the boxes' I-beam) show it too. Each gets its
// own pointer back however the work ends, also when the window has closed meanwhile.
class BusyPointer {
public:
    explicit BusyPointer(QWidget *window) {
        if (!window)
            return;
        m_saved.push_back({window, window->testAttribute(Qt::WA_SetCursor), window->cursor()});
        for (QWidget *w : window->findChildren<QWidget *>())
            if (w->testAttribute(Qt::WA_SetCursor))
                m_saved.push_back({w, true, w->cursor()});
        for (const Saved &saved : m_saved)
            saved.widget->setCursor(Qt::WaitCursor);
    }
    ~BusyPointer() {
        for (const Saved &saved : m_saved) {
            if (!saved.widget)
                continue;
            if (saved.hadOwn)
                saved.widget->setCursor(saved.cursor);
            else
                saved.widget->unsetCursor();
        }
    }
    BusyPointer(const BusyPointer &) = delete;
    BusyPointer &operator=(const BusyPointer &) = delete;

private:
    struct Saved {
        QPointer<QWidget> widget;
        bool hadOwn;
        QCursor cursor;
    };
    std::vector<Saved> m_saved;
};

// The browser's sizes: the page's <font size=2> is 13 pixels, as a browser shows it.
constexpr int PageMediumPixels = 16;

// The window's client area: black, with the globe at its top left, showing only between the
// panels. Every size change lays the controls out again.
class ReaderClient : public platform::PictureSurface {
public:
    ReaderClient(frmBible *form, QWidget *parent)
        : platform::PictureSurface(QStringLiteral(":/images/globe_main.jpg"), QColor(Qt::black), parent),
          m_form(form) {}

protected:
    void resizeEvent(QResizeEvent *e) override {
        QWidget::resizeEvent(e);
        m_form->Form_Resize();
    }

private:
    frmBible *m_form;
};

// The printer measured in twips from the top left of its printable area. Text that runs past
// the bottom of a page goes on at the top of the next one.
class QtNotesPrinter : public bible::NotesPrinter {
public:
    QtNotesPrinter(QPrinter *printer, QPainter *painter) : m_printer(printer), m_painter(painter) {
        m_dpiX = printer->logicalDpiX() > 0 ? printer->logicalDpiX() : 1200;
        m_dpiY = printer->logicalDpiY() > 0 ? printer->logicalDpiY() : 1200;
        m_font = QFont(QStringLiteral("Arial"));
        m_font.setPointSizeF(10);
        m_painter->setFont(m_font);
    }

    void SetFont(const QString &family, double pointSize) override {
        m_font = QFont(family);
        m_font.setPointSizeF(pointSize);
        m_painter->setFont(m_font);
    }
    float TextWidth(const QString &text) override {
        const QFontMetricsF fm(m_painter->font(), m_printer);
        return float(fm.horizontalAdvance(text) * 1440.0 / m_dpiX);
    }
    float CurrentX() const override { return m_x; }
    void SetCurrentX(float x) override { m_x = x; }
    void SetCurrentY(float y) override { m_y = y; }
    float ScaleLeft() const override { return 0; }
    float ScaleWidth() const override { return float(m_printer->width() * 1440.0 / m_dpiX); }
    void Print(const QString &text) override {
        const QFontMetricsF fm(m_painter->font(), m_printer);
        if (!text.isEmpty())
            m_painter->drawText(QPointF(m_x * m_dpiX / 1440.0, m_y * m_dpiY / 1440.0 + fm.ascent()), text);
        m_x += TextWidth(text);
    }
    void EndLine() override {
        const QFontMetricsF fm(m_painter->font(), m_printer);
        const float lineHeight = float(fm.height() * 1440.0 / m_dpiY);
        const float pageHeight = float(m_printer->height() * 1440.0 / m_dpiY);
        m_x = ScaleLeft();
        m_y += lineHeight;
        if (m_y + lineHeight > pageHeight && m_printer->newPage())
            m_y = 100;
    }
    bool EndDoc() override { return m_painter->end() && m_printer->printerState() != QPrinter::Error; }

private:
    QPrinter *m_printer;
    QPainter *m_painter;
    QFont m_font;
    double m_dpiX = 1200;
    double m_dpiY = 1200;
    float m_x = 0;
    float m_y = 0;
};

} // namespace

// ---------------------------------------------------------------------------------------------

ReaderPageView::ReaderPageView(QWidget *parent) : QTextBrowser(parent) {
    setOpenLinks(false);
    setOpenExternalLinks(false);
    // The page forbids its context menu.
    setContextMenuPolicy(Qt::NoContextMenu);
}

void ReaderPageView::Navigate(const QString &path) {
    const QUrl url = QUrl::fromLocalFile(path);
    if (source() == url)
        reload();
    else
        setSource(url, QTextDocument::HtmlResource);
}

QVariant ReaderPageView::loadResource(int type, const QUrl &name) {
    if (name.isLocalFile() && type == QTextDocument::ImageResource) {
        // Every page brings the same background; it is decoded once and again only when its file
        // changes.
        const QFileInfo info(name.toLocalFile());
        const QDateTime modified = info.lastModified();
        if (m_imagePath != info.absoluteFilePath() || m_imageModified != modified ||
            m_imageSize != info.size()) {
            QFile f(info.absoluteFilePath());
            if (!f.open(QIODevice::ReadOnly))
                return QVariant();
            QImage image = QImage::fromData(f.readAll());
            if (image.isNull())
                return QVariant();
            m_image = image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                                    : QImage::Format_RGB32);
            m_imagePath = info.absoluteFilePath();
            m_imageModified = modified;
            m_imageSize = info.size();
        }
        return m_image;
    }
    if (name.isLocalFile()) {
        QFile f(name.toLocalFile());
        if (!f.open(QIODevice::ReadOnly))
            return QVariant();
        const QByteArray bytes = f.readAll();
        if (type == QTextDocument::HtmlResource)
            return platform::decodeCp1252(bytes);
        return bytes;
    }
    return QTextBrowser::loadResource(type, name);
}

// ---------------------------------------------------------------------------------------------

frmBible::frmBible(QObject *parent) : platform::Form(parent) {
    m_printerFactory = [] { return std::make_unique<QPrinter>(QPrinter::HighResolution); };
}

frmBible::~frmBible() = default;

void frmBible::SetPrinterFactory(PrinterFactory factory) {
    m_printerFactory = std::move(factory);
}

QWidget *frmBible::BuildWindow() {
    auto *w = new QMainWindow;
    w->setWindowTitle(WindowTitle);
    w->setWindowIcon(qm::ProgramIcon());
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    // The controls' heights in twips are made for this small face.
    w->setFont(platform::SansSerif(8.25));

    QMenu *mnuFile = w->menuBar()->addMenu(QStringLiteral("&File"));
    QAction *mnuFileExit = mnuFile->addAction(QStringLiteral("E&xit"));
    connect(mnuFileExit, &QAction::triggered, this, &frmBible::mnuFileExit_Click);

    auto *client = new ReaderClient(this, w);
    m_client = client;
    w->setCentralWidget(client);

    auto makePanel = [&](const char *name) {
        auto *p = new panel::XPContainer(client);
        p->setObjectName(QLatin1String(name));
        p->UserControl_ReadProperties(
            panel::PanelDescription(QStringLiteral("frmBible"), QLatin1String(name)));
        // Captions carry what the user typed (the Notes panel names the passage): never markup.
        if (p->CaptionLabel())
            p->CaptionLabel()->setTextFormat(Qt::PlainText);
        return p;
    };
    // Created in the order the controls stack: the Navigation panel's list, box and buttons.
    pnlNavigation = makePanel("pnlNavigation");
    cboVersion = new QComboBox;
    cboVersion->addItem(QStringLiteral("King James Version"), 0);
    cboVersion->addItem(QStringLiteral("New American Standard"), 1);
    cboVersion->setCurrentIndex(-1);
    pnlNavigation->AddControl(cboVersion, ToPixels({165, 420, 2175, 315}));
    txtVerse = new QLineEdit(QStringLiteral("John 3:16"));
    pnlNavigation->AddControl(txtVerse, ToPixels({2520, 465, 1695, 285}));
    cmdOkay = new QPushButton(QStringLiteral("Find Verse"));
    pnlNavigation->AddControl(cmdOkay, ToPixels({4305, 495, 1095, 255}));
    cmdPrev = new QPushButton(QStringLiteral("Previous chapter"));
    pnlNavigation->AddControl(cmdPrev, ToPixels({5640, 480, 1455, 255}));
    cmdNext = new QPushButton(QStringLiteral("Next chapter"));
    pnlNavigation->AddControl(cmdNext, ToPixels({7320, 480, 1215, 255}));

    pnlIndex = makePanel("pnlIndex");
    auto *tree = new platform::ChoiceTree;
    tree->chosen = [this](QTreeWidgetItem *node) { tvwIndex_NodeClick(node); };
    tvwIndex = tree;
    tvwIndex->setHeaderHidden(true);
    tvwIndex->setColumnCount(1);
    tvwIndex->setFocusPolicy(Qt::ClickFocus);
    pnlIndex->AddControl(tvwIndex, ToPixels({120, 480, 2175, 5775}));

    pnlScripture = makePanel("pnlScripture");
    webPage = new ReaderPageView;
    webPage->setFocusPolicy(Qt::ClickFocus);
    // The page's own sizes are a browser's, whose medium text is 16 pixels in a Verdana-like face;
    // the window's small dialog font would shrink them.
    QFont pageFont(QStringLiteral("Verdana"));
    pageFont.setPixelSize(PageMediumPixels);
    webPage->setFont(pageFont);
    pnlScripture->AddControl(webPage, ToPixels({120, 480, 3255, 5775}));

    pnlNotes = makePanel("pnlNotes");
    cmdPrint = new QPushButton(QStringLiteral("Print"));
    pnlNotes->AddControl(cmdPrint, ToPixels({1680, 120, 615, 255}));
    txtNotes = new QPlainTextEdit;
    txtNotes->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtNotes->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    txtNotes->setFont(platform::SansSerif(9.75));
    pnlNotes->AddControl(txtNotes, ToPixels({120, 480, 2295, 5775}));

    sbrStatus = new QStatusBar(client);
    sbrStatus->setSizeGripEnabled(false);
    sbrStatus->setAutoFillBackground(true);
    lblStatusTranslation = new QLabel;
    lblStatusTranslation->setMinimumWidth(TwipsToPixels(1440));
    lblStatusMessage = new QLabel;
    lblStatusTranslation->setTextFormat(Qt::PlainText);
    lblStatusMessage->setTextFormat(Qt::PlainText);
    lblStatusMessage->setMinimumWidth(TwipsToPixels(1440));
    sbrStatus->addWidget(lblStatusTranslation);
    sbrStatus->addWidget(lblStatusMessage, 1);

    prgPage = new QProgressBar(client);
    prgPage->setRange(0, 100);
    prgPage->setTextVisible(false);
    prgPage->hide();
    prgPage->raise();

    // Tab goes from the reference box to Find Verse, the notes, the chapter buttons, the
    // translation list and Print; the tree and the page view take the focus only when clicked.
    QWidget::setTabOrder(txtVerse, cmdOkay);
    QWidget::setTabOrder(cmdOkay, txtNotes);
    QWidget::setTabOrder(txtNotes, cmdPrev);
    QWidget::setTabOrder(cmdPrev, cmdNext);
    QWidget::setTabOrder(cmdNext, cboVersion);
    QWidget::setTabOrder(cboVersion, cmdPrint);
    txtNotes->setTabChangesFocus(true);
    // Enter presses the focused button, as Space does; outside a dialog only these buttons do so.
    for (QPushButton *button : {cmdOkay.data(), cmdPrev.data(), cmdNext.data(), cmdPrint.data()})
        button->setAutoDefault(true);

    connect(cboVersion, &QComboBox::currentIndexChanged, this, [this](int) { cboVersion_Click(); });
    connect(cmdOkay, &QPushButton::clicked, this, &frmBible::cmdOkay_Click);
    connect(cmdPrev, &QPushButton::clicked, this, &frmBible::cmdPrev_Click);
    connect(cmdNext, &QPushButton::clicked, this, &frmBible::cmdNext_Click);
    connect(cmdPrint, &QPushButton::clicked, this, &frmBible::cmdPrint_Click);
    connect(tvwIndex, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem *item) { tvwIndex_NodeClick(item); });
    connect(txtNotes, &QPlainTextEdit::textChanged, this, &frmBible::txtNotes_Change);
    txtVerse->installEventFilter(this);

    // The restored window: a client area of 8925 x 8100 twips, centred on the screen.
    const QSize restored(TwipsToPixels(BibleDesign::RestoredWidth),
                         TwipsToPixels(BibleDesign::RestoredHeight) + w->menuBar()->sizeHint().height());
    w->resize(restored);
    if (QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect avail = screen->availableGeometry();
        w->move(avail.center() - QPoint(restored.width() / 2, restored.height() / 2));
    }
    return w;
}

void frmBible::ShowWindow(QWidget *w) {
    w->showMaximized();
}

bool frmBible::eventFilter(QObject *watched, QEvent *event) {
    if (txtVerse && watched == txtVerse.data() && event->type() == QEvent::KeyRelease) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            txtVerse_KeyUp(13);
        return false;
    }
    return platform::Form::eventFilter(watched, event);
}

void frmBible::Form_Resize() {
    QWidget *w = window();
    if (!w || !m_client || !pnlIndex)
        return;
    BibleLayoutInput in;
    in.ScaleWidth = float(platform::PixelsToTwips(m_client->width()));
    in.ScaleHeight = float(platform::PixelsToTwips(m_client->height()));
    in.StatusBarHeight = StatusBarTwips;
    in.VersionListHeight = float(platform::PixelsToTwips(cboVersion->sizeHint().height()));
    // Wide enough for "New American Standard" in the window's font.
    in.VersionListWidth = std::max(BibleDesign::VersionListWidth,
                                   float(platform::PixelsToTwips(cboVersion->sizeHint().width())));
    in.Minimised = w->isMinimized();
    const std::optional<BibleLayout> l = ::Form_Resize(in);
    if (!l)
        return;

    pnlNavigation->setGeometry(ToPixels(l->pnlNavigation));
    cboVersion->setGeometry(ToPixels(l->cboVersion));
    txtVerse->setGeometry(ToPixels(l->txtVerse));
    cmdOkay->setGeometry(ToPixels(l->cmdOkay));
    cmdNext->setGeometry(ToPixels(l->cmdNext));
    cmdPrev->setGeometry(ToPixels(l->cmdPrev));
    pnlIndex->setGeometry(ToPixels(l->pnlIndex));
    tvwIndex->setGeometry(ToPixels(l->tvwIndex));
    pnlScripture->setGeometry(ToPixels(l->pnlScripture));
    webPage->setGeometry(ToPixels(l->webPage));
    pnlNotes->setGeometry(ToPixels(l->pnlNotes));
    txtNotes->setGeometry(ToPixels(l->txtNotes));
    cmdPrint->setGeometry(ToPixels(l->cmdPrint));
    const int statusHeight = TwipsToPixels(StatusBarTwips);
    sbrStatus->setGeometry(0, m_client->height() - statusHeight, m_client->width(), statusHeight);
    prgPage->setGeometry(ToPixels(l->prgPage));
    prgPage->raise();
}

// ---------------------------------------------------------------------------------------------

void frmBible::Form_Load() {
    ++m_generation;
    m_findPending = false;
    m_restoreBoxOnRefusal.reset();
    m_notes.Reset();
    SetNotesBoxState();
    cmdNext->setEnabled(false);
    cmdPrev->setEnabled(false);
    m_state.Translation = bible::LoadTranslationSetting();
    LoadBooks();
    txtVerse->setText(bible::LoadSearchSetting());
    m_state.CurrentBook = bible::GetBookName(txtVerse->text());

    // A fresh private file per load; it stays until the window closes.
    m_tempPagePath.clear();
    QTemporaryFile page(QDir::tempPath() + QStringLiteral("/quillmarsden-XXXXXX.htm"));
    page.setAutoRemove(false);
    if (page.open()) {
        m_tempPagePath = page.fileName();
        page.close();
    }

    QString why;
    if (!bible::EnsureNotesFolders(&why))
        ShowStatus(StatusKind::Notes, why + QStringLiteral(" Notes cannot be kept."));

    ShowReaderPage(bible::BlankPage(platform::ProgramFolder()));

    // The list starts with no entry chosen, so this raises its click and the first find.
    cboVersion->setCurrentIndex(m_state.Translation == QLatin1String("kjv") ? 0 : 1);
    if (lblStatusTranslation)
        lblStatusTranslation->setText(m_state.Translation.toUpper());
    Form_Resize();
}

bool frmBible::Form_QueryUnload() {
    if (!IsLoaded())
        return true;
    QString why;
    if (SaveNotes(&why) || NotesBoxText().isEmpty())
        return true;
    // The notes exist nowhere but in the box: the user decides whether they may go.
    ShowStatus(StatusKind::Notes, why);
    QMessageBox box(QMessageBox::Warning, WindowTitle,
                    why + QStringLiteral("\n\nIf the reader closes now, the notes in the box are lost. Keep "
                                         "the window open to copy them somewhere safe?"),
                    QMessageBox::NoButton, window());
    QPushButton *keep = box.addButton(QStringLiteral("&Keep the Window Open"), QMessageBox::RejectRole);
    QPushButton *lose =
        box.addButton(QStringLiteral("&Close and Lose the Notes"), QMessageBox::DestructiveRole);
    box.setDefaultButton(keep);
    box.setEscapeButton(keep);
    box.exec();
    return box.clickedButton() == lose;
}

void frmBible::Form_Unload() {
    // Errors are ignored here: the window closes whatever happens.
    SaveNotes();
    if (!m_tempPagePath.isEmpty())
        QFile::remove(m_tempPagePath);
    m_findPending = false;
}

void frmBible::mnuFileExit_Click() {
    if (Form_QueryUnload())
        Unload();
}

bool frmBible::StillLoaded(quint64 generation) const {
    return IsLoaded() && generation == m_generation;
}

void frmBible::ShowStatus(StatusKind kind, const QString &message) {
    if (!lblStatusMessage)
        return;
    lblStatusMessage->setText(message);
    m_statusKind = kind;
}

void frmBible::ClearStatus(StatusKind kind) {
    if (lblStatusMessage && m_statusKind == kind)
        lblStatusMessage->clear();
}

// ---------------------------------------------------------------------------------------------

void frmBible::LoadBooks() {
    const quint64 generation = m_generation;
    const QString translation = m_state.Translation;
    bible::FileProblem problem = bible::FileProblem::None;
    const std::vector<bible::BookNode> books = bible::LoadBooks(translation, &problem);
    if (!StillLoaded(generation))
        return;
    m_treeTranslation = translation;
    if (problem != bible::FileProblem::None)
        ShowStatus(StatusKind::Other, bible::IndexProblemMessage(translation, problem));
    tvwIndex->clear();
    QIcon bookIcon(QStringLiteral(":/tree/folder.png"));
    bookIcon.addPixmap(QPixmap(QStringLiteral(":/tree/openfolder.png")), QIcon::Selected);
    const QIcon chapterIcon(QStringLiteral(":/tree/book.png"));
    QList<QTreeWidgetItem *> items;
    items.reserve(qsizetype(books.size()));
    for (const bible::BookNode &b : books) {
        auto *item = new QTreeWidgetItem(QStringList{b.text});
        item->setData(0, KeyRole, b.key);
        item->setIcon(0, bookIcon);
        for (const bible::ChapterNode &c : b.chapters) {
            auto *child = new QTreeWidgetItem(item, QStringList{c.text});
            child->setData(0, KeyRole, c.key);
            child->setIcon(0, chapterIcon);
        }
        items.append(item);
    }
    tvwIndex->addTopLevelItems(items);
}

void frmBible::ExpandBookNode(const QString &book, const QString &reference) {
    if (!tvwIndex)
        return;
    QTreeWidgetItem *bookNode = nullptr;
    for (int i = 0; i < tvwIndex->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = tvwIndex->topLevelItem(i);
        const bool expand = bible::ExpandBookNode(item->text(0), book);
        item->setExpanded(expand);
        if (expand)
            bookNode = item;
    }
    // Opening and closing books moves the nodes: the node the user chose stays in view, and a
    // passage found otherwise brings its book (and its chapter, where both fit) into view.
    if (m_treeChoice) {
        if (QTreeWidgetItem *chosen = tvwIndex->currentItem())
            tvwIndex->scrollToItem(chosen);
        return;
    }
    if (!bookNode)
        return;
    const double chapter = platform::LeadingNumber(bible::ParseReference(reference).chapter);
    if (chapter >= 1 && chapter <= bookNode->childCount())
        tvwIndex->scrollToItem(bookNode->child(int(chapter) - 1));
    tvwIndex->scrollToItem(bookNode);
}

// ---------------------------------------------------------------------------------------------

void frmBible::cmdOkay_Click() {
    if (!IsLoaded())
        return;
    // One find at a time: a request that comes while a page is being built is remembered and
    // runs, once, with the reference box as it then stands, when the running find has ended.
    if (m_findRunning) {
        m_findPending = true;
        return;
    }
    m_findRunning = true;
    do {
        m_findPending = false;
        RunFind();
    } while (m_findPending && IsLoaded());
    m_findPending = false;
    m_findRunning = false;
}

void frmBible::RunFind() {
    const quint64 generation = m_generation;
    const std::optional<QString> boxBeforeMove = std::exchange(m_restoreBoxOnRefusal, std::nullopt);
    const QString boxText = txtVerse->text();
    if (!bible::FindWanted(boxText))
        return;

    QString why;
    const QString notesBefore = NotesBoxText();
    if (!SaveNotes(&why) && !notesBefore.isEmpty()) {
        // Going on would replace the notes the box holds; they stay until they can be kept, and
        // the reference box goes on naming the passage they belong to.
        ShowStatus(StatusKind::Notes, why);
        if (boxBeforeMove)
            txtVerse->setText(*boxBeforeMove);
        return;
    }

    const QString reference = bible::NormaliseReference(boxText);
    txtVerse->setText(reference);

    // The running find keeps its own translation and lookup state, whatever is chosen meanwhile.
    bible::ReaderState state = m_state;
    std::optional<BusyPointer> busy;
    // The bar repaints itself at every visible change, which would cost more than the walk on a
    // long book; it is moved as often as the window can show it, and is right when it shows.
    QElapsedTimer sinceBarMoved;
    bible::FindCallbacks callbacks;
    callbacks.lookedUp = [&](qint32) {
        if (StillLoaded(generation))
            ExpandBookNode(state.CurrentBook.toLower(), reference);
    };
    callbacks.pageStarted = [&](qint32 lastLine) {
        busy.emplace(window());
        if (!StillLoaded(generation))
            return;
        pnlScripture->setCaption(state.CurrentBook);
        prgPage->setRange(0, std::max(lastLine, 0));
        prgPage->setValue(0);
        prgPage->show();
        prgPage->raise();
        sinceBarMoved.start();
    };
    callbacks.lineLooked = [&](qint32 line) {
        if (sinceBarMoved.isValid() && sinceBarMoved.elapsed() < 4)
            return;
        if (prgPage && StillLoaded(generation))
            prgPage->setValue(line);
        sinceBarMoved.start();
    };
    const bible::FindResult result = bible::Find(state, reference, callbacks);

    m_state.CurrentBook = state.CurrentBook;
    m_state.CurrentChapter = state.CurrentChapter;
    m_state.CurrentVerse = state.CurrentVerse;
    m_state.ChapterCount = state.ChapterCount;
    if (!StillLoaded(generation))
        return;

    if (!result.problem.isEmpty()) {
        // The files of the passage give no text: no other passage or translation stays on the
        // page, and the reference stays in the box for the translation that has it.
        ShowNoPage();
        ShowStatus(StatusKind::Other, result.problem);
        return;
    }
    if (!result.found) {
        // Nothing was understood, so nothing is said; but a word left from the find before
        // ("John 3 has 36 verses.") would read as the answer to this one. A word about the notes
        // stays: the notes stay as they were.
        ClearStatus(StatusKind::Other);
        // A newer request may already have put its own reference in the box.
        if (txtVerse->text() == reference)
            txtVerse->clear();
        return;
    }

    lblStatusMessage->clear();
    ShowReaderPage(result.page);
    busy.reset();
    prgPage->hide();
    bible::SaveSearchSetting(reference);

    // Notes typed while the page was being built belong to the passage they were typed for.
    if (NotesBoxText() != notesBefore && !SaveNotes(&why)) {
        ShowStatus(StatusKind::Notes, why);
        return;
    }
    if (!result.notThere.isEmpty())
        ShowStatus(StatusKind::Other, result.notThere);
    if (result.chapterMissing) {
        // No notes file is made for a chapter the book does not have.
        m_notes.Reset();
        pnlNotes->setCaption(QStringLiteral("Notes"));
        txtNotes->clear();
        SetNotesBoxState();
        return;
    }
    LoadNotes();
}

void frmBible::ShowReaderPage(const QString &page) {
    const QByteArray bytes = bible::PageBytes(page);
    bool written = false;
    if (!m_tempPagePath.isEmpty()) {
        QFile f(m_tempPagePath);
        written = f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
        written = f.flush() && written;
        f.close();
        written = written && f.error() == QFileDevice::NoError;
    }
    if (written) {
        webPage->Navigate(m_tempPagePath);
    } else {
        // The page is still shown from memory; only its file is missing.
        ShowStatus(StatusKind::Other,
                   QStringLiteral("The page could not be written to the temporary folder."));
        webPage->setHtml(platform::decodeCp1252(bytes));
    }

    const bible::ChapterButtons buttons = bible::ChapterButtonsFor(m_state);
    cmdPrev->setEnabled(buttons.prevEnabled);
    cmdPrev->setToolTip(buttons.prevToolTip);
    cmdNext->setEnabled(buttons.nextEnabled);
    cmdNext->setToolTip(buttons.nextToolTip);
}

void frmBible::ShowNoPage() {
    pnlScripture->setCaption(QStringLiteral("Scripture Text"));
    ShowReaderPage(bible::BlankPage(platform::ProgramFolder()));
    cmdPrev->setEnabled(false);
    cmdPrev->setToolTip(QString());
    cmdNext->setEnabled(false);
    cmdNext->setToolTip(QString());
}

void frmBible::cmdPrev_Click() {
    if (!IsLoaded())
        return;
    m_restoreBoxOnRefusal = txtVerse->text();
    txtVerse->setText(cmdPrev->toolTip());
    cmdOkay_Click();
}

void frmBible::cmdNext_Click() {
    if (!IsLoaded())
        return;
    m_restoreBoxOnRefusal = txtVerse->text();
    txtVerse->setText(cmdNext->toolTip());
    cmdOkay_Click();
}

void frmBible::tvwIndex_NodeClick(QTreeWidgetItem *node) {
    if (!IsLoaded() || !node)
        return;
    m_restoreBoxOnRefusal = txtVerse->text();
    txtVerse->setText(node->data(0, KeyRole).toString());
    tvwIndex->setCurrentItem(node);
    m_treeChoice = true;
    cmdOkay_Click();
    m_treeChoice = false;
}

void frmBible::txtVerse_KeyUp(int keyCode) {
    if (keyCode == 13)
        cmdOkay_Click();
}

void frmBible::cboVersion_Click() {
    if (!IsLoaded())
        return;
    SetTranslation(cboVersion->currentIndex() == 0 ? QStringLiteral("kjv") : QStringLiteral("nasb"));
    // The tree keeps the books it was built with; a tree left empty by a translation without an
    // index is built again from the one chosen now.
    if (tvwIndex->topLevelItemCount() == 0 && m_treeTranslation != m_state.Translation)
        LoadBooks();
    if (!IsLoaded())
        return;
    cmdOkay_Click();
}

void frmBible::SetTranslation(const QString &code) {
    m_state.Translation = code;
    if (lblStatusTranslation)
        lblStatusTranslation->setText(code.toUpper());
    bible::SaveTranslationSetting(m_state.Translation);
}

// ---------------------------------------------------------------------------------------------

void frmBible::LoadNotes() {
    const bible::PassageNotes::LoadResult r = m_notes.LoadNotes(m_state.CurrentBook, m_state.CurrentChapter);
    pnlNotes->setCaption(r.caption);
    txtNotes->setPlainText(r.text);
    SetNotesBoxState();
    QString why;
    if (!r.error.isEmpty())
        ShowStatus(StatusKind::Notes, r.error);
    else if (!QFileInfo(bible::NotesFolder()).isDir() && !bible::EnsureNotesFolders(&why))
        ShowStatus(StatusKind::Notes, why + QStringLiteral(" Notes cannot be kept."));
}

bool frmBible::SaveNotes(QString *why) {
    if (!txtNotes)
        return true;
    QString reason;
    const bool written = m_notes.SaveNotes(NotesBoxText(), &reason);
    if (written && !m_notes.NotesFile().isEmpty())
        ClearStatus(StatusKind::Notes);
    if (why)
        *why = reason;
    return written;
}

QString frmBible::NotesBoxText() const {
    if (!txtNotes)
        return QString();
    return platform::BoxText(txtNotes->document());
}

void frmBible::txtNotes_Change() {
    if (cmdPrint && txtNotes)
        cmdPrint->setEnabled(!m_notes.NotesFile().isEmpty() && bible::PrintEnabledFor(NotesBoxText()));
}

void frmBible::SetNotesBoxState() {
    if (!txtNotes)
        return;
    // Text typed where it belongs to no passage would have nowhere to go.
    txtNotes->setReadOnly(m_notes.NotesFile().isEmpty());
    txtNotes_Change();
}

void frmBible::cmdPrint_Click() {
    if (!IsLoaded())
        return;
    cmdPrint->setEnabled(false);
    {
        BusyPointer busy(window());
        PrintNotes();
    }
    if (cmdPrint)
        cmdPrint->setEnabled(true);
}

void frmBible::PrintNotes() {
    QString problem;
    std::unique_ptr<QPrinter> printer = m_printerFactory ? m_printerFactory() : nullptr;
    if (!printer || !printer->isValid() ||
        (printer->outputFormat() == QPrinter::PdfFormat && printer->outputFileName().isEmpty())) {
        // Without an installed printer Qt offers a PDF printer with nowhere to write.
        problem = QStringLiteral("No printer is available. The notes were not printed.");
    } else {
        QPainter painter;
        if (!painter.begin(printer.get())) {
            problem = QStringLiteral("The printer refused the job. The notes were not printed.");
        } else {
            QtNotesPrinter out(printer.get(), &painter);
            const float boxWidth = float(platform::PixelsToTwips(txtNotes->width()));
            if (!bible::PrintNotes(out, bible::NotesFileText(NotesBoxText()), boxWidth))
                problem = QStringLiteral("The printer refused the job. The notes were not printed.");
        }
    }
    if (!problem.isEmpty())
        QMessageBox::warning(window(), WindowTitle, problem);
}
