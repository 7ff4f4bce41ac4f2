#include "platform/controls/ListRules.h"

#include "platform/controls/AppFilter.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTableView>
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

class Rule : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Polish) {
            auto* table = qobject_cast<QTableView*>(watched);
            if (table != nullptr && (plainTable(*table) || table->property(ListRules::kOwnListKeys).toBool())
                && !table->inherits("FlexGrid") && !table->property(ListRules::kUserResizes).toBool()) {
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
        if (table == nullptr || !plainTable(*table) || !typesCharacter(*key) || editsByTyping(*table))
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

} // namespace

namespace ListRules {

void install() { AppFilter::installOnce<Rule>(); }

} // namespace ListRules
