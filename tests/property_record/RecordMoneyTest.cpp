// The money, misc-cost, school/feature/comment and contract-term columns of the record
// load and save: the whole row's round trip, the not-entered and unit rules, the misc
// cost rows, the kind rules of the later groups and the evaluation points.
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include "core/config/ConfigSetting.h"
#include "platform/controls/VbTextArea.h"
#include "platform/controls/VbTextBox.h"
#include "platform/controls/VbCheckBox.h"
#include "platform/controls/VbControl.h"
#include "platform/db/Transaction.h"
#include "property/register/fEstMastEx.h"
#include "property_record/RecordFixture.h"

namespace {

QString select(const QString& columns, const QString& table = QStringLiteral("T_取扱物件")) {
    return QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM ") + table + QStringLiteral(" WHERE 物件番号=?");
}

// Every column of the money, misc, school/feature/comment and contract groups.
void fillTheRest(ldb::Database& db, int no, const QString& table = QStringLiteral("T_取扱物件")) {
    // The values are bound by position, the property number last. They are values a residential
    // save leaves alone: the rent per tsubo is 0 and the fee per tsubo -1, as such a save writes
    // them, and the fixed-term columns are 0 because contract type 0 stores none. Other values
    // there would break the round-trip test without any error in the window.
    db.execute(QStringLiteral("UPDATE ") + table + QStringLiteral(
        " SET 賃料=?, 坪賃料=?, 共益費_管理費=?, 坪管理費=?, 礼金=?, 礼金単位=?, 敷金=?, 敷金単位=?, 保証金=?, 保証金単位=?, "
        "敷引_償却=?, 敷引_償却単位=?, 仲介手数料=?, 仲介手数料単位=?, 調整費用=?, 調整費用単位=?, 駐車場料金=?, 駐車場在否=?, "
        "火災保険=?, 火災保険料=?, 保険期間=?, 客付=?, 客付単位=?, 広告料=?, 広告単位=?, 取引態様=?, 契約期間=?, 更新=?, 更新料=?, "
        "入居費用=?, 小学校区=?, 中学校区=?, 小学校距離=?, 中学校距離=?, 保証会社利用=?, 保証会社名=?, 保証会社利用料=?, "
        "特色コード=?, 特色=?, Webコメント=?, 携帯Webコメント=?, メモ=?, 画像有無コード=?, 画像公開方式=?, 評価点=?, 自社=?, "
        "消費税=?, 車長=?, 車幅=?, 車高=?, 重量=?, フリー1=?, フリー2=?, フリー3=?, フリーテキスト=?, YoutubeID=?, めやす表示=?, "
        "契約タイプ=?, 更新料金=?, 更新料金単位=?, 更新期間=?, 契約更新期間=?, 契約更新期間ヶ月=?, フリーレント=?, "
        "フリーレント単位=?, めやす賃料=? WHERE 物件番号=?"),
        {85000.0, 0.0, 5000.0, -1.0, 1.5, u"ヶ月"_qs, 2.0, u"ヶ月"_qs, 0.0, u"円"_qs, 0.0, u"実費"_qs, 1.0, u"ヶ月"_qs,
         10000.0, u"円"_qs, 12000.0, u"有"_qs, u"要"_qs, 15000.0, u"２年"_qs, u"50"_qs, u"％"_qs, u"1"_qs, u"ヶ月"_qs,
         u"仲介"_qs, u"２年"_qs, u"可"_qs, u"新賃料の1ヶ月"_qs, 300000.0, u"青山小"_qs, u"青山中"_qs, 350.0, -5.0, 2,
         u"保証太郎"_qs, u"賃料の50%"_qs, u"011"_qs + QString(197, u'0'), u"南向き 角部屋"_qs, u"駅近"_qs, u"携帯向け"_qs,
         u"鍵は管理会社"_qs, QString(29, u'0'), 0, 7.0, true, true, 0.0, 0.0, 0.0, 0.0, u"自由一"_qs, u"自由二"_qs,
         u"自由三"_qs, u"自由文"_qs, u"abcDEF123"_qs, true, 0, 1.0, u"ヶ月"_qs, 2, 0.0, 0.0, 1.0, u"ヶ月"_qs, 92000.0, no});
}

// Every column of the row but the two every save stamps.
QString allButStamps(ldb::Database& db) {
    QStringList columns;
    // Taken from the table definition, so a new column joins the round trip by itself. The two
    // left out are changed by each save and are checked on their own.
    for (const ldb::FieldDef& f : db.tableDef(u"T_取扱物件"_qs).fields)
        if (f.name != u"編集日" && f.name != u"物件情報更新")
            columns << f.name;
    return columns.join(u", "_qs);
}

// Extends the fixture's property with the money and contract columns and adds three features to
// choose from, so the tests below start from a row without gaps.
class MoneyTest : public RecordTest {
protected:
    void SetUp() override {
        RecordTest::SetUp();
        for (int i = 1; i <= 3; ++i)
            exec(u"INSERT INTO 特色マスタ (種別番号, 特色No, 特色名称, 表示順番) VALUES (0, ?, ?, ?)",
                 {i, QStringLiteral("特色%1").arg(i), i});
        // An UPDATE, so it has to follow the base set-up that inserts row 501; before that it
        // would match nothing and raise no error.
        fillTheRest(db, 501);
    }
    void TearDown() override {
        // The calculator and the switch outlive the window and the test. A calculator may also
        // refer to a local variable of its test, so it must be gone before another test can call
        // it.
        fEstMastEx::setEvaluationCalculator({});
        ConfigSetting.EvaluationFunction = 0;
        RecordTest::TearDown();
    }
    // Tries the single-line box, then the text area, and takes what is left for a combo. The last
    // lookup is not tested, so the name must exist as one of the three.
    void setText(fEstMastEx* w, const QString& name, const QString& value) {
        if (auto* t = w->ctl<VbTextBox>(name))
            t->setText(value);
        else if (auto* a = w->ctl<VbTextArea>(name))
            a->setText(value);
        else
            w->ctl<VbComboBox>(name)->setText(value);
    }
    // The slot is stored as the display order and says which pair of boxes shows the row. An
    // amount of -1 stands for a name without an amount; the unit is yen throughout.
    void addCost(int no, int slot, const QString& name, double amount, const QString& table = u"T_取扱物件諸費用"_qs) {
        db.execute(u"INSERT INTO "_qs + table + u" (物件番号, 表示順, 諸費用名, 諸費用額, 単位) VALUES (?, ?, ?, ?, '円')"_qs,
                   {no, slot, name, amount});
    }
};

} // namespace

