#include "platform/controls/ListRules.h"

#include "platform/controls/AppFilter.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QTableView>
#include <QTimer>
#include <utility>

namespace {

// A key that types a character, without Ctrl, Alt or Meta.
bool typesCharacter(const QKeyEvent& key) {
    const QString text = key.text();
    return !text.isEmpty() && text.at(0).isPrint()
           && !(key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}

// True when the table's current cell opens its editor on a typed key.
bool editsByTyping(const QTableView& table) {
    const QModelIndex current = table.currentIndex();
    return (table.editTriggers() & QAbstractItemView::AnyKeyPressed) && current.isValid()
           && (current.flags() & Qt::ItemIsEditable);
}

// Qt's own table as a window makes it (not Qt's inner views, such as a calendar's days,
// which read the typed text themselves).
bool plainTable(const QTableView& table) {
    const char* name = table.metaObject()->className();
    return qstrcmp(name, "QTableView") == 0 || qstrcmp(name, "QTableWidget") == 0;
}

void fixSections(QHeaderView& header) {
    bool allInteractive = true;
    for (int i = 0; i < header.count(); ++i)
        allInteractive = allInteractive && header.sectionResizeMode(i) == QHeaderView::Interactive;
    if (allInteractive) {
        header.setSectionResizeMode(QHeaderView::Fixed);  // sections added later too
        return;
    }
    for (int i = 0; i < header.count(); ++i)
        if (header.sectionResizeMode(i) == QHeaderView::Interactive)
            header.setSectionResizeMode(i, QHeaderView::Fixed);
}

// The current row a refill takes away, put back on the new rows (keepCurrentRowOnRefill).
class RefillHold : public QObject {
public:
    static constexpr char kName[] = "ListRules::RefillHold";

    explicit RefillHold(QAbstractItemView& view) : QObject(&view), m_view(view) { setObjectName(kName); }

    // Watches the view's model and selection model as they are now.
    void watch() {
        QItemSelectionModel* selection = m_view.selectionModel();
        QAbstractItemModel* model = m_view.model();
        if (selection == m_selection && model == m_model)
            return;
        for (const QMetaObject::Connection& c : std::as_const(m_connections))
            disconnect(c);
        m_connections.clear();
        m_selection = selection;
        m_model = model;
        m_row = -1;
        if (selection == nullptr || model == nullptr)
            return;
        m_connections << connect(selection, &QItemSelectionModel::currentChanged, this,
                                 [this](const QModelIndex& now, const QModelIndex& old) {
                                     if (now.isValid())
                                         m_row = -1;
                                     else if (old.isValid())  // the rows it stood on were taken away
                                         hold(old);
                                 });
        // A table model's reset (a standard model's clear) drops the current index unheard.
        if (qobject_cast<QTableView*>(&m_view) != nullptr)
            m_connections << connect(model, &QAbstractItemModel::modelAboutToBeReset, this, [this] {
                if (m_view.currentIndex().isValid())
                    hold(m_view.currentIndex());
            });
        const auto later = [this] {
            if (m_row >= 0)
                QTimer::singleShot(0, this, [this] { restore(); });
        };
        m_connections << connect(model, &QAbstractItemModel::rowsInserted, this, [later](const QModelIndex& parent) {
            if (!parent.isValid())
                later();
        });
        m_connections << connect(model, &QAbstractItemModel::modelReset, this, later);
    }

private:
    void hold(const QModelIndex& at) {
        m_row = at.row();
        m_column = at.column();
    }

    void restore() {
        if (m_row < 0 || m_model.isNull() || m_model != m_view.model() || m_view.currentIndex().isValid())
            return;
        const int rows = m_model->rowCount(), columns = m_model->columnCount();
        if (rows == 0 || columns == 0)
            return;
        const QModelIndex at = m_model->index(qMin(m_row, rows - 1), qBound(0, m_column, columns - 1));
        m_row = -1;
        // Put back by code: no editor opens on it (a table whose edit triggers take a move of
        // the current cell), and the focus stays where it is.
        const QAbstractItemView::EditTriggers triggers = m_view.editTriggers();
        m_view.setEditTriggers(triggers & ~QAbstractItemView::CurrentChanged);
        m_view.selectionModel()->setCurrentIndex(at, selectionFlags());
        m_view.setEditTriggers(triggers);
    }

    // The cell, row or column lit with the current cell, as the view selects; none without selection.
    QItemSelectionModel::SelectionFlags selectionFlags() const {
        if (m_view.selectionMode() == QAbstractItemView::NoSelection)
            return QItemSelectionModel::NoUpdate;
        switch (m_view.selectionBehavior()) {
        case QAbstractItemView::SelectRows: return QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows;
        case QAbstractItemView::SelectColumns: return QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Columns;
        default: return QItemSelectionModel::ClearAndSelect;
        }
    }

    QAbstractItemView& m_view;
    QPointer<QItemSelectionModel> m_selection;
    QPointer<QAbstractItemModel> m_model;
    QList<QMetaObject::Connection> m_connections;
    int m_row = -1, m_column = 0;
};

class Rule : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Polish || event->type() == QEvent::Show) {
            auto* table = qobject_cast<QTableView*>(watched);
            if (table == nullptr || table->inherits("FlexGrid"))
                return false;
            // Shown again: the window may have given the table another model meanwhile.
            if (plainTable(*table))
                ListRules::keepCurrentRowOnRefill(*table);
            if (event->type() == QEvent::Polish
                && (plainTable(*table) || table->property(ListRules::kOwnListKeys).toBool())
                && !table->property(ListRules::kUserResizes).toBool()) {
                fixSections(*table->horizontalHeader());
                fixSections(*table->verticalHeader());
            }
            return false;
        }
        if (event->type() != QEvent::KeyPress)
            return false;
        if (event == m_plain)
            return watched != m_plain->table;  // the table ignores it: it goes no further
        auto* view = qobject_cast<QAbstractItemView*>(watched);
        if (view == nullptr || view->property(ListRules::kOwnListKeys).toBool())
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->matches(QKeySequence::Copy))
            return !view->window()->inherits("QFileDialog");  // a chooser keeps Qt's keys
        auto* table = qobject_cast<QTableView*>(view);
        // Space goes on as it is: Qt's step for it searches for its text, which no row starts
        // with; without the text the search would find the next row.
        if (table == nullptr || !plainTable(*table) || !typesCharacter(*key) || key->key() == Qt::Key_Space
            || editsByTyping(*table))
            return false;
        // The window's filters and the table hear the key without its text: no search.
        Plain plain(table, *key);
        Plain* outer = std::exchange(m_plain, &plain);
        QCoreApplication::sendEvent(table, &plain);
        m_plain = outer;
        return true;
    }

