#include "catalogue/frm_contents.h"

#include "catalogue/catalogue_reader.h"
#include "panel/panelproperties.h"
#include "panel/xpcontainer.h"
#include "platform/colors.h"
#include "platform/picture_surface.h"
#include "platform/settings.h"
#include "platform/twips.h"
#include "resources/resources.h"
#include "workbook/frm_main.h"
#include "workbook/module1.h"

#include <QAction>
#include <QEvent>
#include <QEventLoopLocker>
#include <QGuiApplication>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScreen>
#include <QStatusBar>
#include <QTreeWidget>

#include <algorithm>

using catalogue::TwipRect;

namespace {

// The layout arithmetic was made for a window whose outer size counts its frame, title bar and
// menu bar. The client area is measured here and those are added back, as the workbook does.
constexpr float ChromeWidth = 120;
constexpr float ChromeHeight = 765;
constexpr float StatusBarHeight = 300;
// The restored window's client area.
constexpr float ClientWidth = 11085;
constexpr float ClientHeight = 8190;

constexpr quint32 White = 0x00FFFFFFu;
constexpr quint32 DarkBlue = 0x00C00000u;

using platform::PixelsToTwips;
using platform::ToPixels;
using platform::TwipsToPixels;
using platform::TwipsToPixelsAtLeast;

QFont timesFont(qreal points) {
    QFont f(QStringLiteral("Times New Roman"));
    f.setStyleHint(QFont::Serif);
    f.setPointSizeF(points);
    return f;
}

void setColours(QWidget *w, const QColor &base, const QColor &text = QColor()) {
    QPalette p = w->palette();
    p.setColor(QPalette::Base, base);
    p.setColor(QPalette::Window, base);
    if (text.isValid())
        p.setColor(QPalette::Text, text);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

// A multi-line text box without a border, as the description pane's two boxes are.
QPlainTextEdit *makeTextBox(const QString &name, const QString &text, QWidget *parent) {
    auto *box = new QPlainTextEdit(parent);
    box->setObjectName(name);
    // Both boxes are tab stops: Tab moves on to the next control and is never typed.
    box->setTabChangesFocus(true);
    box->setFrameShape(QFrame::NoFrame);
    box->setFont(timesFont(14.25));
    box->setPlainText(text);
    setColours(box, platform::TranslateColor(White));
    return box;
}

// The window's own surface: black under the globe picture, drawn at its own size.
class ClientSurface : public platform::PictureSurface {
public:
    ClientSurface()
        : platform::PictureSurface(QStringLiteral(":/images/globe_catalogue.jpg"), QColor(Qt::black)) {}
};

} // namespace

frmContents::frmContents(frmMain &main, QObject *parent) : platform::Form(parent), m_main(main) {}

frmContents::~frmContents() = default;

QMainWindow *frmContents::MainWindow() const {
    return qobject_cast<QMainWindow *>(window());
}

QTreeWidgetItem *frmContents::Node(const QString &key) const {
    if (!m_tvwStudies)
        return nullptr;
    for (QTreeWidgetItemIterator it(m_tvwStudies); *it; ++it) {
        if ((*it)->data(0, KeyRole).toString() == key)
            return *it;
    }
    return nullptr;
}

QWidget *frmContents::BuildWindow() {
    m_layout = catalogue::ContentsDesignLayout();
    m_studyShown = false;

    auto *mw = new QMainWindow;
    mw->setObjectName(QStringLiteral("frmContents"));
    mw->setWindowTitle(QStringLiteral("Quillmarsden Interactive Bible Studies"));
    mw->setWindowIcon(qm::ProgramIcon());

    if (BuildMenuBar)
        BuildMenuBar(mw);

    auto *client = new ClientSurface;
    mw->setCentralWidget(client);
    m_client = client;

    m_imgLogo = new QLabel(client);
    m_imgLogo->setObjectName(QStringLiteral("imgLogo"));
    m_imgLogo->setPixmap(QPixmap(QStringLiteral(":/images/logo_catalogue.jpg")));

    m_pnlStudies = new panel::XPContainer(client);
    m_pnlStudies->setObjectName(QStringLiteral("pnlStudies"));
    m_pnlStudies->UserControl_ReadProperties(
        panel::PanelDescription(QStringLiteral("frmContents"), QStringLiteral("pnlStudies")));
    m_pnlStudies->Redraw();

    // Added bottom to top: the white back label lies beneath the rest of the pane.
    m_lblBack = new QLabel;
    m_lblBack->setObjectName(QStringLiteral("lblBack"));
    setColours(m_lblBack, platform::TranslateColor(White));
    m_pnlStudies->AddControl(m_lblBack, ToPixels(m_layout.lblBack));
    m_lblBack->hide();

    m_picEmblem = new QLabel;
    m_picEmblem->setObjectName(QStringLiteral("picEmblem"));
    m_picEmblem->setPixmap(QPixmap(QStringLiteral(":/images/emblem_red.jpg")));
    m_pnlStudies->AddControl(m_picEmblem, ToPixels(m_layout.picEmblem));
    m_picEmblem->hide();

    m_lblStudy = makeTextBox(QStringLiteral("lblStudy"), QStringLiteral("Study Title\n"), nullptr);
    setColours(m_lblStudy, platform::TranslateColor(White), platform::TranslateColor(DarkBlue));
    m_lblStudy->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_lblStudy->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pnlStudies->AddControl(m_lblStudy, ToPixels(m_layout.lblStudy));
    m_lblStudy->hide();

    m_txtDesc =
        makeTextBox(QStringLiteral("txtDesc"),
                    QStringLiteral("Click on the name of a Bible study to see a description of the study "
                                   "and a list of all the lessons for that study.  Then click on a lesson "
                                   "to begin.\n"),
                    nullptr);
    m_txtDesc->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_txtDesc->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pnlStudies->AddControl(m_txtDesc, ToPixels(m_layout.txtDesc));

    m_tvwStudies = new QTreeWidget;
    m_tvwStudies->setObjectName(QStringLiteral("tvwStudies"));
    m_tvwStudies->setHeaderHidden(true);
    m_tvwStudies->setColumnCount(1);
    m_tvwStudies->setFont(timesFont(11.25));
    m_tvwStudies->setIconSize(QSize(16, 16));
    // Long titles are scrolled to, not cut short.
    m_tvwStudies->header()->setStretchLastSection(false);
    m_tvwStudies->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_tvwStudies->setTextElideMode(Qt::ElideNone);
    // A click toggles a node (the click handler does it); a double click is two clicks.
    m_tvwStudies->setExpandsOnDoubleClick(false);
    m_pnlStudies->AddControl(m_tvwStudies, ToPixels(m_layout.tvwStudies));
    connect(m_tvwStudies, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem *node, int) { tvwStudies_NodeClick(node); });
    m_tvwStudies->installEventFilter(this);

