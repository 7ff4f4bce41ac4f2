// The member popup's operations on properties: a new property from the building, the
// copy of a member with its map row, documents and images, the deletion of ticked
// members with their satellites and files; what a forced failure leaves behind.

#include <QFile>
#include <QFileInfo>
#include <QToolButton>

#include "BuildingFixture.h"
#include "core/config/cImageObject.h"
#include "core/log/mLogData.h"
#include "image/ImageTable.h"
#include "support/ExistingFiles.h"
#include "support/ForcedFailure.h"
#include "ui/grid/FlexGrid.h"

namespace {

// Makes a one-byte file, creating its parent folders first. The ASSERT only leaves this helper
// when the open fails: the failure is recorded, but the calling test runs on without the file.
void touch(const QString& path) {
    const QString native = AppEnv::nativePath(path);
    QDir().mkpath(QFileInfo(native).absolutePath());
    QFile f(native);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
}

bool exists(const QString& path) { return QFileInfo::exists(AppEnv::nativePath(path)); }

} // namespace

// The tests read as if building 7 held members 501 and 502 in T_取扱物件 and 503, of class 2, in
// T_不要物件. That is why photo paths for 503 are asked with class 2 and the others with 0.
class BuildingMemberOpsTest : public BuildingLoggedTest {
protected:
    void SetUp() override {
        BuildingLoggedTest::SetUp();
        // Fixes the number the next new property gets, so the tests can name 1500, 1501 and so on
        // outright. It has to follow the base SetUp, and openOn comes after it.
        db.execute(u"UPDATE 共通定義マスタ SET 物件番号=1500"_qs);
    }
    void makeCurrent(qint64 no) {
        FlexGrid* g = w->memberGrid();
        // The search starts at row 1 because row 0 is the heading. If the number is not listed,
        // the ASSERT returns before setRow and the current row stays where it was.
        const int row = g->FindRow(QString::number(no), 1, g->ColIndex(u"物件番号"_qs), false, true);
        ASSERT_GT(row, 0) << no;
        g->setRow(row);
    }
    // value(0) gives an empty string when the table has no row, so a lost counter shows up as a
    // failed comparison and not as an index error.
    QString counter() { return rows(u"SELECT 物件番号 FROM 共通定義マスタ"_qs).value(0); }
    // The path of a property's photo 1 (slot 4) where the image store puts it.
    QString photo(qint32 no, qint32 cls) {
        QList<PublishFlag> publish;
        QList<qint32> member;
        // Both lists are filled here and then read by slot number; value(4) falls back to a
        // default if a list is shorter. The path therefore depends on the flags found at the time
        // of the call, not just on the number and class.
        ImageTable::Photo_KokaiDataSet(no, cls, publish, member);
        return ImageObject().ImagePath(no, 4, cls, publish.value(4), member.value(4));
    }
    // Gives the application's backslash form, for example FileManager\503\sub\memo.txt for a name
    // with a subfolder. touch() and exists() turn it into a native path themselves.
    QString docs(qint64 no, const QString& name) { return AppEnv::appPath(u"FileManager\\"_qs + QString::number(no) + u"\\"_qs + name); }
};

// Three calls share one counter: the first takes 1500 and leaves 1501, the failing one uses up
// 1501 and leaves 1502, the refused one leaves 1502 untouched.
TEST_F(BuildingMemberOpsTest, ANewPropertyFromTheBuildingIsLinkedAndAFailedLinkLeavesNothing) {
    openOn(7);
    boxes.clear();
    w->CreateBukken();
    EXPECT_EQ(rows(u"SELECT 物件名, 物件分類, 種別, HP公開, 画像有無コード FROM T_取扱物件 WHERE 物件番号=1500"_qs),
              QStringList{u"青山ハイツ|0|0|False|"_qs + QString(29, u'0')});
    EXPECT_EQ(rows(u"SELECT 棟番号 FROM 棟物件 WHERE 物件番号=1500"_qs), QStringList{u"7"_qs});
    EXPECT_EQ(rows(u"SELECT 分類, 日付 FROM 物件分類変更履歴 WHERE 物件番号=1500"_qs), QStringList{u"0|2026/06/14"_qs});
    EXPECT_EQ(counter(), u"1501"_qs);
    EXPECT_EQ(boxes, QStringList{u"物件を作成しました。\r\n物件マスタから必要項目を入力してください。|物件登録"_qs})
        << boxes.join(u'/').toStdString();
    EXPECT_EQ(log, QStringList{u"物件登録 棟マスタ 物件No-1500"_qs});
    FlexGrid* g = w->memberGrid();
    EXPECT_EQ(g->TextMatrix(g->Row(), g->ColIndex(u"物件番号"_qs)), u"1500"_qs);

    // The link fails: no row, no link, no history; the number stays used.
    failWritesWhen(db, u"棟物件"_qs, "INSERT", u"NEW.物件番号=1501"_qs);
    log.clear();
    boxes.clear();
    w->CreateBukken();
    EXPECT_TRUE(rows(u"SELECT 物件番号 FROM T_取扱物件 WHERE 物件番号=1501"_qs).isEmpty());
    EXPECT_TRUE(rows(u"SELECT 物件番号 FROM 棟物件 WHERE 物件番号=1501"_qs).isEmpty());
    EXPECT_TRUE(rows(u"SELECT 物件番号 FROM 物件分類変更履歴 WHERE 物件番号=1501"_qs).isEmpty());
    EXPECT_EQ(counter(), u"1502"_qs);
    EXPECT_TRUE(log.isEmpty());
    EXPECT_TRUE(boxes.isEmpty());

    // Without the right nothing is made and the refusal is logged.
    limited.allowed = false;
    w->CreateBukken();
    EXPECT_EQ(boxes, QStringList{u"登録する権限がありません。|物件登録"_qs});
    EXPECT_EQ(log.size(), 1);
    EXPECT_TRUE(log.value(0).startsWith(u"物件登録 棟マスタ"_qs));
    EXPECT_EQ(counter(), u"1502"_qs);
}

