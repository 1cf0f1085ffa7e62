/*
 * Builds and drives the map viewer window. BuildWindow creates the controls as children of one
 * top-level widget, and LoadMyPicture puts a picture into the map label and calls ArrangeView,
 * which takes bar, viewport and grip places from the layout function ::ArrangeView and applies
 * them. Panning always goes through the two MapScrollBars: their Change signal moves the map
 * label, and the arrow keys, a drag sampled by the timer, and the bars themselves all set bar
 * values. eventFilter routes resizes, keys, focus and mouse events to these paths. The controls
 * are held in QPointers, which read as null once the window and its children are destroyed.
 */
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

// Without autoFillBackground a child widget does not paint its palette's window colour, and its
// parent would show through.
void fillBackground(QWidget *w, quint32 colour) {
    QPalette p = w->palette();
    p.setColor(QPalette::Window, platform::TranslateColor(colour));
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

// SetMax comes after the geometry; it clamps the bar's current value into the new range and may
// raise Change, which moves the map.
void applyBar(MapScrollBar *bar, const MapBarLayout &l) {
    bar->setGeometry(l.left, l.top, l.width, l.height);
    bar->SetMax(l.max);
    bar->setVisible(l.visible);
}

} // namespace

frmMap::frmMap(QObject *parent) : platform::Form(parent) {}

frmMap::~frmMap() = default;

// With no window loaded the caption is empty.
QString frmMap::Caption() const {
    return window() ? window()->windowTitle() : QString();
}

// Load() comes first so that the title lands on a window that exists; a window already loaded is
// reused.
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
    m_sbrStatus = new QStatusBar(w);
    m_sbrStatus->setSizeGripEnabled(false);
    m_sbrStatus->setFocusPolicy(Qt::NoFocus);
    // This uses the initial size; the window's resize events keep the bar at the bottom
    // afterwards.
    m_sbrStatus->setGeometry(0, w->height() - StatusBarHeight, w->width(), StatusBarHeight);

    m_picSizeGrip = new QLabel(w);
    m_picSizeGrip->setPixmap(QPixmap(QStringLiteral(":/images/grip.png")));
    m_picSizeGrip->resize(MapGripWidth, MapGripHeight);
    // Inert like a disabled control, but drawn in full: a disabled label would grey the picture.
    m_picSizeGrip->setFocusPolicy(Qt::NoFocus);
    m_picSizeGrip->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_picSizeGrip->hide();

    // Sibling widgets stack in creation order, later ones on top: the viewport, created after this
    // bar, covers the pixel column it reaches onto the vertical bar.
    m_vsbMap = new MapScrollBar(Qt::Vertical, w);
    m_vsbMap->hide();

    m_picViewport = new QFrame(w);
    m_picViewport->setFrameStyle(QFrame::Box | QFrame::Plain);
    m_picViewport->setLineWidth(1);
    fillBackground(m_picViewport, ViewportBackColour);
    m_picViewport->setFocusPolicy(Qt::StrongFocus);
    m_picViewport->hide();

    // The map is a child of this inner widget rather than of the frame, so a map pushed to a
    // negative offset is clipped inside the border line instead of drawing over it.
    m_mapArea = new QWidget(m_picViewport);
    fillBackground(m_mapArea, ViewportBackColour);

    // Created before the map label, so the map lies above it; after a load only one of the two is
    // shown.
    m_failure = new QLabel(m_mapArea);
    m_failure->setAlignment(Qt::AlignCenter);
    m_failure->setWordWrap(true);
    m_failure->setFocusPolicy(Qt::NoFocus);
    m_failure->hide();

    m_picMap = new QLabel(m_mapArea);
    m_picMap->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_picMap->setContentsMargins(0, 0, 0, 0);
    fillBackground(m_picMap, ViewportBackColour);
    m_picMap->setFocusPolicy(Qt::StrongFocus);
    // The label stays empty until a picture loads; ArrangeView treats a window without a picture
    // as having a 0 x 0 map.
    m_picMap->resize(0, 0);
    m_picMap->hide();

    // Created after the viewport, so this bar lies over the viewport's extra bottom row.
    m_hsbMap = new MapScrollBar(Qt::Horizontal, w);
    m_hsbMap->hide();

    // Parented to the window, so the timer is destroyed with it and m_tmrDrag reads null
    // afterwards.
    m_tmrDrag = new QTimer(w);
    m_tmrDrag->setInterval(DragInterval);
    connect(m_tmrDrag, &QTimer::timeout, this, &frmMap::tmrDrag_Timer);

    // Both the bar's value being set and its thumb being dragged move the map.
    connect(m_hsbMap, &MapScrollBar::Change, this, [this](qint16 v) {
        // The value is negated: a value of 150 puts the map's left edge 150 pixels left of the
        // viewport's inner edge, so map column 150 shows at the left.
        if (m_picMap)
            m_picMap->move(-v, m_picMap->y());
    });
    connect(m_vsbMap, &MapScrollBar::Change, this, [this](qint16 v) {
        if (m_picMap)
            m_picMap->move(m_picMap->x(), -v);
    });

    // The bars take the focus and are filtered so that a FocusIn can pass it straight on to the
    // map.
    for (QWidget *bar : {static_cast<QWidget *>(m_hsbMap), static_cast<QWidget *>(m_vsbMap)}) {
        bar->setFocusPolicy(Qt::StrongFocus);
        bar->installEventFilter(this);
    }
    m_picViewport->installEventFilter(this);
    m_picMap->installEventFilter(this);

    m_sbrStatus->setObjectName(QStringLiteral("sbrStatus"));
    m_picSizeGrip->setObjectName(QStringLiteral("picSizeGrip"));
    m_vsbMap->setObjectName(QStringLiteral("vsbMap"));
    m_picViewport->setObjectName(QStringLiteral("picViewport"));
    m_picMap->setObjectName(QStringLiteral("picMap"));
    m_hsbMap->setObjectName(QStringLiteral("hsbMap"));

    // Tab order: hsbMap, viewport, map, vsbMap.
    QWidget::setTabOrder(m_hsbMap, m_picViewport);
    QWidget::setTabOrder(m_picViewport, m_picMap);
    QWidget::setTabOrder(m_picMap, m_vsbMap);

    // A rebuilt window has an empty map label, and its layout starts again from the restored
    // window's size.
    m_hasPicture = false;
    m_layout = InitialMapViewLayout();
    return w;
}

