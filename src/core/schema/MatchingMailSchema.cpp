// Tables of the matching mails, per data set (the name plus the set's number):
// 帯送信用雛型説明マスタ holds the explanation texts put above the lists of a two-list
// matching mail. 情報 is the kind (0 再送信用, 1 商談中送信用, 2 成約済送信用,
// 3 部屋止め送信用, 4 賃料変更送信用, 5 マッチング物件送信用), 携帯フラグ the device
// (1 PC mail, 2 mobile-phone mail), 説明 the text (the office's own markup); the first
// row by 表示順, ID of a kind and device is used.
#include "platform/db/SchemaFields.h"
#include "core/schema/SystemSchema.h"
#include "platform/db/SchemaRegistry.h"

namespace SystemSchema {

using namespace SchemaFields;

void registerMatchingMailTables(ldb::SchemaRegistry& r) {
    const QString main = ldb::SchemaRegistry::Main;
    const QVariant zero = 0;

    r.registerTable(main, T(u"帯送信用雛型説明マスタ", {
        Auto(u"ID"), F(u"情報", I, 0, zero), F(u"携帯フラグ", I, 0, 1), Memo(u"説明"), F(u"表示順", L, 0, zero)},
        {Primary(u"ID"), Index2(u"情報携帯フラグ", u"情報", u"携帯フラグ")}), true);
}

} // namespace SystemSchema
