/*
 * Keeps the 16-bit Min, Max and Value on top of QScrollBar's int range, multiplying by sign() on
 * the way in and out, so that a Max below Min becomes a mirrored ascending range.
 */
#include "map_scroll_bar.h"

#include <algorithm>

MapScrollBar::MapScrollBar(Qt::Orientation orientation, QWidget *parent) : QScrollBar(orientation, parent) {
    setSingleStep(m_smallChange);
    setPageStep(m_largeChange);
    setRange(0, 0);
    // m_applying holds back Change while SetMax rewrites the range; SetMax raises Change itself
    // when needed.
    connect(this, &QScrollBar::valueChanged, this, [this](int qtValue) {
        if (!m_applying)
            emit Change(static_cast<qint16>(sign() * qtValue));
    });
}

qint16 MapScrollBar::Value() const {
    return static_cast<qint16>(sign() * value());
}

void MapScrollBar::applyRange() {
    const int s = sign();
    const int a = s * m_min;
    const int b = s * m_max;
    // For example, Min 0 and Max −50 give a sign of −1 and a range of 0 to 50; a scroll bar value
    // of 30 reads as −30.
    setRange(std::min(a, b), std::max(a, b));
}

void MapScrollBar::SetMax(qint16 max) {
    const qint16 before = Value();
    const int lo = std::min(m_min, max);
    const int hi = std::max(m_min, max);
    const qint16 kept = static_cast<qint16>(std::clamp<int>(before, lo, hi));
    m_applying = true;
    m_max = max;
    applyRange();
    setValue(sign() * kept);
    m_applying = false;
    if (kept != before)
        emit Change(kept);
}

void MapScrollBar::SetLargeChange(qint16 step) {
    m_largeChange = step;
    setPageStep(step);
}

void MapScrollBar::SetValue(qint16 value) {
    const int lo = std::min(m_min, m_max);
    const int hi = std::max(m_min, m_max);
    setValue(sign() * std::clamp<int>(value, lo, hi));
}
