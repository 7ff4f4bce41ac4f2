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
    // The factory layouts, one per kind (0 元付, 1 客付, 2 customers, 3 owners), numbered 0
    // so that a layout saved from one takes the kind's next number. Items are keys of
    // the property list query "lst0" or the sheet's computed items.
    {
        struct Layout {
            int kubun;
            const char16_t* name;
            const char16_t* items;
            const char16_t* alignments;
            const char16_t* widths;
        };
        const Layout layouts[] = {
            {0, u"元付業者向け（初期設定）", u"物件番号|物件名|号室|賃料|間取|沿線|駅名|物件状況",
             u"中央寄せ|左寄せ|中央寄せ|右寄せ|中央寄せ|左寄せ|左寄せ|中央寄せ", u"15|35|12|18|14|22|20|24"},
            {1, u"客付業者向け（初期設定）", u"物件名|号室|住所1|賃料|共益費_管理費|間取|面積㎡|駅名|徒歩",
             u"左寄せ|中央寄せ|左寄せ|右寄せ|右寄せ|中央寄せ|右寄せ|左寄せ|右寄せ", u"32|10|30|16|14|12|12|18|8"},
            {2, u"お客様向け（初期設定）", u"物件名|住所1|賃料|間取|面積㎡|駅名|徒歩",
             u"左寄せ|左寄せ|右寄せ|中央寄せ|右寄せ|左寄せ|右寄せ", u"34|30|18|14|14|20|10"},
            {3, u"オーナー向け（初期設定）", u"物件番号|物件名|号室|賃料|現況|確認日",
             u"中央寄せ|左寄せ|中央寄せ|右寄せ|中央寄せ|中央寄せ", u"15|35|12|18|20|20"},
        };
        QList<QVariantMap> rows;
        for (const Layout& l : layouts) {
            const QString items = QString::fromUtf16(l.items);
            rows.append({{QStringLiteral("区分"), l.kubun}, {QStringLiteral("パターン"), 0},
                         {QStringLiteral("パターン名"), QString::fromUtf16(l.name)}, {QStringLiteral("既定"), false},
                         {QStringLiteral("設定項目"), items}, {QStringLiteral("設定項目名"), items},
                         {QStringLiteral("設定項目位置"), QString::fromUtf16(l.alignments)},
                         {QStringLiteral("設定項目幅"), QString::fromUtf16(l.widths)},
                         {QStringLiteral("タイトルフォント"), QStringLiteral("ＭＳ Ｐゴシック")},
                         {QStringLiteral("タイトルフォントサイズ"), QStringLiteral("10")},
                         {QStringLiteral("物件フォント"), QStringLiteral("ＭＳ Ｐゴシック")},
                         {QStringLiteral("物件フォントサイズ"), QStringLiteral("8")}});
        }
        r.registerSeedRows(main, QStringLiteral("業者FAXマスタ"), rows);
    }
    for (const char16_t* role : {u"元付業者", u"客付業者", u"オーナー"}) {
        const QString p = QString::fromUtf16(role);
        r.registerView(main, QStringLiteral("Q_") + p,
                       QStringLiteral("SELECT 業者No AS %1番号, 業者名 AS %1名, 業者Tel AS %1Tel, 業者Fax AS %1Fax, "
                                      "業者Email AS %1Email, URL AS %1URL, 携帯電話 AS %1携帯電話 FROM 業者マスタ").arg(p));
    }
}

} // namespace SystemSchema
