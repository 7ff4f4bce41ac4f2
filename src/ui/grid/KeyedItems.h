#pragma once
// A collection of the item tree (cGroupItems and cSubItems are twins built on this):
// items in insertion order, found by position or by key (without regard to letter
// case), with the running Index, the base number and base order of the renumbering,
// and the key of the item last returned by Item.
//
// The tree reads Action only to count, and sets bit 1 of it only in Relocate by
// order; callers use 1 changed, 2 added in this edit, 4 deleted.
//
// Replace and Relocate sort with cSorts::ShellSortNumbers2Dimension; items with equal
// sort keys come out in the order that sort leaves them (collection order for up to
// four items, the order of its gap passes for five or more).

#include <QList>
#include <QString>
#include <QVariant>
#include <memory>

#include "platform/text/VbString.h"
#include "ui/grid/KeyedList.h"
#include "ui/grid/cSorts.h"

namespace itemtree {

// The Index values of the rows, sorted ascending by their keys with the shell sort.
inline QList<qint32> sortedIndexes(QList<qint32> indexes, QList<qint32> keys) {
    cSorts::Rows rows{std::move(indexes), std::move(keys)};
    cSorts::ShellSortNumbers2Dimension(rows, 1, false);
    return rows[0];
}

// A value as findItem compares it: its text (True / False for a Boolean), without
// the half-width blanks around it.
inline QString valueText(const QVariant& value) {
    if (value.typeId() == QMetaType::Bool)
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    return VbString::Trim(value.toString());
}

} // namespace itemtree

template <typename T>
class KeyedItems {
public:
    using Entry = std::shared_ptr<T>;

    qint32 BaseOrder() const { return m_baseOrder; }
    void setBaseOrder(qint32 v) { m_baseOrder = v; }
    // The highest number already used in storage: the floor of MaxProperty(0);
    // Relocate by number continues above it.
    qint32 BaseNumber() const { return m_baseNumber; }
    void setBaseNumber(qint32 v) { m_baseNumber = v; }
    // The Key of the item last returned by Item (empty for an item without a key).
    QString LastAccessKey() const { return m_lastAccessKey; }
    // The item stored under LastAccessKey; fails as Item does.
    Entry LastAccessItem() const { return m_items.byKey(m_lastAccessKey, QStringLiteral("LastAccessItem")); }

    // The first item, in collection order, whose field (0 Key, 1 Name, 2 Number,
    // 3 Index) matches the value; null when none, for another selector or a null value.
    // Key and Name: both sides without the blanks around them, compareMode 1 without
    // regard to case, else exact. Number and Index: the decimal text must equal the
    // value's text exactly ("12" and " 12 " find 12, "012" does not).
    Entry findItem(int kind, const QVariant& value, int compareMode = 0) const {
        if (kind < 0 || kind > 3 || !value.isValid() || value.isNull())
            return nullptr;
        const QString want = itemtree::valueText(value);
        const Qt::CaseSensitivity cs = (kind <= 1 && compareMode == 1) ? Qt::CaseInsensitive : Qt::CaseSensitive;
        for (const Entry& e : m_items) {
            QString have;
            switch (kind) {
            case 0: have = VbString::Trim(e->Key()); break;
            case 1: have = VbString::Trim(e->Name()); break;
            case 2: have = QString::number(e->Number()); break;
            default: have = QString::number(e->Index()); break;
            }
            if (have.compare(want, cs) == 0)
                return e;
        }
        return nullptr;
    }
    // Items with Action above 0 / with Action from 0 to 3.
    int TotalActionCount() const {
        int n = 0;
        for (const Entry& e : m_items)
            n += e->Action() > 0;
        return n;
    }
    int ValidActionCount() const {
        int n = 0;
        for (const Entry& e : m_items)
            n += e->Action() >= 0 && e->Action() <= 3;
        return n;
    }
    // The largest Number (0; raised to BaseNumber), Order (1) or Index (2), never below
    // 0; 0 for any other selector.
    qint32 MaxProperty(int kind) const {
        if (kind < 0 || kind > 2)
            return 0;
        qint32 best = 0;
        for (const Entry& e : m_items)
            best = qMax(best, kind == 0 ? e->Number() : kind == 1 ? e->Order() : e->Index());
        return kind == 0 ? qMax(best, m_baseNumber) : best;
    }

