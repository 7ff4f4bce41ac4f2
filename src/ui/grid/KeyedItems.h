#pragma once
// An ordered, keyed collection of shared items with a running index, as the
// item-tree collections use it. Keys compare without regard to letter case.

#include <QList>
#include <QString>
#include <QVariant>
#include <memory>

#include "platform/vb/VbError.h"

template <typename T>
class KeyedItems {
public:
    using Entry = std::shared_ptr<T>;

    // A new item: Name = name, Index = running counter (1 after creation or after the
    // collection became empty); stored under key when key is not empty. A key already
    // present throws VbError 457.
    Entry Add(const QString& key, const QString& name) {
        if (!key.isEmpty() && indexOfKey(key) >= 0)
            throw VbError(457, QStringLiteral("このキーは既にこのコレクションの要素に割り当てられています。"),
                          QStringLiteral("Add"));
        auto e = std::make_shared<T>();
        e->setKey(key);
        e->setName(name);
        e->setIndex(++m_counter);
        m_items.append(e);
        return e;
    }
    Entry Item(int position) const {
        if (position < 1 || position > m_items.size())
            throw VbError(9, QStringLiteral("インデックスが有効範囲にありません。"), QStringLiteral("Item"));
        return m_items[position - 1];
    }
    Entry Item(const QString& key) const {
        const int i = indexOfKey(key);
        if (i < 0)
            throw VbError(5, VbError::describe(5), QStringLiteral("Item"));
        return m_items[i];
    }
    int Count() const { return int(m_items.size()); }
    void Remove(int position) {
        Item(position);
        m_items.removeAt(position - 1);
        if (m_items.isEmpty())
            m_counter = 0;
    }
    void Remove(const QString& key) {
        const int i = indexOfKey(key);
        if (i < 0)
            throw VbError(5, VbError::describe(5), QStringLiteral("Remove"));
        Remove(i + 1);
    }
    // First item whose field (0 Key, 1 Name, 2 Number, 3 Index), trimmed, equals the
    // trimmed value; Key and Name under compareMode (0 exact, 1 without regard to case).
    Entry findItem(int kind, const QVariant& value, int compareMode = 0) const {
        const QString want = value.toString().trimmed();
        const Qt::CaseSensitivity cs = compareMode == 1 ? Qt::CaseInsensitive : Qt::CaseSensitive;
        for (const Entry& e : m_items) {
            QString have;
            switch (kind) {
            case 0: have = e->Key(); break;
            case 1: have = e->Name(); break;
            case 2: have = QString::number(e->Number()); break;
            case 3: have = QString::number(e->Index()); break;
            default: return nullptr;
            }
            if (have.trimmed().compare(want, kind <= 1 ? cs : Qt::CaseSensitive) == 0)
                return e;
        }
        return nullptr;
    }
    typename QList<Entry>::const_iterator begin() const { return m_items.cbegin(); }
    typename QList<Entry>::const_iterator end() const { return m_items.cend(); }

private:
    int indexOfKey(const QString& key) const {
        if (key.isEmpty())
            return -1;
        for (int i = 0; i < m_items.size(); ++i)
            if (m_items[i]->Key().compare(key, Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    }
    QList<Entry> m_items;
    qint32 m_counter = 0;
};
