#pragma once
// The building (棟) pages of the website: the nineteen building page templates, the
// building placeholder keys and the building list pages Html\g_bukken<k>.html with
// their kana rows.
//
// Kinds: 0 residential (template letter K), 1 business (Z), 2 parking (P).
// Everything runs on the program's one thread, between the output run's own steps; an
// output run builds its detail pages and list boxes on the run's page pool (PoolLease).

#include <QString>
#include <QStringList>
#include <QVariant>
#include <cstdint>

#include "platform/db/Recordset.h"

namespace Html {

// ---- building page templates (Temp\TempTou\, CP932) ----

enum class TouPart {
    ListHeader,     // DesignTemplate_h_T<K|Z|P>.txt (required)
    ListFooter,     // DesignTemplate_f_T.txt, one for all kinds (required)
    Detail,         // DesignTemplate_T<K|Z|P>.txt (required)
    ListItem,       // ListItemTemplate_T<K|Z|P>.txt
    ListValue,      // ListValueTemplate_T<K|Z|P>.txt
    BuildingBox,    // DesignTemplate_li_T<K|Z|P>.txt
    HeyadomeValue,  // HeyadomeValueTemplate_T<K|Z|P>.txt
};
constexpr int kTouTemplateCount = 19;

// The file of a template slot (0 to 18, in load order) below the application folder,
// "" for any other slot.
QString TouTemplateFile(int slot);
// Reads the nineteen files, every line followed by CR LF. One of the seven required
// files missing raises VbError 53 (unreadable: 75): the slots read before it keep their
// new text. The twelve others give "" when missing.
void LoadTouTemplates();
// The loaded text of the part for the kind (the footer serves every kind).
const QString& TouTemplate(TouPart part, std::int16_t kind);

// ---- building placeholder keys ----

// The text with the placeholders naming a column of the building's 棟マスタ row (exact
// case) or a composed key (line, station, 学区, 交通, 経路, バス停最寄施設, the "(棟)"
// ranges) rendered by the field renderer, each placeholder replaced everywhere by one
// value; then the fixed keys of the building (cFixedKey::ReplaceKeyTou). building is a
// recordset on the building (only 棟番号 is read). A text that is not empty first
// refreshes Run().BuildingRange. sample reads PrevWork_棟マスタ and renders through the
// preview renderer. Leaves no current row (Run().Row unset). Errors reach the caller.
QString ReplaceTouFieldTags(const QString& text, const ldb::Recordset& building, bool sample);
// The same for the building of that 棟番号.
QString ReplaceTouFieldTags(const QString& text, qint64 touNo, bool sample);

// ---- building list pages ----

// The kana row of a reading: "ｱ", "ｶ", ... "ﾜ" for a reading whose first character (as
// half-width katakana) lies in that row, "その他" for anything else (empty or Null,
// Latin, digits, symbols, kanji, small kana, ｦ, ｰ).
QString GetKanaRow(const QVariant& reading);
// The index bar of the eleven kana rows.
QString MakeTouKanaIndex();

// The buildings of one kana section, index by index.
struct TouKanaEntries {
    QStringList names;         // 棟物件名 as stored
    QStringList links;         // "g/syousai/<棟番号>dat.html"
    QStringList pictureLinks;  // "g/4/<棟番号>p4.jpg"
    QStringList pictureFiles;  // the same file as a system path
    QStringList boxes;         // the filled building box template (program markup)
    void clear();
    void add(const QString& name, const QString& link, const QString& pictureLink, const QString& pictureFile,
             const QString& box);
};
// One kana section with its building boxes; names are escaped for their place, the
// boxes go in as they are.
QString MakeTouKanaSection(const QString& row, const TouKanaEntries& entries, const QString& target);

// The list pages of the shown kinds from kind to 2, each written whole (a stop or an
// error keeps the previous page). member selects the member records; nextUpdate and
// updatedOnly go to the run state. Errors reach the caller.
void MakeTouHtml(bool member, std::int16_t kind, const QString& nextUpdate, bool updatedOnly);

// Whether all (all true) or at least one (all false) display switch of the kind is on.
bool TouKindShown(std::int16_t kind, bool all);

} // namespace Html

