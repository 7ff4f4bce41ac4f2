// Property numbers, the deletion of a property row and the agent links of the save.
#include <QPushButton>

#include "maintenance/mDbUtilities.h"
#include "platform/db/Transaction.h"
#include "property/register/fEstMastEx.h"
#include "support/ForcedFailure.h"
#include "property_record/RecordFixture.h"

// Drives the property register form and the mDbUtilities building helpers against the fixture's
// database, then reads the tables back with SQL to see what a save or a deletion left behind.
// Message boxes are collected in boxes, so a test can tell a reported failure from a silent one.
// The fixture's property 501 and its agents are the starting point, and the fixed clock makes
// stored dates comparable as text. The save ties the parts together: it takes a number, resolves
// the agents, moves the row between the class tables and links the building. Many checks therefore
// look at what must stay unchanged as well as at what was written.
TEST_F(RecordTest, ANewNumberIsTakenOnceEvenWhenTheSaveFails) {
    fEstMastEx* w = openOn(501);
    // The counter row holds the next number to hand out: the call returns 120 and leaves 121
    // behind.
    EXPECT_EQ(w->NewBukkenNo(), 120);
    EXPECT_EQ(one(u"SELECT 物件番号 FROM 共通定義マスタ"_qs), u"121"_qs);

    // The next number is already a property's: the save fails with the report and
    // the counter stays advanced.
    addFullProperty(121);
    // A RegisterState of 1 makes the save take a new number. It gets 121, which the row added
    // above already occupies, so the save fails after the counter has moved to 122.
    w->RegisterState = 1;
    EXPECT_FALSE(w->BukkenTouroku());
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes.first().startsWith(u"エラー番号："_qs)) << boxes.first().toStdString();
    EXPECT_EQ(one(u"SELECT 物件番号 FROM 共通定義マスタ"_qs), u"122"_qs);
    EXPECT_EQ(one(u"SELECT COUNT(*) FROM 物件分類変更履歴"_qs), u"0"_qs) << "nothing of the failed save stays";

    // RegisterState is not set again. The failed save leaves the form registering a new property,
    // so this attempt takes 122 and succeeds.
    EXPECT_TRUE(w->BukkenTouroku());
    EXPECT_EQ(one(u"SELECT 物件名 FROM T_取扱物件 WHERE 物件番号=122"_qs), u"青山ハイツ"_qs);
    // The first save of a new property also opens its class history, with class 0 and the day
    // without a time.
    EXPECT_EQ(one(u"SELECT 物件番号, 分類, 日付 FROM 物件分類変更履歴"_qs), u"122|0|2026/06/14"_qs);
}

TEST_F(RecordTest, WithoutACounterRowNoNumberIsTaken) {
    exec(u"DELETE FROM 共通定義マスタ");
    fEstMastEx* w = openOn(501);
    w->RegisterState = 1;
    EXPECT_FALSE(w->BukkenTouroku());
    // The whole list is compared, so the missing counter gives this one message and no
    // error-number box after it.
    EXPECT_EQ(boxes, QStringList{u"共通定義マスタが異常です！！"_qs});
}

TEST_F(RecordTest, AFailedCounterUpdateIsReported) {
    failWritesWhen(db, u"共通定義マスタ"_qs, "UPDATE", u"1"_qs);
    fEstMastEx* w = openOn(501);
    // A number is handed out only when its advance could be stored; otherwise the result is -1 and
    // the counter stays at 120.
    EXPECT_EQ(w->NewBukkenNo(), -1);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes.first().startsWith(u"エラー番号："_qs)) << boxes.first().toStdString();
    EXPECT_EQ(one(u"SELECT 物件番号 FROM 共通定義マスタ"_qs), u"120"_qs);
}

