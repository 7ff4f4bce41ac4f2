#pragma once
// The layout of one list (one layout file): its columns, frozen columns, row height
// and whether the one-class visibility follows the all-classes visibility.

#include <QString>
#include <memory>

#include "ui/grid/cGridColumns.h"

class cGridGroup {
public:
    // The columns; an empty collection is created on first access.
    cGridColumns& Columns() {
        if (!m_columns)
            m_columns = std::make_shared<cGridColumns>();
        return *m_columns;
    }
    void setColumns(std::shared_ptr<cGridColumns> columns) { m_columns = std::move(columns); }
    // The layout file name built by cGridManager::BuildKey.
    QString Key() const { return m_key; }
    void setKey(const QString& v) { m_key = v; }
    qint32 Index() const { return m_index; }
    void setIndex(qint32 v) { m_index = v; }
    qint32 FrozenCol() const { return m_frozenCol; }
    void setFrozenCol(qint32 v) { m_frozenCol = v; }
    // Height of the data rows in twips.
    qint32 RowHeight() const { return m_rowHeight; }
    void setRowHeight(qint32 v) { m_rowHeight = v; }
    // 1: the column settings copy each ValidAll into Valid before saving.
    qint32 ClassSync() const { return m_classSync; }
    void setClassSync(qint32 v) { m_classSync = v; }
    // Change marker: 0 after a read; 1 when the user changed a group setting.
    qint32 Action() const { return m_action; }
    void setAction(qint32 v) { m_action = v; }

private:
    std::shared_ptr<cGridColumns> m_columns;
    QString m_key;
    qint32 m_index = 0;
    qint32 m_frozenCol = 0;
    qint32 m_rowHeight = 255;
    qint32 m_classSync = 0;
    qint32 m_action = 0;
};
