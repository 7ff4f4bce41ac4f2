// The step-mail tables' indexes and the stored queries' rows.
#include "StepmailFixture.h"

#include "platform/db/TableDef.h"
#include "stepmail/custset/CustSetData.h"

namespace {

// Adds nothing to the fixture; it only gives these tests their own suite name.
class Queries : public StepmailFixture {};

TEST_F(Queries, ANewDatabaseHasTheTablesQueriesAndIndexes) {
    const QStringList views = db.queryDefs();
    for (const char* q : {"Q_配信顧客予定", "Q_配信顧客履歴", "Q_シナリオステップ", "Q_ステップ", "Q_原稿", "Q_シナリオ",
                          "Q_配信ステップ数", "Q_配信期間", "Q_配信予定数", "Q_配信履歴数", "Q_配信顧客数"})
        EXPECT_TRUE(views.contains(QString::fromUtf8(q))) << q;
    // Compares the complete field list in order, so an index with the same fields reversed, or
    // with one field more, does not count.
    auto indexed = [&](const char* table, QStringList fields) {
        for (const ldb::IndexDef& ix : db.tableDef(QString::fromUtf8(table)).indexes)
            if (ix.fields == fields)
                return true;
        return false;
    };
    EXPECT_TRUE(indexed("配信予定リスト", {QStringLiteral("顧客リストID"), QStringLiteral("シリアルNo")}));
    EXPECT_TRUE(indexed("配信予定リスト", {QStringLiteral("送信日時")}));
    EXPECT_TRUE(indexed("配信履歴リスト", {QStringLiteral("顧客リストID"), QStringLiteral("シリアルNo")}));
    EXPECT_TRUE(indexed("配信履歴リスト", {QStringLiteral("ステップID")}));
    EXPECT_TRUE(indexed("配信顧客リスト", {QStringLiteral("顧客番号"), QStringLiteral("分割番号")}));
    // a rule links several scenarios, each link with its own key
    link(1, 10, 0);
    link(1, 11, 1);
    // rows() gives one text per record with the cells joined by "|". Null appears as "~", while an
    // empty text leaves nothing between the bars.
    EXPECT_EQ(rows(QStringLiteral("SELECT ルールシナリオID, シナリオID FROM ルールシナリオ ORDER BY ルールシナリオID")),
              (QStringList{QStringLiteral("1|10"), QStringLiteral("2|11")}));
}

TEST_F(Queries, PlannedAndSentSendsOfARegistrationInSendTimeOrder) {
    const int s = addScenario(QStringLiteral("s"));
    const int id = addRegistration(1, s, 1);
    const int other = addRegistration(2, s, 1);
    // The sends are added in the order 2, 4, 1, 3 and spread over both tables, so the expected
    // order can only come from the query.
    addSent(id, 2, QStringLiteral("2016/06/17 09:00:00"), 12);
    addPlanned(id, 4, QStringLiteral("2016/07/24 08:00:00"));
    addSent(id, 1, QStringLiteral("2016/06/14 10:00:00"), 11);
    addPlanned(id, 3, QStringLiteral("2016/06/24 18:00:00"));
    // This send is earlier than all the others and would be listed first if the restriction to one
    // registration failed.
    addPlanned(other, 1, QStringLiteral("2016/06/01 08:00:00"));
    // the statement of the send-date change, with an ORDER BY before its UNION
    const QString sql = QStringLiteral(
        "SELECT Q_配信顧客予定.顧客リストID,Q_配信顧客予定.顧客番号,Q_配信顧客予定.シナリオID,Q_配信顧客予定.開始日時,"
        "Q_配信顧客予定.分割番号,Q_配信顧客予定.顧客配信フラグ,Q_配信顧客予定.顧客削除フラグ,Q_配信顧客予定.リストID,"
        "Q_配信顧客予定.シリアルNo,Q_配信顧客予定.ステップNo,Q_配信顧客予定.送信日時,Q_配信顧客予定.送信済フラグ "
        "FROM Q_配信顧客予定 WHERE Q_配信顧客予定.顧客リストID=%1 ORDER BY 送信日時 UNION "
        "SELECT Q_配信顧客履歴.顧客リストID,Q_配信顧客履歴.顧客番号,Q_配信顧客履歴.シナリオID,Q_配信顧客履歴.開始日時,"
        "Q_配信顧客履歴.分割番号,Q_配信顧客履歴.顧客配信フラグ,Q_配信顧客履歴.顧客削除フラグ,Q_配信顧客履歴.リストID,"
        "Q_配信顧客履歴.シリアルNo,Q_配信顧客履歴.ステップNo,Q_配信顧客履歴.送信日時,Q_配信顧客履歴.送信済フラグ "
        "FROM Q_配信顧客履歴 WHERE Q_配信顧客履歴.顧客リストID=%1 ORDER BY 送信日時").arg(id);
    QStringList got;
    // A single arg(id) replaces both %1 marks, so the two halves of the union are restricted to
    // the same registration.
    ldb::Recordset rs = db.openRecordset(sql, ldb::RecordsetKind::Snapshot);
    // The union must keep the 12 columns of its SELECT lists; the loop then reads them by their
    // bare names, without the query name in front.
    ASSERT_EQ(rs.fieldCount(), 12);
    for (; !rs.eof(); rs.moveNext())
        got << rs[u"シリアルNo"].text() + u'|' + rs[u"送信日時"].value().toDateTime().toString(QStringLiteral("MM/dd HH"))
                   + u'|' + rs[u"送信済フラグ"].text() + u'|' + rs[u"顧客リストID"].text();
    rs.close();
    // Sends 1 and 2 come from the history and carry True, 3 and 4 from the plan and carry False.
    EXPECT_EQ(got, (QStringList{QStringLiteral("1|06/14 10|True|%1").arg(id), QStringLiteral("2|06/17 09|True|%1").arg(id),
                                QStringLiteral("3|06/24 18|False|%1").arg(id), QStringLiteral("4|07/24 08|False|%1").arg(id)}));
    // GOIDs that were not set come back as empty text and not as Null, otherwise the rows would
    // read 11|~|~.
    EXPECT_EQ(rows(QStringLiteral("SELECT ステップID, PCGUID, 携帯GUID FROM Q_配信顧客履歴 ORDER BY シリアルNo")),
              (QStringList{QStringLiteral("11||"), QStringLiteral("12||")}));
}

TEST_F(Queries, StepCountHasZeroRowsOtherCountsAndPeriodsNoRowForNothing) {
    const int s = addScenario(QStringLiteral("s"));
    const int none = addScenario(QStringLiteral("no steps"));
    // Scenario s ends up with two live steps and one deleted, and the other scenario with a
    // deleted one only, so the counts must be 2 and 0.
    addSteps(s, {{0, 0, 9}, {1, 0, 9}});
    addSteps(s, {{1, 0, 9}}, /*deleted=*/true);
    addSteps(none, {{1, 0, 9}}, /*deleted=*/true);
    // The third argument is the delivery flag, which Q_配信顧客数 groups by. The registration names say
    // which kinds of send each one gets below; idle gets none.
    const int planned = addRegistration(1, s, 1);
    const int sent = addRegistration(2, s, 2);
    const int both = addRegistration(3, s, 1);
    const int idle = addRegistration(4, s, 0);
    addRegistration(5, s, 1, /*deleted=*/true);
    addPlanned(planned, 1, QStringLiteral("2016/06/20 09:00:00"));
    addPlanned(planned, 2, QStringLiteral("2016/06/21 09:00:00"));
    addSent(sent, 1, QStringLiteral("2016/06/01 09:00:00"));
    addSent(both, 1, QStringLiteral("2016/06/02 09:00:00"));
    addPlanned(both, 2, QStringLiteral("2016/06/30 09:00:00"));
    // A scenario whose steps are all deleted keeps its row with 0, so inner joins keep it.
    EXPECT_EQ(rows(QStringLiteral("SELECT シナリオID, カウント FROM Q_配信ステップ数 ORDER BY シナリオID")),
              (QStringList{QStringLiteral("%1|2").arg(s), QStringLiteral("%1|0").arg(none)}));
    // The period runs from the earliest to the latest send over plan and history together. For the
    // registration with both, that is the sent 06/02 to the planned 06/30; with a single send,
    // start and end are equal.
    EXPECT_EQ(rows(QStringLiteral("SELECT 顧客リストID, 配信開始日時, 配信終了日時 FROM Q_配信期間 ORDER BY 顧客リストID")),
              (QStringList{QStringLiteral("%1|2016/06/20 09:00:00|2016/06/21 09:00:00").arg(planned),
                           QStringLiteral("%1|2016/06/01 09:00:00|2016/06/01 09:00:00").arg(sent),
                           QStringLiteral("%1|2016/06/02 09:00:00|2016/06/30 09:00:00").arg(both)}));
    {
        // rows() returns only text, so the column type is checked on a recordset. The computed
        // start and end must still be dates and not strings.
        ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT * FROM Q_配信期間 WHERE 顧客リストID=?"),
                                             ldb::RecordsetKind::Snapshot, 0, {both});
        EXPECT_EQ(rs[u"配信開始日時"].type(), ldb::FieldType::Date);
        EXPECT_EQ(rs[u"配信終了日時"].value().toDateTime(), QDateTime(QDate(2016, 6, 30), QTime(9, 0)));
        rs.close();
    }
    // Unlike the step count, these counts have no row with 0: the registration with sent mail only
    // is absent here and the one with planned mail only is absent from the next query.
    EXPECT_EQ(rows(QStringLiteral("SELECT 顧客リストID, カウント FROM Q_配信予定数 ORDER BY 顧客リストID")),
              (QStringList{QStringLiteral("%1|2").arg(planned), QStringLiteral("%1|1").arg(both)}));
    EXPECT_EQ(rows(QStringLiteral("SELECT 顧客リストID, カウント FROM Q_配信履歴数 ORDER BY 顧客リストID")),
              (QStringList{QStringLiteral("%1|1").arg(sent), QStringLiteral("%1|1").arg(both)}));
    // True sorts before False, so the deleted registration comes first. The 2 counts the two live
    // registrations with flag 1; flags 0 and 2 have one each.
    EXPECT_EQ(rows(QStringLiteral("SELECT 配信フラグ, 削除フラグ, カウント FROM Q_配信顧客数 WHERE シナリオID=%1 "
                                  "ORDER BY 削除フラグ, 配信フラグ").arg(s)),
              (QStringList{QStringLiteral("1|True|1"), QStringLiteral("0|False|1"), QStringLiteral("1|False|2"),
                           QStringLiteral("2|False|1")}));
    // a registration without a period row drops out of an inner join; a left join keeps it
    EXPECT_EQ(rows(QStringLiteral("SELECT c.顧客リストID, n.カウント FROM 配信顧客リスト c LEFT JOIN Q_配信予定数 n "
                                  "ON n.顧客リストID=c.顧客リストID WHERE c.顧客リストID=%1").arg(idle)),
              QStringList{QStringLiteral("%1|~").arg(idle)});
    EXPECT_TRUE(rows(QStringLiteral("SELECT c.顧客リストID FROM 配信顧客リスト c INNER JOIN Q_配信期間 p "
                                    "ON p.顧客リストID=c.顧客リストID WHERE c.顧客リストID=%1").arg(idle)).isEmpty());
}

