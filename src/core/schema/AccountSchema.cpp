#include "core/schema/AccountSchema.h"

#include "platform/db/Database.h"
#include "platform/db/SchemaRegistry.h"
#include "platform/db/SchemaFields.h"

namespace AccountSchema {

using namespace SchemaFields;

void registerTables(ldb::SchemaRegistry& r) {
    const QString main = ldb::SchemaRegistry::Main;
    FieldDef vpnId = F(u"VPNID", L);
    vpnId.autoIncrement = true;
    r.registerTable(main, ldb::TableDef{QStringLiteral("VPN管理者マスタ"),
                                        {F(u"ライセンスNO", L), F(u"ログイン名", S, 100, ""), F(u"パスワード", S, 255, ""),
                                         F(u"使用者名", S, 100, ""), F(u"権限番号", L, 0, 0), F(u"店舗番号", L, 0, 0),
                                         F(u"顧客DBNO", S, 200, ""), F(u"備考", S, 255, ""), F(u"表示順位", L, 0, 0),
                                         F(u"作成日時", D), F(u"作成者", S, 255, ""), F(u"最終更新日", D)},
                                        {Primary(u"ライセンスNO")}});
    r.registerTable(main, ldb::TableDef{QStringLiteral("VPNマスタ"),
                                        {vpnId, F(u"区分ID", I, 0, 0), F(u"登録NO", L, 0, 0), F(u"名称", S, 100, ""),
                                         F(u"表示順位", L, 0, 0), F(u"作成日時", D), F(u"作成者", S, 255, ""),
                                         F(u"最終更新日", D)},
                                        {Primary(u"VPNID")}});
    r.registerTable(main, ldb::TableDef{QStringLiteral("VPN共通定義マスタ"),
                                        {F(u"VPNID", L), F(u"管理者パスワード", S, 255, "")},
                                        {Primary(u"VPNID")}});
    r.registerTable(main, ldb::TableDef{QStringLiteral("データパスマスタ"),
                                        {F(u"用途ID", L), F(u"Password", S, 255, "")},
                                        {Primary(u"用途ID")}});
}

void ensureSeedRows(ldb::Database& db) {
    ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT COUNT(*) FROM VPNマスタ WHERE 区分ID=1"),
                                         ldb::RecordsetKind::Snapshot);
    const bool haveLevels = rs.field(0).toLong() > 0;
    rs.close();
    if (!haveLevels) {
        const char16_t* names[] = {u"管理者", u"物件＋顧客", u"顧客のみ", u"閲覧のみ", u"物件のみ"};
        for (int i = 0; i < 5; ++i)
            db.execute(QStringLiteral("INSERT INTO VPNマスタ (区分ID, 登録NO, 名称, 表示順位) VALUES (1, ?, ?, ?)"),
                       {i + 1, QString::fromUtf16(names[i]), i + 1});
    }
    rs = db.openRecordset(QStringLiteral("SELECT COUNT(*) FROM VPN共通定義マスタ WHERE VPNID=1"),
                          ldb::RecordsetKind::Snapshot);
    const bool haveCommon = rs.field(0).toLong() > 0;
    rs.close();
    if (!haveCommon)
        db.execute(QStringLiteral("INSERT INTO VPN共通定義マスタ (VPNID, 管理者パスワード) VALUES (1, '')"));
}

} // namespace AccountSchema
