// Schedule entries and schedule rules of each data set. Dates are "YYYY/MM/DD"
// texts compared as texts; a column an insert does not write stays Null.
#include "platform/db/SchemaFields.h"
#include "core/schema/SystemSchema.h"
#include "platform/db/SchemaRegistry.h"

namespace SystemSchema {

using namespace SchemaFields;

void registerScheduleTables(ldb::SchemaRegistry& r) {
    const QString main = ldb::SchemaRegistry::Main;
    // Entries are numbered per customer (the customer's highest number plus 1).
    r.registerTable(main, T(u"スケジュールマスタ", {
        F(u"顧客番号", L), F(u"スケジュールNo", I), F(u"ルールNo", L), F(u"アクションNo", I), F(u"スケジュール名", S),
        F(u"予定日", S, 10), F(u"対応日", S, 10), F(u"指定時間", S, 5), F(u"メモ", M), F(u"要求事項", M), F(u"発言内容", M),
        F(u"対応予定", M), F(u"送信物件番号", M), F(u"スケジュールランク", S), F(u"アクティブ", B, 0, false), F(u"通知済", M)},
        {Primary({u"顧客番号", u"スケジュールNo"}), Index(u"予定日"), Index(u"ルールNo"), Index(u"顧客番号")}), true);
    r.registerTable(main, T(u"ルールマスタ", {
        F(u"ルールNo", I), Txt(u"ルール名"), F(u"種別", I, 0, 0), Txt(u"指定曜日", 7), Txt(u"指定日"), Txt(u"指定時間", 5),
        Memo(u"メモ"), Txt(u"固定条件"), Memo(u"対象SQL"), F(u"アクションNo", I, 0, 0)},
        {Primary({u"ルールNo"})}), true);
}

} // namespace SystemSchema
