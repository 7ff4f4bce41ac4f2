#pragma once
// The EXIF tags of one photograph: a few tags of the main image and its GPS position
// (degree, minute and second rationals with their reference texts, map datum).
// Filled tag by tag by the EXIF reader; emptied with Clear before the next picture.

#include <QString>

#include <cstdint>

class cExifLatLong {
public:
    // Each rational as a number: numerator / denominator when the denominator is above 0,
    // else the numerator. The reference texts (south, west) are not applied.
    double GetLatitudeDeg() const { return quotient(m_LatitudeD0, m_LatitudeD1); }
    double GetLatitudeMin() const { return quotient(m_LatitudeM0, m_LatitudeM1); }
    double GetLatitudeSec() const { return quotient(m_LatitudeS0, m_LatitudeS1); }
    double GetLongitudeDeg() const { return quotient(m_LongitudeD0, m_LongitudeD1); }
    double GetLongitudeMin() const { return quotient(m_LongitudeM0, m_LongitudeM1); }
    double GetLongitudeSec() const { return quotient(m_LongitudeS0, m_LongitudeS1); }

    // 22 lines "Label：value" joined by CR LF, no line break after the last.
    QString GetInformation() const;
    // Every text empty, every number 0 (MapDatum too: it then reads "").
    void Clear() { *this = cExifLatLong(); }

    // Stores "wgs84" for an empty text or one containing WGS, else "tokyo" for TOKYO,
    // else "jgd2000" for JGD (letter case ignored), else the text itself.
    void setMapDatum(const QString& value);
    const QString& MapDatum() const { return m_MapDatum; }
    std::int16_t ISOSpeedRatings() const { return m_ISOSpeedRatings; }
    void setISOSpeedRatings(std::int16_t v) { m_ISOSpeedRatings = v; }
    const QString& GpsVersion() const { return m_GpsVersion; }
    void setGpsVersion(const QString& v) { m_GpsVersion = v; }
    const QString& Latitude() const { return m_Latitude; }
    void setLatitude(const QString& v) { m_Latitude = v; }
    const QString& Longitude() const { return m_Longitude; }
    void setLongitude(const QString& v) { m_Longitude = v; }
    const QString& MainArtist() const { return m_MainArtist; }
    void setMainArtist(const QString& v) { m_MainArtist = v; }
    const QString& MainCopyright() const { return m_MainCopyright; }
    void setMainCopyright(const QString& v) { m_MainCopyright = v; }
    const QString& MainDatetime() const { return m_MainDatetime; }
    void setMainDatetime(const QString& v) { m_MainDatetime = v; }
    const QString& MainImageDescription() const { return m_MainImageDescription; }
    void setMainImageDescription(const QString& v) { m_MainImageDescription = v; }
    const QString& MainMake() const { return m_MainMake; }
    void setMainMake(const QString& v) { m_MainMake = v; }
    const QString& MainModel() const { return m_MainModel; }
    void setMainModel(const QString& v) { m_MainModel = v; }
    const QString& MainSoftware() const { return m_MainSoftware; }
    void setMainSoftware(const QString& v) { m_MainSoftware = v; }
    const QString& MakerNote() const { return m_MakerNote; }
    void setMakerNote(const QString& v) { m_MakerNote = v; }
    const QString& UserComment() const { return m_UserComment; }
    void setUserComment(const QString& v) { m_UserComment = v; }
    const QString& UserCommentID() const { return m_UserCommentID; }
    void setUserCommentID(const QString& v) { m_UserCommentID = v; }
    const QString& Version() const { return m_Version; }
    void setVersion(const QString& v) { m_Version = v; }
    std::int32_t LatitudeD0() const { return m_LatitudeD0; }
    void setLatitudeD0(std::int32_t v) { m_LatitudeD0 = v; }
    std::int32_t LatitudeD1() const { return m_LatitudeD1; }
    void setLatitudeD1(std::int32_t v) { m_LatitudeD1 = v; }
    std::int32_t LatitudeM0() const { return m_LatitudeM0; }
    void setLatitudeM0(std::int32_t v) { m_LatitudeM0 = v; }
    std::int32_t LatitudeM1() const { return m_LatitudeM1; }
    void setLatitudeM1(std::int32_t v) { m_LatitudeM1 = v; }
    std::int32_t LatitudeS0() const { return m_LatitudeS0; }
    void setLatitudeS0(std::int32_t v) { m_LatitudeS0 = v; }
    std::int32_t LatitudeS1() const { return m_LatitudeS1; }
    void setLatitudeS1(std::int32_t v) { m_LatitudeS1 = v; }
    std::int32_t LongitudeD0() const { return m_LongitudeD0; }
    void setLongitudeD0(std::int32_t v) { m_LongitudeD0 = v; }
    std::int32_t LongitudeD1() const { return m_LongitudeD1; }
    void setLongitudeD1(std::int32_t v) { m_LongitudeD1 = v; }
    std::int32_t LongitudeM0() const { return m_LongitudeM0; }
    void setLongitudeM0(std::int32_t v) { m_LongitudeM0 = v; }
    std::int32_t LongitudeM1() const { return m_LongitudeM1; }
    void setLongitudeM1(std::int32_t v) { m_LongitudeM1 = v; }
    std::int32_t LongitudeS0() const { return m_LongitudeS0; }
    void setLongitudeS0(std::int32_t v) { m_LongitudeS0 = v; }
    std::int32_t LongitudeS1() const { return m_LongitudeS1; }
    void setLongitudeS1(std::int32_t v) { m_LongitudeS1 = v; }

private:
    static double quotient(std::int32_t n, std::int32_t d) { return d > 0 ? static_cast<double>(n) / d : n; }

    QString m_GpsVersion;
    QString m_Latitude;
    QString m_Longitude;
    QString m_MainArtist;
    QString m_MainCopyright;
    QString m_MainDatetime;
    QString m_MainImageDescription;
    QString m_MainMake;
    QString m_MainModel;
    QString m_MainSoftware;
    QString m_MakerNote;
    QString m_UserComment;
    QString m_UserCommentID;
    QString m_Version;
    QString m_MapDatum;
    std::int16_t m_ISOSpeedRatings = 0;
    std::int32_t m_LatitudeD0 = 0;
    std::int32_t m_LatitudeD1 = 0;
    std::int32_t m_LatitudeM0 = 0;
    std::int32_t m_LatitudeM1 = 0;
    std::int32_t m_LatitudeS0 = 0;
    std::int32_t m_LatitudeS1 = 0;
    std::int32_t m_LongitudeD0 = 0;
    std::int32_t m_LongitudeD1 = 0;
    std::int32_t m_LongitudeM0 = 0;
    std::int32_t m_LongitudeM1 = 0;
    std::int32_t m_LongitudeS0 = 0;
    std::int32_t m_LongitudeS1 = 0;
};