    m_sbrStatus = new QStatusBar(client);
    m_sbrStatus->setObjectName(QStringLiteral("sbrStatus"));
    // A bar of its own over the window's black surface.
    m_sbrStatus->setAutoFillBackground(true);
    m_statusText = new QLabel;
    m_statusText->setObjectName(QStringLiteral("unused"));
    m_statusText->setMinimumWidth(TwipsToPixels(1440));
    m_sbrStatus->addWidget(m_statusText, 1);

    QWidget::setTabOrder(m_tvwStudies, m_txtDesc);
    QWidget::setTabOrder(m_txtDesc, m_lblStudy);

    // The restored size and place: a client area of 11085 x 8190 twips, centred on the screen.
    const int extraHeight = mw->menuBar()->sizeHint().height();
    mw->resize(TwipsToPixels(ClientWidth), TwipsToPixels(ClientHeight) + extraHeight);
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        QRect frame(QPoint(), mw->size());
        frame.moveCenter(screen->availableGeometry().center());
        mw->move(frame.topLeft());
    }

    // The smallest size is the window's own, so that a window manager keeps a restored window
    // there while the user drags its edge, rather than letting the layout grow it back later.
    client->setMinimumSize(TwipsToPixelsAtLeast(catalogue::ContentsMinimumWidth - ChromeWidth),
                           TwipsToPixelsAtLeast(catalogue::ContentsMinimumHeight - ChromeHeight));
    client->installEventFilter(this);
    applyLayout();
    return mw;
}

