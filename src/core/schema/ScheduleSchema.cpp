// Schedule entries, schedule rules and actions of each data set, and the holiday
// table. Dates are "YYYY/MM/DD" texts compared as texts; a column an insert does not
// write stays Null.
#include "platform/db/SchemaFields.h"
#include "core/schema/SystemSchema.h"
#include "platform/db/SchemaRegistry.h"

namespace SystemSchema {

using namespace SchemaFields;

void registerScheduleTables(ldb::SchemaRegistry& r) {
    const QString main = ldb::SchemaRegistry::Main;
    // Entries are numbered per customer (the customer's highest number plus 1).
    r.registerTable(main, T(u"スケジュールマスタ", {
        F(u"顧客番号", L), F(u"スケジュールNo", I), F(u"ルールNo", L), F(u"アクションNo", I), F(u"スケジュール名", S),
        F(u"予定日", S, 10), F(u"対応日", S, 10), F(u"指定時間", S, 5), F(u"メモ", M), F(u"要求事項", M), F(u"発言内容", M),
        F(u"対応予定", M), F(u"送信物件番号", M), F(u"スケジュールランク", S), F(u"アクティブ", B, 0, false), F(u"通知済", M)},
        {Primary({u"顧客番号", u"スケジュールNo"}), Index(u"予定日"), Index(u"ルールNo"), Index(u"顧客番号"),
         IndexN(u"顧客予定日", {u"顧客番号", u"予定日", u"指定時間"})}), true);
    r.registerTable(main, T(u"ルールマスタ", {
        F(u"ルールNo", I), Txt(u"ルール名"), F(u"種別", I, 0, 0), Txt(u"指定曜日", 7), Txt(u"指定日"), Txt(u"指定時間", 5),
        Memo(u"メモ"), Txt(u"固定条件"), Memo(u"対象SQL"), F(u"アクションNo", I, 0, 0)},
        {Primary({u"ルールNo"})}), true);
    // The first log-in day ("yyyy/mm/dd", the day before the first use) of each login
    // name, for all data sets: schedules before it are never reminded as overdue.
    r.registerTable(main, T(u"スケジュール管理", {Txt(u"ユーザ名", 50), Txt(u"初回ログイン日", 10)},
        {Primary(u"ユーザ名")}));
    // Actions of each data set (the kinds of schedule entries); 表示色 is a colour value
    // &HBBGGRR or a system colour.
    r.registerTable(main, T(u"アクションマスタ", {
        F(u"アクションNo", L, 0, 0), F(u"アクション名", S, 50, ""), F(u"表示色", L, 0, 0)}, {Primary(u"アクションNo")}),
        true);

    // Public holidays, read in 番号 order: a fixed date (指定週 -1, 指定日 the day) or the
    // 指定週-th weekday 指定曜日 ("Monday" ...) of 指定月 (指定日 0). The calendar computes
    // the days of 春分の日 and 秋分の日 itself; the four Monday holidays are kept in their
    // weekday form by cHolidayRefresh, which finds them by name.
    r.registerTable(main, T(u"祝日マスタ", {
        F(u"番号", L, 0, 0), Txt(u"祝日名称", 50), F(u"指定月", I, 0, 0), F(u"指定日", I, 0, 0), F(u"指定週", I, 0, -1),
        Txt(u"指定曜日", 10)}, {Primary(u"番号")}));
    {
        struct Holiday { const char16_t* name; int month; int day; int week; };
        const Holiday holidays[] = {
            {u"元日", 1, 1, -1},        {u"成人の日", 1, 0, 2},      {u"建国記念の日", 2, 11, -1},
            {u"天皇誕生日", 2, 23, -1}, {u"春分の日", 3, 20, -1},    {u"昭和の日", 4, 29, -1},
            {u"憲法記念日", 5, 3, -1},  {u"みどりの日", 5, 4, -1},   {u"こどもの日", 5, 5, -1},
            {u"海の日", 7, 0, 3},       {u"山の日", 8, 11, -1},      {u"敬老の日", 9, 0, 3},
            {u"秋分の日", 9, 23, -1},   {u"体育の日", 10, 0, 2},     {u"文化の日", 11, 3, -1},
            {u"勤労感謝の日", 11, 23, -1}};
        QList<QVariantMap> rows;
        int number = 1;
        for (const Holiday& h : holidays)
            rows.append({{QStringLiteral("番号"), number++}, {QStringLiteral("祝日名称"), QString::fromUtf16(h.name)},
                         {QStringLiteral("指定月"), h.month}, {QStringLiteral("指定日"), h.day},
                         {QStringLiteral("指定週"), h.week},
                         {QStringLiteral("指定曜日"), h.week > 0 ? QStringLiteral("Monday") : QString()}});
        r.registerSeedRows(main, QStringLiteral("祝日マスタ"), rows);
    }
}

} // namespace SystemSchema
