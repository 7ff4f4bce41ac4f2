// The building record read into the window (a building row, and a member's property
// row taken over as the building's data), the lookups by number, code, name and
// reading, and adding a member by its number.

#include <QKeyEvent>
#include <QToolButton>

#include "BuildingFixture.h"
#include "core/syslib/SysLib_input.h"
#include "ui/grid/FlexGrid.h"
#include "ui/grid/cGroupItems.h"
#include "platform/db/Recordset.h"

namespace {

void pressEnter(QWidget* w, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, mods);
    QApplication::sendEvent(w, &press);
}

} // namespace

class BuildingRecordTest : public BuildingTest {
protected:
    fTouMast* openOn(qint64 touNo) {
        fTouMast* t = fTouMast::instance(true);
        qint64 bukken = 0, tou = touNo;
        t->SubLoad(nullptr, bukken, tou, 0, QString());
        w = t;
        return t;
    }
    // The fields of building 7 after an update of its row.
    void readWith(const QString& assignments) {
        db.execute(u"UPDATE 棟マスタ SET "_qs + assignments + u" WHERE 棟番号=7"_qs);
        w->TouRead(7);
    }
    QString text(const QString& name) const {
        if (auto* c = combo(name))
            return c->text();
        return box(name)->text();
    }
};

TEST_F(BuildingRecordTest, ABuildingRowFillsEveryFieldWithItsConversions) {
    openOn(0);
    readWith(u"棟コード='A-1', 郵便番号='1070052', 住所1='東京都港区', 住所2='赤坂1-2', 沿線='銀座線', "
             "沿線表示番号=2, 沿線表示番号2=Null, 駅名='赤坂見附', 駅表示番号=4, バス=Null, 徒歩=0, 距離=Null, バス2=-1, 徒歩2=7, 距離2=-5, "
             "バス停時間=Null, 最寄施設距離=0, 階建=0, 総戸数=0, 和暦築年月='H10/05', 火災保険料=12000, 小学校距離=-3, "
             "保証会社利用=1, Webコメント=' web ', HP公開=True, メモ='memo', 備考='bikou', Webコメント2='web2', "
             "写真1=True, 写真2=False, 写真3=Null, 写真4=True, 写真5=False"_qs);
    const struct {
        const char16_t* field;
        const char16_t* shown;
    } cases[] = {{u"txtTouNo", u"7"},          {u"txtTouCode", u"A-1"},
                 {u"txtYubin", u"1070052"},    {u"txtAddress2", u"赤坂1-2"},    {u"txtTrain(0)", u"銀座線"},
                 {u"txtStation(0)", u"赤坂見附"}, {u"txtBus(0)", u""},             {u"txtWalk(0)", u"0"},
                 {u"txtDistance(0)", u"0"},    {u"txtBus(1)", u""},             {u"txtWalk(1)", u"7"},
                 {u"txtDistance(1)", u""},     {u"txtBusStpTm", u""},           {u"txtBusStpDs", u""},
                 {u"cobKaidate", u""},         {u"txtTouKosuu", u""},           {u"cobTikuY", u"H10"},
                 {u"cobTikuM", u"05"},         {u"txtHokenryo", u"¥12,000"},    {u"txtGakkuKyori(0)", u"-3"},
                 {u"cmbHosho", u"可"},          {u"txtWeb", u"web"},             {u"txtMemo", u"memo"},
                 {u"txtBikou", u"bikou"},      {u"txtWeb2", u"web2"},           {u"txtBukkenName", u"青山ハイツ"}};
    for (const auto& c : cases)
        EXPECT_EQ(text(QString::fromUtf16(c.field)), QString::fromUtf16(c.shown)) << QString::fromUtf16(c.field).toStdString();
    EXPECT_FALSE(w->TouReadFailed);
    EXPECT_EQ(w->ctl<VbTextBox>(u"txtTrain"_qs, 0)->tag(), u"3"_qs);
    EXPECT_EQ(w->ctl<VbTextBox>(u"txtStation"_qs, 0)->tag(), u"5"_qs);
    EXPECT_EQ(w->ctl<VbTextBox>(u"txtTrain"_qs, 1)->tag(), u"1"_qs);  // no line: the empty entry
    EXPECT_EQ(box(u"txtHokenryo"_qs)->tag(), u"¥12,000"_qs);
    EXPECT_TRUE(w->ctl<QToolButton>(u"rbnHpUp"_qs)->isChecked());
    const bool photos[5] = {true, false, false, true, false};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(w->ctl<QToolButton>(u"spHP"_qs, i + 4)->isChecked(), photos[i]) << i;
        EXPECT_EQ(w->PhotoHpFlags[std::size_t(i)], photos[i]);
        EXPECT_EQ(w->PhotoHpFlagsLoaded[std::size_t(i)], photos[i]);
    }

    // a short built date empties both boxes; 総戸数 and 最寄施設距離 above 0 show
    readWith(u"和暦築年月='H1/5', 総戸数=12, 最寄施設距離=-2, 火災保険料=0"_qs);
    EXPECT_EQ(text(u"cobTikuY"_qs), QString());
    EXPECT_EQ(text(u"cobTikuM"_qs), QString());
    EXPECT_EQ(text(u"txtTouKosuu"_qs), u"12"_qs);
    EXPECT_EQ(text(u"txtBusStpDs"_qs), u"-2"_qs);
    EXPECT_EQ(text(u"txtHokenryo"_qs), QString());

    // a guarantee position the list does not have: the read stops and says so
    boxes.clear();
    readWith(u"保証会社利用=9"_qs);
    EXPECT_TRUE(w->TouReadFailed);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].startsWith(u"エラー番号："_qs)) << boxes[0].toStdString();
}

