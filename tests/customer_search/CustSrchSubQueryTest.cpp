// The wish, schedule and step-mail sub-queries, run on a fixture, and the check-list
// codes kept in the condition file.

#include "CustSrchFixture.h"

#include <QLineEdit>
#include <QTest>

#include <QScopeGuard>
#include <QTimer>

#include "property/search/fFindList.h"
#include "core/dialogs/dColumnsSet.h"
#include "core/dialogs/dVFCheckWin2.h"
#include "ui/grid/cVFCheckGrid.h"
#include "ui/Twips.h"
#include "core/syslib/SysLib_numbers.h"

namespace {

// Each test puts rows into the tables of one sub-query, calls the window's method that builds it
// and runs the returned text. The six customers carry no wishes, schedules or mails of their own,
// so a found number can only come from rows the test added.
class CustSrchSubQuery : public CustSrchFixture {
protected:
    void SetUp() override {
        CustSrchFixture::SetUp();
        for (int i = 1; i <= 6; ++i)
            addCustomer(i, 0, u"客"_qs + QString::number(i), u"キャク"_qs + QString::number(i));
        // The window reads its master lists while opening, so a test that adds master rows
        // afterwards unloads w and opens it again.
        w = open(&caller);
    }
    void wish(int customer, const QString& columns, const QVariantList& values) {
        // The column list has to begin with a comma, since it is appended to fixed columns. Each
        // value adds one more ",?": two values give VALUES (?,1,0,?,?). Every row is wish 1 of
        // kind 0, so a customer gets one call.
        db.execute(u"INSERT INTO 顧客希望管理 (顧客番号,希望番号,物件種別"_qs + columns + u") VALUES (?,1,0"_qs +
                       QString(u",?"_qs).repeated(values.size()) + u')',
                   QVariantList{customer} + values);
    }
    QStringList found(const QString& sub) {
        return rows(u"SELECT DISTINCT 顧客番号 FROM ("_qs + sub + u") ORDER BY 顧客番号"_qs);
    }
    CallerStub caller{u"fNobody"_qs};
    fCustSrch* w = nullptr;
};

const QString kHead = u"SELECT 顧客番号 FROM 顧客希望管理 WHERE 物件種別=0"_qs;

// The three ranges do not overlap, so the customer found tells which western year was used: R01/06
// is 2019/06, H10/06 is 1998/06 and S60/06 is 1985/06.
TEST_F(CustSrchSubQuery, ABuildMonthOfAnyEraLetterIsSearchedInItsWesternYear) {
    wish(1, u",築年月min,築年月max"_qs, {u"2019/01"_qs, u"2020/12"_qs});
    wish(2, u",築年月min,築年月max"_qs, {u"1998/01"_qs, u"1998/12"_qs});
    wish(3, u",築年月min,築年月max"_qs, {u"1985/01"_qs, u"1985/12"_qs});
    const struct {
        const char16_t* era;
        const char16_t* year;
        QStringList customers;
    } cases[] = {{u"R", u"01", {u"1"_qs}}, {u"H", u"10", {u"2"_qs}}, {u"S", u"60", {u"3"_qs}},
                 {u"X", u"10", {u"2"_qs}}};  // a letter the table does not know counts as 平成
    for (const auto& c : cases) {
        w->ctl<VbComboBox>(u"CobTikuWa1"_qs)->setText(QString::fromUtf16(c.era));
        text(w, u"CobTikuY1"_qs, QString::fromUtf16(c.year));
        text(w, u"CobTikuM1"_qs, u"06"_qs);
        EXPECT_EQ(found(w->MakeKibouSQL()), c.customers) << QString::fromUtf16(c.era).toStdString();
    }
}

// Each customer's wish sets one thing, so that a condition can be told by who is found. -1 in a
// bound means not set: customer 3 has both rent bounds at -1 and stands for a wish without
// conditions.
TEST_F(CustSrchSubQuery, WishConditions) {
    wish(1, u",賃料min,賃料max"_qs, {50000, -1});
    wish(2, u",賃料min,賃料max"_qs, {90000, -1});
    wish(3, u",賃料min,賃料max"_qs, {-1, -1});
    // Stored as the full, unrounded value of 10 坪 in square meters; the comparisons below depend
    // on digits past the seventh decimal.
    wish(4, u",面積min,面積max"_qs, {SysLib::TsuboToSquareMeters(10), -1});
    wish(5, u",築年月min,築年月max"_qs, {u"2000/01"_qs, u"2005/12"_qs});
    wish(6, u",築年数"_qs, {0});
    EXPECT_EQ(w->MakeKibouSQL(), kHead) << "an empty panel";
    // An empty panel leaves no wish part in the customer statement; otherwise only customers with
    // a wish would be found.
    EXPECT_EQ(w->UsingSQL, u"SELECT * FROM 顧客マスタ WHERE 顧客種別=0"_qs);

    w->ctl<VbComboBox>(u"CombKibo"_qs)->setListIndex(3);
    EXPECT_EQ(w->MakeKibouSQL(), kHead + u" AND 希望番号=3"_qs);
    w->ctl<VbComboBox>(u"CombKibo"_qs)->setListIndex(0);

    text(w, u"txtChinryo"_qs, u"8.5"_qs);
    // The rent is typed in units of 10,000, so 8.5 becomes 85000. Customer 1 wants at least 50000
    // with no upper limit and matches, customer 2 starts at 90000, and customer 3 without any rent
    // bound is not listed.
    EXPECT_TRUE(w->MakeKibouSQL().contains(u"((賃料min<=85000 AND 賃料max>=85000)"_qs));
    EXPECT_EQ(found(w->MakeKibouSQL()), QStringList{u"1"_qs});
    tick(w, u"chkOnly"_qs, -1, 0);
    text(w, u"txtChinryo"_qs, QString());

    text(w, u"TxMensekiMin"_qs, u"10"_qs);
    w->ctl<VbComboBox>(u"CobMenTan1"_qs)->setText(u"坪"_qs);
    EXPECT_TRUE(w->MakeKibouSQL().contains(u"面積min<=33.057851239669418"_qs)) << w->MakeKibouSQL().toStdString();
    EXPECT_EQ(found(w->MakeKibouSQL()), QStringList{u"4"_qs}) << "a wish typed as 10 坪";
    // "10T" converted: the box shows its first 10 characters, the search the whole quotient,
    // so the wish of 10 坪 is found; a typed text searches for what it says.
    w->ctl<VbComboBox>(u"CobMenTan1"_qs)->setText(u"㎡"_qs);
    auto* area = w->ctl<VbTextBox>(u"TxMensekiMin"_qs);
    text(w, u"TxMensekiMin"_qs, u"10T"_qs);
    QTest::keyClick(area, Qt::Key_Return);
    // The box cuts the quotient to ten characters. 33.0578512 is below the stored
    // 33.057851239669418, so the condition on 面積min would miss customer 4 if the shown text were
    // searched.
    EXPECT_EQ(area->text(), u"33.0578512"_qs);
    EXPECT_EQ(found(w->MakeKibouSQL()), QStringList{u"4"_qs}) << w->MakeKibouSQL().toStdString();
    text(w, u"TxMensekiMin"_qs, u"33.057850"_qs);
    EXPECT_EQ(found(w->MakeKibouSQL()), QStringList{}) << w->MakeKibouSQL().toStdString();
    text(w, u"TxMensekiMin"_qs, QString());

    tick(w, u"chkShinchiku"_qs, -1, 1);
    EXPECT_EQ(w->MakeKibouSQL(), kHead + u" AND 築年数=0"_qs);
    EXPECT_EQ(found(w->MakeKibouSQL()), QStringList{u"6"_qs});
    tick(w, u"chkShinchiku"_qs, -1, 0);

    // The build month must lie in the wish's own range.
    w->ctl<VbComboBox>(u"CobTikuWa1"_qs)->setText(u"H"_qs);
    text(w, u"CobTikuY1"_qs, u"22"_qs);
    text(w, u"CobTikuM1"_qs, u"01"_qs);
    EXPECT_EQ(found(w->MakeKibouSQL()), QStringList{}) << "2010/01 is outside 2000/01-2005/12";
    text(w, u"CobTikuY1"_qs, u"15"_qs);
    text(w, u"CobTikuM1"_qs, u"04"_qs);
    EXPECT_EQ(found(w->MakeKibouSQL()), QStringList{u"5"_qs}) << "2003/04 is inside";
    EXPECT_EQ(fCustSrch::WarekiToSeireki(u"H10/03"_qs), u"1998/03"_qs);
    // The month is carried over without a check, so 00 stays 00 and only the year is converted.
    EXPECT_EQ(fCustSrch::WarekiToSeireki(u"S60/00"_qs), u"1985/00"_qs);

    // 単独: any wish with a condition, whatever else the panel holds.
    tick(w, u"chkOnly"_qs, -1, 1);
    // The rent is filled in on purpose: with 単独 ticked it must leave no 85000 in the statement.
    text(w, u"txtChinryo"_qs, u"8.5"_qs);
    EXPECT_TRUE(w->MakeKibouSQL().startsWith(kHead + u" AND (種目コード<>'00' OR 賃料min>-1"_qs));
    EXPECT_FALSE(w->MakeKibouSQL().contains(u"85000"_qs));
    // All but customer 3, whose bounds are all -1. Customer 2, too dear for 8.5 before, is back
    // because any bound counts.
    EXPECT_EQ(found(w->MakeKibouSQL()), (QStringList{u"1"_qs, u"2"_qs, u"4"_qs, u"5"_qs, u"6"_qs}));
    // The customer statement takes it as a customer-number condition.
    w->MakeCustSQL();
    EXPECT_TRUE(w->UsingSQL.contains(u" AND 顧客番号 IN ((SELECT 顧客番号 FROM 顧客希望管理 WHERE"_qs));
    EXPECT_EQ(w->RecordCount(), 5);
}

// With a gap in the line cache (an unnamed line) the lists skip positions: the search
// compares the positions the register stores, those the entries carry.
TEST_F(CustSrchSubQuery, LineAndStationAreTheLineCachePositions) {
    // The cache holds 東西線 at 0, an unnamed line at 1 and 南北線 at 2. The combo shows a blank entry
    // and the two named lines, so 南北線 is list row 2; less the blank entry that would be 1, which
    // differs from its cache position.
    EnsenItem first, unnamed, third;
    first.Name = u"東西線"_qs;
    third.Name = u"南北線"_qs;
    for (const QString& name : {QString(), u"北駅"_qs, u"南駅"_qs}) {
        EkiItem s;
        s.Name = name;
        third.Stations << s;
    }
    ConfigSetting.Ensen = {first, unnamed, third};
    // The line cache is shared with the other tests, and a failed ASSERT leaves the test at once;
    // the guard empties the cache on every way out.
    const auto restore = qScopeGuard([] { ConfigSetting.Ensen.clear(); });
    w->Unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    w = open(&caller);
    // 南北線 is cache position 2, 南駅 its station position 2 (as the register stores them);
    // customer 2 holds the list rows less the blank entry.
    wish(1, u",沿線番号,駅番号min,駅番号max"_qs, {2, 2, 2});
    wish(2, u",沿線番号,駅番号min,駅番号max"_qs, {1, 1, 1});
    auto* line = w->ctl<VbComboBox>(u"CobEnsen"_qs);
    ASSERT_EQ(line->listCount(), 3);
    line->setListIndex(2);
    ASSERT_EQ(line->text(), u"南北線"_qs);
    auto* station = w->ctl<VbComboBox>(u"CobEkinm1"_qs);
    station->setListIndex(2);
    ASSERT_EQ(station->text(), u"南駅"_qs);
    EXPECT_EQ(found(w->MakeKibouSQL()), QStringList{u"1"_qs}) << w->MakeKibouSQL().toStdString();

    // The line shortened with Backspace is no chosen line: the query leaves line and
    // station out, and Enter empties and disables the station list.
    w->show();
    line->setFocus();
    // Puts the cursor at the end with nothing selected, so Backspace removes just the last
    // character and leaves 南北.
    line->lineEdit()->end(false);
    QTest::keyClick(line->lineEdit(), Qt::Key_Backspace);
    EXPECT_EQ(line->text(), u"南北"_qs);
    // Before Enter the text already matches no entry, and the query goes by that rather than by
    // the line chosen earlier.
    EXPECT_FALSE(w->MakeKibouSQL().contains(u"沿線番号="_qs)) << w->MakeKibouSQL().toStdString();
    QTest::keyClick(line->lineEdit(), Qt::Key_Return);
    EXPECT_FALSE(station->isEnabled());
    EXPECT_EQ(station->text(), QString());
    // Choosing the line again gives it and its stations back.
    line->setListIndex(0);
    // Coming from the blank entry makes this a real change of entry, which brings the stations
    // back.
    line->setListIndex(2);
    EXPECT_EQ(line->text(), u"南北線"_qs);
    EXPECT_TRUE(station->isEnabled());
    EXPECT_TRUE(w->MakeKibouSQL().contains(u" AND 沿線番号=2"_qs)) << w->MakeKibouSQL().toStdString();
}

// A kind change clears the wish inputs: with the line list already on its empty entry the
// station list of the earlier line still goes off, so no station without its line is asked.
TEST_F(CustSrchSubQuery, AKindChangeLeavesNoStationOfAnEarlierLineToChoose) {
    EnsenItem line;
    line.Name = u"南北線"_qs;
    for (const QString& name : {QString(), u"北駅"_qs, u"南駅"_qs}) {
        EkiItem s;
        s.Name = name;
        line.Stations << s;
    }
    ConfigSetting.Ensen = {line};
    const auto restore = qScopeGuard([] { ConfigSetting.Ensen.clear(); });
    w->Unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    w = open(&caller);
    auto* lines = w->ctl<VbComboBox>(u"CobEnsen"_qs);
    auto* station = w->ctl<VbComboBox>(u"CobEkinm1"_qs);
    lines->setListIndex(1);
    ASSERT_TRUE(station->isEnabled());
    lines->setListIndex(0);
    ASSERT_FALSE(station->isEnabled());
    w->ctl<VbComboBox>(u"cmbSyubetu"_qs)->setListIndex(1);
    EXPECT_FALSE(station->isEnabled());
    EXPECT_FALSE(w->MakeKibouSQL().contains(u"駅番号"_qs)) << w->MakeKibouSQL().toStdString();
}

// Text typed into an editable list that is no entry is emptied by the reset too.
TEST_F(CustSrchSubQuery, TheResetEmptiesTextTypedIntoTheEditableLists) {
    QList<VbComboBox*> typed;
    // Gathers the boxes by type rather than by name, so an editable combo added to frmKomoku later
    // is tested as well.
    for (VbComboBox* c : w->ctl<QWidget>(u"frmKomoku"_qs)->findChildren<VbComboBox*>())
        if (c->isEditable() && c->objectName() != u"cmbSyubetu" && c->objectName() != u"cmbType")
            typed << c;
    // Without this an empty list would let the loops below pass having tested nothing.
    ASSERT_FALSE(typed.isEmpty());
    // 987 goes in as text without choosing an entry, so a reset that only moved the list position
    // could leave it standing.
    for (VbComboBox* c : typed)
        c->setEditText(u"987"_qs);
    click(w, u"pbReset"_qs);
    for (VbComboBox* c : typed)
        EXPECT_EQ(c->currentText(), QString()) << c->objectName().toStdString();
}

// A typed "[" is a character in the wish address and the step-mail texts too: the
// statements run and find nothing.
TEST_F(CustSrchSubQuery, ATypedBracketIsACharacterInTheWishAndStepMailTexts) {
    rawText(w, u"TxAddr2"_qs, u"[北"_qs);
    EXPECT_EQ(found(w->MakeKibouSQL()), QStringList{});
    rawText(w, u"TxAddr2"_qs, QString());
    for (const char16_t* box : {u"txtScenarioName", u"txtStepPcTitle", u"txtStepMobileTitle"}) {
        SCOPED_TRACE(QString::fromUtf16(box).toStdString());
        rawText(w, QString::fromUtf16(box), u"[春"_qs);
        // The planned mails and the mails already sent have separate statements, chosen by this
        // flag, and both have to cope with the typed text.
        for (const bool history : {false, true})
            EXPECT_EQ(found(w->MakeStepMailSQL(history)), QStringList{});
        rawText(w, QString::fromUtf16(box), QString());
    }
}

TEST_F(CustSrchSubQuery, ScheduleConditions) {
    db.execute(u"INSERT INTO アクションマスタ (アクションNo,アクション名) VALUES (1,'電話')"_qs);
    db.execute(u"INSERT INTO アクションマスタ (アクションNo,アクション名) VALUES (3,'来店')"_qs);
    w->Unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    w = open(&caller);
    // Each row gives customer, schedule number, action, memo, planned date and rank, in the order
    // of the INSERT below. The three differ in memo, date and rank, so each condition can be told
    // by who remains.
    const QVariantList entries[] = {{1, 1, 1, u"内見の件"_qs, u"2024/06/01"_qs, u"B"_qs},
                                    {2, 1, 3, u"来店予約"_qs, u"2024/06/20"_qs, u"A"_qs},
                                    {3, 1, 3, u"O'Neilさん"_qs, u"2024/07/01"_qs, u"C"_qs}};
    for (const QVariantList& e : entries)
        db.execute(u"INSERT INTO スケジュールマスタ (顧客番号,スケジュールNo,アクションNo,メモ,予定日,スケジュールランク) VALUES (?,?,?,?,?,?)"_qs, e);
    // Without conditions this sub-query is empty text, whereas the wish one returns its bare
    // statement.
    EXPECT_EQ(w->MakeSchedulSQL(), QString());
    text(w, u"txtSchedulMemo"_qs, u"内見"_qs);
    EXPECT_EQ(w->MakeSchedulSQL(), u"SELECT 顧客番号 FROM スケジュールマスタ WHERE メモ Like '*内見*'"_qs);
    EXPECT_EQ(found(w->MakeSchedulSQL()), QStringList{u"1"_qs});
    rawText(w, u"txtSchedulMemo"_qs, u"O'N*"_qs);
    // The apostrophe stays part of the text and the typed * remains a wildcard, so O'N* finds
    // O'Neilさん.
    EXPECT_EQ(found(w->MakeSchedulSQL()), QStringList{u"3"_qs});
    // A typed "[" is a character in every text condition of the schedules.
    for (const char16_t* box : {u"txtSchedulName", u"txtSchedulMemo", u"txtCustSay", u"txtMeSay", u"txtActionPlan"}) {
        SCOPED_TRACE(QString::fromUtf16(box).toStdString());
        rawText(w, QString::fromUtf16(box), u"[来店"_qs);
        EXPECT_EQ(found(w->MakeSchedulSQL()), QStringList{});
        rawText(w, QString::fromUtf16(box), QString());
    }
    text(w, u"txtSchedulMemo"_qs, QString());
    // The second entry is action 3 (action 2 was deleted).
    w->ctl<VbComboBox>(u"cmbAction"_qs)->setListIndex(2);
    EXPECT_EQ(w->MakeSchedulSQL(), u"SELECT 顧客番号 FROM スケジュールマスタ WHERE アクションNo=3"_qs);
    EXPECT_EQ(found(w->MakeSchedulSQL()), (QStringList{u"2"_qs, u"3"_qs}));
    text(w, u"cmbYoteiY(0)"_qs, u"2024"_qs);
    text(w, u"cmbYoteiM(0)"_qs, u"06"_qs);
    text(w, u"cmbYoteiD(0)"_qs, u"15"_qs);
    text(w, u"CombSchRankMax"_qs, u"B"_qs);
    EXPECT_EQ(w->MakeSchedulSQL(),
              u"SELECT 顧客番号 FROM スケジュールマスタ WHERE アクションNo=3 AND スケジュールランク<='B' AND 予定日>='2024/06/15'"_qs);
    // Customer 1 has another action and customer 3 has rank C, beyond B. Customer 2 remains with
    // rank A and 2024/06/20, after the lower date bound.
    EXPECT_EQ(found(w->MakeSchedulSQL()), QStringList{u"2"_qs});
}

// The flag of MakeStepMailSQL chooses the source: false reads the planned mails, true the ones
// already sent. Customer 1 is planned only; customer 2 was taken out of the scenario and has a
// sent mail, so the two statements answer differently.
TEST_F(CustSrchSubQuery, StepMailConditions) {
    db.execute(u"INSERT INTO シナリオマスタ (シナリオID,シナリオ名,配信フラグ) VALUES (1,'春の案内',-1)"_qs);
    db.execute(u"INSERT INTO ステップマスタ (ステップID,シナリオID,ステップNo) VALUES (10,1,1)"_qs);
    // Customer 1 delivering (planned), customer 2 taken out (history only).
    db.execute(u"INSERT INTO 配信顧客リスト (顧客リストID,顧客番号,シナリオID,配信フラグ,削除フラグ,分割番号) VALUES (1,1,1,1,0,0)"_qs);
    db.execute(u"INSERT INTO 配信顧客リスト (顧客リストID,顧客番号,シナリオID,配信フラグ,削除フラグ,分割番号) VALUES (2,2,1,1,-1,0)"_qs);
    db.execute(u"INSERT INTO 配信予定リスト (顧客リストID,ステップNo,送信日時,分割番号) VALUES (1,1,'2024/07/01 09:00:00',0)"_qs);
    db.execute(u"INSERT INTO 配信予定リスト (顧客リストID,ステップNo,送信日時,分割番号) VALUES (2,1,'2024/07/01 09:00:00',0)"_qs);
    db.execute(u"INSERT INTO 配信履歴リスト (顧客リストID,ステップID,ステップNo,送信日時,分割番号) VALUES (2,10,1,'2010/04/02 09:00:00',0)"_qs);
    EXPECT_EQ(w->MakeStepMailSQL(false), QString());
    EXPECT_EQ(w->MakeStepMailSQL(true), QString());
    tick(w, u"chkStep"_qs, 4, 1);
    // Box 4 asks for customers taken out. The planned statement demands 顧客削除フラグ=False as well, so
    // both conditions together match no row and only the history can find customer 2.
    EXPECT_TRUE(w->MakeStepMailSQL(false).endsWith(u"WHERE Q_配信顧客予定.分割番号=0 AND Q_配信顧客予定.顧客削除フラグ=False AND 顧客削除フラグ=True"_qs));
    EXPECT_EQ(found(w->MakeStepMailSQL(false)), QStringList{});
    EXPECT_EQ(found(w->MakeStepMailSQL(true)), QStringList{u"2"_qs});
    w->MakeCustSQL();
    EXPECT_EQ(w->RecordCount(), 1) << "found through the history only";
    tick(w, u"chkStep"_qs, 4, 0);
    // Boxes 0 and 2 differ only in the delivery flag, 1 and 2. Two ticked boxes are joined with
    // OR, as no customer row can have both values; customer 1 has 1.
    tick(w, u"chkStep"_qs, 0, 1);
    tick(w, u"chkStep"_qs, 2, 1);
    EXPECT_TRUE(w->MakeStepMailSQL(false).endsWith(
        u" AND ((顧客削除フラグ=False AND シナリオ配信フラグ=True AND 顧客配信フラグ=1) OR (顧客削除フラグ=False AND シナリオ配信フラグ=True AND 顧客配信フラグ=2))"_qs));
    EXPECT_EQ(found(w->MakeStepMailSQL(false)), QStringList{u"1"_qs});
    tick(w, u"chkStep"_qs, 0, 0);
    tick(w, u"chkStep"_qs, 2, 0);
    text(w, u"cobStepY(0)"_qs, u"2010"_qs);
    EXPECT_TRUE(w->MakeStepMailSQL(true).endsWith(u" AND FORMAT(送信日時,\"yyyy\")>='2010'"_qs));
    text(w, u"cobStepM(0)"_qs, u"04"_qs);
    EXPECT_TRUE(w->MakeStepMailSQL(true).endsWith(u" AND FORMAT(送信日時,\"yyyy/mm\")>='2010/04'"_qs));
    text(w, u"cobStepY(1)"_qs, u"2010"_qs);
    text(w, u"cobStepM(1)"_qs, u"04"_qs);
    EXPECT_EQ(found(w->MakeStepMailSQL(true)), QStringList{u"2"_qs});
    text(w, u"cobStepY(0)"_qs, QString());
    text(w, u"cobStepY(1)"_qs, QString());
    text(w, u"txtScenarioName"_qs, u"   "_qs);
    // The months are still filled here, but a month without its year gives no condition, and
    // neither does a name made only of blanks.
    EXPECT_EQ(w->MakeStepMailSQL(false), QString());
    text(w, u"txtScenarioName"_qs, u"春"_qs);
    EXPECT_EQ(found(w->MakeStepMailSQL(false)), QStringList{u"1"_qs});
}

// A check list is stored as 200 digits, one per position. The code is written by a search, read
// back when the window opens and turned into a LIKE pattern for the statement.
TEST_F(CustSrchSubQuery, CheckListCodesAreKeptInTheConditionFile) {
    for (int i = 1; i <= 3; ++i)
        db.execute(u"INSERT INTO 特選マスタ (切替フラグ,特選名称,表示順番) VALUES (0,?,?)"_qs, {u"特選"_qs + QString::number(i), i});
    w->Unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    w = open(&caller);
    ASSERT_EQ(w->TokusenList()->CheckItems()->Count(), 3);
    w->TokusenList()->setCheckCode(u"101"_qs + QString(197, u'0'));
    tick(w, u"chkType"_qs, 0, 1);
    click(w, u"pbKensaku"_qs);
    // The settings are cached in memory; clearing the cache makes the next read come from the
    // file.
    IniFile::clearCache();
    const SettingsFile items(SettingsPaths::systemFile(WindowsUserName() + u"CustSrchItems.ini"_qs));
    EXPECT_EQ(items.readText(u"Items"_qs, u"Tokusen"_qs), u"101"_qs + QString(197, u'0'));
    // A checked item must be 1, an unchecked one may be any digit, so 101 becomes 1#1.
    EXPECT_TRUE(w->UsingSQL.contains(u"特選コード LIKE '1#1"_qs + QString(197, u'#') + u'\''));
    w->Unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    w = open(&caller);
    EXPECT_EQ(w->TokusenList()->CheckCode(), u"101"_qs + QString(197, u'0'));
    // A stored code of other characters is not taken.
    writeItem(WindowsUserName() + u"CustSrchItems.ini"_qs, u"Tokusen"_qs, u"1' OR '1"_qs);
    w->Unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    w = open(&caller);
    // The whole code is dropped, not just the characters that do not fit, and every item is
    // unchecked.
    EXPECT_EQ(w->TokusenList()->CheckCode(), QString(200, u'0'));
}

// pbSyubetu_Click(0) asks for the number of columns and stores it under a key that ends in the
// kind's list position, here 2. The list takes the new count at once.
TEST_F(CustSrchSubQuery, TheColumnCountButtonWritesTheCountUnderTheKind) {
    w->ctl<VbComboBox>(u"cmbSyubetu"_qs)->setListIndex(2);
    // Answers the column-count dialog: a count with OK, or Cancel.
    auto answer = [](const QString& count) {
        // The dialog runs inside the button's handler, so the answer is queued before the call and
        // reaches the dialog once its event loop runs.
        QTimer::singleShot(0, [count] {
            auto* d = qobject_cast<dColumnsSet*>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            if (count.isEmpty()) {
                d->findChild<QPushButton*>(u"cmdCancel"_qs)->click();
                return;
            }
            auto* wrap = d->findChild<VbCheckBox*>(u"Check1"_qs);
            if (wrap->value() == 1)
                wrap->click();
            d->findChild<VbTextBox*>(u"Text1"_qs)->setText(count);
            d->findChild<QPushButton*>(u"cmdOk"_qs)->click();
        });
    };
    auto stored = [] {
        IniFile::clearCache();
        return SettingsFile(SettingsPaths::sysDatFile()).readText(u"CheckCols-32"_qs, u"Tokusen2"_qs);
    };
    answer(u"4"_qs);
    w->pbSyubetu_Click(0);
    EXPECT_EQ(stored(), u"4"_qs);
    EXPECT_EQ(w->TokusenList()->ColumnCount(), 4);
    answer(QString());
    w->pbSyubetu_Click(0);
    EXPECT_EQ(stored(), u"4"_qs) << "Cancel writes nothing";
    EXPECT_TRUE(w->isEnabled());
}

// ShortCheckCode has one digit per item, so three items read 000 or 111 where the full code has
// 200 digits.
TEST_F(CustSrchSubQuery, CheckListButtonsClearOrCheckAllAndShowTheListEnlarged) {
    for (int i = 1; i <= 3; ++i)
        db.execute(u"INSERT INTO 特選マスタ (切替フラグ,特選名称,表示順番) VALUES (0,?,?)"_qs, {u"特選"_qs + QString::number(i), i});
    for (int i = 1; i <= 2; ++i)
        db.execute(u"INSERT INTO 接客状況マスタ (状況No,状況名称,表示順番) VALUES (?,?,?)"_qs,
                   {i, u"状況"_qs + QString::number(i), i});
    w->Unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    w = open(&caller);
    cVFCheckGrid* tokusen = w->TokusenList();
    ASSERT_EQ(tokusen->CheckItems()->Count(), 3);
    // 特選 and 特色: one checked item clears all, none checks all, without a question.
    tokusen->setCheckCode(u"010"_qs + QString(197, u'0'));
    click(w, u"pbSyubetu(2)"_qs);
    EXPECT_EQ(tokusen->ShortCheckCode(), u"000"_qs);
    click(w, u"pbSyubetu(2)"_qs);
    EXPECT_EQ(tokusen->ShortCheckCode(), u"111"_qs);
    EXPECT_TRUE(boxes.isEmpty());
    // 接客状況: none checked checks all; any checked asks first, and No keeps the checks.
    cVFCheckGrid* custmer = w->CustmerList();
    click(w, u"pbCustmer(2)"_qs);
    EXPECT_EQ(custmer->ShortCheckCode(), u"11"_qs);
    EXPECT_TRUE(boxes.isEmpty());
    // Takes over the message box to answer No, and records the question in the same prompt|title
    // form the other checks use.
    MsgBox::setHandler([this](const MsgBox::Request& r) {
        boxes << r.prompt + u'|' + r.title;
        return int(MsgBox::vbNo);
    });
    click(w, u"pbCustmer(2)"_qs);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0], u"接客状況チェックをクリアします。\n操作を中止する場合は「いいえ」をクリックしてください。|接客状況一括クリア"_qs);
    EXPECT_EQ(custmer->ShortCheckCode(), u"11"_qs);
    MsgBox::setHandler([](const MsgBox::Request&) { return int(MsgBox::vbYes); });
    click(w, u"pbCustmer(2)"_qs);
    EXPECT_EQ(custmer->ShortCheckCode(), u"00"_qs);
    // The enlarged window shows the very list and closes when the kind changes.
    click(w, u"pbSyubetu(1)"_qs);
    // The click has returned with the enlarged window still open, so unlike the column dialog it
    // does not block; it works on the same grid object, not on a copy.
    ASSERT_TRUE(dVFCheckWin2::loaded());
    EXPECT_EQ(dVFCheckWin2::instance().SourceCheckGrid(), tokusen);
    EXPECT_TRUE(w->ctl<QPushButton>(u"pbSyubetu(1)"_qs)->isEnabled());
    w->ctl<VbComboBox>(u"cmbSyubetu"_qs)->setListIndex(1);
    EXPECT_FALSE(dVFCheckWin2::loaded());
}

} // namespace

