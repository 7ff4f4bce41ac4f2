// 共通定義マスタ: the one row of record-number counters; each column holds the
// number the next record of its kind receives, every one a 32-bit Long. A new database starts with the row.
// 履歴マスタ: the remembered entries of the title boxes.
// ファイル作業: the file work owed after commits (FileJournal).
#include "platform/db/SchemaFields.h"
#include "core/schema/SystemSchema.h"
#include "platform/db/SchemaRegistry.h"

namespace SystemSchema {

using namespace SchemaFields;

void registerCommonTables(ldb::SchemaRegistry& r) {
    const QString main = ldb::SchemaRegistry::Main;
    const QVariant one = 1;
    r.registerTable(main, T(u"共通定義マスタ", {
        F(u"物件番号", L, 0, one), F(u"顧客番号", L, 0, one), F(u"棟番号", L, 0, one), F(u"沿線オートNo", L, 0, one),
        F(u"ルールNo", L, 0, one), F(u"アクションNo", L, 0, one), F(u"スケジュールNo", L, 0, one)}));
    r.registerSeedRows(main, QStringLiteral("共通定義マスタ"), {QVariantMap()});

    // Input history of the title boxes (cHistory): kind, entry, use count.
    r.registerTable(main, T(u"履歴マスタ", {Auto(u"ID"), F(u"切替フラグ", L, 0, 0), F(u"履歴", S, 255), F(u"使用頻度", I, 0, 0)},
                            {Primary(u"ID"), Index(u"切替フラグ")}));

    // File moves and copies owed after a committed change of rows of this file (the
    // pictures of properties and buildings), as the mail database's ファイル作業.
    r.registerTable(main, T(u"ファイル作業", {Auto(u"番号"), Memo(u"元"), Memo(u"先"), F(u"種類", I, 0, 0), Txt(u"実行者")},
                            {Primary(u"番号")}));
}

} // namespace SystemSchema
