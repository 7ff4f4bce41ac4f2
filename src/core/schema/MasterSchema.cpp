#include "core/schema/MasterSchema.h"

#include "platform/db/SchemaRegistry.h"
#include "platform/db/SchemaFields.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"

namespace MasterSchema {

using namespace SchemaFields;

QStringList subKindNames() {
    return {QStringLiteral("シングル"), QStringLiteral("ファミリー"), QStringLiteral("店舗"), QStringLiteral("事務所")};
}

QList<SeedList> seedLists() {
    return {
        // Residential room types: the codes the type names and the default structures know.
        {6, {QStringLiteral("MS"), QStringLiteral("AP"), QStringLiteral("ハイツ"), QStringLiteral("TH"), QStringLiteral("Town"),
             QStringLiteral("戸建"), QStringLiteral("その他")}},
        // Business room types: the kinds the REINS import stores.
        {17, {QStringLiteral("店舗"), QStringLiteral("事務所"), QStringLiteral("店・事"), QStringLiteral("店舗(一部)"),
              QStringLiteral("店舗(戸建)"), QStringLiteral("ビル"), QStringLiteral("マンション"), QStringLiteral("戸建"),
              QStringLiteral("倉庫"), QStringLiteral("工場"), QStringLiteral("その他")}},
        // Building structures: the names the REINS import and the type defaults write.
        {7, {QStringLiteral("木造"), QStringLiteral("ブロック造"), QStringLiteral("鉄骨造"), QStringLiteral("重量鉄骨造"),
             QStringLiteral("鉄筋ｺﾝｸﾘｰﾄ造"), QStringLiteral("鉄骨鉄筋ｺﾝｸﾘｰﾄ造"), QStringLiteral("ﾌﾟﾚｷｬｽﾄｺﾝｸﾘｰﾄ造"),
             QStringLiteral("鉄骨ﾌﾟﾚｷｬｽﾄｺﾝｸﾘｰﾄ造"), QStringLiteral("気泡ｺﾝｸﾘｰﾄ造"), QStringLiteral("その他")}},
    };
}

void ensureSeedRows(ldb::Database& db) {
    auto count = [&db](const QString& sql, int value) {
        ldb::Recordset rs = db.openRecordset(sql, ldb::RecordsetKind::Snapshot, 0, {value});
        const long n = rs.field(0).toLong();
        rs.close();
        return n;
    };
    // Read first; the write lock only when something is missing.
    QList<QVariantList> subKinds;
    const QStringList names = subKindNames();
    for (int id = 0; id < names.size(); ++id)
        if (count(QStringLiteral("SELECT COUNT(*) FROM 種目マスタ WHERE ID=?"), id) == 0)
            subKinds.append(QVariantList{id, names[id]});
    QList<QVariantList> entries;
    for (const SeedList& list : seedLists())
        if (count(QStringLiteral("SELECT COUNT(*) FROM ランクマスタ WHERE 切替フラグ=?"), list.list) == 0)
            for (int i = 0; i < list.names.size(); ++i)
                entries.append(QVariantList{list.list, i + 1, list.names[i], i + 1});
    if (subKinds.isEmpty() && entries.isEmpty())
        return;
    ldb::Transaction tx(db);
    for (const QVariantList& row : subKinds)
        db.execute(QStringLiteral("INSERT INTO 種目マスタ (ID, 名称) VALUES (?, ?)"), row);
    for (const QVariantList& row : entries)
        db.execute(QStringLiteral("INSERT INTO ランクマスタ (切替フラグ, 番号, ランク名称, 表示順位) VALUES (?, ?, ?, ?)"), row);
    tx.commit();
}

void registerTables(ldb::SchemaRegistry& r) {
    const QString main = ldb::SchemaRegistry::Main;

    // Railway lines and stations.
    r.registerTable(main, T(u"沿線マスタ", {
        F(u"沿線番号", L, 0, 0), F(u"沿線名", S, 50, ""), F(u"表示名", S, 50, ""), F(u"レインズ沿線番号", S, 10, ""),
        F(u"表示順位", L, 0, 0), F(u"オートNo", I, 0, 1), F(u"HP表示", B, 0, true)},
        {Primary(u"沿線番号"), Index(u"表示順位")}));
    r.registerTable(main, T(u"駅名マスタ", {
        F(u"沿線番号", L, 0, 0), F(u"駅番号", L, 0, 0), F(u"駅名", S, 50, ""), F(u"表示名", S, 50, ""),
        F(u"レインズ駅番号", S, 10, ""), F(u"HP表示", B, 0, true), F(u"表示順位", L, 0, 0), F(u"HP表示J", B, 0, true),
        F(u"HP表示P", B, 0, true), F(u"動的表示", B, 0, false), F(u"動的表示J", B, 0, false),
        F(u"動的表示P", B, 0, false)},
        {Index2(u"沿線駅", u"沿線番号", u"駅番号"), Index(u"表示順位")}));
    // Website areas and the stations they cover.
    r.registerTable(main, T(u"エリア駅", {F(u"エリア番号", L, 0, 0), F(u"沿線番号", L, 0, 0), F(u"駅番号", L, 0, 0)},
                            {Index(u"エリア番号"), Index2(u"沿線駅", u"沿線番号", u"駅番号")}));
    // Saved searches of each data set: property searches (物件モード true) and customer
    // searches share the table, each kind numbered on its own; 検索SQL is the condition text.
    r.registerTable(main, T(u"検索条件マスタ", {
        F(u"番号", L, 0, 0), Memo(u"検索SQL"), F(u"物件モード", B, 0, false)}, {Primary({u"番号", u"物件モード"})}), true);
    // The saved search's title, shown where a mail sorting rule refers to it.
    r.registerTable(main, T(u"検索条件マスタ", {F(u"タイトル", S, 255, "")}), true);
    // The list position, kind and type code of a saved search, and its website page: the
    // page name (表示名, the title's first 50 characters) and file ("search<i>"), whether it
    // may be published (ページ公開) and is shown (HP表示), its group and page texts. The base
    // table also serves the website.
    r.registerTable(main, T(u"検索条件マスタ", {
        F(u"物件種別", I, 0, -1), F(u"並び順", I, 0, 0), F(u"表示名", S, 50, ""), F(u"ファイル名", S, 255, ""),
        F(u"ページ公開", B, 0, false), F(u"HP表示", B, 0, false), F(u"物件種目コード", S, 255, ""),
        F(u"グループ番号", L, 0, 0), F(u"Title", S, 255, ""), Memo(u"Description"), F(u"Keywords", S, 255, "")}), true);
    // The property classes a website page lists: 1 通常, 2 商談中, 4 成約, summed (Null as 0).
    r.registerTable(main, T(u"検索条件マスタ", {F(u"分類", I, 0)}), true);
    // The line and station references, codes and kind of deleted properties (one row
    // per property, 削除日 "yyyy/mm/dd"), read by the website output.
    r.registerTable(main, T(u"削除履歴マスタ", {
        F(u"物件番号", L, 0, 0), F(u"沿線番号", L, 0, -1), F(u"沿線番号2", L, 0, -1), F(u"沿線番号3", L, 0, -1),
        F(u"駅番号", L, 0, -1), F(u"駅番号2", L, 0, -1), F(u"駅番号3", L, 0, -1), F(u"駅名", S, 255, ""),
        F(u"駅名2", S, 255, ""), F(u"駅名3", S, 255, ""),
        F(u"種目コード", S, 2, QStringLiteral("00")), F(u"特選コード", S, 200, QString(200, QLatin1Char('0'))),
        F(u"種別", I, 0, 0), F(u"削除日", S, 10, "")}, {Primary(u"物件番号")}));

    // Sub-kinds, specials and features of the property kinds.
    r.registerTable(main, T(u"種目マスタ", {F(u"ID", L, 0, 0), F(u"名称", S, 50, "")}, {Primary(u"ID")}));
    // The specials and features of each kind: ID is the row key the database gives (the
    // environment window writes the rows by it); 特選No / 特色No is the entry's position
    // in the 200-character code strings. A file of an earlier build gets the key when it
    // is brought up to date, its rows numbered in table order.
    r.registerTable(main, T(u"特選マスタ", {
        Auto(u"ID"), F(u"切替フラグ", I, 0, 0), F(u"特選No", L, 0, 0), F(u"特選名称", S, 50, ""),
        F(u"ファイル名", S, 255, ""), F(u"HP表示", B, 0, false), F(u"表示順番", L, 0, 0)},
        {Primary(u"ID"), Index2(u"切替特選", u"切替フラグ", u"特選No")}));
    r.registerTable(main, T(u"特色マスタ", {
        Auto(u"ID"), F(u"種別番号", I, 0, 0), F(u"特色No", L, 0, 0), F(u"特色名称", S, 50, ""),
        F(u"チラシ表示", B, 0, false), F(u"表示順番", L, 0, 0)},
        {Primary(u"ID"), Index2(u"種別特色", u"種別番号", u"特色No")}));

    // Contact statuses of customers: 状況No is the status's position in a customer's
    // 200-character 接客状況コード; the check lists show them in 表示順番 order.
    r.registerTable(main, T(u"接客状況マスタ", {
        F(u"状況No", L, 0, 0), F(u"状況名称", S, 255, ""), F(u"表示順番", L, 0, 0)}, {Primary(u"状況No")}));

    // Selection lists: the customer lists (1 to 5, 15, 18 to 20) live in the per-store
    // copies, the others in the base table. A number is unique within its list.
    r.registerTable(main, T(u"ランクマスタ", {
        F(u"切替フラグ", I, 0, 0), F(u"番号", L, 0, 0), F(u"ランク名称", S, 255, ""), F(u"表示順位", L, 0, 0)},
        {Index(u"切替フラグ"),
         ldb::IndexDef{QStringLiteral("切替番号"), {QStringLiteral("切替フラグ"), QStringLiteral("番号")}, true, false}}),
        true);
    // The shipped directions (list 8). Only the base table: a data set's table starts
    // empty and receives a whole set's lists when customers move into it.
    {
        QList<QVariantMap> rows;
        const char16_t* directions[] = {u"北", u"北東", u"東", u"南東", u"南", u"南西", u"西", u"北西"};
        for (int i = 0; i < 8; ++i)
            rows.append({{QStringLiteral("切替フラグ"), 8}, {QStringLiteral("番号"), i + 1},
                         {QStringLiteral("ランク名称"), QString::fromUtf16(directions[i])}, {QStringLiteral("表示順位"), i + 1}});
        r.registerSeedRows(main, QStringLiteral("ランクマスタ"), rows, ldb::SchemaRegistry::SeedCopies::BaseOnly);
    }
    r.registerTable(main, T(u"評価条件マスタ", {
        Auto(u"評価ID"), F(u"評価タイプ", I, 0, 0), F(u"物件種別", I, 0, 0), F(u"評価カテゴリ", L, 0, 0),
        F(u"評価名称", S, 255, ""), F(u"評価点", R, 0, 0), F(u"評価対象", B, 0, false),
        F(u"番号", L, 0, 0), F(u"優先順位", L, 0, 0), F(u"評価条件", S, 255, ""), F(u"評価範囲", B, 0, false)},
        {Primary(u"評価ID"), Index(u"評価カテゴリ"),
         IndexDef{QStringLiteral("タイプカテゴリ種別"),
                  {QStringLiteral("評価タイプ"), QStringLiteral("評価カテゴリ"), QStringLiteral("物件種別")}, false, false},
         IndexDef{QStringLiteral("タイプカテゴリ名称"),
                  {QStringLiteral("評価タイプ"), QStringLiteral("評価カテゴリ"), QStringLiteral("評価名称")}, false, false}}));
    r.registerTable(main, T(u"B_間取マスタ", {F(u"間取番号", L, 0, 0), F(u"間取", S, 20, ""), F(u"表示順", L, 0, 0)},
                            {Primary(u"間取番号")}));
    // The shipped floor-plan types. A type's number is part of every stored layout
    // code ((rooms - 1) * 100 + number): once properties hold codes it never changes.
    {
        QList<QVariantMap> rows;
        const char* types[] = {"R", "K", "SK", "DK", "LK", "SDK", "SLK", "LDK", "SLDK"};
        for (int i = 0; i < 9; ++i)
            rows.append({{QStringLiteral("間取番号"), i}, {QStringLiteral("間取"), QString::fromLatin1(types[i])},
                         {QStringLiteral("表示順"), i}});
        r.registerSeedRows(main, QStringLiteral("B_間取マスタ"), rows);
    }

    // Pictures and map positions of properties.
    // 画像マスタ: one row per registered picture, keyed by (物件番号, 種類, 表示順) by the
    // code that writes it (the index does not refuse a second row); 公開 and 画像公開
    // hold 1 or 0.
    r.registerTable(main, T(u"画像マスタ", {
        Auto(u"ID"), F(u"物件番号", L, 0, 0), F(u"種類", I, 0, 0), F(u"表示順", L, 0, 0), F(u"公開", L, 0, 0),
        F(u"画像公開", L, 0, 0), Memo(u"コメント"), Txt(u"簡易コメント")},
        {Primary(u"ID"), IndexDef{QStringLiteral("物件種類表示順"), {QStringLiteral("物件番号"), QStringLiteral("種類"),
                                                               QStringLiteral("表示順")}, false, false}}));
    // The map points: a property's publish point (物件ID the property number) or a
    // local-information point (物件ID 0) with its name, comment and 分類ID, the category
    // (list 10 of ランクマスタ; 0 for none). ID names the point's picture Html\9\<ID>.jpg.
    r.registerTable(main, T(u"緯度経度マスタ", {Auto(u"ID"), F(u"物件ID", L, 0, 0), F(u"分類ID", L, 0, 0), Txt(u"名称"),
                                          F(u"緯度", R), F(u"経度", R), Txt(u"コメント"), F(u"会員公開", B, 0, false),
                                          F(u"GoogleMap公開", B, 0, false)},
                            {Primary(u"ID"), Index(u"物件ID")}));

    // The deletion history of buildings.
    r.registerTable(main, T(u"棟削除履歴", {F(u"棟番号", L, 0, 0), F(u"削除日", S, 19, "")}, {Primary(u"棟番号")}));

    // Print patterns of the property sheet, per kind (種別 0 居住用, 1 事業用, 2 駐車場).
    // マスタ: a built-in row (never written by the program); 既定: the kind's default
    // among the built-in rows and among the user rows. 設定項目 holds the big items,
    // "||" and the small items, each list joined by "|"; 設定項目表示名 "||" and the
    // small items' display names. 表示位置 0: the items on the right; 項目分割 1 to 3.
    r.registerTable(main, T(u"図面マスタ", {
        Auto(u"パターン"), F(u"種別", I, 0, 0), F(u"パターン名", S, 255, ""), F(u"既定", B, 0, false),
        F(u"マスタ", B, 0, false), F(u"表示位置", I, 0, 0), F(u"項目分割", I, 0, 1), Memo(u"設定項目"),
        Memo(u"設定項目表示名")},
        {Primary(u"パターン"), Index(u"種別")}));
    {
        // The built-in default of each kind: the big items, and the small items each
        // with the caption of its name cell.
        struct Item {
            const char16_t* name;
            const char16_t* caption;
        };
        const struct {
            int kind;
            const char16_t* big;
            QList<Item> small;
        } patterns[] = {
            {0, u"賃料(万円)|間取(面積㎡)",
             {{u"物件名", u"物件名"}, {u"沿線･駅名", u"交通"}, {u"所在地", u"所在地"}, {u"共益費", u"共益費"},
              {u"敷金/礼金/保証金/敷引", u"一時金"}, {u"階建/階/向き/建物構造/和暦築年月", u"建物"},
              {u"引渡時期/引渡年月", u"入居時期"}, {u"駐車場料金(駐車場在否)", u"駐車場"}, {u"契約タイプ", u"契約"},
              {u"更新料金", u"更新料"}, {u"火災保険", u"火災保険"}, {u"種目名", u"種目"}}},
            {1, u"賃料(万円)/坪賃料(円)|面積㎡",
             {{u"物件名", u"物件名"}, {u"沿線･駅名", u"交通"}, {u"所在地", u"所在地"}, {u"管理費", u"管理費"},
              {u"敷金/礼金/保証金/償却", u"一時金"}, {u"階建/階/向き/建物構造/和暦築年月", u"建物"},
              {u"引渡時期/引渡年月", u"入居時期"}, {u"契約タイプ", u"契約"}, {u"更新料金", u"更新料"},
              {u"種目名", u"種目"}}},
            {2, u"賃料(万円)|区画番号",
             {{u"物件名", u"物件名"}, {u"沿線･駅名", u"交通"}, {u"所在地", u"所在地"}, {u"管理費", u"管理費"},
              {u"敷金/礼金/保証金/敷引", u"一時金"}, {u"階建/階/階迄/構造", u"建物"}, {u"車長", u"車長"},
              {u"車幅", u"車幅"}, {u"車高", u"車高"}, {u"重量", u"重量"}, {u"車両制限", u"車両制限"}}},
        };
        QList<QVariantMap> rows;
        for (const auto& p : patterns) {
            QStringList names, captions;
            for (const Item& i : p.small) {
                names << QString::fromUtf16(i.name);
                captions << QString::fromUtf16(i.caption);
            }
            rows.append({{QStringLiteral("種別"), p.kind}, {QStringLiteral("パターン名"), QStringLiteral("標準")},
                         {QStringLiteral("既定"), -1}, {QStringLiteral("マスタ"), -1}, {QStringLiteral("表示位置"), 0},
                         {QStringLiteral("項目分割"), 1},
                         {QStringLiteral("設定項目"), QString::fromUtf16(p.big) + QStringLiteral("||") + names.join(u'|')},
                         {QStringLiteral("設定項目表示名"), QStringLiteral("||") + captions.join(u'|')}});
        }
        r.registerSeedRows(main, QStringLiteral("図面マスタ"), rows);
    }
}

} // namespace MasterSchema