namespace {

// The satellites of property 501 of class 2 (in T_不要物件).
void addSatellites(ldb::Database& db) {
    // Both cost tables get a row for 501, so a deletion that picks the wrong table shows up. The
    // position of 777 belongs to another property and must survive every deletion of 501.
    for (const char* sql : {"INSERT INTO 物件分類変更履歴 (物件番号, 分類, 日付) VALUES (501, 2, '2026/01/01')",
                            "INSERT INTO 緯度経度マスタ (物件ID) VALUES (501)",
                            "INSERT INTO 価格履歴マスタ (物件No, 属性, 日付, 金額) VALUES (501, 1, '2026/01/01', 80000)",
                            "INSERT INTO 客付ダウンロードマスタ (物件番号) VALUES (501)",
                            "INSERT INTO 画像マスタ (物件番号, 種類, 表示順) VALUES (501, 2, 0)",
                            "INSERT INTO T_取扱物件諸費用 (物件番号, 表示順, 諸費用名) VALUES (501, 0, '鍵交換')",
                            "INSERT INTO T_不要物件諸費用 (物件番号, 表示順, 諸費用名) VALUES (501, 0, '清掃')",
                            "INSERT INTO 緯度経度マスタ (物件ID) VALUES (777)"})
        db.execute(QString::fromUtf8(sql));
}

} // namespace

TEST_F(RecordTest, DeletingWithEverythingRemovesTheSatellitesAndRecordsTheDeletion) {
    // Property 501 must stand in T_不要物件 alone, so that the form and the deletion work on that
    // table.
    exec(u"DELETE FROM T_取扱物件");
    addFullProperty(501, u"T_不要物件"_qs);
    addSatellites(db);
    fEstMastEx* w = openOn(501);
    // The deletion runs here inside the caller's transaction; the repeat further down calls it
    // without one. Both ways must give 0.
    ldb::Transaction tx(db);
    ldb::Recordset rs = db.openRecordset(u"SELECT * FROM T_不要物件 WHERE 物件番号=501"_qs, ldb::RecordsetKind::Dynaset);
    EXPECT_EQ(w->BukkenRecordDelete(db, rs, true), 0);
    rs.close();
    tx.commit();
    // The first two tables are filtered by number, the position table because it still holds 777.
    // The others held rows of 501 alone and must be empty.
    for (const char* table : {"物件分類変更履歴 WHERE 物件番号=501", "緯度経度マスタ WHERE 物件ID=501", "価格履歴マスタ",
                              "客付ダウンロードマスタ", "画像マスタ", "T_不要物件諸費用", "T_不要物件"})
        EXPECT_EQ(one(u"SELECT COUNT(*) FROM "_qs + QString::fromUtf8(table)), u"0"_qs) << table;
    EXPECT_EQ(one(u"SELECT COUNT(*) FROM T_取扱物件諸費用"_qs), u"1"_qs) << "the other table's costs stay";
    EXPECT_EQ(one(u"SELECT COUNT(*) FROM 緯度経度マスタ"_qs), u"1"_qs) << "other properties' rows stay";
    // The deletion record copies lines and stations out of the row before it goes. A slot without
    // a line or station holds -1, and its name is empty.
    EXPECT_EQ(one(u"SELECT 物件番号, 沿線番号, 沿線番号2, 沿線番号3, 駅番号, 駅番号2, 駅番号3, 駅名, 駅名2, 駅名3, 種別, 削除日 "
                  "FROM 削除履歴マスタ"_qs),
              u"501|20|10|-1|202|-1|-1|西二|||0|2026/06/14"_qs);
    // 特選コード is 200 characters long here: 101 followed by 197 zeros.
    EXPECT_EQ(one(u"SELECT 種目コード, 特選コード FROM 削除履歴マスタ"_qs), u"10|101"_qs + QString(197, u'0'));
    // The two deletion tables differ in precision: 削除履歴マスタ keeps the day, 物件削除履歴 the day and time.
    EXPECT_EQ(one(u"SELECT 物件番号, 削除日 FROM 物件削除履歴"_qs), u"501|2026/06/14 10:00:00"_qs);

    // Deleting a number again updates the records instead of adding rows.
    Clock::setFixed(QDateTime(QDate(2026, 6, 20), QTime(8, 30)));
    // The first deletion removed the row, so it is put back; without a current row the second call
    // would return -1.
    addFullProperty(501, u"T_不要物件"_qs);
    rs = db.openRecordset(u"SELECT * FROM T_不要物件 WHERE 物件番号=501"_qs, ldb::RecordsetKind::Dynaset);
    EXPECT_EQ(w->BukkenRecordDelete(db, rs, true), 0);
    rs.close();
    // A list of exactly one entry proves both points: the date was replaced and no second row was
    // added.
    EXPECT_EQ(rows(u"SELECT 削除日 FROM 削除履歴マスタ"_qs), QStringList{u"2026/06/20"_qs});
    EXPECT_EQ(rows(u"SELECT 削除日 FROM 物件削除履歴"_qs), QStringList{u"2026/06/20 08:30:00"_qs});
}

