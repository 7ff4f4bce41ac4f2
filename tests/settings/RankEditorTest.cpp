/*
 * Drives the rank-item editor against a real database and compares three things: what the grid
 * shows, what ランクマスタ holds and which message boxes came up. A test inserts rows under a list
 * number, opens the editor on that list, acts through its methods or its widgets, and reads the
 * results back. Message texts and titles pile up in the base fixture, and scripted answers are
 * used up one by one, so an answer must be in place before the action that asks. Two derived
 * fixtures add records that carry an item's name, and icon files on disk. Changes of order reach
 * the table only when the window closes, so several tests read the table both before and after
 * closing.
 */
#include "SettingsFixture.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QTemporaryDir>
#include <QHeaderView>
#include <QTest>
#include <QToolButton>
#include <QImage>
#include <QPushButton>
#include <QTimer>

#include "core/config/ConfigSetting.h"
#include "core/config/SettingsFile.h"
#include "core/config/SettingsPaths.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbTextBox.h"
#include "settings/fRankMast.h"
#include "support/ClickGestures.h"
#include "support/ForcedFailure.h"
#include "ui/grid/FlexGrid.h"
#include "platform/os/AppEnv.h"
#include "platform/dialogs/FileChooser.h"

namespace {

const QString kOld = QStringLiteral("旧名");
const QString kNew = QStringLiteral("新名");

} // namespace

// The editor is a member, so each test gets a new one. It is built before SetUp opens the database
// and destroyed after TearDown has closed it, so its constructor and destructor run without an
// open database.
class RankEditorTest : public SettingsFixture {
protected:
    // The base SetUp must run first because it opens the database. Emptying ランクマスタ then makes item
    // numbers and row counts depend on the test's own rows alone.
    void SetUp() override {
        SettingsFixture::SetUp();
        exec(QStringLiteral("DELETE FROM ランクマスタ"));
    }
    // Writes straight to the table, so an editor that is already open does not know of the row.
    // Tests use this to play a second user. The table name goes in through arg because a table
    // name cannot be a bound parameter; the values are bound.
    void item(int list, int no, const QString& name, int order, const QString& table = QStringLiteral("ランクマスタ")) {
        exec(QStringLiteral("INSERT INTO %1 (切替フラグ,番号,ランク名称,表示順位) VALUES (?,?,?,?)").arg(table),
             {list, no, name, order});
    }
    // The mode has to be set before Form_Load, which fills the grid for that list. No window is
    // shown, and a second call moves the same editor to another list.
    void open(int list) {
        editor.setMode(list);
        editor.Form_Load();
    }
    void setName(const QString& name) { editor.findChild<VbTextBox*>(QStringLiteral("txtRankName"))->setText(name); }
    // The ribbon press comes before the name because going from edit back to new clears the name
    // box; the other way round the name would be lost.
    void add(const QString& name) {
        editor.ssRibon_Click(0);
        setName(name);
        editor.pbToroku_Click();
    }
    // Picks the row of the item and registers it under the new name.
    void rename(const QString& from, const QString& to) {
        // Searches the name column from row 1, below the header. The ASSERT leaves only this
        // helper when the name is missing; the calling test runs on and fails at its own checks.
        const int row = editor.grid()->FindRow(from, 1, 2, true, true);
        ASSERT_GE(row, 1) << from.toStdString();
        editor.PickRow(row);
        setName(to);
        editor.pbToroku_Click();
    }
    // Reads the grid in its present order, which may not be saved yet. Row 0 is the header. Column
    // 1 holds the number, column 2 the name.
    QStringList shown(int col = 2) const {
        QStringList out;
        for (int r = 1; r < editor.grid()->Rows(); ++r)
            out << editor.grid()->TextMatrix(r, col);
        return out;
    }
    // Reads the saved state as "number:name" in saved display order, for example "2:B". Where this
    // differs from shown(), the editor holds an order it has not written.
    QStringList stored(int list) {
        QStringList out;
        ldb::Recordset rs = db.openRecordset(
            QStringLiteral("SELECT 番号, ランク名称 FROM ランクマスタ WHERE 切替フラグ=%1 ORDER BY 表示順位").arg(list),
            ldb::RecordsetKind::Snapshot);
        for (; !rs.eof(); rs.moveNext())
            out << rs.field(0).text() + u':' + rs.field(1).text();
        rs.close();
        return out;
    }

    fRankMast editor;
};

