// The list print patterns and the work tables of lists and prints.
//   一覧表マスタ (main): the list print patterns. 区分 2 list patterns, 5 the guide
//     sheet's pattern; 印刷モード the paper (False Ａ４, True Ｂ４); 設定項目,
//     設定項目表示名, 設定項目幅 and 設定項目位置 are comma lists with one entry per
//     printed column.
//   一覧表初期マスタ (main): the factory layouts, the same columns, pattern 0 only; read only.
//   マッチング物件リスト (work database of each user): the properties the bulk matching
//     found for one customer and had not sent before.
//   抜取表 (TEMP): the rows a list print prints, with the columns of T_取扱物件 in
//     their order; one per process, so two users printing at once never mix rows.
//   tmpdbwk_ (TEMP): the columns of a list print's key table, made under the name
//     "tmpdbwk_" + user + time (its maker indexes the three keys once it is filled).
//   一括マッチングリスト, 抽出物件リスト, マッチング物件リスト (TEMP, the customer
//     matching list's run on the main database's handle): one row per listed customer
//     with its counts; one row per customer, property and reason (カテゴリ 0 a wish
//     match, 1 to 4 a notice) for the flyer sending, a view over the packed 抽出物件束
//     (tens of millions of rows for a large office); the properties counted for the
//     customer being processed. Per process, so two copies under one login never mix.
#include <QFile>

#include "core/schema/SystemSchema.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/db/SchemaFields.h"
#include "platform/db/SchemaRegistry.h"
#include "platform/os/AppEnv.h"

