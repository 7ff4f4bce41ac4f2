// The mail folder table of each data set (mail database): one row per received
// mail, one per recipient of a sent or unsent mail. Work tables are copied from
// it by position, so its column order is fixed. The mail accounts and the message
// IDs already received live in the mail database too.
#include "platform/db/SchemaFields.h"
#include "core/schema/SystemSchema.h"
#include "platform/db/SchemaRegistry.h"

namespace SystemSchema {

using namespace SchemaFields;

void registerMailTables(ldb::SchemaRegistry& r) {
    const QString mail = ldb::SchemaRegistry::Mail;
    r.registerTable(mail, T(u"メールアカウントマスタ", {Key(u"番号"), F(u"分割番号", L, 0, 0)}, {Primary(u"番号")}));
    r.registerTable(mail, T(u"メッセージIDマスタ", {F(u"メッセージID", S, 255, ""), F(u"受信日時", D)}, {Index(u"メッセージID")}), true);

    const QVariant zero = 0;
    r.registerTable(ldb::SchemaRegistry::Mail, T(u"メールフォルダ", {
        Txt(u"GOID", 38), F(u"フラグ", I, 0, zero), Txt(u"保存フォルダ"), F(u"分類", I, 0, zero), F(u"顧客番号", L, 0, zero),
        Txt(u"アドレス"), Memo(u"件名"), F(u"アカウントID", I, 0, zero), Txt(u"差出人"), Txt(u"受信日", 10),
        Txt(u"受信時間", 8), F(u"担当ID", I, 0, zero), F(u"添付ファイル数", L, 0, zero), F(u"重要度", I, 0, 3),
        F(u"PIN", B, 0, false)},
        {Index(u"GOID"), Index(u"保存フォルダ")}), true);
}

} // namespace SystemSchema
