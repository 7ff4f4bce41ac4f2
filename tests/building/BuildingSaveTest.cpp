// Saving, reflecting and deleting buildings: what the building row, the links, the
// member properties, the deletion history, the operation log and the photo files hold
// afterwards, also after a forced failure in the middle.

#include "core/os/FileJournal.h"
#include <QFile>
#include <QPushButton>
#include <QToolButton>

#include "BuildingFixture.h"
#include "core/log/mLogData.h"
#include "core/shellkt/mShellKt_buildings.h"
#include "platform/db/Transaction.h"
#include "support/ForcedFailure.h"
#include "ui/grid/FlexGrid.h"

// Drives the building window through saves, reflection, bulk creation, deletion and photo moves,
// then reads the tables, files, message boxes and operation log directly to see what remained. A
// test seeds its rows, opens a building (0 for a new one), queues the answers to the questions it
// expects, acts and compares. Failures are forced on a chosen table and condition, or by a folder
// standing where a file should go, to separate what is rolled back from what stays. The lists of
// boxes and log lines grow as the window works, so they are cleared before a step whose output is
// compared on its own.
class BuildingSaveTest : public BuildingLoggedTest {
protected:
    // The columns come back as one text per row, joined with "|". An empty list means that the
    // building has no row, which the deletion tests rely on.
    QStringList building(qint64 no, const QString& columns) {
        return rows(u"SELECT "_qs + columns + u" FROM 棟マスタ WHERE 棟番号="_qs + QString::number(no));
    }
};

TEST_F(BuildingSaveTest, AStoredBuildingSavedUnchangedKeepsEveryColumnButItsStamps) {
    db.execute(u"INSERT INTO 沿線マスタ (沿線番号, 沿線名, 表示順位) VALUES (11, '銀座線', 0)"_qs);
    db.execute(u"INSERT INTO 駅名マスタ (沿線番号, 駅番号, 駅名, 表示順位) VALUES (11, 101, '赤坂見附', 0)"_qs);
    db.execute(u"UPDATE 棟マスタ SET 棟コード='A-7', 棟物件名フリガナ='アオヤマ', 区分='', 郵便番号='1070052', 住所1='東京都港区', "
               "住所2='赤坂1', 沿線='銀座線', 沿線表示番号=0, 沿線番号=11, 駅名='赤坂見附', 駅表示番号=0, 駅番号=101, バス=Null, "
               "徒歩=5, 距離=400, 沿線2='', 沿線表示番号2=-1, 沿線番号2=-1, 駅名2='', 駅表示番号2=-1, 駅番号2=-1, バス2=Null, 徒歩2=Null, "
               "距離2=-1, 沿線3='', 沿線表示番号3=-1, 沿線番号3=-1, 駅名3='', 駅表示番号3=-1, 駅番号3=-1, バス3=Null, 徒歩3=Null, 距離3=-1, "
               "タイプ='', 建物構造='', 階建=5, 和暦築年月='R02/04', 西暦築年月='2020/04', 総戸数=12, バス停種別='', バス停名='', "
               "バス停手段='', バス停時間=Null, 最寄施設距離=0, 駐車場在否='', 火災保険='', 火災保険料=12000, 保険期間='', 契約期間='', "
               "更新='', 更新料='', 小学校区='', 中学校区='', 小学校距離=300, 中学校距離=0, 保証会社利用=1, 保証会社名='', "
               "保証会社利用料='5000円', 取引態様='', Webコメント='web', Webコメント2='web2', 備考='bikou', メモ='memo', HP公開=True, "
               "写真1=True, 写真2=False, 写真3=False, 写真4=False, 写真5=False, 登録日='2020/01/01 00:00:00', "
               "更新日時='2020/01/01 00:00:00', 棟情報更新=0 WHERE 棟番号=7"_qs);
    db.execute(u"DELETE FROM 棟物件 WHERE 物件番号 IN (503, 504)"_qs);
    const QString all = u"*"_qs;
    // Taken before the window opens, so a change made by merely opening the building would show up
    // as well.
    const QStringList before = building(7, all);
    openOn(7);
    EXPECT_EQ(box(u"txtHokenryo"_qs)->text(), u"¥12,000"_qs);
    w->TouSave(false);
    const QStringList after = building(7, all);
    ASSERT_EQ(before.size(), 1);
    ASSERT_EQ(after.size(), 1);
    // No seeded value holds a "|", so the split gives one entry per column and the same index
    // means the same column in both lists.
    QStringList a = before[0].split(u'|'), b = after[0].split(u'|');
    ASSERT_EQ(a.size(), b.size());
    QStringList changed;
    // Opened just for the column names. It selects the same columns in the same order as the two
    // texts, so field i names entry i.
    ldb::Recordset rs = db.openRecordset(u"SELECT * FROM 棟マスタ WHERE 棟番号=7"_qs);
    for (int i = 0; i < a.size(); ++i)
        if (a[i] != b[i])
            changed << rs.field(i).name() + u':' + a[i] + u"->"_qs + b[i];
    rs.close();
    ASSERT_EQ(changed.size(), 2) << changed.join(u", "_qs).toStdString();
    EXPECT_TRUE(changed[0].startsWith(u"更新日時:"_qs)) << changed[0].toStdString();
    EXPECT_TRUE(changed[1].startsWith(u"棟情報更新:0->1"_qs)) << changed[1].toStdString();
    EXPECT_EQ(log, QStringList{u"登録 棟マスタ 棟No-7"_qs});
}

