#pragma once
// The rule sets of the generated style sheets (folder-private): what MakeCSS writes
// between the head rules and the closing link rules of each sheet. Each writer takes
// the open sheet and what the run knows of it; errors of the checked value forms
// (CssSheet.h) pass through.

#include <QString>
#include <cstdint>

#include "core/config/HpPageSetting.h"

class CssSheet;

namespace StyleRules {

// Which sheet of a kind and audience is written.
enum class Sheet { List = 0, Station = 1, Detail = 2, BuildingDetail = 4, BuildingList = 5 };

struct SheetContext {
    const HpPageSetting& record;   // the settings record of the sheet's kind and audience
    std::int16_t kind;             // 0 residential, 1 business, 2 parking
    std::int16_t audience;         // 0 public, 1 member
    Sheet sheet;
    QString prefix;                // "k_", "k_kaiin_", ...
    QString climb;                 // from the sheet's folder up to Html\ ("", "../", "../../")
};

// "    background-image: url(\"…\");" when Html\option\ holds prefix + picture + extension,
// else "".
QString PictureLine(const SheetContext& c, const QString& picture, const QString& extension);

// The list and building list sheets, the station sheet, the detail and building detail
// sheets, and one map sheet (which has no head and closing rules of its own).
void WriteListRules(CssSheet& out, const SheetContext& c);
void WriteStationRules(CssSheet& out, const SheetContext& c);
void WriteDetailRules(CssSheet& out, const SheetContext& c);
void WriteMapRules(CssSheet& out, const HpPageSetting& record);

} // namespace StyleRules
