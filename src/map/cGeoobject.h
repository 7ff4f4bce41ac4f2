#pragma once
// One named object a map control offers: a layer, a colour palette or a
// magnification step.

#include <QString>

#include <cstdint>

class cGeoobject {
public:
    const QString& Name() const { return m_name; }
    void setName(const QString& v) { m_name = v; }
    std::int32_t Index() const { return m_index; }
    void setIndex(std::int32_t v) { m_index = v; }
    const QString& Key() const { return m_key; }
    void setKey(const QString& v) { m_key = v; }
    const QString& Tag() const { return m_tag; }
    void setTag(const QString& v) { m_tag = v; }

private:
    QString m_name;
    std::int32_t m_index = 0;
    QString m_key;
    QString m_tag;
};
