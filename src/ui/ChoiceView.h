#pragma once
// An item view whose choice follows the user: a choice is made once for every change of
// the current item the user makes (a left press, a drag with the left button held, the
// keys; a table's press of another button too, as on the grids: a list or a tree keeps its
// item on it, ViewButtons), after the input event was handled (so the selection is already
// the new one), and for a left click on the item that already was current. Changes made by
// code (setCurrentItem, clear, a rebuild) and changes made while a choice is handled
// choose nothing. Qt's itemClicked, by contrast, fires for the left button only and never
// for the keys.
//
// ChoiceTree (nodeChosen), ChoiceList (itemChosen) and ChoiceTable (cellChosen) are the
// views the windows use; ChoiceTable stands for a list grid (GridTable: no type-ahead).

#include <QListWidget>
#include <QMouseEvent>
#include <QPersistentModelIndex>
#include <QTableWidget>
#include <QTreeWidget>

#include <type_traits>

#include "platform/controls/OtherKeys.h"
#include "ui/grid/GridViews.h"

template <class View>
class ChoiceView : public View {
public:
    explicit ChoiceView(QWidget* parent = nullptr) : View(parent) {
        // A left click on the current item chooses it again; a click that made it current
        // has chosen it already.
        QObject::connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
            if (!m_pressChanged && index.isValid() && index == this->currentIndex())
                choose(index);
        });
    }

protected:
    // The user chose the item at index (valid).
    virtual void indexChosen(const QModelIndex& index) = 0;

    void mousePressEvent(QMouseEvent* event) override {
        m_pressChanged = false;
        underInput([&] { View::mousePressEvent(event); });
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        underInput([&] { View::mouseMoveEvent(event); });
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        underInput([&] { View::mouseReleaseEvent(event); });
    }
    void mouseDoubleClickEvent(QMouseEvent* event) override {
        underInput([&] { View::mouseDoubleClickEvent(event); });
    }
    void keyPressEvent(QKeyEvent* event) override {
        underInput([&] { View::keyPressEvent(event); });
    }
    // The same letter typed again goes on to the next item starting with it (lists and
    // trees; a table searches nothing).
    void keyboardSearch(const QString& search) override {
        if constexpr (std::is_same_v<View, QListWidget> || std::is_same_v<View, QTreeWidget>) {
            if (OtherKeys::repeatedLetter(*this, search))
                return;
        }
        View::keyboardSearch(search);
    }
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override {
        View::currentChanged(current, previous);
        if (m_input == 0 || m_choosing || !current.isValid())
            return;
        m_pressChanged = true;
        m_pending = true;
        m_pendingIndex = current;
    }

private:
    // Runs one input handler of the base class and then the choice it caused.
    template <class Handler>
    void underInput(Handler&& handler) {
        ++m_input;
        handler();
        --m_input;
        if (m_input == 0 && m_pending) {
            m_pending = false;
            const QModelIndex index = m_pendingIndex;
            m_pendingIndex = QPersistentModelIndex();
            if (index.isValid() && index == this->currentIndex())
                choose(index);
        }
    }
    void choose(const QModelIndex& index) {
        if (!index.isValid() || m_choosing)
            return;
        m_choosing = true;
        indexChosen(index);
        m_choosing = false;
    }

    int m_input = 0;             // depth of input events being handled
    bool m_choosing = false;     // a choice's handler runs
    bool m_pressChanged = false; // the last press changed the current item
    bool m_pending = false;
    QPersistentModelIndex m_pendingIndex;
};

class ChoiceTree : public ChoiceView<QTreeWidget> {
    Q_OBJECT
public:
    explicit ChoiceTree(QWidget* parent = nullptr) : ChoiceView<QTreeWidget>(parent) {}
    // Draws lines from the root between the nodes (the classic style's dotted lines and
    // +/- boxes in the branch column; the rest keeps the program's style).
    void drawTreeLines();

signals:
    void nodeChosen(QTreeWidgetItem* node);

protected:
    void indexChosen(const QModelIndex& index) override {
        if (QTreeWidgetItem* node = itemFromIndex(index))
            emit nodeChosen(node);
    }
};

class ChoiceList : public ChoiceView<QListWidget> {
    Q_OBJECT
public:
    explicit ChoiceList(QWidget* parent = nullptr) : ChoiceView<QListWidget>(parent) {}

signals:
    void itemChosen(QListWidgetItem* item);

protected:
    void indexChosen(const QModelIndex& index) override {
        if (QListWidgetItem* item = itemFromIndex(index))
            emit itemChosen(item);
    }
};

class ChoiceTable : public ChoiceView<GridTable> {
    Q_OBJECT
public:
    explicit ChoiceTable(QWidget* parent = nullptr) : ChoiceView<GridTable>(parent) {}

signals:
    void cellChosen(int row, int column);

protected:
    void indexChosen(const QModelIndex& index) override { emit cellChosen(index.row(), index.column()); }
};
