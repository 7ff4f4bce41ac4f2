// Customer tables of each data set (the name plus the set's number): the
// customers, their wishes (up to ten per customer) and the sent list of
// properties sent or shown to them. Dates are texts ("yy/mm/dd" for the
// register's dates, "yyyy/mm/dd" for the last-sent dates).
#include "platform/db/SchemaFields.h"
#include "core/schema/SystemSchema.h"
#include "platform/db/SchemaRegistry.h"

namespace SystemSchema {

using namespace SchemaFields;

void registerCustomerTables(ldb::SchemaRegistry& r) {
    const QString main = ldb::SchemaRegistry::Main;
    const QVariant zero = 0, none = -1;

    r.registerTable(main, T(u"顧客マスタ", {
        F(u"顧客番号", L), Txt(u"顧客コード"), F(u"顧客種別", L, 0, zero), Txt(u"登録日", 10), Txt(u"成約日", 10),
        Txt(u"入居日", 10), Txt(u"編集日", 19), F(u"成約物件番号", L, 0, zero), Txt(u"氏名"), Txt(u"氏名フリガナ"),
        Txt(u"性別"), F(u"年齢", R, 0, zero), Txt(u"郵便番号"), Txt(u"住所"), Txt(u"旧住所"), Txt(u"TEL"), Txt(u"FAX"),
        Txt(u"携帯電話"), Txt(u"Email"), Txt(u"Email2"), Txt(u"Email3"), F(u"Email送信", B, 0, false),
        F(u"Email送信2", B, 0, false), F(u"Email送信3", B, 0, false), Txt(u"携帯Email"), Txt(u"携帯Email2"),
        Txt(u"携帯Email3"), F(u"携帯送信", B, 0, false), F(u"携帯送信2", B, 0, false), F(u"携帯送信3", B, 0, false),
        Txt(u"職業"), Txt(u"会社_学校名"), Txt(u"部署名"), Txt(u"役職"), Txt(u"来店"), Txt(u"業種"), F(u"相場可", B, 0, false),
        Txt(u"契約形態"), Txt(u"理由"), F(u"即入居", B, 0, false), Txt(u"入居年月", 10), Txt(u"早期入居"), Txt(u"早期可能日"),
        F(u"人員", R, 0, zero), Txt(u"URL"), Txt(u"担当者"), Txt(u"ランク"), Txt(u"フリー1"), Txt(u"フリー2"), Txt(u"フリー3"),
        Memo(u"メモ"), Memo(u"接客履歴"), F(u"接客状況コード", S, 200, QString(200, QLatin1Char('0'))), Memo(u"接客状況"),
        Txt(u"生年月日", 10), Txt(u"最終メール送信日", 10), Txt(u"最終帯送信日", 10), Txt(u"最終図面送信日", 10),
        Txt(u"最終間取送信日", 10), Txt(u"最終写真送信日", 10), Txt(u"最終原紙送信日", 10), Txt(u"最終地図送信日", 10),
        Txt(u"最終FAX送信日", 10)},
        {Primary({u"顧客番号"}), Index(u"氏名フリガナ")}), true);

    r.registerTable(main, T(u"顧客希望管理", {
        F(u"顧客番号", L), F(u"希望番号", I), F(u"物件種別", L, 0, none), F(u"種目コード", S, 2, QStringLiteral("00")),
        F(u"賃料min", R, 0, none), F(u"賃料max", R, 0, none), F(u"坪賃料min", R, 0, none), F(u"坪賃料max", R, 0, none),
        F(u"共益費_管理費込み", B, 0, false), F(u"駐車場料金込み", B, 0, false), F(u"間取min", L, 0, none),
        F(u"間取max", L, 0, none), Txt(u"区分"), F(u"面積min", R, 0, none), F(u"面積max", R, 0, none), Txt(u"面積単位"),
        Txt(u"築年月min", 7), Txt(u"築年月max", 7), F(u"築年数", L, 0, none), Txt(u"タイプ"), F(u"階数min", R, 0, zero),
        F(u"沿線番号", L, 0, none), Txt(u"沿線"), F(u"駅番号min", L, 0, none), F(u"駅番号max", L, 0, none), Txt(u"駅名min"),
        Txt(u"駅名max"), Txt(u"バス"), F(u"徒歩max", I, 0, none), F(u"距離", L, 0, none), Txt(u"小学校区"), Txt(u"中学校区"),
        Txt(u"郵便番号"), Txt(u"住所"), F(u"評価点min", R, 0, none), F(u"評価点max", R, 0, none),
        F(u"特選コード", S, 200, QString(200, QLatin1Char('0'))), F(u"特色コード", S, 200, QString(200, QLatin1Char('0')))},
        {Primary({u"顧客番号", u"希望番号"})}), true);

    r.registerTable(main, T(u"送信済みリスト", {
        F(u"顧客番号", L, 0, zero), Txt(u"顧客コード"), Txt(u"氏名"), Txt(u"会社_学校名"), Txt(u"部署名"),
        F(u"物件番号", L, 0, zero), Txt(u"物件コード"), Txt(u"物件名"), F(u"物件種別", L, 0, zero), Txt(u"住所1"), Txt(u"面積"),
        Txt(u"賃料"), Memo(u"特色"), Txt(u"業者名"), Txt(u"業者Tel"), Txt(u"オーナー名"), Txt(u"オーナーTel"),
        Txt(u"和暦築年月", 6), Txt(u"西暦築年月", 7), Txt(u"小学校区"), Txt(u"中学校区"), F(u"評価点", R, 0, zero),
        F(u"希望番号", L, 0, zero), Txt(u"ランク"), F(u"案内", B, 0, false), F(u"再送", B, 0, false), Txt(u"帯送信", 10),
        Txt(u"原紙送信", 10), Txt(u"間取送信", 10), Txt(u"図面送信", 10), Txt(u"写真送信", 10), Txt(u"地図送信", 10),
        Txt(u"FAX送信", 10), F(u"商談中送信", B, 0, false), F(u"成約済送信", B, 0, false), F(u"部屋止め送信", B, 0, false),
        F(u"賃料変更Flg", B, 0, false), F(u"賃料変更送信回数", R, 0, zero), F(u"価格変更Flg", B, 0, false)},
        {Index(u"顧客番号"), Index(u"物件番号")}), true);
}

} // namespace SystemSchema
