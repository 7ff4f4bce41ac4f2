#pragma once
// One slot of the account list: an account of VPN管理者マスタ, a free slot, or a
// change still to be written. Password holds the stored form, never clear text.

#include <QString>
#include <QVariant>

class cAccountUser {
public:
    bool Flags() const { return m_flags; }
    void setFlags(bool v) { m_flags = v; }
    bool Visible() const { return m_visible; }
    void setVisible(bool v) { m_visible = v; }
    // The data-set access flags (顧客DBNO), a text.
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
    // Pending change: bit 1 changed, 2 created, 4 deleted.
    qint32 Action() const { return m_action; }
    void setAction(qint32 v) { m_action = v; }
    QString Tag() const { return m_tag; }
    void setTag(const QString& v) { m_tag = v; }
    QString UserName() const { return m_userName; }
    void setUserName(const QString& v) { m_userName = v; }
    QString Password() const { return m_password; }
    void setPassword(const QString& v) { m_password = v; }

private:
    bool m_flags = false;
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
    QString m_userName;
    QString m_password;
};
