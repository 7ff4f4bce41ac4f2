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

// ---- template page (Html_template_*.cpp) ----

namespace HtmlClassic {
// The business sub-kind names of the current row by 種目コード, joined by "・".
QString BusinessKindWords();
// The relative folder of a picture ("../../", "../../../", "../../../kaiin/") and of the
// movie ("…a/") of the page, by memberRun, 公開オプション and the member-only value.
QString PictureFolder(const Html::DetailPage& p, bool memberOnly);
QString MovieFolder(const Html::DetailPage& p, bool memberOnly);
} // namespace HtmlClassic

namespace HtmlTemplate {

// The template of the current row's page filled in memory: the metadata keys, the
// head, title, contact, navigation, mail and map keys, the picture, links, notice,
// guarantor and video keys, then the licence lines, the property's fields and the
// fixed keys, in that order (inserted values carry keys that later steps fill). Every
// value is escaped once, where it is inserted; the template's own text stays as
// written. Nothing is written to disk.
QString FillPage(const Html::DetailPage& p, const QString& templateText);

// The steps after the map key, in their order, on the page text.
void FillPictureAndLinkKeys(const Html::DetailPage& p, const QString& kindLetter, bool withMapLinks, QString& text);

// The value of "[[ %画像% ]]": the picture blocks of the current row's page.
QString PictureText(const Html::DetailPage& p);

// The thumbnail margin in a frame of height frame for a picture of height height:
// 0 when the difference is below 2, else half of it rounded half to even.
std::int32_t FitMargin(std::int32_t frame, std::int32_t height);

} // namespace HtmlTemplate