// The ticks and exclusions are written straight into the window's work table, whose name is known
// only once the window is open. Creating the property must rebuild that table from the links.
TEST_F(BuildingMemberOpsTest, AfterANewPropertyTheMemberListIsReadAnewKeepingOnlyItsExclusions) {
    openOn(7);
    const QString work = u"["_qs + w->WorkTableName + u"]"_qs;
    db.execute(u"UPDATE "_qs + work + u" SET 選択フラグ=1 WHERE 物件No=501"_qs);
    db.execute(u"UPDATE "_qs + work + u" SET 削除フラグ=1 WHERE 物件No=503"_qs);
    // another PC took 502 out of the building meanwhile
    db.execute(u"DELETE FROM 棟物件 WHERE 物件番号=502"_qs);
    w->CreateBukken();
    // 501 has lost its tick, 503 has kept its exclusion, 502 is gone with its link, and 1500 has
    // joined with both flags at 0.
    EXPECT_EQ(rows(u"SELECT 物件No, 選択フラグ, 削除フラグ FROM "_qs + work + u" ORDER BY 物件No"_qs),
              (QStringList{u"501|0|0"_qs, u"503|0|1"_qs, u"1500|0|0"_qs}));
    auto* list = w->ctl<FlexGrid>(u"VSFlexGrid2"_qs);
    EXPECT_EQ(list->TextMatrix(list->Row(), list->ColIndex(u"棟番号"_qs)), u"7"_qs);
}

