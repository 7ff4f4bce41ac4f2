/*
 * Normalises the map datum name as it is stored and renders all held tags as a text report. The
 * report prints the datum as last stored, while the coordinates are divided afresh from their
 * rationals on each call.
 */
#include "platform/image/cExifLatLong.h"

#include <QStringList>

namespace {

// Shortest decimal form with at most 15 significant digits ("35", "30.3").
QString number(double v) {
    // A nonzero value below 0.0001 comes out with an exponent: 1/100000 gives "1e-05".
    return QString::number(v, 'g', 15);
}

} // namespace

// The first match wins, so a text with both WGS and TOKYO becomes "wgs84". Feeding a stored result
// back in leaves it unchanged.
void cExifLatLong::setMapDatum(const QString& value) {
    if (value.isEmpty() || value.contains(QLatin1String("WGS"), Qt::CaseInsensitive))
        m_MapDatum = QStringLiteral("wgs84");
    else if (value.contains(QLatin1String("TOKYO"), Qt::CaseInsensitive))
        m_MapDatum = QStringLiteral("tokyo");
    else if (value.contains(QLatin1String("JGD"), Qt::CaseInsensitive))
        m_MapDatum = QStringLiteral("jgd2000");
    else
        m_MapDatum = value;
}

// The separator is the full-width colon, not ASCII ':'. Seconds stored as 3030/100 print as 30.3,
// and 35/0 prints as 35. Empty texts keep their line; a line break inside a text passes through
// and adds lines.
QString cExifLatLong::GetInformation() const {
    const QStringList lines{
        QStringLiteral("GpsVersion：") + m_GpsVersion,
        QStringLiteral("ISOSpeedRatings：") + QString::number(m_ISOSpeedRatings),
        QStringLiteral("Latitude：") + m_Latitude,
        QStringLiteral("LatitudeD：") + number(GetLatitudeDeg()),
        QStringLiteral("LatitudeM：") + number(GetLatitudeMin()),
        QStringLiteral("LatitudeS：") + number(GetLatitudeSec()),
        QStringLiteral("Longitude：") + m_Longitude,
        QStringLiteral("LongitudeD：") + number(GetLongitudeDeg()),
        QStringLiteral("LongitudeM：") + number(GetLongitudeMin()),
        QStringLiteral("LongitudeS：") + number(GetLongitudeSec()),
        QStringLiteral("MainArtist：") + m_MainArtist,
        QStringLiteral("MainCopyright：") + m_MainCopyright,
        QStringLiteral("MainDatetime：") + m_MainDatetime,
        QStringLiteral("MainImageDescription：") + m_MainImageDescription,
        QStringLiteral("MainMake：") + m_MainMake,
        QStringLiteral("MainModel：") + m_MainModel,
        QStringLiteral("MainSoftware：") + m_MainSoftware,
        QStringLiteral("MakerNote：") + m_MakerNote,
        QStringLiteral("MapDatum：") + m_MapDatum,
        QStringLiteral("UserComment：") + m_UserComment,
        QStringLiteral("UserCommentID：") + m_UserCommentID,
        QStringLiteral("Version：") + m_Version,
    };
    return lines.join(QStringLiteral("\r\n"));
}
