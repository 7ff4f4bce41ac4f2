#pragma once
// The system's own tables, declared in the schema registry when it is first used:
// properties, customers and their wishes, sent lists, buildings, mail folders,
// schedules and rules, the record-number row, step mail, postal codes. Each area has
// its own file; registerTables() calls them all, then the masters and the accounts
// (SchemaRegistry's constructor calls it).

namespace ldb { class SchemaRegistry; }

namespace SystemSchema {

void registerTables(ldb::SchemaRegistry& r);

void registerPropertyTables(ldb::SchemaRegistry& r);   // T_取扱物件, T_不要物件
void registerCustomerTables(ldb::SchemaRegistry& r);   // 顧客マスタ, 顧客希望管理, 送信済みリスト
void registerBuildingTables(ldb::SchemaRegistry& r);   // 棟マスタ, 棟物件
void registerMailTables(ldb::SchemaRegistry& r);       // メールフォルダ
void registerScheduleTables(ldb::SchemaRegistry& r);   // スケジュールマスタ, ルールマスタ
void registerCommonTables(ldb::SchemaRegistry& r);     // 共通定義マスタ
void registerStepMailTables(ldb::SchemaRegistry& r);   // step-mail tables, ステップ認証マスタ
void registerPostalTables(ldb::SchemaRegistry& r);     // 郵便番号, 郵便番号_顧客

} // namespace SystemSchema