TEST_F(RecordTest, DeletingWithoutEverythingRemovesOnlyTheRowAndItsCosts) {
    exec(u"DELETE FROM T_取扱物件");
    addFullProperty(501, u"T_不要物件"_qs);
    addSatellites(db);
    fEstMastEx* w = openOn(501);
    ldb::Recordset rs = db.openRecordset(u"SELECT * FROM T_不要物件 WHERE 物件番号=501"_qs, ldb::RecordsetKind::Dynaset);
    // With false, the histories, images and download entry stay and no deletion is recorded. The
    // costs go even so, but only those of the table the row was in.
    EXPECT_EQ(w->BukkenRecordDelete(db, rs, false), 0);
    rs.close();
    EXPECT_EQ(one(u"SELECT COUNT(*) FROM T_不要物件"_qs), u"0"_qs);
    EXPECT_EQ(one(u"SELECT COUNT(*) FROM T_不要物件諸費用"_qs), u"0"_qs);
    EXPECT_EQ(one(u"SELECT COUNT(*) FROM T_取扱物件諸費用"_qs), u"1"_qs);
    for (const char* table : {"物件分類変更履歴", "価格履歴マスタ", "客付ダウンロードマスタ", "画像マスタ"})
        EXPECT_EQ(one(u"SELECT COUNT(*) FROM "_qs + QString::fromUtf8(table)), u"1"_qs) << table;
    EXPECT_EQ(one(u"SELECT COUNT(*) FROM 削除履歴マスタ"_qs), u"0"_qs);
    EXPECT_EQ(one(u"SELECT COUNT(*) FROM 物件削除履歴"_qs), u"0"_qs);
}

TEST_F(RecordTest, DeletingWithoutACurrentRowReports) {
    fEstMastEx* w = openOn(501);
    // No property has the number -1, so the recordset opens without a current row.
    ldb::Recordset rs = db.openRecordset(u"SELECT * FROM T_取扱物件 WHERE 物件番号=-1"_qs, ldb::RecordsetKind::Dynaset);
    EXPECT_EQ(w->BukkenRecordDelete(db, rs, true), -1);
    rs.close();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes.first().startsWith(u"エラー番号："_qs));
}

TEST_F(RecordTest, AClassMoveCarriesTheRowToTheOtherTable) {
    fEstMastEx* w = openOn(501);
    exec(u"INSERT INTO T_取扱物件諸費用 (物件番号, 表示順, 諸費用名) VALUES (501, 0, '鍵交換')");
    // the class combo asks before it takes the new class
    MsgBox::setHandler([](const MsgBox::Request&) { return int(MsgBox::vbYes); });
    // List index 1 is class 1, whose rows live in T_不要物件 just as those of class 2 do.
    w->ctl<VbComboBox>(u"cobClass"_qs)->setListIndex(1);
    MsgBox::setHandler([this](const MsgBox::Request& r) {
        boxes << r.prompt;
        return int(MsgBox::vbOK);
    });
    ASSERT_TRUE(w->BukkenTouroku()) << boxes.join(u'\n').toStdString();
    EXPECT_EQ(one(u"SELECT COUNT(*) FROM T_取扱物件"_qs), u"0"_qs);
    EXPECT_EQ(one(u"SELECT 物件分類, 物件名 FROM T_不要物件 WHERE 物件番号=501"_qs), u"1|青山ハイツ"_qs);
    EXPECT_EQ(one(u"SELECT COUNT(*) FROM T_取扱物件諸費用"_qs), u"0"_qs);
    // Leaving the old table counts as a deletion there, so a move also writes a deletion record.
    EXPECT_EQ(one(u"SELECT 物件番号 FROM 削除履歴マスタ"_qs), u"501"_qs);
    EXPECT_EQ(one(u"SELECT 分類 FROM 物件分類変更履歴"_qs), u"1"_qs);
    // The form follows its row: after the save it holds the new class as the loaded one.
    EXPECT_EQ(w->LoadedClass, 1);
}

// ---- agents ----

