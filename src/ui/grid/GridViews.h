#pragma once
// Plain item views that stand for a list grid (a table of rows, a hand-kept list, a list of
// rows in columns), with the grid's keys where Qt's views differ: a typed letter or digit,
// or text committed by the input method, moves nothing (Qt jumps to an item starting with
// it, past the window's own handling of a row change), and no cell opens an editor unless
// the window sets edit triggers (Qt's table opens one on a double click, F2 or any typed
// key), and Ctrl+C copies nothing. FlexGrid keeps the same rules of its own; ChoiceTable is a
// GridTable. Tab leaves every table for the next control (TabKeys).
// A selection the user extends (Shift with an arrow, page, Home or End key, a Shift press, a
// left drag) keeps the current item at its anchor, as the grid keeps Row, and moves only the
// selection's other end (RowSel): the window's handlers of a row change hear nothing, and its
// commands on the current row act on the anchor. It extends where the selection mode lets
// several items be selected; a Shift press gives its Click, and its double click, on the cell it
// went down on (Qt judges them against the plain press before). Ctrl+A selects nothing, a press
// with Ctrl is a plain press and a key with Ctrl selects as the key alone (no view stands for a
// list box that picks rows one by one: Ctrl+Down moves the current row and its highlight
// together, Ctrl+Space toggles nothing), a press of any button on the blank
// area beside the items moves and ends nothing (a drag from there lights nothing), and a
// table's corner button selects every row from the first, which becomes current, to the last;
// a Shift press or a drag on a table's row header extends from the current row as on the cells,
// and a caption of a table selecting cells selects its column from the first row.
// A current item or a selection the window sets by code is where the next Shift key extends
// from. A refill that took every row away (setRowCount(0), clear, then
// the new rows) keeps the current row, clamped to the last row, once the window's fill is done
// (the next turn of the event loop; ListRules::keepCurrentRowOnRefill, as for Qt's own tables);
// with no rows there is none.