TEST_F(BuildingRecordTest, AMembersPropertyRowFillsOnlyTheSharedFieldsAndTheName) {
    openOn(7);
    db.execute(u"UPDATE 棟マスタ SET メモ='棟メモ', HP公開=True WHERE 棟番号=7"_qs);
    w->TouRead(7);
    db.execute(u"UPDATE T_取扱物件 SET 住所1='大阪市北区', 物件名フリガナ='ブッケン', 沿線='御堂筋線' WHERE 物件番号=501"_qs);
    ldb::Recordset rs = db.openRecordset(u"SELECT * FROM T_取扱物件 WHERE 物件番号=501"_qs);
    EXPECT_FALSE(w->TouDatabaseRead(rs, false));
    rs.close();
    EXPECT_EQ(box(u"txtAddress1"_qs)->text(), u"大阪市北区"_qs);
    EXPECT_EQ(box(u"txtTrain(0)"_qs)->text(), u"御堂筋線"_qs);
    EXPECT_EQ(box(u"txtBukkenName"_qs)->text(), u"物件501"_qs);
    EXPECT_EQ(box(u"txtFuri"_qs)->text(), u"ブッケン"_qs);
    EXPECT_EQ(box(u"txtTouNo"_qs)->text(), u"7"_qs);
    EXPECT_EQ(box(u"txtMemo"_qs)->text(), u"棟メモ"_qs);
    EXPECT_TRUE(w->ctl<QToolButton>(u"rbnHpUp"_qs)->isChecked());
}