TEST_F(BuildingSaveTest, FieldsStoreTheirValuesWithTheirConversions) {
    openOn(7);
    // All cases work on the same row. An emptied bus box is expected as "~" but an emptied
    // distance as -1, B2 becomes floor -2, and an emptied code falls back to the building number
    // 7. The yen sign is accepted in half and full width.
    const struct {
        const char16_t* field;
        const char16_t* typed;
        const char16_t* columns;
        const char16_t* stored;
    } cases[] = {{u"txtTouCode", u"", u"棟コード", u"7"},
                 {u"txtBus(0)", u"", u"バス", u"~"},
                 {u"txtBus(0)", u"12分", u"バス", u"12"},
                 {u"txtDistance(0)", u"", u"距離", u"-1"},
                 {u"txtDistance(1)", u"", u"距離2", u"-1"},
                 {u"cobKaidate", u"B2", u"階建", u"-2"},
                 {u"txtHokenryo", u"¥12,000", u"火災保険料", u"12000"},
                 {u"txtHokenryo", u"￥13,500", u"火災保険料", u"13500"},
                 {u"cobTikuY", u"H10", u"和暦築年月, 西暦築年月", u"H10/04|1998/04"},
                 {u"cobTikuY", u"R02", u"和暦築年月, 西暦築年月", u"R02/04|2020/04"},
                 {u"cobTikuY", u"S55", u"和暦築年月, 西暦築年月", u"S55/04|1980/04"}};
    for (const auto& c : cases) {
        const QString field = QString::fromUtf16(c.field);
        // The built date needs year and month together: H10 with 04 is 1988 + 10, so 1998/04, and
        // S55 is 1925 + 55, so 1980/04. In the other cases the month is emptied to keep the date
        // out of the way.
        combo(u"cobTikuM"_qs)->setText(field == u"cobTikuY" ? u"04"_qs : QString());
        if (auto* cb = combo(field))
            cb->setText(QString::fromUtf16(c.typed));
        else
            box(field)->setText(QString::fromUtf16(c.typed));
        w->TouSave(false);
        EXPECT_EQ(building(7, QString::fromUtf16(c.columns)), QStringList{QString::fromUtf16(c.stored)})
            << field.toStdString() << " " << QString::fromUtf16(c.typed).toStdString();
        // Reading the row again puts the stored values into the boxes, so the next case does not
        // start from text typed in this one.
        w->TouRead(7);
    }
    // a line box without a position stores -1 for both numbers
    w->ctl<VbTextBox>(u"txtTrain"_qs, 0)->setTag(u"0"_qs);
    w->TouSave(false);
    EXPECT_EQ(building(7, u"沿線表示番号, 沿線番号"_qs), QStringList{u"-1|-1"_qs});
}

// Texts lose only their half-width blanks at either end, the same way when saved, read
// and compared: a line break at the end and a full-width indent stay, and the building
// just saved (or read with such a text) is no change.
TEST_F(BuildingSaveTest, TextsKeepLineBreaksAndFullWidthBlanksThroughSaveAndRead) {
    openOn(7);
    box(u"txtMemo"_qs)->setText(u"　段落\r\n"_qs);
    // The outer blanks go, but the tab before the last blank ends the trimming and is stored. A
    // trim of general white space would take the tab too, and also the line break of the memo
    // above.
    box(u"txtBikou"_qs)->setText(u" 備考\t "_qs);
    w->TouSave(false);
    EXPECT_EQ(building(7, u"メモ, 備考"_qs), QStringList{u"　段落\r\n|備考\t"_qs});
    EXPECT_EQ(w->CheckModified(1), 0);
    // Written past the window, so the following read and comparison meet a text that no save has
    // trimmed first.
    db.execute(u"UPDATE 棟マスタ SET Webコメント='ウェブ\r\n' WHERE 棟番号=7"_qs);
    w->TouRead(7);
    EXPECT_EQ(box(u"txtMemo"_qs)->text(), u"　段落\r\n"_qs);
    EXPECT_EQ(box(u"txtWeb"_qs)->text(), u"ウェブ\r\n"_qs);
    EXPECT_EQ(w->CheckModified(1), 0);
}