namespace {

// One line with five stations fills the line combos, and customer 1 alone has 猫 in the memo, so a
// search for it finds exactly one. Tests here write conditions to a file and read them back.
class CustSrchSaved : public CustSrchFixture {
protected:
    void SetUp() override {
        CustSrchFixture::SetUp();
        EnsenItem line;
        line.Name = u"東西線"_qs;
        line.No = 5;
        for (int i = 0; i < 5; ++i) {
            EkiItem s;
            s.Name = u"駅"_qs + QString::number(i);
            // Station numbers run from 50 while positions run from 0, so a stored value shows
            // which of the two was written.
            s.No = 50 + i;
            line.Stations << s;
        }
        ConfigSetting.Ensen = {line};
        addCustomer(1, 0, u"山田"_qs, u"ヤマダ"_qs, u",メモ"_qs, {u"猫"_qs});
        addCustomer(2, 0, u"田中"_qs, u"タナカ"_qs);
    }
    void TearDown() override {
        // The hook and the line cache are shared between tests and outlive the window. A hook left
        // in place could also still refer to local variables of a finished test.
        fFindList::setShowHook({});
        ConfigSetting.Ensen.clear();
        CustSrchFixture::TearDown();
    }
    CallerStub caller{u"fNobody"_qs};
};

TEST_F(CustSrchSaved, ConditionFileLinesAndTheirRestore) {
    fCustSrch* w = open(&caller);
    w->ctl<VbComboBox>(u"CobEnsen"_qs)->setListIndex(1);
    EXPECT_TRUE(w->ctl(u"CobEkinm1"_qs)->isEnabled());
    // List entry 3 is 駅2, because a blank entry comes first. The file keeps the cache position 2,
    // and the reopened window turns it back into entry 3.
    w->ctl<VbComboBox>(u"CobEkinm1"_qs)->setListIndex(3);
    text(w, u"TxMemo"_qs, u"猫"_qs);
    click(w, u"pbKensaku"_qs);
    IniFile::clearCache();
    const SettingsFile items(SettingsPaths::systemFile(WindowsUserName() + u"CustSrchItems.ini"_qs));
    EXPECT_EQ(items.readText(u"Items"_qs, u"CobEkinm1"_qs), u"2"_qs);
    EXPECT_EQ(items.readText(u"Items"_qs, u"TxMemo"_qs), u"猫"_qs);
    EXPECT_EQ(items.readText(u"Items"_qs, u"TxAddr"_qs, u"<none>"_qs), u"<none>"_qs) << "an empty text box writes no line";
    w->Unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    w = open(&caller);
    EXPECT_EQ(w->ctl<VbComboBox>(u"CobEnsen"_qs)->listIndex(), 1);
    EXPECT_EQ(w->ctl<VbComboBox>(u"CobEkinm1"_qs)->listIndex(), 3);
    EXPECT_EQ(w->ctl<VbTextBox>(u"TxMemo"_qs)->text(), u"猫"_qs);
}

// With ConditionMode and RuleNo 4 the conditions live in the schedul folder's c4.ini instead of
// the user's own file. pbOpen hands that path to fFindList, and after a choice the window reloads
// what the file holds.
TEST_F(CustSrchSaved, OpenReplacesTheConditionsAndCancelChangesNothing) {
    CallerStub rule(u"fSchedular"_qs);
    fCustSrch* w = open(&rule, {.ConditionMode = true, .RuleTitle = u"T"_qs, .RuleMemo = u"M"_qs, .RuleNo = u"4"_qs});
    text(w, u"TxSimei1"_qs, u"タ"_qs);
    click(w, u"pbKensaku"_qs);
    const QString before = w->UsingSQL;
    fFindList::setShowHook([](fFindList&) {});
    click(w, u"pbOpen"_qs);
    EXPECT_EQ(w->UsingSQL, before);
    EXPECT_EQ(w->ctl<VbTextBox>(u"TxSimei1"_qs)->text(), u"タ"_qs);

    // A chosen saved search: its copy replaced the rule file, which is read back.
    fFindList::setShowHook([this](fFindList& list) {
        EXPECT_EQ(list.CallMode, 0);
        EXPECT_EQ(list.FileName, SettingsPaths::systemFile(u"schedul\\c4.ini"_qs));
        // The chosen search's copy: the same keys, other values.
        SettingsFile(list.FileName).write(u"Items"_qs, u"TxSimei1"_qs, QString());
        SettingsFile(list.FileName).write(u"Items"_qs, u"TxMemo"_qs, u"猫"_qs);
        // The file has changed behind the cache, so the window could otherwise read the old
        // values.
        IniFile::clearCache();
        // This statement would find nobody, so the count of 1 below proves that the window
        // searched by the conditions in the file.
        list.sql = u"SELECT * FROM 顧客マスタ WHERE 1=0"_qs;
    });
    click(w, u"pbOpen"_qs);
    EXPECT_EQ(w->ctl<VbTextBox>(u"TxMemo"_qs)->text(), u"猫"_qs);
    EXPECT_EQ(w->ctl<VbTextBox>(u"TxSimei1"_qs)->text(), QString()) << "cleared first";
    EXPECT_EQ(w->RecordCount(), 1) << "searched with the file, not the saved statement";

    // The reset keeps the rule texts and the batch size.
    text(w, u"txtMailSendMax"_qs, u"50"_qs);
    tick(w, u"chkType"_qs, 0, 1);
    click(w, u"pbReset"_qs);
    EXPECT_EQ(w->ctl<VbTextBox>(u"txtRuleTitle"_qs)->text(), u"T"_qs);
    EXPECT_EQ(w->ctl<VbTextBox>(u"txtRuleMemo"_qs)->text(), u"M"_qs);
    EXPECT_EQ(w->ctl<VbTextBox>(u"txtMailSendMax"_qs)->text(), u"50"_qs);
    EXPECT_EQ(w->ctl<VbTextBox>(u"TxMemo"_qs)->text(), QString());
    // The kind boxes do not stay as ticked but return to the opening state: box 1 on and box 0
    // off.
    EXPECT_EQ(w->ctl<VbCheckBox>(u"chkType"_qs, 1)->value(), 1);
    EXPECT_EQ(w->ctl<VbCheckBox>(u"chkType"_qs, 0)->value(), 0);
}

TEST_F(CustSrchSaved, SaveNeedsASearchWithConditions) {
    fCustSrch* w = open(&caller);
    int shown = 0;
    fFindList::setShowHook([&](fFindList& list) {
        ++shown;
        EXPECT_EQ(list.CallMode, -1);
        EXPECT_EQ(list.FindCount, 1);
        EXPECT_EQ(list.sql, w->UsingSQL);
    });
    EXPECT_FALSE(w->ctl(u"pbSave"_qs)->isEnabled()) << "nothing to save after the default search";
    // Called directly, because a click on the disabled button would do nothing.
    w->pbSave_Click();
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes.value(0).endsWith(u"|顧客検索未実行"_qs));
    text(w, u"TxMemo"_qs, u"猫"_qs);
    click(w, u"pbKensaku"_qs);
    click(w, u"pbSave"_qs);
    EXPECT_EQ(shown, 1);
}

} // namespace

