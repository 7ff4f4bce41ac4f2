#pragma once
// What the detail pages take from the list-page parts: the display items of the
// detail pages, the HP-visibility of railway lines and stations for the run's kind,
// and the list-variant flag test. (Least forms: the list pages complete them.)

#include <QSet>
#include <QString>
#include <array>
#include <cstdint>

class PageWriter;
namespace ldb {
class Database;
}

namespace Html {

// One display item set: comma-separated captions and field keys.
struct AppearItems {
    QString Captions;
    QString Fields;
};
// The five detail item sets: 0 and 1 residential, 2 and 3 business, 4 parking.
std::array<AppearItems, 5>& DetailAppearItems();
// Loads the detail item sets from 詳細画面表示マスタ (row 種別No 0 for sets 0 and 1, 1 for
// sets 2 and 3, 2 for set 4); a kind without a row takes the default lists. Uses the
// run's main database.
void SetAppearString();

// Whether a station of the line is shown on the website for Run().RunKind (駅名マスタ
// HP表示, HP表示J or HP表示P). A failure is logged (WARN "Func_TrainHpUpChk") and raised.
bool Func_TrainHpUpChk(std::int32_t line);
// Per kind (0 HP表示, 1 HP表示J, 2 HP表示P), every line with a station shown for it, in
// one read over db: the answers of Func_TrainHpUpChk for all lines and kinds at once.
// A failure is logged (WARN "Func_TrainHpUpChk") and raised.
std::array<QSet<std::int32_t>, 3> TrainsShown(ldb::Database& db);
// The same for one station (WARN "Func_StationHpUpChk").
bool Func_StationHpUpChk(std::int32_t line, std::int32_t station);

// The page header block ("container" and "header" left open for the caller): the
// update time and the next planned update; written to the page as one item followed by
// CR LF when print is set and a page is given. Lines joined by CR LF, none after the last.
QString UpDateWrite(PageWriter* page, bool print);
// The company block of a page; the detail form (detailPage): a footer division with the
// table "company-syousai-table" of name, licence and association lines (left out when
// CompanyOn is 2), address, TEL and FAX, written to the page when one is given.
QString MakeCompanyInfo(std::int16_t mode, PageWriter* page, bool detailPage);

} // namespace Html

namespace mHpHelper {

// The list-variant flags' test: bit 1, 2 or 4 of flags 0 to 15; any other bit is
// true for flags above 7.
bool ConfirmPicMake(std::int32_t flags, std::int32_t bit);

} // namespace mHpHelper