TEST_F(BuildingRecordTest, LookupsByNumberCodeNameAndReading) {
    db.execute(u"INSERT INTO 棟マスタ (棟番号, 棟コード, 棟物件名, 棟物件名フリガナ, 種別) VALUES (9, 'B-9', 'O''Hara ハイツ', 'オハラ', 0)"_qs);
    db.execute(u"INSERT INTO 棟マスタ (棟番号, 棟物件名, 種別) VALUES (11, '壊れた棟', 7)"_qs);
    ConfigSetting.TCodeMode = 1;
    openOn(0);
    w->pbOperator_Click(1);  // edit: the key boxes wait for a building

    // by number (leading digits), with the messages for empty and unknown ones
    const struct {
        const char16_t* typed;
        int result;
        const char16_t* box;
    } numbers[] = {{u"", -1, u"棟番号を入力してください！！|棟情報読込み"},
                   {u"99", -1, u"棟番号が違います。|棟情報読込み"},
                   {u"11", -1, u"「種別」データが異常です！！|棟データチェック"},
                   {u"8", 0, nullptr}};
    for (const auto& c : numbers) {
        boxes.clear();
        box(u"txtTouNo"_qs)->setText(QString::fromUtf16(c.typed));
        EXPECT_EQ(w->TouKeyRead(u"txtTouNo"_qs), c.result) << QString::fromUtf16(c.typed).toStdString();
        EXPECT_EQ(boxes, c.box ? QStringList{QString::fromUtf16(c.box)} : QStringList());
    }
    // building 8 is of kind 1: the window follows its kind
    EXPECT_EQ(w->Syubetu, 1);
    EXPECT_EQ(combo(u"cmbSyubetu"_qs)->listIndex(), 1);
    EXPECT_EQ(box(u"txtBukkenName"_qs)->text(), u"赤坂ビル"_qs);
    EXPECT_EQ(w->TouEditMode, 1);

    // by code through Enter, Shift held too (TCodeMode 1, waiting for a building)
    w->pbOperator_Click(0);
    w->pbOperator_Click(1);
    box(u"txtTouCode"_qs)->setText(u"B-9"_qs);
    pressEnter(box(u"txtTouCode"_qs), Qt::ShiftModifier);
    EXPECT_EQ(box(u"txtTouNo"_qs)->text(), u"9"_qs);
    EXPECT_EQ(w->Syubetu, 0);
    // by a name with an apostrophe, and by the reading
    w->pbOperator_Click(0);
    w->pbOperator_Click(1);
    // (the box strips a typed apostrophe; a stored name may still hold one)
    w->EventLock(true);
    box(u"txtBukkenName"_qs)->setText(u"O'Hara ハイツ"_qs);
    w->EventLock(false);
    EXPECT_EQ(w->TouNameRead(u"txtBukkenName"_qs), 0);
    EXPECT_EQ(box(u"txtTouNo"_qs)->text(), u"9"_qs);
    // Enter in the name and reading boxes reads with Shift held too; a failed read
    // empties the box
    for (const char16_t* field : {u"txtBukkenName", u"txtFuri"}) {
        const QString name = QString::fromUtf16(field);
        for (const bool known : {false, true}) {
            SCOPED_TRACE(name.toStdString() + (known ? " known" : " unknown"));
            w->pbOperator_Click(0);
            w->pbOperator_Click(1);
            w->EventLock(true);
            box(name)->setText(known ? (name == u"txtFuri" ? u"オハラ"_qs : u"O'Hara ハイツ"_qs) : u"ない棟"_qs);
            w->EventLock(false);
            boxes.clear();
            pressEnter(box(name), Qt::ShiftModifier);
            if (known) {
                EXPECT_EQ(box(u"txtTouNo"_qs)->text(), u"9"_qs);
            } else {
                EXPECT_TRUE(box(name)->text().isEmpty());
                EXPECT_TRUE(box(u"txtTouNo"_qs)->text().isEmpty());
            }
        }
    }
    w->pbOperator_Click(0);
    w->pbOperator_Click(1);
    box(u"txtFuri"_qs)->setText(u"オハラ"_qs);
    EXPECT_EQ(w->TouNameRead(u"txtFuri"_qs), 0);
    boxes.clear();
    box(u"txtFuri"_qs)->setText(QString());
    EXPECT_EQ(w->TouNameRead(u"txtFuri"_qs), -1);
    EXPECT_TRUE(boxes.isEmpty());
    EXPECT_EQ(rows(u"SELECT COUNT(*) FROM 棟マスタ"_qs), QStringList{u"4"_qs});
}

