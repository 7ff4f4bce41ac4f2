#pragma once
// One column of a property list layout: a database field with its visibility codes
// (1 shown, 0 available but not shown, -1 never available for the kind or mode),
// position, alignment code (0-8 the fixed alignments, 9 general) and width in twips.

#include <QString>

class cGridColumn {
public:
    // The database field name: the column's identity within its group.
    QString Key() const { return m_key; }
    void setKey(const QString& v) { m_key = v; }
    // The running number given by cGridColumns::Add.
    qint32 Index() const { return m_index; }
    void setIndex(qint32 v) { m_index = v; }
    // The caption; the layout manager leaves it empty.
    QString Name() const { return m_name; }
    void setName(const QString& v) { m_name = v; }
    qint32 Number() const { return m_number; }
    void setNumber(qint32 v) { m_number = v; }
    // Visibility when a list shows one property class.
    qint32 Valid() const { return m_valid; }
    void setValid(qint32 v) { m_valid = v; }
    // Visibility when a list shows all property classes.
    qint32 ValidAll() const { return m_validAll; }
    void setValidAll(qint32 v) { m_validAll = v; }
    qint32 Order() const { return m_order; }
    void setOrder(qint32 v) { m_order = v; }
    qint32 Align() const { return m_align; }
    void setAlign(qint32 v) { m_align = v; }
    qint32 Width() const { return m_width; }
    void setWidth(qint32 v) { m_width = v; }
    // Fetched but not shown (a sort column or an extra column the caller needs).
    bool Hidden() const { return m_hidden; }
    void setHidden(bool v) { m_hidden = v; }
    // Change marker: 0 after a read; positive when the user changed the column.
    qint32 Action() const { return m_action; }
    void setAction(qint32 v) { m_action = v; }

private:
    QString m_key;
    qint32 m_index = 0;
    QString m_name;
    qint32 m_number = 0;
    qint32 m_valid = 0;
    qint32 m_validAll = 0;
    qint32 m_order = 0;
    qint32 m_align = 9;
    qint32 m_width = 1005;
    bool m_hidden = false;
    qint32 m_action = 0;
};
