// The two property tables: T_取扱物件 holds the properties of class 0 (通常),
// T_不要物件 those of classes 1 to 3, with identical columns in the same order (rows
// move between them by position). Not-entered amounts are -1 where the register
// says so, line and station numbers -1 for none, and the minutes of bus and walk
// Null when not given. Each table has its miscellaneous costs beside it
// (T_取扱物件諸費用, T_不要物件諸費用) with four stored queries each.
#include <string_view>
#include <utility>
#include "platform/db/SchemaFields.h"
#include "core/schema/PropertySchema.h"
#include "core/schema/SystemSchema.h"
#include "platform/db/SchemaRegistry.h"

namespace SystemSchema {

using namespace SchemaFields;

QList<FieldDef> propertyFields() {
    const QVariant zero = 0, none = -1;
    QList<FieldDef> f = {
        F(u"物件分類", I, 0, zero), F(u"物件番号", L), Txt(u"物件コード"), F(u"種別", I, 0, zero),
        F(u"沿線番号", L, 0, none), Txt(u"沿線"), F(u"駅番号", L, 0, none), Txt(u"駅名"), F(u"バス", R), F(u"徒歩", R),
        Txt(u"タイプ"), F(u"賃料", R, 0, zero), F(u"坪賃料", R, 0, zero), F(u"共益費_管理費", R, 0, none),
        F(u"坪管理費", R, 0, none), Txt(u"向き"), F(u"面積㎡", R, 0, zero), F(u"間取番号", L, 0, none),
        F(u"部屋数", R, 0, zero), Txt(u"間取"),
        Txt(u"間取詳細"), Txt(u"物件名"), Txt(u"物件名フリガナ"), Txt(u"号室"), Txt(u"郵便番号"), Txt(u"住所1"), Txt(u"住所2"),
        Txt(u"現況"), Txt(u"引渡時期"), Txt(u"引渡年月", 10),
        F(u"礼金", R, 0, zero), Txt(u"礼金単位"), F(u"敷金", R, 0, zero), Txt(u"敷金単位"), F(u"保証金", R, 0, zero),
        Txt(u"保証金単位"), F(u"敷引_償却", R, 0, zero), Txt(u"敷引_償却単位"), F(u"入居費用", R, 0, zero), Txt(u"建物構造"),
        Txt(u"和暦築年月", 6), F(u"階建", L, 0, zero), F(u"階", L, 0, zero), F(u"階迄", L, 0, zero),
        F(u"元付業者No", L, 0, zero), F(u"客付業者No", L, 0, zero), Txt(u"取引態様"), Txt(u"火災保険"),
        F(u"火災保険料", R, 0, zero), Txt(u"保険期間"),
        F(u"HP公開", B, 0, false), Txt(u"登録日", 10), Txt(u"レインズ番号"), Txt(u"確認日", 10), Memo(u"特色"),
        F(u"種目コード", S, 2, QStringLiteral("00")), F(u"特選コード", S, 200, QString(200, QLatin1Char('0'))),
        F(u"特色コード", S, 200, QString(200, QLatin1Char('0'))), F(u"駐車場料金", R, 0, none), Txt(u"駐車場在否"),
        Txt(u"客付"), Txt(u"客付単位"), Txt(u"広告料"), Txt(u"広告単位"), Memo(u"メモ"), Txt(u"バス停種別"), Txt(u"バス停名"),
        Txt(u"バス停手段"), F(u"バス停時間", R), F(u"沿線番号2", L, 0, none),
        Txt(u"沿線2"), F(u"駅番号2", L, 0, none), Txt(u"駅名2"), F(u"バス2", R), F(u"徒歩2", R), F(u"沿線番号3", L, 0, none),
        Txt(u"沿線3"), F(u"駅番号3", L, 0, none), Txt(u"駅名3"), F(u"バス3", R),
        F(u"徒歩3", R), Txt(u"西暦築年月", 7), F(u"物件情報更新", L, 0, zero), Memo(u"Webコメント"), F(u"仲介手数料", R, 0, zero),
        Txt(u"仲介手数料単位"), F(u"沿線表示番号", L, 0, none), F(u"駅表示番号", L, 0, none), F(u"沿線表示番号2", L, 0, none),
        F(u"駅表示番号2", L, 0, none),
        F(u"沿線表示番号3", L, 0, none), F(u"駅表示番号3", L, 0, none), F(u"総戸数", R, 0, zero), F(u"広告可", B, 0, false),
        F(u"公開オプション", L, 0, zero), Txt(u"区分"), Txt(u"契約期間"), Txt(u"更新"), Txt(u"更新料"), F(u"距離", R, 0, zero),
        F(u"距離2", R, 0, none), F(u"距離3", R, 0, none), Memo(u"携帯Webコメント"), Txt(u"小学校区"), Txt(u"中学校区"),
        F(u"オーナーNo", L, 0, zero), F(u"自社", B, 0, false), F(u"契約タイプ", L, 0, zero), F(u"更新料金", R, 0, zero),
        Txt(u"更新料金単位"),
        F(u"更新期間", L, 0, zero), F(u"契約更新期間", R, 0, zero), F(u"契約更新期間ヶ月", R, 0, zero),
        F(u"フリーレント", R, 0, zero), F(u"めやす賃料", R, 0, zero), Txt(u"編集日", 19), F(u"評価点", R, 0, zero),
        Txt(u"物件担当者"), Txt(u"成約日", 10), F(u"調整費用", R, 0, zero),
        Txt(u"調整費用単位"), F(u"めやす表示", B, 0, false), Txt(u"フリーレント単位"),
        F(u"保証会社利用", I, 0, zero), Txt(u"保証会社名"), Txt(u"保証会社利用料"), F(u"確認予定日", D),
        F(u"最寄施設距離", R, 0, zero), F(u"小学校距離", R, 0, zero), F(u"中学校距離", R, 0, zero), Txt(u"間取予備"),
        Txt(u"担当者"), F(u"車長", R, 0, zero), F(u"車幅", R, 0, zero),
        F(u"車高", R, 0, zero), F(u"重量", R, 0, zero), F(u"消費税", B, 0, true), F(u"画像有無コード", S, 29, QString(29, QLatin1Char('0'))),
        F(u"画像公開方式", I, 0, zero), Txt(u"YoutubeID"), F(u"ポータル公開", I, 0, zero), Txt(u"フリー1"), Txt(u"フリー2"),
        Txt(u"フリー3"), Memo(u"フリーテキスト"),
        // Read by the data-maintenance list query beside the columns above.
        Txt(u"種目"), F(u"土地面積", R, 0, zero), F(u"建物面積", R, 0, zero), F(u"価格", R, 0, zero)};
    return f;
}

void registerPropertyTables(ldb::SchemaRegistry& r) {
    const QList<FieldDef> fields = propertyFields();
    // The matching index holds every column a customer's wish can test, led by the kind and
    // class every matching query fixes: a wish then reads the narrow index instead of the
    // kind's rows of the wide table.
    const IndexDef matching = IndexN(
        u"マッチング",
        {u"種別", u"物件分類", u"賃料", u"種目コード", u"共益費_管理費", u"駐車場料金", u"坪賃料", u"面積㎡", u"評価点",
         u"間取番号", u"西暦築年月", u"タイプ", u"区分", u"住所1", u"小学校区", u"中学校区", u"階", u"階迄",
         u"特色コード", u"特選コード", u"沿線表示番号", u"駅表示番号", u"バス", u"徒歩", u"距離", u"沿線表示番号2",
         u"駅表示番号2", u"バス2", u"徒歩2", u"距離2", u"沿線表示番号3", u"駅表示番号3", u"バス3", u"徒歩3", u"距離3",
         u"物件番号"});
    // The register's summary counts (per kind: class, website publication, its option,
    // portal publication) read this narrow index alone.
    const IndexDef summary = IndexN(u"サマリ", {u"種別", u"物件分類", u"HP公開", u"公開オプション", u"ポータル公開"});
    for (const char16_t* t : {u"T_取扱物件", u"T_不要物件"}) {
        // レインズ番号: the REINS import looks every incoming row up by it.
        QList<IndexDef> indexes = {Primary({u"物件番号"}), Index(u"元付業者No"), Index(u"客付業者No"),
                                   Index(u"オーナーNo"), Index(u"種別"), Index(u"レインズ番号"), summary,
                                   // the updated-only website run asks per station and area
                                   // for marked properties and station names
                                   Index(u"物件情報更新"), Index(u"駅名"), Index(u"駅名2"), Index(u"駅名3")};
        if (t == std::u16string_view(u"T_取扱物件"))
            indexes << matching;
        r.registerTable(ldb::SchemaRegistry::Main, T(t, fields, indexes));
    }

    const QString main = ldb::SchemaRegistry::Main;
    // Miscellaneous costs of properties, shown as four columns per property.
    for (const char16_t* t : {u"T_取扱物件諸費用", u"T_不要物件諸費用"}) {
        r.registerTable(main, T(t, {Key(u"物件番号"), F(u"表示順", I, 0, 0), F(u"諸費用名", S, 50, ""), F(u"諸費用額", R, 0, -1), F(u"単位", S, 255, "")},
                                {Index(u"物件番号")}));
        const QString table = QString::fromUtf16(t);
        for (int n = 1; n <= 4; ++n)
            r.registerView(main, QStringLiteral("Q_") + table.mid(2) + QString::number(n),
                           QStringLiteral("SELECT 物件番号 AS 諸費用物件番号%1, 諸費用名 AS 諸費用名%1, 諸費用額 AS 諸費用額%1 "
                                          "FROM %2 WHERE 表示順=%3").arg(n).arg(table).arg(n - 1));
    }

    // What the register keeps about a property beside its row, by property number.
    // The class history (分類 0 to 3, 日付 "yyyy/mm/dd").
    r.registerTable(main, T(u"物件分類変更履歴", {Auto(u"ID"), F(u"物件番号", L, 0, 0), F(u"分類", I, 0, 0), Txt(u"日付", 10)},
                            {Primary(u"ID"), Index(u"物件番号")}));
    // The price changes (属性 1 rent in 円, 2 sale price in 万円; 日付 "yyyy/mm/dd").
    r.registerTable(main, T(u"価格履歴マスタ", {
        Auto(u"ID"), F(u"物件No", L, 0, 0), F(u"属性", L, 0, 1), Txt(u"日付", 10), F(u"金額変更前", R, 0, 0),
        F(u"金額", R, 0, 0), Txt(u"単位", 10), F(u"HP掲載", B, 0, false), Txt(u"コメント")},
        {Primary(u"ID"), Index2(u"物件属性", u"物件No", u"属性")}));
    // The placement-import origin of a property: keltoNo "<origin agent>-<origin number>",
    // 登録日 the latest import, 更新日 empty after the first one ("yyyy/mm/dd").
    r.registerTable(main, T(u"客付ダウンロードマスタ",
                            {F(u"物件番号", L, 0, 0), Txt(u"keltoNo", 30), Txt(u"登録日", 10), Txt(u"更新日", 10)},
                            {Primary(u"物件番号"), Index(u"keltoNo")}));
    // When each deleted property was deleted ("yyyy/mm/dd hh:mm:ss").
    r.registerTable(main, T(u"物件削除履歴", {F(u"物件番号", L, 0, 0), Txt(u"削除日", 19)}, {Primary(u"物件番号")}));
}

} // namespace SystemSchema
