// Storing placement rows: the record writer's columns and satellites, and the run behind
// "取込開始" through the real window.
#include "PlacementFixture.h"

#include <QAction>
#include <QListWidget>

#include "core/log/cLogger2.h"
#include "core/shellkt/StoreTables.h"
#include "exchange/placement/PlacementRecordWriter.h"
#include "platform/db/Transaction.h"
#include "platform/text/TextCodec.h"
#include "support/ForcedFailure.h"
#include "support/ResultListSizes.h"

namespace {

// Tests the storing of placement rows on two levels. Here writeRow() calls the record writer for
// grid row 1 in a transaction of its own, and the tables are compared afterwards; PlacementRun
// below goes through the window's button, with its questions, log lines and rollbacks. Both start
// from a file read into the grid, because the writer takes its values from there, and both share
// the line, the station and the number counter that SetUp() stores.
class PlacementWrite : public PlacementTest {
protected:
    // The base goes first, since its set-up has to be done before the inserts. The file's 山手線 and
    // 渋谷 are then known as numbers 3 and 31, and 900 is the next property number.
    void SetUp() override {
        PlacementTest::SetUp();
        db.execute(u"INSERT INTO 沿線マスタ (沿線番号,沿線名,表示名,表示順位) VALUES (3,'山手線','JR山手線',7)"_qs);
        db.execute(u"INSERT INTO 駅名マスタ (沿線番号,駅番号,駅名,表示名,表示順位) VALUES (3,31,'渋谷','しぶや',2)"_qs);
        db.execute(u"UPDATE 共通定義マスタ SET 物件番号=900"_qs);
    }
    // The order must match the fields line() builds after the origin number, fifteen on each side.
    // A column added here needs its value there, or the read drops the row.
    static QStringList columns() {
        return header({u"物件分類"_qs, u"種別"_qs, u"賃料"_qs, u"住所1"_qs, u"沿線"_qs, u"駅名"_qs, u"バス"_qs, u"徒歩"_qs,
                       u"沿線2"_qs, u"駅名2"_qs, u"バス2"_qs, u"沿線3"_qs, u"駅名3"_qs, u"公開オプション"_qs, u"メモ"_qs});
    }
    // A row of origin number origin: class, rent, address, slot 1 山手線/渋谷 with bus and walk texts.
    static QStringList line(const QString& origin, const QString& cls = u"0"_qs, const QString& rent = u"80000"_qs,
                            const QString& address = u"東京都"_qs, const QString& bus = u" 7 "_qs, const QString& walk = u"0"_qs) {
        // Slot 2 repeats the station of slot 1 with a bus text that is no number, and slot 3 is
        // empty, so one row covers a full, a partly unusable and an unused slot.
        return office() + QStringList{origin, cls, u"0"_qs, rent, address, u"山手線"_qs, u"渋谷"_qs, bus, walk,
                                      u"山手線"_qs, u"渋谷"_qs, u"abc"_qs, QString(), QString(), u"0"_qs, u"ファイルのメモ"_qs};
    }
    void read(const QList<QStringList>& lines) { choose(writeFile(columns(), lines)); }
    // Writes grid row 1 in its own transaction as the run does.
    PlacementRecordWriter::Outcome writeRow(int mode, qint32 storedNo = 0, qint32 agent = 12) {
        PlacementStations::AccessSlots access;
        // Fills `access` with the stations found for grid row 1; this has to come before the
        // request takes them over.
        w->KeyDataExists(db, access, 1);
        PlacementRecordWriter::Request r;
        // The tests use 3 to store a new row and 2 to overwrite the row named by storedNo. The
        // origin number is fixed at 1024, so the files read here use it too.
        r.mode = mode;
        r.row = 1;
        r.agentNo = agent;
        r.originNo = 1024;
        r.storedNo = storedNo;
        r.access = access;
        r.defaultFee = 1;
        r.defaultFeeUnit = u"ヶ月"_qs;
        ldb::Transaction tx(db);
        const auto out = PlacementRecordWriter::Database_Write(db, *w->VSFlexGrid1(), r);
        // Committed even when nothing was stored, so anything the writer left behind would show up
        // in the tables.
        tx.commit();
        return out;
    }
    // One text line per record, its values joined by "|" and a NULL shown as "~".
    QString property(const QString& columns, const QString& table = u"T_取扱物件"_qs) {
        return rows(u"SELECT "_qs + columns + u" FROM "_qs + table).join(u'\n');
    }
};

TEST_F(PlacementWrite, ANewRowGetsItsNumberDefaultsAndAccessGroups) {
    addAgent(12, 1, u"ABC不動産"_qs);
    read({line(u"1024"_qs)});
    const auto out = writeRow(3);
    ASSERT_TRUE(out.stored);
    // The number comes from the counter, which then has to stand at 901 for the next row.
    EXPECT_EQ(out.number, 900);
    EXPECT_EQ(property(u"物件番号,坪管理費,取引態様,自社,画像有無コード,仲介手数料,仲介手数料単位,元付業者No,客付業者No,登録日,確認日"_qs),
              u"900|-1|仲介|False|"_qs + QString(29, u'0') + u"|1|ヶ月|12|0|26/06/01|26/06/01"_qs);
    // Slot 1 stores the bus text " 7 " as 7 and the walk text "0" as NULL. In slot 2 "abc" becomes
    // NULL as well. The empty slot 3 gets -1 for line and station.
    EXPECT_EQ(property(u"沿線番号,沿線,駅番号,駅名,バス,徒歩,沿線番号2,バス2,沿線番号3,沿線3,駅番号3"_qs),
              u"3|山手線|31|渋谷|7|~|3|~|-1||-1"_qs);
    EXPECT_EQ(rows(u"SELECT keltoNo FROM 客付ダウンロードマスタ WHERE 物件番号=900"_qs), QStringList{u"12-1024"_qs});
    EXPECT_EQ(rows(u"SELECT 分類 FROM 物件分類変更履歴 WHERE 物件番号=900"_qs), QStringList{u"0"_qs});
    EXPECT_EQ(rows(u"SELECT 物件番号 FROM 共通定義マスタ"_qs), QStringList{u"901"_qs});
}

TEST_F(PlacementWrite, OtherColumnsAreLoggedAsTakenOrLeftOut) {
    const QString log = folder.path(u"placement-write.log"_qs);
    Logger().setOutputPath(log);
    // The lines looked for below need the Debug level. The logger is shared, so its output is
    // switched off and the level set to Info again before the file is read.
    Logger().setOutputLevel(cLogger2::Debug);
    Logger().setAllowOutput(true);
    read({line(u"1024"_qs)});
    ASSERT_TRUE(writeRow(3).stored);
    Logger().setAllowOutput(false);
    Logger().setOutputLevel(cLogger2::Info);
    QFile f(log);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = TextCodec::fromCp932(f.readAll());
    EXPECT_TRUE(text.contains(u"非管理フィールド:住所1"_qs)) << text.toStdString();
    EXPECT_TRUE(text.contains(u"除外フィールド:物件名"_qs)) << text.toStdString();
    EXPECT_FALSE(text.contains(u"除外フィールド:住所1"_qs));
}

TEST_F(PlacementWrite, BusAndWalkTextsThatAreNoPositiveNumberStoreNull) {
    const struct {
        const char16_t* text;
        const char16_t* stored;
    } cases[] = {{u"0", u"~"}, {u"", u"~"}, {u"徒歩", u"~"}, {u" 7 ", u"7"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.text).toStdString());
        // Each case stores a new row; without the delete the query would return the rows of the
        // earlier cases too.
        db.execute(u"DELETE FROM T_取扱物件"_qs);
        read({line(u"1024"_qs, u"0"_qs, u"80000"_qs, u"東京都"_qs, QString::fromUtf16(c.text))});
        ASSERT_TRUE(writeRow(3).stored);
        EXPECT_EQ(property(u"バス"_qs), QString::fromUtf16(c.stored));
    }
}