TEST_F(RankEditorTest, NewItemsAreNumberedAboveEveryNumberInUse) {
    open(9);
    add(QStringLiteral("A"));
    add(QStringLiteral("B"));
    EXPECT_EQ(stored(9), (QStringList{QStringLiteral("1:A"), QStringLiteral("2:B")}));
    EXPECT_EQ(shown(), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));

    // The highest is deleted: its number is not given again in this opening.
    editor.grid()->Select(2, 1);
    // No answer is scripted, so the confirmation gets OK and the row is deleted.
    editor.pbDelete_Click();
    ASSERT_EQ(titles.value(0), QStringLiteral("削除確認"));
    EXPECT_EQ(messages.value(0), QStringLiteral("『 2 : B 』を削除してもよろしいですか？"));
    // Only number 1 is left in the table, so the highest stored number plus one would be 2. C gets
    // 3 because the editor goes on from its own counter.
    add(QStringLiteral("C"));
    EXPECT_EQ(stored(9), (QStringList{QStringLiteral("1:A"), QStringLiteral("3:C")}));

    // Another user adds number 4 while this window still counts 4 as next.
    item(9, 4, QStringLiteral("他"), 9);
    EXPECT_EQ(editor.nextNumber(), 4);
    // The counter offers 4, but the table already has a 4, so D must move on to 5. The number is
    // therefore checked against the table at registration and not taken from the counter alone.
    add(QStringLiteral("D"));
    EXPECT_TRUE(stored(9).contains(QStringLiteral("5:D")));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ランクマスタ WHERE 切替フラグ=9")), 4);

    // A new name equal to an item's name is refused (the database's comparison).
    messages.clear();
    titles.clear();
    // "a" meets the stored "A", so the comparison ignores case. The count stays at 4, which shows
    // that nothing was written.
    add(QStringLiteral("a"));
    ASSERT_EQ(titles, QStringList{QStringLiteral("重複登録")});
    EXPECT_EQ(messages[0], QStringLiteral("既に 『 a 』 は登録されています。"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ランクマスタ WHERE 切替フラグ=9")), 4);
    // The row inserted by the other user is now in the grid too, last because of its display order
    // 9.
    EXPECT_EQ(shown(), (QStringList{QStringLiteral("A"), QStringLiteral("C"), QStringLiteral("D"), QStringLiteral("他")}));
}

TEST_F(RankEditorTest, EmptyListsStartAtOneAndNamesAreRequired) {
    open(9);
    const std::pair<const char16_t*, int> widths[] = {{u"番号", 585}, {u"名称", 1500}, {u"アイコン", 750}, {u"表示順位", 900}};
    for (const auto& [key, width] : widths)
        EXPECT_EQ(editor.grid()->ColWidth(editor.grid()->ColIndex(QString::fromUtf16(key))), width);
    // An empty name is refused with a message and uses up no number: the next item is still number
    // 1.
    add(QString());
    EXPECT_EQ(titles, QStringList{QStringLiteral("登録失敗")});
    EXPECT_EQ(messages, QStringList{QStringLiteral("名称が入力されていません。")});
    add(QStringLiteral("A"));
    editor.grid()->Select(1, 1);
    editor.pbDelete_Click();
    // Deleting the only item starts the numbering over, so B gets 1. Compare the test above, where
    // an item remained and the deleted number was skipped.
    add(QStringLiteral("B"));
    EXPECT_EQ(stored(9), QStringList{QStringLiteral("1:B")});
}

// The ribbon already down does nothing when pressed again: the name being typed stays;
// going to edit and back to new clears it.
TEST_F(RankEditorTest, PressingNewAgainKeepsTheNameBeingTyped) {
    item(9, 1, QStringLiteral("A"), 1);
    open(9);
    auto* fresh = editor.findChild<QPushButton*>(QStringLiteral("ssRibon(0)"));
    auto* edit = editor.findChild<QPushButton*>(QStringLiteral("ssRibon(1)"));
    // the window starts in new-item mode with its ribbon down
    EXPECT_TRUE(fresh->isChecked());
    EXPECT_FALSE(edit->isChecked());
    QTest::mouseClick(fresh, Qt::LeftButton);
    EXPECT_TRUE(fresh->isChecked()) << "the ribbon down stays down";
    setName(QStringLiteral("新しい項目"));
    QTest::mouseClick(fresh, Qt::LeftButton);
    EXPECT_EQ(editor.findChild<VbTextBox*>(QStringLiteral("txtRankName"))->text(), QStringLiteral("新しい項目"));
    editor.PickRow(1);
    EXPECT_TRUE(edit->isChecked()) << "a picked row puts the editor in edit mode";
    EXPECT_FALSE(fresh->isChecked());
    // Edit is already down after the pick, so this press must leave the picked name in the box.
    // Only a real change of mode clears it, as the next click shows.
    QTest::mouseClick(edit, Qt::LeftButton);
    EXPECT_EQ(editor.findChild<VbTextBox*>(QStringLiteral("txtRankName"))->text(), QStringLiteral("A"));
    QTest::mouseClick(fresh, Qt::LeftButton);
    EXPECT_TRUE(fresh->isChecked());
    EXPECT_FALSE(edit->isChecked());
    EXPECT_EQ(editor.findChild<VbTextBox*>(QStringLiteral("txtRankName"))->text(), QString());
}

TEST_F(RankEditorTest, HeaderSortingOnlyWithSortAndTheOrderIsKeptOnClose) {
    item(13, 1, QStringLiteral("b"), 1);
    item(13, 2, QStringLiteral("c"), 2);
    item(13, 3, QStringLiteral("a"), 3);
    editor.setSort(false);
    open(13);
    // Row 0 stands for a header click and row 1 for a click on an item. With sorting off neither
    // may reorder the rows or mark the order as changed.
    editor.VsRank_Click(0, 2);
    editor.VsRank_Click(1, 2);
    EXPECT_EQ(shown(), (QStringList{QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("a")}));
    EXPECT_FALSE(editor.orderChanged());

    editor.setSort(true);
    editor.VsRank_Click(0, 2);  // ascending first
    EXPECT_EQ(shown(), (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));
    // The second header click sorts descending although it is on another column, so the direction
    // does not start again with each column.
    editor.VsRank_Click(0, 1);  // then descending, by number
    EXPECT_EQ(shown(1), (QStringList{QStringLiteral("3"), QStringLiteral("2"), QStringLiteral("1")}));
    EXPECT_TRUE(editor.orderChanged());
    // Closing writes the grid's order to the table. The numbers stay with their items: 3:a, 2:c,
    // 1:b is the descending order by number just shown.
    editor.reject();
    EXPECT_EQ(stored(13), (QStringList{QStringLiteral("3:a"), QStringLiteral("2:c"), QStringLiteral("1:b")}));
    editor.setSort(false);
}

TEST_F(RankEditorTest, MovesStayInTheGridUntilTheWindowCloses) {
    item(16, 1, QStringLiteral("有"), 1);
    item(16, 2, QStringLiteral("無"), 2);
    open(16);
    editor.grid()->Select(1, 1);
    // A positive step moves up. Row 1 has nowhere to go, so a message appears and the order stays.
    editor.MoveItem(1);
    EXPECT_EQ(messages, QStringList{QStringLiteral("最上位です。")});
    // A negative step moves down. The selection goes with the item from row 1 to row 2, so a
    // repeated press would move the same item on.
    editor.MoveItem(-1);
    EXPECT_EQ(shown(), (QStringList{QStringLiteral("無"), QStringLiteral("有")}));
    EXPECT_EQ(editor.grid()->Row(), 2);
    // The table still has the old order here. Only the reject below saves the new one.
    EXPECT_EQ(stored(16), (QStringList{QStringLiteral("1:有"), QStringLiteral("2:無")}));
    editor.reject();
    EXPECT_EQ(stored(16), (QStringList{QStringLiteral("2:無"), QStringLiteral("1:有")}));
}

// Plants the old name in lists 6, 17 and 22 and in property, building and customer-wish records of
// kinds 0 and 1. All change stamps start empty, so a record touched by a rename shows both a new
// name and a filled stamp.
class RenameTest : public RankEditorTest {
protected:
    void SetUp() override {
        RankEditorTest::SetUp();
        item(6, 1, kOld, 1);
        item(6, 2, QStringLiteral("他"), 2);
        item(17, 1, kOld, 1);
        item(22, 1, kOld, 1);
        // The number runs on across both tables: the first gets 1 and 2, the second 3 and 4.
        int no = 1;
        for (const char16_t* t : {u"T_取扱物件", u"T_不要物件"})
            for (int kind : {0, 1})
                exec(QStringLiteral("INSERT INTO %1 (物件番号,種別,タイプ,編集日) VALUES (?,?,?,'')").arg(QString::fromUtf16(t)),
                     {no++, kind, kOld});
        for (int kind : {0, 1})
            exec(QStringLiteral("INSERT INTO 棟マスタ (棟番号,種別,タイプ,更新日時) VALUES (?,?,?,'')"), {kind + 1, kind, kOld});
        // The empty suffix is the base data set. Each set gets customer 1 with a wish of kind 0
        // and customer 2 with a wish of kind 1.
        for (const QString set : {QString(), QStringLiteral("1"), QStringLiteral("2")})
            for (int kind : {0, 1}) {
                // The stamp lives in the customer row and the name in the wish row, so a correct
                // rename has to update both tables.
                exec(QStringLiteral("INSERT INTO 顧客マスタ%1 (顧客番号,編集日) VALUES (?,'')").arg(set), {kind + 1});
                exec(QStringLiteral("INSERT INTO 顧客希望管理%1 (顧客番号,希望番号,物件種別,タイプ) VALUES (?,1,?,?)").arg(set),
                     {kind + 1, kind, kOld});
            }
    }
    // "name@stamp" of every row, by kind.
    QStringList records(const QString& table, const QString& stamp, const QString& kind = QStringLiteral("種別")) {
        QStringList out;
        // Sorting by kind fixes the positions: the first entry is kind 0, the second kind 1. The
        // table and column names are put in by arg, as they cannot be bound.
        ldb::Recordset rs = db.openRecordset(
            QStringLiteral("SELECT タイプ, %1 FROM %2 ORDER BY %3").arg(stamp, table, kind), ldb::RecordsetKind::Snapshot);
        for (; !rs.eof(); rs.moveNext())
            out << rs.field(0).text() + u'@' + rs.field(1).text();
        rs.close();
        return out;
    }
    // Pairs the name in each wish with the stamp of the customer it belongs to. A rename that
    // changed the wish but forgot the customer would give the new name with nothing after the @.
    QStringList wishes(const QString& set) {
        QStringList out;
        ldb::Recordset rs = db.openRecordset(
            QStringLiteral("SELECT W.タイプ, C.編集日 FROM 顧客希望管理%1 AS W INNER JOIN 顧客マスタ%1 AS C ON W.顧客番号=C.顧客番号 "
                           "ORDER BY W.物件種別").arg(set),
            ldb::RecordsetKind::Snapshot);
        for (; !rs.eof(); rs.moveNext())
            out << rs.field(0).text() + u'@' + rs.field(1).text();
        rs.close();
        return out;
    }
    // Must equal the fixed clock set in the base SetUp, in the format the program stores. Change
    // both together. It is also declared before `renamed`, which is built from it, since members
    // are initialised in declaration order.
    const QString now = QStringLiteral("2026/12/01 10:20:30");
    const QString renamed = kNew + u'@' + now;
    // An untouched record: the old name and an empty stamp, so nothing follows the @.
    const QString kept = kOld + u'@';
};

TEST_F(RenameTest, OkCarriesTheNewNameIntoTheRecordsOfTheListsKind) {
    // The checks below cover the base set and sets 1 and 2, which rests on the store reporting two
    // numbered sets.
    ASSERT_EQ(store.DataSetCount(), 2);
    open(6);
    answers = {MsgBox::vbOK};
    rename(kOld, kNew);
    ASSERT_EQ(titles, QStringList{QStringLiteral("変更内容反映確認")});
    EXPECT_EQ(messages[0], QStringLiteral("選択した項目名称が変更されました。\n\n既に登録されてあるデータに対して変更内容を反映させますか？"));
    EXPECT_EQ(stored(6), (QStringList{QStringLiteral("1:") + kNew, QStringLiteral("2:他")}));
    // List 6 belongs to kind 0, so the first entry is renamed and stamped while the kind 1 record
    // keeps its name and its empty stamp.
    EXPECT_EQ(records(QStringLiteral("T_取扱物件"), QStringLiteral("編集日")), (QStringList{renamed, kept}));
    EXPECT_EQ(records(QStringLiteral("T_不要物件"), QStringLiteral("編集日")), (QStringList{renamed, kept}));
    EXPECT_EQ(records(QStringLiteral("棟マスタ"), QStringLiteral("更新日時")), (QStringList{renamed, kept}));
    for (const QString set : {QString(), QStringLiteral("1"), QStringLiteral("2")})
        EXPECT_EQ(wishes(set), (QStringList{renamed, kept})) << set.toStdString();
    // The same name in the other kinds' lists stays.
    EXPECT_EQ(stored(17), QStringList{QStringLiteral("1:") + kOld});
    EXPECT_EQ(stored(22), QStringList{QStringLiteral("1:") + kOld});
}

TEST_F(RenameTest, CancelRenamesTheItemOnlyButEvaluationItemsFollow) {
    open(6);
    // Cancel answers only the question about existing records. The item itself is renamed all the
    // same.
    answers = {MsgBox::vbCancel};
    rename(kOld, kNew);
    EXPECT_EQ(stored(6).first(), QStringLiteral("1:") + kNew);
    EXPECT_EQ(records(QStringLiteral("T_取扱物件"), QStringLiteral("編集日")), (QStringList{kept, kept}));
    EXPECT_EQ(wishes(QString()), (QStringList{kept, kept}));

    item(13, 1, QStringLiteral("東小"), 1);
    exec(QStringLiteral("INSERT INTO 評価条件マスタ (評価タイプ,物件種別,評価カテゴリ,評価名称) VALUES (1,-1,5,'東小')"));
    open(13);
    // The first Cancel was taken from the list when it was used, so the second rename needs its
    // own. Without it the box would answer OK and the check below would prove nothing about
    // Cancel.
    answers = {MsgBox::vbCancel};
    rename(QStringLiteral("東小"), QStringLiteral("西小"));
    // The evaluation condition follows the item's name even after Cancel, unlike the property and
    // wish records above.
    EXPECT_EQ(value(QStringLiteral("SELECT 評価名称 FROM 評価条件マスタ WHERE 評価カテゴリ=5")).toString(), QStringLiteral("西小"));
    EXPECT_EQ(stored(13), QStringList{QStringLiteral("1:西小")});
}

TEST_F(RenameTest, AFailureInALaterStatementLeavesTheDatabaseAsItWas) {
    // Makes updates of the wish table of set 2 fail, so the rename breaks off after the user has
    // agreed to it.
    failWritesWhen(db, QStringLiteral("顧客希望管理2"), "UPDATE", QStringLiteral("1"));
    open(6);
    answers = {MsgBox::vbOK};
    rename(kOld, kNew);
    ASSERT_EQ(titles, (QStringList{QStringLiteral("変更内容反映確認"), QStringLiteral("登録失敗")}));
    EXPECT_TRUE(messages[1].startsWith(QStringLiteral("ErrNumber："))) << messages[1].toStdString();
    // The item's own name must be the old one again as well. The item and all the records that
    // carry its name have to change together or not at all.
    EXPECT_EQ(stored(6).first(), QStringLiteral("1:") + kOld);
    EXPECT_EQ(records(QStringLiteral("T_取扱物件"), QStringLiteral("編集日")), (QStringList{kept, kept}));
    EXPECT_EQ(records(QStringLiteral("棟マスタ"), QStringLiteral("更新日時")), (QStringList{kept, kept}));
    EXPECT_EQ(wishes(QString()), (QStringList{kept, kept}));
    EXPECT_EQ(wishes(QStringLiteral("1")), (QStringList{kept, kept}));
}

TEST_F(RankEditorTest, RenameReachesTheColumnOfEachList) {
    // One list of each kind of record: costs, customers of the selected set, free fields.
    exec(QStringLiteral("INSERT INTO T_取扱物件 (物件番号,種別,編集日) VALUES (7,0,'')"));
    exec(QStringLiteral("INSERT INTO T_取扱物件諸費用 (物件番号,表示順,諸費用名) VALUES (7,0,'鍵交換')"));
    exec(QStringLiteral("INSERT INTO 顧客マスタ (顧客番号,理由,編集日) VALUES (1,'転勤','')"));
    exec(QStringLiteral("INSERT INTO T_不要物件 (物件番号,種別,フリー1,編集日) VALUES (8,2,'玄関','')"));
    // Called directly, without an editor or a question. The list number picks the table and
    // column: 11 reaches the cost names, 5 the customers' reason, 32 the first free field. The
    // empty second argument means the base data set.
    fRankMast::PropagateRename(db, 11, QString(), QStringLiteral("鍵交換"), QStringLiteral("鍵"));
    fRankMast::PropagateRename(db, 5, QString(), QStringLiteral("転勤"), QStringLiteral("転職"));
    fRankMast::PropagateRename(db, 32, QString(), QStringLiteral("玄関"), QStringLiteral("管理室"));
    EXPECT_EQ(value(QStringLiteral("SELECT 諸費用名 FROM T_取扱物件諸費用")).toString(), QStringLiteral("鍵"));
    // The renamed text is in the cost row, but the stamp goes to the property that owns it, found
    // through 物件番号 7.
    EXPECT_EQ(value(QStringLiteral("SELECT 編集日 FROM T_取扱物件 WHERE 物件番号=7")).toString(), QStringLiteral("2026/12/01 10:20:30"));
    EXPECT_EQ(value(QStringLiteral("SELECT 理由 FROM 顧客マスタ")).toString(), QStringLiteral("転職"));
    EXPECT_EQ(value(QStringLiteral("SELECT フリー1 FROM T_不要物件")).toString(), QStringLiteral("管理室"));
}

// List 10 with three items and their icon files. The icon of item n is point(n+1), because
// point1.gif is the template: item 2 has point3, item 3 has point4. Only item 2's icon exists at
// the start.
class IconTest : public RankEditorTest {
protected:
    void SetUp() override {
        RankEditorTest::SetUp();
        QDir().mkpath(fRankMast::IconFolder());
        // QFile::copy does not overwrite, so this also requires that no template is there yet. A
        // fatal failure in SetUp keeps the test body from running.
        ASSERT_TRUE(QFile::copy(AppEnv::sharePath(QStringLiteral("Html/option/point1.gif")), icon(QStringLiteral("point1.gif"))));
        for (int no : {1, 2, 3})
            item(10, no, QStringLiteral("分類") + QString::number(no), no);
        QFile gif(icon(QStringLiteral("point3.gif")));  // item 2's icon exists
        ASSERT_TRUE(QFile::copy(icon(QStringLiteral("point1.gif")), gif.fileName()));
        ASSERT_TRUE(gif.open(QIODevice::ReadWrite));
        // The file has the same content as the template, so only its old time can tell a kept icon
        // from a newly made one. Setting the time needs the file to be open.
        ASSERT_TRUE(gif.setFileTime(QDateTime(QDate(2020, 1, 1), QTime(0, 0)), QFileDevice::FileModificationTime));
        gif.close();
    }
    // The name is appended as it stands, so the folder string must end with a separator.
    QString icon(const QString& name) const { return fRankMast::IconFolder() + name; }
    QStringList icons() const {
        return QDir(fRankMast::IconFolder()).entryList(QDir::Files, QDir::Name);
    }
    // Writes a real image named x.<suffix> and returns its path. The suffix keeps its upper or
    // lower case in the file name, while the image format is chosen without regard to case. Any
    // suffix other than png is saved as JPG.
    QString picture(const QString& suffix) {
        const QString path = QDir(folder.path(QStringLiteral("Temp"))).filePath(QStringLiteral("x.") + suffix);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QImage image(32, 32, QImage::Format_RGB32);
        image.fill(Qt::blue);
        EXPECT_TRUE(image.save(path, suffix.toLower() == u"png" ? "PNG" : "JPG"));
        return path;
    }
};

TEST_F(IconTest, OpeningMakesMissingIconsFromTheTemplate) {
    open(10);
    // Items 1 and 3 had no icon, so point2.gif and point4.gif are new.
    EXPECT_EQ(icons(), (QStringList{QStringLiteral("point1.gif"), QStringLiteral("point2.gif"), QStringLiteral("point3.gif"),
                                    QStringLiteral("point4.gif")}));
    EXPECT_EQ(QFileInfo(icon(QStringLiteral("point3.gif"))).lastModified().date().year(), 2020);  // kept
    EXPECT_FALSE(editor.grid()->CellPicture(1, 3).isNull());
    EXPECT_EQ(editor.grid()->CellPictureAlignment(1, 3), 4);
    EXPECT_FALSE(editor.grid()->ColHidden(3));
    EXPECT_TRUE(messages.isEmpty()) << messages.value(0).toStdString();
}

TEST_F(IconTest, AChosenPictureReplacesTheItemsIconAndOthersAreRefused) {
    open(10);
    QString offered;
    // The handler stands in for the file dialog and notes what the editor asked for. It refers to
    // locals of this test, so it must not be called after the test body ends; TearDown removes it.
    FileChooser::setHandler([&](const FileChooser::OpenRequest& r) {
        offered = r.title + u'|' + r.folder;
        return picture(QStringLiteral("PNG"));
    });
    // Row 1 is item 1, whose icon is point2. The chosen PNG takes the place of point2.gif, so an
    // item never ends up with two icon files.
    editor.ChooseIcon(1);
    EXPECT_EQ(offered, QStringLiteral("アイコン選択|") + folder.path(QStringLiteral("Temp")));
    // stored under the extension as the chosen name writes it, shown centred
    EXPECT_EQ(icons(), (QStringList{QStringLiteral("point1.gif"), QStringLiteral("point2.PNG"), QStringLiteral("point3.gif"),
                                    QStringLiteral("point4.gif")}));
    EXPECT_EQ(editor.grid()->CellPictureAlignment(1, 3), 4);
    EXPECT_TRUE(editor.isEnabled());

    FileChooser::setHandler([&](const FileChooser::OpenRequest&) { return picture(QStringLiteral("jpg")); });
    // A jpg is refused with a message. The present icon must survive, so it may not be removed
    // before the choice has been accepted.
    editor.ChooseIcon(2);
    EXPECT_EQ(titles, QStringList{QStringLiteral("アイコン選択")});
    EXPECT_TRUE(QFile::exists(icon(QStringLiteral("point3.gif"))));
    EXPECT_FALSE(QFile::exists(icon(QStringLiteral("point3.jpg"))));

    FileChooser::setHandler([&](const FileChooser::OpenRequest&) { return QString(); });  // cancelled
    editor.ChooseIcon(2);
    // An empty path means the user cancelled: no second message, and the editor can still be used.
    EXPECT_EQ(titles.size(), 1);
    EXPECT_TRUE(editor.isEnabled());
}

// A delete cut off after its commit (old versions) left item 4's icon: a new item that
// takes number 4 gets the template icon, not the old one.
TEST_F(IconTest, ANewItemTakingANumberAgainDoesNotGetTheOldIcon) {
    {
        QFile old(icon(QStringLiteral("point5.png")));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old icon");
    }
    open(10);
    // Items 1 to 3 exist, so the new one is number 4 and its icon name is point5, the name of the
    // leftover file.
    add(QStringLiteral("分類4"));
    ASSERT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM ランクマスタ WHERE 切替フラグ=10 AND 番号=4")).toInt(), 1);
    EXPECT_FALSE(QFile::exists(icon(QStringLiteral("point5.png"))));
    QFile made(icon(QStringLiteral("point5.gif"))), templ(icon(QStringLiteral("point1.gif")));
    ASSERT_TRUE(made.open(QIODevice::ReadOnly));
    ASSERT_TRUE(templ.open(QIODevice::ReadOnly));
    // Compares the bytes, since a file of the right name could still hold the old picture.
    EXPECT_EQ(made.readAll(), templ.readAll());
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM ファイル作業")).toInt(), 0);
}

TEST_F(IconTest, DeletingAnItemRemovesItsIconAndFreesItsMapPoints) {
    // Two points with property 0 and category 3, one with property 5 and category 3, and one with
    // property 0 and category 2. Deleting item 3 sets just the first two to category 0; a point
    // tied to a property keeps its category, and so does a point of another category.
    for (const auto& [property, category] : {std::pair{0, 3}, std::pair{0, 3}, std::pair{5, 3}, std::pair{0, 2}})
        exec(QStringLiteral("INSERT INTO 緯度経度マスタ (物件ID,分類ID) VALUES (?,?)"), {property, category});
    open(10);
    // Different case and another extension: the delete must find the icon by its number, not by
    // one exact file name.
    ASSERT_TRUE(QFile::rename(icon(QStringLiteral("point4.gif")), icon(QStringLiteral("Point4.PNG"))));
    editor.grid()->Select(3, 1);
    editor.pbDelete_Click();
    EXPECT_EQ(icons(), (QStringList{QStringLiteral("point1.gif"), QStringLiteral("point2.gif"), QStringLiteral("point3.gif")}));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM 緯度経度マスタ WHERE 分類ID=0")), 2);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM 緯度経度マスタ WHERE 分類ID=3 AND 物件ID=5")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM 緯度経度マスタ WHERE 分類ID=2")), 1);
    EXPECT_EQ(stored(10), (QStringList{QStringLiteral("1:分類1"), QStringLiteral("2:分類2")}));
}