void frmMap::Form_Load() {
    // The drag fields are public and survive unloads, so each load starts with no drag under way.
    Dragging = false;
}

void frmMap::Form_Unload() {
    // A drag under way ends with the window; its timer goes with it.
    Dragging = false;
    if (m_tmrDrag)
        m_tmrDrag->stop();
}

void frmMap::ShowWindow(QWidget *w) {
    // The window is shown maximised.
    w->showMaximized();
    // The first shown control in tab order: hsbMap, which hands the focus on to the map.
    if (m_hsbMap && !m_hsbMap->isHidden() && m_picMap && !m_picMap->isHidden())
        m_picMap->setFocus();
    else if (m_picViewport)
        m_picViewport->setFocus();
}

void frmMap::LoadMyPicture(const QString &filename) {
    Load();
    if (!m_picMap)
        return;
    // Hidden while its picture changes; ArrangeView shows it again only when a picture was loaded.
    m_picMap->hide();

    // QDir::filePath returns an absolute name unchanged, so only a relative name is joined to the
    // current folder.
    const QString path = QDir(platform::CurrentFolder()).filePath(filename);
    QImageReader reader(path);
    // Orientation metadata is ignored, so the map is shown in its stored pixel orientation and at
    // its stored size.
    reader.setAutoTransform(false);
    const QImage image = reader.read();
    if (!image.isNull()) {
        m_picMap->setPixmap(QPixmap::fromImage(image));
        // ArrangeView reads the map size from the label, so this size is the map's size.
        m_picMap->resize(image.size());
        m_hasPicture = true;
        m_failure->hide();
    } else {
        // The new caption stays; the viewport says why it is empty and the program runs on.
        m_picMap->clear();
        m_picMap->resize(0, 0);
        m_hasPicture = false;
        // The reason tells a missing file from one that exists but cannot be decoded.
        const QString reason = QFileInfo::exists(path) ? QStringLiteral("could not be read as a picture")
                                                       : QStringLiteral("was not found");
        m_failure->setText(QStringLiteral("The map could not be loaded: the picture file \"") + filename +
                           QStringLiteral("\" ") + reason + QLatin1Char('.'));
        m_failure->show();
    }
    // Runs in both cases and sets both bar values to 0, so each load starts at the top-left
    // corner.
    ArrangeView();
}

