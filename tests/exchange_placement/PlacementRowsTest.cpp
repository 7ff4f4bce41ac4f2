// The origin office and origin records, the line and station matching and the duplicate
// decision of placement rows, over a real data folder.
#include "PlacementFixture.h"

#include "exchange/placement/PlacementDuplicates.h"
#include "exchange/placement/PlacementOrigins.h"
#include "exchange/placement/PlacementStations.h"
#include "exchange/repeat/IncomingRecords.h"
#include "platform/db/Transaction.h"
#include "platform/vb/AppError.h"

namespace {

using PlacementOrigins::Office;

class PlacementOriginsTest : public PlacementTest {
protected:
    static Office abc() { return {u"ABC不動産"_qs, u"03-1111"_qs, u"03-2222"_qs, u"abc@example.jp"_qs, u"http://abc"_qs}; }
    // The columns come back as one text joined by "|", with "~" for a null. If there is no such
    // agent, value(0) gives an empty text instead of failing.
    QString agent(int no) {
        return rows(u"SELECT 業者種別,業者名,業者Tel,業者Fax,業者Email,URL FROM 業者マスタ WHERE 業者No=?"_qs, {no}).value(0);
    }
};

// The kind is a set of bits, and bit 1 marks a listing agent. Kind 2 is not found by the lookup
// but becomes 3 in update mode; kind 5 already contains the bit (4 + 1) and stays. A null kind is
// matched in update mode, which returns 12, but the null itself is left alone.
TEST_F(PlacementOriginsTest, LookupOnlyFindsListingAgentsAndUpdateModeAddsTheListingBit) {
    const struct {
        QVariant kinds;
        qint32 lookup;
        QString after;
    } cases[] = {{1, 12, u"1"_qs}, {2, 0, u"3"_qs}, {5, 12, u"5"_qs}, {QVariant(), 0, u"~"_qs}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.after.toStdString());
        db.execute(u"DELETE FROM 業者マスタ"_qs);
        db.execute(u"INSERT INTO 業者マスタ (業者No,業者種別,業者名,業者Tel,業者Fax,業者Email) VALUES (12,?,?,?,?,?)"_qs,
                   {c.kinds, u"ABC不動産"_qs, u"03-1111"_qs, u"03-2222"_qs, u"abc@example.jp"_qs});
        // The lookup has to run before the update: once kind 2 has become 3, the same lookup would
        // find the agent.
        EXPECT_EQ(PlacementOrigins::GetAgentNo(db, abc(), true), c.lookup);
        {
            ldb::Transaction tx(db);
            EXPECT_EQ(PlacementOrigins::GetAgentNo(db, abc(), false), 12);
            tx.commit();
        }
        EXPECT_TRUE(agent(12).startsWith(c.after + u'|')) << agent(12).toStdString();
    }
}

TEST_F(PlacementOriginsTest, AnAllBlankOfficeIsAgentZeroAndNothingIsWritten) {
    // Texts of spaces count as blank, and the URL is not part of the identity: an office with
    // nothing but a URL is still agent 0. SetKeltoNo accepts agent 0 and reports success without
    // writing a record, and FindKeltoNo finds nothing for it.
    const Office blank{u" "_qs, QString(), u"  "_qs, QString(), u"http://x"_qs};
    EXPECT_EQ(PlacementOrigins::GetAgentNo(db, blank, false), 0);
    EXPECT_TRUE(rows(u"SELECT 業者No FROM 業者マスタ"_qs).isEmpty());
    EXPECT_TRUE(PlacementOrigins::SetKeltoNo(db, 500, 0, 1024));
    EXPECT_TRUE(rows(u"SELECT 物件番号 FROM 客付ダウンロードマスタ"_qs).isEmpty());
    EXPECT_FALSE(PlacementOrigins::FindKeltoNo(db, 0, 1024));
}

TEST_F(PlacementOriginsTest, ANewAgentGetsTheNextNumberAndItsTexts) {
    // The number 40 is the highest in use, so the new agent gets 41. The lookup before it returns
    // 0 and must not add a record, or the update call would find that one instead of creating its
    // own.
    addAgent(40, 2, u"他社"_qs);
    EXPECT_EQ(PlacementOrigins::GetAgentNo(db, abc(), true), 0);
    EXPECT_EQ(PlacementOrigins::GetAgentNo(db, abc(), false), 41);
    EXPECT_EQ(agent(41), u"1|ABC不動産|03-1111|03-2222|abc@example.jp|http://abc"_qs);
    // Found again by the same identity; a blank Fax keeps the stored one, the URL is refreshed.
    Office again = abc();
    again.fax.clear();
    again.url = u"http://new"_qs;
    EXPECT_EQ(PlacementOrigins::GetAgentNo(db, again, false), 41);
    EXPECT_EQ(agent(41), u"1|ABC不動産|03-1111|03-2222|abc@example.jp|http://new"_qs);
}