TEST_F(RankEditorTest, AFreeFieldsDisplayNameChangesWithItsSettings) {
    editor.setCompFields(QStringLiteral("沿線,鍵所在,駅名,鍵所在の備考"));
    open(32);
    EXPECT_FALSE(editor.findChild<QPushButton*>(QStringLiteral("ssFreeEdit"))->isHidden());
    // The user types a name in the name dialog and confirms it.
    auto answer = [](const QString& text, bool thenCancel) {
        // The dialog runs its own event loop inside ssFreeEdit_Click, so the typing has to be
        // queued beforehand and runs once that loop starts. The values are captured by copy
        // because answer() has returned by then.
        QTimer::singleShot(0, [text, thenCancel] {
            QWidget* d = QApplication::activeModalWidget();
            ASSERT_NE(d, nullptr);
            ASSERT_EQ(d->objectName(), QStringLiteral("dItemsEdit"));
            d->findChild<VbTextBox*>(QStringLiteral("txtName"))->setText(text);
            d->findChild<QPushButton*>(QStringLiteral("pbOk"))->click();
            // A refused name leaves the dialog open. Without this reject, ssFreeEdit_Click would
            // not return and the test would hang.
            if (thenCancel && d->isVisible())
                static_cast<QDialog*>(d)->reject();  // the close box
        });
    };
    answer(QStringLiteral("駅名"), true);  // a caption of the list is refused
    editor.ssFreeEdit_Click();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("同じ名称が既に存在します")));
    // The default "-" comes back only if the key is missing, which shows that the refused name was
    // not written.
    EXPECT_EQ(SettingsFile(SettingsPaths::sysDatFile(QString()))
                  .readText(QStringLiteral("RankName"), QStringLiteral("BukkenFree1Name"), QStringLiteral("-")),
              QStringLiteral("-"));
    EXPECT_EQ(editor.windowTitle(), editor.Title());

    answer(QStringLiteral("鍵の場所"), false);
    editor.ssFreeEdit_Click();
    const SettingsFile dat(SettingsPaths::sysDatFile(QString()));
    EXPECT_EQ(dat.readText(QStringLiteral("RankName"), QStringLiteral("BukkenFree1Name")), QStringLiteral("鍵の場所"));
    EXPECT_EQ(editor.windowTitle(), QStringLiteral("鍵の場所設定"));
    EXPECT_EQ(ConfigSetting.BukkenFree1Name, QStringLiteral("鍵の場所"));
    // The old name is replaced inside longer captions too: 鍵所在の備考 becomes 鍵の場所の備考, while 沿線 and 駅名
    // stay.
    EXPECT_EQ(editor.CompFields(), QStringLiteral("沿線,鍵の場所,駅名,鍵の場所の備考"));
    editor.setCompFields(QString());
    // ConfigSetting is global and outlives this test, so the name it started with is put back for
    // later tests.
    ConfigSetting.BukkenFree1Name = QStringLiteral("鍵所在");
}

