#pragma once
// A tree whose node choice follows the user: nodeChosen fires once for every change of
// the current node the user makes (a press of any mouse button, a drag with a button
// held, the keys), after the input event was handled, and for a left click on the node
// that already was current. Changes made by code (setCurrentItem, clear, a rebuild) and
// changes made while a choice is handled choose nothing.

#include <QPersistentModelIndex>
#include <QTreeWidget>

class ChoiceTree : public QTreeWidget {
    Q_OBJECT
public:
    explicit ChoiceTree(QWidget* parent = nullptr);

signals:
    void nodeChosen(QTreeWidgetItem* node);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    // Runs one input handler of the base class and then the choice it caused.
    template <class Handler>
    void underInput(Handler&& handler);
    void choose(QTreeWidgetItem* node);

    int m_input = 0;             // depth of input events being handled
    bool m_choosing = false;     // a nodeChosen handler runs
    bool m_pressChanged = false; // the last press changed the current node
    bool m_pending = false;
    QPersistentModelIndex m_pendingIndex;
};