struct HpPageSetting;
namespace Html {

// ---- building detail pages ----

// The member property table of a building's detail page.
struct TouPropertyTable {
    QString text;         // the table, "" when nothing is listed
    bool listed = false;  // at least one row
    QString map;          // the map block of the first public row with a position, or ""
};
// Fills the run's work table with the building's published properties of both property
// tables and renders their rows in the kind's sort order (each item checked against the
// table's columns and quoted; an unknown item is dropped; "ASC" unless "DESC").
// building: a recordset on the 棟マスタ row. Leaves no current row.
TouPropertyTable MakeTouPropertyTable(const ldb::Recordset& building, const HpPageSetting& settings);
// The detail page of one building, committed whole: Html\g\syousai\<棟番号>dat.html, or
// in check mode (singleBuilding) Html\g\syousai\TouHpUpTest.html; returns its path.
// Building values are escaped for their place. Errors reach the caller; the previous
// page then stays.
QString MakeTouDetailHtml(const HpPageSetting& settings, const ldb::Recordset& building, bool singleBuilding);
// The detail pages of every published building of the shown kinds (only the changed
// ones when Run().UpdatedOnly), or with a building number only that building's check
// page (then its path, "" when the building does not exist or is skipped). The work
// table is a TEMP table of this process (TouWorkTableName() while the run lasts).
QString MakeTouDat(const QString& buildingNumber);
QString TouWorkTableName();

// ---- smartphone building pages ----

// The summary table rows of a building's smartphone detail page by its kind (0
// residential, 2 parking, any other the business rows); every line ends in CR LF.
QString GetTouTableTemplatePh(std::int16_t kind);
// The item lines of one property by its kind (0, 1, 2; any other: ""), CR LF per line.
QString GetBukkenItemTemplatePh(std::int16_t kind);
// The smartphone detail page of one building, Html\g\syousaiph\<棟番号>dat.html, committed
// whole, with its property list (work table of the current run); returns its path.
// Building values and plain-text settings are escaped for their place; the inquiry
// button's address is encoded for its script string. Errors reach the caller; the
// previous page then stays.
QString MakeTouDetailHtmlPh(const HpPageSetting& settings, const ldb::Recordset& building);
// The smartphone detail pages of every published building of the shown kinds (only the
// changed ones when Run().UpdatedOnly) over a TEMP work table of this process.
void MakeTouDatPh();
// The smartphone list pages Html\g_bukkenph<k>.html of the shown kinds from kind to 2,
// each written whole (a stop or an error keeps the previous page); the call of the first
// shown kind runs MakeTouDatPh first. Errors reach the caller.
void MakeTouHtmlPh(bool member, std::int16_t kind, const QString& nextUpdate, bool updatedOnly);

// ---- building page previews ----

// The pictures the settings window holds picked but not installed yet (full paths; ""
// takes the published file of the kind).
struct TouPreviewPictures {
    QString header;   // the detail page's header image
    QString shoudan;  // the 商談中 icon
    QString seiyaku;  // the 成約 icon
};
// The preview pages of this process: Html\PreviewTouList.<tag>.html and
// Html\g\syousai\PreviewTouShousai.<tag>.html (tag: ProcessFiles::tag()); they go when the
// process ends, like the other design previews.
QString PreviewTouListPath();
QString PreviewTouShousaiPath();
// The list page preview of kind (0-2) from the sample tables, on a run state of its own
// (PreviewRunScope): one kana section with three copies of the first published sample
// building named "XXXXXXXXXXXX", links "#", the dummy picture; without one the section is
// an empty line. headerText, footerText and itemText replace the saved templates when not
// empty; member -1 reads the member record. The settings in memory are used and the style
// sheets are written again. Returns the page path; an error reaches the caller and the
// older preview stays.
QString MakePreviewTouList(const QString& headerText, const QString& footerText, const QString& itemText, std::int16_t kind,
                           std::int16_t member, std::int16_t dataKind, const QString& nextUpdate, std::int16_t onlyChanged);
// The detail page preview of sample building 1 of PrevWork_棟マスタ with the templates,
// settings and icons of kind; texts that are not empty replace the saved templates (the
// detail page, the property table's header row, its row and its 部屋止 row). Without
// building 1 it raises VbError 3021 before the page is touched. Returns the page path.
QString MakePreviewTouDat(std::int16_t kind, const QString& detailText, const QString& listHeaderText,
                          const QString& listRowText, const QString& heyadomeRowText, const TouPreviewPictures& pictures);
// The page of MakePreviewTouDat for the building row b (Run().RunKind the previewed kind).
QString MakePreviewTouDetailHtml(const HpPageSetting& settings, const ldb::Recordset& b, const QString& detailText,
                                 const QString& listHeaderText, const QString& listRowText, const QString& heyadomeRowText,
                                 const TouPreviewPictures& pictures);

} // namespace Html