TEST_F(BuildingMemberOpsTest, ACopyTakesItsFilesAfterTheCommitAndAFailedOneLeavesNoneUnderItsNumber) {
    // Gives the source values that differ from what a copy should hold: 確認日 must come out empty
    // and 登録日 as the current day, while the image code '1' is carried over.
    db.execute(u"UPDATE T_不要物件 SET 確認日='26/01/01', 画像有無コード='1', 登録日='20/01/01' WHERE 物件番号=503"_qs);
    // The row's 分類ID is 3 although the property is of class 2, so the check below shows that the
    // value is copied as it stands and not derived from the class.
    db.execute(u"INSERT INTO 緯度経度マスタ (物件ID, 分類ID, 緯度, 経度, GoogleMap公開, 会員公開) VALUES (503, 3, 35.5, 139.5, True, False)"_qs);
    db.execute(u"INSERT INTO 画像マスタ (物件番号, 種類, 表示順, 公開, 画像公開) VALUES (503, 2, 1, 1, 0)"_qs);
    touch(docs(503, u"plan.pdf"_qs));
    touch(docs(503, u"sub\\memo.txt"_qs));
    touch(photo(503, 2));
    openOn(7);
    w->ctl<QToolButton>(u"rbnChange"_qs, 2)->click(); // every class listed
    makeCurrent(503);
    w->CopyBukken();
    EXPECT_EQ(rows(u"SELECT 物件名, 物件分類, 登録日, 編集日, 物件情報更新, 確認日, 画像有無コード FROM T_不要物件 WHERE 物件番号=1500"_qs),
              QStringList{u"物件503|2|26/06/14|2026/06/14 10:00:00|1||1"_qs});
    EXPECT_TRUE(rows(u"SELECT 物件番号 FROM T_取扱物件 WHERE 物件番号=1500"_qs).isEmpty());
    EXPECT_EQ(rows(u"SELECT 分類 FROM 物件分類変更履歴 WHERE 物件番号=1500"_qs), QStringList{u"2"_qs});
    EXPECT_EQ(rows(u"SELECT 棟番号 FROM 棟物件 WHERE 物件番号=1500"_qs), QStringList{u"7"_qs});
    EXPECT_EQ(rows(u"SELECT 分類ID, 緯度, 経度, GoogleMap公開 FROM 緯度経度マスタ WHERE 物件ID=1500"_qs),
              QStringList{u"3|35.5|139.5|True"_qs});
    EXPECT_EQ(rows(u"SELECT 種類, 表示順, 公開 FROM 画像マスタ WHERE 物件番号=1500"_qs), QStringList{u"2|1|1"_qs});
    EXPECT_TRUE(exists(docs(1500, u"plan.pdf"_qs)));
    EXPECT_TRUE(exists(docs(1500, u"sub\\memo.txt"_qs)));
    EXPECT_TRUE(exists(photo(1500, 2)));
    // The source photo must still be there: the files are copied, not moved.
    EXPECT_TRUE(exists(photo(503, 2)));
    EXPECT_EQ(log, QStringList{u"物件コピー 棟マスタ 物件No-1500"_qs});
    EXPECT_EQ(counter(), u"1501"_qs);

    // A failure inside the transaction: no row, no files, the number given back.
    failWritesWhen(db, u"物件分類変更履歴"_qs, "INSERT", u"NEW.物件番号=1501"_qs);
    // Chooses the source again, so that the second copy starts from 503 whatever row the first one
    // left current.
    makeCurrent(503);
    log.clear();
    w->CopyBukken();
    EXPECT_TRUE(rows(u"SELECT 物件番号 FROM T_不要物件 WHERE 物件番号=1501"_qs).isEmpty());
    EXPECT_TRUE(rows(u"SELECT 物件番号 FROM 画像マスタ WHERE 物件番号=1501"_qs).isEmpty());
    // Looks for the folder itself, as an empty one left behind would block a later copy that gets
    // the same number.
    EXPECT_FALSE(QFileInfo::exists(AppEnv::nativePath(AppEnv::appPath(u"FileManager\\1501"_qs))));
    EXPECT_FALSE(exists(photo(1501, 2)));
    EXPECT_TRUE(log.isEmpty());
    // Unlike a failed CreateBukken, which uses its number up, a failed copy leaves the counter at
    // 1501 for the next attempt.
    EXPECT_EQ(counter(), u"1501"_qs);
}

// The copy's own file work stops at a documents folder already under the new number:
// the pictures its image rows name come all the same, from the journal of its commit.
TEST_F(BuildingMemberOpsTest, ACopyWhoseFileWorkStopsGetsItsPicturesFromTheJournal) {
    db.execute(u"INSERT INTO 画像マスタ (物件番号, 種類, 表示順, 公開, 画像公開) VALUES (503, 2, 1, 1, 0)"_qs);
    touch(photo(503, 2));
    touch(docs(503, u"plan.pdf"_qs));
    // The counter stands at 1500, so this folder is the very one the copy will want to create.
    touch(docs(1500, u"left.txt"_qs));  // in the way of the documents copy
    openOn(7);
    w->ctl<QToolButton>(u"rbnChange"_qs, 2)->click(); // every class listed
    makeCurrent(503);
    boxes.clear();
    w->CopyBukken();
    EXPECT_EQ(boxes.size(), 1) << "the failed documents copy is reported";
    EXPECT_EQ(rows(u"SELECT 種類, 表示順 FROM 画像マスタ WHERE 物件番号=1500"_qs), QStringList{u"2|1"_qs});
    EXPECT_TRUE(exists(photo(1500, 2)));
    // An empty job table shows that the picture work was not only done but also struck off, so
    // nothing is left to repeat.
    EXPECT_TRUE(rows(u"SELECT 番号 FROM ファイル作業"_qs).isEmpty());
}