TEST_F(PlacementOriginsTest, SeveralMatchingAgentsGiveTheLowestNumberAndApostrophesMatchLiterally) {
    const Office quoted{u"O'Hara不動産"_qs, u"1"_qs, QString(), QString(), QString()};
    // The higher number is inserted first, so taking the first record stored would give 30 rather
    // than 20. The fax and e-mail columns are left unset, and the blank texts of the office still
    // match them.
    for (const int no : {30, 20})
        db.execute(u"INSERT INTO 業者マスタ (業者No,業者種別,業者名,業者Tel) VALUES (?,1,?,'1')"_qs, {no, quoted.name});
    EXPECT_EQ(PlacementOrigins::GetAgentNo(db, quoted, true), 20);
}

TEST_F(PlacementOriginsTest, AReimportRefreshesBothDatesAndKeepsTheDataNumber) {
    addProperty(u"T_取扱物件"_qs, 500, 12, 0, 0);
    EXPECT_TRUE(PlacementOrigins::SetKeltoNo(db, 500, 12, 1024));
    EXPECT_EQ(rows(u"SELECT keltoNo,登録日,更新日 FROM 客付ダウンロードマスタ"_qs), QStringList{u"12-1024|2026/06/01|"_qs});
    EXPECT_TRUE(PlacementOrigins::FindKeltoNo(db, 12, 1024));
    EXPECT_FALSE(PlacementOrigins::FindKeltoNo(db, 13, 1024));
    Clock::setFixed(QDateTime(QDate(2026, 7, 2), QTime(9, 0)));
    // The second call names another agent and origin number on purpose. The record belongs to
    // property 500, so it keeps "12-1024" and does not become "13-99"; just the two dates move to
    // the new day. On the first call the update date was still empty.
    EXPECT_TRUE(PlacementOrigins::SetKeltoNo(db, 500, 13, 99));
    EXPECT_EQ(rows(u"SELECT keltoNo,登録日,更新日 FROM 客付ダウンロードマスタ"_qs), QStringList{u"12-1024|2026/07/02|2026/07/02"_qs});
}

TEST_F(PlacementOriginsTest, TheChangeNoteNamesTheFormerAgent) {
    addAgent(12, 1, u"ABC不動産"_qs);
    Clock::setFixed(QDateTime(QDate(2016, 6, 14), QTime(9, 0)));
    EXPECT_EQ(PlacementOrigins::ReadGyosya(db, 12), u"【元付け業者変更：ABC不動産(業者No=12)から変更 2016/06/14 】"_qs);
    // An agent number that is not in the register gives an empty note, not a note with an empty
    // name.
    EXPECT_EQ(PlacementOrigins::ReadGyosya(db, 99), QString());
}

// ---- lines and stations ----

class PlacementStationsTest : public PlacementTest {
protected:
    // The base set-up comes first because it provides the database used here. Station 31 has
    // different texts as its name and its display name, which lets the tests tell which of the two
    // a row matched; station 32 is a second one on the same line.
    void SetUp() override {
        PlacementTest::SetUp();
        db.execute(u"INSERT INTO 沿線マスタ (沿線番号,沿線名,表示名,表示順位) VALUES (3,'山手線','JR山手線',7)"_qs);
        db.execute(u"INSERT INTO 駅名マスタ (沿線番号,駅番号,駅名,表示名,表示順位) VALUES (3,31,'渋谷駅','しぶや',2)"_qs);
        db.execute(u"INSERT INTO 駅名マスタ (沿線番号,駅番号,駅名,表示名,表示順位) VALUES (3,32,'原宿','原宿',3)"_qs);
    }
};

