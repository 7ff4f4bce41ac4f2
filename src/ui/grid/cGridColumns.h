#pragma once
// The columns of one layout group, in list order, stored under their keys (without
// regard to letter case). Add gives Index and Order from a running counter that
// returns to 0 when Remove empties the collection (Clear keeps it). Errors as
// KeyedList: 457 a key already stored, 9 a bad position, 5 a missing key.

#include <QString>
#include <memory>

#include "ui/grid/KeyedList.h"
#include "ui/grid/cGridColumn.h"

class cGridColumns {
public:
    using Entry = std::shared_ptr<cGridColumn>;

    // The first column whose Key, without the blanks around it, equals the key without
    // its blanks (compareMode 1 without regard to case, else exact); null when none.
    Entry Find(const QString& key, int compareMode = 1) const;
    // A new column at the end: Name = name, Index = Order = the raised counter, stored
    // under key (Key set) or, for an empty key, without one.
    Entry Add(const QString& key, const QString& name = {});
    void Clear();
    // The Keys, in list order, joined by ",", of the columns whose code for the mode
    // (ValidAll when allClasses, else Valid) is 1, and with includeHidden also of the
    // Hidden ones; empty when none.
    QString GetColumns(bool allClasses, bool includeHidden) const;
    void ResetHidden();
    // Columns whose code for the mode is 1.
    int ValidCount(bool allClasses) const;
    // Columns with Action above 0 / with Action from 0 to 3.
    int ActionCountAll() const;
    int ActionCount() const;
    // Puts the moved column right before (or after) the target column, as a new column
    // object with the same fields but Hidden false, and numbers Order 1, 2, ... along
    // the list. A moved key that is not found changes nothing but the renumbering of
    // RebuildOrder; neither does a target that is not found (or is the moved column).
    void ChangeOrder(const QString& movedKey, const QString& targetKey, bool before);
    // Puts the columns in ascending Order (shell sort: equal Orders in no defined
    // order) and numbers them 1, 2, ...
    void RebuildOrder();
    Entry Item(int position) const { return m_items.at(position, QStringLiteral("cGridColumns.Item")); }
    Entry Item(const QString& key) const { return m_items.byKey(key, QStringLiteral("cGridColumns.Item")); }
    int Count() const { return m_items.count(); }
    void Remove(int position) { m_items.removeAt(position, QStringLiteral("cGridColumns.Remove")); }
    void Remove(const QString& key) { m_items.removeKey(key, QStringLiteral("cGridColumns.Remove")); }

    // The column stored under the key (without regard to case), or null.
    Entry findKey(const QString& key) const { return m_items.find(key); }

    KeyedList<cGridColumn>::const_iterator begin() const { return m_items.begin(); }
    KeyedList<cGridColumn>::const_iterator end() const { return m_items.end(); }

private:
    KeyedList<cGridColumn> m_items;
};
