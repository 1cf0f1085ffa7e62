#pragma once

#include <QScrollBar>

// A scroll bar with the 16-bit Min / Max / Value of the map window's layout. Max may lie below
// Min: the range then runs from Min down to Max, the thumb still starting at the top or left
// and the arrows still moving towards Max. QScrollBar cannot hold such a range, so the value is
// mirrored onto it.
class MapScrollBar : public QScrollBar {
    Q_OBJECT
public:
    explicit MapScrollBar(Qt::Orientation orientation, QWidget *parent = nullptr);

    qint16 Min() const { return m_min; }
    qint16 Max() const { return m_max; }
    qint16 Value() const;
    qint16 LargeChange() const { return m_largeChange; }
    qint16 SmallChange() const { return m_smallChange; }

    // The value is kept inside the new range; a value that changes raises Change.
    void SetMax(qint16 max);
    void SetLargeChange(qint16 step);
    // Outside the range the value is clamped to the nearer end; a different value raises Change.
    void SetValue(qint16 value);

signals:
    // The value changed: set by code, by a click on an arrow or the track, or while the thumb is
    // dragged.
    void Change(qint16 value);

private:
    int sign() const { return m_max < m_min ? -1 : 1; }
    void applyRange();

    qint16 m_min = 0;
    qint16 m_max = 0;
    qint16 m_largeChange = 200;
    qint16 m_smallChange = 20;
    bool m_applying = false;
};
