// The cell texts of the print items: one fixture table whose columns carry the legacy
// types the rules choose by, one row per case, the settings of the case.
#include <gtest/gtest.h>

#include <functional>

#include "core/config/ConfigSetting.h"
#include "core/shellkt/mShellKt_db.h"
#include "platform/db/SchemaRegistry.h"
#include "platform/vb/AppError.h"
#include "print/report/fEstRept.h"
#include "support/TempAppFolder.h"

namespace {

using ldb::FieldType;

// Serves both as the schema's registry key and as the table name in the SQL, where it is joined in
// without brackets, so it must stay a plain identifier.
const QString kFixture = QStringLiteral("tmpitemtext_");

// SetUp calls this before each test, but the registry is one instance for the whole process. The
// static initialiser runs its lambda once, so later calls do not register the table again.
void registerFixture() {
    static const bool done = [] {
        ldb::TableDef t;
        t.name = kFixture;
        const auto add = [&t](FieldType type, std::initializer_list<const char16_t*> names) {
            for (const char16_t* n : names) {
                ldb::FieldDef f;
                f.name = QString::fromUtf16(n);
                f.type = type;
                t.fields << f;
            }
        };
        add(FieldType::Long, {u"物件番号", u"種別", u"階", u"徒歩", u"距離", u"部屋数", u"契約タイプ", u"顧客番号",
                              u"物件分類", u"保証会社利用"});
        add(FieldType::Double, {u"賃料", u"坪賃料", u"面積㎡", u"礼金", u"敷引_償却", u"共益費_管理費", u"諸費用額1",
                                u"契約更新期間", u"契約更新期間ヶ月", u"駐車場料金", u"車長"});
        // Several amounts are text on purpose. 坪管理費 can then hold "応相談" as well as "1,500", which
        // is how the conversion cases below reach the rule with a value that is no number.
        add(FieldType::Text, {u"駅名", u"駅名2", u"駅名3", u"入居年月", u"住所", u"住所1", u"住所2", u"間取", u"礼金単位",
                              u"敷引_償却単位", u"物件コード", u"顧客コード", u"画像有無コード", u"種目コード", u"客付",
                              u"客付単位", u"広告料", u"広告単位", u"建物構造",
                              u"坪管理費", u"最終原紙送信", u"通し番号"});
        add(FieldType::Memo, {u"Webコメント", u"フリーテキスト"});
        add(FieldType::Boolean, {u"案内", u"再送", u"賃料変更Flg", u"消費税"});
        add(FieldType::Date, {u"登録日", u"編集日"});
        // Registered under Temp, because SetUp creates the table through ensureTemp, which is
        // given this name and nothing else to describe the columns.
        ldb::SchemaRegistry::instance().registerTable(ldb::SchemaRegistry::Temp, t);
        return true;
    }();
    (void)done;
}

// One row of the rule table. A column not named in `values` is null, which several rules tell
// apart from zero, and `expected` is compared as UTF-8 text.
struct Case {
    const char* item;
    int type;
    QVariantMap values;
    // May be left empty for default settings. It is tested before the call, since calling an empty
    // std::function throws std::bad_function_call.
    std::function<void(ConfigSettingType&)> settings;
    const char* expected;
};

class ItemText : public ::testing::Test {
protected:
    // The order matters: the table must be registered and the database open before ensureTemp can
    // create the table in it.
    void SetUp() override {
        registerFixture();
        mShellKt::PrepareDatabases();
        mShellKt::OpenMainDatabase(db);
        ldb::SchemaRegistry::instance().ensureTemp(db, kFixture);
    }
    // ConfigSetting is global, so the last case's settings would otherwise reach the next test.
    // The database is closed here, while the folder object still exists.
    void TearDown() override {
        ConfigSetting = ConfigSettingType{};
        mShellKt::CloseObjects(db);
    }

