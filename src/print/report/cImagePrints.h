#pragma once
// The files of one image print: cPrintItem is one file (the dialog reads Path, Name
// and Code), cImagePrints their ordered collection, by 1-based position or by key.
// Items keep the order of adding; Index numbers them from 1 (restarting when the
// collection has been emptied). A key is unique (case-insensitive): adding a second
// item under one throws VbError 457; an unknown key or position throws VbError 5 / 9.

#include <QHash>
#include <QString>
#include <QtGlobal>
#include <memory>
#include <vector>

struct cPrintItem {
    QString Path;
    QString Name;
    QString Code;
    qint32 Flags = 0;
    QString Key;
    qint32 Index = -1;
    qint32 Action = -1;
    qint32 Order = -1;
};

class cImagePrints {
public:
    // Adds an item; an empty key adds it without one.
    cPrintItem& Add(const QString& key, const QString& path, const QString& code, const QString& name);
    const cPrintItem& Item(int position) const;
    const cPrintItem& Item(const QString& key) const;
    int Count() const { return static_cast<int>(m_items.size()); }
    void Remove(int position);
    void Remove(const QString& key);

    // Walks the items in order.
    class const_iterator {
    public:
        using It = std::vector<std::unique_ptr<cPrintItem>>::const_iterator;
        explicit const_iterator(It it) : m_it(it) {}
        const cPrintItem& operator*() const { return **m_it; }
        const cPrintItem* operator->() const { return m_it->get(); }
        const_iterator& operator++() { ++m_it; return *this; }
        bool operator!=(const const_iterator& o) const { return m_it != o.m_it; }
        bool operator==(const const_iterator& o) const { return m_it == o.m_it; }
    private:
        It m_it;
    };
    const_iterator begin() const { return const_iterator(m_items.begin()); }
    const_iterator end() const { return const_iterator(m_items.end()); }

private:
    int positionOf(const QString& key) const;

    std::vector<std::unique_ptr<cPrintItem>> m_items;
    qint32 m_counter = 0;
};