TEST_F(BuildingRecordTest, AddingAMemberByItsNumber) {
    db.execute(u"INSERT INTO 棟マスタ (棟番号, 棟物件名, 種別) VALUES (2, '別棟', 0)"_qs);
    db.execute(u"INSERT INTO T_取扱物件 (物件番号, 種別, 物件分類, 物件名) VALUES (103, 0, 0, '物件103')"_qs);
    db.execute(u"INSERT INTO T_取扱物件 (物件番号, 種別, 物件分類, 物件名) VALUES (104, 0, 0, '物件104')"_qs);
    db.execute(u"INSERT INTO 棟物件 (棟番号, 物件番号) VALUES (2, 103)"_qs);
    openOn(7);
    const struct {
        const char16_t* typed;
        bool added;
        const char16_t* box;
    } cases[] = {{u"", false, u"物件番号を入力してください！！|物件情報読込み"},
                 {u"999", false, u"物件番号が違います！！|物件追加"},
                 {u"601", false, u"物件の種別が違うため追加出来ません。|物件追加"},
                 {u"103", false, u"この物件は既に【棟番号=2】に含まれているため、追加出来ません。|物件追加"},
                 {u"104", true, nullptr},
                 {u"501", true, nullptr}};
    for (const auto& c : cases) {
        boxes.clear();
        box(u"txtBukkenNo"_qs)->setText(QString::fromUtf16(c.typed));
        EXPECT_EQ(w->MemberAddByNo(), c.added) << QString::fromUtf16(c.typed).toStdString();
        EXPECT_EQ(boxes, c.box ? QStringList{QString::fromUtf16(c.box)} : QStringList());
    }
    // Enter in the box (Shift held or not) adds, selects the member's row and empties the box
    db.execute(u"INSERT INTO T_取扱物件 (物件番号, 種別, 物件分類, 物件名) VALUES (105, 0, 0, '物件105')"_qs);
    box(u"txtBukkenNo"_qs)->setText(u"105"_qs);
    pressEnter(box(u"txtBukkenNo"_qs), Qt::ShiftModifier);
    FlexGrid* g = w->memberGrid();
    EXPECT_EQ(g->TextMatrix(g->Row(), g->ColIndex(u"物件番号"_qs)), u"105"_qs);
    EXPECT_TRUE(box(u"txtBukkenNo"_qs)->text().isEmpty());
    EXPECT_EQ(rows(u"SELECT 物件番号 FROM 棟物件 WHERE 棟番号=7 ORDER BY 物件番号"_qs).size(), 3);  // nothing linked yet
}

// The change test's column list: one item per column of the building table, in the
// table's order, named by the column, its value the empty text.
TEST_F(BuildingRecordTest, TheColumnItemsHoldTheBuildingTablesColumnsInOrder) {
    ldb::Recordset rs = db.openRecordset(u"SELECT * FROM 棟マスタ WHERE 棟番号=0"_qs, ldb::RecordsetKind::Snapshot);
    cGroupItems items;
    fTouMast::FieldNameItemsMake(items, rs);
    ASSERT_EQ(items.Count(), rs.fieldCount());
    ASSERT_GT(items.Count(), 60);
    for (int i = 0; i < rs.fieldCount(); ++i) {
        EXPECT_EQ(items.Item(i + 1)->Name(), rs.field(i).name()) << i;
        EXPECT_EQ(items.Item(i + 1)->Value(), QVariant(QString())) << i;
        EXPECT_TRUE(items.Item(i + 1)->Key().isEmpty()) << i;
    }
    rs.close();
}