TEST_F(PlacementWrite, AnOverwriteKeepsAMatchedGroupRentHistoryAndTheAgentNote) {
    addAgent(7, 1, u"旧元付"_qs);
    db.execute(u"INSERT INTO T_取扱物件 (物件番号,種別,物件分類,賃料,沿線番号,沿線,沿線番号2,元付業者No,メモ,取引態様) "
               "VALUES (500,0,0,80000,5,'京王線',-1,7,'前のメモ','専任')"_qs);
    const QString sent = StoreTables::name(u"送信済みリスト"_qs);
    db.execute(u"INSERT INTO "_qs + sent + u" (顧客番号,物件番号) VALUES (1,500)"_qs);
    read({line(u"1024"_qs, u"0"_qs, u"85000"_qs)});
    const auto out = writeRow(2, 500);
    ASSERT_TRUE(out.stored);
    EXPECT_EQ(property(u"物件番号,賃料,沿線番号,沿線,沿線番号2,沿線2,元付業者No,取引態様"_qs), u"500|85000|5|京王線|3|山手線|12|専任"_qs);
    // The file's memo replaces the old one, and the change from agent 7 to agent 12 is noted after
    // it.
    EXPECT_EQ(property(u"メモ"_qs), u"ファイルのメモ 【元付け業者変更：旧元付(業者No=7)から変更 2026/06/01 】"_qs);
    // The change from 80000 to 85000 leaves one price record, and the row's entry in the sent list
    // is flagged.
    EXPECT_EQ(rows(u"SELECT 物件No,属性,金額変更前,金額,単位 FROM 価格履歴マスタ"_qs), QStringList{u"500|1|80000|85000|円"_qs});
    EXPECT_EQ(rows(u"SELECT 賃料変更Flg FROM "_qs + sent), QStringList{u"True"_qs});
    // The same class: no class history.
    EXPECT_TRUE(rows(u"SELECT 分類 FROM 物件分類変更履歴"_qs).isEmpty());
}