namespace {

class CustSrchKindPanel : public CustSrchFixture {};

// The two switches work differently: the kind hides frames, changes labels and clears wish inputs,
// while 単独 disables inputs until it is unticked. The rent is cleared, but the area and the rent
// per tsubo survive a kind change.
TEST_F(CustSrchKindPanel, TheKindChoosesTheConditionFramesAndSingleGreysTheInputs) {
    CallerStub caller(u"fNobody"_qs);
    fCustSrch* w = open(&caller);
    // isHidden() tells the frame's own setting, so the result does not depend on the window being
    // on screen, as isVisible() would.
    auto frame = [&](int i) { return !w->ctl(u"frRequest"_qs, i)->isHidden(); };
    auto* kind = w->ctl<VbComboBox>(u"cmbSyubetu"_qs);
    text(w, u"txtChinryo"_qs, u"8"_qs);
    text(w, u"TxMensekiMin"_qs, u"20"_qs);
    text(w, u"txtTuboPay"_qs, u"3"_qs);
    kind->setListIndex(2);
    EXPECT_TRUE(w->ctl(u"frSyumoku"_qs)->isHidden()) << "駐車場 has no 種目";
    EXPECT_FALSE(frame(8));
    EXPECT_TRUE(frame(7));
    EXPECT_TRUE(frame(5));
    EXPECT_FALSE(frame(10)) << "evaluation points off";
    EXPECT_EQ(w->ctl<VbTextBox>(u"txtChinryo"_qs)->text(), QString()) << "a kind change clears the wish inputs";
    EXPECT_EQ(w->ctl<VbTextBox>(u"TxMensekiMin"_qs)->text(), u"20"_qs) << "the area keeps its value";
    EXPECT_EQ(w->ctl<VbTextBox>(u"txtTuboPay"_qs)->text(), u"3"_qs) << "the rent per tsubo keeps its value";
    kind->setListIndex(1);
    EXPECT_EQ(w->ctl(u"ChkKyoeki"_qs)->property("text").toString(), u"管理費込"_qs);
    EXPECT_TRUE(w->ctl(u"ChkParking"_qs)->isHidden());
    EXPECT_FALSE(w->ctl(u"frSyumoku"_qs)->isHidden());
    kind->setListIndex(0);
    EXPECT_EQ(w->ctl(u"ChkKyoeki"_qs)->property("text").toString(), u"共益費込"_qs);
    EXPECT_TRUE(frame(8));

    tick(w, u"chkOnly"_qs, -1, 1);
    for (const char16_t* n : {u"txtChinryo", u"CobEnsen", u"TxMensekiMin", u"pbSyubetu(0)", u"chkNot(5)"})
        EXPECT_FALSE(w->ctl(QString::fromUtf16(n))->isEnabled()) << QString::fromUtf16(n).toStdString();
    EXPECT_TRUE(w->ctl(u"CombKibo"_qs)->isEnabled());
    tick(w, u"chkOnly"_qs, -1, 0);
    for (const char16_t* n : {u"txtChinryo", u"CobEnsen", u"TxMensekiMin", u"pbSyubetu(0)", u"chkNot(5)"})
        EXPECT_TRUE(w->ctl(QString::fromUtf16(n))->isEnabled()) << QString::fromUtf16(n).toStdString();
}

// The stored kind has to be in force before the check lists and room types are read, and the
// stored ticks must be applied after that, as they belong to that kind's list and a kind change
// clears them.
TEST_F(CustSrchKindPanel, TheKindStoredInTheConditionFileChoosesTheListsAtOpening) {
    const std::pair<int, const char16_t*> specials[] = {{0, u"駅近"}, {0, u"角部屋"}, {1, u"事務所可"}, {2, u"屋根付"}};
    for (int i = 0; i < 4; ++i)
        db.execute(u"INSERT INTO 特選マスタ (切替フラグ,特選No,特選名称,表示順番) VALUES (?,?,?,?)"_qs,
                   {specials[i].first, i + 1, QString::fromUtf16(specials[i].second), i});
    // Features exist for kinds 0 and 1 only, so kind 2 must give an empty list.
    const std::pair<int, const char16_t*> features[] = {{0, u"南向き"}, {1, u"天井高"}, {1, u"角地"}};
    for (int i = 0; i < 3; ++i)
        db.execute(u"INSERT INTO 特色マスタ (種別番号,特色No,特色名称,表示順番) VALUES (?,?,?,?)"_qs,
                   {features[i].first, i + 1, QString::fromUtf16(features[i].second), i});
    // ランクマスタ has its own numbers for the kinds: 6, 17 and 22 hold the room types of kinds 0, 1 and
    // 2.
    const std::pair<int, const char16_t*> rooms[] = {{6, u"マンション"}, {6, u"アパート"}, {17, u"店舗"}, {22, u"平面"}};
    for (int i = 0; i < 4; ++i)
        db.execute(u"INSERT INTO ランクマスタ (切替フラグ,番号,ランク名称,表示順位) VALUES (?,?,?,?)"_qs,
                   {rooms[i].first, i + 1, QString::fromUtf16(rooms[i].second), i});
    auto names = [](cVFCheckGrid* list) {
        QStringList out;
        for (const auto& item : *list->CheckItems())
            out << item->Name();
        return out.join(u',');
    };
    // The room type box starts with a blank entry, so its joined text begins with a comma.
    auto entries = [](VbComboBox* box) {
        QStringList out;
        for (int i = 0; i < box->count(); ++i)
            out << box->itemText(i);
        return out.join(u',');
    };
    struct Case {
        const char16_t* kind;  // stored list position; nullptr: no condition file
        const char16_t* specialsCode;
        int listed;
        const char16_t* specials, *features, *roomTypes, *checked;
        int kindItems;
    };
    // With kind 1 stored, code 1 must tick 事務所可, the single special of that kind, and not 駅近, the
    // first one of kind 0.
    const Case cases[] = {
        {nullptr, nullptr, 0, u"駅近,角部屋", u"南向き", u",マンション,アパート", u"00", 2},
        {u"0", u"01", 0, u"駅近,角部屋", u"南向き", u",マンション,アパート", u"01", 2},
        {u"1", u"1", 1, u"事務所可", u"天井高,角地", u",店舗", u"1", 2},
        {u"2", u"1", 2, u"屋根付", u"", u",平面", u"1", 0},
    };
    CallerStub caller(u"fNobody"_qs);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind ? QString::fromUtf16(c.kind).toStdString() : "none");
        QFile::remove(userItems());
        if (c.kind) {
            writeItem(WindowsUserName() + u"CustSrchItems.ini"_qs, u"cmbSyubetu"_qs, QString::fromUtf16(c.kind));
            writeItem(WindowsUserName() + u"CustSrchItems.ini"_qs, u"Tokusen"_qs, QString::fromUtf16(c.specialsCode));
        }
        fCustSrch* w = open(&caller);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->ctl<VbComboBox>(u"cmbSyubetu"_qs)->listIndex(), c.listed);
        EXPECT_EQ(names(w->TokusenList()), QString::fromUtf16(c.specials));
        EXPECT_EQ(names(w->TokusyokuList()), QString::fromUtf16(c.features));
        EXPECT_EQ(entries(w->ctl<VbComboBox>(u"CobKindroom"_qs)), QString::fromUtf16(c.roomTypes));
        EXPECT_EQ(w->TokusenList()->ShortCheckCode(), QString::fromUtf16(c.checked));
        EXPECT_EQ(w->SyumokuList()->CheckItems()->Count(), c.kindItems);
        EXPECT_EQ(w->TokusenList()->RowCount(), 1) << "the list is laid out";
        // Choosing the kind again reads the same lists (and clears the ticks).
        w->ctl<VbComboBox>(u"cmbSyubetu"_qs)->setListIndex(c.listed == 0 ? 1 : 0);
        w->ctl<VbComboBox>(u"cmbSyubetu"_qs)->setListIndex(c.listed);
        EXPECT_EQ(names(w->TokusenList()), QString::fromUtf16(c.specials));
        EXPECT_EQ(entries(w->ctl<VbComboBox>(u"CobKindroom"_qs)), QString::fromUtf16(c.roomTypes));
        // As many zeros as the list has items: the ticks from the file do not come back with the
        // kind.
        EXPECT_EQ(w->TokusenList()->ShortCheckCode(), QString(QString::fromUtf16(c.checked).size(), u'0'));
        w->Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Positions are compared in twips, which is pixels times TwipsPerPixel. Kind 2 has no 種目, so the
