#pragma once
// Helpers the files of the detail pages share.

#include <QString>
#include <cstdint>

#include "platform/db/Recordset.h"
#include "web/Html.h"

namespace HtmlDetail {

// A column of the current row as text (Null as "").
inline QString text(const char16_t* column) { return Html::Run().Row[QStringView(column)].text(); }
// A numeric column of the current row as a whole number (Null as 0).
inline std::int32_t number(const char16_t* column) { return std::int32_t(Html::Run().Row[QStringView(column)].toLong()); }
// 種別 0, 1; any other value 2.
inline std::int16_t kindIndex(std::int32_t kind) { return kind == 0 ? 0 : kind == 1 ? 1 : 2; }

} // namespace HtmlDetail

// ---- classic page (Html_classic*.cpp) ----

struct HpPageSetting;
namespace Html {
struct DetailPage;
}
class PageWriter;

namespace HtmlClassic {

// One classic page being written: the set-up of the page, its file and the values the
// sections hand on.
struct Page {
    const Html::DetailPage& p;
    PageWriter& w;
    QString kindLetter;      // "s", "f", "t", "j" or "p": the list pages of the kind
    bool withMapLinks = false;
    std::int16_t tableSpan = 1;
};

// The page-kind letter of the current row (種別 and 種目コード).
QString KindLetter();
// The three sections of a classic page, in order.
void WriteHead(Page& page);
void WriteTable(Page& page);
void WriteFoot(Page& page);

} // namespace HtmlClassic