struct AgentCase {
    // Becomes the suffix of the test's name, so it must be unique and made of letters and digits.
    const char* name;
    // The bit a kind sets in 業者種別 is not simply a shift by the kind: 0 gives 1, 1 gives 2, but 3
    // gives 4.
    qint16 kind;
    const char16_t* fields[5];  // name, phone, fax, e-mail, mobile
    bool lookupOnly;
    // The number of the matched or inserted agent; 0 stands for no agent.
    qint32 expectedNo;
    const char16_t* expectedRow;  // the agent's row afterwards ("" when there is none)
    qint32 expectedKindSet;       // -9: left as passed
};

class AgentCases : public RecordTest, public ::testing::WithParamInterface<AgentCase> {
protected:
    void SetUp() override {
        // The base class has to run first, so that these agents join the fixture's own, numbers 1
        // and 2 among them.
        RecordTest::SetUp();
        // Number 0 doubles as the result for no agent, so this row must never be found, even with
        // its exact name and phone.
        exec(u"INSERT INTO 業者マスタ (業者No, 業者名, 業者Tel, 業者種別) VALUES (0, '零番', '000', 0)");
        // The highest number in the table, which makes 58 the next one. The quote in the name
        // checks that names reach the SQL as values.
        exec(u"INSERT INTO 業者マスタ (業者No, 業者名, 業者Tel, 業者種別) VALUES (57, 'O''Brien商事', '03-5', 0)");
        // This agent and the next differ in how the phone is absent: an empty text here, NULL
        // there. An empty phone input matches only the empty text.
        exec(u"INSERT INTO 業者マスタ (業者No, 業者名, 業者Tel, 業者種別) VALUES (40, '空電話', '', 4)");
        exec(u"INSERT INTO 業者マスタ (業者No, 業者名, 業者Tel, 業者種別) VALUES (41, '無電話', NULL, 1)");
    }
};

TEST_P(AgentCases, FindUpdateOrInsert) {
    const AgentCase& c = GetParam();
    fEstMastEx* w = openOn(501);
    const QStringList before = rows(u"SELECT * FROM 業者マスタ ORDER BY 業者No"_qs);
    // No set of kind bits equals -9, so a call that leaves the argument alone can be told from one
    // that sets it.
    qint32 kindSet = -9;
    const qint32 no = w->GyosyaWrite(c.kind, QString::fromUtf16(c.fields[0]), QString::fromUtf16(c.fields[1]),
                                     QString::fromUtf16(c.fields[2]), QString::fromUtf16(c.fields[3]),
                                     QString::fromUtf16(c.fields[4]), c.lookupOnly, kindSet);
    EXPECT_EQ(no, c.expectedNo);
    EXPECT_EQ(kindSet, c.expectedKindSet);
    // A lookup and a result of 0 must both leave the master untouched, so expectedRow is not read
    // for these cases.
    if (c.lookupOnly || no == 0) {
        EXPECT_EQ(rows(u"SELECT * FROM 業者マスタ ORDER BY 業者No"_qs), before) << "nothing written";
        return;
    }
    EXPECT_EQ(one(u"SELECT 業者名, 業者Tel, 業者Fax, 業者Email, 携帯電話, 業者種別, 編集日 FROM 業者マスタ WHERE 業者No=?"_qs, {no}),
              QString::fromUtf16(c.expectedRow));
}

