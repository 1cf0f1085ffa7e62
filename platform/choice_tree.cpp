/*
 * Reports each node chosen from the keyboard through the chosen callback.
 */
#include "choice_tree.h"

#include <QKeyEvent>

namespace platform {

void ChoiceTree::keyPressEvent(QKeyEvent *e) {
    QTreeWidgetItem *before = currentItem();
    const bool plain = !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    // Enter, Return or Space without Control, Alt or Meta is taken here and chooses the current
    // node again, and the base class never sees it.
    if (plain && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Space)) {
        e->accept();
        if (before && chosen)
            chosen(before);
        return;
    }
    QTreeWidget::keyPressEvent(e);
    // Only a move to a different node counts, so keys that leave the current node in place choose
    // nothing.
    QTreeWidgetItem *now = currentItem();
    if (now && now != before && chosen)
        chosen(now);
}

} // namespace platform
