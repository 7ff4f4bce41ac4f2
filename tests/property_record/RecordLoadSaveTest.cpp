// Loading one property row into the register window and saving it back: the round
// trip of the identification, access, building and agent columns, the Null row, the
// kind rules and the error paths of load and save.
#include <QLabel>
#include <QStatusBar>
#include <QToolButton>

#include "platform/db/Transaction.h"
#include "platform/vb/VbError.h"
#include "property/register/fEstMastEx.h"
#include "property_record/RecordFixture.h"

namespace {

// The property number stays a bound parameter, so the caller passes exactly one value with the
// query. The table can be changed for properties stored under another class.
QString select(const QString& columns, const QString& table = QStringLiteral("T_取扱物件")) {
    return QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM ") + table + QStringLiteral(" WHERE 物件番号=?");
}

} // namespace

TEST_F(RecordTest, ALoadedPropertySavedUnchangedKeepsItsColumns) {
    // Read before the window exists, so the later comparison covers the load and the save
    // together.
    const QString before = one(select(carriedColumns()), {501});
    fEstMastEx* w = openOn(501);
    ASSERT_EQ(w->ReadResult, 0) << boxes.join(u'\n').toStdString();
    EXPECT_EQ(text(w, u"txtBukkenNo"_qs), u"501"_qs);
    // Index 1 is the planned date, stored as a date value of 2026-06-15 and shown with a two-digit
    // year. Index 4 is the edit date, stored with its time and shown without it.
    EXPECT_EQ(text(w, u"txtKDate(1)"_qs), u"26/06/15"_qs);
    EXPECT_EQ(text(w, u"txtKDate(4)"_qs), u"26/06/01"_qs);
    // The tag holds the display number plus one: the stored 1 gives "2", and the stored -1 of the
    // missing third station gives "0".
    EXPECT_EQ(w->ctl<VbTextBox>(u"txtTrain"_qs, 0)->tag(), u"2"_qs);
    EXPECT_EQ(w->ctl<VbTextBox>(u"txtStation"_qs, 2)->tag(), u"0"_qs);
    EXPECT_EQ(comboText(w, u"cobKai"_qs), u"B1"_qs);
    EXPECT_EQ(comboText(w, u"cobTikuY"_qs), u"H05"_qs);
    // The stored hand-over date 2026/08/31 is shown as a year, a month and a third of the month;
    // the last day of the month reads as the last third.
    EXPECT_EQ(comboText(w, u"cobHiki"_qs), u"下旬"_qs);
    EXPECT_EQ(text(w, u"txtGyousya(2)"_qs), u"大家 太郎"_qs);
    EXPECT_EQ(w->statusPanelText(u"INFOPUBS"_qs), u"物件公開：【会員公開】"_qs);
    EXPECT_EQ(w->KoukaiOption, 2);
    EXPECT_EQ(w->HpKoukai, 1);

    ASSERT_TRUE(w->BukkenTouroku()) << boxes.join(u'\n').toStdString();
    EXPECT_EQ(one(select(carriedColumns()), {501}), before);
    // Compared to the second, so the test relies on a clock standing at 2026/06/14 10:00:00. The
    // stored value was 2026/06/01 09:00:00, which proves that the save wrote a new one.
    EXPECT_EQ(one(select(u"編集日"_qs), {501}), u"2026/06/14 10:00:00"_qs);
    EXPECT_EQ(text(w, u"txtKDate(4)"_qs), u"26/06/14"_qs) << "the stamp shows before any reload";
    EXPECT_EQ(one(u"SELECT COUNT(*) FROM 業者マスタ"_qs), u"3"_qs) << "the three agents were found, none added";
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'\n').toStdString();
}

TEST_F(RecordTest, ASaveKeepsTheStoredValuesTheWindowCannotShow) {
    // No layout code: the layout boxes stay empty; a special beyond the three of the list.
    const QString specials = (u"101"_qs + u"0001"_qs).leftJustified(200, u'0');
    // The special code now has a 1 in its first, third and seventh character. The list ends at the
    // third special, so the seventh has no entry to hold it, and a save that rebuilt the code from
    // the list alone would lose it.
    exec(u"UPDATE T_取扱物件 SET 間取番号=-1, 部屋数=3, 間取='SSLDK', 特選コード=? WHERE 物件番号=501", {specials});
    const QString before = one(select(u"間取番号, 部屋数, 間取, 特選コード"_qs), {501});
    fEstMastEx* w = openOn(501);
    ASSERT_EQ(w->ReadResult, 0) << boxes.join(u'\n').toStdString();
    // The layout box is empty although the row holds a room count and a layout name. The save has
    // to tell this from a user's clearing and leave the three layout columns as they are.
    EXPECT_EQ(comboText(w, u"cobMadori(0)"_qs), QString());
    ASSERT_TRUE(w->BukkenTouroku()) << boxes.join(u'\n').toStdString();
    EXPECT_EQ(one(select(u"間取番号, 部屋数, 間取, 特選コード"_qs), {501}), before);
}