    // Removes every item; the running counter, BaseNumber, BaseOrder and LastAccessKey stay.
    void Clear() { m_items.clear(); }

    // Puts the items in ascending order of Order (byOrder) or Number, each under its
    // key; no field changes.
    void Replace(bool byOrder) {
        if (m_items.isEmpty())
            return;
        const QList<qint32> sorted = sortedIndexes(byOrder);
        QList<bool> taken(m_items.count(), false);
        QList<int> order;
        order.reserve(m_items.count());
        for (qint32 index : sorted) {
            for (int i = 0; i < m_items.count(); ++i) {
                if (!taken[i] && m_items.items()[i]->Index() == index) {
                    taken[i] = true;
                    order.append(i);
                    break;
                }
            }
        }
        m_items.reorder(order);
    }

    // Renumbers without moving the items. By order: along the ascending Order, the
    // orders become BaseOrder, BaseOrder + 1, ...; an item whose Order changes gets bit 1
    // in Action. By number: along the ascending Number, an item numbered at least the
    // next number (BaseNumber + 1 at first) takes it and the next number rises; lower
    // numbers stay; BaseNumber ends at the last number given.
    void Relocate(bool byOrder) {
        if (m_items.isEmpty())
            return;
        const QList<qint32> sorted = sortedIndexes(byOrder);
        if (byOrder) {
            qint32 next = m_baseOrder;
            for (qint32 index : sorted) {
                for (const Entry& e : m_items) {
                    if (e->Index() != index)
                        continue;
                    if (e->Order() != next) {
                        e->setOrder(next);
                        e->setAction(e->Action() | 1);
                    }
                    break;
                }
                ++next;
            }
            return;
        }
        qint32 next = m_baseNumber + 1;
        for (qint32 index : sorted) {
            for (const Entry& e : m_items) {
                if (e->Index() == index && e->Number() >= next) {
                    e->setNumber(next++);
                    break;
                }
            }
        }
        m_baseNumber = next - 1;
    }

    // A new item with Name = name and Index = the raised running counter, stored under
    // key (without a key when empty). A key already present (in any letter case) throws
    // VbError 457 after the counter has risen; the item is dropped.
    Entry Add(const QString& key, const QString& name) {
        auto e = std::make_shared<T>();
        const qint32 index = m_items.nextIndex();
        e->setName(name);
        e->setIndex(index);
        if (!key.isEmpty())
            e->setKey(key);
        m_items.append(key, e, QStringLiteral("Add"));
        return e;
    }
    // By position (from 1) or by key; remembers the item's Key as LastAccessKey.
    // A bad position throws VbError 9, a missing key 5; LastAccessKey then stays.
    Entry Item(int position) {
        Entry e = m_items.at(position, QStringLiteral("Item"));
        m_lastAccessKey = e->Key();
        return e;
    }
    Entry Item(const QString& key) {
        Entry e = m_items.byKey(key, QStringLiteral("Item"));
        m_lastAccessKey = e->Key();
        return e;
    }
    int Count() const { return m_items.count(); }
    // Removes by position or key (errors as Item); the running counter returns to 0
    // when the collection becomes empty.
    void Remove(int position) { m_items.removeAt(position, QStringLiteral("Remove")); }
    void Remove(const QString& key) { m_items.removeKey(key, QStringLiteral("Remove")); }

    typename KeyedList<T>::const_iterator begin() const { return m_items.begin(); }
    typename KeyedList<T>::const_iterator end() const { return m_items.end(); }

private:
    QList<qint32> sortedIndexes(bool byOrder) const {
        QList<qint32> indexes;
        QList<qint32> keys;
        for (const Entry& e : m_items) {
            indexes.append(e->Index());
            keys.append(byOrder ? e->Order() : e->Number());
        }
        return itemtree::sortedIndexes(std::move(indexes), std::move(keys));
    }

    KeyedList<T> m_items;
    qint32 m_baseNumber = 0;
    qint32 m_baseOrder = 0;
    QString m_lastAccessKey;
};
