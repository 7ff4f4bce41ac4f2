#pragma once
// The account list: an ordered, keyed collection of cAccountUser entries (one per
// slot, key = slot number - 1 in decimal), with a running counter for Index.

#include <QList>
#include <QString>
#include <QVariant>
#include <memory>

#include "core/accounts/cAccountUser.h"

class cAccountUsers {
public:
    using Entry = std::shared_ptr<cAccountUser>;

    qint32 BaseNumber() const { return m_baseNumber; }
    void setBaseNumber(qint32 n) { m_baseNumber = n; }
    QString LastAccessKey() const { return m_lastAccessKey; }
    Entry LastAccessItem() const;

    // First entry whose property (0 Key, 1 Name, 2 Number, 3 Index), as trimmed text,
    // equals the trimmed text of value exactly (letter case counts); null when none.
    Entry findItem(int kind, const QVariant& value) const;
    int TotalActionCount() const;
    int ValidActionCount() const;
    // Largest Number (0; never below BaseNumber), Order (1) or Index (2); 0 when empty.
    qint32 MaxProperty(int kind) const;

    void Clear();
    void Replace(bool byOrder);
    void Relocate(bool byOrder);
    // A new entry (Name, Index = running counter); a key already present throws VbError 457.
    Entry Add(const QString& key, const QString& name);
    // By position (from 1) or by key; records LastAccessKey. None: VbError 9 / 5.
    Entry Item(int position);
    Entry Item(const QString& key);
    int Count() const { return int(m_items.size()); }
    void Remove(int position);
    void Remove(const QString& key);

    QList<Entry>::const_iterator begin() const { return m_items.cbegin(); }
    QList<Entry>::const_iterator end() const { return m_items.cend(); }

private:
    int indexOfKey(const QString& key) const;
    QList<std::pair<qint32, qint32>> sortedPairs(bool byOrder) const;
    QList<Entry> m_items;
    QList<bool> m_keyed;  // whether m_items[i] was stored under its key
    qint32 m_counter = 0;
    qint32 m_baseNumber = 0;
    QString m_lastAccessKey;
};
