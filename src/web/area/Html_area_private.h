#pragma once
// Helpers the files of the area, featured and saved-search pages share.

#include <QString>
#include <cstdint>

class PageWriter;
struct HpPageSetting;

namespace Html::AreaPrivate {

// Thrown at a cancel check that finds the stop flag set; the area run ends without error.
struct AreaRunStopped {};
// Lets the event loop run once, then throws AreaRunStopped when the stop flag is set.
void yieldOrStop();

// Html\ or Html\kaiin\ below the application folder (a system path ending in '\').
QString pageFolder(bool member);
// The page's link: name + ".html", or in a search-script run the script's address + name.
QString listLink(const QString& pageName);
// The join of a list query over table (T_取扱物件 or T_不要物件): 緯度経度マスタ, and the four
// fee queries of the table when fees is set; closing parentheses as the nesting needs,
// no trailing blank.
QString listJoin(const QString& table, bool fees);

// The area table of the index page with the per-area production of every area and
// sub-kind of Run().RunKind; condition is the publication condition of the list queries.
void WriteAreaTable(PageWriter& index, const QString& condition);

} // namespace Html::AreaPrivate
