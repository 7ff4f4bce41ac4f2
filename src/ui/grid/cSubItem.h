#pragma once
// One sub item of the item tree: an entry of a group (a name with its numbers, a check
// value, the attribute of the master row it stands for and the name it had before the
// user renamed it).

#include <QString>
#include <QVariant>

class cSubItem {
public:
    qint16 Flags() const { return m_flags; }
    void setFlags(qint16 v) { m_flags = v; }
    bool Visible() const { return m_visible; }
    void setVisible(bool v) { m_visible = v; }
    // Check lists: true = checked. Initially the empty text.
    QVariant Value() const { return m_value; }
    void setValue(const QVariant& v) { m_value = v; }
    qint32 attrib() const { return m_attrib; }
    void setAttrib(qint32 v) { m_attrib = v; }
    qint32 Using() const { return m_using; }
    void setUsing(qint32 v) { m_using = v; }
    qint32 Order() const { return m_order; }
    void setOrder(qint32 v) { m_order = v; }
    qint32 Number() const { return m_number; }
    void setNumber(qint32 v) { m_number = v; }
    QString Name() const { return m_name; }
    void setName(const QString& v) { m_name = v; }
    QString Key() const { return m_key; }
    void setKey(const QString& v) { m_key = v; }
    qint32 Index() const { return m_index; }
    void setIndex(qint32 v) { m_index = v; }
    // Change state: bit 1 changed, 2 added in this edit, 4 deleted.
    qint32 Action() const { return m_action; }
    void setAction(qint32 v) { m_action = v; }
    QString Tag() const { return m_tag; }
    void setTag(const QString& v) { m_tag = v; }
    QString BeforeName() const { return m_beforeName; }
    void setBeforeName(const QString& v) { m_beforeName = v; }

private:
    qint16 m_flags = 0;
    bool m_visible = false;
    QVariant m_value = QString();
    qint32 m_attrib = 0;
    qint32 m_using = 0;
    qint32 m_order = 0;
    qint32 m_number = 0;
    QString m_name;
    QString m_key;
    qint32 m_index = 0;
    qint32 m_action = 0;
    QString m_tag;
    QString m_beforeName;
};
