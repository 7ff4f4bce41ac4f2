// Status, counts, display positions, the mail-account check and the keyed-grid helpers.
#include "StepmailFixture.h"

#include "platform/controls/ImageList.h"
#include "platform/vb/AppError.h"
#include "stepmail/shared/mStepmailHelper.h"
#include "ui/grid/FlexGrid.h"

using namespace mStepmailHelper;

namespace {

// The state pictures are 16-pixel balls in their colour; "QUESTION" (a new delivery) is a
// lilac circle with a question mark, not a plain square.
TEST(DeliveryStatus, StatePicturesAreBallsAndTheNewOneALilacCircle) {
    ImageList list;
    LoadStatusPictures(list);
    const struct {
        const char* key;
        int hueFrom, hueTo;  // of the ball's edge; -1 grey
    } cases[] = {{"GREEN", 90, 170}, {"YELLOW", 30, 60}, {"BLUE", 190, 230}, {"RED", 0, 10},
                 {"GRAY", -1, -1}, {"QUESTION", 255, 290}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        const QImage image = list.picture(QString::fromLatin1(c.key)).toImage();
        ASSERT_EQ(image.size(), QSize(16, 16));
        for (const QPoint corner : {QPoint(0, 0), QPoint(15, 0), QPoint(0, 15), QPoint(15, 15)})
            EXPECT_EQ(qAlpha(image.pixel(corner)), 0) << corner.x() << ',' << corner.y();
        const QColor edge = image.pixelColor(3, 8);
        EXPECT_EQ(edge.alpha(), 255);
        if (c.hueFrom < 0) {
            EXPECT_LT(edge.hsvSaturation(), 30);
        } else {
            EXPECT_GE(edge.hsvHue(), c.hueFrom) << edge.hsvHue();
            EXPECT_LE(edge.hsvHue(), c.hueTo) << edge.hsvHue();
        }
    }
    // The question mark is drawn in white on the lilac.
    const QImage question = list.picture(QStringLiteral("QUESTION")).toImage();
    int white = 0;
    for (int y = 3; y < 13; ++y)
        for (int x = 3; x < 13; ++x)
            white += question.pixelColor(x, y).lightness() > 220 ? 1 : 0;
    EXPECT_GT(white, 3);
}

TEST(DeliveryStatus, FollowsRemovedNewAndRunningInThatOrder) {
    const struct {
        bool running;
        int flag;
        bool removed;
        const char* text;
        const char* color;
        int index;
    } cases[] = {
        {true, 1, true, "除外", "GRAY", 4},       {false, -1, true, "除外", "GRAY", 4},
        {true, -1, false, "新規", "QUESTION", -1}, {false, -1, false, "新規", "QUESTION", -1},
        {true, 0, false, "停止中", "YELLOW", 0},   {true, 1, false, "配信中", "GREEN", 1},
        {true, 2, false, "終了", "BLUE", 2},       {false, 2, false, "非稼働", "RED", 3},
        {false, 0, false, "非稼働", "RED", 3},     {false, 5, false, "非稼働", "RED", 3},
        {true, 5, false, "before", "before", 9},
    };
    for (const auto& c : cases) {
        QString text = QStringLiteral("before"), color = QStringLiteral("before");
        std::int16_t index = 9;
        GetDeliveryStatus(c.running, c.flag, c.removed, text, color, index);
        EXPECT_EQ(text, QString::fromUtf8(c.text)) << c.running << c.flag << c.removed;
        EXPECT_EQ(color, QString::fromUtf8(c.color));
        EXPECT_EQ(index, c.index);
    }
    const char* kinds[] = {"通常", "成約済", "客止め", "商談中", ""};
    for (int k = 0; k <= 4; ++k)
        EXPECT_EQ(GetCustKindName(k), QString::fromUtf8(kinds[k]));
    EXPECT_EQ(GetCustKindName(-1), QString());
}

class Helpers : public StepmailFixture {};

TEST_F(Helpers, CountTextOfAScenario) {
    const int s = addScenario(QStringLiteral("s")), other = addScenario(QStringLiteral("t"));
    const int flags[] = {1, 1, 1, 1, 1, 0, 0, 2, 2, 2};
    for (int f : flags)
        addRegistration(1, s, f);
    addRegistration(1, s, 1, /*deleted=*/true);
    addRegistration(1, other, 1);
    EXPECT_EQ(GetListCountString(db, s), QStringLiteral("10 人\r\n(配:5/ 停:2/ 終:3)"));
    EXPECT_EQ(GetListCountString(db, 999), QStringLiteral("0 人\r\n(配:0/ 停:0/ 終:0)"));
}

TEST_F(Helpers, NextDisplayPositionsOfTheStore) {
    EXPECT_EQ(GetNextScenarioOrder(db), 1);
    EXPECT_EQ(GetNextDocumentOrder(db), 1);
    addScenario(QStringLiteral("a"), true, false, 0, false, 0, 4);
    addScenario(QStringLiteral("deleted"), true, false, 0, true, 0, 9);
    addScenario(QStringLiteral("other store"), true, false, 2, false, 0, 7);
    exec(QStringLiteral("INSERT INTO ステップ原稿マスタ (タイトル,表示順,分割番号) VALUES ('a',3,0)"));
    exec(QStringLiteral("INSERT INTO ステップ原稿マスタ (タイトル,表示順,分割番号) VALUES ('b',8,2)"));
    EXPECT_EQ(GetNextScenarioOrder(db), 5);
    EXPECT_EQ(GetNextDocumentOrder(db), 4);
    StoreTables::setSelectNumber(QStringLiteral("2"));
    EXPECT_EQ(GetNextScenarioOrder(db), 8);
    EXPECT_EQ(GetNextDocumentOrder(db), 9);
}

TEST_F(Helpers, MailAccountOfTheStore) {
    ldb::Database mail;
    mShellKt::OpenMainDatabase(mail, true);
    mail.execute(QStringLiteral("INSERT INTO メールアカウントマスタ (番号,分割番号,名前) VALUES (3,0,'a')"));
    mail.execute(QStringLiteral("INSERT INTO メールアカウントマスタ (番号,分割番号,名前) VALUES (4,2,'b')"));
    mShellKt::CloseObjects(mail);
    EXPECT_TRUE(IsMailAccount(3));
    EXPECT_FALSE(IsMailAccount(4));
    EXPECT_FALSE(IsMailAccount(5));
}

TEST_F(Helpers, StepsTemplateAndSummary) {
    const int s = addScenario(QStringLiteral("s"));
    addSteps(s, {{0, 0, 10}, {3, 0, 9}, {1, 1, 18}, {1, 2, 8}});
    addSteps(s, {{9, 3, 9}}, /*deleted=*/true);
    FlexGrid steps(QStringLiteral("fgStep")), tmpl(QStringLiteral("fgTemplate"));
    EXPECT_EQ(GetStepSummaryText(db, s, 4, steps, tmpl), QStringLiteral("4 ステップ\r\n(最短 42 日間)"));
    ASSERT_EQ(steps.Rows(), 5);
    EXPECT_EQ(steps.TextMatrix(4, steps.ColIndex(QStringLiteral("間隔単位"))), QStringLiteral("2"));
    EXPECT_EQ(steps.ColKey(steps.Cols() - 1), QStringLiteral("Action"));
    EXPECT_FALSE(tmpl.isVisible());
    ASSERT_EQ(tmpl.Rows(), steps.Rows());
    ASSERT_EQ(tmpl.Cols(), steps.Cols());
    for (int c = 0; c < steps.Cols(); ++c) {
        EXPECT_EQ(tmpl.ColKey(c), steps.ColKey(c));
        for (int r = 0; r < steps.Rows(); ++r)
            EXPECT_EQ(tmpl.TextMatrix(r, c), steps.TextMatrix(r, c));
    }
    const int empty = addScenario(QStringLiteral("empty"));
    EXPECT_EQ(GetStepSummaryText(db, empty, 3, steps, tmpl), QStringLiteral("3 ステップ\r\n(最短 0 日間)"));
    EXPECT_EQ(steps.Rows(), 1);
    EXPECT_EQ(tmpl.Rows(), 1);
    EXPECT_GE(tmpl.ColIndex(QStringLiteral("間隔")), 0);
    FlexGrid bare(QStringLiteral("bare"));
    bare.setRows(2);
    bare.setCols(2);
    EXPECT_THROW(GetShortestDeliveryDays(bare), AppError);
}

// The list fill reads all scenarios' summaries at once; each text must be the one the
// per-scenario helpers give.
TEST_F(Helpers, SummariesOfManyScenariosMatchTheOneScenarioTexts) {
    const int a = addScenario(QStringLiteral("a")), b = addScenario(QStringLiteral("b")),
              none = addScenario(QStringLiteral("no steps")), other = addScenario(QStringLiteral("other store"), true, false, 2);
    addSteps(a, {{0, 0, 10}, {3, 0, 9}, {1, 1, 18}, {1, 2, 8}, {2, 3, 9}, {4, 7, 9}});
    addSteps(a, {{9, 3, 9}}, /*deleted=*/true);
    addSteps(b, {{5, 1, 9}});
    addSteps(other, {{8, 0, 9}});
    exec(QStringLiteral("INSERT INTO ステップマスタ (シナリオID,ステップNo,間隔,間隔単位,削除フラグ) VALUES (?,9,NULL,NULL,False)"), {b});
    for (int f : {1, 1, 0, 2, 2, 2, 5})
        addRegistration(1, a, f);
    addRegistration(2, a, 1, /*deleted=*/true);
    addRegistration(1, b, 0);
    addRegistration(1, other, 1);
    const ScenarioSummaries all(db, QStringLiteral("SELECT シナリオID FROM シナリオマスタ WHERE 分割番号=?"), {0});
    FlexGrid steps(QStringLiteral("fgStep")), tmpl(QStringLiteral("fgTemplate"));
    for (int s : {a, b, none, 999}) {
        EXPECT_EQ(all.StepSummaryText(s, 4), GetStepSummaryText(db, s, 4, steps, tmpl)) << s;
        EXPECT_EQ(all.ListCountString(s), GetListCountString(db, s)) << s;
    }
    EXPECT_EQ(all.StepSummaryText(a, 6), QStringLiteral("6 ステップ\r\n(最短 772 日間)"));
    EXPECT_EQ(all.ListCountString(a), QStringLiteral("6 人\r\n(配:2/ 停:1/ 終:3)"));
    // a scenario the selection leaves out reads as empty
    EXPECT_EQ(all.StepSummaryText(other, 1), QStringLiteral("1 ステップ\r\n(最短 0 日間)"));
    EXPECT_EQ(all.ListCountString(other), QStringLiteral("0 人\r\n(配:0/ 停:0/ 終:0)"));
}

TEST_F(Helpers, FillGridFromRecordsetOneKeyedColumnPerField) {
    exec(QStringLiteral("INSERT INTO 配信予定リスト (顧客リストID,シリアルNo,ステップNo,送信日時,送信済フラグ,更新者) "
                        "VALUES (7,NULL,3,'2016/06/14 09:05:00',True,NULL)"));
    exec(QStringLiteral("INSERT INTO 配信予定リスト (顧客リストID,シリアルNo,ステップNo,送信日時,送信済フラグ,更新者) "
                        "VALUES (8,2,4,NULL,False,'x')"));
    const QString sql = QStringLiteral("SELECT 顧客リストID, シリアルNo, 送信日時, 更新者, 送信済フラグ FROM 配信予定リスト "
                                       "ORDER BY 顧客リストID");
    FlexGrid g(QStringLiteral("fgList"));
    ldb::Recordset rs = db.openRecordset(sql, ldb::RecordsetKind::Snapshot);
    ASSERT_TRUE(FillGridFromRecordset(g, rs, true));
    EXPECT_TRUE(rs.eof());
    rs.close();
    ASSERT_EQ(g.Cols(), 6);
    ASSERT_EQ(g.Rows(), 3);
    const QStringList keys = {QStringLiteral("顧客リストID"), QStringLiteral("シリアルNo"), QStringLiteral("送信日時"),
                              QStringLiteral("更新者"), QStringLiteral("送信済フラグ"), QStringLiteral("Action")};
    for (int c = 0; c < 6; ++c) {
        EXPECT_EQ(g.ColKey(c), keys[c]);
        EXPECT_EQ(g.TextMatrix(0, c), keys[c]);
        EXPECT_EQ(g.FixedAlignment(c), 4);
    }
    auto row = [&](int r) {
        QStringList cells;
        for (int c = 0; c < g.Cols(); ++c)
            cells << g.TextMatrix(r, c);
        return cells.join(u'|');
    };
    EXPECT_EQ(row(1), QStringLiteral("7|0|2016/06/14 09:05:00||True|0"));
    EXPECT_EQ(row(2), QStringLiteral("8|2||x|False|0"));
    EXPECT_EQ(g.Redraw(), 2);

    rs = db.openRecordset(sql + QStringLiteral(" DESC"), ldb::RecordsetKind::Snapshot);
    rs.moveNext();  // from the current row on
    FlexGrid h(QStringLiteral("fgPlain"));
    ASSERT_TRUE(FillGridFromRecordset(h, rs, false));
    rs.close();
    EXPECT_EQ(h.Rows(), 2);
    EXPECT_EQ(h.TextMatrix(1, 0), QStringLiteral("7"));
    EXPECT_EQ(h.ColKey(5), QString());
    EXPECT_EQ(h.TextMatrix(1, 5), QString());

    rs = db.openRecordset(QString(sql).replace(QStringLiteral("ORDER BY"), QStringLiteral("WHERE 顧客リストID=0 ORDER BY")),
                          ldb::RecordsetKind::Snapshot);
    EXPECT_FALSE(FillGridFromRecordset(g, rs, true));
    rs.close();
    EXPECT_EQ(g.Rows(), 1);
    EXPECT_EQ(g.ColIndex(QStringLiteral("Action")), 5);
}

TEST(KeyedGrid, FindNumberAndCount) {
    FlexGrid g(QStringLiteral("fg"));
    g.setCols(3);
    g.setRows(5);
    g.setColKey(1, QStringLiteral("No"));
    g.setColKey(2, QStringLiteral("選択"));
    const char* texts[] = {"3", "xABCx", "7", ""};
    for (int r = 1; r <= 4; ++r)
        g.setTextMatrix(r, 1, QString::fromUtf8(texts[r - 1]));
    EXPECT_EQ(FindGridRow(g, QStringLiteral("abc"), 1, 1), 2);
    EXPECT_EQ(FindGridRow(g, QStringLiteral("abc"), 3, 1), -1);
    EXPECT_EQ(FindGridRow(g, QStringLiteral("3"), g.Rows(), 1), -1);
    EXPECT_EQ(GetNextColumnValue(g, QStringLiteral("No")), 8);
    EXPECT_EQ(FindGridRowByValue(7, g, QStringLiteral("No")), 3);
    EXPECT_EQ(FindGridRowByValue(8, g, QStringLiteral("No")), 0);

    g.setCellChecked(1, 2, FlexGrid::Checked);
    g.setCellChecked(2, 2, FlexGrid::Unchecked);
    g.setCellChecked(4, 2, FlexGrid::Checked);
    EXPECT_EQ(CountCheckedRows(g, QStringLiteral("選択")), 2);
    EXPECT_THROW(CountCheckedRows(g, QStringLiteral("none")), AppError);

    const struct {
        QStringList cells;
        int next;
    } numbers[] = {
        {{}, 1}, {{QStringLiteral("-3"), QStringLiteral("-1")}, 1}, {{QStringLiteral("2.5")}, 3},
        {{QStringLiteral("3.5"), QStringLiteral("1")}, 5}, {{QStringLiteral("12abc")}, 13},
    };
    for (const auto& n : numbers) {
        FlexGrid h(QStringLiteral("fgNumbers"));
        h.setCols(2);
        h.setRows(int(n.cells.size()) + 1);
        h.setColKey(1, QStringLiteral("No"));
        for (int r = 0; r < n.cells.size(); ++r)
            h.setTextMatrix(r + 1, 1, n.cells[r]);
        EXPECT_EQ(GetNextColumnValue(h, QStringLiteral("No")), n.next) << n.cells.join(u',').toStdString();
        if (n.cells.isEmpty()) {
            EXPECT_EQ(FindGridRowByValue(1, h, QStringLiteral("No")), 0);
        }
    }
}

} // namespace