TEST_F(Queries, DocumentsAndScenariosWithoutTheirCategoryHaveNoCategoryName) {
    exec(QStringLiteral("INSERT INTO ステップメール区分マスタ (区分名,表示順) VALUES ('案内',1)"));
    exec(QStringLiteral("INSERT INTO ステップメール区分マスタ (区分名,表示順) VALUES ('削除予定',2)"));
    const qint64 kept = value(QStringLiteral("SELECT 区分ID FROM ステップメール区分マスタ WHERE 区分名='案内'"));
    const qint64 gone = value(QStringLiteral("SELECT 区分ID FROM ステップメール区分マスタ WHERE 区分名='削除予定'"));
    exec(QStringLiteral("INSERT INTO ステップ原稿マスタ (タイトル,区分ID,メール対象,表示順) VALUES ('a',?,1,1)"), {kept});
    exec(QStringLiteral("INSERT INTO ステップ原稿マスタ (タイトル,区分ID,メール対象,表示順) VALUES ('b',?,2,2)"), {gone});
    // Category id 0 means no category, as opposed to document b, whose category is deleted below.
    exec(QStringLiteral("INSERT INTO ステップ原稿マスタ (タイトル,区分ID,メール対象,表示順) VALUES ('c',0,1,3)"));
    addScenario(QStringLiteral("x"), true, false, 0, false, int(kept), 1);
    addScenario(QStringLiteral("y"), true, false, 0, false, int(gone), 2);
    // The row is really removed, so document b and scenario y keep an id that no longer leads
    // anywhere.
    exec(QStringLiteral("DELETE FROM ステップメール区分マスタ WHERE 区分ID=?"), {gone});
    // Both the dangling id and the id 0 must keep their document in the list, with Null as the
    // category name. An inner join to the categories would drop b and c.
    EXPECT_EQ(rows(QStringLiteral("SELECT タイトル, 区分名, メール形式 FROM Q_原稿 ORDER BY 原稿表示順")),
              (QStringList{QStringLiteral("a|案内|0"), QStringLiteral("b|~|0"), QStringLiteral("c|~|0")}));
    // The missing name must be a real Null that a WHERE clause can filter on, not an empty text.
    EXPECT_EQ(rows(QStringLiteral("SELECT タイトル FROM Q_原稿 WHERE 区分名 IS NULL ORDER BY 原稿表示順")),
              (QStringList{QStringLiteral("b"), QStringLiteral("c")}));
    EXPECT_EQ(rows(QStringLiteral("SELECT シナリオ名, 区分名, 区分表示順 FROM Q_シナリオ ORDER BY シナリオ表示順")),
              (QStringList{QStringLiteral("x|案内|1"), QStringLiteral("y|~|~")}));
    // A new category never takes the deleted one's id (its scenarios would move into it).
    exec(QStringLiteral("INSERT INTO ステップメール区分マスタ (区分名,表示順) VALUES ('新規',2)"));
    // The deleted category had the highest id, so a key made from the current maximum plus one
    // would hand it out again. The key has to remember ids that were used before.
    EXPECT_GT(value(QStringLiteral("SELECT 区分ID FROM ステップメール区分マスタ WHERE 区分名='新規'")), gone);
    EXPECT_EQ(rows(QStringLiteral("SELECT 区分名 FROM Q_シナリオ WHERE シナリオ名='y'")), QStringList{QStringLiteral("~")});
}

