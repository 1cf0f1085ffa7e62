#pragma once

#include <QTreeWidget>

#include <functional>

namespace platform {

// A tree whose nodes can be chosen from the keyboard as with a click: moving to a node (the arrow
// keys, Home, End, typing its name) chooses it, and so do Enter and Space on the current node.
// Merely giving the tree the focus chooses nothing.
class ChoiceTree : public QTreeWidget {
public:
    explicit ChoiceTree(QWidget *parent = nullptr) : QTreeWidget(parent) {}

    // Called with the node chosen from the keyboard; clicks arrive through itemClicked as ever.
    std::function<void(QTreeWidgetItem *)> chosen;

protected:
    void keyPressEvent(QKeyEvent *e) override;
};

} // namespace platform
