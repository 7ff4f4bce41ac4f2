// The column list of the list queries and the new and rent-changed property checks.
#include <QFile>

#include "ClassicFixture.h"
#include "core/log/cLogger2.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/VbError.h"

namespace {

using namespace WebTest;

// Passes display, sort and map settings to FuncChangeFields and checks the columns it puts behind
// a fixed base list. A test changes HpKyojyu[0] first and then calls fields, which hands that
// entry on. The helper added keeps the part behind the base for an exact comparison, while runs
// sends the whole list to the database, because a list can match as text and still name a column
// that the joined tables lack.
class ListQueryTest : public ClassicFixture {
protected:
    QString fields(const QString& items) { return Html::FuncChangeFields(HpKyojyu[0], items); }
    // Cuts by length, not by content, so a different first part of the same length would go
    // unnoticed here. The tail keeps its leading comma: one added column reads ",[向き]", none reads
    // as empty text.
    QString added(const QString& items) { return fields(items).mid(Html::ListFieldBase().size()); }
    // The list query runs with the column list.
    void runs(const QString& columns) {
        QString from = QStringLiteral("T_取扱物件");
        // Each pass brackets the text so far as the left side of the next join, leaving T_取扱物件
        // innermost after four. The chained arg calls work because the inserted text has its own
        // markers filled in already. LEFT JOIN keeps properties without a fee row.
        for (int n = 1; n <= 4; ++n)
            from = QStringLiteral("(%1 LEFT JOIN Q_取扱物件諸費用%2 ON T_取扱物件.物件番号=Q_取扱物件諸費用%2.諸費用物件番号%2)").arg(from).arg(n);
        EXPECT_NO_THROW(db.openRecordset(QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM ") + from, ldb::RecordsetKind::Snapshot))
            << columns.toStdString();
    }
};

TEST_F(ListQueryTest, ColumnListOfTheDisplayItems) {
    std::array<QString, 6> names, items, detailNames, detailItems;
    ConfigSetting.BCodeMode = 0;
    ConfigSetting.WalkMode = 0;
    mHpHelper::GetDefaultItems(names, items, detailNames, detailItems);
    // A fee item brings the name and amount of all four fees: 諸費用2 alone gives these eight
    // columns, and two fee items together still give them once.
    const QString fees = QStringLiteral(",[諸費用名1],[諸費用額1],[諸費用名2],[諸費用額2],[諸費用名3],[諸費用額3],[諸費用名4],[諸費用額4]");
    const struct {
        QString items;
        // Names are trimmed and empty ones dropped: " 交通 ,向き,,物件名" has four parts, of which 向き
        // alone adds a column. The other names add nothing and raise no error.
        QString added;
    } cases[] = {
        {QString(), QString()},
        {items[0], QStringLiteral(",[向き]")},
        {items[2], QStringLiteral(",[坪賃料],[礼金],[敷金],[保証金]")},
        {items[4], QString()},
        {QStringLiteral("諸費用2"), fees},
        {QStringLiteral("諸費用1,諸費用(全て),賃料"), fees},
        {QStringLiteral(" 交通 ,向き,,物件名"), QStringLiteral(",[向き]")},
        {QStringLiteral(" 向き "), QStringLiteral(",[向き]")},
        {QStringLiteral("階／階建,間取画像/写真画像,構造"), QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.items.toStdString());
        EXPECT_EQ(added(c.items), c.added);
        runs(fields(c.items));
    }
    // Splitting gives one part more than there are commas, so 81 parts mean 80 commas. A column
    // added to the base has to change this number too.
    EXPECT_EQ(Html::ListFieldBase().split(u',').size(), 81);
}

TEST_F(ListQueryTest, SortAndMapColumnsAreAddedOncePerGroup) {
    HpPageSetting& s = HpKyojyu[0];
    s.StationSortItem = QStringLiteral("賃料,向き");
    s.SyuSortItem = QStringLiteral("賃料,物件番号");
    s.GoogleMapField = QStringLiteral("物件名");
    // The first 向き comes from the display items, the second from StationSortItem, because the sort
    // group isn't compared with the display group. 賃料 stands in both sort settings and adds
    // nothing, nor do 物件番号 and 物件名.
    EXPECT_EQ(added(QStringLiteral("向き")), QStringLiteral(",[向き],[向き]"));
    runs(fields(QStringLiteral("向き")));  // the repeated sort column is accepted
    s.GoogleMapField = QStringLiteral("周辺環境");
    // The database itself is asked whether the column exists, so the expectation holds with either
    // table layout.
    const bool known = db.openRecordset(QStringLiteral("SELECT * FROM T_取扱物件"), ldb::RecordsetKind::Snapshot).fieldIndex(u"周辺環境") >= 0;
    EXPECT_EQ(added(QString()), known ? QStringLiteral(",[向き],[周辺環境]") : QStringLiteral(",[向き]"));
    s.GoogleMapField = QStringLiteral("どこにもない項目");
    EXPECT_EQ(added(QString()), QStringLiteral(",[向き]"));
}

TEST_F(ListQueryTest, NameThatIsNoColumnStopsTheListNamingItAndItsSetting) {
    const QString log = AppFolder() + QStringLiteral("query.log");
    Logger().setOutputPath(log);
    Logger().setOutputLevel(cLogger2::Debug);
    Logger().setAllowOutput(true);
    // Each case spoils one setting and leaves the other empty, so the error has to name the right
    // one. A comma separates names, so the first text is searched for in the message by its first
    // part, "賃料]".
    const struct {
        const char* items;
        const char* stationSort;
        const char* setting;
    } cases[] = {{"賃料],(SELECT", "", "一覧の表示項目"}, {"", "賃料 DESC", "StationSortItem"}};
    for (const auto& c : cases) {
        HpKyojyu[0].StationSortItem = QString::fromUtf8(c.stationSort);
        try {
            fields(QString::fromUtf8(c.items));
            ADD_FAILURE() << c.items;
        } catch (const VbError& e) {
            EXPECT_TRUE(e.description().contains(QString::fromUtf8(c.setting))) << e.description().toStdString();
            EXPECT_TRUE(e.description().contains(QString::fromUtf8(*c.items ? "賃料]" : "賃料 DESC")));
        }
    }
    Logger().setAllowOutput(false);
    QFile f(AppEnv::nativePath(log));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The log holds CP932 bytes, which have to be decoded before the Japanese marker can be found.
    // Both cases write to this file, and one warning is enough to pass.
    EXPECT_TRUE(TextCodec::fromCp932(f.readAll()).contains(QStringLiteral("【WARN】FuncChangeFields")));
}

TEST_F(ListQueryTest, RemoveListItemKeepsTheOthersAsTheyWere) {
    // Entries are trimmed before a case-sensitive comparison: "b" removes " b " but not "B". Empty
    // entries go too, even when nothing matches, so ",a" without "b" becomes "a".
    const struct {
        const char* list;
        const char* item;
        const char* result;
    } cases[] = {{"a, b ,c", "b", "a,c"}, {" b ", "b", ""}, {"", "b", ""}, {",a", "b", "a"}, {"a, c", "c", "a"}, {"a,B", "b", "a,B"}};
    for (const auto& c : cases) {
        QString list = QString::fromUtf8(c.list);
        Html::RemoveListItem(list, QString::fromUtf8(c.item));
        EXPECT_EQ(list, QString::fromUtf8(c.result)) << c.list;
    }
}

// ---- new and rent-changed properties ----

class PropertyChecksTest : public ClassicFixture {
protected:
    // The base set-up runs first so that these values stand. They describe a public run of kind 0
    // with the five 種目 flags on, one day for new properties and six days for rent changes.
    void SetUp() override {
        ClassicFixture::SetUp();
        HpGeneralSetting.Visible = {true, true, true, true, true};
        HpGeneralSetting.NewUpDate = 1;
        HpGeneralSetting.PayChangeListing = 6;
        HpGeneralSetting.KaiinOnly = 0;
        Html::Run().RunKind = 0;
        Html::Run().MemberRun = false;
        Html::Run().RunAudience = 0;
    }
    void clear() {
        for (const char* t : {"T_取扱物件", "T_不要物件", "価格履歴マスタ", "特選マスタ"})
            db.execute(QStringLiteral("DELETE FROM ") + QString::fromUtf8(t));
    }
    void property(const QString& table, qint64 number, const QVariantMap& more) {
        QVariantMap c{{QStringLiteral("種別"), 0},         {QStringLiteral("種目コード"), QStringLiteral("10")},
                      {QStringLiteral("物件分類"), 0},     {QStringLiteral("公開オプション"), 0},
                      {QStringLiteral("HP公開"), true},    {QStringLiteral("登録日"), QStringLiteral("26/06/14")},
                      {QStringLiteral("特選コード"), QStringLiteral("01")}};
        // insert replaces the value of an existing key, so a case overrides the defaults it names
        // and keeps the rest.
        for (auto it = more.begin(); it != more.end(); ++it)
            c.insert(it.key(), it.value());
        addProperty(table, number, c);
    }
    void change(qint64 number, const QString& date, bool published = true) {
        db.execute(QStringLiteral("INSERT INTO 価格履歴マスタ (物件No, 日付, 金額変更前, 金額, HP掲載) VALUES (?, ?, 90000, 85000, ?)"),
                   {number, date, published});
    }
};

TEST_F(PropertyChecksTest, NewPropertiesByWindowAreaAndPublication) {
    const QString live = QStringLiteral("T_取扱物件");
    const QString held = QStringLiteral("T_不要物件");
    const struct {
        const char* what;
        QString table;
        QVariantMap row;
        // The window counts today as its first day: 1 takes today, 2 adds yesterday, 0 takes no
        // day.
        std::int16_t newUpDate = 1;
        bool member = false;
        std::int16_t kaiinOnly = 0, seigen = 0, mail = 0;
        // 種目コード holds one flag per place. The default "10" depends on Visible[0] and disappears
        // with it, while "01" depends on Visible[1], which stays on.
        bool visible0 = true;
        bool expected;
    } cases[] = {
        {"registered today", live, {}, 1, false, 0, 0, 0, true, true},
        {"registered yesterday", live, {{QStringLiteral("登録日"), QStringLiteral("26/06/13")}}, 1, false, 0, 0, 0, true, false},
        {"yesterday in a two-day window", live, {{QStringLiteral("登録日"), QStringLiteral("26/06/13")}}, 2, false, 0, 0, 0, true, true},
        {"window of no day", live, {}, 0, false, 0, 0, 0, true, false},
        {"種目 switched off", live, {}, 1, false, 0, 0, 0, false, false},
        {"second 種目 still on", live, {{QStringLiteral("種目コード"), QStringLiteral("01")}}, 1, false, 0, 0, 0, false, true},
        {"archived under negotiation", held, {{QStringLiteral("物件分類"), 1}}, 1, false, 0, 0, 0, true, true},
        {"archived contracted", held, {{QStringLiteral("物件分類"), 2}}, 1, false, 0, 0, 0, true, true},
        {"room held", held, {{QStringLiteral("物件分類"), 3}}, 1, false, 0, 0, 0, true, false},
        {"members only on public pages", live, {{QStringLiteral("公開オプション"), 2}}, 1, false, 0, 0, 0, true, false},
        {"rough without SeigenSet", live, {{QStringLiteral("公開オプション"), 3}}, 1, false, 0, 0, 0, true, false},
        {"rough with SeigenSet", live, {{QStringLiteral("公開オプション"), 3}}, 1, false, 0, 1, 0, true, true},
        {"mail without MailToRough", live, {{QStringLiteral("公開オプション"), 1}}, 1, false, 0, 1, 0, true, false},
        {"mail with MailToRough", live, {{QStringLiteral("公開オプション"), 1}}, 1, false, 0, 1, 1, true, true},
        {"members only in the member area", live, {{QStringLiteral("公開オプション"), 2}}, 1, true, 0, 0, 0, true, true},
        {"public property, KaiinOnly", live, {}, 1, true, 1, 0, 0, true, false},
        {"not on the website", live, {{QStringLiteral("HP公開"), false}}, 1, false, 0, 0, 0, true, false},
        {"other kind", live, {{QStringLiteral("種別"), 1}}, 1, false, 0, 0, 0, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        clear();
        property(c.table, 1, c.row);
        HpGeneralSetting.NewUpDate = c.newUpDate;
        HpGeneralSetting.KaiinOnly = c.kaiinOnly;
        HpGeneralSetting.Visible[0] = c.visible0;
        Html::Run().MemberRun = c.member;
        Html::Run().RunAudience = c.member ? 1 : 0;
        // The two settings have to go into the entry that the run reads, [1] for a member run and
        // [0] otherwise. The other entry keeps what an earlier case put there.
        HpPageSetting& s = Html::Run().MemberRun ? HpKyojyu[1] : HpKyojyu[0];
        s.SeigenSet = c.seigen;
        s.MailToRough = c.mail;
        EXPECT_EQ(Html::ChkNewBukken(), c.expected);
    }
}

TEST_F(PropertyChecksTest, RentChangesByWindowAndPublication) {
    const struct {
        // With a window of 6, today is day one, so five days back is the sixth day and still
        // counts, while six days back is outside.
        const char* date;
        bool published;
        bool hp;
        std::int16_t kind;
        bool expected;
    } cases[] = {
        {"2026/06/09", true, true, 0, true},   // five days back
        {"2026/06/08", true, true, 0, false},  // six days back
        {"2026/07/01", true, true, 0, true},   // dated after today
        {"2026/06/14", false, true, 0, false}, // change not published
        {"2026/06/14", true, false, 0, false}, // property not on the website
        {"2026/06/14", true, true, 2, true},   // parking: no 種目コード condition
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.date);
        clear();
        property(QStringLiteral("T_取扱物件"), 1,
                 {{QStringLiteral("HP公開"), c.hp}, {QStringLiteral("種別"), c.kind}, {QStringLiteral("種目コード"), QStringLiteral("10")}});
        change(1, QString::fromUtf8(c.date), c.published);
        Html::Run().RunKind = c.kind;
        EXPECT_EQ(Html::ChkPayChange(), c.expected);
    }
}

// 特選コード also holds one flag per place. "10" belongs to the first category, so with that one hidden
// the result is false although the second is shown.
TEST_F(PropertyChecksTest, FeaturedCategoriesAreJudgedEachByItsOwnFlag) {
    const struct {
        const char* code;
        bool shown1, shown2;
        bool expected;
    } cases[] = {{"01", false, true, true}, {"10", false, true, false}, {"10", true, false, true}, {"01", true, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        clear();
        property(QStringLiteral("T_取扱物件"), 1, {{QStringLiteral("特選コード"), QString::fromUtf8(c.code)}});
        // A change dated today lets the property qualify for the rent check as well, so both
        // checks share one expected result.
        change(1, QStringLiteral("2026/06/14"));
        for (int n : {1, 2})
            db.execute(QStringLiteral("INSERT INTO 特選マスタ (特選No, 切替フラグ, 表示順番, HP表示) VALUES (?, 0, ?, ?)"),
                       {n, n, n == 1 ? c.shown1 : c.shown2});
        for (bool newCheck : {true, false}) {
            ldb::Recordset rows =
                db.openRecordset(QStringLiteral("SELECT * FROM 特選マスタ WHERE 切替フラグ=0 ORDER BY 表示順番"), ldb::RecordsetKind::Snapshot);
            EXPECT_EQ(newCheck ? Html::ChkNewBukkenRows(rows) : Html::ChkPayChangeRows(rows), c.expected) << newCheck;
        }
    }
    // The inserted categories have 切替フラグ 0, so this recordset is empty, which has to give false
    // and no error.
    ldb::Recordset none = db.openRecordset(QStringLiteral("SELECT * FROM 特選マスタ WHERE 切替フラグ=9"), ldb::RecordsetKind::Snapshot);
    EXPECT_FALSE(Html::ChkNewBukkenRows(none));
}

} // namespace
