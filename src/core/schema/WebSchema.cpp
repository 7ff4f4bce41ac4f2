// HP追加タグマスタ: the office's extra HTML of the website pages, one text per page
// type (画面タイプ), area (会員タイプ: 0 public, 1 member; -1 on mobile rows), property
// kind (物件タイプ; -1 on mobile rows), position (配置位置: 0 top, 1 bottom) and
// モード (0 pages for computers, 1 mobile pages). 番号 is the largest 番号 + 1 when a
// row is made; 追加テキスト holds CR LF separated lines and may hold fixed keys.
#include <utility>

#include "platform/db/SchemaFields.h"
#include "core/schema/PropertySchema.h"
#include "core/schema/SystemSchema.h"
#include "platform/db/SchemaRegistry.h"
#include "platform/db/TableDef.h"

#include <utility>

namespace SystemSchema {

using namespace SchemaFields;

void registerWebTables(ldb::SchemaRegistry& r) {
    // The sample properties of the website design previews, with the columns of T_取扱物件;
    // shipped with the database and only read: 1 the public sample, 4 the member one; the
    // other members of the sample building: 2 public 商談中, 3 member-only 成約, 5 public
    // 部屋止. They get no 緯度経度マスタ rows: that table belongs to the live properties,
    // whose numbers start at 1, and the preview's map shows a fixed sample position.
    r.registerTable(ldb::SchemaRegistry::Main, T(u"PrevWork_物件", propertyFields(), {Primary({u"物件番号"})}));
    {
        QList<QVariantMap> rows;
        const struct {
            int no, option, status;
        } samples[] = {{1, 0, 0}, {2, 0, 1}, {3, 2, 2}, {4, 2, 0}, {5, 0, 3}};
        for (const auto& [no, option, status] : samples)
            rows.append({{QStringLiteral("物件番号"), no}, {QStringLiteral("種別"), 0}, {QStringLiteral("物件分類"), status},
                         {QStringLiteral("HP公開"), true}, {QStringLiteral("公開オプション"), option},
                         {QStringLiteral("物件名"), QStringLiteral("XXXXXXXX")}});
        r.registerSeedRows(ldb::SchemaRegistry::Main, QStringLiteral("PrevWork_物件"), rows);
    }
    r.registerTable(ldb::SchemaRegistry::Main,
                    T(u"HP追加タグマスタ", {F(u"番号", L, 0, 0), F(u"画面タイプ", I, 0, 0), F(u"会員タイプ", I, 0, 0),
                                            F(u"物件タイプ", I, 0, 0), F(u"配置位置", I, 0, 0), F(u"モード", I, 0, 0),
                                            Memo(u"追加テキスト")},
                      {Index(u"番号"), Index2(u"画面配置", u"画面タイプ", u"配置位置")}));
    // The search-condition groups of the website (main, not per data set): one block per
    // group on the pages of its kind (種別), in 表示順 order, shown while HP表示 is set; the
    // saved searches carry the group in 検索条件マスタ.グループ番号.
    r.registerTable(ldb::SchemaRegistry::Main,
                    T(u"検索条件グループマスタ", {F(u"グループ番号", L, 0, 0), F(u"グループ名", S, 255, ""),
                                               F(u"タイトル", S, 255, ""), F(u"表示名", S, 255, ""), F(u"説明", S, 255, ""),
                                               F(u"HP表示", B, 0, false), F(u"表示順", L, 0, 0), F(u"種別", I, 0, 0)},
                      {Primary(u"グループ番号")}));
    // The website's areas: one row per area, shown on the pages of a kind when its
    // column (HP表示 residential, HP表示J business, HP表示P parking) is set; the stations
    // of an area are the rows of エリア駅; 表示順 is the area's place in the list at its last save.
    r.registerTable(ldb::SchemaRegistry::Main,
                    T(u"エリアマスタ", {F(u"エリア番号", L, 0, 0), F(u"エリア名", S, 50, ""), F(u"HP表示", B, 0, true),
                                       F(u"HP表示J", B, 0, true), F(u"HP表示P", B, 0, true), F(u"表示順", I, 0, 0)},
                      {Primary(u"エリア番号")}));
    // The areas as the website basic settings window found them when it opened: a TEMP
    // table of the process's handle, from which its Cancel puts エリアマスタ back.
    r.registerTable(ldb::SchemaRegistry::Temp,
                    T(u"エリアマスタ控え_", {F(u"エリア番号", L, 0, 0), F(u"エリア名", S, 50, ""), F(u"HP表示", B, 0, true),
                                          F(u"HP表示J", B, 0, true), F(u"HP表示P", B, 0, true), F(u"表示順", I, 0, 0)}));
    // The items of the detail pages per kind (種別No 0 residential, 1 business, 2 parking):
    // comma-separated captions (表示項目名) and field keys (項目).
    r.registerTable(ldb::SchemaRegistry::Main,
                    T(u"詳細画面表示マスタ", {F(u"種別No", I, 0, 0), Memo(u"表示項目名"), Memo(u"項目")}, {Index(u"種別No")}));
    // The items of the list pages: one row per sub-kind (種別No 0 to 4, 特選No -1) and one
    // per featured category (種別No -1, 切替フラグ the kind, 特選No the category).
    r.registerTable(ldb::SchemaRegistry::Main,
                    T(u"駅別一覧表示マスタ", {F(u"種別No", I, 0, 0), F(u"特選No", L, 0, 0), F(u"切替フラグ", I, 0, 0),
                                             Memo(u"表示項目名"), Memo(u"項目")},
                      {Index(u"種別No")}));
    // A new database holds the list items of the five sub-kinds as the appearance editor
    // shows them for a sub-kind without a row (its defaults under the shipped settings:
    // station caption "駅", walk mode 0, property numbers), so that they are saved items
    // from the start; the site pages read them as they read the built-in defaults.
    {
        const QString resident = QStringLiteral("物件番号,駅,住所,バス/徒歩,タイプ,賃料/共益費,向き,間取/面積㎡,築年月,階／階建");
        const QString residentKeys = QStringLiteral("物件番号,駅名,住所1,バス/徒歩,タイプ,賃料/共益費,向き,間取/面積㎡,和暦築年月,階／階建");
        const QString business = QStringLiteral("物件番号,駅,住所,バス/徒歩,賃料/坪賃料,礼金/敷金,保証金/償却,面積㎡,階／階建");
        const QString businessKeys = QStringLiteral("物件番号,駅名,住所1,バス/徒歩,賃料/坪賃料,礼金/敷金,保証金/償却,面積㎡,階／階建");
        const QString parking = QStringLiteral("物件番号,駅,住所,区画,タイプ,バス/徒歩,賃料/管理費");
        const QString parkingKeys = QStringLiteral("物件番号,駅名,住所1,区画番号,タイプ,バス/徒歩,賃料/管理費");
        const struct {
            int id, kind;
            const QString &captions, &keys;
        } items[] = {{0, 0, resident, residentKeys}, {1, 0, resident, residentKeys}, {2, 1, business, businessKeys},
                     {3, 1, business, businessKeys}, {4, 2, parking, parkingKeys}};
        QList<QVariantMap> rows;
        for (const auto& item : items)
            rows.append({{QStringLiteral("種別No"), item.id}, {QStringLiteral("特選No"), -1}, {QStringLiteral("切替フラグ"), item.kind},
                         {QStringLiteral("表示項目名"), item.captions}, {QStringLiteral("項目"), item.keys}});
        r.registerSeedRows(ldb::SchemaRegistry::Main, QStringLiteral("駅別一覧表示マスタ"), rows);
    }
    // The website output history: one row per completed output run with its start time
    // (出力日, kept as "yyyy/mm/dd hh:mm:ss"); rows are only inserted and read through
    // MAX(出力日). ID numbers the rows.
    r.registerTable(ldb::SchemaRegistry::Main,
                    T(u"HP出力履歴", {Auto(u"ID"), F(u"出力日", D)}, {Primary(u"ID"), Index(u"出力日")}));
    // The recommended lists of the website: one row per list, by ID, with the name the
    // office gave it (セット名, not unique); the lists' own settings live in
    // system\SysExp<ID>.ini. Read in ID order (cHpExpert::SetsQuery).
    r.registerTable(ldb::SchemaRegistry::Main, T(u"お勧め一覧", {Auto(u"ID"), F(u"セット名", S, 255, "")}, {Primary(u"ID")}));

    // The sample buildings of the building page previews, with the columns of 棟マスタ and
    // 棟物件 (declared before this file); shipped with the database and only read. Building
    // 1 holds the sample properties of PrevWork_物件: public 1 (通常), 2 (商談中) and 5
    // (部屋止), member-only 4 (通常) and 3 (成約).
    const QString main = ldb::SchemaRegistry::Main;
    for (const auto& [live, sample] : {std::pair{u"棟マスタ", u"PrevWork_棟マスタ"}, std::pair{u"棟物件", u"PrevWork_棟物件"}}) {
        for (ldb::TableDef def : r.tables(main))
            if (def.name == QStringView(live)) {
                def.name = QString::fromUtf16(sample);
                for (ldb::IndexDef& index : def.indexes)
                    index.name = QStringLiteral("PrevWork_") + index.name;
                r.registerTable(main, def);
                break;
            }
    }
    r.registerSeedRows(main, QStringLiteral("PrevWork_棟マスタ"),
                       {{{QStringLiteral("棟番号"), 1}, {QStringLiteral("棟コード"), QStringLiteral("T0001")},
                         {QStringLiteral("棟物件名"), QStringLiteral("サンプルマンション")},
                         {QStringLiteral("棟物件名フリガナ"), QStringLiteral("ｻﾝﾌﾟﾙﾏﾝｼｮﾝ")}, {QStringLiteral("種別"), 0},
                         {QStringLiteral("タイプ"), QStringLiteral("MS")}, {QStringLiteral("沿線"), QStringLiteral("XXXX線")},
                         {QStringLiteral("駅名"), QStringLiteral("XXXX駅")}, {QStringLiteral("住所1"), QStringLiteral("XXXX市")},
                         {QStringLiteral("階建"), 5}, {QStringLiteral("HP公開"), true}}});
    QList<QVariantMap> links;
    for (int no : {1, 2, 3, 4, 5})
        links.append({{QStringLiteral("棟番号"), 1}, {QStringLiteral("物件番号"), no}});
    r.registerSeedRows(main, QStringLiteral("PrevWork_棟物件"), links);
}

} // namespace SystemSchema
