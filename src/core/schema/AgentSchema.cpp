// The agents (業者マスタ: landlords' agents, customers' agents and owners alike) and
// the three stored queries that name its columns after each role.
#include "platform/db/SchemaFields.h"
#include "core/schema/SystemSchema.h"
#include "platform/db/SchemaRegistry.h"

namespace SystemSchema {

using namespace SchemaFields;

void registerAgentTables(ldb::SchemaRegistry& r) {
    const QString main = ldb::SchemaRegistry::Main;
    r.registerTable(main, T(u"業者マスタ", {
        Key(u"業者No"), F(u"業者名", S, 127, ""), F(u"業者名フリガナ", S, 127, ""), F(u"業者Tel", S, 25, ""),
        F(u"業者Fax", S, 25, ""), F(u"業者Email", S, 127, ""), F(u"URL", S, 250, ""), F(u"業者種別", I, 0, 0),
        F(u"ランク", S, 5, ""), F(u"契約", S, 5, ""), F(u"業者メモ", S, 127, ""), F(u"業者郵便番号", S, 8, ""),
        F(u"住所", S, 50, ""), F(u"メール送信日", S, 10, ""), F(u"FAX送信日", S, 10, ""), F(u"携帯電話", S, 25, ""),
        F(u"自宅郵便番号", S, 8, ""), F(u"自宅住所", S, 50, ""), F(u"自宅Tel", S, 25, ""), F(u"自宅携帯電話", S, 25, ""),
        F(u"自宅Fax", S, 25, ""), F(u"自宅Email", S, 127, ""), F(u"家族構成", S, 127, ""), F(u"備考", S, 127, ""),
        F(u"編集日", S, 19, "")}, {Primary(u"業者No"), Index2(u"業者名Tel", u"業者名", u"業者Tel")}));
    // Bank accounts of the agents, any number per agent, listed in the order of entry.
    r.registerTable(main, T(u"口座番号マスタ", {
        Auto(u"ID"), F(u"業者No", L, 0, 0), Txt(u"銀行コード"), Txt(u"銀行名"), Txt(u"支店コード"), Txt(u"支店名"),
        F(u"口座種類", I, 0, 0), Txt(u"口座番号"), Txt(u"口座名義人"), Txt(u"名義人フリガナ")},
        {Primary(u"ID"), Index2(u"業者NoID", u"業者No", u"ID")}));
    // FAX sheet layout patterns by addressee kind: the user's (業者FAXリスト) and the
    // delivered factory layout of each kind (業者FAXマスタ, read only).
    for (const char16_t* table : {u"業者FAXリスト", u"業者FAXマスタ"})
        r.registerTable(main, T(table, {
            F(u"区分", I, 0, 0), F(u"パターン", L, 0, 0), Txt(u"パターン名"), F(u"既定", B, 0, false),
            Memo(u"設定項目"), Memo(u"設定項目名"), Memo(u"設定項目位置"), Memo(u"設定項目幅"),
            Txt(u"タイトルフォント"), Txt(u"タイトルフォントサイズ", 10), Txt(u"物件フォント"),
            Txt(u"物件フォントサイズ", 10)}, {Primary({u"区分", u"パターン"})}));
    for (const char16_t* role : {u"元付業者", u"客付業者", u"オーナー"}) {
        const QString p = QString::fromUtf16(role);
        r.registerView(main, QStringLiteral("Q_") + p,
                       QStringLiteral("SELECT 業者No AS %1番号, 業者名 AS %1名, 業者Tel AS %1Tel, 業者Fax AS %1Fax, "
                                      "業者Email AS %1Email, URL AS %1URL, 携帯電話 AS %1携帯電話 FROM 業者マスタ").arg(p));
    }
}

} // namespace SystemSchema