// 特選 frame starts at 120 and is 14040 wide; the other kinds leave room for the 種目 list, and the
// frame starts at 2760 with a width of 11415.
TEST_F(CustSrchKindPanel, TheSpecialsFrameStandsWhereTheKindPutsIt) {
    CallerStub caller(u"fNobody"_qs);
    fCustSrch* w = open(&caller);
    w->show();
    QApplication::processEvents();
    QWidget* frame = w->ctl(u"frTokusen"_qs);
    // The strip of the lists spans frmKomoku inside its border.
    QWidget* komoku = frame->parentWidget();
    EXPECT_EQ(komoku->mapTo(w->ctl(u"frmKomoku"_qs), QPoint(0, 0)).x(), w->ctl<QFrame>(u"frmKomoku"_qs)->frameWidth());
    // Left and width in twips: of the frame from frmKomoku's inside, of the rest from the frame.
    auto left = [&](QWidget* c, QWidget* from) { return c->mapTo(from, QPoint(0, 0)).x() * TwipsPerPixel; };
    auto width = [](QWidget* c) { return c->width() * TwipsPerPixel; };
    struct Case {
        int kind;
        bool kinds;
        int frameLeft, frameWidth, listWidth, notLeft, buttonLeft[3];
    };
    // Starting with kind 2 and going on to 0 also proves that the frame moves back. The three
    // buttons then stand 2760 further right in the frame, for example at 4695 instead of 1935.
    const Case cases[] = {{2, false, 120, 14040, 13800, 795, {1935, 2340, 3105}},
                          {0, true, 2760, 11415, 11160, 3480, {4695, 5100, 5865}},
                          {1, true, 2760, 11415, 11160, 3480, {4695, 5100, 5865}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        w->ctl<VbComboBox>(u"cmbSyubetu"_qs)->setListIndex(c.kind);
        QApplication::processEvents();
        EXPECT_EQ(w->ctl(u"frSyumoku"_qs)->isVisible(), c.kinds);
        EXPECT_EQ(w->ctl(u"frmSYumokuNot"_qs)->isVisible(), c.kinds);
        EXPECT_EQ(left(frame, komoku), c.frameLeft);
        EXPECT_EQ(width(frame), c.frameWidth);
        EXPECT_EQ(width(w->ctl(u"fgTokusen"_qs)), c.listWidth);
        EXPECT_EQ(left(w->ctl(u"frmTokusenNot"_qs), frame), c.notLeft);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(left(w->ctl(u"pbSyubetu"_qs, i), frame), c.buttonLeft[i]) << i;
        if (c.kinds)
            EXPECT_LE(left(w->ctl(u"frSyumoku"_qs), komoku) + width(w->ctl(u"frSyumoku"_qs)), c.frameLeft)
                << "the 種目 list ends before the 特選 frame";
    }
}

} // namespace

// A check list without items is stored as its length of "0": 駐車場 has no 種目.
TEST_F(CustSrchSubQuery, AListWithoutItemsIsStoredAsItsCodeOfZeros) {
    w->ctl<VbComboBox>(u"cmbSyubetu"_qs)->setListIndex(2);
    ASSERT_EQ(w->SyumokuList()->CheckItems()->Count(), 0);
    tick(w, u"chkType"_qs, 0, 1);
    click(w, u"pbKensaku"_qs);
    IniFile::clearCache();
    const SettingsFile items(SettingsPaths::systemFile(WindowsUserName() + u"CustSrchItems.ini"_qs));
    // 00 is also what the 単独 condition compares 種目コード with, so a list without items reads as no 種目
    // chosen.
    EXPECT_EQ(items.readText(u"Items"_qs, u"Syumoku"_qs), u"00"_qs);
}
