#pragma once
// The rows of 緯度経度マスタ the map window reads and writes: a property's publish
// point (物件ID = the property number; the first row counts, all rows go together)
// and the local-information points (物件ID 0 or less, stored back with 0). Positions
// are decimal degrees (WGS84). Each operation opens the main database itself, binds
// every value and writes one row with one update; a database failure reaches the
// caller as an AppError.

#include <QString>
#include <QList>
#include <QtGlobal>

#include <optional>

struct MapPointRow {
    qint32 ID = 0;
    qint32 BukkenID = 0;
    qint32 BunruiID = 0;
    QString Name;
    double Latitude = 0;
    double Longitude = 0;
    QString Comment;
    bool Kaiin = false;
    bool GoogleMap = false;
};

namespace MapPointTable {

// The property's first row; none when the property has no row.
std::optional<MapPointRow> ReadPropertyPoint(qint32 number);
// Edits the property's first row or adds one (published, member-only as given);
// answers the row's ID.
qint32 WritePropertyPoint(qint32 number, double latitude, double longitude, bool kaiin);
// Deletes every row of the property; answers whether there was one.
bool DeletePropertyPoints(qint32 number);

} // namespace MapPointTable

namespace MapPointTable {

// Every local-information row (物件ID 0 or less), in the table's order.
QList<MapPointRow> ReadLocalPoints();
// Stores a local-information point with 物件ID 0: row.ID 0 adds a row. An empty name
// becomes "地域情報" + the row's ID. Answers whether a row was added; row gets the ID
// and the stored name and comment (trimmed).
bool WriteLocalPoint(MapPointRow& row);
// Deletes the row of the ID; answers whether it was there.
bool DeleteLocalPoint(qint32 id);

} // namespace MapPointTable
