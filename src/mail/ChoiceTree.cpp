/*
 * Turns changes of the current node into nodeChosen signals. The input overrides run the base
 * handler inside underInput; currentChanged, called meanwhile, only records the index, and
 * underInput emits after the handler returns. The clicked connection covers a press that left the
 * current node unchanged.
 */
#include "mail/ChoiceTree.h"

#include <QMouseEvent>

ChoiceTree::ChoiceTree(QWidget* parent) : QTreeWidget(parent) {
    // A left click on the current node chooses it again; a click that made it current
    // has chosen it already.
    connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
        if (!m_pressChanged && index.isValid() && index == currentIndex())
            choose(itemFromIndex(index));
    });
}

template <class Handler>
void ChoiceTree::underInput(Handler&& handler) {
    ++m_input;
    handler();
    --m_input;
    // Only the outermost call delivers, so nested input gives one choice. The pending state is
    // cleared before choose because a nodeChosen handler may bring further input through here.
    if (m_input == 0 && m_pending) {
        m_pending = false;
        const QModelIndex index = m_pendingIndex;
        m_pendingIndex = QPersistentModelIndex();
        // If the handler changed the node twice, only the last index is kept, and it must still be
        // current.
        if (index.isValid() && index == currentIndex())
            choose(itemFromIndex(index));
    }
}

void ChoiceTree::choose(QTreeWidgetItem* node) {
    if (node == nullptr || m_choosing)
        return;
    m_choosing = true;
    emit nodeChosen(node);
    m_choosing = false;
}

void ChoiceTree::mousePressEvent(QMouseEvent* event) {
    m_pressChanged = false;
    underInput([&] { QTreeWidget::mousePressEvent(event); });
}

void ChoiceTree::mouseMoveEvent(QMouseEvent* event) {
    underInput([&] { QTreeWidget::mouseMoveEvent(event); });
}

void ChoiceTree::mouseReleaseEvent(QMouseEvent* event) {
    underInput([&] { QTreeWidget::mouseReleaseEvent(event); });
}

void ChoiceTree::mouseDoubleClickEvent(QMouseEvent* event) {
    underInput([&] { QTreeWidget::mouseDoubleClickEvent(event); });
}

void ChoiceTree::keyPressEvent(QKeyEvent* event) {
    underInput([&] { QTreeWidget::keyPressEvent(event); });
}

void ChoiceTree::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTreeWidget::currentChanged(current, previous);
    if (m_input == 0 || m_choosing || !current.isValid())
        return;
    m_pressChanged = true;
    m_pending = true;
    m_pendingIndex = current;
}