#include <QAbstractButton>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPersistentModelIndex>
#include <QSignalBlocker>
#include <QListWidget>
#include <QTableWidget>
#include <QStyle>
#include <QTreeWidget>
#include <optional>
#include <utility>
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
    // Ctrl+C copies nothing (Qt copies the current item's text), Ctrl+A selects nothing.
    void keyPressEvent(QKeyEvent* event) override {
        if (event->matches(QKeySequence::Copy) || event->matches(QKeySequence::SelectAll)) {
            event->accept();
            return;
        }
        if (const auto action = extendingKey(*event); action && extends()) {
            extendTo(endMovedBy(*action, event->modifiers()));
            event->accept();
            return;
        }
        const int key = event->key();
        if (key != Qt::Key_Shift && key != Qt::Key_Control && key != Qt::Key_Alt && key != Qt::Key_Meta)
            m_end = QPersistentModelIndex();  // a modifier alone leaves the end: Shift and a key extend on
        View::keyPressEvent(event);
    }

    void mousePressEvent(QMouseEvent* event) override {
        const QModelIndex at = this->indexAt(event->position().toPoint());
        m_dragging = false;
        m_shiftPress = QPersistentModelIndex();
        m_shiftHeld = false;
        if (!at.isValid()) {
            m_blankPress = true;  // the current item, the selection and its end stay
            event->accept();
            return;
        }
        m_blankPress = false;
        withoutCtrl(*event);
        if (event->button() == Qt::LeftButton && (event->modifiers() & Qt::ShiftModifier) && extends() && at.isValid()) {
            extendTo(at, false);  // the cell stays under the pointer, as for Qt's own press
            m_dragging = true;
            // Qt's view never hears of this press: its release and double click are judged
            // here, against this cell, not against the plain press before it.
            m_shiftPress = at;
            m_shiftHeld = true;
            event->accept();
            return;
        }
        m_end = QPersistentModelIndex();
        View::mousePressEvent(event);
        m_dragging = event->button() == Qt::LeftButton && this->currentIndex().isValid();
    }

    void mouseMoveEvent(QMouseEvent* event) override {
        if (m_blankPress && event->buttons() != Qt::NoButton) {
            event->accept();
            return;
        }
        withoutCtrl(*event);
        if (!m_dragging || !(event->buttons() & Qt::LeftButton) || !extends()) {
            View::mouseMoveEvent(event);
            return;
        }
        const QModelIndex at = this->indexAt(event->position().toPoint());
        if (at.isValid() && at != QModelIndex(m_end) && (m_end.isValid() || at != this->currentIndex()))
            extendTo(at);
        event->accept();
    }

    void mouseReleaseEvent(QMouseEvent* event) override {
        m_dragging = false;
        if (m_blankPress) {
            m_blankPress = event->buttons() != Qt::NoButton;
            event->accept();
            return;
        }
        withoutCtrl(*event);
        if (m_shiftHeld && event->button() == Qt::LeftButton) {
            // A Shift press's release: a Click where it went down, none after a double click.
            m_shiftHeld = false;
            const bool fromDoubleClick = std::exchange(m_shiftDoubleClick, false);
            const QModelIndex at = this->indexAt(event->position().toPoint());
            if (!fromDoubleClick && at.isValid() && at == QModelIndex(m_shiftPress))
                emit this->clicked(at);
            event->accept();
            return;
        }
        View::mouseReleaseEvent(event);
    }

    // The second press of a double click whose first press extended the selection: a double
    // click on the cell that press went down on, else a press (as Qt's view takes it).
    void mouseDoubleClickEvent(QMouseEvent* event) override {
        if (!m_shiftPress.isValid()) {
            View::mouseDoubleClickEvent(event);
            return;
        }
        const QPersistentModelIndex at = this->indexAt(event->position().toPoint());
        if (!at.isValid() || at != m_shiftPress || event->button() != Qt::LeftButton) {
            QMouseEvent press(QEvent::MouseButtonPress, event->position(), event->scenePosition(), event->globalPosition(),
                              event->button(), event->buttons(), event->modifiers());
            mousePressEvent(&press);
            return;
        }
        m_shiftHeld = true;
        m_shiftDoubleClick = true;
        emit this->doubleClicked(at);
        if (at.isValid() && !this->edit(at, QAbstractItemView::DoubleClicked, event)
            && !this->style()->styleHint(QStyle::SH_ItemView_ActivateItemOnSingleClick, nullptr, this))
            emit this->activated(at);
        event->accept();
    }

    // A key with Ctrl selects as the key alone: Ctrl+arrows (page, Home, End) move the
    // current item and the selection together, Ctrl+Space toggles nothing (Qt moves the
    // current item alone, leaving the highlight behind, and toggles the current item's).
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event = nullptr) const override {
        if (event != nullptr && event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<const QKeyEvent*>(event);
            if (key->modifiers() & Qt::ControlModifier) {
                const QKeyEvent plain(QEvent::KeyPress, key->key(), key->modifiers() & ~Qt::ControlModifier, key->text());
                return View::selectionCommand(index, &plain);
            }
        }
        return View::selectionCommand(index, event);
    }

    // The window moved the current item or set the selection: the next Shift key extends
    // from the current item, not from the end the user's last one left.
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override {
        m_end = QPersistentModelIndex();
        View::currentChanged(current, previous);
    }
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override {
        if (!m_extending)
            m_end = QPersistentModelIndex();
        View::selectionChanged(selected, deselected);
    }