TEST_F(RecordTest, ANullRowLoadsEmpty) {
    // The yes/no columns get real values, because a Null in one of them ends the load, as the next
    // test shows.
    exec(u"INSERT INTO T_取扱物件 (物件番号, 広告可, HP公開) VALUES (502, 0, 0)");
    QStringList nulls;
    // The column names come from the table definition, so a column added later is covered without
    // a change here. The number is left out, since the row is found by it.
    for (const ldb::FieldDef& f : db.tableDef(u"T_取扱物件"_qs).fields)
        if (f.type != ldb::FieldType::Boolean && f.name != u"物件番号")
            nulls << f.name + u"=NULL"_qs;
    db.execute(u"UPDATE T_取扱物件 SET "_qs + nulls.join(u", "_qs) + u" WHERE 物件番号=502"_qs);

    fEstMastEx* w = openOn(502);
    EXPECT_EQ(w->ReadResult, 0) << boxes.join(u'\n').toStdString();
    for (const char16_t* box : {u"txtBukkenCode", u"txtBukken", u"txtAddress1", u"txtBus(0)", u"txtKDate(0)", u"txtKDate(1)",
                                u"txtMenSeki", u"txtSokosu", u"txtGyousya(0)", u"txtGyouTel(1)", u"txtTantousya"})
        EXPECT_EQ(text(w, QString::fromUtf16(box)), QString()) << QString::fromUtf16(box).toStdString();
    for (const char16_t* combo : {u"cobKaidate", u"cobKai", u"cobTikuY", u"cobTikuM", u"cobHikiY", u"cobHeyasuu(0)", u"cobRank"})
        EXPECT_EQ(comboText(w, QString::fromUtf16(combo)), QString()) << QString::fromUtf16(combo).toStdString();
    // A Null distance and a stored -1 differ: the first reads as "0", the second, not given,
    // leaves the box empty.
    EXPECT_EQ(text(w, u"txtDistance(0)"_qs), u"0"_qs) << "a missing distance reads as 0";
    // A Null display number reads as 0 and, with one added, becomes tag "1", the first line, not
    // "0" for no line.
    EXPECT_EQ(w->ctl<VbTextBox>(u"txtTrain"_qs, 0)->tag(), u"1"_qs);
}

TEST_F(RecordTest, ANullYesNoColumnEndsTheLoadWithTheReport) {
    // Only the publicity flag is Null. The load fills the boxes column by column, so its place
    // between number and name decides which boxes are filled when it stops.
    exec(u"INSERT INTO T_取扱物件 (物件番号, 物件名, 広告可) VALUES (503, '途中', NULL)");
    fEstMastEx* w = openOn(503);
    EXPECT_EQ(w->ReadResult, -1);
    // This check ends the test when it fails, because the next line takes the first prompt and
    // needs the list not to be empty.
    ASSERT_EQ(boxes.size(), 1);
    // 94 is Visual Basic's "Invalid use of Null".
    EXPECT_TRUE(boxes.first().startsWith(u"エラー番号：94\r\nエラー詳細："_qs)) << boxes.first().toStdString();
    EXPECT_FALSE(w->LockGyosyaEvent) << "the change lock is released";
    EXPECT_EQ(text(w, u"txtBukkenNo"_qs), u"503"_qs) << "the columns before the failing one were filled";
    EXPECT_EQ(text(w, u"txtBukken"_qs), QString()) << "the columns after it were not";
}