TEST_F(PlacementWrite, AnOverwriteFromRoomStopToNormalMovesTheRowAndItsFees) {
    // Class 3 is stored in T_不要物件, while the file brings class 0, which belongs in T_取扱物件: the
    // overwrite has to change the table, not only the columns.
    db.execute(u"INSERT INTO T_不要物件 (物件番号,種別,物件分類,賃料,元付業者No,登録日) VALUES (500,0,3,80000,12,'20/01/01')"_qs);
    db.execute(u"INSERT INTO T_不要物件諸費用 (物件番号,表示順,諸費用名,諸費用額,単位) VALUES (500,0,'鍵',1,'円')"_qs);
    read({line(u"1024"_qs, u"0"_qs)});
    const auto out = writeRow(2, 500);
    ASSERT_TRUE(out.stored);
    EXPECT_TRUE(property(u"物件番号"_qs, u"T_不要物件"_qs).isEmpty());
    // The row keeps number 500 but gets a new 登録日 in place of 20/01/01.
    EXPECT_EQ(property(u"物件番号,物件分類,登録日"_qs), u"500|0|26/06/01"_qs);
    // The writer only reports that images have to move, together with the old and the new class.
    EXPECT_TRUE(out.moveImages);
    EXPECT_EQ(out.storedClass, 3);
    EXPECT_EQ(out.newClass, 0);
    // The file carries no fee slots: the moved rows stay as they were.
    EXPECT_EQ(rows(u"SELECT 物件番号,表示順,諸費用名,諸費用額,単位 FROM T_取扱物件諸費用"_qs), QStringList{u"500|0|鍵|1|円"_qs});
    EXPECT_TRUE(rows(u"SELECT 物件番号 FROM T_不要物件諸費用"_qs).isEmpty());
    EXPECT_EQ(rows(u"SELECT 分類 FROM 物件分類変更履歴 WHERE 物件番号=500"_qs), QStringList{u"0"_qs});
    // Moving out of the old table is recorded as a deletion, even though number 500 lives on in
    // the other one.
    EXPECT_EQ(rows(u"SELECT 物件番号 FROM 削除履歴マスタ"_qs), QStringList{u"500"_qs});
}

TEST_F(PlacementWrite, NoNumberOrNoStoredRowWritesNothing) {
    read({line(u"1024"_qs)});
    // Two ways to fail: an overwrite whose number 777 is not stored, then a new row with no
    // counter record to take a number from. Both report stored as false and add no row.
    EXPECT_FALSE(writeRow(2, 777).stored);
    db.execute(u"DELETE FROM 共通定義マスタ"_qs);
    EXPECT_FALSE(writeRow(3).stored);
    EXPECT_TRUE(property(u"物件番号"_qs).isEmpty());
}

// ---- the run ----

class PlacementRun : public PlacementWrite {
protected:
    // Confirms and runs; the boxes and log lines are recorded.
    QStringList run(QList<int> more = {}) {
        // The first answer confirms the import; `more` answers the boxes that follow, in order.
        // The log is read after click() returns, when the run has ended.
        answers = QList<int>{int(MsgBox::vbOK)} + more;
        w->ctl<QPushButton>(u"pbDataGet"_qs)->click();
        QStringList lines;
        for (int i = 0; i < w->ListView1()->count(); ++i)
            lines << w->ListView1()->item(i)->text();
        return lines;
    }
};