void frmContents::ShowWindow(QWidget *w) {
    w->showMaximized();
}

void frmContents::Form_Load() {
    m_studyShown = false;
    if (QAction *video = MainWindow()->menuBar()->findChild<QAction *>(QStringLiteral("mnuHelpVideo")))
        video->setEnabled(catalogue::WelcomeVideoAvailable());

    const QColor panelColour = platform::TranslateColor(Module1::PanelColour);
    m_tvwStudies->clear();
    setColours(m_tvwStudies, panelColour);

    QHash<QString, QTreeWidgetItem *> byKey;
    const QList<catalogue::CatalogueNode> nodes = catalogue::CatalogueNodes(catalogue::ReadCatalogue());
    for (const catalogue::CatalogueNode &node : nodes) {
        QTreeWidgetItem *parent = node.parentKey.isEmpty() ? nullptr : byKey.value(node.parentKey);
        auto *item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(m_tvwStudies);
        item->setText(0, node.text);
        item->setData(0, KeyRole, node.key);
        item->setData(0, TagRole, node.tag);
        item->setData(0, ImageRole, node.image);
        if (node.image > 0)
            item->setIcon(0, QIcon(QStringLiteral(":/tree/catalogue%1.png").arg(node.image)));
        if (node.bold) {
            QFont f = m_tvwStudies->font();
            f.setBold(true);
            item->setFont(0, f);
        }
        item->setBackground(0, platform::TranslateColor(node.backColor));
        // A later node with the same key takes its place as a parent, as the tree's own
        // lookup by key would find the last one added.
        byKey.insert(node.key, item);
    }
    m_tvwStudies->collapseAll();
}

bool frmContents::eventFilter(QObject *watched, QEvent *event) {
    if (watched == m_client.data() && event->type() == QEvent::Resize) {
        Form_Resize();
    } else if (watched == m_tvwStudies && event->type() == QEvent::KeyPress) {
        // The keyboard's way of clicking the chosen node.
        const int key = static_cast<QKeyEvent *>(event)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && m_tvwStudies->currentItem()) {
            tvwStudies_NodeClick(m_tvwStudies->currentItem());
            return true;
        }
    }
    return platform::Form::eventFilter(watched, event);
}

void frmContents::tvwStudies_NodeClick(QTreeWidgetItem *node) {
    if (!node || !IsLoaded())
        return;
    const QString key = node->data(0, KeyRole).toString();
    if (key.contains(QLatin1Char(':'))) {
        openPart(key);
        return;
    }
    node->setExpanded(!node->isExpanded());
    const QString tag = node->data(0, TagRole).toString();
    if (tag.isEmpty())
        return;
    m_lblBack->setVisible(true);
    m_lblStudy->setPlainText(node->text(0));
    m_lblStudy->setVisible(true);
    m_txtDesc->setPlainText(tag);
    m_studyShown = true;
    m_layout.txtDesc.Top = m_layout.lblStudy.Top + catalogue::DescBelowTitle;
    m_txtDesc->setGeometry(ToPixels(m_layout.txtDesc));
    m_txtDesc->setVisible(true);
    m_picEmblem->setVisible(true);
    Form_Resize();
}