private:
    // A typed key again, without its text, for one table.
    struct Plain : QKeyEvent {
        Plain(QTableView* to, const QKeyEvent& key)
            : QKeyEvent(QEvent::KeyPress, key.key(), key.modifiers(), key.nativeScanCode(), key.nativeVirtualKey(),
                        key.nativeModifiers(), QString(), key.isAutoRepeat(), ushort(key.count())),
              table(to) {}
        QTableView* table;
    };
    Plain* m_plain = nullptr;
};

// Qt's single selection takes Ctrl with a press (or its release) on the selected item, and
// Ctrl+Space on it, as a deselect: the item stays current, unlit. The system's
// single-selection list box, list view and grid keep it selected: there Ctrl is no part of
// the input, which goes on without it (the file chooser keeps Qt's).
class SingleSelectionRule : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (!(mouse->modifiers() & Qt::ControlModifier) || mouse->button() != Qt::LeftButton)
                return false;
            QAbstractItemView* view = qobject_cast<QAbstractItemView*>(watched->parent());
            if (view == nullptr || view->viewport() != watched || !dropsItemUnderCtrl(*view))
                return false;
            const QModelIndex at = view->indexAt(mouse->position().toPoint());
            if (at.isValid() && view->selectionModel()->isSelected(at))
                mouse->setModifiers(mouse->modifiers() & ~Qt::ControlModifier);
            return false;
        }
        case QEvent::KeyPress: {
            auto* key = static_cast<QKeyEvent*>(event);
            if ((key->key() != Qt::Key_Space && key->key() != Qt::Key_Select) || !(key->modifiers() & Qt::ControlModifier))
                return false;
            auto* view = qobject_cast<QAbstractItemView*>(watched);
            if (view != nullptr && dropsItemUnderCtrl(*view) && view->selectionModel()->isSelected(view->currentIndex()))
                key->setModifiers(key->modifiers() & ~Qt::ControlModifier);
            return false;
        }
        default:
            return false;
        }
    }

private:
    static bool dropsItemUnderCtrl(const QAbstractItemView& view) {
        return view.selectionMode() == QAbstractItemView::SingleSelection && view.selectionModel() != nullptr
               && !view.window()->inherits("QFileDialog");
    }
};

} // namespace

namespace ListRules {

void install() {
    AppFilter::installOnce<Rule>();
    AppFilter::installOnce<SingleSelectionRule>();
}

void keepCurrentRowOnRefill(QAbstractItemView& view) {
    auto* hold = dynamic_cast<RefillHold*>(view.findChild<QObject*>(RefillHold::kName, Qt::FindDirectChildrenOnly));
    if (hold == nullptr)
        hold = new RefillHold(view);
    hold->watch();
}

} // namespace ListRules
