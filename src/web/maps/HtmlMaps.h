#pragma once
// The map pages of the website: the map companions of a list page (name + "-gl.html",
// the property map; name + "-lc.html", the local-information map), the map points and
// categories they read, their bounds, information windows and list pictures, the
// site's map script option/gmap.js, and the map blocks of detail pages.
//
// Everything reads the run state of the page generator (Html::Run(): the run's
// database, kind, area, prefixes, map mode MapPagesOn, legend text MapLegend and the
// list page descriptor); the map page reads the list's property recordset it is given. Data values are escaped for
// their place: HtmlText / HtmlAttr in the page, and the texts of a marker window
// (which stand in a script string) are whole HTML passed through HtmlEscape::JsString.
// Raw are only the program's markup and the notice MapAttension, which holds markup.
// Numbers reach SQL only bound. One thread; nothing yields.

#include <QString>
#include <array>
#include <cstdint>

namespace ldb {
class Recordset;
}
class PageWriter;

namespace Html {

// ---- map points, categories and icons ----

// Whether 緯度経度マスタ holds a row for the property (a number text; any other text
// finds none). Uses the run's main database.
bool ExistsLatLng(const QString& bukkenNo);
// The icon picture of category number - 1 in Html\option\: the first "point<number>.*"
// in name order (so .gif before .png), else Html\option\point1.gif (whether or not it
// exists). A system path.
QString GetIconFile(std::int32_t number);
// The name of category n of list 10 of ランクマスタ; "未分類" when there is none.
QString GetRankName(std::int32_t number);
// Builds the run's legend text (Run().MapLegend) from list 10 by 表示順位: an icon and
// the name of each category, "<br>" after every ninth, then 未分類; one 地域情報 entry
// when the list is empty. A failure is logged (WARN "GetIconDescript") and raised; the
// legend keeps its previous text.
void GetIconDescript();

// ---- the site's map script ----

// Writes Html\option\gmap.js (UTF-8 with BOM, 40 lines, CR LF) unless its second line
// reads "Version1.00" once slashes are removed and blanks trimmed. Written whole: a
// failure keeps the old file; it is logged (WARN "ConfirmGoogleMapScriptVersion") and
// raised.
void ConfirmGoogleMapScriptVersion();

// ---- bounds and list pictures ----

// Latitude bounds: [0] north, [1] south; longitude bounds: [0] east, [1] west. 0 = unset.
using MapBounds = std::array<double, 2>;
// The zoom level of the mapped rows of rows (GoogleMap公開, a position, 会員公開 only in
// the member run, 公開オプション 0 or 2), their centre and their box widened by the
// zoom's margin; 0 and nothing changed when no row counts. rows is left at its first row.
std::int16_t GetMapBounds(ldb::Recordset& rows, double& centreLat, double& centreLng, MapBounds& lat, MapBounds& lng);
// bounds[1] -= margin, bounds[0] += margin.
void WidenMapBounds(MapBounds& bounds, double margin);
// The picture cell of the current row's property: its first published photo, else its
// first floor plan, as a thumbnail (base 50) or, for a member-only picture on a public
// page, the key picture; "" when it has none. Reads the property's pictures.
QString MakeMapPictureCell(const ldb::Recordset& row);

// ---- information windows ----

// The marker window of the current row's property (after ReadBukkenImages), ready to
// stand in a double-quoted script string: selector 0 the data part (in map mode 1 with the
// picture part and "</table>"), selector -1 the picture part alone (may be empty). A map
// mode above 2 counts as 2.
QString MakeInfoWindowHtml(const ldb::Recordset& row, std::int16_t selector);

// ---- local-information points ----

// Whether a published local-information point lies inside the box.
bool ExistsLocalPointInBounds(double south, double north, double west, double east);
// The marker window of the point at the recordset's row, script-string ready.
QString MakeLocalInfoWindowHtml(const ldb::Recordset& point);
// The list picture of point id (Html\9\<id>.jpg, base 50); "" without a picture.
QString MakeLocalPictureCell(std::int32_t id);
// Opens the query (Q1 or Q2 of the map page) into points, writes a SetIcon call for
// each point inside the box and returns their count; points stays open at its first row.
std::int32_t MakeLocalMarkers(ldb::Recordset& points, const QString& sql, PageWriter& page, const MapBounds& lat,
                              const MapBounds& lng);
// The list rows of the points inside the box, a category title row where the category
// changes; rowCounter runs on across calls. Closes points.
void MakeLocalList(ldb::Recordset& points, const MapBounds& lat, const MapBounds& lng, std::int32_t& rowCounter,
                   PageWriter& page);

// ---- the map list page ----

// Writes one map companion of the list page pageName at pagePath (a system path inside
// Html): local false the property map page, true the local-information map page;
// listKind 1 new arrivals, 2 price changes, 3 featured, 4 saved search, 0 any other
// (the back link's text). Returns at once, touching nothing, unless PicMake of the
// run's page setting has bit 4 (bit 8 for the local page). rows: the list's property
// rows joined to 緯度経度マスタ, read from the first row and left there; they are the
// run's current row (Run().Row) while the page is written. The page is UTF-8 with BOM, committed whole: on a failure the
// previous page stays, a WARN "MakeGoogleMap" is written and the error raised.
void MakeGoogleMap(const QString& pagePath, const QString& pageName, ldb::Recordset& rows, bool local,
                   std::int16_t listKind);

// ---- detail-page map blocks ----

// The map block of a detail page, each line followed by CR LF: the map service's
// script, the site script option/js/gmap_detail_*.js ("../../", one more "../" when
// deeper), the panels, the initialize() that calls initmap and an empty GUnload(),
// then the notice MapAttension. templateForm false: rows of the classic detail table
// (notice row spanning columnSpan + 1); true: a caption and a three-cell table. sample:
// a fixed position instead of the current row's 緯度 and 経度.
QString MakeMapNormal(std::int16_t columnSpan, bool deeper, bool templateForm, bool sample);
// The same block with a route panel, with street view, and with both.
QString MakeMapRoute(std::int16_t columnSpan, bool deeper, bool templateForm, bool sample);
QString MakeMapStreetView(std::int16_t columnSpan, bool deeper, bool templateForm, bool sample);
QString MakeMapStreetViewRoute(std::int16_t columnSpan, bool deeper, bool templateForm, bool sample);
// The map service's script element (https, the site's GoogleMapAPIKey), shared by the
// map pages and the detail blocks.
QString MapApiScriptLine();

} // namespace Html