TEST_F(RankEditorTest, TheWindowWorksFromItsControlsAndRefillsTheCallersCombo) {
    item(13, 1, QStringLiteral("東小"), 1);
    item(13, 2, QStringLiteral("北小"), 2);
    VbComboBox combo(QStringLiteral("cmb小学校区"), nullptr);
    fRankMast& shared = fRankMast::shared();
    shared.setMode(13);
    shared.setTitle(QStringLiteral("小学校区設定"));
    shared.setSort(true);
    QStringList afterHeaderClick;
    // SubLoad blocks until the window closes, so the whole session is queued first and runs inside
    // the modal loop. It has to end with close(), or SubLoad would not return.
    QTimer::singleShot(0, [&] {
        auto* w = qobject_cast<fRankMast*>(QApplication::activeModalWidget());
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->windowTitle(), QStringLiteral("小学校区設定"));
        EXPECT_TRUE(w->findChild<QPushButton*>(QStringLiteral("ssFreeEdit"))->isHidden());
        EXPECT_TRUE(w->grid()->ColHidden(3));
        auto* name = w->findChild<VbTextBox*>(QStringLiteral("txtRankName"));
        EXPECT_TRUE(name->isEnabled());
        EXPECT_FALSE(w->findChild<VbTextBox*>(QStringLiteral("txtNo"))->isEnabled());
        name->setText(QStringLiteral("南小"));
        // Real key events are needed here, as setText would not go through the key handling. If
        // the keys got in, the item would be stored as 南小|' and the checks at the end would fail.
        QTest::keyClicks(name, QStringLiteral("|'"));  // | and ' cannot be typed
        w->findChild<QPushButton*>(QStringLiteral("pbToroku"))->click();
        // A click on the 名称 header sorts by name.
        FlexGrid* g = w->grid();
        QHeaderView* header = g->horizontalHeader();
        // Header section 1 is grid column 2, the name, because the grid counts its fixed first
        // column and the header does not. The 5 pixels put the click inside the section.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier,
                          QPoint(header->sectionViewportPosition(1) + 5, header->height() / 2));
        for (int r = 1; r < g->Rows(); ++r)
            afterHeaderClick << g->TextMatrix(r, 2);
        w->close();
    });
    shared.SubLoad(&combo);
    shared.setSort(false);
    EXPECT_EQ(stored(13), (QStringList{QStringLiteral("2:北小"), QStringLiteral("3:南小"), QStringLiteral("1:東小")}));
    EXPECT_EQ(afterHeaderClick, (QStringList{QStringLiteral("北小"), QStringLiteral("南小"), QStringLiteral("東小")}));
    QStringList items;
    for (int i = 0; i < combo.count(); ++i)
        items << combo.itemText(i);
    // The combo is refilled after closing, in the order just saved and with an empty entry first.
    EXPECT_EQ(items, (QStringList{QString(), QStringLiteral("北小"), QStringLiteral("南小"), QStringLiteral("東小")}));
    EXPECT_TRUE(messages.isEmpty()) << messages.value(0).toStdString();
}