TEST_F(Queries, StepsCarryTheirScenarioAndDocumentTitles) {
    exec(QStringLiteral("INSERT INTO ステップ原稿マスタ (タイトル,メール対象) VALUES ('PC版',1)"));
    exec(QStringLiteral("INSERT INTO ステップ原稿マスタ (タイトル,メール対象) VALUES ('携帯版',2)"));
    const int s = addScenario(QStringLiteral("s"));
    addSteps(s, {{0, 0, 9}});
    // Relies on the two documents above being the first rows of a new table, with ids 1 and 2, and
    // on there being only one step, so no WHERE is needed.
    exec(QStringLiteral("UPDATE ステップマスタ SET PC原稿ID=1, 携帯原稿ID=2"));
    EXPECT_EQ(rows(QStringLiteral("SELECT シナリオ名, シナリオ配信フラグ, ステップNo, PCタイトル, 携帯タイトル, ステップ削除フラグ "
                                  "FROM Q_シナリオステップ")),
              QStringList{QStringLiteral("s|True|1|PC版|携帯版|False")});
    // The step {0, 0, 9} appears as interval 0, unit 0 and delivery time 9; the step number 1 was
    // assigned by addSteps.
    EXPECT_EQ(rows(QStringLiteral("SELECT ステップNo, 間隔, 間隔単位, 配信時間, PCタイトル, ステップ削除フラグ FROM Q_ステップ")),
              QStringList{QStringLiteral("1|0|0|9|PC版|False")});
}

} // namespace

