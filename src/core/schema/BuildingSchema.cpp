// Buildings: 棟マスタ holds one building (its shared columns are copied into the
// member properties), 棟物件 links a building to its member properties.
//   棟マスタワーク_ (TEMP): the member list of an open building window until the building
//     is saved, made under "棟マスタワーク_" + user + opening time; 選択フラグ 1 ticked,
//     削除フラグ 1 taken out of the list and not saved yet.
#include "platform/db/SchemaFields.h"
#include "core/schema/SystemSchema.h"
#include "platform/db/SchemaRegistry.h"

namespace SystemSchema {

using namespace SchemaFields;

void registerBuildingTables(ldb::SchemaRegistry& r) {
    const QString main = ldb::SchemaRegistry::Main;
    const QVariant zero = 0, none = -1;
    r.registerTable(main, T(u"棟マスタ", {
        F(u"棟番号", L), Txt(u"棟コード"), Txt(u"棟物件名"), Txt(u"棟物件名フリガナ"), F(u"種別", I, 0, zero), Txt(u"区分"),
        Txt(u"郵便番号"), Txt(u"住所1"), Txt(u"住所2"),
        Txt(u"沿線"), F(u"沿線表示番号", L, 0, none), F(u"沿線番号", L, 0, none), Txt(u"駅名"), F(u"駅表示番号", L, 0, none),
        F(u"駅番号", L, 0, none), F(u"バス", R), F(u"徒歩", R), F(u"距離", R, 0, zero),
        Txt(u"沿線2"), F(u"沿線表示番号2", L, 0, none), F(u"沿線番号2", L, 0, none), Txt(u"駅名2"),
        F(u"駅表示番号2", L, 0, none), F(u"駅番号2", L, 0, none), F(u"バス2", R), F(u"徒歩2", R), F(u"距離2", R, 0, none),
        Txt(u"沿線3"), F(u"沿線表示番号3", L, 0, none), F(u"沿線番号3", L, 0, none), Txt(u"駅名3"),
        F(u"駅表示番号3", L, 0, none), F(u"駅番号3", L, 0, none), F(u"バス3", R), F(u"徒歩3", R), F(u"距離3", R, 0, none),
        Txt(u"タイプ"), Txt(u"建物構造"), F(u"階建", L, 0, zero), Txt(u"和暦築年月", 6), Txt(u"西暦築年月", 7),
        F(u"総戸数", R, 0, zero), Txt(u"バス停種別"), Txt(u"バス停名"), Txt(u"バス停手段"), F(u"バス停時間", R),
        F(u"最寄施設距離", R, 0, zero), Txt(u"駐車場在否"), Txt(u"火災保険"), F(u"火災保険料", R, 0, zero), Txt(u"保険期間"),
        Txt(u"契約期間"), Txt(u"更新"), Txt(u"更新料"), Txt(u"小学校区"), Txt(u"中学校区"), F(u"小学校距離", R, 0, zero),
        F(u"中学校距離", R, 0, zero), F(u"保証会社利用", I, 0, zero), Txt(u"保証会社名"), Txt(u"保証会社利用料"),
        Txt(u"取引態様"), Memo(u"Webコメント"), Memo(u"Webコメント2"), Memo(u"備考"), Memo(u"メモ"), F(u"HP公開", B, 0, false),
        F(u"写真1", B, 0, false), F(u"写真2", B, 0, false), F(u"写真3", B, 0, false), F(u"写真4", B, 0, false),
        F(u"写真5", B, 0, false), Txt(u"登録日", 19), Txt(u"更新日時", 19), F(u"棟情報更新", L, 0, zero)},
        {Primary({u"棟番号"})}));
    r.registerTable(main, T(u"棟物件", {F(u"棟番号", L, 0, zero), F(u"物件番号", L, 0, zero)},
                            {Index(u"棟番号"), Index(u"物件番号")}));
    r.registerTable(ldb::SchemaRegistry::Temp,
                    T(u"棟マスタワーク_", {F(u"物件No", L), F(u"選択フラグ", I, 0, zero), F(u"削除フラグ", I, 0, zero)}));
}

} // namespace SystemSchema