void frmContents::openPart(const QString &key) {
    // Between the workbook's load closing this window and the workbook showing its own, no
    // window of the program may be open; that must not end the program.
    QEventLoopLocker keepRunning;

    const QString showhelp = platform::GetSetting(platform::appName(), QStringLiteral("Parameters"),
                                                  QStringLiteral("showhelp"), QStringLiteral("true"));
    if (showhelp == QLatin1String("true") && !WelcomeShown) {
        if (ShowWelcome)
            ShowWelcome();
        WelcomeShown = true;
    }

    // A workbook that is open still shows its old part: the new key takes effect on a new load.
    m_main.Unload();
    m_main.SetStudy(key);
    // The workbook's load closes the catalogue before it reads the part.
    m_main.Load();
    if (m_main.IsLoaded() && !m_main.LoadError().isEmpty()) {
        const QString why = m_main.LoadError();
        m_main.Unload();
        reportLoadFailure(key, why);
        return;
    }
    m_main.Show();
    Unload();
}

void frmContents::reportLoadFailure(const QString &key, const QString &why) {
    // Back to the catalogue, at the part that failed, so that another can be chosen.
    Show();
    if (!IsLoaded())
        return;
    if (QTreeWidgetItem *node = Node(key)) {
        for (QTreeWidgetItem *p = node->parent(); p; p = p->parent())
            p->setExpanded(true);
        m_tvwStudies->setCurrentItem(node);
    }
    m_statusText->setText(QStringLiteral("This lesson part could not be opened: ") + why);
}

void frmContents::mnuFileExit_Click() {
    m_main.Unload();
    Unload();
}

void frmContents::Form_Resize() {
    QMainWindow *mw = MainWindow();
    if (!mw || !m_client || m_inResize)
        return;
    catalogue::ContentsLayoutInput in;
    in.ScaleWidth = PixelsToTwips(m_client->width());
    in.Width = in.ScaleWidth + ChromeWidth;
    in.Height = PixelsToTwips(m_client->height()) + ChromeHeight;
    in.State = mw->isMinimized()   ? catalogue::WindowState::Minimised
               : mw->isMaximized() ? catalogue::WindowState::Maximised
                                   : catalogue::WindowState::Normal;
    const QScreen *screen = mw->screen() ? mw->screen() : QGuiApplication::primaryScreen();
    in.ScreenHeight = screen ? PixelsToTwips(screen->geometry().height()) : 1e9f;
    in.StatusBarHeight = StatusBarHeight;
    in.StudyShown = m_studyShown;
    const auto result = catalogue::ContentsForm_Resize(in, m_layout);
    if (!result)
        return;
    m_inResize = true;
    m_layout = result->Layout;
    if (result->WidthChanged || result->HeightChanged) {
        const int extraHeight = mw->height() - m_client->height();
        mw->resize(TwipsToPixels(result->Width - ChromeWidth),
                   TwipsToPixels(result->Height - ChromeHeight) + extraHeight);
    }
    applyLayout();
    m_inResize = false;
}

void frmContents::applyLayout() {
    const catalogue::ContentsLayout &l = m_layout;
    m_imgLogo->setGeometry(ToPixels(l.imgLogo));
    const QRect panel = ToPixels(l.pnlStudies);
    m_pnlStudies->setGeometry(panel);
    // The back label ends a few twips short of the panel's edge, less than a pixel: rounded, it
    // would cover the border. Whatever the panel holds stays inside its one-pixel frame.
    const QRect inside(1, 1, panel.width() - 2, panel.height() - 2);
    auto place = [&inside](QWidget *w, const catalogue::TwipRect &r) {
        w->setGeometry(ToPixels(r).intersected(inside));
    };
    place(m_tvwStudies, l.tvwStudies);
    place(m_lblBack, l.lblBack);
    place(m_picEmblem, l.picEmblem);
    place(m_lblStudy, l.lblStudy);
    place(m_txtDesc, l.txtDesc);
    if (m_client) {
        const int h = TwipsToPixels(StatusBarHeight);
        m_sbrStatus->setGeometry(0, m_client->height() - h, m_client->width(), h);
    }
}
