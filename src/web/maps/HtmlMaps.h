#pragma once
// What the detail pages take from the map pages: whether a property has a map
// position and the map blocks of a detail page. (Least forms: the map pages complete
// them.)

#include <QString>
#include <cstdint>

namespace Html {

// Whether 緯度経度マスタ holds a row for the property (a number text; any other text
// finds none). Uses the run's main database.
bool ExistsLatLng(const QString& bukkenNo);

// The map block of a detail page, lines joined by CR LF: the map script, the detail
// map script of the site's option/ folder ("../../", one more "../" when deeper), the
// start-up call with the property's position (sample: a fixed one), the map element of
// the configured size and the notice MapAttension (escaped). blockLayout false: a table
// row with the caption cell "地図" and a notice row; true: a caption and a three-cell
// table.
QString MakeMapNormal(std::int16_t columnSpan, bool deeper, bool blockLayout, bool sample);
// The same block with a route panel, with street view, and with both.
QString MakeMapRoute(std::int16_t columnSpan, bool deeper, bool blockLayout, bool sample);
QString MakeMapStreetView(std::int16_t columnSpan, bool deeper, bool blockLayout, bool sample);
QString MakeMapStreetViewRoute(std::int16_t columnSpan, bool deeper, bool blockLayout, bool sample);

} // namespace Html