// The six texts are three pairs of line and station. A line matches by name or display name; a
// station matches by either of them too, and "渋谷" also finds "渋谷駅". A match fills in the stored
// numbers, display orders and names. Without one the numbers are -1 and the text of the file is
// kept, while a blank pair gives an empty slot. In the second case "新宿" fails on a known line, but
// the third pair matches, so the row passes.
TEST_F(PlacementStationsTest, OneMatchedStationInAnySlotLetsTheRowThrough) {
    using S = PlacementStations::AccessSlot;
    const struct {
        std::array<QString, 6> texts;
        bool allow;
        bool answer;
        PlacementStations::AccessSlots expected;
    } cases[] = {
        {{u"未知線"_qs, u"A"_qs, QString(), QString(), u"x'y"_qs, u"B"_qs}, false, false,
         {S{-1, -1, u"未知線"_qs, -1, -1, u"A"_qs}, S{}, S{-1, -1, u"x'y"_qs, -1, -1, u"B"_qs}}},
        {{u"未知線"_qs, u"A"_qs, u"山手線"_qs, u"新宿"_qs, u"JR山手線"_qs, u"渋谷"_qs}, false, true,
         {S{-1, -1, u"未知線"_qs, -1, -1, u"A"_qs}, S{3, 7, u"山手線"_qs, -1, -1, u"新宿"_qs},
          S{3, 7, u"山手線"_qs, 31, 2, u"渋谷駅"_qs}}},
        {{u"山手線"_qs, u"しぶや"_qs, QString(), QString(), QString(), QString()}, false, true,
         {S{3, 7, u"山手線"_qs, 31, 2, u"渋谷駅"_qs}, S{}, S{}}},
        {{u"未知線"_qs, u"A"_qs, QString(), QString(), QString(), QString()}, true, true,
         {S{-1, -1, u"未知線"_qs, -1, -1, u"A"_qs}, S{}, S{}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.texts[0].toStdString() + " " + c.texts[4].toStdString());
        PlacementStations::AccessSlots access;
        access[1].lineNo = 99; // what the slots held before does not matter
        EXPECT_EQ(PlacementStations::KeyDataExists(db, c.texts, c.allow, access), c.answer);
        EXPECT_EQ(access, c.expected);
    }
}

TEST_F(PlacementStationsTest, TheWindowReadsTheSixColumnsAndItsStationBox) {
    // The file has columns for the first pair only, and the other four texts are read as blank.
    // "渋谷" exists, but a station is looked for on its own line, and "未知線" is unknown, so nothing
    // matches. Ticking the box lets the same row through without changing what its slot holds.
    choose(writeFile(header({u"沿線"_qs, u"駅名"_qs}), {office() + QStringList{u"1"_qs, u"未知線"_qs, u"渋谷"_qs}}));
    PlacementStations::AccessSlots access;
    EXPECT_FALSE(w->KeyDataExists(db, access, 1));
    w->ctl<QCheckBox>(u"chkStationMatch"_qs)->setChecked(true);
    EXPECT_TRUE(w->KeyDataExists(db, access, 1));
    EXPECT_EQ(access[0].stationNo, -1);
    EXPECT_EQ(access[1].lineName, QString());
}

// ---- duplicates ----

class PlacementDuplicatesTest : public PlacementTest {
protected:
    // A rule belongs to one property kind and lists the columns to compare, separated by commas.
    // The tests of similar properties depend on it: a kind without a rule has nothing to compare.
    void rule(int kind, const QString& items) {
        db.execute(u"INSERT INTO 重複処理マスタ (モード,種別,重複項目) VALUES (4,?,?)"_qs, {kind, items});
    }
    void stored(const QString& table, int no, int kind, const QString& address, int reikin = 0) {
        db.execute(QStringLiteral("INSERT INTO ") + table + u" (物件番号,種別,物件分類,住所1,礼金,礼金単位) VALUES (?,?,?,?,?,'ヶ月')"_qs,
                   {no, kind, table == u"T_取扱物件" ? 0 : 2, address, reikin});
    }
    // One row of 居住用 at 東京都港区 with a 礼金 of reikin ヶ月, origin number 1024.
    void readRow(const QString& reikin = u"1"_qs, const QString& address = u"東京都港区"_qs, const QString& kind = u"居住用"_qs) {
        // The column "謎" is present in the file but is no property field. The test of a rule that
        // names such a column relies on it.
        choose(writeFile(header({u"種別"_qs, u"住所1"_qs, u"礼金"_qs, u"礼金単位"_qs, u"謎"_qs}),
                         {office() + QStringList{u"1024"_qs, kind, address, reikin, u"ヶ月"_qs, u"x"_qs}}));
    }
    int decide(qint32* storedNo = nullptr) {
        // The start value -7 shows whether FindDuplicate wrote a property number at all: an
        // expected -7 means it left the argument untouched. The callers' own 0 is overwritten in
        // each case.
        qint32 no = -7;
        const int code = w->FindDuplicate(db, 1, 12, 1024, no);
        if (storedNo)
            *storedNo = no;
        return code;
    }
};

// Two stored properties fit the row: 501 by agent 12 and origin number 1024, and 700 by the
// address rule. Every result that names a property names 501. Choice 0 skips (code 6) and choice 1
// overwrites (code 2) without a box, while choice 2 asks and takes the code from the answer.
TEST_F(PlacementDuplicatesTest, ADataNumberHitWinsOverTheRules) {
    rule(0, u"住所1"_qs);
    stored(u"T_取扱物件"_qs, 700, 0, u"東京都港区"_qs);
    addImported(u"T_不要物件"_qs, 501, 12, 1024);
    readRow();
    const struct {
        int choice;
        QList<int> answers;
        int code;
        qint32 storedNo;
        int boxes;
    } cases[] = {
        {0, {}, 6, -7, 0}, {1, {}, 2, 501, 0}, {2, {0}, 6, 501, 1}, {2, {1}, 2, 501, 1}, {2, {5}, 4, 501, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.choice * 10 + c.answers.value(0));
        // The remembered answers are dropped in each round; otherwise the first choice would go on
        // deciding and the later ones would have no effect.
        w->ClearAnswers();
        boxes.clear();
        combo(u"cobDuplicate"_qs, c.choice);
        answers = c.answers;
        qint32 no = 0;
        EXPECT_EQ(decide(&no), c.code);
        EXPECT_EQ(no, c.storedNo);
        EXPECT_EQ(boxes.size(), c.boxes);
    }
    EXPECT_EQ(boxes.value(0), u"重複物件(物件番号：501）が存在します。\r\n処理を選択してください。|元付物件番号重複"_qs);
}

TEST_F(PlacementDuplicatesTest, AnAnswerForAllHoldsForTheRestOfTheRun) {
    addImported(u"T_取扱物件"_qs, 501, 12, 1024);
    readRow();
    combo(u"cobDuplicate"_qs, 2);
    answers = {4}; // 全て上書
    EXPECT_EQ(decide(), 2);
    // This call has the same choice "ask" but opens no box: the answer for all given on the call
    // before still holds, so the count stays at 1.
    EXPECT_EQ(decide(), 2);
    EXPECT_EQ(boxes.size(), 1);
    w->ClearAnswers();
    answers = {3}; // 全て読み飛ばし
    EXPECT_EQ(decide(), 6);
    EXPECT_EQ(decide(), 6);
    EXPECT_EQ(boxes.size(), 2);
    // The window's own choice sets the answer too.
    w->ClearAnswers();
    // Choice 0 decides once and is then remembered. Going back to "ask" without ClearAnswers does
    // not open a box, so the count stays at the 2 from before.
    combo(u"cobDuplicate"_qs, 0);
    EXPECT_EQ(decide(), 6);
    combo(u"cobDuplicate"_qs, 2);
    EXPECT_EQ(decide(), 6);
    EXPECT_EQ(boxes.size(), 2);
}

TEST_F(PlacementDuplicatesTest, TheSimilarChoiceAndTheBoxAnswersDecideARow) {
    rule(0, u"住所1"_qs);
    stored(u"T_取扱物件"_qs, 700, 0, u"東京都港区"_qs);
    stored(u"T_取扱物件"_qs, 701, 1, u"東京都港区"_qs); // another kind: never similar
    readRow();
    // The codes follow the captions checked below: skipping gives 1, overwriting 2, registering as
    // new 3 and stopping 4. A skip here is code 1, not the 6 of a data number hit. The property
    // number is set for an overwrite alone, here 700; in the other cases it stays at -7.
    const struct {
        int choice;
        QList<int> answers;
        int code;
        qint32 storedNo;
    } cases[] = {
        {0, {}, 1, -7},  {1, {}, 3, -7},  {2, {0}, 1, -7}, {2, {1}, 2, 700}, {2, {2}, 3, -7},
        {2, {3}, 1, -7}, {2, {5}, 3, -7}, {2, {6}, 4, -7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.choice * 10 + c.answers.value(0));
        w->ClearAnswers();
        combo(u"cobParity"_qs, c.choice);
        answers = c.answers;
        qint32 no = 0;
        EXPECT_EQ(decide(&no), c.code);
        EXPECT_EQ(no, c.storedNo);
    }
    // The two slashes in a row are an empty caption at position 4, which keeps "全て新規登録" at 5 and
    // "中止" at 6. The answers in the table are these positions.
    EXPECT_EQ(captions.last(), u"読み飛ばし/上書/新規登録/全て読み飛ばし//全て新規登録/中止/物件情報表示"_qs);
    EXPECT_EQ(IncomingEst.Jusyo1, u"東京都港区"_qs);
    // The fee and its unit are separate columns in the file, "1" and "ヶ月", and are joined in the
    // incoming record.
    EXPECT_EQ(IncomingEst.Reikin, u"1ヶ月"_qs);
}

TEST_F(PlacementDuplicatesTest, TheSimilarPromptNamesOneCandidateOrCountsSeveral) {
    rule(0, u"住所1"_qs);
    stored(u"T_取扱物件"_qs, 700, 0, u"東京都港区"_qs);
    readRow();
    combo(u"cobParity"_qs, 2);
    answers = {0};
    decide();
    // The second property is put into the other table, so the count of 3 (700, 702 and 703) shows
    // that both tables are searched. A count above one replaces the property number in the prompt.
    stored(u"T_不要物件"_qs, 702, 0, u"東京都港区"_qs);
    stored(u"T_取扱物件"_qs, 703, 0, u"東京都港区"_qs);
    answers = {0};
    decide();
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_EQ(boxes[0], u"類似の重複物件（物件番号：700）が存在します。\r\n処理を選択してください。|類似物件重複"_qs);
    EXPECT_EQ(boxes[1], u"類似の重複物件が3件存在します。\r\n処理を選択してください。|類似物件重複"_qs);
}

// A fee of "0" takes no part; when no column of the rule takes part nothing is similar,
// so that no row is skipped or overwritten for matching "every property of its kind".
TEST_F(PlacementDuplicatesTest, AZeroFeeTakesNoPartAndARuleWithNoValuesFindsNothing) {
    // With choice 0 a similar property gives code 1 and none gives 3. Fee "0" leaves only the
    // address to compare, so 700 matches although its fee is 3. With the address blank as well
    // nothing is left to compare, and the row is new even though 701 also has fee 0. Fee "2" does
    // take part, and it differs from the 3 of 700.
    rule(0, u"礼金,住所1"_qs);
    stored(u"T_取扱物件"_qs, 700, 0, u"東京都港区"_qs, 3);
    stored(u"T_取扱物件"_qs, 701, 0, u"大阪市"_qs, 0);
    combo(u"cobParity"_qs, 0);
    readRow(u"0"_qs);
    EXPECT_EQ(decide(), 1);
    readRow(u"0"_qs, QString());
    EXPECT_EQ(decide(), 3);
    readRow(u"2"_qs);
    EXPECT_EQ(decide(), 3);
}

TEST_F(PlacementDuplicatesTest, ARuleNamingNoPropertyFieldIsAnErrorOfTheRow) {
    // The address part of the rule would match 700, but the unknown name raises the error instead
    // of being left out of the comparison.
    rule(0, u"住所1,謎"_qs);
    stored(u"T_取扱物件"_qs, 700, 0, u"東京都港区"_qs);
    readRow();
    EXPECT_THROW(decide(), AppError);
}

TEST_F(PlacementDuplicatesTest, AKindWithoutARuleRegistersAndSwitchesTheSimilarAnswerToNew) {
    rule(0, u"住所1"_qs);
    stored(u"T_取扱物件"_qs, 700, 0, u"東京都港区"_qs);
    readRow(u"1"_qs, u"東京都港区"_qs, u"事業用"_qs);
    // "Ask" is chosen, yet the first row is registered without a box because its kind has no rule.
    // That also fixes the answer for the rest of the run: the second row is similar to 700 and
    // would otherwise ask, but it gets code 3 too. Choosing a new file does not reset this answer.
    combo(u"cobParity"_qs, 2);
    EXPECT_EQ(decide(), 3);
    readRow();
    EXPECT_EQ(decide(), 3);
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(PlacementDuplicatesTest, AFileWithoutAKindColumnGivesNoDecision) {
    choose(writeFile(header(), {office() + QStringList{u"1024"_qs}}));
    // Without a kind no rule can be picked, so the result is 0, a code that none of the other
    // cases give, and the user is told which column is absent.
    EXPECT_EQ(decide(), 0);
    EXPECT_EQ(boxes, QStringList{u"取込データに『 種別 』が含まれていません。|必須項目欠如"_qs});
}

} // namespace