TEST_F(BuildingMemberOpsTest, ACopyInANewBuildingOnlyJoinsTheListWithoutImageFlags) {
    // Non-default values on the source make the reset visible: the copy must have 29 zeros and 0
    // in their place.
    db.execute(u"UPDATE T_取扱物件 SET 画像有無コード='10100', 画像公開方式=1 WHERE 物件番号=502"_qs);
    // Frees 502 from its building so that it can be added by number to the unsaved one.
    db.execute(u"DELETE FROM 棟物件 WHERE 物件番号=502"_qs);
    touch(docs(502, u"plan.pdf"_qs));
    openOn(0);
    box(u"txtBukkenNo"_qs)->setText(u"502"_qs);
    ASSERT_TRUE(w->MemberAddByNo());
    makeCurrent(502);
    w->CopyBukken();
    EXPECT_EQ(rows(u"SELECT 物件名, 画像有無コード, 画像公開方式 FROM T_取扱物件 WHERE 物件番号=1500"_qs),
              QStringList{u"物件502|"_qs + QString(29, u'0') + u"|0"_qs});
    // With no building number there is nothing to link to, so the new member exists only in the
    // window's work table until then.
    EXPECT_TRUE(rows(u"SELECT 物件番号 FROM 棟物件 WHERE 物件番号=1500"_qs).isEmpty());
    EXPECT_EQ(rows(u"SELECT 物件No FROM ["_qs + w->WorkTableName + u"] WHERE 物件No=1500"_qs), QStringList{u"1500"_qs});
    EXPECT_FALSE(QFileInfo::exists(AppEnv::nativePath(AppEnv::appPath(u"FileManager\\1500"_qs))));
    EXPECT_TRUE(log.isEmpty());
    FlexGrid* g = w->memberGrid();
    EXPECT_GT(g->FindRow(u"1500"_qs, 1, g->ColIndex(u"物件番号"_qs), false, true), 0);
}

// A member with more photos than the slots counted for a property without image rows:
// every photo goes, photos 21 and up included, and no removal stays owed.
TEST_F(BuildingMemberOpsTest, DeletingAMemberTakesEveryPhotoAlsoPastTheTwentieth) {
    for (int order = 1; order <= 25; ++order)
        db.execute(u"INSERT INTO 画像マスタ (物件番号, 種類, 表示順, 公開, 画像公開) VALUES (501, 2, ?, 1, 0)"_qs, {order});
    QList<PublishFlag> publish;
    QList<qint32> member;
    ImageTable::Photo_KokaiDataSet(501, 0, publish, member);
    QStringList photos;
    for (int order = 1; order <= 25; ++order) {
        // The slot is worked out for each order, since photo() knows only slot 4. The paths are
        // collected before the deletion, while the image rows still exist.
        const qint32 slot = ImageObject().PictureFolder(2, order).toInt();
        photos << ImageObject().ImagePath(501, slot, 0, publish.value(slot), member.value(slot));
        touch(photos.last());
    }
    openOn(7);
    // Sets 501 and clears all the others in one statement, so ticks already in the work table
    // cannot widen the deletion.
    db.execute(u"UPDATE ["_qs + w->WorkTableName + u"] SET 選択フラグ=IIf(物件No=501, 1, 0)"_qs);
    answers = {MsgBox::vbYes};
    boxes.clear();
    w->DeleteBukken();
    EXPECT_EQ(boxes, QStringList{u"選択された物件を削除します。\r\nよろしいですか？|物件削除"_qs});
    EXPECT_EQ(existingFiles(photos), QString());
    EXPECT_EQ(rows(u"SELECT COUNT(*) FROM ファイル作業"_qs), QStringList{u"0"_qs});
}

