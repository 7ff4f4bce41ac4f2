#pragma once
// One position on the map with what is needed to mark and label it: coordinates in
// milli-arc-seconds (degrees x 3,600,000; 0 or less = no position), the map control's
// own coordinate texts, the window position, the stored record (ID), the drawn
// element, the label (Tag), whether it is drawn (Flag) and where its label goes
// (Align: 1 above, 2 below, 3 left, 4 right).

#include <QString>

#include <cstdint>

class cGeopoint {
public:
    std::int32_t Latitude() const { return m_Latitude; }
    void setLatitude(std::int32_t v) { m_Latitude = v; }
    std::int32_t Longitude() const { return m_Longitude; }
    void setLongitude(std::int32_t v) { m_Longitude = v; }
    const QString& EncryptedLatitude() const { return m_EncryptedLatitude; }
    void setEncryptedLatitude(const QString& v) { m_EncryptedLatitude = v; }
    const QString& EncryptedLongitude() const { return m_EncryptedLongitude; }
    void setEncryptedLongitude(const QString& v) { m_EncryptedLongitude = v; }
    std::int32_t Xpos() const { return m_Xpos; }
    void setXpos(std::int32_t v) { m_Xpos = v; }
    std::int32_t Ypos() const { return m_Ypos; }
    void setYpos(std::int32_t v) { m_Ypos = v; }
    std::int32_t ID() const { return m_ID; }
    void setID(std::int32_t v) { m_ID = v; }
    const QString& Element() const { return m_Element; }
    void setElement(const QString& v) { m_Element = v; }
    const QString& Thumbnail() const { return m_Thumbnail; }
    void setThumbnail(const QString& v) { m_Thumbnail = v; }
    const QString& Datum() const { return m_Datum; }
    void setDatum(const QString& v) { m_Datum = v; }
    std::int32_t Index() const { return m_Index; }
    void setIndex(std::int32_t v) { m_Index = v; }
    const QString& Key() const { return m_Key; }
    void setKey(const QString& v) { m_Key = v; }
    const QString& Tag() const { return m_Tag; }
    void setTag(const QString& v) { m_Tag = v; }
    bool Flag() const { return m_Flag; }
    void setFlag(bool v) { m_Flag = v; }
    std::int32_t Align() const { return m_Align; }
    void setAlign(std::int32_t v) { m_Align = v; }

private:
    std::int32_t m_Latitude = 0;
    std::int32_t m_Longitude = 0;
    QString m_EncryptedLatitude;
    QString m_EncryptedLongitude;
    std::int32_t m_Xpos = 0;
    std::int32_t m_Ypos = 0;
    std::int32_t m_ID = 0;
    QString m_Element;
    QString m_Thumbnail;
    QString m_Datum;
    std::int32_t m_Index = 0;
    QString m_Key;
    QString m_Tag;
    bool m_Flag = false;
    std::int32_t m_Align = 0;
};