INSTANTIATE_TEST_SUITE_P(
    Save, AgentCases,
    ::testing::Values(
        AgentCase{"SameNameAndTelUpdatesAndAddsTheBit", 0, {u"西都ハウス", u"06-2222-1111", u"", u"new@sh.jp", u"070-9"}, false,
                  2, u"西都ハウス|06-2222-1111||new@sh.jp|070-9|3|2026/06/14 10:00:00", 3},
        AgentCase{"AFaxLeftEmptyEmptiesTheMasters", 0, {u"東都不動産", u"03-1111-2222", u"", u"", u""}, false, 1,
                  u"東都不動産|03-1111-2222||||1|2026/06/14 10:00:00", 1},
        AgentCase{"NoPartyYetTakesTheKind", 3, {u"O'Brien商事", u"03-5", u"", u"", u""}, false, 57,
                  u"O'Brien商事|03-5||||4|2026/06/14 10:00:00", 4},
        AgentCase{"AnotherTelInsertsHighestPlusOne", 1, {u"西都ハウス", u"06-9999", u"06-1", u"x@y.jp\r\n", u""}, false, 58,
                  u"西都ハウス|06-9999|06-1|x@y.jp||2|2026/06/14 10:00:00", -9},
        AgentCase{"RowZeroIsNeverMatched", 0, {u"零番", u"000", u"", u"", u""}, false, 58,
                  u"零番|000||||1|2026/06/14 10:00:00", -9},
        AgentCase{"AnEmptyPhoneMatchesAnEmptyOne", 0, {u"空電話", u"", u"", u"", u""}, false, 40,
                  u"空電話|||||5|2026/06/14 10:00:00", 5},
        AgentCase{"AnEmptyPhoneNeverMatchesAMissingOne", 3, {u"無電話", u"", u"", u"", u""}, false, 58,
                  u"無電話|||||4|2026/06/14 10:00:00", -9},
        AgentCase{"NothingGivenIsNoAgent", 0, {u"", u"", u"", u"", u""}, false, 0, u"", -9},
        AgentCase{"LookupFindsWithoutWriting", 1, {u"東都不動産", u"03-1111-2222", u"", u"", u""}, true, 1, u"", 1},
        AgentCase{"LookupWithoutAMatchIsZero", 1, {u"未登録", u"1", u"", u"", u""}, true, 0, u"", -9}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RecordTest, TheSaveRefreshesThePartiesFromTheMaster) {
    fEstMastEx* w = openOn(501);
    // The blanks around the name are trimmed before the agent is stored, and the box shows the
    // trimmed name after the save.
    w->ctl<VbTextBox>(u"txtGyousya"_qs, 1)->setText(u"  新しい客付  "_qs);
    w->ctl<VbTextBox>(u"txtGyouTel"_qs, 1)->setText(u"011"_qs);
    // Party 2 is the owner. With all its inputs empty the property gets 0 as the owner's number.
    w->ctl<VbTextBox>(u"txtGyousya"_qs, 2)->setText(QString());
    w->ctl<VbTextBox>(u"txtGyouTel"_qs, 2)->setText(QString());
    w->ctl<VbTextBox>(u"txtGyouFax"_qs, 2)->setText(QString());
    w->ctl<VbTextBox>(u"txtGyouKeitaiTel"_qs, 2)->setText(QString());
    ASSERT_TRUE(w->BukkenTouroku()) << boxes.join(u'\n').toStdString();
    // Party 0 was left alone and matches agent 1. Party 1 is new and gets 4, one above the highest
    // number without the rows AgentCases adds.
    EXPECT_EQ(one(u"SELECT 元付業者No, 客付業者No, オーナーNo FROM T_取扱物件 WHERE 物件番号=501"_qs), u"1|4|0"_qs);
    EXPECT_EQ(text(w, u"txtGyousya(1)"_qs), u"新しい客付"_qs);
    EXPECT_EQ(w->ctl<QPushButton>(u"pbURL"_qs, 0)->toolTip(), u"http://tt.jp"_qs);
    EXPECT_EQ(w->GyosyaUrlGet(0, u"東都不動産"_qs, u"03-1111-2222"_qs), u"http://tt.jp"_qs);
    EXPECT_EQ(w->GyosyaUrlGet(0, QString(), QString()), QString());
}

TEST_F(RecordTest, AnAgentWriteErrorFailsTheWholeSave) {
    fEstMastEx* w = openOn(501);
    // Whole rows are kept from before the save, so the comparison at the end catches a change in
    // any column.
    const QString property = one(u"SELECT * FROM T_取扱物件 WHERE 物件番号=501"_qs);
    const QStringList agents = rows(u"SELECT * FROM 業者マスタ ORDER BY 業者No"_qs);
    // Only inserts fail, so the update of party 0 goes through before the insert for party 1
    // breaks the save. The unchanged agents at the end then prove that the finished update was
    // rolled back too.
    failWritesWhen(db, u"業者マスタ"_qs, "INSERT", u"1"_qs);
    w->ctl<VbTextBox>(u"txtBukken"_qs)->setText(u"変更後"_qs);
    w->ctl<VbTextBox>(u"txtGyousya"_qs, 0)->setText(u"東都不動産"_qs);
    w->ctl<VbTextBox>(u"txtGyouFax"_qs, 0)->setText(u"03-0000"_qs);        // an update that succeeds first
    w->ctl<VbTextBox>(u"txtGyousya"_qs, 1)->setText(u"新規の客付"_qs);    // then an insert that fails
    EXPECT_FALSE(w->BukkenTouroku());
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes.first().startsWith(u"エラー番号："_qs)) << boxes.first().toStdString();
    EXPECT_EQ(one(u"SELECT * FROM T_取扱物件 WHERE 物件番号=501"_qs), property);
    EXPECT_EQ(rows(u"SELECT * FROM 業者マスタ ORDER BY 業者No"_qs), agents);
}

