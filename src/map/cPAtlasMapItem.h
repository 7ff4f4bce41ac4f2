#pragma once
// One map product of the register with its code, title and the data paths its
// settings name (map package, address and pin-point search data, normaliser folder).

#include <QString>

#include <cstdint>

class cPAtlasMapItem {
public:
    std::int32_t Index() const { return m_index; }
    void setIndex(std::int32_t v) { m_index = v; }
    const QString& Code() const { return m_code; }
    void setCode(const QString& v) { m_code = v; }
    const QString& Title() const { return m_title; }
    void setTitle(const QString& v) { m_title = v; }
    const QString& Normalize() const { return m_normalize; }
    void setNormalize(const QString& v) { m_normalize = v; }
    const QString& PinPoint() const { return m_pinPoint; }
    void setPinPoint(const QString& v) { m_pinPoint = v; }
    const QString& Address() const { return m_address; }
    void setAddress(const QString& v) { m_address = v; }
    const QString& Package() const { return m_package; }
    void setPackage(const QString& v) { m_package = v; }

private:
    std::int32_t m_index = 0;
    QString m_code;
    QString m_title;
    QString m_normalize;
    QString m_pinPoint;
    QString m_address;
    QString m_package;
};