TEST_F(PlacementRun, HiddenCheckedRowsAreCountedAndAWriterErrorRollsItsRowBackAndEndsTheRun) {
    addOriginAgent(12);
    addImported(u"T_取扱物件"_qs, 500, 12, 1001);
    read({line(u"1001"_qs), line(u"1002"_qs, u"0"_qs, u"80000"_qs, u"失敗"_qs), line(u"1003"_qs)});
    // Hides row 1, which is already imported as 500. Ticking all reaches it nonetheless, and
    // therefore the question speaks of 3 rows.
    press(u"rbnChange(1)"_qs);
    w->findChild<QAction*>(u"mnuPopup_AllChecking"_qs)->trigger();
    // Refuses only an insert whose address is 失敗, that is row 2; row 1 is a duplicate and row 3
    // would go through.
    failWritesWhen(db, u"T_取扱物件"_qs, "INSERT", u"NEW.住所1='失敗'"_qs);
    const QStringList lines = run();
    EXPECT_EQ(boxes.value(0), u"3 件のデータを取り込みます。よろしいですか？|データ取り込み"_qs);
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_TRUE(boxes[1].startsWith(u"取込中に予期せぬエラーが発生しました。\r\nErrNumber："_qs)) << boxes[1].toStdString();
    EXPECT_TRUE(boxes[1].endsWith(u"|データ取り込み"_qs));
    EXPECT_TRUE(underProgress.value(1));  // the box comes first, then the clean-up
    // The rows before stay listed; no line for the failed row, none after it, no totals.
    EXPECT_EQ(lines, (QStringList{QString(), u"No.1 :  データ番号重複  [ 1001 ]  重複登録を行いませんでした。"_qs}));
    EXPECT_EQ(cell(2, u"データ番号"_qs), QString());
    EXPECT_EQ(cell(3, u"データ番号"_qs), QString());
    // Row 2's number went back with its rollback; row 3 was not read.
    EXPECT_EQ(rows(u"SELECT 物件番号 FROM T_取扱物件 ORDER BY 物件番号"_qs), QStringList{u"500"_qs});
    EXPECT_EQ(rows(u"SELECT 物件番号 FROM 共通定義マスタ"_qs), QStringList{u"900"_qs});
    EXPECT_TRUE(w->VSFlexGrid1()->isEnabled());
}

// Every row's line is scrolled into sight as it is added, not only at the run's end: the
// box of a failing row finds the line of the row before it in view.
TEST_F(PlacementRun, EachRowsLineIsInSightDuringTheRun) {
    // Rows 2001 to 2030 can be stored and the last one fails, so thirty rows are logged before the
    // error box appears.
    QList<QStringList> lines;
    for (int i = 1; i <= 30; ++i)
        lines << line(QString::number(2000 + i));
    lines << line(u"2999"_qs, u"0"_qs, u"80000"_qs, u"失敗"_qs);
    read(lines);
    press(u"rbnSelect"_qs);
    w->show();
    // Low enough that the lines do not fit, so the last one is visible only if the list was
    // scrolled.
    w->ListView1()->setFixedHeight(80);
    QApplication::processEvents();
    failWritesWhen(db, u"T_取扱物件"_qs, "INSERT", u"NEW.住所1='失敗'"_qs);
    bool lastInSight = false;
    int listed = 0;
    // Looks at the log while the box is up, the one moment when the run has not ended. This
    // handler replaces the one set before and answers OK to everything.
    MsgBox::setHandler([&](const MsgBox::Request& r) {
        QListWidget* log = w->ListView1();
        listed = log->count();
        if (r.prompt.startsWith(u"取込中に予期せぬエラー"_qs) && log->count() > 0) {
            const QRect last = log->visualItemRect(log->item(log->count() - 1));
            lastInSight = log->viewport()->rect().intersects(last);
        }
        return int(MsgBox::vbOK);
    });
    w->ctl<QPushButton>(u"pbDataGet"_qs)->click();
    // Guards the check below: with few lines the last one could be in sight without scrolling.
    EXPECT_GT(listed, 10);
    EXPECT_TRUE(lastInSight);
}