    // The record of one case: its values, every other column empty.
    ldb::Recordset record(const QVariantMap& values) {
        // The table holds one row at a time. The SELECT below has neither a filter nor an order,
        // so a row left from the previous case could be read in place of the new one.
        db.execute(QStringLiteral("DELETE FROM ") + kFixture);
        QStringList names, marks;
        QVariantList args;
        // Names, marks and arguments grow in the same pass and so stay aligned, whatever order the
        // map gives its keys in. Two values give "[a],[b]" and "?,?" with two arguments.
        for (auto it = values.begin(); it != values.end(); ++it) {
            names << u'[' + it.key() + u']';
            marks << QStringLiteral("?");
            args << it.value();
        }
        // Without values the joined lists would be empty and the statement would read "() VALUES
        // ()". Naming one column with NULL still gives the rule a record to read.
        if (names.isEmpty())
            db.execute(QStringLiteral("INSERT INTO ") + kFixture + QStringLiteral(" (物件番号) VALUES (NULL)"));
        else
            db.execute(QStringLiteral("INSERT INTO ") + kFixture + QStringLiteral(" (") + names.join(u',')
                           + QStringLiteral(") VALUES (") + marks.join(u',') + u')',
                       args);
        // The caller closes the recordset, and does so before the next call deletes the row.
        return db.openRecordset(QStringLiteral("SELECT * FROM ") + kFixture, ldb::RecordsetKind::Snapshot);
    }

    // Runs one case from a clean state. GetItemText takes no settings argument and reads the
    // global ConfigSetting, so the defaults are restored first and the case's changes laid over
    // them. Rows can therefore be moved or added without affecting each other.
    QString text(const Case& c) {
        ConfigSetting = ConfigSettingType{};
        if (c.settings)
            c.settings(ConfigSetting);
        ldb::Recordset rs = record(c.values);
        // The counter is passed by reference and starts at zero for each case, so no row depends
        // on how many ran before it.
        int serial = 0;
        const QString out = fEstRept::GetItemText(QString::fromUtf8(c.item), rs, c.type, serial);
        rs.close();
        return out;
    }

