#pragma once

#include "map_viewer/map_scroll_bar.h"
#include "map_viewer/view_layout.h"
#include "platform/form.h"

#include <QFrame>
#include <QLabel>
#include <QPointF>
#include <QPointer>
#include <QStatusBar>
#include <QTimer>

// The map viewer: one map picture at its natural size in a clipping viewport, panned with the
// scroll bars, by dragging it with any mouse button, and with the arrow keys; Esc closes it.
// One instance serves the whole program; every map is shown in it.
class frmMap : public platform::Form {
    Q_OBJECT
public:
    explicit frmMap(QObject *parent = nullptr);
    ~frmMap() override;

    // The window's title. Setting it is a use of the window and loads it when it is not loaded.
    QString Caption() const;
    void SetCaption(const QString &caption);

    // Loads the picture `filename` (a bare name in the current folder) and lays the view out,
    // scrolled to its top-left corner; the window need not be visible. A picture that cannot
    // be read leaves the viewport empty with a plain message in it.
    void LoadMyPicture(const QString &filename);

    // Drag state; kept across loads of the window.
    bool Dragging = false;
    float DragStartX = 0;
    float DragStartY = 0;
    float DragX = 0;
    float DragY = 0;

    // The controls while the window is loaded (null otherwise).
    QFrame *picViewport() const { return m_picViewport; }
    QLabel *picMap() const { return m_picMap; }
    MapScrollBar *hsbMap() const { return m_hsbMap; }
    MapScrollBar *vsbMap() const { return m_vsbMap; }
    QLabel *picSizeGrip() const { return m_picSizeGrip; }
    QStatusBar *sbrStatus() const { return m_sbrStatus; }
    QTimer *tmrDrag() const { return m_tmrDrag; }
    // The message shown in the viewport when the last picture could not be loaded.
    QLabel *FailureLabel() const { return m_failure; }
    // True when the last LoadMyPicture produced a picture.
    bool HasPicture() const { return m_hasPicture; }

protected:
    QWidget *BuildWindow() override;
    void Form_Load() override;
    void Form_Unload() override;
    void ShowWindow(QWidget *w) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void ArrangeView();
    void ScrollByKey(int key);
    void tmrDrag_Timer();
    void startDrag(const QPointF &pos, const QPointF &globalPos);
    void endDrag();

    QPointer<QFrame> m_picViewport;
    QPointer<QWidget> m_mapArea; // the inside of picViewport's border, which clips the map
    QPointer<QLabel> m_picMap;
    QPointer<MapScrollBar> m_hsbMap;
    QPointer<MapScrollBar> m_vsbMap;
    QPointer<QLabel> m_picSizeGrip;
    QPointer<QStatusBar> m_sbrStatus;
    QPointer<QTimer> m_tmrDrag;
    QPointer<QLabel> m_failure;

    QString m_caption;
    bool m_hasPicture = false;
    MapViewLayout m_layout;
    // Where the pointer last was during a drag, in screen coordinates: mapped onto the map at
    // each step, so a map that moved under a still pointer is seen to have caught up with it.
    QPointF m_dragGlobal;
};

// Opens map `mapNumber` (1 to 9, a row of MapTable()) in the one map window: sets the window's
// caption to the map's title (loading the window when needed), loads "map" N ".jpg" from the
// current folder, scrolled to its top-left corner, and shows the window modeless. A map window
// already open is reused, keeping its size and state. A number outside the table does nothing.
// The Maps menus of the workbook and the catalogue both call this.
void OpenMap(frmMap &viewer, int mapNumber);