TEST_F(RecordTest, AFailedUpdateCancelsTheEditAndKeepsTheNewPropertyDefaults) {
    fEstMastEx* w = openOn(501);
    // The blanks around the unit let the check further down tell the trimmed unit, kept as a
    // default for new properties, from the raw text of the box.
    w->ctl<VbComboBox>(u"cobReikin"_qs)->setText(u" ヶ月 "_qs);
    // Database_Write works inside the caller's transaction. The error report is held back until
    // that transaction has ended, so the test counts the boxes before and after the rollback.
    ldb::Transaction tx(db);
    // A second row with the shown (existing) number: the key refuses it.
    ldb::Recordset rs = db.openRecordset(u"SELECT * FROM T_取扱物件 WHERE 物件番号=-1"_qs, ldb::RecordsetKind::Dynaset);
    QString code;
    qint32 mode = -1;
    // True means failure here. The second argument is true for adding a row, which is why the
    // recordset was opened on a number that matches nothing.
    EXPECT_TRUE(w->Database_Write(rs, true, false, code, mode));
    // The half-filled new row must not stay pending in the recordset after the refusal.
    EXPECT_EQ(rs.editMode(), ldb::EditNone);
    EXPECT_TRUE(boxes.isEmpty()) << "no box while the caller's transaction holds the write lock";
    EXPECT_EQ(w->UnitReikin, u"ヶ月"_qs);
    rs.close();
    tx.rollback();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes.first().startsWith(u"エラー番号："_qs));
}

// Kind rules of the save: what each kind writes into the kind-dependent columns.
struct KindCase {
    const char* name;
    // The kind the window is told the property has. The tests use 0 for residential, 1 for
    // business and 2 for parking.
    int kind;
    bool kindChanged;
    const char16_t* builtYear;
    const char16_t* builtMonth;
    // Year, month and third of the month, as typed into the three hand-over boxes.
    const char16_t* handover[3];
    const char16_t* columns;
    // Joined by bars in the order of the columns above; "<200 zeros>" is spelled out by the test
    // before comparing.
    const char16_t* expected;
};

class KindRules : public RecordTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P(KindRules, WriteTheKindsColumns) {
    const KindCase& c = GetParam();
    fEstMastEx* w = openOn(501);
    // A kind change is a difference between this value and the combo's entry. With kindChanged the
    // combo moves one entry on, wrapping after the third: kind 0 shows entry 1, kind 2 would show
    // entry 0.
    w->setSyubetu(c.kind);
    w->ctl<VbComboBox>(u"cobSyubetu"_qs)->setListIndex(c.kindChanged ? (c.kind + 1) % 3 : c.kind);
    w->ctl<VbComboBox>(u"cobTikuY"_qs)->setText(QString::fromUtf16(c.builtYear));
    w->ctl<VbComboBox>(u"cobTikuM"_qs)->setText(QString::fromUtf16(c.builtMonth));
    w->ctl<VbComboBox>(u"cobHikiY"_qs)->setText(QString::fromUtf16(c.handover[0]));
    w->ctl<VbComboBox>(u"cobHikiM"_qs)->setText(QString::fromUtf16(c.handover[1]));
    w->ctl<VbComboBox>(u"cobHiki"_qs)->setText(QString::fromUtf16(c.handover[2]));
    // The save's input check asks about a past or partly given hand-over: Yes goes on.
    MsgBox::setHandler([this](const MsgBox::Request& r) {
        // This handler takes the place of the fixture's OK answer, because a question has to be
        // answered Yes for the save to go on. It must be set before the save.
        boxes << r.prompt;
        return MsgBox::vbYes;
    });
    ASSERT_TRUE(w->BukkenTouroku()) << boxes.join(u'\n').toStdString();
    const QString expected = QString::fromUtf16(c.expected).replace(u"<200 zeros>"_qs, QString(200, u'0'));
    EXPECT_EQ(one(select(QString::fromUtf16(c.columns)), {501}), expected);
}

