#pragma once
// The layout groups of one layout manager, stored under their keys (the layout file
// names, without regard to letter case), with a running counter for Index under the
// rules of cGridColumns.

#include <QString>
#include <memory>

#include "ui/grid/KeyedList.h"
#include "ui/grid/cGridGroup.h"

class cGridGroups {
public:
    using Entry = std::shared_ptr<cGridGroup>;

    // The first group whose Key, without the blanks around it, equals the key without
    // its blanks (compareMode 1 without regard to case, else exact); null when none.
    Entry Find(const QString& key, int compareMode = 1) const;
    // A new group with Index = the raised counter, stored under key (Key set) or,
    // for an empty key, without one.
    Entry Add(const QString& key);
    void Clear() { m_items.clear(); }
    Entry Item(int position) const { return m_items.at(position, QStringLiteral("cGridGroups.Item")); }
    Entry Item(const QString& key) const { return m_items.byKey(key, QStringLiteral("cGridGroups.Item")); }
    int Count() const { return m_items.count(); }
    void Remove(int position) { m_items.removeAt(position, QStringLiteral("cGridGroups.Remove")); }
    void Remove(const QString& key) { m_items.removeKey(key, QStringLiteral("cGridGroups.Remove")); }

    KeyedList<cGridGroup>::const_iterator begin() const { return m_items.begin(); }
    KeyedList<cGridGroup>::const_iterator end() const { return m_items.end(); }

private:
    KeyedList<cGridGroup> m_items;
};