TEST_F(BuildingSaveTest, ReflectionWritesTheSharedColumnsIntoEveryMemberInOneTransaction) {
    // Three kinds of column are set up here: 総戸数 is shared and has to change from 3 to the
    // building's 20, 物件情報更新 has to turn from 0 to 1, and メモ belongs to the room and has to survive
    // although the building gets a memo of its own.
    db.execute(u"UPDATE T_取扱物件 SET メモ='部屋のメモ', 総戸数=3, 物件情報更新=0 WHERE 物件番号 IN (501, 502)"_qs);
    openOn(7);
    box(u"txtAddress1"_qs)->setText(u"東京都新宿区"_qs);
    box(u"txtTouKosuu"_qs)->setText(u"20"_qs);
    box(u"txtMemo"_qs)->setText(u"棟のメモ"_qs);
    // TouSave is called directly here, so the member count is set by hand to match the three
    // linked properties 501, 502 and 503.
    w->MemberCount = 3;
    answers = {MsgBox::vbYes};
    boxes.clear();
    w->TouSave(true);
    EXPECT_EQ(boxes, QStringList{u"入力情報を全ての物件に反映させて登録します。\r\nよろしいですか？|棟情報登録"_qs});
    EXPECT_EQ(rows(u"SELECT 物件番号, 住所1, 物件名, 総戸数, 物件情報更新, メモ FROM T_取扱物件 WHERE 物件番号 IN (501, 502) ORDER BY 物件番号"_qs),
              (QStringList{u"501|東京都新宿区|青山ハイツ|20|1|部屋のメモ"_qs,
                           u"502|東京都新宿区|青山ハイツ|20|1|部屋のメモ"_qs}));
    // 503 lies in the other property table, so the reflection has to reach both tables.
    EXPECT_EQ(rows(u"SELECT 住所1 FROM T_不要物件 WHERE 物件番号=503"_qs), QStringList{u"東京都新宿区"_qs});
    EXPECT_EQ(log, QStringList{u"登録 棟マスタ 棟No-7"_qs});

    // a failure at the second member leaves the building, its links and the first member
    log.clear();
    box(u"txtAddress1"_qs)->setText(u"大阪市北区"_qs);
    db.execute(u"INSERT INTO T_取扱物件 (物件番号, 種別, 物件分類, 物件名) VALUES (510, 0, 0, '物件510')"_qs);
    box(u"txtBukkenNo"_qs)->setText(u"510"_qs);
    ASSERT_TRUE(w->MemberAddByNo());
    // The condition lets 501 through and fails 502 and 510. That gives two error boxes and one
    // member whose update succeeds, and its old address afterwards proves that the successful
    // update was rolled back too.
    failWritesWhen(db, u"T_取扱物件"_qs, "UPDATE", u"NEW.物件番号 IN (502, 510)"_qs);
    answers = {MsgBox::vbYes};
    w->MemberCount = 4;
    boxes.clear();
    w->TouSave(true);
    // each failed member reports itself; the others are still tried
    EXPECT_EQ(boxes.filter(u"エラー番号："_qs).size(), 2) << boxes.join(u'\n').toStdString();
    EXPECT_EQ(building(7, u"住所1"_qs), QStringList{u"東京都新宿区"_qs});
    EXPECT_EQ(rows(u"SELECT 住所1 FROM T_取扱物件 WHERE 物件番号=501"_qs), QStringList{u"東京都新宿区"_qs});
    // 510 was only in the window's list before this save, so a link row for it would mean that the
    // links were kept without the rest.
    EXPECT_TRUE(rows(u"SELECT 物件番号 FROM 棟物件 WHERE 物件番号=510"_qs).isEmpty());
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(BuildingSaveTest, ANewBuildingTakesTheNextNumberBeforeItsTransaction) {
    // The common table holds the next free number: this building takes 120 and leaves 121 behind.
    db.execute(u"UPDATE 共通定義マスタ SET 棟番号=120"_qs);
    db.execute(u"INSERT INTO T_取扱物件 (物件番号, 種別, 物件分類, 物件名) VALUES (701, 0, 0, '物件701')"_qs);
    openOn(0);
    box(u"txtBukkenName"_qs)->setText(u"新しいハイツ"_qs);
    box(u"txtBukkenNo"_qs)->setText(u"701"_qs);
    // The member is added while the building still has no number. Its link row is written by the
    // save, once 120 is known.
    ASSERT_TRUE(w->MemberAddByNo());
    w->pbSave_Click();
    EXPECT_EQ(building(120, u"棟番号, 棟コード, 棟物件名, 種別"_qs), QStringList{u"120|120|新しいハイツ|0"_qs});
    EXPECT_EQ(rows(u"SELECT 棟番号 FROM 共通定義マスタ"_qs), QStringList{u"121"_qs});
    EXPECT_EQ(rows(u"SELECT 棟番号 FROM 棟物件 WHERE 物件番号=701"_qs), QStringList{u"120"_qs});
    EXPECT_EQ(log, QStringList{u"登録 棟マスタ 棟No-120"_qs});
    EXPECT_EQ(w->TouEditMode, 0);
    EXPECT_TRUE(box(u"txtBukkenName"_qs)->text().isEmpty());

    // a failing write leaves the number taken and nothing written
    log.clear();
    failWritesWhen(db, u"棟マスタ"_qs, "INSERT", u"1"_qs);
    box(u"txtBukkenName"_qs)->setText(u"失敗するハイツ"_qs);
    w->pbSave_Click();
    // 121 was drawn outside the failed transaction, so the rollback does not give it back. Numbers
    // may therefore have gaps, and a number once drawn is not handed out again.
    EXPECT_EQ(rows(u"SELECT 棟番号 FROM 共通定義マスタ"_qs), QStringList{u"122"_qs});
    EXPECT_TRUE(building(121, u"棟番号"_qs).isEmpty());
    EXPECT_TRUE(log.isEmpty());

    // without the right nothing is saved and the refusal is logged
    limited.allowed = false;
    boxes.clear();
    w->pbSave_Click();
    EXPECT_EQ(boxes, QStringList{u"登録する権限がありません。|棟管理情報"_qs});
    // A refusal is logged without a building number, which tells it apart from a completed save
    // ending in 棟No-120. The counter below shows that no number was drawn either.
    EXPECT_EQ(log, QStringList{u"登録 棟マスタ"_qs});
    EXPECT_EQ(rows(u"SELECT 棟番号 FROM 共通定義マスタ"_qs), QStringList{u"122"_qs});
}

TEST_F(BuildingSaveTest, DeletingABuildingTakesItsLinksHistoryRowAndFilesTogether) {
    // a photo and the detail page of building 7
    const QString photo = AppEnv::nativePath(mShellKt::GetTouPicturePath(7, 4, false));
    const QString page = AppEnv::nativePath(AppEnv::appPath(u"Html\\g\\syousai\\7dat.html"_qs));
    for (const QString& file : {photo, page}) {
        QDir().mkpath(QFileInfo(file).absolutePath());
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    openOn(7);
    // refused without the right
    limited.allowed = false;
    boxes.clear();
    w->pbDelete_Click();
    // The refusal is the only box, so the right is checked before the user is asked to confirm the
    // deletion.
    EXPECT_EQ(boxes, QStringList{u"削除する権限がありません。|棟情報削除"_qs});
    EXPECT_EQ(log, QStringList{u"削除 棟マスタ"_qs});
    EXPECT_EQ(building(7, u"棟番号"_qs), QStringList{u"7"_qs});

    // a forced failure of the history keeps everything
    limited.allowed = true;
    log.clear();
    // The history row belongs to the same transaction as the building and its links, so failing
    // that one insert has to bring back the row and all three links.
    failWritesWhen(db, u"棟削除履歴"_qs, "INSERT", u"1"_qs);
    answers = {MsgBox::vbYes};
    w->pbDelete_Click();
    EXPECT_EQ(building(7, u"棟番号"_qs), QStringList{u"7"_qs});
    EXPECT_EQ(rows(u"SELECT COUNT(*) FROM 棟物件 WHERE 棟番号=7"_qs), QStringList{u"3"_qs});
    // A rollback can restore rows but not a removed file, so the photo must still be there after a
    // failed deletion.
    EXPECT_TRUE(QFile::exists(photo));
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(BuildingSaveTest, ADeletedBuildingLeavesItsMembersAndAGoneOneIsReported) {
    const QString page = AppEnv::nativePath(AppEnv::appPath(u"Html\\g\\syousai\\7dat.html"_qs));
    QDir().mkpath(QFileInfo(page).absolutePath());
    {
        QFile f(page);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    openOn(7);
    answers = {MsgBox::vbYes};
    w->pbDelete_Click();
    EXPECT_TRUE(building(7, u"棟番号"_qs).isEmpty());
    EXPECT_TRUE(rows(u"SELECT 物件番号 FROM 棟物件 WHERE 棟番号=7"_qs).isEmpty());
    EXPECT_EQ(rows(u"SELECT 棟番号 FROM 棟削除履歴"_qs), QStringList{u"7"_qs});
    // Only the links go with the building. The properties themselves stay and are free to join
    // another one.
    EXPECT_EQ(rows(u"SELECT COUNT(*) FROM T_取扱物件 WHERE 物件番号 IN (501, 502)"_qs), QStringList{u"2"_qs});
    EXPECT_FALSE(QFile::exists(page));
    EXPECT_EQ(log, QStringList{u"削除 棟マスタ 棟No-7"_qs});
    EXPECT_EQ(w->TouEditMode, 0);

    // another PC deleted the shown building meanwhile
    closeWindow();
    openOn(8);
    // The row disappears after the window has read it, so the window still shows building 8 and
    // offers to delete it.
    db.execute(u"DELETE FROM 棟マスタ WHERE 棟番号=8"_qs);
    answers = {MsgBox::vbYes};
    boxes.clear();
    w->pbDelete_Click();
    // The first box is the question answered with Yes, the second the report, so the missing row
    // is noticed only after the confirmation.
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_EQ(boxes[1], u"棟番号が違います！！|棟情報削除"_qs);
}

TEST_F(BuildingSaveTest, APhotoThatCannotMoveKeepsItsStoredFlagAndIsReported) {
    db.execute(u"UPDATE 棟マスタ SET 写真1=False, 写真2=False WHERE 棟番号=7"_qs);
    // photo 1 lies unpublished; where the published one would go stands a folder
    const QString stored = AppEnv::nativePath(mShellKt::GetTouPicturePath(7, 4, false));
    const QString blocked = AppEnv::nativePath(mShellKt::GetTouPicturePath(7, 4, true));
    const QString second = AppEnv::nativePath(mShellKt::GetTouPicturePath(7, 5, false));
    for (const QString& file : {stored, second}) {
        QDir().mkpath(QFileInfo(file).absolutePath());
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // The subfolder keeps the blocking folder from being empty, so it cannot simply be removed to
    // make room for the photo.
    QDir().mkpath(blocked + u"/inside"_qs);
    openOn(7);
    // Slots 4 and 5 are photos 1 and 2, at index 0 and 1 of the flags. Both are switched to
    // published, but only the first finds its target blocked.
    w->ctl<QToolButton>(u"spHP"_qs, 4)->setChecked(true);
    w->ctl<QToolButton>(u"spHP"_qs, 5)->setChecked(true);
    boxes.clear();
    w->TouSave(false);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].startsWith(u"写真ファイルを移動できませんでした。"_qs)) << boxes[0].toStdString();
    EXPECT_FALSE(w->PhotoHpFlagsLoaded[0]);  // still where it was: the next save tries again
    EXPECT_TRUE(QFile::exists(stored));
    EXPECT_TRUE(w->PhotoHpFlagsLoaded[1]);  // the second one moved
    EXPECT_TRUE(QFile::exists(AppEnv::nativePath(mShellKt::GetTouPicturePath(7, 5, true))));
    // The save is logged as usual: a photo that stays behind does not undo the building row.
    EXPECT_EQ(log, QStringList{u"登録 棟マスタ 棟No-7"_qs});
}

// A photo move the save could not finish stays owed with the stored flag: the next
// start puts the file where the stored flag says.
TEST_F(BuildingSaveTest, APhotoMoveLeftUndoneByTheSaveIsDoneAtTheNextStart) {
    db.execute(u"UPDATE 棟マスタ SET 写真1=False WHERE 棟番号=7"_qs);
    const QString stored = AppEnv::nativePath(mShellKt::GetTouPicturePath(7, 4, false));
    const QString published = AppEnv::nativePath(mShellKt::GetTouPicturePath(7, 4, true));
    QDir().mkpath(QFileInfo(stored).absolutePath());
    {
        QFile f(stored);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("photo");
    }
    QDir().mkpath(published + u"/inside"_qs);  // in the way during the save
    openOn(7);
    w->ctl<QToolButton>(u"spHP"_qs, 4)->setChecked(true);
    w->TouSave(false);
    // The row already says published while the file still lies at the old place. The one row in
    // ファイル作業 records that difference, and the later run works from it.
    EXPECT_EQ(rows(u"SELECT 写真1 FROM 棟マスタ WHERE 棟番号=7"_qs), QStringList{u"True"_qs});
    EXPECT_EQ(rows(u"SELECT COUNT(*) FROM ファイル作業"_qs), QStringList{u"1"_qs});

    // The obstacle has to go first, or the second attempt would fail for the same reason as the
    // save.
    ASSERT_TRUE(QDir(published).removeRecursively());
    EXPECT_EQ(FileJournal::finishAll(db, FileJournal::kMainTable).moved, 1);  // the next start
    QFile moved(published);
    ASSERT_TRUE(moved.open(QIODevice::ReadOnly));
    // The content is compared so that an empty or newly made file at the target would not pass for
    // the moved one.
    EXPECT_EQ(moved.readAll(), QByteArray("photo"));
    EXPECT_FALSE(QFile::exists(stored));
    // A finished move removes its work row, so a later start does not try it again.
    EXPECT_EQ(rows(u"SELECT COUNT(*) FROM ファイル作業"_qs), QStringList{u"0"_qs});
}

TEST_F(BuildingSaveTest, SavingABuildingAnotherUserDeletedSaysSoAndWritesNothing) {
    openOn(7);
    FlexGrid* list = w->buildingGrid();
    auto listed = [list] {
        QStringList numbers;
        // Row 0 of the grid is the header, so the numbers are collected from row 1 on.
        for (int r = 1; r < list->Rows(); ++r)
            numbers << list->TextMatrix(r, list->ColIndex(u"棟番号"_qs));
        return numbers;
    };
    ASSERT_TRUE(listed().contains(u"7"_qs));
    box(u"txtAddress1"_qs)->setText(u"横浜市"_qs);
    // A connection of its own deletes the row, so the window's state and its list still include
    // building 7 when the save begins.
    ldb::Database other;  // another PC's deletion
    mShellKt::OpenMainDatabase(other);
    other.execute(u"DELETE FROM 棟マスタ WHERE 棟番号=7"_qs);
    mShellKt::CloseObjects(other);
    boxes.clear();
    w->TouSave(false);
    ASSERT_EQ(boxes.size(), 1) << boxes.join(u"\n"_qs).toStdString();
    // the writer's own box, and the list shown again without the deleted building
    EXPECT_TRUE(boxes[0].startsWith(u"エラー番号：3021\r\nエラー詳細："_qs)) << boxes[0].toStdString();
    EXPECT_FALSE(listed().contains(u"7"_qs));
    EXPECT_TRUE(building(7, u"棟番号"_qs).isEmpty());
    EXPECT_TRUE(log.isEmpty()) << log.join(u"\n"_qs).toStdString();
    EXPECT_TRUE(w->ctl<QPushButton>(u"pbOperator"_qs, 2)->isEnabled());
}

TEST_F(BuildingSaveTest, BulkCreationRollsBackACandidateWhoseLinkFailedAndGoesOn) {
    // 811 carries the name of building 7 and would be linked to it, while 812 has a name no
    // building has and needs a new one.
    for (const auto& [no, name] : {std::pair{811, u"青山ハイツ"_qs}, std::pair{812, u"新築ハイム"_qs}})
        db.execute(u"INSERT INTO T_取扱物件 (物件番号, 種別, 物件分類, 物件名) VALUES (?, 0, 0, ?)"_qs, {no, name});
    db.execute(u"UPDATE 共通定義マスタ SET 棟番号=40"_qs);
    // 811 matches building 7, whose link cannot be written (a link fails without a word)
    failWritesWhen(db, u"棟物件"_qs, "INSERT", u"NEW.物件番号=811"_qs);
    openOn(0);
    answers = {MsgBox::vbYes};
    boxes.clear();
    w->pbTouCreate_Click();
    ASSERT_EQ(boxes.size(), 1) << boxes.join(u"\n"_qs).toStdString();
    EXPECT_TRUE(rows(u"SELECT 棟番号 FROM 棟物件 WHERE 物件番号=811"_qs).isEmpty());
    EXPECT_EQ(rows(u"SELECT COUNT(*) FROM 棟マスタ WHERE 棟物件名='青山ハイツ'"_qs), QStringList{u"1"_qs});  // no second one
    // 811 was to join an existing building and drew no number, so 812 still gets 40. The failed
    // candidate is undone alone and the run carries on with the next.
    EXPECT_EQ(rows(u"SELECT 棟番号, 棟物件名 FROM 棟マスタ WHERE 棟番号>=40"_qs), QStringList{u"40|新築ハイム"_qs});
    EXPECT_EQ(rows(u"SELECT 棟番号 FROM 棟物件 WHERE 物件番号=812"_qs), QStringList{u"40"_qs});
    EXPECT_EQ(log, QStringList{u"棟一括作成 棟マスタ 棟No-40"_qs});
    clearForcedFailures(db);
}

// An unexpected error ends the bulk creation with its box and a WARN line of the save's tag.
TEST_F(BuildingSaveTest, AnUnexpectedBulkCreationErrorIsLoggedAsAWarning) {
    const QString text = textLogDuring([this] {
        openOn(0);
        // Dropped after the window has opened, so that the error arises in the bulk creation and
        // not while opening.
        db.execute(u"DROP TABLE T_不要物件"_qs);  // the candidates cannot be read
        answers = {MsgBox::vbYes};
        boxes.clear();
        w->pbTouCreate_Click();
    });
    ASSERT_EQ(boxes.size(), 2) << boxes.join(u"\n"_qs).toStdString();
    EXPECT_TRUE(boxes[1].startsWith(u"ErrNumber："_qs)) << boxes[1].toStdString();
    EXPECT_TRUE(text.contains(u"【WARN】pbSave_Click"_qs)) << text.toStdString();
    EXPECT_FALSE(text.contains(u"【ERROR】pbSave_Click"_qs)) << text.toStdString();
    // The button has to be enabled again after the error, or the run could not be repeated in this
    // window.
    EXPECT_TRUE(w->ctl<QPushButton>(u"pbTouCreate"_qs)->isEnabled());
}

TEST_F(BuildingSaveTest, BulkCreationMatchesTheTrimmedNameAndLeavesTheJoinedBuildingUnmarked) {
    db.execute(u"UPDATE 棟マスタ SET 棟情報更新=0, 更新日時='2020/01/01 00:00:00' WHERE 棟番号=7"_qs);
    // Without its blanks the name is 青山, which is a part of 青山ハイツ but not equal to it. This makes
    // the two matching methods give different results.
    db.execute(u"INSERT INTO T_取扱物件 (物件番号, 種別, 物件分類, 物件名) VALUES (821, 0, 0, ' 青山 ')"_qs);
    db.execute(u"UPDATE 共通定義マスタ SET 棟番号=40"_qs);
    // Method 0 wants the whole name to be equal, so 821 gets a new building 40. Method 1 accepts a
    // building whose name contains it, so 821 joins building 7.
    const struct {
        const char16_t* method;
        const char16_t* joined;  // the building 821 belongs to afterwards
    } cases[] = {{u"0", u"40"}, {u"1", u"7"}};
    for (const auto& c : cases) {
        const QString method = QString::fromUtf16(c.method);
        // Link, created buildings and counter are put back, so that both methods start from the
        // same state. A link left from the first round would already tie 821 to a building.
        db.execute(u"DELETE FROM 棟物件 WHERE 物件番号=821"_qs);
        db.execute(u"DELETE FROM 棟マスタ WHERE 棟番号>=40"_qs);
        db.execute(u"UPDATE 共通定義マスタ SET 棟番号=40"_qs);
        writeSetting(SettingsPaths::sysCfgFile(), u"Option"_qs, u"MethodSaveTouAuto"_qs, method);
        openOn(0);
        answers = {MsgBox::vbYes};
        w->pbTouCreate_Click();
        EXPECT_EQ(rows(u"SELECT 棟番号 FROM 棟物件 WHERE 物件番号=821"_qs), QStringList{QString::fromUtf16(c.joined)})
            << method.toStdString();
        // In the second round 821 does join building 7, and even then neither the mark nor the
        // time of that building may change.
        EXPECT_EQ(building(7, u"棟情報更新, 更新日時"_qs), QStringList{u"0|2020/01/01 00:00:00"_qs}) << method.toStdString();
        // The next round needs a newly opened window, and w is emptied so that nothing reaches the
        // deleted one.
        delete w;
        w = nullptr;
    }
}

TEST_F(BuildingSaveTest, BulkCreationMakesOneBuildingPerNameAndLinksTheOthers) {
    // The names cover a repeated name, an empty one, and two with a star of which one contains the
    // other.
    const struct {
        int no;
        const char16_t* name;
    } props[] = {{801, u"ハイツ山田"}, {802, u"ハイツ山田"}, {803, u"ハイツ山田"}, {804, u""}, {805, u"A*B"}, {806, u"A*"}};
    for (const auto& p : props)
        db.execute(u"INSERT INTO T_取扱物件 (物件番号, 種別, 物件分類, 物件名, 住所1) VALUES (?, 0, 0, ?, '港区赤坂')"_qs,
                   {p.no, QString::fromUtf16(p.name)});
    // A trap for the star: read as a wildcard, "A*B" and "A*" would both match AxB and be linked
    // to building 20.
    db.execute(u"INSERT INTO 棟マスタ (棟番号, 棟物件名, 種別) VALUES (20, 'AxB', 0)"_qs);
    db.execute(u"UPDATE 共通定義マスタ SET 棟番号=30"_qs);
    // the containing match: a "*" in a name is a character, not a wildcard
    writeSetting(SettingsPaths::sysCfgFile(), u"Option"_qs, u"MethodSaveTouAuto"_qs, u"1"_qs);
    openOn(0);
    answers = {MsgBox::vbYes};
    w->pbTouCreate_Click();
    // 801 creates building 30, and 802 and 803 then find it, so buildings made earlier in the same
    // run take part in the matching. The new rows start unpublished but with their photo flags
    // set.
    EXPECT_EQ(rows(u"SELECT 棟番号, 棟物件名, 住所1, HP公開, 写真1, 写真5 FROM 棟マスタ WHERE 棟番号>=30 ORDER BY 棟番号"_qs),
              (QStringList{u"30|ハイツ山田|港区赤坂|False|True|True"_qs, u"31|A*B|港区赤坂|False|True|True"_qs}));
    EXPECT_EQ(rows(u"SELECT 物件番号 FROM 棟物件 WHERE 棟番号=30 ORDER BY 物件番号"_qs),
              (QStringList{u"801"_qs, u"802"_qs, u"803"_qs}));
    // "A*" is contained in "A*B" (building 31) and not in "AxB" (20): the star is literal
    EXPECT_EQ(rows(u"SELECT 物件番号 FROM 棟物件 WHERE 棟番号=31 ORDER BY 物件番号"_qs), (QStringList{u"805"_qs, u"806"_qs}));
    EXPECT_TRUE(rows(u"SELECT 物件番号 FROM 棟物件 WHERE 棟番号=20"_qs).isEmpty());
    EXPECT_TRUE(rows(u"SELECT 棟番号 FROM 棟物件 WHERE 物件番号=804"_qs).isEmpty());  // no name: skipped
    // One line is logged for each building made. Properties that were only linked, such as 802 or
    // 806, leave none.
    EXPECT_EQ(log, (QStringList{u"棟一括作成 棟マスタ 棟No-30"_qs, u"棟一括作成 棟マスタ 棟No-31"_qs}));
    // members of other buildings stayed where they were
    EXPECT_EQ(rows(u"SELECT COUNT(*) FROM 棟物件 WHERE 棟番号=7"_qs), QStringList{u"3"_qs});

    // a candidate gone meanwhile makes no building and reports failure (the run rolls it back)
    {
        ldb::Transaction tx(db);
        EXPECT_FALSE(w->TouCreateFromBukken(db, 9999, 0, 50));
        tx.rollback();
    }
    EXPECT_TRUE(rows(u"SELECT 棟番号 FROM 棟マスタ WHERE 棟番号=50"_qs).isEmpty());
    // without the right nothing is created and the refusal is logged
    limited.allowed = false;
    log.clear();
    boxes.clear();
    w->pbTouCreate_Click();
    EXPECT_EQ(boxes, QStringList{u"作成する権限がありません。|棟データ作成"_qs});
    EXPECT_EQ(log, QStringList{u"棟一括作成 棟マスタ"_qs});
}

TEST_F(BuildingSaveTest, APhotoChangeStampsTheBuildingLogsItAndShowsItAgain) {
    db.execute(u"UPDATE 棟マスタ SET 更新日時='2020/01/01 00:00:00' WHERE 棟番号=7"_qs);
    openOn(7);
    // The name changes in the table behind the open window, so the box can show the new one only
    // if the row is read once more.
    db.execute(u"UPDATE 棟マスタ SET 棟物件名='青山ハイツ弐' WHERE 棟番号=7"_qs);
    log.clear();
    // The building number comes first and the picture number second. The log line names both,
    // 画像No-5 and 棟No-7, and would reveal a swap of the two.
    w->UpdateDate(7, 5, u"画像登録"_qs);
    EXPECT_EQ(building(7, u"更新日時"_qs), QStringList{u"2026/06/14 10:00:00"_qs});
    EXPECT_EQ(log, QStringList{u"画像登録 棟マスタ 画像No-5 棟No-7"_qs});
    EXPECT_EQ(box(u"txtBukkenName"_qs)->text(), u"青山ハイツ弐"_qs) << "the building is read again";
}