private:
    using CursorAction = typename View::CursorAction;

    void setUp() {
        this->setEditTriggers(QAbstractItemView::NoEditTriggers);
        // The typed letters' rule of Qt's own views (OtherKeys) and the lists' rule
        // (ListRules) leave this one alone.
        this->setProperty(OtherKeys::kSearchesNothing, true);
        this->setProperty(ListRules::kOwnListKeys, true);
        ListRules::keepCurrentRowOnRefill(*this);
        if constexpr (std::is_base_of_v<QTableView, View>) {
            // Qt's corner button selects all around the current item; its headers' presses and
            // drags move the current item with the selection's end.
            if (auto* corner = this->template findChild<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly)) {
                QObject::disconnect(corner, &QAbstractButton::clicked, this, nullptr);
                QObject::connect(corner, &QAbstractButton::clicked, this, [this] { selectEveryRow(); });
            }
            for (QHeaderView* header : {this->verticalHeader(), this->horizontalHeader()}) {
                const bool rows = header == this->verticalHeader();
                QObject::disconnect(header, &QHeaderView::sectionPressed, this, nullptr);
                QObject::disconnect(header, &QHeaderView::sectionEntered, this, nullptr);
                QObject::connect(header, &QHeaderView::sectionPressed, this,
                                 [this, rows](int section) { headerPressed(rows, section); });
                QObject::connect(header, &QHeaderView::sectionEntered, this,
                                 [this, rows](int section) { headerEntered(rows, section); });
            }
        }
    }

    // A press on a row's header makes the row current and selects it (Shift: the rows from the
    // current one to it). A press on a column's caption, where the table selects cells, selects
    // the whole column from the first row, which becomes current (Shift: the columns from the
    // current one). A drag along either header moves only the selection's end.
    void headerPressed(bool rows, int section) {
        m_headerDrag = false;
        QAbstractItemModel* model = this->model();
        const QModelIndex current = this->currentIndex();
        const bool shift = QGuiApplication::keyboardModifiers() & Qt::ShiftModifier;
        if (rows) {
            if (section < 0 || section >= model->rowCount())
                return;
            if (shift && extends()) {
                extendTo(model->index(section, current.column()));
            } else {
                const auto flags = this->selectionMode() == QAbstractItemView::NoSelection
                                       ? QItemSelectionModel::NoUpdate
                                       : QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows;
                this->selectionModel()->setCurrentIndex(model->index(section, qMax(0, current.column())), flags);
            }
            m_headerDrag = true;
            return;
        }
        const auto mode = this->selectionMode();
        if (section < 0 || section >= model->columnCount() || model->rowCount() == 0
            || this->selectionBehavior() == QAbstractItemView::SelectRows
            || (mode != QAbstractItemView::ExtendedSelection && mode != QAbstractItemView::ContiguousSelection))
            return;
        const int from = shift && current.isValid() ? current.column() : section;
        if (current.row() != 0 || current.column() != from) {
            const bool scrolls = this->hasAutoScroll();
            this->setAutoScroll(false);  // the rows stay scrolled where they are
            this->selectionModel()->setCurrentIndex(model->index(0, from), QItemSelectionModel::NoUpdate);
            this->setAutoScroll(scrolls);
        }
        extendTo(model->index(model->rowCount() - 1, section), false);
        m_headerDrag = true;
    }
    void headerEntered(bool rows, int section) {
        QAbstractItemModel* model = this->model();
        if (!m_headerDrag || !extends() || section < 0 || section >= (rows ? model->rowCount() : model->columnCount()))
            return;
        if (rows)
            extendTo(model->index(section, this->currentIndex().column()));
        else
            extendTo(model->index(model->rowCount() - 1, section), false);
    }

    // A press, move or release with Ctrl held acts as one without it.
    static void withoutCtrl(QMouseEvent& event) { event.setModifiers(event.modifiers() & ~Qt::ControlModifier); }

    // Every row, from the first (current) to the last, where several rows may be selected.
    void selectEveryRow() {
        const auto mode = this->selectionMode();
        QAbstractItemModel* model = this->model();
        if ((mode != QAbstractItemView::ExtendedSelection && mode != QAbstractItemView::ContiguousSelection)
            || model->rowCount() == 0 || model->columnCount() == 0)
            return;
        const bool scrolls = this->hasAutoScroll();
        this->setAutoScroll(false);  // the rows stay scrolled where they are
        this->selectionModel()->setCurrentIndex(model->index(0, 0), QItemSelectionModel::NoUpdate);
        this->setAutoScroll(scrolls);
        extendTo(model->index(model->rowCount() - 1, model->columnCount() - 1), false);
    }

    bool extends() const {
        const auto mode = this->selectionMode();
        return (mode == QAbstractItemView::ExtendedSelection || mode == QAbstractItemView::ContiguousSelection)
               && this->currentIndex().isValid();
    }

    static std::optional<CursorAction> extendingKey(const QKeyEvent& key) {
        if (!(key.modifiers() & Qt::ShiftModifier))
            return std::nullopt;
        switch (key.key()) {
        case Qt::Key_Up: return View::MoveUp;
        case Qt::Key_Down: return View::MoveDown;
        case Qt::Key_Left: return View::MoveLeft;
        case Qt::Key_Right: return View::MoveRight;
        case Qt::Key_PageUp: return View::MovePageUp;
        case Qt::Key_PageDown: return View::MovePageDown;
        case Qt::Key_Home: return View::MoveHome;
        case Qt::Key_End: return View::MoveEnd;
        default: return std::nullopt;
        }
    }

    // Where the key moves the selection's end from where it stands (the anchor at first).
    // Qt's view moves from its current item: it stands at the end for the look, unheard.
    QModelIndex endMovedBy(CursorAction action, Qt::KeyboardModifiers modifiers) {
        const QPersistentModelIndex anchor = this->currentIndex();
        const QModelIndex from = m_end.isValid() ? QModelIndex(m_end) : QModelIndex(anchor);
        QItemSelectionModel* selection = this->selectionModel();
        QModelIndex to;
        {
            const QSignalBlocker quiet(selection);
            selection->setCurrentIndex(from, QItemSelectionModel::NoUpdate);
            to = this->moveCursor(action, modifiers & ~Qt::ShiftModifier);
            selection->setCurrentIndex(anchor, QItemSelectionModel::NoUpdate);
        }
        return to.isValid() ? to : from;
    }

    QItemSelectionModel::SelectionFlags selectionFlags() const {
        switch (this->selectionBehavior()) {
        case QAbstractItemView::SelectRows: return QItemSelectionModel::Rows;
        case QAbstractItemView::SelectColumns: return QItemSelectionModel::Columns;
        default: return QItemSelectionModel::NoUpdate;
        }
    }

    // The selection runs from the anchor (the current item, which stays) to end, scrolled into view.
    void extendTo(const QModelIndex& end, bool scrolls = true) {
        const QModelIndex anchor = this->currentIndex();
        if (!anchor.isValid() || !end.isValid())
            return;
        m_end = end;
        const QModelIndex parent = anchor.parent();
        const QItemSelection range(
            this->model()->index(qMin(anchor.row(), end.row()), qMin(anchor.column(), end.column()), parent),
            this->model()->index(qMax(anchor.row(), end.row()), qMax(anchor.column(), end.column()), parent));
        m_extending = true;
        this->selectionModel()->select(range, QItemSelectionModel::ClearAndSelect | selectionFlags());
        m_extending = false;
        if (scrolls)
            this->scrollTo(end);
        this->viewport()->update();
    }

    QPersistentModelIndex m_end;  // the moving end of a selection the user extends
    bool m_dragging = false;      // a left press is held: a move extends
    bool m_blankPress = false;    // the buttons held went down on no item
    bool m_headerDrag = false;    // a header press is held: a drag along it extends
    bool m_extending = false;     // extendTo selects: the end stays
    QPersistentModelIndex m_shiftPress;  // the cell the last press, with Shift, extended to
    bool m_shiftHeld = false;            // that press (or its double click) is held
    bool m_shiftDoubleClick = false;     // the press held is its double click
};

using GridTable = GridView<QTableWidget>;
using GridList = GridView<QListWidget>;
using GridTree = GridView<QTreeWidget>;