// Runs the same deletion three times on one set of data: with nothing ticked, with a forced
// failure, and then in full. The first two must leave everything in place for the third.
TEST_F(BuildingMemberOpsTest, DeletingTickedMembersTakesRowsSatellitesAndFilesOrNothingAtAll) {
    for (int no : {501, 502, 503}) {
        db.execute(u"INSERT INTO 物件分類変更履歴 (物件番号, 分類, 日付) VALUES (?, 0, '2026/01/01')"_qs, {no});
        db.execute(u"INSERT INTO 緯度経度マスタ (物件ID, 分類ID) VALUES (?, 0)"_qs, {no});
        db.execute(u"INSERT INTO 価格履歴マスタ (物件No, 属性, 金額) VALUES (?, 1, 50000)"_qs, {no});
        db.execute(u"INSERT INTO 画像マスタ (物件番号, 種類, 表示順, 公開, 画像公開) VALUES (?, 2, 1, 0, 0)"_qs, {no});
        touch(docs(no, u"a.pdf"_qs));
        touch(photo(no, no == 503 ? 2 : 0));
    }
    db.execute(u"INSERT INTO T_取扱物件諸費用 (物件番号, 諸費用名) VALUES (501, '鍵交換')"_qs);
    openOn(7);
    const QString tick = u"UPDATE ["_qs + w->WorkTableName + u"] SET 選択フラグ=1 WHERE 物件No IN (501, 502, 503)"_qs;

    // Nothing ticked: the selection message, nothing deleted.
    db.execute(u"UPDATE ["_qs + w->WorkTableName + u"] SET 選択フラグ=0"_qs);
    boxes.clear();
    w->DeleteBukken();
    EXPECT_EQ(boxes, QStringList{u"一覧から削除する物件を選択してください。|物件削除"_qs});

    // A failure at the third member keeps every row and file.
    db.execute(tick);
    // (armed while the counter stands at 1500)
    failWritesWhen(db, u"物件削除履歴"_qs, "INSERT", u"NEW.物件番号=503 AND (SELECT 物件番号 FROM 共通定義マスタ)=1500"_qs);
    answers = {MsgBox::vbYes};
    boxes.clear();
    w->DeleteBukken();
    // The first box is the confirmation, the second the error.
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_TRUE(boxes[1].startsWith(u"エラー番号："_qs)) << boxes[1].toStdString();
    EXPECT_EQ(rows(u"SELECT COUNT(*) FROM T_取扱物件 WHERE 物件番号 IN (501, 502)"_qs), QStringList{u"2"_qs});
    EXPECT_EQ(rows(u"SELECT COUNT(*) FROM 棟物件 WHERE 棟番号=7"_qs), QStringList{u"3"_qs});
    EXPECT_EQ(rows(u"SELECT COUNT(*) FROM 画像マスタ"_qs), QStringList{u"3"_qs});
    // The history entries of members handled before the failure must be undone as well.
    EXPECT_TRUE(rows(u"SELECT 物件番号 FROM 物件削除履歴"_qs).isEmpty());
    for (int no : {501, 502, 503}) {
        EXPECT_TRUE(exists(docs(no, u"a.pdf"_qs))) << no;
        EXPECT_TRUE(exists(photo(no, no == 503 ? 2 : 0))) << no;
    }
    EXPECT_TRUE(log.isEmpty());

    // Without the failure all three go with everything that belongs to them.
    db.execute(u"UPDATE 共通定義マスタ SET 物件番号=1600"_qs);
    // Ticks again so that the last run does not rely on what the failed one left in the work
    // table.
    db.execute(tick);
    QStringList photos;
    // Paths are taken before the deletion because photo() looks up flags by property number, and
    // the rows behind them are about to go.
    for (int no : {501, 502, 503})
        photos << photo(no, no == 503 ? 2 : 0);
    answers = {MsgBox::vbYes};
    boxes.clear();
    w->DeleteBukken();
    EXPECT_EQ(boxes, QStringList{u"選択された物件を削除します。\r\nよろしいですか？|物件削除"_qs}) << boxes.join(u'/').toStdString();
    for (const char16_t* table : {u"T_取扱物件", u"T_不要物件"})
        EXPECT_TRUE(rows(u"SELECT 物件番号 FROM "_qs + QString::fromUtf16(table) + u" WHERE 物件番号 IN (501, 502, 503)"_qs).isEmpty());
    // The satellite tables are read without a filter, so they must end up wholly empty; only 棟物件
    // is narrowed to the three members, leaving links of other properties out of the check.
    for (const char16_t* sql : {u"SELECT 物件番号 FROM 物件分類変更履歴", u"SELECT 物件ID FROM 緯度経度マスタ",
                                u"SELECT 物件No FROM 価格履歴マスタ", u"SELECT 物件番号 FROM 画像マスタ",
                                u"SELECT 物件番号 FROM T_取扱物件諸費用",
                                u"SELECT 物件番号 FROM 棟物件 WHERE 物件番号 IN (501, 502, 503)"})
        EXPECT_TRUE(rows(QString::fromUtf16(sql)).isEmpty()) << QString::fromUtf16(sql).toStdString();
    EXPECT_EQ(rows(u"SELECT 物件番号 FROM 物件削除履歴 ORDER BY 物件番号"_qs),
              (QStringList{u"501"_qs, u"502"_qs, u"503"_qs}));
    EXPECT_EQ(rows(u"SELECT COUNT(*) FROM 削除履歴マスタ"_qs), QStringList{u"3"_qs});
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(exists(docs(501 + i, u"a.pdf"_qs))) << i;
        EXPECT_FALSE(QFileInfo::exists(AppEnv::nativePath(AppEnv::appPath(u"FileManager\\"_qs + QString::number(501 + i)))));
        EXPECT_FALSE(exists(photos[i])) << i;
    }
    EXPECT_EQ(log, QStringList{u"物件削除 棟マスタ 削除件数 3件"_qs});
    // Only the heading row is left.
    EXPECT_EQ(w->memberGrid()->Rows(), 1);
}