TEST_F(IconTest, TheIconCellsButtonChoosesTheIconOfItsRow) {
    open(10);
    editor.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&editor));
    const QList<QToolButton*> buttons = editor.grid()->findChildren<QToolButton*>(QStringLiteral("cmdIcon"));
    ASSERT_EQ(buttons.size(), 3);
    FileChooser::setHandler([&](const FileChooser::OpenRequest&) { return picture(QStringLiteral("png")); });
    // The button of the second row, whichever was made first.
    QToolButton* second = nullptr;
    // The order of child widgets need not follow the rows, so the button is found by its place:
    // its parent is the cell's widget, whose position is in the coordinates indexAt expects. Model
    // row 1 is grid row 2, since the model does not count the header, so the icon is point3.
    for (QToolButton* b : buttons)
        if (editor.grid()->indexAt(b->parentWidget()->pos()).row() == 1)
            second = b;
    ASSERT_NE(second, nullptr);
    second->click();
    EXPECT_TRUE(QFile::exists(icon(QStringLiteral("point3.png"))));
    EXPECT_FALSE(QFile::exists(icon(QStringLiteral("point3.gif"))));
    editor.reject();
}

// Tab walks the editor's order only: the icon cells' buttons, made after the order, are
// no stops of their own.
TEST_F(IconTest, TabPassesOverTheIconCellsButtons) {
    open(10);
    editor.show();
    editor.activateWindow();
    // Keyboard focus works only in an active window; without this wait the focus checks could run
    // too early.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&editor));
    ASSERT_FALSE(editor.grid()->findChildren<QToolButton*>(QStringLiteral("cmdIcon")).isEmpty());
    QWidget* down = editor.findChild<QWidget*>(QStringLiteral("pbDown"));
    QWidget* name = editor.findChild<QWidget*>(QStringLiteral("txtRankName"));
    ASSERT_NE(down, nullptr);
    ASSERT_NE(name, nullptr);
    down->setFocus(Qt::TabFocusReason);
    QTest::keyClick(down, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), name);
    QTest::keyClick(name, Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), down);
    // the whole order, both ways
    const QStringList order{QStringLiteral("txtRankName"), QStringLiteral("VsRank"), QStringLiteral("pbUp"),
                            QStringLiteral("pbDown"), QStringLiteral("txtRankName")};
    name->setFocus(Qt::TabFocusReason);
    for (int i = 1; i < order.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        EXPECT_EQ(QApplication::focusWidget()->objectName(), order[i]) << "Tab " << i;
    }
    // Focus now stands on the last entry, which is the first widget again, so walking back starts
    // one before it: pbDown, pbUp, VsRank, txtRankName.
    for (int i = order.size() - 2; i >= 0; --i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        EXPECT_EQ(QApplication::focusWidget()->objectName(), order[i]) << "Shift+Tab to " << i;
    }
    // a press on a cell's button is a press in the grid
    auto* button = editor.grid()->findChildren<QToolButton*>(QStringLiteral("cmdIcon")).first();
    // The click below opens the chooser, so the handler answers as if cancelled and no icon
    // changes.
    FileChooser::setHandler([](const FileChooser::OpenRequest&) { return QString(); });
    QTest::mouseClick(button, Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("VsRank"));
    editor.reject();
}

