#include "frm_map.h"

#include "map_viewer/map_table.h"
#include "platform/colors.h"
#include "platform/files.h"

#include "resources/resources.h"

#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QStatusBar>
#include <QTimer>

namespace {

constexpr quint32 WindowBackColour = 0x00E0E0E0;
constexpr quint32 ViewportBackColour = 0x00FFC0C0;
constexpr int StatusBarHeight = 16;
constexpr int DragInterval = 20;

void fillBackground(QWidget *w, quint32 colour) {
    QPalette p = w->palette();
    p.setColor(QPalette::Window, platform::TranslateColor(colour));
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

void applyBar(MapScrollBar *bar, const MapBarLayout &l) {
    bar->setGeometry(l.left, l.top, l.width, l.height);
    bar->SetMax(l.max);
    bar->setVisible(l.visible);
}

} // namespace

frmMap::frmMap(QObject *parent) : platform::Form(parent) {}

frmMap::~frmMap() = default;

QString frmMap::Caption() const {
    return window() ? window()->windowTitle() : QString();
}

void frmMap::SetCaption(const QString &caption) {
    Load();
    if (window())
        window()->setWindowTitle(caption);
}

QWidget *frmMap::BuildWindow() {
    auto *w = new QWidget;
    fillBackground(w, WindowBackColour);
    // The restored window's client area.
    w->resize(573, 509);
    w->setWindowIcon(qm::ProgramIcon());

    // Created bottom of the stack first: the status bar shows only where nothing else lies.
    m_statusBar = new QStatusBar(w);
    m_statusBar->setSizeGripEnabled(false);
    m_statusBar->setFocusPolicy(Qt::NoFocus);
    m_statusBar->setGeometry(0, w->height() - StatusBarHeight, w->width(), StatusBarHeight);

    m_picture3 = new QLabel(w);
    m_picture3->setPixmap(QPixmap(QStringLiteral(":/images/grip.png")));
    m_picture3->resize(MapGripWidth, MapGripHeight);
    // Inert like a disabled control, but drawn in full: a disabled label would grey the picture.
    m_picture3->setFocusPolicy(Qt::NoFocus);
    m_picture3->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_picture3->hide();

    m_vscroll = new MapScrollBar(Qt::Vertical, w);
    m_vscroll->hide();

    m_picture1 = new QFrame(w);
    m_picture1->setFrameStyle(QFrame::Box | QFrame::Plain);
    m_picture1->setLineWidth(1);
    fillBackground(m_picture1, ViewportBackColour);
    m_picture1->setFocusPolicy(Qt::StrongFocus);
    m_picture1->hide();

    m_mapArea = new QWidget(m_picture1);
    fillBackground(m_mapArea, ViewportBackColour);

    m_failure = new QLabel(m_mapArea);
    m_failure->setAlignment(Qt::AlignCenter);
    m_failure->setWordWrap(true);
    m_failure->setFocusPolicy(Qt::NoFocus);
    m_failure->hide();

    m_picture2 = new QLabel(m_mapArea);
    m_picture2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_picture2->setContentsMargins(0, 0, 0, 0);
    fillBackground(m_picture2, ViewportBackColour);
    m_picture2->setFocusPolicy(Qt::StrongFocus);
    m_picture2->resize(0, 0);
    m_picture2->hide();

    m_hscroll = new MapScrollBar(Qt::Horizontal, w);
    m_hscroll->hide();

    m_timer = new QTimer(w);
    m_timer->setInterval(DragInterval);
    connect(m_timer, &QTimer::timeout, this, &frmMap::Timer1_Timer);

    // Both the bar's value being set and its thumb being dragged move the map.
    connect(m_hscroll, &MapScrollBar::Change, this, [this](qint16 v) {
        if (m_picture2)
            m_picture2->move(-v, m_picture2->y());
    });
    connect(m_vscroll, &MapScrollBar::Change, this, [this](qint16 v) {
        if (m_picture2)
            m_picture2->move(m_picture2->x(), -v);
    });

    for (QWidget *bar : {static_cast<QWidget *>(m_hscroll), static_cast<QWidget *>(m_vscroll)}) {
        bar->setFocusPolicy(Qt::StrongFocus);
        bar->installEventFilter(this);
    }
    m_picture1->installEventFilter(this);
    m_picture2->installEventFilter(this);

    m_statusBar->setObjectName(QStringLiteral("StatusBar1"));
    m_picture3->setObjectName(QStringLiteral("Picture3"));
    m_vscroll->setObjectName(QStringLiteral("VScroll1"));
    m_picture1->setObjectName(QStringLiteral("Picture1"));
    m_picture2->setObjectName(QStringLiteral("Picture2"));
    m_hscroll->setObjectName(QStringLiteral("HScroll1"));

    QWidget::setTabOrder(m_hscroll, m_picture1);
    QWidget::setTabOrder(m_picture1, m_picture2);
    QWidget::setTabOrder(m_picture2, m_vscroll);

    m_hasPicture = false;
    m_layout = InitialMapViewLayout();
    return w;
}

void frmMap::Form_Load() {
    Dragging = false;
}

void frmMap::Form_Unload() {
    // A drag under way ends with the window; its timer goes with it.
    Dragging = false;
    if (m_timer)
        m_timer->stop();
}

void frmMap::ShowWindow(QWidget *w) {
    w->showMaximized();
    // The first shown control in tab order: HScroll1, which hands the focus on to the map.
    if (m_hscroll && !m_hscroll->isHidden() && m_picture2 && !m_picture2->isHidden())
        m_picture2->setFocus();
    else if (m_picture1)
        m_picture1->setFocus();
}

void frmMap::LoadMyPicture(const QString &filename) {
    Load();
    if (!m_picture2)
        return;
    m_picture2->hide();

    const QString path = QDir(platform::CurrentFolder()).filePath(filename);
    QImageReader reader(path);
    reader.setAutoTransform(false);
    const QImage image = reader.read();
    if (!image.isNull()) {
        m_picture2->setPixmap(QPixmap::fromImage(image));
        m_picture2->resize(image.size());
        m_hasPicture = true;
        m_failure->hide();
    } else {
        // The new caption stays; the viewport says why it is empty and the program runs on.
        m_picture2->clear();
        m_picture2->resize(0, 0);
        m_hasPicture = false;
        const QString reason = QFileInfo::exists(path) ? QStringLiteral("could not be read as a picture")
                                                       : QStringLiteral("was not found");
        m_failure->setText(QStringLiteral("The map could not be loaded: the picture file \"") + filename +
                           QStringLiteral("\" ") + reason + QLatin1Char('.'));
        m_failure->show();
    }
    ArrangeView();
}

void frmMap::ArrangeView() {
    QWidget *w = window();
    if (!w || !m_picture1)
        return;
    const QSize map = m_hasPicture ? m_picture2->size() : QSize(0, 0);
    // Hiding the control that has the focus passes it on; it comes back once shown again, so the
    // arrow keys still reach the map after a resize.
    const QPointer<QWidget> hadFocus = w->focusWidget();

    // Everything is hidden while it changes, so no intermediate size is drawn.
    m_picture1->hide();
    m_picture2->hide();
    m_picture3->hide();
    m_hscroll->hide();
    m_vscroll->hide();

    m_layout = ::ArrangeView(w->size(), map, w->isMaximized(), m_layout);

    m_hscroll->SetLargeChange(m_layout.hbar.largeChange);
    m_vscroll->SetLargeChange(m_layout.vbar.largeChange);
    m_vscroll->SetValue(0);
    m_hscroll->SetValue(0);
    applyBar(m_vscroll, m_layout.vbar);
    applyBar(m_hscroll, m_layout.hbar);

    m_picture1->setGeometry(m_layout.viewport);
    m_mapArea->setGeometry(m_picture1->contentsRect());
    m_failure->setGeometry(QRect(QPoint(0, 0), m_mapArea->size()).adjusted(8, 8, -8, -8));
    m_picture2->move(m_layout.mapOffset);

    m_picture3->move(m_layout.gripPos);
    m_picture3->setVisible(m_layout.gripVisible);

    m_picture1->show();
    if (m_hasPicture)
        m_picture2->show();
    if (hadFocus && (hadFocus == m_picture1 || hadFocus == m_picture2) && hadFocus->isVisibleTo(w))
        hadFocus->setFocus(Qt::OtherFocusReason);
}

void frmMap::ScrollByKey(int key) {
    switch (key) {
    case Qt::Key_Up:
        if (!m_vscroll->isHidden())
            m_vscroll->SetValue(
                PageBackValue(m_vscroll->Value(), m_vscroll->Min(), m_vscroll->LargeChange()));
        break;
    case Qt::Key_Down:
        if (!m_vscroll->isHidden())
            m_vscroll->SetValue(
                PageForwardValue(m_vscroll->Value(), m_vscroll->Max(), m_vscroll->LargeChange()));
        break;
    case Qt::Key_Left:
        if (!m_hscroll->isHidden())
            m_hscroll->SetValue(
                PageBackValue(m_hscroll->Value(), m_hscroll->Min(), m_hscroll->LargeChange()));
        break;
    case Qt::Key_Right:
        if (!m_hscroll->isHidden())
            m_hscroll->SetValue(
                PageForwardValue(m_hscroll->Value(), m_hscroll->Max(), m_hscroll->LargeChange()));
        break;
    case Qt::Key_Escape:
        Unload();
        break;
    default:
        break;
    }
}

void frmMap::startDrag(const QPointF &pos, const QPointF &globalPos) {
    Dragging = true;
    window()->setCursor(qm::MoveCursor());
    DragStartX = DragX = static_cast<float>(pos.x());
    DragStartY = DragY = static_cast<float>(pos.y());
    m_dragGlobal = globalPos;
    m_timer->start();
}

void frmMap::endDrag() {
    Dragging = false;
    if (window())
        window()->unsetCursor();
    if (m_timer)
        m_timer->stop();
}

void frmMap::Timer1_Timer() {
    if (!Dragging || !m_picture2)
        return;
    // The map may have moved under a pointer that stood still; where the pointer now lies on
    // the map is what the step needs.
    const QPointF p = m_picture2->mapFromGlobal(m_dragGlobal);
    DragX = static_cast<float>(p.x());
    DragY = static_cast<float>(p.y());
    if (DragX == DragStartX && DragY == DragStartY)
        return;
    const double dy = double(DragStartY) - double(DragY);
    const double dx = double(DragStartX) - double(DragX);
    const qint16 nv = DragStepValue(m_vscroll->Value(), dy, m_vscroll->Min(), m_vscroll->Max());
    if (!m_vscroll->isHidden() && nv != m_vscroll->Value())
        m_vscroll->SetValue(nv);
    const qint16 nh = DragStepValue(m_hscroll->Value(), dx, m_hscroll->Min(), m_hscroll->Max());
    if (!m_hscroll->isHidden() && nh != m_hscroll->Value())
        m_hscroll->SetValue(nh);
}

bool frmMap::eventFilter(QObject *watched, QEvent *event) {
    QWidget *w = window();
    if (w && watched == w) {
        if (event->type() == QEvent::Resize) {
            m_statusBar->setGeometry(0, w->height() - StatusBarHeight, w->width(), StatusBarHeight);
            if (!w->isMinimized())
                ArrangeView();
        } else if (event->type() == QEvent::WindowStateChange) {
            // Restoring from the task bar may keep the size, so the state change lays out too.
            if (!w->isMinimized())
                ArrangeView();
        }
        return platform::Form::eventFilter(watched, event);
    }

    if (watched == m_hscroll || watched == m_vscroll) {
        if (event->type() == QEvent::FocusIn) {
            // No bar keeps the focus: the arrow keys belong to the map.
            if (m_picture2 && m_picture2->isVisibleTo(w))
                m_picture2->setFocus();
            else if (m_picture1)
                m_picture1->setFocus();
        }
        return false;
    }

    if (watched == m_picture1 || watched == m_picture2) {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            switch (key) {
            case Qt::Key_Up:
            case Qt::Key_Down:
            case Qt::Key_Left:
            case Qt::Key_Right:
            case Qt::Key_Escape:
                ScrollByKey(key);
                return true;
            default:
                return false;
            }
        }
    }

    if (watched == m_picture2) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: {
            // Only a map that does not fit can be dragged.
            if (!m_hscroll->isHidden() || !m_vscroll->isHidden()) {
                auto *me = static_cast<QMouseEvent *>(event);
                startDrag(me->position(), me->globalPosition());
            }
            return true;
        }
        case QEvent::MouseMove:
            if (Dragging) {
                auto *me = static_cast<QMouseEvent *>(event);
                DragX = static_cast<float>(me->position().x());
                DragY = static_cast<float>(me->position().y());
                m_dragGlobal = me->globalPosition();
            }
            return true;
        case QEvent::MouseButtonRelease:
            endDrag();
            return true;
        default:
            break;
        }
    }
    return platform::Form::eventFilter(watched, event);
}

void OpenMap(frmMap &viewer, int mapNumber) {
    for (const MapEntry &entry : MapTable()) {
        if (entry.number != mapNumber)
            continue;
        viewer.SetCaption(entry.title);
        viewer.LoadMyPicture(MapPictureFile(mapNumber));
        viewer.Show();
        return;
    }
}
