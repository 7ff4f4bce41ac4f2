// The tables of the property and CSV imports.
// レインズ上書きマスタ: the fields a REINS import may overwrite on a stored property, one
// row per field name; the rows of one (レインズID source kind 0-5, 上書きID update mode
// 1-4, 種別 property kind) form one list, read in the order written. A list without
// rows lets the import overwrite every field.
#include "platform/db/SchemaFields.h"
#include "core/schema/SystemSchema.h"
#include "platform/db/SchemaRegistry.h"

namespace SystemSchema {

using namespace SchemaFields;

void registerExchangeTables(ldb::SchemaRegistry& r) {
    const QString main = ldb::SchemaRegistry::Main;
    r.registerTable(main, T(u"レインズ上書きマスタ", {F(u"レインズID", I, 0, 0), F(u"上書きID", L, 0, 0), F(u"種別", I, 0, 0),
                                                     Txt(u"名称", 50)},
                            {Index2(u"上書き一覧", u"レインズID", u"上書きID")}));
    // 重複処理マスタ: per property kind (種別 0-2) and use (モード: 0, 1 and 4 the duplicate rules
    // of the imports, 2 the criteria of the register's duplicate check, 3 the items required
    // before a save) the item names joined by "|".
    r.registerTable(main, T(u"重複処理マスタ", {Auto(u"ID"), F(u"モード", I, 0, 0), F(u"種別", I, 0, 0), Memo(u"重複項目")},
                            {Primary(u"ID"), Index2(u"モード種別", u"モード", u"種別")}));
    // CSV取込記録: each preview row (行) a CSV import stored of a file known by its
    // name, size and SHA-256 (ハッシュ, hex), written in the row's transaction; removed
    // when an import of the file runs to its end.
    r.registerTable(main, T(u"CSV取込記録", {Txt(u"ファイル名", 255), F(u"サイズ", R, 0, 0), Txt(u"ハッシュ", 64),
                                            F(u"行", L, 0, 0), F(u"更新日時", D)},
                            {Index(u"ハッシュ")}));
}

} // namespace SystemSchema