TEST_F(MoneyTest, TheWholeRowComesBackUnchangedButItsStamps) {
    // Set to 0 first, so that the 1 found after the save can only come from the save.
    exec(u"UPDATE T_取扱物件 SET 物件情報更新=0 WHERE 物件番号=501");
    const QString columns = allButStamps(db);
    const QString before = one(select(columns), {501});
    fEstMastEx* w = openOn(501);
    ASSERT_EQ(w->ReadResult, 0) << boxes.join(u'\n').toStdString();
    EXPECT_EQ(text(w, u"txtChinryo"_qs), u"¥85,000"_qs);
    // The unit is months, so the amount is shown with its decimals and without the currency sign
    // that the rent above carries.
    EXPECT_EQ(text(w, u"txtReikin"_qs), u"1.5"_qs);
    EXPECT_EQ(text(w, u"txtHosyou"_qs), u"0"_qs) << "0 with a unit is a real amount";
    EXPECT_EQ(text(w, u"txtSikibiki"_qs), QString()) << "実費 needs no amount";
    EXPECT_EQ(text(w, u"txtGakkuKyori(1)"_qs), u"-5"_qs);
    // Stored code 2 for the use of a guarantee company selects this entry.
    EXPECT_EQ(w->ctl<VbComboBox>(u"cmbHosho"_qs)->text(), u"不可"_qs);
    EXPECT_EQ(w->ctl<VbComboBox>(u"cmbMKeiyaku"_qs)->tag(), u"普通借家"_qs);
    EXPECT_EQ(text(w, u"txtMchinryo"_qs), u"¥92,000"_qs);
    // The button keeps the loaded rent as a plain number, without the sign and grouping of the
    // rent box.
    EXPECT_EQ(VbControl::tag(w->ctl<QPushButton>(u"pbHistory"_qs)), u"85000"_qs);

    ASSERT_TRUE(w->BukkenTouroku()) << boxes.join(u'\n').toStdString();
    EXPECT_EQ(one(select(columns), {501}), before);
    EXPECT_EQ(one(select(u"物件情報更新"_qs), {501}), u"1"_qs);
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'\n').toStdString();
}

