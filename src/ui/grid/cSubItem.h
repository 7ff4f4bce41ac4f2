#pragma once
// One entry of a group of the item tree (a name with its numbers).

#include <QString>

class cSubItem {
public:
    QString Key() const { return m_key; }
    void setKey(const QString& v) { m_key = v; }
    QString Name() const { return m_name; }
    void setName(const QString& v) { m_name = v; }
    qint32 Index() const { return m_index; }
    void setIndex(qint32 v) { m_index = v; }
    qint32 Number() const { return m_number; }
    void setNumber(qint32 v) { m_number = v; }
    qint32 Order() const { return m_order; }
    void setOrder(qint32 v) { m_order = v; }
    qint32 Action() const { return m_action; }
    void setAction(qint32 v) { m_action = v; }

private:
    QString m_key;
    QString m_name;
    qint32 m_index = 0;
    qint32 m_number = 0;
    qint32 m_order = 0;
    qint32 m_action = 0;
};
