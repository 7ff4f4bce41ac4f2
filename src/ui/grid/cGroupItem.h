/*
 * Holds one group's key, name and numbers as plain values and owns its sub items, which come into
 * being only when SubItems() is first called.
 */
#pragma once
// One group of the item tree, with its sub items.

#include <QString>
#include <memory>

#include "ui/grid/cSubItems.h"

class cGroupItem {
public:
    QString Key() const { return m_key; }
    void setKey(const QString& v) { m_key = v; }
    QString Name() const { return m_name; }
    void setName(const QString& v) { m_name = v; }
    qint32 Number() const { return m_number; }
    void setNumber(qint32 v) { m_number = v; }
    qint32 Index() const { return m_index; }
    void setIndex(qint32 v) { m_index = v; }
    qint32 Flags() const { return m_flags; }
    void setFlags(qint32 v) { m_flags = v; }
    // Created empty on first access.
    cSubItems& SubItems() {
        if (!m_subItems)
            m_subItems = std::make_unique<cSubItems>();
        return *m_subItems;
    }

private:
    QString m_key;
    QString m_name;
    qint32 m_number = 0;
    qint32 m_index = 0;
    qint32 m_flags = 0;
    // Null until SubItems() first runs; being a unique_ptr, it also makes a group movable but not
    // copyable.
    std::unique_ptr<cSubItems> m_subItems;
};