// What a box shows for a stored value, and what a typed text stores.
struct FieldCase {
    // Used as the last part of the test name, so it must be unique within the list and made of
    // letters and digits.
    const char* name;
    const char16_t* setSql;   // applied to the row before loading ("" for none)
    const char16_t* control;  // the box looked at or typed into
    const char16_t* shown;    // expected text after the load (nullptr: not checked)
    const char16_t* typed;    // typed before the save (nullptr: nothing typed)
    const char16_t* column;   // column checked after the save
    // With more than one column above, the expected values are joined by bars in the same order.
    const char16_t* stored;
};

class FieldRules : public MoneyTest, public ::testing::WithParamInterface<FieldCase> {};

// Each case runs in the same order: change the row, load, look at the box, type, save, read the
// column. A case that types nothing therefore shows that a loaded value survives the save.
TEST_P(FieldRules, LoadAndSave) {
    const FieldCase& c = GetParam();
    // An empty string skips the change. The condition on the number is added here, so the case's
    // SQL must end before a WHERE.
    if (*c.setSql)
        db.execute(QString::fromUtf16(c.setSql) + u" WHERE 物件番号=501"_qs);
    fEstMastEx* w = openOn(501);
    ASSERT_EQ(w->ReadResult, 0) << boxes.join(u'\n').toStdString();
    const QString control = QString::fromUtf16(c.control);
    // Looks the control up by type in the same order as setText, so reading and typing reach the
    // same control.
    auto current = [&] {
        if (auto* t = w->ctl<VbTextBox>(control))
            return t->text();
        if (auto* a = w->ctl<VbTextArea>(control))
            return a->text();
        return w->ctl<VbComboBox>(control)->text();
    };
    if (c.shown) {
        EXPECT_EQ(current(), QString::fromUtf16(c.shown));
    }
    // A null pointer leaves the box as loaded, while an empty string clears it. The cases for
    // cleared amounts depend on this difference.
    if (c.typed)
        setText(w, control, QString::fromUtf16(c.typed));
    ASSERT_TRUE(w->BukkenTouroku()) << boxes.join(u'\n').toStdString();
    EXPECT_EQ(one(select(QString::fromUtf16(c.column)), {501}), QString::fromUtf16(c.stored));
}