namespace SystemSchema {

using namespace SchemaFields;

void registerPrintWorkTables(ldb::SchemaRegistry& r) {
    const QVariant zero = 0;
    r.registerTable(ldb::SchemaRegistry::Main, T(u"一覧表マスタ", {
        Auto(u"ID"), F(u"区分", I, 0, zero), F(u"種別", I, 0, zero), F(u"印刷モード", B, 0, false), F(u"パターン", L, 0, zero),
        Txt(u"パターン名", 50), Memo(u"設定項目"), Memo(u"設定項目表示名"), Memo(u"設定項目幅"), Memo(u"設定項目位置")},
        {Primary(u"ID"), IndexN(u"区分パターン", {u"区分", u"種別", u"印刷モード", u"パターン"})}));
    r.registerTable(ldb::SchemaRegistry::Main, T(u"一覧表初期マスタ", {
        Auto(u"ID"), F(u"区分", I, 0, zero), F(u"種別", I, 0, zero), F(u"印刷モード", B, 0, false), F(u"パターン", L, 0, zero),
        Txt(u"パターン名", 50), Memo(u"設定項目"), Memo(u"設定項目表示名"), Memo(u"設定項目幅"), Memo(u"設定項目位置")},
        {Primary(u"ID"), IndexN(u"区分パターン", {u"区分", u"種別", u"印刷モード", u"パターン"})}));

    r.registerTable(ldb::SchemaRegistry::Work, T(u"マッチング物件リスト", {
        F(u"顧客番号", L, 0, zero), F(u"物件番号", L, 0, zero), F(u"物件分類", I, 0, zero), F(u"公開オプション", I, 0, zero),
        Txt(u"確認日", 10)},
        {Index2(u"顧客物件", u"顧客番号", u"物件番号")}));

    if (std::optional<ldb::TableDef> managed = r.definition(ldb::SchemaRegistry::Main, QStringLiteral("T_取扱物件"))) {
        ldb::TableDef extract = *managed;
        extract.name = QStringLiteral("抜取表");
        extract.indexes.clear();
        for (ldb::FieldDef& f : extract.fields)
            f.autoIncrement = false;
        r.registerTable(ldb::SchemaRegistry::Temp, extract);
    }

    {
        QList<ldb::FieldDef> list{F(u"顧客番号", L, 0, zero), Txt(u"顧客コード", 50), Txt(u"氏名", 50), Txt(u"氏名フリガナ", 50),
                                  Txt(u"会社_学校名", 100), Txt(u"部署名", 100)};
        for (const char16_t* n : {u"第1希望", u"第2希望", u"第3希望", u"第4希望", u"第5希望", u"第6希望", u"第7希望",
                                  u"第8希望", u"第9希望", u"第10希望", u"成約済未送信", u"部屋止未送信", u"商談中未送信", u"賃料変更未送信"})
            list << F(n, L, 0, zero);
        list << Txt(u"ランク", 50);
        for (const char16_t* n : {u"最終メール送信日", u"最終帯送信日", u"最終図面送信日", u"最終原紙送信日", u"最終間取送信日",
                                  u"最終写真送信日", u"最終地図送信日", u"最終FAX送信日"})
            list << Txt(n, 20);
        r.registerTable(ldb::SchemaRegistry::Temp, T(u"一括マッチングリスト", list, {Index(u"顧客番号")}));
    }
    // 抽出物件リスト is read through a view over 抽出物件束: one row per customer whose
    // 物件 is a JSON array of numbers 物件番号 * 16 + code (code 1 to 10 the wish
    // number, 11 to 14 the notice category + 10), widened to the rows where read.
    r.registerTable(ldb::SchemaRegistry::Temp, T(u"抽出物件束", {F(u"顧客番号", L, 0, zero), Memo(u"物件")},
                                                 {Index(u"顧客番号")}));
    r.registerView(ldb::SchemaRegistry::Temp, QStringLiteral("抽出物件リスト"),
                   QStringLiteral("SELECT b.\"顧客番号\" AS \"顧客番号\", (j.value - ((j.value % 16) + 16) % 16) / 16 AS \"物件番号\", "
                                  "CASE WHEN ((j.value % 16) + 16) % 16 <= 10 THEN ((j.value % 16) + 16) % 16 ELSE 0 END AS \"希望番号\", "
                                  "CASE WHEN ((j.value % 16) + 16) % 16 > 10 THEN ((j.value % 16) + 16) % 16 - 10 ELSE 0 END AS \"カテゴリ\" "
                                  "FROM temp.\"抽出物件束\" AS b, json_each(b.\"物件\") AS j"));
    if (std::optional<ldb::TableDef> work = r.definition(ldb::SchemaRegistry::Work, QStringLiteral("マッチング物件リスト")))
        r.registerTable(ldb::SchemaRegistry::Temp, *work);

    // The hand-off of the automatic flyer sending to its companion sender (main file).
    r.registerTable(ldb::SchemaRegistry::Main, T(u"選択送信リスト", {
        F(u"顧客番号", L, 0, zero), F(u"物件番号", L, 0, zero), F(u"希望番号", I, 0, zero), F(u"カテゴリ", I, 0, zero)},
        {Index(u"顧客番号")}));
    r.registerTable(ldb::SchemaRegistry::Temp,
                    T(u"tmpdbwk_", {F(u"物件ID", L, 0, zero), F(u"顧客ID", L, 0, zero), F(u"業者ID", L, 0, zero)}));
}

namespace {

bool isEmpty(ldb::Database& db, const QString& table) {
    ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT COUNT(*) AS n FROM ") + table, ldb::RecordsetKind::Snapshot);
    const bool empty = rs[u"n"].value().toLongLong() == 0;
    rs.close();
    return empty;
}

} // namespace

void ensurePrintLayouts(ldb::Database& db, bool newDatabase) {
    const bool factory = isEmpty(db, QStringLiteral("一覧表初期マスタ"));
    const bool defaults = newDatabase && isEmpty(db, QStringLiteral("一覧表マスタ"));
    if (!factory && !defaults)
        return;
    QFile file(AppEnv::sharePath(QStringLiteral("system/ListPrintLayouts.txt")));
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QString text = QString::fromUtf8(file.readAll());
    ldb::Transaction tx(db);
    for (const QString& line : text.split(u'\n')) {
        const QStringList f = line.trimmed().split(u'\t');
        if (line.startsWith(u'#') || f.size() != 7)
            continue;
        const QVariantList values{f[0].toInt(), f[1].toInt(), f[2] == u"1", 0, QStringLiteral("デフォルト"), f[3], f[4], f[5], f[6]};
        const QString insert = QStringLiteral(" (区分,種別,印刷モード,パターン,パターン名,設定項目,設定項目表示名,設定項目幅,設定項目位置) "
                                              "VALUES (?,?,?,?,?,?,?,?,?)");
        if (factory)
            db.execute(QStringLiteral("INSERT INTO 一覧表初期マスタ") + insert, values);
        if (defaults)
            db.execute(QStringLiteral("INSERT INTO 一覧表マスタ") + insert, values);
    }
    tx.commit();
}

} // namespace SystemSchema