namespace {

// The customer look-up of the delivery list: typed wildcards keep their meaning and a
// typed "[" is a character of the name or code.
TEST_F(Queries, TheCustomerLookUpTakesATypedBracketAsACharacter) {
    // The two names differ only in the brackets. In a LIKE pattern "[" opens a character set, so
    // it has to be escaped before the typed text is used.
    exec(QStringLiteral("INSERT INTO 顧客マスタ (顧客番号,顧客コード,氏名) VALUES (1,'[A]01','[法人]佐藤')"));
    exec(QStringLiteral("INSERT INTO 顧客マスタ (顧客番号,顧客コード,氏名) VALUES (2,'B02','法人佐藤')"));
    // The typed text may match inside the name: 法人*藤 also finds [法人]佐藤, which begins with a
    // bracket. The code search for "[" must find only [A]01.
    const struct {
        bool byName;
        const char* typed;
        QStringList names;  // the first text of each row found
    } cases[] = {{true, "[法人", {QStringLiteral("[法人]佐藤")}},
                 {true, "法人*藤", {QStringLiteral("[法人]佐藤"), QStringLiteral("法人佐藤")}},
                 {false, "[A", {QStringLiteral("[法人]佐藤")}}, {false, "[", {QStringLiteral("[法人]佐藤")}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        bool found = false;
        QStringList names;
        // The first text of a row is the customer's name even when the search was by code.
        for (const QStringList& row : CustSetData::LookupCustomers(db, c.byName, QString::fromUtf8(c.typed), found))
            names << row.value(0);
        // The order of the result is not part of this test. After sorting, "[" comes before 法,
        // which is the order the expected lists use.
        names.sort();
        EXPECT_EQ(names, c.names);
        // found starts as false and each case has a match, so the look-up itself must set it.
        EXPECT_EQ(found, !c.names.isEmpty());
    }
}

} // namespace
