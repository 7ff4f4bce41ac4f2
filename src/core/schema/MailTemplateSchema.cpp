// Mail templates and signatures, per data set (the name plus the set's number):
// 雛形署名マスタ. 切替フラグ is the kind (1 template ひな形, 2 signature 署名),
// 携帯フラグ the device (1 PC mail, 2 mobile-phone mail), 動作 the mail action of a
// template (-1 on every signature), 番号 the record number other tables refer to,
// 件名 and 本体 the subject and body; 表示順 orders a group (kind, action, device);
// and 雛形説明マスタ, the explanations of the change notices.
#include "platform/db/SchemaFields.h"
#include "core/schema/SystemSchema.h"
#include "platform/db/SchemaRegistry.h"

namespace SystemSchema {

using namespace SchemaFields;

void registerMailTemplateTables(ldb::SchemaRegistry& r) {
    const QString main = ldb::SchemaRegistry::Main;
    const QVariant zero = 0;

    r.registerTable(main, T(u"雛形署名マスタ", {
        Auto(u"ID"), F(u"番号", L, 0, zero), Txt(u"タイトル"), Txt(u"件名"), Memo(u"本体"), F(u"動作", I, 0, zero),
        F(u"動作Index", I, 0, zero), F(u"切替フラグ", I, 0, 1), F(u"携帯フラグ", I, 0, 1), F(u"規定", B, 0, false),
        F(u"表示順", L, 0, zero)},
        {Primary(u"ID"), IndexN(u"グループ順", {u"切替フラグ", u"動作", u"携帯フラグ", u"表示順"}), Index(u"番号")}), true);

    // The explanations of the change notices shown under a notice template: 情報 the
    // notice kind (1 成約済, 2 商談中, 3 部屋止め, 4 賃料変更), 携帯フラグ the device,
    // 表示 whether the row is shown, 表示順 the order. The comment window edits rows and
    // never adds one, so a new data set starts with one row per kind and device.
    r.registerTable(main, T(u"雛形説明マスタ", {
        Auto(u"ID"), F(u"携帯フラグ", I, 0, 1), F(u"表示順", L, 0, zero), F(u"情報", I, 0, zero), F(u"表示", B, 0, true),
        Memo(u"説明")},
        {Primary(u"ID")}), true);

    const char16_t* texts[] = {u"下記の物件は成約済となりました。", u"下記の物件は現在商談中となっております。",
                               u"下記の物件は現在部屋止めとなっております。", u"下記の物件の賃料が変更となりました。"};
    QList<QVariantMap> rows;
    for (int device = 1; device <= 2; ++device)
        for (int kind = 1; kind <= 4; ++kind)
            rows << QVariantMap{{QStringLiteral("情報"), kind}, {QStringLiteral("携帯フラグ"), device},
                                {QStringLiteral("説明"), QString::fromUtf16(texts[kind - 1])},
                                {QStringLiteral("表示順"), kind}, {QStringLiteral("表示"), true}};
    r.registerSeedRows(main, QStringLiteral("雛形説明マスタ"), rows);
}

} // namespace SystemSchema