TEST_F(PlacementRun, AWriterErrorShowsWhatTheDatabaseRefused) {
    read({line(u"1001"_qs)});
    press(u"rbnSelect"_qs);
    // The condition 1 refuses every insert into the table, whatever the row contains.
    failWritesWhen(db, u"T_取扱物件"_qs, "INSERT", u"1"_qs);
    run();
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_TRUE(boxes[1].contains(u"ErrDescription：データベースの規則により変更が拒否されました：forced failure"_qs))
        << boxes[1].toStdString();
}

TEST_F(PlacementRun, TheOriginOfficeIsRegisteredBeforeTheRowsAndStaysWhenARowFails) {
    read({line(u"1001"_qs), line(u"1002"_qs)});
    press(u"rbnSelect"_qs);
    failWritesWhen(db, u"T_取扱物件"_qs, "INSERT", u"1"_qs);
    run();
    // The agent was not there before and outlives the failed row, so it must not be part of the
    // transaction that is rolled back.
    EXPECT_EQ(rows(u"SELECT 業者No,業者種別,業者名,URL FROM 業者マスタ"_qs), QStringList{u"1|1|ABC不動産|http://abc.example.jp"_qs});
    EXPECT_EQ(rows(u"SELECT COUNT(*) FROM T_取扱物件"_qs), QStringList{u"0"_qs});
    EXPECT_EQ(log, QStringList{u"取込開始|業者マスタ|元付物件"_qs}) << "the run's end is not logged";
}

TEST_F(PlacementRun, AStopAnswerEndsTheRunAfterItsRow) {
    addOriginAgent(12);
    addImported(u"T_取扱物件"_qs, 500, 12, 1001);
    read({line(u"1001"_qs), line(u"1002"_qs)});
    press(u"rbnSelect"_qs);
    combo(u"cobDuplicate"_qs, 2);
    // The first answer confirms the import; 5 answers the question about the duplicate in row 1
    // and ends the run.
    const QStringList lines = run({5});
    EXPECT_EQ(lines.mid(1, 2), (QStringList{u"No.1 :  中止  [ 1001 ]  元付物件取込を中止しました。"_qs, u"元付物件取込が中止されました。"_qs}));
    // Entry 5 comes after the blank line, the row's line, the stop line and two totals. The row at
    // which the run was stopped counts as skipped.
    EXPECT_EQ(lines.value(5), u"読み飛ばし：      1件"_qs);
    EXPECT_TRUE(property(u"物件番号"_qs).split(u'\n').contains(u"500"_qs));
    // Row 2 was ticked as well but is never reached, so 500 stays the only property.
    EXPECT_EQ(rows(u"SELECT COUNT(*) FROM T_取扱物件"_qs), QStringList{u"1"_qs});
}

// Every line of the log keeps the size the list lays its text out at, so that the list
// never lays the lines out again while the run goes on.
TEST_F(PlacementRun, TheLogLinesKeepTheSizeOfTheirText) {
    QStringList unknown = line(u"1002"_qs);
    // Fields 10 and 14 are the lines of slots 1 and 2, four columns apart. Slot 3 is empty, so no
    // station of the row can be found.
    unknown[10] = u"未知線"_qs;
    unknown[14] = u"未知線"_qs;
    read({line(u"1001"_qs), unknown});
    press(u"rbnSelect"_qs);
    // A blank line, one line for each of the two rows and three totals. Row 1001 is stored and the
    // other is left out, so both kinds of line are measured.
    ASSERT_EQ(run().size(), 6);
    EXPECT_EQ(linesNotAtTheirLaidOutSize(w->ListView1()), QStringList());
}

TEST_F(PlacementRun, RowsWithoutAKnownStationAreListedAndCountedNowhere) {
    QStringList unknown = line(u"1001"_qs);
    unknown[10] = u"未知線"_qs;
    unknown[14] = u"未知線"_qs;
    read({unknown});
    press(u"rbnSelect"_qs);
    const QStringList lines = run();
    EXPECT_EQ(lines.value(1), u"No.1 : 未登録 [ 1001 ] 　一致する沿線番号、駅番号がありません。"_qs);
    // All three totals stay 0: the row has its own line in the log but is not counted even as
    // skipped.
    EXPECT_EQ(lines.mid(2), (QStringList{u"上書      ：      0件"_qs, u"新規登録  ：      0件"_qs, u"読み飛ばし：      0件"_qs}));
}

} // namespace