// Zero and empty differ by column. A common fee of 0 shows as ¥0 and a cleared one is stored as
// -1, while a rent of 0 shows as empty and an empty rent is stored as 0. For key money the unit
// decides: 0 with months shows "0", 0 without a unit shows nothing. Free rent 1.6 is shown as 2,
// and the save then stores 2. With contract type 1 the typed renewal fee 3 is dropped and the term
// of 2 and 6 stays; with type 0 it is the other way round.
INSTANTIATE_TEST_SUITE_P(
    Money, FieldRules,
    ::testing::Values(
        FieldCase{"CommonFeeZeroIsTheCurrencyZero", u"UPDATE T_取扱物件 SET 共益費_管理費=0", u"txtKanrihi", u"¥0", nullptr,
                  u"共益費_管理費", u"0"},
        FieldCase{"CommonFeeClearedIsNotEntered", u"", u"txtKanrihi", u"¥5,000", u"", u"共益費_管理費", u"-1"},
        FieldCase{"CommonFeeNotEnteredLoadsEmpty", u"UPDATE T_取扱物件 SET 共益費_管理費=-1", u"txtKanrihi", u"", nullptr,
                  u"共益費_管理費", u"-1"},
        FieldCase{"ParkingFeeClearedIsNotEntered", u"", u"txtChusya", u"¥12,000", u" ", u"駐車場料金", u"-1"},
        FieldCase{"RentZeroLoadsEmpty", u"UPDATE T_取扱物件 SET 賃料=0", u"txtChinryo", u"", nullptr, u"賃料", u"0"},
        FieldCase{"RentEmptySavesZero", u"", u"txtChinryo", nullptr, u"", u"賃料", u"0"},
        FieldCase{"RentWithSignAndGrouping", u"", u"txtChinryo", nullptr, u"¥12,000", u"賃料", u"12000"},
        FieldCase{"RentWithTheFullWidthSign", u"", u"txtChinryo", nullptr, u"￥12,000", u"賃料", u"12000"},
        FieldCase{"RentPlain", u"", u"txtChinryo", nullptr, u"12000", u"賃料", u"12000"},
        FieldCase{"RentNoNumber", u"", u"txtChinryo", nullptr, u"応相談", u"賃料", u"0"},
        FieldCase{"KeyMoneyZeroWithoutUnitLoadsEmpty", u"UPDATE T_取扱物件 SET 礼金=0, 礼金単位=''", u"txtReikin", u"",
                  nullptr, u"礼金, 礼金単位", u"0|"},
        FieldCase{"KeyMoneyZeroWithUnitShows", u"UPDATE T_取扱物件 SET 礼金=0", u"txtReikin", u"0", nullptr, u"礼金", u"0"},
        FieldCase{"KeyMoneyEmptyStoresZero", u"", u"txtReikin", u"1.5", u"", u"礼金, 礼金単位", u"0|ヶ月"},
        FieldCase{"DeductionInMonthsShowsZero", u"UPDATE T_取扱物件 SET 敷引_償却単位='ヶ月'", u"txtSikibiki", u"0",
                  nullptr, u"敷引_償却", u"0"},
        FieldCase{"AUnitOutsideTheListIsKeptTrimmed", u"UPDATE T_取扱物件 SET 敷金単位=' 坪 '", u"cobSikikin", u"坪",
                  nullptr, u"敷金単位", u"坪"},
        FieldCase{"ResidentialPerTsuboIsNotEntered", u"", u"txtTuboKanrihi", nullptr, u"¥3,000", u"坪賃料, 坪管理費",
                  u"0|-1"},
        FieldCase{"SchoolDistanceEmptySavesZero", u"", u"txtGakkuKyori(0)", u"350", u"", u"小学校距離", u"0"},
        FieldCase{"RenewalFeeInYenIsGrouped", u"UPDATE T_取扱物件 SET 更新料金=10000, 更新料金単位='円'", u"txtMkosinryo",
                  u"10,000", nullptr, u"更新料金", u"10000"},
        FieldCase{"RenewalFeeInMonthsHasDecimals", u"UPDATE T_取扱物件 SET 更新料金=1.5", u"txtMkosinryo", u"1.5", nullptr,
                  u"更新料金", u"1.5"},
        FieldCase{"RenewalFeeZeroWithoutUnitIsEmpty", u"UPDATE T_取扱物件 SET 更新料金=0, 更新料金単位=''",
                  u"txtMkosinryo", u"", nullptr, u"更新料金", u"0"},
        FieldCase{"FreeRentHasNoDecimals", u"UPDATE T_取扱物件 SET フリーレント=1.6, フリーレント単位=''", u"txtMFreeRent",
                  u"2", nullptr, u"フリーレント", u"2"},
        FieldCase{"FixedTermStoresNoRenewalFee", u"UPDATE T_取扱物件 SET 契約タイプ=1, 契約更新期間=2, 契約更新期間ヶ月=6",
                  u"txtMkosinryo", u"1", u"3", u"更新料金, 更新料金単位, 更新期間, 契約更新期間, 契約更新期間ヶ月", u"0||0|2|6"},
        FieldCase{"OrdinaryLeaseStoresNoFixedTerm", u"UPDATE T_取扱物件 SET 契約更新期間=2", u"txtMkikan", u"2", u"3",
                  u"契約タイプ, 契約更新期間, 契約更新期間ヶ月", u"0|0|0"},
        FieldCase{"FreeTextKeepsItsLineBreaksTrimmedAtTheEnds", u"", u"txtFreeText", u"自由文", u" 一行目\r\n二行目 ",
                  u"フリーテキスト", u"一行目\r\n二行目"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MoneyTest, AFixedTermSaveEmptiesTheRenewalInputs) {
    fEstMastEx* w = openOn(501);
    // Entry 1 is the fixed term. The save then empties the renewal boxes as well as their columns,
    // so the window agrees with the row without a reload.
    w->ctl<VbComboBox>(u"cmbMKeiyaku"_qs)->setListIndex(1);
    w->ctl<VbTextBox>(u"txtMkikan"_qs)->setText(u"2"_qs);
    ASSERT_TRUE(w->BukkenTouroku());
    EXPECT_EQ(text(w, u"txtMkosinryo"_qs), QString());
    EXPECT_EQ(w->ctl<VbComboBox>(u"cmbMtani"_qs)->listIndex(), 0);
    EXPECT_EQ(w->ctl<VbComboBox>(u"cobMkikan"_qs)->listIndex(), 0);
    EXPECT_EQ(one(select(u"契約タイプ, 契約更新期間"_qs), {501}), u"1|2"_qs);
}

TEST_F(MoneyTest, AParkingPropertyKeepsNoParkingFeeAndTheDefaultsOfTheLease) {
    // Changed before opening, so the load itself applies the parking rules: the row still holds a
    // fee of 12000 and a "yes", but both boxes stay empty.
    exec(u"UPDATE T_取扱物件 SET 種別=2 WHERE 物件番号=501");
    fEstMastEx* w = openOn(501);
    ASSERT_EQ(w->Syubetu(), 2);
    EXPECT_EQ(text(w, u"txtChusya"_qs), QString());
    EXPECT_EQ(comboText(w, u"cobChusya"_qs), QString());
    // Index 0 of the parking boxes is the vehicle length, the last column checked below. It shows
    // that the save still takes over the columns that belong to this kind.
    w->ctl<VbTextBox>(u"txtParking"_qs, 0)->setText(u"480"_qs);
    w->ctl<VbComboBox>(u"cmbZeikin"_qs)->setListIndex(0);
    ASSERT_TRUE(w->BukkenTouroku()) << boxes.join(u'\n').toStdString();
    // In order: fee -1 for not entered, two empty texts, insurance premium 0, an empty period,
    // contract type 0, an empty unit, guide rent 0, then tax False and length 480 from the window.
    EXPECT_EQ(one(select(u"駐車場料金, 駐車場在否, 火災保険, 火災保険料, 保険期間, 契約タイプ, 更新料金単位, めやす賃料, "
                         u"消費税, 車長"_qs),
                  {501}),
              u"-1|||0||0||0|False|480"_qs);
}

TEST_F(MoneyTest, ABusinessPropertyStoresTheSchoolDefaults) {
    fEstMastEx* w = openOn(501);
    // The kind and the combo agree, so this is a business property and not a change of kind. The
    // tax flag keeps its stored True, while the school columns fall back to empty and 0.
    w->setSyubetu(1);
    w->ctl<VbComboBox>(u"cobSyubetu"_qs)->setListIndex(1);
    ASSERT_TRUE(w->BukkenTouroku()) << boxes.join(u'\n').toStdString();
    EXPECT_EQ(one(select(u"小学校区, 中学校区, 小学校距離, 中学校距離, 消費税, 車長"_qs), {501}), u"||0|0|True|0"_qs);
}

TEST_F(MoneyTest, AKindChangeClearsTheFeatures) {
    fEstMastEx* w = openOn(501);
    // The window holds kind 0 and the combo shows entry 1, which counts as a change. The feature
    // list depends on the kind, so the old code is replaced by 200 zeros and its text emptied.
    w->setSyubetu(0);
    w->ctl<VbComboBox>(u"cobSyubetu"_qs)->setListIndex(1);
    ASSERT_TRUE(w->BukkenTouroku()) << boxes.join(u'\n').toStdString();
    EXPECT_EQ(one(select(u"特色コード, 特色"_qs), {501}), QString(200, u'0') + u"|"_qs);
}

TEST_F(MoneyTest, TheImageCodeIsStoredOnlyWhole) {
    fEstMastEx* w = openOn(501);
    struct Case {
        QString code;
        qint32 mode;
        QString stored;
    };
    const QString ones = QString(29, u'1');
    // The code must have exactly 29 characters. With 28 or 30 it is replaced by 29 zeros, not
    // padded or cut. The publishing mode is judged apart from it: 2 is kept beside the refused
    // code, and -1 becomes 0.
    for (const Case& c : {Case{QString(28, u'1'), 2, QString(29, u'0') + u"|2"_qs},
                          Case{QString(30, u'1'), -1, QString(29, u'0') + u"|0"_qs}, Case{ones, 3, ones + u"|3"_qs}}) {
        // Database_Write leaves the transaction to its caller, so each case opens one, closes the
        // recordset and commits before the row is read back.
        ldb::Transaction tx(db);
        ldb::Recordset rs = db.openRecordset(u"SELECT * FROM T_取扱物件 WHERE 物件番号=501"_qs, ldb::RecordsetKind::Dynaset);
        QString code = c.code;
        qint32 mode = c.mode;
        // False means that the write succeeded; the second argument is false because the recordset
        // holds an existing row to edit.
        ASSERT_FALSE(w->Database_Write(rs, false, false, code, mode)) << boxes.join(u'\n').toStdString();
        rs.close();
        tx.commit();
        EXPECT_EQ(one(select(u"画像有無コード, 画像公開方式"_qs), {501}), c.stored) << c.code.size();
    }
}

TEST_F(MoneyTest, WithTheEvaluationOnThePointsAreTheCalculatorsOfTheRowBeingWritten) {
    fEstMastEx* w = openOn(501);
    ConfigSetting.EvaluationFunction = 1;
    // Starts at a value no rent here has, so a calculator that was not called would show up in the
    // check.
    double seenRent = -1;
    fEstMastEx::setEvaluationCalculator([&](qint32 no, ldb::Recordset& row) {
        // The stored rent is still 85000 at this moment. Reading 90000 proves that the calculator
        // sees the typed values before they are written.
        seenRent = row[u"賃料"].toDouble();
        // The points depend on the number, so 42 in the row also proves that the right property
        // number was passed.
        return no == 501 ? 42.0 : 0.0;
    });
    w->ctl<VbTextBox>(u"txtChinryo"_qs)->setText(u"¥90,000"_qs);
    ASSERT_TRUE(w->BukkenTouroku()) << boxes.join(u'\n').toStdString();
    EXPECT_EQ(seenRent, 90000) << "the row's edit buffer is scored";
    EXPECT_EQ(one(select(u"評価点"_qs), {501}), u"42"_qs);
    EXPECT_EQ(w->ctl<QLabel>(u"pnEvaluation"_qs)->text(), u"42"_qs);

    ConfigSetting.EvaluationFunction = 0;
    // Answers 99 so that a call made in spite of the switch would replace the stored 42.
    fEstMastEx::setEvaluationCalculator([](qint32, ldb::Recordset&) { return 99.0; });
    ASSERT_TRUE(w->BukkenTouroku());
    EXPECT_EQ(one(select(u"評価点"_qs), {501}), u"42"_qs) << "off: the stored points stay";
}

TEST_F(MoneyTest, TheHistoryButtonIsYellowWithRentRows) {
    exec(u"INSERT INTO 価格履歴マスタ (物件No, 属性, 日付, 金額変更前, 金額, 単位) VALUES (501, 1, '2026/06/01', 80000, 85000, '円')");
    fEstMastEx* w = openOn(501);
    // The colour has red in its lowest byte, as in Visual Basic: 0x00FFFF is full red and green
    // without blue, which is yellow.
    EXPECT_EQ(VbControl::backColor(w->ctl<QPushButton>(u"pbHistory"_qs)), 0x00FFFFu);
    // Attribute 1 marks rent rows and 2 sale prices. The button is coloured while loading, so the
    // window is opened again to see the change.
    exec(u"UPDATE 価格履歴マスタ SET 属性=2");
    delete w;
    w = openOn(501);
    EXPECT_NE(VbControl::backColor(w->ctl<QPushButton>(u"pbHistory"_qs)), 0x00FFFFu) << "a sale-price row is no rent row";
}

// ---- misc costs ----

TEST_F(MoneyTest, ClearingTheSecondOfThreeSlotsDeletesItsRowOnly) {
    // One plain row, one to be cleared and one with a name but no amount, stored as -1. The last
    // must survive the saves although its amount box is empty.
    addCost(501, 0, u"町会費"_qs, 300);
    addCost(501, 1, u"鍵交換"_qs, 15000);
    addCost(501, 2, u"清掃費"_qs, -1);
    fEstMastEx* w = openOn(501);
    EXPECT_EQ(comboText(w, u"cobSyohiyou(1)"_qs), u"鍵交換"_qs);
    EXPECT_EQ(text(w, u"txtSyohiyou(1)"_qs), u"¥15,000"_qs);
    EXPECT_EQ(text(w, u"txtSyohiyou(2)"_qs), QString()) << "a name without an amount";
    // A slot counts as empty when both its name and its amount are blank, so the two boxes are
    // cleared together; a single blank in the name does not keep the row.
    w->ctl<VbComboBox>(u"cobSyohiyou"_qs, 1)->setText(u" "_qs);
    w->ctl<VbTextBox>(u"txtSyohiyou"_qs, 1)->setText(QString());
    ASSERT_TRUE(w->BukkenTouroku()) << boxes.join(u'\n').toStdString();
    ASSERT_TRUE(w->BukkenTouroku()) << "a second save adds nothing";
    // The remaining rows keep their display orders 0 and 2. Closing the gap would move the third
    // cost into the second pair of boxes at the next load.
    EXPECT_EQ(rows(u"SELECT 表示順, 諸費用名, 諸費用額, 単位 FROM T_取扱物件諸費用 WHERE 物件番号=501 ORDER BY 表示順"_qs),
              (QStringList{u"0|町会費|300|円"_qs, u"2|清掃費|-1|円"_qs}));
    delete w;
    w = openOn(501);
    EXPECT_EQ(comboText(w, u"cobSyohiyou(0)"_qs), u"町会費"_qs);
    EXPECT_EQ(comboText(w, u"cobSyohiyou(1)"_qs), QString());
    EXPECT_EQ(comboText(w, u"cobSyohiyou(2)"_qs), u"清掃費"_qs);
    EXPECT_EQ(text(w, u"txtSyohiyou(3)"_qs), QString());
}

TEST_F(MoneyTest, CostSlotsAreWrittenToTheTableOfTheClass) {
    fEstMastEx* w = openOn(501);
    // A typed zero is an amount, unlike an empty box, so this slot gets a row even without a name.
    w->ctl<VbTextBox>(u"txtSyohiyou"_qs, 3)->setText(u"¥0"_qs);
    ASSERT_TRUE(w->BukkenTouroku());
    EXPECT_EQ(rows(u"SELECT 表示順, 諸費用名, 諸費用額 FROM T_取扱物件諸費用 WHERE 物件番号=501"_qs), QStringList{u"3||0"_qs})
        << "an amount without a name";
    delete w;
    w = openOn(501);
    EXPECT_EQ(text(w, u"txtSyohiyou(3)"_qs), u"¥0"_qs);
    // Writes the slots shown in the window under another number. Class 2 selects the cost table
    // that belongs to T_不要物件, and just one row arrives because slot 3 is the one filled.
    w->Database_SyohiyouWrite(777, 2);
    EXPECT_EQ(rows(u"SELECT 物件番号, 表示順 FROM T_不要物件諸費用"_qs), QStringList{u"777|3"_qs});
}

TEST_F(MoneyTest, AnAmountThatIsNoNumberFailsTheWholeSave) {
    fEstMastEx* w = openOn(501);
    // The first slot is valid and is written before the second one fails, so the empty table
    // afterwards shows that the rollback reached it.
    w->ctl<VbComboBox>(u"cobSyohiyou"_qs, 0)->setText(u"町会費"_qs);
    // Here a text that is no number is an error, whereas the rent box takes one as 0.
    w->ctl<VbTextBox>(u"txtSyohiyou"_qs, 1)->setText(u"実費"_qs);
    // A changed rent in the same save shows that the property row is rolled back along with the
    // costs.
    w->ctl<VbTextBox>(u"txtChinryo"_qs)->setText(u"1"_qs);
    EXPECT_FALSE(w->BukkenTouroku());
    EXPECT_EQ(one(u"SELECT COUNT(*) FROM T_取扱物件諸費用"_qs), u"0"_qs) << "the first slot went with the rollback";
    EXPECT_EQ(one(select(u"賃料"_qs), {501}), u"85000"_qs);
}

TEST_F(MoneyTest, TheStoredImagesSetThePublishButtonsAndKeepTheirCodeThroughASave) {
    // Floor plan 1 hidden and public; the settings ([Default]: every floor plan published)
    // and the option (会員公開) give the others their defaults.
    ConfigSetting.Default_DrawingHP.fill(true);
    // The two flags differ in sense: 0 in the first hides the image on the homepage, 0 in the
    // second leaves it open to the public and not to members alone. The row and the setting above
    // must be in place before the window opens, since the buttons are set by the load.
    exec(u"INSERT INTO 画像マスタ (物件番号, 種類, 表示順, 公開, 画像公開) VALUES (501, 1, 1, 0, 0)");
    fEstMastEx* w = openOn(501);
    ASSERT_EQ(w->ReadResult, 0) << boxes.join(u'\n').toStdString();
    EXPECT_FALSE(w->ctl<QToolButton>(u"spHP"_qs, 1)->isChecked());
    EXPECT_EQ(w->ctl<QToolButton>(u"spHP"_qs, 1)->text(), u"非公開"_qs);
    EXPECT_FALSE(w->ctl<QToolButton>(u"spKaiin"_qs, 1)->isChecked());
    // No image is stored here, so the homepage button follows the setting; the member button below
    // follows the property's publishing option 2.
    EXPECT_TRUE(w->ctl<QToolButton>(u"spHP"_qs, 2)->isChecked());
    EXPECT_TRUE(w->ctl<QToolButton>(u"spKaiin"_qs, 4)->isChecked());
    EXPECT_EQ(VbControl::tag(w->ctl<QPushButton>(u"pbMadoriSlide"_qs, 0)), u"0"_qs);
    EXPECT_FALSE(w->ctl<QPushButton>(u"pbMadoriSlide"_qs, 1)->isEnabled());

    ASSERT_TRUE(w->BukkenTouroku()) << boxes.join(u'\n').toStdString();
    // The filled row began with 29 zeros and mode 0, so a 1 in the code and mode 1 can only come
    // from the buttons and the image read at load.
    const QStringList stored = one(select(u"画像有無コード, 画像公開方式"_qs), {501}).split(u'|');
    EXPECT_TRUE(stored[0].contains(u'1')) << stored[0].toStdString();
    EXPECT_EQ(stored[1], u"1"_qs) << "a public floor plan";
}