TEST_F(BuildingRecordTest, TheChangeTestComparesEveryFieldAndTheMemberList) {
    db.execute(u"UPDATE 棟マスタ SET バス=5, 総戸数=5, 住所1='港区', 沿線表示番号=Null WHERE 棟番号=7"_qs);
    openOn(7);
    EXPECT_EQ(w->CheckModified(1), 0);  // untouched
    const struct {
        const char16_t* field;
        const char16_t* typed;
        int result;
    } cases[] = {{u"txtTouKosuu", u"05", 0},       // 05 is 5
                 {u"txtAddress1", u" 港区 ", 0},   // half-width blanks trimmed
                 {u"txtAddress1", u"港区　", -1},   // a full-width blank stays
                 {u"txtBus(0)", u"", -1},          // emptied with 5 stored
                 {u"txtBus(0)", u"5分", 0},
                 {u"txtBukkenName", u"青山ハイツ2", -1}};
    for (const auto& c : cases) {
        w->TouRead(7);
        box(QString::fromUtf16(c.field))->setText(QString::fromUtf16(c.typed));
        EXPECT_EQ(w->CheckModified(1), c.result) << QString::fromUtf16(c.field).toStdString() << " "
                                                 << QString::fromUtf16(c.typed).toStdString();
    }
    // a member removed in the list, or one added
    w->TouRead(7);
    const QString table = u"["_qs + w->WorkTableName + u"]"_qs;
    db.execute(u"UPDATE "_qs + table + u" SET 削除フラグ=1 WHERE 物件No=501"_qs);
    EXPECT_EQ(w->CheckModified(1), -1);
    db.execute(u"UPDATE "_qs + table + u" SET 削除フラグ=0 WHERE 物件No=501"_qs);
    EXPECT_EQ(w->CheckModified(1), 0);
    db.execute(u"INSERT INTO "_qs + table + u" (物件No) VALUES (777)"_qs);
    EXPECT_EQ(w->CheckModified(1), -1);
    db.execute(u"DELETE FROM "_qs + table + u" WHERE 物件No=777"_qs);

    // with Ctrl held the reason is shown: the column and both values
    SysLib::setCtrlKeyProbe([] { return true; });
    box(u"txtAddress2"_qs)->setText(u"1-2"_qs);
    boxes.clear();
    EXPECT_EQ(w->CheckModified(1), -1);
    SysLib::setCtrlKeyProbe({});
    EXPECT_EQ(boxes, QStringList{u"棟番号=7\r\n項目=住所2\r\n参照値(0)=\r\n変更値(3)=1-2|"_qs});
    // two changed fields: the report names the one the table holds first
    w->TouRead(7);
    box(u"txtBikou"_qs)->setText(u"b"_qs);
    box(u"txtWeb"_qs)->setText(u"w"_qs);
    SysLib::setCtrlKeyProbe([] { return true; });
    boxes.clear();
    EXPECT_EQ(w->CheckModified(1), -1);
    SysLib::setCtrlKeyProbe({});
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].contains(u"項目=Webコメント\r\n"_qs)) << boxes[0].toStdString();
    // a new building: only typed input counts
    w->pbOperator_Click(0);
    answers = {MsgBox::vbYes};
    EXPECT_EQ(w->CheckModified(0), 0);
    box(u"txtAddress1"_qs)->setText(u"横浜市"_qs);
    EXPECT_EQ(w->CheckModified(0), -1);
}

TEST_F(BuildingRecordTest, AMemberOfAnotherKindIsListedAndTakesTheBuildingsKindOnReflection) {
    // building 7 (kind 0) also links 504, whose kind was changed to 1 elsewhere
    db.execute(u"INSERT INTO 棟物件 (棟番号, 物件番号) VALUES (7, 504)"_qs);
    openOn(7);
    EXPECT_EQ(rows(u"SELECT 物件No FROM ["_qs + w->WorkTableName + u"] WHERE 削除フラグ<>1 ORDER BY 物件No"_qs),
              (QStringList{u"501"_qs, u"502"_qs, u"503"_qs, u"504"_qs}));
    EXPECT_EQ(w->CheckModified(1), 0);  // listed as stored: no change
    // a link to a property neither table holds is not listed, and is no change either
    db.execute(u"INSERT INTO 棟物件 (棟番号, 物件番号) VALUES (7, 998)"_qs);
    w->TouRead(7);
    EXPECT_EQ(w->CheckModified(1), 0);
    boxes.clear();
    answers = {MsgBox::vbYes};
    w->MemberCount = 4;
    w->TouSave(true);
    EXPECT_EQ(rows(u"SELECT 種別 FROM T_取扱物件 WHERE 物件番号=504"_qs), QStringList{u"0"_qs});
    EXPECT_EQ(rows(u"SELECT 物件番号 FROM 棟物件 WHERE 棟番号=7 AND 物件番号=504"_qs), QStringList{u"504"_qs});
}