// A double click of the left button on an item row picks it into the boxes; the right and
// the middle button's double click picks nothing.
TEST_F(RankEditorTest, OnlyALeftDoubleClickOnARowPicksTheItem) {
    item(9, 1, QStringLiteral("和室"), 1);
    item(9, 2, QStringLiteral("洋室"), 2);
    open(9);
    editor.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&editor));
    FlexGrid* g = editor.grid();
    auto* no = editor.findChild<VbTextBox*>(QStringLiteral("txtNo"));
    auto* name = editor.findChild<VbTextBox*>(QStringLiteral("txtRankName"));
    // Model indexes start at 0 below the header, so (1,1) is grid row 2, column 2: the name cell
    // of 洋室.
    const QPoint row2 = g->visualRect(g->model()->index(1, 1)).center();
    for (const Qt::MouseButton button : {Qt::RightButton, Qt::MiddleButton, Qt::LeftButton}) {
        SCOPED_TRACE(int(button));
        // Empties both boxes before each round, so text left from an earlier pick cannot pass for
        // a new one.
        editor.ssRibon_Click(0);
        doubleClick(g->viewport(), button, row2);
        QApplication::processEvents();
        const bool picks = button == Qt::LeftButton;
        EXPECT_EQ(no->text(), picks ? QStringLiteral("2") : QString());
        EXPECT_EQ(name->text(), picks ? QStringLiteral("洋室") : QString());
    }
    editor.reject();
}