    // Declared before the database, so it is destroyed after it: members go in reverse order of
    // declaration.
    TempAppFolder folder;
    ldb::Database db;
};

// Builds a case's values from UTF-16 column names. A name given twice keeps its last value, as
// QVariantMap::insert replaces. Leaving a column out is not the same as giving 0: with the zero
// text set, 共益費_管理費 prints "-" when left out and "込" when 0.
QVariantMap V(std::initializer_list<std::pair<const char16_t*, QVariant>> list) {
    QVariantMap m;
    for (const auto& [k, v] : list)
        m.insert(QString::fromUtf16(k), v);
    return m;
}

// Which station it is does not matter, only that 駅名 is filled: 徒歩 5 prints "5分" with it and
// nothing without it.
const QString kStation = QStringLiteral("渋谷");

TEST_F(ItemText, ItemRulesAndColumnTypes) {
    // Makes a settings function for the text added to the property number. Mode 0 puts it in front
    // and mode 1 behind, so 1234 becomes "A-1234" or "1234A-".
    const auto addText = [](int mode) {
        return [mode](ConfigSettingType& c) {
            c.AddText = QStringLiteral("A-");
            c.BukkenAddMode = std::int16_t(mode);
        };
    };
    // Rows for one item sit on both sides of a limit. 999 m stays in metres and 1000 becomes
    // "1.0km", while 1999 gives "1.9km" because the tenth is cut, not rounded. Rent keeps its
    // fraction ("85,000.5円") where 共益費_管理費 drops it (2500.5 gives "2,500円"). An area of 20 ㎡ is 20
    // × 0.3025 = 6.05 坪. Type 4 has rules of its own: the same rent prints as plain "85000", and
    // the added text is left off the number.
    const Case cases[] = {
        // rent: 0 prints the configured text, empty when unset
        {"賃料", 0, V({{u"賃料", 0}}), [](ConfigSettingType& c) { c.ChangingChinryo = QStringLiteral("相談"); }, "相談"},
        {"賃料", 0, V({{u"賃料", 0}}), {}, ""},
        {"賃料", 0, V({{u"賃料", 85000}}), {}, "85,000円"},
        {"賃料", 0, V({{u"賃料", 85000.5}}), {}, "85,000.5円"},
        {"坪賃料", 0, V({{u"坪賃料", 5000}, {u"種別", 0}}), {}, ""},
        {"坪賃料", 0, V({{u"坪賃料", 5000}, {u"種別", 1}}), {}, "5,000円"},
        {"坪賃料", 0, V({{u"坪賃料", 0}, {u"種別", 1}}), [](ConfigSettingType& c) { c.ChangingTuboChinryo = QStringLiteral("応談"); }, "応談"},
        // floors
        {"階", 0, V({{u"階", -2}}), {}, "B2"},
        {"階", 0, V({{u"階", 0}}), {}, ""},
        {"階", 0, V({{u"階", 3}}), {}, "3"},
        // access: only with the station of the same rank
        {"徒歩", 0, V({{u"徒歩", 5}, {u"駅名", kStation}}), {}, "5分"},
        {"徒歩", 0, V({{u"徒歩", 5}}), {}, ""},
        {"距離", 0, V({{u"距離", 999}, {u"駅名", kStation}}), {}, "999m"},
        {"距離", 0, V({{u"距離", 1000}, {u"駅名", kStation}}), {}, "1.0km"},
        {"距離", 0, V({{u"距離", 1999}, {u"駅名", kStation}}), {}, "1.9km"},
        // thirds of the month
        {"入居年月", 0, V({{u"入居年月", QStringLiteral("2016/06/10")}}), {}, "2016/06/上旬"},
        {"入居年月", 0, V({{u"入居年月", QStringLiteral("2016/06/11")}}), {}, "2016/06/中旬"},
        {"入居年月", 0, V({{u"入居年月", QStringLiteral("2016/06/21")}}), {}, "2016/06/下旬"},
        {"入居年月", 0, V({}), {}, ""},
        // addresses
        {"住所", 0, V({{u"住所1", QStringLiteral("渋谷区神南１")}, {u"住所2", QStringLiteral("2-3")}}), {}, "渋谷区神南１-2-3"},
        {"住所", 0, V({{u"住所1", QStringLiteral("渋谷区神南１")}, {u"住所2", QStringLiteral("  ")}}), {}, "渋谷区神南１  "},
        {"住所", 1, V({{u"住所1", QStringLiteral("渋谷区神南")}, {u"住所2", QStringLiteral("1-2")}}), {}, "渋谷区神南1-2"},
        {"住所", 3, V({{u"住所", QStringLiteral("新宿区1")}, {u"住所1", QStringLiteral("x")}}), {}, "新宿区1"},
        // rooms
        {"間取", 0, V({{u"間取", QStringLiteral("LDK")}, {u"部屋数", 0}}), {}, ""},
        {"間取", 0, V({{u"間取", QStringLiteral("LDK")}, {u"部屋数", 2}}), {}, "2LDK"},
        // zero rule of key money
        {"礼金", 0, V({{u"礼金", 0}, {u"礼金単位", QStringLiteral("ヶ月")}}), {}, "0ヶ月"},
        {"礼金", 0, V({{u"礼金", 0}, {u"礼金単位", QStringLiteral("ヶ月")}}),
         [](ConfigSettingType& c) { c.intReikinZero = 1; c.strReikinZero = QStringLiteral("なし"); }, "なし"},
        {"礼金", 0, V({{u"礼金", 0}, {u"礼金単位", QStringLiteral("ヶ月")}}),
         [](ConfigSettingType& c) { c.intReikinZero = 2; c.strReikinZero = QStringLiteral("なし"); }, "0ヶ月"},
        {"礼金", 0, V({{u"礼金", 0}}), [](ConfigSettingType& c) { c.intReikinZero = 1; c.strReikinZero = QStringLiteral("なし"); }, ""},
        {"礼金", 0, V({{u"礼金", 2}, {u"礼金単位", QStringLiteral("ヶ月")}}), {}, "2ヶ月"},
        {"敷引_償却", 0, V({{u"敷引_償却", 3}, {u"敷引_償却単位", QStringLiteral("実費")}}), {}, "実費"},
        // amounts
        {"共益費_管理費", 0, V({}), [](ConfigSettingType& c) { c.intKanrihiZero = 1; c.strKanrihiZero = QStringLiteral("込"); }, "-"},
        {"共益費_管理費", 0, V({{u"共益費_管理費", 0}}), [](ConfigSettingType& c) { c.intKanrihiZero = 1; c.strKanrihiZero = QStringLiteral("込"); }, "込"},
        {"共益費_管理費", 0, V({{u"共益費_管理費", 5000}}), {}, "5,000円"},
        {"共益費_管理費", 0, V({{u"共益費_管理費", 2500.5}}), {}, "2,500円"},
        {"諸費用額1", 0, V({}), {}, ""},
        {"諸費用額1", 0, V({{u"諸費用額1", 30000}}), {}, "30,000円"},
        {"駐車場料金", 0, V({}), [](ConfigSettingType& c) { c.intTyuusyaZero = 1; c.strTyuusyaZero = QStringLiteral("無料"); }, "-"},
        {"駐車場料金", 0, V({{u"駐車場料金", 0}}), [](ConfigSettingType& c) { c.intTyuusyaZero = 1; c.strTyuusyaZero = QStringLiteral("無料"); }, "無料"},
        {"駐車場料金", 0, V({{u"駐車場料金", 12000}}), {}, "12,000円"},
        {"坪管理費", 0, V({}), {}, "-"},
        // area
        {"面積(坪)", 0, V({{u"面積㎡", 20}}), {}, "6.05坪"},
        {"面積㎡", 0, V({{u"面積㎡", 25.5}}), {}, "25.5㎡"},
        // property number and code
        {"物件番号", 0, V({{u"物件番号", 1234}}), addText(0), "A-1234"},
        {"物件番号", 0, V({{u"物件番号", 1234}}), addText(1), "1234A-"},
        {"物件コード", 0, V({{u"物件番号", 1234}, {u"物件コード", QStringLiteral("K-9")}}), addText(0), "A-1234"},
        {"物件コード", 0, V({{u"物件番号", 1234}, {u"物件コード", QStringLiteral("K-9")}}),
         [](ConfigSettingType& c) { c.BCodeMode = 1; }, "K-9"},
        // contract renewal
        {"契約更新期間", 0, V({{u"契約更新期間", 2}, {u"契約更新期間ヶ月", 6}, {u"契約タイプ", 1}}), {}, "2年6ヶ月"},
        {"契約更新期間", 0, V({{u"契約更新期間", 0}, {u"契約更新期間ヶ月", 6}, {u"契約タイプ", 1}}), {}, "6ヶ月"},
        {"契約更新期間", 0, V({{u"契約更新期間", 2}, {u"契約更新期間ヶ月", 6}, {u"契約タイプ", 0}}), {}, ""},
        // codes, flags, types
        {"物件分類", 0, V({{u"物件分類", 2}}), {}, "成約済"},
        {"保証会社利用", 0, V({{u"保証会社利用", 3}}), {}, "必須"},
        {"消費税", 0, V({{u"消費税", true}}), {}, "税込"},
        {"消費税", 0, V({{u"消費税", false}}), {}, "税無"},
        {"構造", 0, V({{u"建物構造", QStringLiteral("RC")}}), {}, "RC"},
        {"車長", 0, V({{u"車長", 480}}), {}, "480cm"},
        {"車長", 0, V({{u"車長", 0}}), {}, ""},
        {"客付", 0, V({{u"客付単位", QStringLiteral("分かれ")}}), {}, "分かれ"},
        {"客付", 0, V({{u"客付", QStringLiteral("1")}, {u"客付単位", QStringLiteral("ヶ月")}}), {}, "1ヶ月"},
        {"広告料", 0, V({{u"広告料", QStringLiteral("0")}, {u"広告単位", QStringLiteral("ヶ月")}}),
         [](ConfigSettingType& c) { c.intKoukokuZero = 1; c.strKoukokuZero = QStringLiteral("無"); }, "無"},
        {"写真1有無", 0, V({{u"画像有無コード", QStringLiteral("00001")}}), {}, "有"},
        {"種目名", 0, V({{u"種別", 2}, {u"種目コード", QStringLiteral("10")}}), {}, ""},
        {"Webコメント", 0, V({{u"Webコメント", QStringLiteral("<b>南向き</b>\n<br>角部屋")}}), {}, "南向き\n角部屋"},
        {"登録日", 0, V({{u"登録日", QDateTime(QDate(2016, 6, 1), QTime(9, 30))}}), {}, "2016/06/01"},
        {"編集日", 0, V({{u"編集日", QDateTime(QDate(2016, 6, 1), QTime(9, 30, 5))}}), {}, "2016/06/01 09:30:05"},
        {"編集日", 0, V({}), {}, ""},
        // the sent list
        {"物件番号", 4, V({{u"物件番号", 1234}, {u"物件コード", QStringLiteral("K-9")}}), addText(0), "1234"},
        {"物件No", 4, V({{u"物件番号", 1234}, {u"物件コード", QStringLiteral("K-9")}}), [](ConfigSettingType& c) { c.BCodeMode = 1; }, "K-9"},
        {"顧客コード", 4, V({{u"顧客番号", 77}, {u"顧客コード", QStringLiteral("C-1")}}), {}, "77"},
        {"顧客番号", 4, V({{u"顧客番号", 77}, {u"顧客コード", QStringLiteral("C-1")}}), [](ConfigSettingType& c) { c.CCodeMode = 1; }, "C-1"},
        {"案内", 4, V({{u"案内", true}}), {}, "済"},
        {"再送", 4, V({{u"再送", false}}), {}, ""},
        {"賃料変更Flg", 4, V({{u"賃料変更Flg", true}}), {}, "有"},
        {"賃料", 4, V({{u"賃料", 85000}}), {}, "85000"},
        {"種目名", 4, V({{u"種別", 0}, {u"種目コード", QStringLiteral("10")}}), {}, ""},
        {"面積(坪)", 4, V({{u"面積㎡", 20}}), {}, ""},
        {"写真1有無", 4, V({{u"画像有無コード", QStringLiteral("00001")}}), {}, ""},
    };
    // A failed expectation does not stop the loop, so one run reports each row that differs.
    for (const Case& c : cases) {
        QString out;
        // An AppError becomes text and fails its own row with the error number in the message.
        // Other exception types are not caught here and end the test.
        try {
            out = text(c);
        } catch (const AppError& e) {
            out = QStringLiteral("error ") + QString::number(e.number());
        }
        // Compared as std::string so that a failure prints readable UTF-8. The label gives the
        // item and type, because the line number is the same for each row.
        EXPECT_EQ(out.toStdString(), std::string(c.expected)) << c.item << " type " << c.type;
    }
}

// The counter is raised before it is printed, so a start of 0 gives "1". Types 0 and 4 share the
// caller's variable, and the second cell continues with "2" although the record is the same.
TEST_F(ItemText, SerialCounterAdvancesPerCell) {
    ldb::Recordset rs = record({});
    int serial = 0;
    EXPECT_EQ(fEstRept::GetItemText(QStringLiteral("通し番号"), rs, 0, serial), QStringLiteral("1"));
    EXPECT_EQ(fEstRept::GetItemText(QStringLiteral("通し番号"), rs, 4, serial), QStringLiteral("2"));
    EXPECT_EQ(serial, 2);
    rs.close();
}

TEST_F(ItemText, MissingColumnsAndUnconvertibleValuesFail) {
    // The first two rows fail on a column the record does not have, the last two on a value that
    // cannot be converted. 最終原紙送信 is itself in the fixture, so its failure shows that another name
    // is looked up.
    const std::pair<const char*, QVariantMap> cases[] = {
        {"無い項目", {}},
        {"最終原紙送信", {}},   // read as 最終原紙送信日
        {"坪管理費", V({{u"坪管理費", QStringLiteral("応相談")}})},
        {"入居年月", V({{u"入居年月", QStringLiteral("2016/06/xx")}})},
    };
    int serial = 0;
    for (const auto& [item, values] : cases) {
        // Opened outside the expectation, so an error in the fixture's own SQL is not taken for
        // the expected AppError.
        ldb::Recordset rs = record(values);
        EXPECT_THROW(fEstRept::GetItemText(QString::fromUtf8(item), rs, 0, serial), AppError) << item;
        rs.close();
    }
    // The strict number takes digit groups.
    ldb::Recordset rs = record(V({{u"坪管理費", QStringLiteral("1,500")}}));
    // The text is converted to 1500 and grouped again for printing. Together with "応相談" above,
    // this fixes the boundary between a text that counts as a number and one that fails.
    EXPECT_EQ(fEstRept::GetItemText(QStringLiteral("坪管理費"), rs, 0, serial), QStringLiteral("1,500円"));
    rs.close();
}

// The guide sheet's own rules beside the list's, case by case.
TEST_F(ItemText, SheetModeDiffersFromTheListWhereTheSheetSaysSo) {
    // With this rule the two modes part for a 広告料 that is null but has a unit: the sheet prints
    // "無料" where the list stays empty.
    const auto koukokuZero = [](ConfigSettingType& c) {
        c.intKoukokuZero = 1;
        c.strKoukokuZero = QStringLiteral("無料");
    };
    const auto kanrihiZero = [](ConfigSettingType& c) {
        c.intKanrihiZero = 1;
        c.strKanrihiZero = QStringLiteral("込み");
    };
    // Holds the expected text of both modes side by side. The report type is fixed at 5 in the
    // call, so a difference between the two can come from the mode alone.
    struct SheetCase {
        const char* item;
        QVariantMap values;
        std::function<void(ConfigSettingType&)> settings;
        const char* list;
        const char* sheet;
    } cases[] = {
        {"広告料", V({{u"広告単位", QStringLiteral("ヶ月")}}), {}, "", "ヶ月"},
        {"広告料", V({{u"広告単位", QStringLiteral("ヶ月")}}), koukokuZero, "", "無料"},
        {"広告料", V({{u"広告単位", QStringLiteral("分かれ")}}), {}, "分かれ", "分かれ"},
        {"広告料", V({{u"広告料", QStringLiteral("1")}, {u"広告単位", QStringLiteral("ヶ月")}}), {}, "1ヶ月", "1ヶ月"},
        {"広告料", V({}), {}, "", ""},
        {"フリーテキスト", V({{u"フリーテキスト", QStringLiteral("<b>駅近</b>")}}), {}, "駅近", "<b>駅近</b>"},
        {"Webコメント", V({{u"Webコメント", QStringLiteral("<b>駅近</b>")}}), {}, "駅近", "駅近"},
        {"共益費_管理費", V({{u"共益費_管理費", 0.0}}), kanrihiZero, "込み", "込み"},
        {"共益費_管理費", V({}), kanrihiZero, "-", "-"},
        {"共益費_管理費", V({{u"共益費_管理費", 3000}}), {}, "3,000円", "3,000円"},
        {"駐車場料金", V({}), {}, "-", "-"},
        {"坪管理費", V({}), {}, "-", "-"},
        {"最終原紙送信", V({{u"最終原紙送信", QStringLiteral("2016/06/01")}}), {}, "error 3265", "2016/06/01"},
        {"通し番号", V({{u"通し番号", QStringLiteral("A7")}}), {}, "1", "A7"},
    };
    for (const SheetCase& c : cases) {
        for (const ItemTextMode mode : {ItemTextMode::List, ItemTextMode::Sheet}) {
            // Settings, record and counter are renewed for each mode, not just for each row.
            // Otherwise the sheet pass would start from what the list pass left behind.
            ConfigSetting = ConfigSettingType{};
            if (c.settings)
                c.settings(ConfigSetting);
            // Declared outside the try block, so the close further down is also reached when
            // GetItemText throws.
            ldb::Recordset rs = record(c.values);
            int serial = 0;
            QString out;
            try {
                out = fEstRept::GetItemText(QString::fromUtf8(c.item), rs, 5, serial, mode);
            } catch (const AppError& e) {
                // The list column can expect a failure in this form. "error 3265" is the DAO
                // number for an item not found in the collection, while the sheet reads the column
                // that does exist.
                out = QStringLiteral("error ") + QString::number(e.number());
            }
            rs.close();
            const char* want = mode == ItemTextMode::List ? c.list : c.sheet;
            EXPECT_EQ(out.toStdString(), std::string(want))
                << c.item << (mode == ItemTextMode::List ? " list" : " sheet");
        }
    }
}

} // namespace