// Era years are worked out as S63 = 1925 + 63 = 1988 and R02 = 2018 + 2 = 2020; month 00 stays 00
// when no month is known. The thirds of a month become its 10th, 20th or last day, so the last
// third of February 2024 is the 29th, and without a third no date is stored. Unlike the business
// case, the residential one keeps layout number 107. The case names become parts of test names, so
// they must be unique and free of blanks.
INSTANTIATE_TEST_SUITE_P(
    Save, KindRules,
    ::testing::Values(
        KindCase{"KindChangedResetsTheCodes", 0, true, u"H05", u"11", {u"", u"", u""}, u"種目コード, 特選コード",
                 u"00|<200 zeros>"},
        KindCase{"ParkingStoresNoBuildYear", 2, false, u"H05", u"11", {u"", u"", u""}, u"和暦築年月, 西暦築年月", u"|"},
        KindCase{"ReiwaYear", 0, false, u"R02", u"04", {u"", u"", u""}, u"和暦築年月, 西暦築年月", u"R02/04|2020/04"},
        KindCase{"ShowaYearOnly", 0, false, u"S63", u"00", {u"", u"", u""}, u"和暦築年月, 西暦築年月", u"S63/00|1988/00"},
        KindCase{"LateFebruaryOfALeapYear", 0, false, u"H05", u"11", {u"2024", u"02", u"下旬"}, u"引渡年月", u"2024/02/29"},
        KindCase{"MidMonth", 0, false, u"H05", u"11", {u"2026", u"12", u"中旬"}, u"引渡年月", u"2026/12/20"},
        KindCase{"NoThirdNoDate", 0, false, u"H05", u"11", {u"2026", u"12", u""}, u"引渡年月", u""},
        KindCase{"BusinessUsesTheDefaults", 1, false, u"H05", u"11", {u"", u"", u""},
                 u"階迄, 向き, 間取番号, 部屋数, 間取, 間取詳細, 間取予備, 総戸数", u"0||-1|0||||0"},
        KindCase{"ResidentialDefaultsTheUpperFloor", 0, false, u"H05", u"11", {u"", u"", u""}, u"階迄, 間取番号", u"0|107"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RecordTest, ABusinessPropertyKeepsItsUpperFloor) {
    fEstMastEx* w = openOn(501);
    // Set together with the combo, so the save sees a business property and not a change of kind.
    w->setSyubetu(1);
    w->ctl<VbComboBox>(u"cobSyubetu"_qs)->setListIndex(1);
    w->ctl<VbComboBox>(u"cobKaimade"_qs)->setText(u"B2"_qs);
    ASSERT_TRUE(w->BukkenTouroku());
    // Basement floors are stored as negative numbers, so B2 gives -2. Left empty, the same column
    // gets 0, as the business case of the kind rules shows.
    EXPECT_EQ(one(select(u"階迄"_qs), {501}), u"-2"_qs);
}

TEST_F(RecordTest, AnEmptyDistanceIsNotGivenInEveryState) {
    // 2: the shown property edited; 1: a new one; 3: a copy of the shown one.
    for (int state : {2, 1, 3}) {
        fEstMastEx* w = openOn(501);
        // The state decides whether the save updates row 501 or adds a row. It is set after
        // opening, so the same loaded values serve all three runs.
        w->RegisterState = qint16(state);
        for (int i = 0; i < 3; ++i)
            w->ctl<VbTextBox>(u"txtDistance"_qs, i)->setText(u" "_qs);
        ASSERT_TRUE(w->BukkenTouroku()) << boxes.join(u'\n').toStdString();
        // A new property and a copy get numbers of their own, so the row is looked up by the
        // number the save reports and not by 501.
        const int no = w->LastSavedBukkenNo;
        EXPECT_EQ(one(select(u"距離, 距離2, 距離3"_qs), {no}), u"-1|-1|-1"_qs) << "state " << state;
        delete w;
        fEstMastEx* again = openOn(no);
        // The stored -1 has to come back as an empty box. Were it read like a missing value, the
        // box would show 0 and the next save would store a real distance.
        EXPECT_EQ(text(again, u"txtDistance(0)"_qs), QString()) << "state " << state;
        delete again;
    }
}

TEST_F(RecordTest, LinesAndStationsAreNumberedFromTheTable) {
    fEstMastEx* w = openOn(501);
    // The argument is the display order counted from 0: 1 finds the second line, number 20. Past
    // the end, or below 0, the answer is -1.
    EXPECT_EQ(w->GetTrainNo(1), 20);
    EXPECT_EQ(w->GetTrainNo(2), -1);
    EXPECT_EQ(w->GetTrainNo(-1), -1);
    // Line at display order 1, station at display order 0: number 201.
    EXPECT_EQ(w->GetStationNo(1, 0), 201);
    EXPECT_EQ(w->GetStationNo(0, 0), -1) << "a line without stations";
    // A display number past the table keeps the display number and numbers nothing.
    w->ctl<VbTextBox>(u"txtTrain"_qs, 0)->setTag(u"6"_qs);
    w->ctl<VbTextBox>(u"txtStation"_qs, 0)->setTag(u"-1"_qs);
    ASSERT_TRUE(w->BukkenTouroku());
    // Tag 6 minus one gives display number 5, which is stored although no line has it, while the
    // line number becomes -1. The station tag -1 is stored as -1 and not as -2.
    EXPECT_EQ(one(select(u"沿線表示番号, 沿線番号, 駅表示番号, 駅番号"_qs), {501}), u"5|-1|-1|-1"_qs);
}

TEST_F(RecordTest, EraYearsConvertByTheOneEraTable) {
    // Only the year is converted and the month is passed on as text, so 00 for an unknown month
    // survives. S63 is 1925 + 63, H01 is 1988 + 1 and R08 is 2018 + 8.
    EXPECT_EQ(fEstMastEx::WarekiToSeireki(u"S63/04"_qs), u"1988/04"_qs);
    EXPECT_EQ(fEstMastEx::WarekiToSeireki(u"H01/00"_qs), u"1989/00"_qs);
    EXPECT_EQ(fEstMastEx::WarekiToSeireki(u"R08/12"_qs), u"2026/12"_qs);
    EXPECT_EQ(fEstMastEx::WarekiToSeireki(QString()), QString());
    // An empty text gives an empty result, but an era year that is no number raises an error
    // instead of giving a wrong year.
    EXPECT_THROW(fEstMastEx::WarekiToSeireki(u"Hxx/01"_qs), VbError);
}

TEST_F(RecordTest, TheClassShowsItsColoursAndThePlannedDateIsOfThisCentury) {
    // Number 501 must exist in the one table alone, or the window could find it under the wrong
    // class.
    exec(u"DELETE FROM T_取扱物件");
    addFullProperty(501, u"T_不要物件"_qs);
    fEstMastEx* w = openOn(501);
    auto* cls = w->ctl<VbComboBox>(u"cobClass"_qs);
    EXPECT_EQ(cls->listIndex(), 2);
    EXPECT_EQ(w->LoadedClass, 2);
    EXPECT_EQ(cls->palette().color(QPalette::ButtonText), QColor(255, 255, 0));
    // A two-digit year is completed with 20, so 99 becomes 2099. A usual date conversion with a
    // pivot year would give 1999.
    w->ctl<VbTextBox>(u"txtKDate"_qs, 1)->setText(u"99/07/01"_qs);
    ASSERT_TRUE(w->BukkenTouroku()) << boxes.join(u'\n').toStdString();
    EXPECT_TRUE(one(select(u"確認予定日"_qs, u"T_不要物件"_qs), {501}).startsWith(u"2099/07/01"_qs));
    w->ctl<VbTextBox>(u"txtKDate"_qs, 1)->setText(QString());
    ASSERT_TRUE(w->BukkenTouroku());
    // A cleared date reads back as "~", which differs from the empty string of an empty text
    // column.
    EXPECT_EQ(one(select(u"確認予定日"_qs, u"T_不要物件"_qs), {501}), u"~"_qs);
}

TEST_F(RecordTest, ANewPropertyWithoutACodeIsCodedByItsNumber) {
    // Portal value 5 also loads as a pressed button, but the button knows just on and off, so the
    // saved row gets 1.
    exec(u"UPDATE T_取扱物件 SET ポータル公開=5 WHERE 物件番号=501");
    fEstMastEx* w = openOn(501);
    EXPECT_TRUE(w->ctl<QToolButton>(u"rbnPortalUp"_qs)->isChecked());
    // Saved as new, the shown data of 501 goes into a new row. Its number 120 comes from the
    // counter the fixture sets, and the empty code is filled with that number.
    w->RegisterState = 1;
    w->ctl<VbTextBox>(u"txtBukkenCode"_qs)->setText(QString());
    ASSERT_TRUE(w->BukkenTouroku()) << boxes.join(u'\n').toStdString();
    EXPECT_EQ(one(select(u"物件コード, ポータル公開"_qs), {120}), u"120|1"_qs);
    EXPECT_EQ(w->LastSavedBukkenNo, 120);
    EXPECT_EQ(w->RegisterState, 1) << "the save keeps the new state";
}

TEST_F(RecordTest, AClassWithoutAnEntryLeavesTheComboUnselected) {
    // -1 means that no class was chosen and is a valid value: the combo stays unselected and the
    // load succeeds. 4 lies outside the entries and makes the load fail.
    exec(u"UPDATE T_取扱物件 SET 物件分類=-1 WHERE 物件番号=501");
    fEstMastEx* w = openOn(501);
    EXPECT_EQ(w->ReadResult, 0);
    EXPECT_EQ(w->ctl<VbComboBox>(u"cobClass"_qs)->listIndex(), -1);
    exec(u"UPDATE T_取扱物件 SET 物件分類=4 WHERE 物件番号=501");
    // The window reads the row when it opens, so the changed class takes effect in a new window.
    delete w;
    w = openOn(501);
    EXPECT_EQ(w->ReadResult, -1) << "no such class entry";
}