// Lays the view out again from the window's current size and the map's size. Each call scrolls
// back to the top-left corner. Without a picture the map counts as 0 x 0, so in a window taller
// and wider than a bar neither bar is needed and the viewport fills the window.
void frmMap::ArrangeView() {
    QWidget *w = window();
    if (!w || !m_picViewport)
        return;
    const QSize map = m_hasPicture ? m_picMap->size() : QSize(0, 0);
    // Hiding the control that has the focus passes it on; it comes back once shown again, so the
    // arrow keys still reach the map after a resize.
    const QPointer<QWidget> hadFocus = w->focusWidget();

    // Everything is hidden while it changes, so no intermediate size is drawn.
    m_picViewport->hide();
    m_picMap->hide();
    m_picSizeGrip->hide();
    m_hsbMap->hide();
    m_vsbMap->hide();

    // The previous layout is passed in, so any field the layout function leaves alone, such as the
    // Max of a bar that is not shown, carries over.
    m_layout = ::ArrangeView(w->size(), map, w->isMaximized(), m_layout);

    m_hsbMap->SetLargeChange(m_layout.hbar.largeChange);
    m_vsbMap->SetLargeChange(m_layout.vbar.largeChange);
    // Min is always 0 here, so 0 lies in every range and SetMax below leaves it unchanged; the
    // Change from SetValue moves the map to its edge.
    m_vsbMap->SetValue(0);
    m_hsbMap->SetValue(0);
    applyBar(m_vsbMap, m_layout.vbar);
    applyBar(m_hsbMap, m_layout.hbar);

    m_picViewport->setGeometry(m_layout.viewport);
    m_mapArea->setGeometry(m_picViewport->contentsRect());
    // The message is inset 8 pixels on each side of the map area.
    m_failure->setGeometry(QRect(QPoint(0, 0), m_mapArea->size()).adjusted(8, 8, -8, -8));
    // Placed after the bar values: their Change handlers moved the map to minus the value, and
    // this offset, which centres the map along an axis without a bar, must win.
    m_picMap->move(m_layout.mapOffset);

    m_picSizeGrip->move(m_layout.gripPos);
    m_picSizeGrip->setVisible(m_layout.gripVisible);

    m_picViewport->show();
    if (m_hasPicture)
        m_picMap->show();
    // Only the viewport or the map gets the focus back, and only when it is visible again.
    if (hadFocus && (hadFocus == m_picViewport || hadFocus == m_picMap) && hadFocus->isVisibleTo(w))
        hadFocus->setFocus(Qt::OtherFocusReason);
}

// An arrow key moves a whole LargeChange, and a key for a hidden bar does nothing. For example,
// with a value of 150 and a LargeChange of 200, Up gives 150 − 200 = −50, below Min 0, so the
// value becomes 0.
void frmMap::ScrollByKey(int key) {
    switch (key) {
    case Qt::Key_Up:
        if (!m_vsbMap->isHidden())
            m_vsbMap->SetValue(PageBackValue(m_vsbMap->Value(), m_vsbMap->Min(), m_vsbMap->LargeChange()));
        break;
    case Qt::Key_Down:
        if (!m_vsbMap->isHidden())
            m_vsbMap->SetValue(PageForwardValue(m_vsbMap->Value(), m_vsbMap->Max(), m_vsbMap->LargeChange()));
        break;
    case Qt::Key_Left:
        if (!m_hsbMap->isHidden())
            m_hsbMap->SetValue(PageBackValue(m_hsbMap->Value(), m_hsbMap->Min(), m_hsbMap->LargeChange()));
        break;
    case Qt::Key_Right:
        if (!m_hsbMap->isHidden())
            m_hsbMap->SetValue(PageForwardValue(m_hsbMap->Value(), m_hsbMap->Max(), m_hsbMap->LargeChange()));
        break;
    case Qt::Key_Escape:
        Unload();
        break;
    default:
        break;
    }
}