TEST_F(RecordTest, ASaveLinksThePropertyToItsNamedBuilding) {
    // Both buildings carry the property's name, but only number 7 shares its 種別 of 0, so only 7
    // may be linked.
    exec(u"INSERT INTO 棟マスタ (棟番号, 棟物件名, 種別, 棟情報更新) VALUES (7, '青山ハイツ', 0, 0)");
    exec(u"INSERT INTO 棟マスタ (棟番号, 棟物件名, 種別, 棟情報更新) VALUES (8, '青山ハイツ', 1, 0)");
    fEstMastEx* w = openOn(501);
    ASSERT_TRUE(w->BukkenTouroku()) << boxes.join(u'\n').toStdString();
    EXPECT_EQ(rows(u"SELECT 棟番号, 物件番号 FROM 棟物件"_qs), QStringList{u"7|501"_qs});
    // Linking also marks the building as changed: 棟情報更新 goes from 0 to 1 and the time is stamped.
    EXPECT_EQ(one(u"SELECT 棟情報更新, 更新日時 FROM 棟マスタ WHERE 棟番号=7"_qs), u"1|2026/06/14 10:00:00"_qs);
    // A second save finds the membership and links nothing more.
    ASSERT_TRUE(w->BukkenTouroku());
    EXPECT_EQ(one(u"SELECT COUNT(*) FROM 棟物件"_qs), u"1"_qs);
    qint32 tou = 0;
    // This Database is never opened, yet the helpers given it still reach the data.
    ldb::Database none;
    EXPECT_EQ(mDbUtilities::GetTouNo(501, tou, none), 1);
    EXPECT_EQ(tou, 7);
    // A read that fails is reported and keeps the building number it was handed.
    exec(u"DROP TABLE 棟物件");
    // Emptied so that the count below covers the failed read alone.
    boxes.clear();
    EXPECT_EQ(mDbUtilities::GetTouNo(501, tou, none), 0);
    EXPECT_EQ(tou, 7);
    EXPECT_EQ(boxes.size(), 1);
}

TEST_F(RecordTest, BuildingNamesAreValuesNotPatterns) {
    exec(u"INSERT INTO 棟マスタ (棟番号, 棟物件名, 種別) VALUES (7, 'メゾン青山', 0)");
    ldb::Database none;
    // The fourth argument chooses the comparison: 1 accepts a building whose name contains the
    // text, 0 only an equal name. The second is the property number, different in each call so
    // that the last check shows which call linked.
    EXPECT_TRUE(mDbUtilities::SaveTouAuto(u"青山"_qs, 1, 0, 1, none)) << "contained";
    EXPECT_FALSE(mDbUtilities::SaveTouAuto(u"青山"_qs, 2, 0, 0, none)) << "not equal";
    EXPECT_FALSE(mDbUtilities::SaveTouAuto(u"*"_qs, 3, 0, 1, none)) << "a star is a character";
    // The quotes belong to the name looked for; read as SQL, the condition would hold for every
    // building.
    EXPECT_FALSE(mDbUtilities::SaveTouAuto(u"' OR '1'='1"_qs, 4, 0, 0, none));
    // An empty name links nothing.
    EXPECT_FALSE(mDbUtilities::SaveTouAuto(QString(), 5, 0, 0, none));
    EXPECT_EQ(rows(u"SELECT 物件番号 FROM 棟物件"_qs), QStringList{u"1"_qs});
}

TEST_F(RecordTest, WithoutTheRightNothingIsSaved) {
    fEstMastEx* w = openOn(501);
    // The level changes after the form has opened, so the save itself has to check the right.
    store.level = 3;
    EXPECT_FALSE(w->BukkenTouroku());
    EXPECT_EQ(boxes, QStringList{u"登録する権限がありません。"_qs});
    // The edit date is still the fixture's and not the fixed clock's 2026/06/14, so the row was
    // not written.
    EXPECT_EQ(one(u"SELECT 編集日 FROM T_取扱物件 WHERE 物件番号=501"_qs), u"2026/06/01 09:00:00"_qs);
}
