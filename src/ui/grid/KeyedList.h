#pragma once
// The ordered, keyed store under the list framework's collections (the item tree and
// the grid layout groups and columns): shared items in insertion order at positions
// 1 to count, each stored with or without a key. Keys are unique without regard to
// letter case. A running counter gives the items their Index: it rises with every
// add (also one that then fails on its key) and returns to 0 when a removal leaves
// the store empty; removing everything at once keeps it.
//
// Failures are the collection's errors, thrown as VbError: 457 a key already
// present, 9 a position outside 1 to count, 5 a key that is not present.

#include <QHash>
#include <QList>
#include <QString>
#include <memory>

#include "platform/vb/VbError.h"

template <typename T>
class KeyedList {
public:
    using Ptr = std::shared_ptr<T>;
    using const_iterator = typename QList<Ptr>::const_iterator;

    int count() const { return int(m_items.size()); }
    bool isEmpty() const { return m_items.isEmpty(); }

    // The next running number (the counter raised by one).
    qint32 nextIndex() { return ++m_counter; }

    // Stores the item at position pos (0-based; count() appends) under key, or without a
    // key when key is empty. A key already present throws 457 and stores nothing.
    void insert(int pos, const QString& key, const Ptr& item, const QString& source) {
        if (!key.isEmpty()) {
            const QString folded = key.toCaseFolded();
            if (m_index.contains(folded))
                throw VbError(457, QStringLiteral("このキーは既にこのコレクションの要素に割り当てられています。"), source);
            m_index.insert(folded, item);
        }
        m_items.insert(pos, item);
        m_keys.insert(pos, key);
    }
    void append(const QString& key, const Ptr& item, const QString& source) { insert(count(), key, item, source); }

    // The item at the 1-based position; 9 outside 1 to count.
    const Ptr& at(int position, const QString& source) const {
        if (position < 1 || position > m_items.size())
            throw VbError(9, QStringLiteral("インデックスが有効範囲にありません。"), source);
        return m_items[position - 1];
    }
    // The item stored under key; 5 when there is none (an empty key included).
    Ptr byKey(const QString& key, const QString& source) const {
        Ptr p = find(key);
        if (!p)
            throw VbError(5, VbError::describe(5), source);
        return p;
    }
    // The item stored under key, or null.
    Ptr find(const QString& key) const { return key.isEmpty() ? nullptr : m_index.value(key.toCaseFolded()); }
    // The 0-based position of the item stored under key; -1 when none.
    int positionOf(const QString& key) const {
        const Ptr p = find(key);
        return p ? int(m_items.indexOf(p)) : -1;
    }
    // The key the item at the 0-based position was stored under (empty: none).
    const QString& keyAt(int pos) const { return m_keys[pos]; }

    // Removes the item at the 1-based position (9 outside) / under key (5 when none);
    // the counter returns to 0 when the store is then empty.
    void removeAt(int position, const QString& source) {
        at(position, source);
        const QString& key = m_keys[position - 1];
        if (!key.isEmpty())
            m_index.remove(key.toCaseFolded());
        m_items.removeAt(position - 1);
        m_keys.removeAt(position - 1);
        if (m_items.isEmpty())
            m_counter = 0;
    }
    void removeKey(const QString& key, const QString& source) {
        const int pos = positionOf(key);
        if (pos < 0)
            throw VbError(5, VbError::describe(5), source);
        removeAt(pos + 1, source);
    }
    // Removes every item; the counter keeps its value.
    void clear() {
        m_items.clear();
        m_keys.clear();
        m_index.clear();
    }

    // Puts the items in the order of the given 0-based old positions (a permutation);
    // every item keeps the key it is stored under.
    void reorder(const QList<int>& oldPositions) {
        QList<Ptr> items;
        QList<QString> keys;
        items.reserve(oldPositions.size());
        keys.reserve(oldPositions.size());
        for (int p : oldPositions) {
            items.append(m_items[p]);
            keys.append(m_keys[p]);
        }
        m_items = std::move(items);
        m_keys = std::move(keys);
    }

    const_iterator begin() const { return m_items.cbegin(); }
    const_iterator end() const { return m_items.cend(); }
    const QList<Ptr>& items() const { return m_items; }

private:
    QList<Ptr> m_items;
    QList<QString> m_keys;      // the key each item is stored under, empty for none
    QHash<QString, Ptr> m_index; // case-folded key -> item
    qint32 m_counter = 0;
};