// The grabbed point, in map coordinates, is both the start and the current position; the screen
// position lets each timer step see where the pointer lies on the moved map.
void frmMap::startDrag(const QPointF &pos, const QPointF &globalPos) {
    Dragging = true;
    window()->setCursor(qm::MoveCursor());
    DragStartX = DragX = static_cast<float>(pos.x());
    DragStartY = DragY = static_cast<float>(pos.y());
    m_dragGlobal = globalPos;
    m_tmrDrag->start();
}

// Can run after the window is gone, hence the checks.
void frmMap::endDrag() {
    Dragging = false;
    if (window())
        window()->unsetCursor();
    if (m_tmrDrag)
        m_tmrDrag->stop();
}

// Each tick moves the bars by the distance between the grabbed point and the point now under the
// pointer. For example, the map is grabbed at x 300, and the pointer moves left so that it lies
// over x 280: dx is 20 and a value of 100 becomes 120. The map moves 20 pixels left, map point 300
// is back under the pointer, and the next tick finds nothing to do.
void frmMap::tmrDrag_Timer() {
    if (!Dragging || !m_picMap)
        return;
    // The map may have moved under a pointer that stood still; where the pointer now lies on
    // the map is what the step needs.
    const QPointF p = m_picMap->mapFromGlobal(m_dragGlobal);
    DragX = static_cast<float>(p.x());
    DragY = static_cast<float>(p.y());
    if (DragX == DragStartX && DragY == DragStartY)
        return;
    const double dy = double(DragStartY) - double(DragY);
    const double dx = double(DragStartX) - double(DragX);
    // Computed for both bars, but only applied to a shown bar whose value changes.
    const qint16 nv = DragStepValue(m_vsbMap->Value(), dy, m_vsbMap->Min(), m_vsbMap->Max());
    if (!m_vsbMap->isHidden() && nv != m_vsbMap->Value())
        m_vsbMap->SetValue(nv);
    const qint16 nh = DragStepValue(m_hsbMap->Value(), dx, m_hsbMap->Min(), m_hsbMap->Max());
    if (!m_hsbMap->isHidden() && nh != m_hsbMap->Value())
        m_hsbMap->SetValue(nh);
}

bool frmMap::eventFilter(QObject *watched, QEvent *event) {
    QWidget *w = window();
    if (w && watched == w) {
        if (event->type() == QEvent::Resize) {
            m_sbrStatus->setGeometry(0, w->height() - StatusBarHeight, w->width(), StatusBarHeight);
            // A minimised window is not laid out; the state change that restores it lays it out.
            if (!w->isMinimized())
                ArrangeView();
        } else if (event->type() == QEvent::WindowStateChange) {
            // Restoring from the task bar may keep the size, so the state change lays out too.
            if (!w->isMinimized())
                ArrangeView();
        }
        return platform::Form::eventFilter(watched, event);
    }

    if (watched == m_hsbMap || watched == m_vsbMap) {
        if (event->type() == QEvent::FocusIn) {
            // No bar keeps the focus: the arrow keys belong to the map.
            if (m_picMap && m_picMap->isVisibleTo(w))
                m_picMap->setFocus();
            else if (m_picViewport)
                m_picViewport->setFocus();
        }
        // False lets the bar handle its own focus event after the focus has been passed on.
        return false;
    }

    // Arrow keys and Esc are taken here; any other key, such as Tab, goes on as usual.
    if (watched == m_picViewport || watched == m_picMap) {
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

    // Any mouse button starts a drag. A press is consumed even when the map fits. Moves only
    // record the pointer; the map itself moves on timer ticks.
    if (watched == m_picMap) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: {
            // Only a map that does not fit can be dragged.
            if (!m_hsbMap->isHidden() || !m_vsbMap->isHidden()) {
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
            // A release of any button ends the drag.
            endDrag();
            return true;
        default:
            break;
        }
    }
    return platform::Form::eventFilter(watched, event);
}

// The first entry with the number wins. The caption is set before the picture because SetCaption
// loads the window.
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