TEST_F(IconTest, TheProgramFolderIsCurrentAgainAfterTheIconDialog) {
    open(10);
    editor.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&editor));
    const QString started = QDir::currentPath();
    QTemporaryDir elsewhere;
    FileChooser::setHandler([&](const FileChooser::OpenRequest&) {
        QDir::setCurrent(elsewhere.path());  // as the dialog may leave it
        return picture(QStringLiteral("png"));
    });
    const QList<QToolButton*> buttons = editor.grid()->findChildren<QToolButton*>(QStringLiteral("cmdIcon"));
    ASSERT_FALSE(buttons.isEmpty());
    buttons.first()->click();
    // canonicalPath resolves links on both sides, so two spellings of the same folder compare
    // equal.
    EXPECT_EQ(QDir::current().canonicalPath(), QDir(AppEnv::nativePath(AppFolder())).canonicalPath());
    // The current folder belongs to the whole process, so it is put back for the tests that
    // follow.
    QDir::setCurrent(started);
    editor.reject();
}

TEST_F(RankEditorTest, EditModePicksByNumberAndAGoneItemIsReported) {
    item(12, 1, QStringLiteral("空室"), 1);
    item(12, 2, QStringLiteral("居住中"), 2);
    open(12);
    auto* no = editor.findChild<VbTextBox*>(QStringLiteral("txtNo"));
    auto* name = editor.findChild<VbTextBox*>(QStringLiteral("txtRankName"));
    // Edit mode turns the boxes round: the number can be typed, and the name stays locked until an
    // item has been read.
    editor.ssRibon_Click(1);
    EXPECT_TRUE(no->isEnabled());
    EXPECT_FALSE(name->isEnabled());
    // With no number typed, Enter brings up a message. An unknown number such as 7 is passed over
    // without one.
    editor.txtNo_Enter();
    EXPECT_EQ(titles, QStringList{QStringLiteral("読込み")});
    no->setText(QStringLiteral("7"));
    editor.txtNo_Enter();  // not in the list: nothing changes
    EXPECT_TRUE(name->text().isEmpty());
    EXPECT_FALSE(name->isEnabled());
    no->setText(QStringLiteral("2"));
    editor.txtNo_Enter();
    EXPECT_EQ(name->text(), QStringLiteral("居住中"));
    EXPECT_EQ(editor.grid()->Row(), 2);
    EXPECT_TRUE(name->isEnabled());

    // Another user deleted the item meanwhile.
    exec(QStringLiteral("DELETE FROM ランクマスタ WHERE 切替フラグ=12 AND 番号=2"));
    name->setText(QStringLiteral("入居中"));
    // The update finds no row for number 2, so the editor reports it, quoting the newly typed
    // name. It must not insert the item again, which is why only item 1 remains.
    editor.pbToroku_Click();
    EXPECT_EQ(titles.last(), QStringLiteral("登録失敗"));
    EXPECT_EQ(messages.last(), QStringLiteral("選択された『 2 : 入居中 』が見つかりませんでした。"));
    EXPECT_EQ(stored(12), QStringList{QStringLiteral("1:空室")});
}
