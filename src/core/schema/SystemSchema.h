#pragma once
// Every table and stored query of the system's databases, declared in the schema
// registry by area, one file each; a table is declared in exactly one of them.
// The start-up calls registerTables() once before the databases are prepared.

namespace ldb { class Database; class SchemaRegistry; }

namespace SystemSchema {

// The schema level of this program's databases, recorded in every file it prepares:
// raised by a release whose files an earlier program cannot use (a restore refuses a
// file of a higher level than its own).
inline constexpr int kSchemaLevel = 1;

// Declares every area's tables in the registry (and its schema level); a second call
// does nothing.
void registerTables(ldb::SchemaRegistry& r);

void registerCommonTables(ldb::SchemaRegistry& r);     // 共通定義マスタ, 履歴マスタ
void registerAgentTables(ldb::SchemaRegistry& r);      // 業者マスタ and its role queries
void registerPropertyTables(ldb::SchemaRegistry& r);   // T_取扱物件, T_不要物件 and their costs
void registerBuildingTables(ldb::SchemaRegistry& r);   // 棟マスタ, 棟物件
void registerCustomerTables(ldb::SchemaRegistry& r);   // 顧客マスタ, 顧客希望管理, 送信済みリスト
void registerScheduleTables(ldb::SchemaRegistry& r);   // スケジュールマスタ, ルールマスタ, アクションマスタ, 祝日マスタ
void registerStepMailTables(ldb::SchemaRegistry& r);   // step-mail tables and queries, ステップ認証マスタ
void registerMailTables(ldb::SchemaRegistry& r);       // mail database: メールフォルダ, accounts, message IDs
void registerPostalTables(ldb::SchemaRegistry& r);     // 郵便番号, 郵便番号_顧客
void registerFixedKeyTables(ldb::SchemaRegistry& r);   // 固定キーマスタ
void registerMatchingMailTables(ldb::SchemaRegistry& r); // 帯送信用雛型説明マスタ
void registerWebTables(ldb::SchemaRegistry& r);        // HP追加タグマスタ, HP出力履歴, お勧め一覧
void registerMailTemplateTables(ldb::SchemaRegistry& r); // 雛形署名マスタ
void registerExchangeTables(ldb::SchemaRegistry& r);   // レインズ上書きマスタ
void registerPrintWorkTables(ldb::SchemaRegistry& r);
void registerAnalysisTables(ldb::SchemaRegistry& r);   // TEMP A_物件 of the property analysis  // 一覧表マスタ, マッチング物件リスト, TEMP 抜取表
// The factory layouts of the list prints (share/system/ListPrintLayouts.txt) into an empty
// 一覧表初期マスタ; a new database also gets them as pattern 0 "デフォルト" of 一覧表マスタ.
void ensurePrintLayouts(ldb::Database& db, bool newDatabase);

} // namespace SystemSchema