TEST_F(BuildingRecordTest, AChangeTestThatFailsReportsTheErrorAndCountsAsChanged) {
    openOn(7);
    db.execute(u"DROP TABLE ["_qs + w->WorkTableName + u"]"_qs);
    answers = {MsgBox::vbOK, MsgBox::vbNo};
    combo(u"cmbSyubetu"_qs)->setListIndex(1);
    ASSERT_EQ(boxes.size(), 2) << boxes.join(u"\n"_qs).toStdString();
    EXPECT_TRUE(boxes[0].startsWith(u"エラー番号："_qs)) << boxes[0].toStdString();
    EXPECT_TRUE(boxes[0].contains(u"\r\nエラー詳細："_qs)) << boxes[0].toStdString();
    EXPECT_TRUE(boxes[0].endsWith(u"|"_qs)) << boxes[0].toStdString();  // no caption of its own
    EXPECT_TRUE(boxes[1].startsWith(u"物件情報が変更されています。"_qs));
    EXPECT_EQ(combo(u"cmbSyubetu"_qs)->listIndex(), 0);
}

TEST_F(BuildingRecordTest, TickedMembersLeaveTheListUntilTheBuildingIsSaved) {
    openOn(7);
    boxes.clear();
    w->DelBukken();
    EXPECT_EQ(boxes, QStringList{u"一覧から除外する物件を選択してください。|物件除外"_qs});
    const QString table = u"["_qs + w->WorkTableName + u"]"_qs;
    db.execute(u"UPDATE "_qs + table + u" SET 選択フラグ=1 WHERE 物件No=502"_qs);
    answers = {MsgBox::vbNo};
    w->DelBukken();
    EXPECT_EQ(w->memberGrid()->Rows(), 3);
    answers = {MsgBox::vbYes};
    w->DelBukken();
    EXPECT_EQ(w->memberGrid()->Rows(), 2);
    EXPECT_EQ(queryRows(db, u"SELECT 物件No, 選択フラグ, 削除フラグ FROM "_qs + table + u" WHERE 物件No=502"_qs),
              QStringList{u"502|0|1"_qs});
    EXPECT_EQ(rows(u"SELECT COUNT(*) FROM 棟物件 WHERE 物件番号=502"_qs), QStringList{u"1"_qs});
}

TEST_F(BuildingRecordTest, AMembersDataTakenOverAsTheBuildingsAfterTheQuestion) {
    db.execute(u"UPDATE T_取扱物件 SET 住所1='大阪市北区', 物件名フリガナ='ブッケン' WHERE 物件番号=501"_qs);
    openOn(7);
    w->memberGrid()->Select(1, 2);
    // a stored building asks; No leaves every field
    answers = {MsgBox::vbNo};
    boxes.clear();
    w->ssToolBar_ToolClick(u"ID_Reflect"_qs);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].startsWith(u"物件番号【501】のデータを棟のデータとして反映させます。"_qs));
    EXPECT_TRUE(boxes[0].endsWith(u"|棟データ変更確認"_qs));
    EXPECT_TRUE(box(u"txtAddress1"_qs)->text().isEmpty());
    answers = {MsgBox::vbYes};
    w->ssToolBar_ToolClick(u"ID_Reflect"_qs);
    EXPECT_EQ(box(u"txtAddress1"_qs)->text(), u"大阪市北区"_qs);
    EXPECT_EQ(box(u"txtBukkenName"_qs)->text(), u"物件501"_qs);
    EXPECT_EQ(box(u"txtFuri"_qs)->text(), u"ブッケン"_qs);
    EXPECT_EQ(box(u"txtTouNo"_qs)->text(), u"7"_qs);
    EXPECT_FALSE(box(u"txtTouNo"_qs)->isEnabled());
    EXPECT_FALSE(w->ctl<VbTextBox>(u"txtStation"_qs, 0)->isEnabled());
    // nothing is written until the building is saved
    EXPECT_TRUE(rows(u"SELECT 住所1 FROM 棟マスタ WHERE 棟番号=7 AND 住所1='大阪市北区'"_qs).isEmpty());
}
