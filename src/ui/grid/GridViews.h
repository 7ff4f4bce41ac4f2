#pragma once
// Plain item views that stand for a list grid (a table of rows, a hand-kept list, a list of
// rows in columns), with the grid's keys where Qt's views differ: a typed letter or digit,
// or text committed by the input method, moves nothing (Qt jumps to an item starting with
// it, past the window's own handling of a row change), and no cell opens an editor unless
// the window sets edit triggers (Qt's table opens one on a double click, F2 or any typed
// key), and Ctrl+C copies nothing. FlexGrid keeps the same rules of its own; ChoiceTable is a
// GridTable. Tab leaves every table for the next control (TabKeys).

#include <QKeyEvent>
#include <QListWidget>
#include <QTableWidget>
#include <QTreeWidget>
#include <type_traits>

#include "platform/controls/ListRules.h"
#include "platform/controls/OtherKeys.h"

template <class View>
class GridView : public View {
public:
    explicit GridView(QWidget* parent = nullptr) : View(parent) { setUp(); }
    // A table of rows and columns, as QTableWidget's.
    template <class V = View>
        requires std::is_same_v<V, QTableWidget>
    GridView(int rows, int columns, QWidget* parent = nullptr) : View(rows, columns, parent) { setUp(); }

    void keyboardSearch(const QString&) override {}

protected:
    // Ctrl+C copies nothing (Qt copies the current item's text).
    void keyPressEvent(QKeyEvent* event) override {
        if (event->matches(QKeySequence::Copy)) {
            event->accept();
            return;
        }
        View::keyPressEvent(event);
    }

private:
    void setUp() {
        this->setEditTriggers(QAbstractItemView::NoEditTriggers);
        // The typed letters' rule of Qt's own views (OtherKeys) and the lists' rule
        // (ListRules) leave this one alone.
        this->setProperty(OtherKeys::kSearchesNothing, true);
        this->setProperty(ListRules::kOwnListKeys, true);
    }
};

using GridTable = GridView<QTableWidget>;
using GridList = GridView<QListWidget>;
using GridTree = GridView<QTreeWidget>;
