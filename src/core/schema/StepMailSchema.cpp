// Step mail: customers on a scenario, planned and sent steps, scenarios, steps,
// drafts and their categories, the rules that start scenarios, the stored queries
// over them, and the delivery binding (ステップ認証マスタ: one row, no key).
#include "platform/db/SchemaFields.h"
#include "core/schema/SystemSchema.h"
#include "platform/db/SchemaRegistry.h"

namespace SystemSchema {

using namespace SchemaFields;

void registerStepMailTables(ldb::SchemaRegistry& r) {
    const QString main = ldb::SchemaRegistry::Main;
    r.registerTable(main, T(u"配信顧客リスト", {
        Auto(u"顧客リストID"), F(u"顧客番号", L, 0, 0), F(u"シナリオID", L, 0, 0), F(u"登録日時", D), F(u"開始日時", D),
        F(u"登録フラグ", I, 0, 0), F(u"ルールNo", L, 0, 0), F(u"配信フラグ", I, 0, 0), F(u"削除フラグ", B, 0, false),
        F(u"メモ", S, 255, ""), F(u"分割番号", L, 0, 0), F(u"更新日時", D), F(u"更新者", S, 255, "")},
        {Index(u"顧客番号"), Index(u"シナリオID"), Index2(u"顧客番号分割番号", u"顧客番号", u"分割番号")}));
    r.registerTable(main, T(u"配信予定リスト", {
        Auto(u"リストID"), F(u"顧客リストID", L, 0, 0), F(u"シリアルNo", L, 0, 0), F(u"ステップNo", L, 0, 0),
        F(u"送信日時", D), F(u"送信済フラグ", B, 0, false), F(u"分割番号", L, 0, 0), F(u"更新日時", D),
        F(u"更新者", S, 255, "")},
        {Index(u"顧客リストID"), Index2(u"顧客リストIDシリアルNo", u"顧客リストID", u"シリアルNo"), Index(u"送信日時")}));
    r.registerTable(main, T(u"配信履歴リスト", {
        Auto(u"リストID"), F(u"顧客リストID", L, 0, 0), F(u"シリアルNo", L, 0, 0), F(u"ステップID", L, 0, 0),
        F(u"ステップNo", L, 0, 0), F(u"送信日時", D), F(u"送信済フラグ", B, 0, true), F(u"PCGUID", S, 255, ""),
        F(u"携帯GUID", S, 255, ""), F(u"分割番号", L, 0, 0), F(u"更新日時", D), F(u"更新者", S, 255, "")},
        {Index(u"顧客リストID"), Index2(u"顧客リストIDシリアルNo", u"顧客リストID", u"シリアルNo"), Index(u"ステップID")}));
    r.registerTable(main, T(u"シナリオマスタ", {
        Auto(u"シナリオID"), F(u"シナリオ名", S, 50, ""), F(u"区分ID", L, 0, 0), F(u"配信対象", I, 0, 0),
        F(u"アカウントNo", L, 0, 0), F(u"配信フラグ", B, 0, false), F(u"重複登録", B, 0, false), F(u"表示順", L, 0, 0),
        F(u"メモ", M, 0, ""), F(u"対象SQL", M, 0, ""), F(u"自動登録", L, 0, 0), F(u"登録アクション", L, 0, 0),
        F(u"終了条件", L, 0, 0), F(u"終了アクション", L, 0, 0), F(u"移行シナリオID", L, 0, 0), F(u"削除フラグ", B, 0, false),
        F(u"分割番号", L, 0, 0), F(u"更新日時", D), F(u"更新者", S, 255, "")}));
    r.registerTable(main, T(u"ステップマスタ", {
        Auto(u"ステップID"), F(u"シナリオID", L, 0, 0), F(u"ステップNo", L, 0, 0), F(u"ステップ名", S, 255, ""),
        F(u"間隔", I, 0, 0), F(u"間隔単位", I, 0, 0), F(u"配信時間", I, 0, 0), F(u"PC原稿ID", L, 0, 0),
        F(u"携帯原稿ID", L, 0, 0), F(u"PC原稿配信可", B, 0, false), F(u"携帯原稿配信可", B, 0, false),
        F(u"ループフラグ", B, 0, false), F(u"ループステップNo", L, 0, 0), F(u"最大ループ回数", L, 0, 0),
        F(u"配信フラグ", B, 0, false), F(u"削除フラグ", B, 0, false), F(u"更新日時", D), F(u"更新者", S, 255, "")},
        // The document list counts the steps of each document (PC and mobile apart); the
        // delivery pass finds the step of each planned row by scenario and step number.
        {Index(u"シナリオID"), Index(u"PC原稿ID"), Index(u"携帯原稿ID"),
         Index2(u"シナリオIDステップNo", u"シナリオID", u"ステップNo")}));
    r.registerTable(main, T(u"ステップ原稿マスタ", {
        Auto(u"原稿ID"), F(u"タイトル", S, 50, ""), F(u"区分ID", L, 0, 0), F(u"メール対象", I, 0, 0),
        F(u"メール形式", I, 0, 0), F(u"件名テキスト", S, 255, ""), F(u"本文テキスト", M), F(u"表示順", L, 0, 0),
        F(u"分割番号", L, 0, 0), F(u"更新日時", D), F(u"更新者", S, 255, "")}));
    r.registerTable(main, T(u"ステップメール区分マスタ", {
        Auto(u"区分ID"), F(u"区分名", S, 255, ""), F(u"表示順", L, 0, 0), F(u"分類", I, 0, 0), F(u"分割番号", L, 0, 0),
        F(u"更新日時", D), F(u"更新者", S, 255, "")}));
    // Test sends asked for by the scenario list; the delivery program sends and removes them.
    r.registerTable(main, T(u"ステップ送信テスト", {
        Auto(u"テストID"), F(u"シナリオID", L, 0, 0), F(u"ステップNo", L, 0, 0), F(u"テスト日時", D),
        F(u"分割番号", L, 0, 0), F(u"更新日時", D), F(u"更新者", S, 255, "")}));
    // The delivery's hand-overs of planned rows to the SMTP server, per side (面 0 PC,
    // 1 mobile): 状態 1 handed (written before the end of DATA), 2 taken by the server
    // (with its stored GOID). Removed with the planned row when the send is recorded.
    r.registerTable(main, T(u"配信受渡記録", {
        Auto(u"受渡ID"), F(u"予定ID", L, 0, 0), F(u"面", I, 0, 0), F(u"状態", I, 0, 0), F(u"GOID", S, 255, ""),
        F(u"日時", D)}, {Index(u"予定ID")}));
    r.registerTable(main, T(u"ルールシナリオ", {Auto(u"ルールシナリオID"), Key(u"ルールNo"), F(u"シナリオID", L, 0, 0),
                                                F(u"開始時期", I, 0, 0), F(u"分割番号", L, 0, 0), F(u"更新日時", D),
                                                F(u"更新者", S, 255, "")}, {Index(u"ルールNo")}));

    const QString sendCols = QStringLiteral(
        "c.顧客リストID AS 顧客リストID, c.顧客番号 AS 顧客番号, c.シナリオID AS シナリオID, c.開始日時 AS 開始日時, "
        "c.分割番号 AS 分割番号, c.配信フラグ AS 顧客配信フラグ, c.削除フラグ AS 顧客削除フラグ, s.リストID AS リストID, "
        "s.シリアルNo AS シリアルNo, s.ステップNo AS ステップNo, s.送信日時 AS 送信日時, s.送信済フラグ AS 送信済フラグ");
    r.registerView(main, QStringLiteral("Q_配信顧客予定"),
                   QStringLiteral("SELECT ") + sendCols
                       + QStringLiteral(" FROM 配信予定リスト s INNER JOIN 配信顧客リスト c ON c.顧客リストID=s.顧客リストID"));
    r.registerView(main, QStringLiteral("Q_配信顧客履歴"),
                   QStringLiteral("SELECT ") + sendCols
                       + QStringLiteral(", s.ステップID AS ステップID, s.PCGUID AS PCGUID, s.携帯GUID AS 携帯GUID "
                                        "FROM 配信履歴リスト s INNER JOIN 配信顧客リスト c ON c.顧客リストID=s.顧客リストID"));
    r.registerView(main, QStringLiteral("Q_シナリオステップ"), QStringLiteral(
        "SELECT n.シナリオID AS シナリオID, n.シナリオ名 AS シナリオ名, n.配信対象 AS 配信対象, n.アカウントNo AS アカウントNo, "
        "n.配信フラグ AS シナリオ配信フラグ, n.削除フラグ AS シナリオ削除フラグ, t.ステップID AS ステップID, "
        "t.ステップNo AS ステップNo, t.ステップ名 AS ステップ名, t.PC原稿ID AS PC原稿ID, t.携帯原稿ID AS 携帯原稿ID, "
        "t.削除フラグ AS ステップ削除フラグ, p.タイトル AS PCタイトル, m.タイトル AS 携帯タイトル "
        "FROM ((ステップマスタ t INNER JOIN シナリオマスタ n ON n.シナリオID=t.シナリオID) "
        "LEFT JOIN ステップ原稿マスタ p ON p.原稿ID=t.PC原稿ID) LEFT JOIN ステップ原稿マスタ m ON m.原稿ID=t.携帯原稿ID"));
    r.registerView(main, QStringLiteral("Q_ステップ"), QStringLiteral(
        "SELECT t.ステップID AS ステップID, t.シナリオID AS シナリオID, t.ステップNo AS ステップNo, t.ステップ名 AS ステップ名, "
        "t.間隔 AS 間隔, t.間隔単位 AS 間隔単位, t.配信時間 AS 配信時間, t.PC原稿ID AS PC原稿ID, t.携帯原稿ID AS 携帯原稿ID, "
        "p.タイトル AS PCタイトル, m.タイトル AS 携帯タイトル, (t.PC原稿ID<>0) AS PC原稿配信可, (t.携帯原稿ID<>0) AS 携帯原稿配信可, "
        "t.配信フラグ AS ステップ配信フラグ, t.削除フラグ AS ステップ削除フラグ "
        "FROM (ステップマスタ t LEFT JOIN ステップ原稿マスタ p ON p.原稿ID=t.PC原稿ID) "
        "LEFT JOIN ステップ原稿マスタ m ON m.原稿ID=t.携帯原稿ID"));
    r.registerView(main, QStringLiteral("Q_原稿"), QStringLiteral(
        "SELECT d.原稿ID AS 原稿ID, d.タイトル AS タイトル, d.区分ID AS 区分ID, k.区分名 AS 区分名, d.メール対象 AS メール対象, "
        "d.メール形式 AS メール形式, d.件名テキスト AS 件名テキスト, d.本文テキスト AS 本文テキスト, d.表示順 AS 原稿表示順, "
        "d.分割番号 AS 分割番号 FROM ステップ原稿マスタ d LEFT JOIN ステップメール区分マスタ k ON k.区分ID=d.区分ID"));
    r.registerView(main, QStringLiteral("Q_シナリオ"), QStringLiteral(
        "SELECT n.シナリオID AS シナリオID, n.シナリオ名 AS シナリオ名, n.区分ID AS 区分ID, k.区分名 AS 区分名, "
        "k.表示順 AS 区分表示順, n.配信対象 AS 配信対象, n.アカウントNo AS アカウントNo, n.重複登録 AS 重複登録, "
        "n.メモ AS シナリオメモ, n.配信フラグ AS シナリオ配信フラグ, n.削除フラグ AS シナリオ削除フラグ, "
        "n.表示順 AS シナリオ表示順, n.分割番号 AS 分割番号 "
        "FROM シナリオマスタ n LEFT JOIN ステップメール区分マスタ k ON k.区分ID=n.区分ID"));
    // One row per scenario, 0 without a live step: readers inner-join it, and a
    // scenario whose steps are all gone must stay in their lists.
    r.registerView(main, QStringLiteral("Q_配信ステップ数"), QStringLiteral(
        "SELECT n.シナリオID AS シナリオID, COUNT(t.ステップID) AS カウント FROM シナリオマスタ n "
        "LEFT JOIN ステップマスタ t ON t.シナリオID=n.シナリオID AND t.削除フラグ=0 GROUP BY n.シナリオID"));
    r.registerView(main, QStringLiteral("Q_シナリオ連動数"), QStringLiteral(
        "SELECT シナリオID, COUNT(*) AS 連動数 FROM ルールシナリオ GROUP BY シナリオID"));
    // The first and last send time of a registration over its planned and sent rows. Each
    // is the 送信日時 column of the row holding the MIN / MAX (SQLite takes a bare column
    // from that row), so the view's columns keep the date type an aggregate would lose.
    const QString sends = QStringLiteral(
        "(SELECT 顧客リストID, 送信日時 FROM 配信予定リスト UNION ALL SELECT 顧客リストID, 送信日時 FROM 配信履歴リスト)");
    r.registerView(main, QStringLiteral("Q_配信期間"),
                   QStringLiteral("SELECT f.顧客リストID AS 顧客リストID, f.送信日時 AS 配信開始日時, l.送信日時 AS 配信終了日時 "
                                  "FROM (SELECT 顧客リストID, 送信日時, MIN(送信日時) AS k FROM ")
                       + sends
                       + QStringLiteral(" GROUP BY 顧客リストID) f INNER JOIN (SELECT 顧客リストID, 送信日時, MAX(送信日時) AS k FROM ")
                       + sends + QStringLiteral(" GROUP BY 顧客リストID) l ON l.顧客リストID=f.顧客リストID"));
    r.registerView(main, QStringLiteral("Q_配信予定数"), QStringLiteral(
        "SELECT 顧客リストID, COUNT(*) AS カウント FROM 配信予定リスト GROUP BY 顧客リストID"));
    r.registerView(main, QStringLiteral("Q_配信履歴数"), QStringLiteral(
        "SELECT 顧客リストID, COUNT(*) AS カウント FROM 配信履歴リスト GROUP BY 顧客リストID"));
    r.registerView(main, QStringLiteral("Q_配信顧客数"), QStringLiteral(
        "SELECT シナリオID, 配信フラグ, 削除フラグ, COUNT(*) AS カウント FROM 配信顧客リスト "
        "GROUP BY シナリオID, 配信フラグ, 削除フラグ"));

    r.registerTable(ldb::SchemaRegistry::Main, T(u"ステップ認証マスタ", {
        Txt(u"認証ユーザー"), Txt(u"認証コード"), F(u"認証タイプ", L, 0, -1), F(u"更新日時", D), Txt(u"更新者")}));
}

} // namespace SystemSchema
