// Tables of the matching mails, per data set (the name plus the set's number):
// 帯送信用雛型説明マスタ holds the explanation texts put above the lists of a two-list
// matching mail. 情報 is the kind (0 再送信用, 1 商談中送信用, 2 成約済送信用,
// 3 部屋止め送信用, 4 賃料変更送信用, 5 マッチング物件送信用), 携帯フラグ the device
// (1 PC mail, 2 mobile-phone mail), 説明 the text (the office's own markup); the first
// row by 表示順, ID of a kind and device is used. 表示 marks the rows the template
// editor's comment preview shows. A new data set starts with one row per kind and device.
#include "platform/db/SchemaFields.h"
#include "core/schema/SystemSchema.h"
#include "platform/db/SchemaRegistry.h"

namespace SystemSchema {

using namespace SchemaFields;

void registerMatchingMailTables(ldb::SchemaRegistry& r) {
    const QString main = ldb::SchemaRegistry::Main;
    const QVariant zero = 0;

    r.registerTable(main, T(u"帯送信用雛型説明マスタ", {
        Auto(u"ID"), F(u"情報", I, 0, zero), F(u"携帯フラグ", I, 0, 1), Memo(u"説明"), F(u"表示順", L, 0, zero),
        F(u"表示", B, 0, true)},
        {Primary(u"ID"), Index2(u"情報携帯フラグ", u"情報", u"携帯フラグ")}), true);

    const char16_t* texts[] = {u"以前お送りした物件情報を再送いたします。", u"下記の物件は現在商談中となっております。",
                               u"下記の物件は成約済となりました。", u"下記の物件は現在部屋止めとなっております。",
                               u"下記の物件の賃料が変更となりました。", u"ご希望の条件に合う物件をご案内いたします。"};
    QList<QVariantMap> rows;
    for (int device = 1; device <= 2; ++device)
        for (int kind = 0; kind <= 5; ++kind)
            rows << QVariantMap{{QStringLiteral("情報"), kind}, {QStringLiteral("携帯フラグ"), device},
                                {QStringLiteral("説明"), QString::fromUtf16(texts[kind])},
                                {QStringLiteral("表示順"), kind + 1}, {QStringLiteral("表示"), true}};
    r.registerSeedRows(main, QStringLiteral("帯送信用雛型説明マスタ"), rows);
}

} // namespace SystemSchema
