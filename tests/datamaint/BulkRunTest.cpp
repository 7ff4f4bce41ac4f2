// The run button of the maintenance window's record tabs in delete mode: the checks that
// come before any write, and the bulk deletes of properties, agents and customers with
// everything that hangs on them, one record at a time; the agent bulk edit.
#include "MaintSupport.h"
#include "MaintWindowFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTimer>
#include <QThread>
#include <filesystem>
#include <random>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include "core/accounts/dPassInp.h"
#include "core/config/cImageObject.h"
#include "core/dialogs/dProgressBox.h"
#include "core/log/mLogData.h"
#include "core/os/FileJournal.h"
#include "core/shellkt/StoreTables.h"
#include "image/ImageTable.h"
#include "platform/db/Transaction.h"
#include "support/FileEvents.h"
#include "support/ExistingFiles.h"
#include "support/ForcedFailure.h"
#include "support/ModalDialogs.h"
#include "ui/grid/FlexGrid.h"
#include "ui/grid/cVFCheckGrid.h"

namespace {

// The account system's answers for the login user.
class RightsStore : public cStoreContext {
public:
    // The answers are read from the public fields on each call, so a test can change the login
    // user between two windows without installing another store. With the defaults the delete runs
    // of the other tests pass the rights check.
    bool CheckFormAccessAuthority() const override { return allowed; }
    int VPNReadAdminLevel() const override { return level; }
    QString VPNAccessNoBitGet() const override { return flags; }
    bool allowed = true;
    int level = 1;
    // One character per customer data set, as the cases of the rights test bear out: position 0 is
    // the base set and position 2 is set 2. A '1' refuses, and so does a set number past the end
    // of the string.
    QString flags = u"0000"_s;
};

// Installs the rights store and a log sink around the window fixture and offers the steps the
// tests share: open on a tab, mark rows, press the button, read back boxes and rows. The button
// index e used here is 0 for properties, 1 for agents and 2 for customers, which is not the order
// of the tabs.
class BulkDeleteTest : public MaintWindowTest {
protected:
    // The base fixture comes first, because the store context and the log sink are laid over what
    // it sets up. Logging is a global switch, so its former value is kept for TearDown.
    void SetUp() override {
        MaintWindowTest::SetUp();
        setStoreContext(&rights);
        savedLogging = mLogData::LoggingOn;
        mLogData::LoggingOn = true;
        mLogData::setSink([this](const mLogData::Record& r) {
            // A record becomes one line, action|func0|func1|func2, so a whole log can be compared
            // with a QStringList.
            log << r.action + u'|' + r.func[0] + u'|' + r.func[1] + u'|' + r.func[2];
        });
    }
    // The sink goes first because its lambda holds this fixture, which is destroyed after the
    // test. The selected customer set is static as well; left at "2" it would point the next test
    // at the tables of that set.
    void TearDown() override {
        mLogData::setSink({});
        mLogData::LoggingOn = savedLogging;
        StoreTables::setSelectNumber(QString());
        MaintWindowTest::TearDown();
    }
    // Returns the first row only, its fields joined by '|'. A NULL field reads as empty text, so a
    // count of 1 with a NULL date gives "1|". No row at all gives an empty string, the same as a
    // single NULL field, so tests that care about the difference count rows instead.
    QString one(const QString& sql) {
        ldb::Recordset rs = db.openRecordset(sql, ldb::RecordsetKind::Snapshot);
        QStringList v;
        for (int i = 0; !rs.eof() && i < rs.fieldCount(); ++i)
            v << rs[i].text();
        // Closed before returning, so that no open recordset is left on the connection when the
        // test goes on to write.
        rs.close();
        return v.join(u'|');
    }
    // Opens the window on a tab (1 properties, 2 customers, 3 agents) with the pause off.
    fDBDel* openOn(int tabIndex) {
        open(0);
        w->RecordPause = 0;
        w->SelectTab(tabIndex);
        return w;
    }
    // Sets the mark column (column 1) of every data row, so marks from an earlier call are dropped
    // as well. Row 0 is the header. The key column is looked up by name because the three grids
    // differ. A number that is not listed is passed over silently: a test must have the list
    // filled before it marks.
    void mark(int e, const QString& key, const QList<int>& numbers) {
        static const char* grids[] = {"VSFlexGrid1", "VSFlexGrid3", "VSFlexGrid2"};
        auto* grid = ctl<FlexGrid>(QString::fromLatin1(grids[e]));
        const int col = grid->ColIndex(key);
        // A fatal assertion in a helper leaves only the helper; the calling test goes on with
        // nothing newly marked.
        ASSERT_GE(col, 0);
        for (int r = 1; r < grid->Rows(); ++r)
            grid->setTextMatrix(r, 1, numbers.contains(grid->TextMatrix(r, col).toInt()) ? u"■"_s : u"□"_s);
    }
    // Presses the tab's run button; the start-up password question (none stored) is answered.
    void run(int e) {
        // Has to be arranged before the click: click() returns only when the whole run is over,
        // and a modal question inside it would wait with nobody to answer.
        answerPassword(w);
        ctl<QPushButton>(u"pbDel("_s + QString::number(e) + u')')->click();
    }
    QStringList prompts() const {
        QStringList out;
        for (const auto& b : boxes)
            out << b.prompt + u'|' + b.title;
        return out;
    }

    RightsStore rights;
    bool savedLogging = false;
    QStringList log;
};

// Each case opens a fresh window for one user and presses the button with nothing marked. A
// permitted user therefore ends at the notice that there is nothing to delete, and a refused one
// at the refusal, so neither outcome needs any record to be deleted.
TEST_F(BulkDeleteTest, RightsAreCheckedBeforeAnythingIsCounted) {
    db.execute(u"INSERT INTO T_取扱物件 (物件番号, 物件分類, 種別) VALUES (1, 0, 0)"_s);
    const struct {
        int e;
        bool allowed;
        int level;
        const char16_t* flags;
        const char16_t* set;
        const char16_t* box;  // empty: allowed (nothing marked gives the notice)
    } cases[] = {
        {0, false, 3, u"0000", u"", u"削除する権限がありません。|物件情報削除"},
        {1, false, 4, u"0000", u"", u"削除する権限がありません。|業者情報削除"},
        {2, false, 1, u"1111", u"2", u""},  // an administrator is never refused
        {2, true, 3, u"0010", u"2", u"削除する権限がありません。|顧客情報削除"},
        {2, true, 3, u"00", u"2", u"削除する権限がありません。|顧客情報削除"},  // past the flags
        {2, true, 3, u"1000", u"2", u""},
        {2, true, 3, u"1000", u"", u"削除する権限がありません。|顧客情報削除"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.e * 100 + c.level);
        rights.allowed = c.allowed;
        rights.level = c.level;
        rights.flags = QString::fromUtf16(c.flags);
        // The set is chosen before the window opens. It decides which flag applies: with "1000",
        // set 2 reads position 2 and is let through, while the base set reads position 0 and is
        // refused.
        StoreTables::setSelectNumber(QString::fromUtf16(c.set));
        // Translates the button index to the tab number: 0 to tab 1, 1 to tab 3, 2 to tab 2.
        openOn(c.e == 0 ? 1 : c.e == 1 ? 3 : 2);
        boxes.clear();
        // A value no count can give. A run that reaches the counting overwrites it with 0, a
        // refused run leaves -7, and so the order of the two checks becomes visible.
        w->SelectCount = -7;
        run(c.e);
        const QString refusal = QString::fromUtf16(c.box);
        if (refusal.isEmpty()) {
            static const char16_t* titles[] = {u"物件情報削除", u"業者情報削除", u"顧客情報削除"};
            EXPECT_EQ(prompts(), QStringList{u"削除するデータがありません！！|"_s + QString::fromUtf16(titles[c.e])});
            EXPECT_EQ(w->SelectCount, 0);
        } else {
            EXPECT_EQ(prompts(), QStringList{refusal});
            EXPECT_EQ(w->SelectCount, -7) << "nothing counted";
        }
        // The window is closed and pending events are run before the next case opens its own with
        // other rights.
        w->close();
        QApplication::processEvents();
    }
}

// The fixture's box handler is replaced by one that answers Cancel, so this is the path where the
// user backs out after the count. It must leave both rows and write no log line, since the log
// reports runs that were started.
TEST_F(BulkDeleteTest, ConfirmationCancelledByDefaultDeletesNothing) {
    for (int no : {1, 2})
        db.execute(u"INSERT INTO T_取扱物件 (物件番号, 物件分類, 種別) VALUES (?, 0, 0)"_s, {no});
    openOn(1);
    mark(0, u"物件番号"_s, {1, 2});
    MsgBox::setHandler([this](const MsgBox::Request& r) {
        boxes << r;
        return MsgBox::vbCancel;
    });
    run(0);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(prompts().value(0), u"2件の物件情報を削除します。\r\n\r\nよろしいですか？|物件情報削除"_s);
    // With OK and Cancel as the buttons, the second one is Cancel, so pressing Enter without
    // reading deletes nothing.
    EXPECT_EQ(boxes[0].buttons, MsgBox::vbOKCancel | MsgBox::vbExclamation | MsgBox::vbDefaultButton2);
    EXPECT_EQ(one(u"SELECT COUNT(*) FROM T_取扱物件"_s), u"2"_s);
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(BulkDeleteTest, EditModeCountsThenChecksTheSettingsBeforeAnyWrite) {
    db.execute(u"INSERT INTO T_取扱物件 (物件番号, 物件分類, 種別) VALUES (1, 0, 0)"_s);
    openOn(1);
    ctl<QPushButton>(u"rbnOperationMode(1)"_s)->click();
    EXPECT_TRUE(ctl<QPushButton>(u"pbDel(0)"_s)->isEnabled());
    mark(0, u"物件番号"_s, {1});
    boxes.clear();
    w->pbDel_Click(0);
    // The count is already 1 when the run stops for want of a ticked setting, so counting comes
    // before the check of the settings.
    EXPECT_EQ(w->SelectCount, 1);
    EXPECT_EQ(prompts(), QStringList{u"「設定条件」から一括編集したい項目にチェックをつけてください。|物件情報一括編集"_s});
    // One row with an empty 編集日: the row was inserted without an edit date, and any write by the
    // edit run would have stamped one.
    EXPECT_EQ(one(u"SELECT COUNT(*), MAX(編集日) FROM T_取扱物件"_s), u"1|"_s);
    EXPECT_TRUE(log.isEmpty());
}

// Property 1 (通常) with every satellite, in a building and with a picture; property 2
// 商談中 in T_不要物件 with its fee row; property 3 unmarked.
class PropertyBulkDelete : public BulkDeleteTest {
protected:
    // Lays out the rows and one picture file, then opens the window and marks properties 1 and 2.
    // The data has to be there before openOn, because the list is filled from it. A fatal failure
    // here keeps the test body from running.
    void SetUp() override {
        BulkDeleteTest::SetUp();
        // 沿線番号 12 is there to be found again in the deletion history, which shows that the history
        // row takes its values from the property.
        db.execute(u"INSERT INTO T_取扱物件 (物件番号, 物件分類, 種別, 沿線番号, 駅名) VALUES (1, 0, 0, 12, '青山')"_s);
        db.execute(u"INSERT INTO T_取扱物件 (物件番号, 物件分類, 種別) VALUES (3, 0, 0)"_s);
        db.execute(u"INSERT INTO T_不要物件 (物件番号, 物件分類, 種別) VALUES (2, 1, 0)"_s);
        db.execute(u"INSERT INTO 棟マスタ (棟番号, 棟物件名, 種別, 棟情報更新) VALUES (7, '青山ハイツ', 0, 0)"_s);
        db.execute(u"INSERT INTO 棟物件 (棟番号, 物件番号) VALUES (7, 1)"_s);
        // Property 3 shares building 7, so the building still has a property after the run, and
        // only the link row of property 1 may go.
        db.execute(u"INSERT INTO 棟物件 (棟番号, 物件番号) VALUES (7, 3)"_s);
        db.execute(u"INSERT INTO 物件分類変更履歴 (物件番号, 分類, 日付) VALUES (1, 0, '2016/06/01')"_s);
        db.execute(u"INSERT INTO 価格履歴マスタ (物件No, 属性, 単位, 金額, 金額変更前) VALUES (1, 1, '円', 80000, 75000)"_s);
        db.execute(u"INSERT INTO 緯度経度マスタ (物件ID) VALUES (1)"_s);
        db.execute(u"INSERT INTO 客付ダウンロードマスタ (物件番号, keltoNo) VALUES (1, 'k1')"_s);
        db.execute(u"INSERT INTO T_取扱物件諸費用 (物件番号, 表示順, 諸費用名, 諸費用額, 単位) VALUES (1, 0, '鍵交換', 15000, '円')"_s);
        db.execute(u"INSERT INTO T_不要物件諸費用 (物件番号, 表示順, 諸費用名, 諸費用額, 単位) VALUES (2, 0, '鍵交換', 15000, '円')"_s);
        db.execute(u"INSERT INTO 画像マスタ (物件番号, 種類, 表示順, 公開, 画像公開) VALUES (1, 2, 1, 1, 0)"_s);
        // An old deletion of property 1: its history rows are updated, not doubled.
        db.execute(u"INSERT INTO 削除履歴マスタ (物件番号, 削除日) VALUES (1, '2010/01/01')"_s);
        db.execute(u"INSERT INTO 物件削除履歴 (物件番号, 削除日) VALUES (1, '2010/01/01 00:00:00')"_s);
        QList<PublishFlag> web;
        QList<qint32> member;
        // The publish flags are part of what ImagePath needs, so they are read from the rows just
        // inserted. A path made with guessed flags could name another file, and the later check
        // that the picture is gone would pass without proving anything.
        ASSERT_TRUE(ImageTable::Photo_DataReturn(1, 0, web, member));
        picture = AppEnv::nativePath(ImageObject().ImagePath(1, 2, 0, web.value(2), member.value(2)));
        QDir().mkpath(QFileInfo(picture).path());
        QFile f(picture);
        // An empty file is enough, as the tests look only at whether it exists.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.close();
        openOn(1);
        ctl<VbComboBox>(u"cmbClass"_s)->setListIndex(2);  // 全て: both tables are listed
        // Lets the change of the class filter take effect in the list before marking; property 2
        // lies in T_不要物件 and could not be marked while its row is absent.
        QApplication::processEvents();
        mark(0, u"物件番号"_s, {1, 2});
    }
    // Counts what is left of property 1 as a comma list in the order of the statements: the
    // property itself, pictures, class history, price history, coordinates, downloads, fees,
    // building link. "1,2,1,1,1,1,1,1" thus means two picture rows and one of everything else. The
    // price and coordinate tables name their key column differently from the rest.
    QString satellitesOf1() {
        QStringList counts;
        for (const char* sql : {"SELECT COUNT(*) FROM T_取扱物件 WHERE 物件番号=1", "SELECT COUNT(*) FROM 画像マスタ WHERE 物件番号=1",
                                "SELECT COUNT(*) FROM 物件分類変更履歴 WHERE 物件番号=1",
                                "SELECT COUNT(*) FROM 価格履歴マスタ WHERE 物件No=1", "SELECT COUNT(*) FROM 緯度経度マスタ WHERE 物件ID=1",
                                "SELECT COUNT(*) FROM 客付ダウンロードマスタ WHERE 物件番号=1",
                                "SELECT COUNT(*) FROM T_取扱物件諸費用 WHERE 物件番号=1", "SELECT COUNT(*) FROM 棟物件 WHERE 物件番号=1"})
            counts << one(QString::fromUtf8(sql));
        return counts.join(u',');
    }
    QString picture;
};

// Image flags that cannot be read are no "no pictures": the row fails with its box and
// property, picture rows and files stay together for another try.
TEST_F(PropertyBulkDelete, AFailedImageFlagReadKeepsThePropertyItsRowsAndItsFiles) {
    db.execute(u"INSERT INTO 画像マスタ (物件番号, 種類, 表示順, 公開, 画像公開) VALUES (1, 99, 1, 1, 0)"_s);  // unknown kind
    run(0);
    // The second place is 2 because the row of kind 99 joins the one from SetUp. Nothing was
    // removed, not even the picture whose kind is known.
    EXPECT_EQ(satellitesOf1(), u"1,2,1,1,1,1,1,1"_s);
    EXPECT_TRUE(QFile::exists(picture));
    EXPECT_GE(prompts().size(), 2) << "the question, then the error";
}

TEST_F(PropertyBulkDelete, RemovesEverySatelliteWritesTheHistoriesAndMarksTheBuilding) {
    ASSERT_EQ(satellitesOf1(), u"1,1,1,1,1,1,1,1"_s);
    run(0);
    EXPECT_EQ(prompts(), QStringList{u"2件の物件情報を削除します。\r\n\r\nよろしいですか？|物件情報削除"_s});
    EXPECT_EQ(satellitesOf1(), u"0,0,0,0,0,0,0,0"_s);
    EXPECT_FALSE(QFile::exists(picture));
    EXPECT_EQ(one(u"SELECT COUNT(*) FROM T_不要物件 WHERE 物件番号=2"_s), u"0"_s);
    EXPECT_EQ(one(u"SELECT COUNT(*) FROM T_不要物件諸費用 WHERE 物件番号=2"_s), u"0"_s);
    // A count of 1 shows that the row from 2010 was reused, and the new date that it was updated.
    // The tests see a clock standing at 2016/06/14 09:00:00, so stamps can be compared exactly;
    // this table holds the date alone, while 物件削除履歴 holds the time too.
    EXPECT_EQ(one(u"SELECT COUNT(*), MAX(削除日), MAX(沿線番号) FROM 削除履歴マスタ WHERE 物件番号=1"_s),
              u"1|2016/06/14|12"_s);
    EXPECT_EQ(one(u"SELECT COUNT(*), MAX(削除日) FROM 物件削除履歴 WHERE 物件番号=1"_s), u"1|2016/06/14 09:00:00"_s);
    // Property 2 had no earlier history, so here the row is inserted. Both ways, update and
    // insert, are covered by the one run.
    EXPECT_EQ(one(u"SELECT COUNT(*) FROM 削除履歴マスタ WHERE 物件番号=2"_s), u"1"_s);
    // Losing a property sets 棟情報更新 from 0 to 1 and stamps the building, although the building row
    // itself stays.
    EXPECT_EQ(one(u"SELECT 棟情報更新, 更新日時 FROM 棟マスタ WHERE 棟番号=7"_s), u"1|2016/06/14 09:00:00"_s);
    EXPECT_EQ(one(u"SELECT COUNT(*) FROM T_取扱物件 WHERE 物件番号=3"_s), u"1"_s);
    // One line for the whole run with the number of records, not a line for each record.
    EXPECT_EQ(log, QStringList{u"一括削除|データメンテ|物件情報|2件"_s});
    // The run ends with the window usable and the list re-read.
    EXPECT_TRUE(w->isEnabled());
    EXPECT_FALSE(dProgressBox::isLoaded());
    auto* grid = ctl<FlexGrid>(u"VSFlexGrid1"_s);
    // The header and property 3.
    EXPECT_EQ(grid->Rows(), 2);
    EXPECT_EQ(grid->TextMatrix(1, grid->ColIndex(u"物件番号"_s)), u"3"_s);
}

// The fee row is one of several things deleted for a property. When its deletion fails, what was
// already done for that property has to be undone with it, and the picture must still be on disk:
// files may go only after the rows are committed, because a rollback cannot bring a file back.
TEST_F(PropertyBulkDelete, AFailingFeeDeletionKeepsTheRecordItsSatellitesAndItsPicture) {
    // Only the fee row of property 1 refuses to be deleted; the other writes of the run work as
    // usual, so the failure falls in the middle of a record.
    failWritesWhen(db, u"T_取扱物件諸費用"_s, "DELETE", u"OLD.物件番号=1"_s);
    run(0);
    EXPECT_EQ(satellitesOf1(), u"1,1,1,1,1,1,1,1"_s);
    EXPECT_TRUE(QFile::exists(picture));
    // The old date is still there, so the history is written in the same transaction as the
    // deletion and taken back with it. The same holds for the mark on the building below.
    EXPECT_EQ(one(u"SELECT 削除日 FROM 削除履歴マスタ WHERE 物件番号=1"_s), u"2010/01/01"_s);
    EXPECT_EQ(one(u"SELECT 棟情報更新 FROM 棟マスタ WHERE 棟番号=7"_s), u"0"_s);
    // The first box is the confirmation, the second the error.
    ASSERT_EQ(boxes.size(), 2) << prompts().join(u'\n').toStdString();
    EXPECT_TRUE(boxes[1].prompt.startsWith(u"エラー番号："_s)) << boxes[1].prompt.toStdString();
    // The run stopped at the failure; the log still holds the marked count.
    EXPECT_EQ(one(u"SELECT COUNT(*) FROM T_不要物件 WHERE 物件番号=2"_s), u"1"_s);
    EXPECT_EQ(log, QStringList{u"一括削除|データメンテ|物件情報|2件"_s});
    EXPECT_TRUE(w->isEnabled());
    EXPECT_FALSE(dProgressBox::isLoaded());
    clearForcedFailures(db);
}

// A property with more photos than the slots counted for a property without rows: the
// removals planned with its rows are all done, photos 21 and up included, and none
// stays owed.
TEST_F(BulkDeleteTest, EveryPhotoOfADeletedPropertyGoesAlsoPastTheTwentieth) {
    constexpr int kPhotos = 25;
    db.execute(u"INSERT INTO T_取扱物件 (物件番号, 物件分類, 種別) VALUES (1, 0, 0)"_s);
    QStringList pictures;
    for (int order = 1; order <= kPhotos; ++order) {
        db.execute(u"INSERT INTO 画像マスタ (物件番号, 種類, 表示順, 公開, 画像公開) VALUES (1, 2, ?, 1, 0)"_s, {order});
        // PictureFolder turns the kind and the display order into a folder number. Photo 25 of
        // kind 2 comes to folder 32, which the check after the loop relies on.
        const QString path =
            AppEnv::nativePath(ImageObject().ImagePath(1, ImageObject().PictureFolder(2, order).toInt(), 0, PublishFlag::Yes, 0));
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        pictures << path;
    }
    // Guards the test itself: if the last photo were not in a folder of its own past the first
    // twenty, the missing files below would say nothing about the high numbers.
    ASSERT_TRUE(pictures.last().contains(u"/Html/32/"_s, Qt::CaseInsensitive)) << pictures.last().toStdString();
    openOn(1);
    mark(0, u"物件番号"_s, {1});
    run(0);
    EXPECT_EQ(one(u"SELECT COUNT(*) FROM T_取扱物件 WHERE 物件番号=1"_s), u"0"_s);
    // The helper names the files that still exist, so a failure shows which photos were left; an
    // empty string means none.
    EXPECT_EQ(existingFiles(pictures), QString());
    // ファイル作業 holds file removals still owed. An empty table after the run means that each planned
    // removal was carried out and ticked off.
    EXPECT_EQ(one(u"SELECT COUNT(*) FROM ファイル作業"_s), u"0"_s);
}

// Bulk deletions killed at random points, then the next start: no picture of a deleted
// property stays in the published folders, and every property kept has all its pictures.
TEST_F(BulkDeleteTest, DeletionsKilledAtRandomLeaveNoPictureOfADeletedPropertyAfterTheRestart) {
    // The seed changes with each run and is printed on a failure. It gives the same delays again,
    // but not the same point in the child's work, since that depends on the speed of the machine.
    const unsigned seed = unsigned(QDateTime::currentMSecsSinceEpoch());
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delayMs(5, 400);
    constexpr int kProperties = 60, kPhotos = 20;
    QHash<int, QStringList> pictures;
    // Every property not there (again) with its rows and pictures.
    const auto stock = [&] {
        // One transaction for all rows: up to 60 properties with 20 picture rows each would
        // otherwise be committed singly.
        ldb::Transaction tx(db);
        for (int no = 1; no <= kProperties; ++no) {
            if (one(u"SELECT COUNT(*) FROM T_取扱物件 WHERE 物件番号="_s + QString::number(no)) == u"1"_s)
                continue;
            db.execute(u"INSERT INTO T_取扱物件 (物件番号, 物件分類, 種別) VALUES (?, 0, 0)"_s, {no});
            for (int order = 1; order <= kPhotos; ++order)
                db.execute(u"INSERT INTO 画像マスタ (物件番号, 種類, 表示順, 公開, 画像公開) VALUES (?, 2, ?, 1, 0)"_s, {no, order});
            // A property that was deleted and comes back gets a new list; without this its paths
            // would be listed twice.
            pictures[no].clear();
            for (int order = 1; order <= kPhotos; ++order) {
                // The folder numbers of kind 2 written out: photos 1 to 5 lie in 4 to 8, photos 6
                // to 20 in 13 to 27.
                const int slot = order <= 5 ? order + 3 : order + 7;
                const QString path = AppEnv::nativePath(ImageObject().ImagePath(no, slot, 0, PublishFlag::Yes, 0));
                QDir().mkpath(QFileInfo(path).path());
                QFile f(path);
                if (f.open(QIODevice::WriteOnly))
                    pictures[no] << path;
            }
        }
        tx.commit();
    };
    stock();
    ASSERT_TRUE(pictures[1].value(0).contains(u"/Html/"_s, Qt::CaseInsensitive)) << pictures[1].value(0).toStdString();
    openOn(1);
    QList<int> all;
    for (int no = 1; no <= kProperties; ++no)
        all << no;
    int deleted = 0;
    for (int attempt = 0; attempt < 10; ++attempt) {
        stock();
        // Works on each attempt because the deletions happen in the child, whose copy of the
        // window reloads its list. The parent's grid still shows all sixty rows, and stock() has
        // made them true again.
        mark(0, u"物件番号"_s, all);
        // Every other run is killed as soon as its first picture goes (the short window
        // between a commit and its files), the others at a random moment.
        const bool atFirstRemoval = attempt % 2 == 0;
        // The watch is set before the fork, so a removal made at once by the child cannot be
        // missed.
        FileEvents removals(QFileInfo(pictures[1].value(0)).path());
        ASSERT_TRUE(removals.ok());
        const pid_t pid = ::fork();
        // The child runs the bulk delete on its own copy of the window, while database and files
        // are shared with the parent. If it gets to the end it leaves through _exit, which skips
        // the test framework, the destructors and the exit handlers; these belong to the parent.
        if (pid == 0) {
            run(0);
            ::_exit(0);
        }
        if (atFirstRemoval) {
            FileEvents::Event e;
            removals.waitFor(IN_DELETE, [](const QString&) { return true; }, e);
        } else {
            QThread::msleep(unsigned(delayMs(random)));
        }
        ::kill(pid, SIGKILL);
        // The parent waits for the child's end before it touches the database, so nothing of the
        // child's is still being written. A child that finished before the kill stays a zombie
        // until this call, so the signal cannot hit another process.
        ASSERT_EQ(::waitpid(pid, nullptr, 0), pid);

        // Carries out the removals that were recorded with a committed deletion but not done when
        // the child died. Without this step the pictures of the last deleted property could
        // remain.
        FileJournal::finishAll(db, FileJournal::kMainTable);  // the next start
        for (int no = 1; no <= kProperties; ++no) {
            const bool kept = one(u"SELECT COUNT(*) FROM T_取扱物件 WHERE 物件番号="_s + QString::number(no)) == u"1"_s;
            deleted += kept ? 0 : 1;
            // One comparison covers both directions: a deleted property may have no picture left,
            // and a kept one may not miss any.
            for (const QString& path : std::as_const(pictures[no]))
                ASSERT_EQ(QFile::exists(path), kept) << attempt << ' ' << no << ' ' << path.toStdString();
        }
        EXPECT_EQ(one(u"SELECT COUNT(*) FROM ファイル作業"_s), u"0"_s) << "nothing stays owed";
    }
    // Keeps the test from passing emptily when every child was killed before its first commit. A
    // property deleted in several attempts counts each time.
    EXPECT_GT(deleted, 0);
}

// Agents 7 and 8 stand in different roles of two properties, one in each property table. Deleting
// agent 7 may clear only the fields that name it: property 1 goes from 7|8 to 0|8, and property 2,
// read as 元付 and オーナー, from 8|7 to 8|0.
TEST_F(BulkDeleteTest, AgentDeleteClearsItsRolesItsDownloadsAndItsFolderWithoutFollowingLinks) {
    db.execute(u"INSERT INTO 業者マスタ (業者No, 業者種別, 業者名) VALUES (7, 1, '青山不動産')"_s);
    db.execute(u"INSERT INTO 業者マスタ (業者No, 業者種別, 業者名) VALUES (8, 1, '赤坂不動産')"_s);
    db.execute(u"INSERT INTO T_取扱物件 (物件番号, 物件分類, 種別, 元付業者No, 客付業者No) VALUES (1, 0, 0, 7, 8)"_s);
    db.execute(u"INSERT INTO T_不要物件 (物件番号, 物件分類, 種別, 元付業者No, オーナーNo) VALUES (2, 1, 0, 8, 7)"_s);
    for (int no : {1, 2})
        db.execute(u"INSERT INTO 客付ダウンロードマスタ (物件番号, keltoNo) VALUES (?, 'k')"_s, {no});
    const QString agentFolder = AppEnv::nativePath(AppFolder() + u"Agent\\7"_s);
    const QString outside = AppEnv::nativePath(AppFolder() + u"keep"_s);
    QDir().mkpath(agentFolder);
    QDir().mkpath(outside);
    QFile(agentFolder + u"/memo.txt"_s).open(QIODevice::WriteOnly);
    QFile(outside + u"/kept.txt"_s).open(QIODevice::WriteOnly);
    // The link inside the agent's folder leads to a folder outside. The removal has to take away
    // the link itself; going through it would delete kept.txt.
    std::filesystem::create_directory_symlink(QFile::encodeName(outside).toStdString(),
                                              QFile::encodeName(agentFolder + u"/link"_s).toStdString());
    openOn(3);
    mark(1, u"業者No"_s, {7});
    run(1);
    EXPECT_EQ(prompts(), QStringList{u"1社の業者情報を削除します。\r\n\r\nよろしいですか？|業者情報削除"_s});
    EXPECT_EQ(one(u"SELECT 元付業者No, 客付業者No FROM T_取扱物件 WHERE 物件番号=1"_s), u"0|8"_s);
    EXPECT_EQ(one(u"SELECT 元付業者No, オーナーNo FROM T_不要物件 WHERE 物件番号=2"_s), u"8|0"_s);
    // Both rows go, since each of the two properties named agent 7 in some role.
    EXPECT_EQ(one(u"SELECT COUNT(*) FROM 客付ダウンロードマスタ"_s), u"0"_s);
    EXPECT_EQ(one(u"SELECT COUNT(*) FROM 業者マスタ"_s), u"1"_s);
    EXPECT_FALSE(QFileInfo::exists(agentFolder));
    EXPECT_TRUE(QFile::exists(outside + u"/kept.txt"_s));
    EXPECT_EQ(log, QStringList{u"一括削除|データメンテ|業者情報|1社"_s});
}

// 業者種別 is a sum of bits: 1 元付, 2 客付, 4 オーナー. Kind 5 is 4 + 1 and holds the owner bit, so the owner
// question (mode 1) comes and its refusal keeps both agents. Kind 3 is 1 + 2 without it, so only
// the start-up question (mode 0) comes and one agent is left.
TEST_F(BulkDeleteTest, AnOwnerAgentAsksTheOwnerPassword) {
    db.execute(u"INSERT INTO 業者マスタ (業者No, 業者種別, 業者名) VALUES (5, 5, 'オーナー')"_s);
    db.execute(u"INSERT INTO 業者マスタ (業者No, 業者種別, 業者名) VALUES (6, 3, '元付客付')"_s);
    openOn(3);
    // The owner-data question is cancelled; the start-up question (none stored) is answered.
    const struct {
        int no;
        int mode;
        const char16_t* left;
    } cases[] = {{5, 1, u"2"}, {6, 0, u"1"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.no);
        // Stays -1 if no password dialog was open when the timer fired, which neither case
        // expects.
        int mode = -1;
        // The timer is queued before the click and fires inside the event loop of the modal
        // dialog, the only moment at which the dialog can be reached while click() is blocked.
        QTimer::singleShot(0, w, [&] {
            if (auto* d = qobject_cast<dPassInp*>(QApplication::activeModalWidget())) {
                mode = d->PasswordMode();
                if (mode == 1) {
                    d->cmdCancel_Click();
                } else {
                    d->findChild<VbTextBox*>(u"txtInputText"_s)->setText(QString());
                    d->cmdOk_Click();
                }
            }
        });
        mark(1, u"業者No"_s, {c.no});
        ctl<QPushButton>(u"pbDel(1)"_s)->click();
        // Also makes sure the timer has fired before the loop turn ends, as its lambda refers to
        // the local variable mode.
        QApplication::processEvents();
        EXPECT_EQ(mode, c.mode);
        EXPECT_EQ(one(u"SELECT COUNT(*) FROM 業者マスタ"_s), QString::fromUtf16(c.left));
    }
}

// The tables of a customer set carry its number as a suffix, and the base set has none. Both sets
// get the same kinds of rows, so a deletion that forgot the suffix would show as a missing base
// row and a leftover row in set 2.
TEST_F(BulkDeleteTest, CustomerDeleteTouchesOnlyTheSelectedDataSet) {
    mShellKt::PrepareDatabases({QString(), u"2"_s});
    StoreTables::setSelectNumber(u"2"_s);
    // customer numbers come from one counter for every set: 4 lives in the base set, 5 in set 2
    for (const auto& [n, no] : {std::pair{QString(), 4}, std::pair{u"2"_s, 5}}) {
        db.execute(u"INSERT INTO 顧客マスタ"_s + n + u" (顧客番号, 氏名) VALUES (?, '山田')"_s, {no});
        db.execute(u"INSERT INTO 顧客希望管理"_s + n + u" (顧客番号, 希望番号) VALUES (?, 1)"_s, {no});
        db.execute(u"INSERT INTO 送信済みリスト"_s + n + u" (顧客番号, 物件番号) VALUES (?, 100)"_s, {no});
        db.execute(u"INSERT INTO スケジュールマスタ"_s + n + u" (顧客番号, スケジュールNo, 予定日) VALUES (?, 1, '2016/07/01')"_s, {no});
    }
    // The delivery lists are not split into tables per set. Here 分割番号 tells the sets apart, 0 for
    // the base and 2 for set 2, and the deletion has to go by it.
    for (const auto& [set, no] : {std::pair{0, 4}, std::pair{2, 5}}) {
        db.execute(u"INSERT INTO 配信顧客リスト (顧客番号, シナリオID, 分割番号) VALUES (?, 1, ?)"_s, {no, set});
        // The id of the list row just inserted, which the planned and the sent deliveries refer
        // to. They do not hold the customer number, so the deletion must find them through this
        // id.
        const QString id = one(u"SELECT MAX(顧客リストID) FROM 配信顧客リスト"_s);
        db.execute(u"INSERT INTO 配信予定リスト (顧客リストID, シリアルNo) VALUES (?, 2)"_s, {id.toInt()});
        db.execute(u"INSERT INTO 配信履歴リスト (顧客リストID, シリアルNo) VALUES (?, 1)"_s, {id.toInt()});
    }
    openOn(2);
    mark(2, u"顧客番号"_s, {5});
    run(2);
    EXPECT_EQ(prompts(), QStringList{u"1件の顧客情報を削除します。\r\n\r\nよろしいですか？|顧客情報削除"_s});
    for (const QString& t : {u"顧客マスタ"_s, u"顧客希望管理"_s, u"送信済みリスト"_s, u"スケジュールマスタ"_s}) {
        EXPECT_EQ(one(u"SELECT COUNT(*) FROM "_s + t + u"2"_s), u"0"_s) << t.toStdString();
        EXPECT_EQ(one(u"SELECT COUNT(*) FROM "_s + t), u"1"_s) << t.toStdString();
    }
    // One row left, and its 分割番号 is 0: the base set's customer 4 is the one that stayed.
    EXPECT_EQ(one(u"SELECT COUNT(*), MAX(分割番号) FROM 配信顧客リスト"_s), u"1|0"_s);
    EXPECT_EQ(one(u"SELECT COUNT(*) FROM 配信予定リスト"_s), u"1"_s);
    EXPECT_EQ(one(u"SELECT COUNT(*) FROM 配信履歴リスト"_s), u"1"_s);
    EXPECT_EQ(log, QStringList{u"一括削除|データメンテ|顧客情報|1件"_s});
}

// Agent 7 (元付) lists property 1, whose tenant-side agent is 3.
class AgentBulkEdit : public BulkDeleteTest {
protected:
    // Brings the window to the point just before the writes: edit mode, the kind item ticked,
    // agent 7 marked and counted. The tests then call UpdateGyosyaRecords themselves, without the
    // checks and the summary question of the button.
    void SetUp() override {
        BulkDeleteTest::SetUp();
        db.execute(u"INSERT INTO 業者マスタ (業者No, 業者種別, 業者名, 編集日) VALUES (3, 2, '赤坂不動産', '2015/01/01 00:00:00')"_s);
        db.execute(u"INSERT INTO 業者マスタ (業者No, 業者種別, 業者名, 編集日) VALUES (7, 1, '青山不動産', '2015/01/01 00:00:00')"_s);
        db.execute(u"INSERT INTO T_取扱物件 (物件番号, 物件分類, 種別, 元付業者No, 客付業者No, メモ) VALUES (1, 0, 0, 7, 3, 'メモ')"_s);
        openOn(3);
        ctl<QPushButton>(u"rbnOperationModeG(1)"_s)->click();
        ctl<QCheckBox>(u"chkSetupG(0)"_s)->setChecked(true);
        ctl<QCheckBox>(u"chkSyubetuG(1)"_s)->setChecked(true);  // 客付 only
        mark(1, u"業者No"_s, {7});
        bool owner = false;
        // The button does this count before it starts the run; called directly, the update needs
        // it done here, after the marking.
        w->CountSelectRows(1, owner);
    }
};

// Agent 7 goes from kind 1 to kind 2. On property 1 it leaves the 元付 field, which becomes 0, and
// takes the 客付 field from agent 3, whose name and number go into the memo. The text already in the
// memo stays in front.
TEST_F(AgentBulkEdit, ARoleChangeMovesTheAgentWithAMemoLineAndLeavesUnchangedAgentsAlone) {
    w->UpdateGyosyaRecords();
    EXPECT_EQ(one(u"SELECT 業者種別, 編集日 FROM 業者マスタ WHERE 業者No=7"_s), u"2|2016/06/14 09:00:00"_s);
    EXPECT_EQ(one(u"SELECT 元付業者No, 客付業者No FROM T_取扱物件 WHERE 物件番号=1"_s), u"0|7"_s);
    const QString memo = one(u"SELECT メモ FROM T_取扱物件 WHERE 物件番号=1"_s);
    EXPECT_TRUE(memo.startsWith(u"メモ 【 客付業者変更："_s)) << memo.toStdString();
    EXPECT_TRUE(memo.endsWith(u"(業者No=3)から変更 2016/06/14 】"_s)) << memo.toStdString();
    EXPECT_TRUE(boxes.isEmpty());
    EXPECT_FALSE(dProgressBox::isLoaded());

    // The same kind again: the row and its 編集日 stay, the properties too.
    db.execute(u"UPDATE 業者マスタ SET 編集日='2015/01/01 00:00:00' WHERE 業者No=7"_s);
    // The date was set back by hand, so a needless write would show as a new stamp, and a second
    // memo entry as a longer memo.
    w->UpdateGyosyaRecords();
    EXPECT_EQ(one(u"SELECT 業者種別, 編集日 FROM 業者マスタ WHERE 業者No=7"_s), u"2|2015/01/01 00:00:00"_s);
    EXPECT_EQ(one(u"SELECT メモ FROM T_取扱物件 WHERE 物件番号=1"_s), memo);
}

// An empty role is NULL here, not 0. The run reads and writes the role fields of a property it
// visits, and it must not turn the NULL into a number on the way.
TEST_F(AgentBulkEdit, AnEmptyRoleOfAVisitedPropertyStaysEmpty) {
    db.execute(u"UPDATE T_取扱物件 SET オーナーNo=NULL WHERE 物件番号=1"_s);  // as an import leaves it
    ASSERT_EQ(one(u"SELECT COUNT(*) FROM T_取扱物件 WHERE 物件番号=1 AND オーナーNo IS NULL"_s), u"1"_s);
    w->UpdateGyosyaRecords();
    // Shows that the property really was rewritten, so the NULL checked next was kept by the run
    // and not merely left in an untouched row.
    EXPECT_EQ(one(u"SELECT 客付業者No FROM T_取扱物件 WHERE 物件番号=1"_s), u"7"_s);
    EXPECT_EQ(one(u"SELECT COUNT(*) FROM T_取扱物件 WHERE 物件番号=1 AND オーナーNo IS NULL"_s), u"1"_s);
}

// The kind of the agent and the fields of its properties have to change together. Were the agent
// saved on its own, it would be 客付 while property 1 still named it as 元付.
TEST_F(AgentBulkEdit, AFailingPropertyUpdateLeavesTheAgentAndItsPropertiesAsBefore) {
    failWritesWhen(db, u"T_取扱物件"_s, "UPDATE", u"OLD.物件番号=1"_s);
    w->UpdateGyosyaRecords();
    EXPECT_EQ(one(u"SELECT 業者種別, 編集日 FROM 業者マスタ WHERE 業者No=7"_s), u"1|2015/01/01 00:00:00"_s);
    EXPECT_EQ(one(u"SELECT 元付業者No, 客付業者No, メモ FROM T_取扱物件 WHERE 物件番号=1"_s), u"7|3|メモ"_s);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].prompt.startsWith(u"エラー番号："_s)) << boxes[0].prompt.toStdString();
    clearForcedFailures(db);
}

TEST_F(AgentBulkEdit, AnOwnerRoleAsksTheOwnerPasswordOnceAndARefusalKeepsTheAgent) {
    // Boxes 1 and 2 stand for the bits 2 and 4, so the new kind is 6, and the owner bit brings the
    // password question.
    ctl<QCheckBox>(u"chkSyubetuG(2)"_s)->setChecked(true);  // 客付 + オーナー
    int questions = 0;
    // The run lets events run before it reaches the question.
    TestDialogs::whenModal<dPassInp>([&](dPassInp* d) {
        ++questions;
        d->cmdCancel_Click();
    });
    w->UpdateGyosyaRecords();
    QApplication::processEvents();
    EXPECT_GE(questions, 1);
    EXPECT_FALSE(w->OwnerPassOK);
    // The refusal leaves the old kind 1, not a partial change to 客付 alone.
    EXPECT_EQ(one(u"SELECT 業者種別 FROM 業者マスタ WHERE 業者No=7"_s), u"1"_s);
    // Once accepted, the window does not ask again.
    w->OwnerPassOK = true;
    w->UpdateGyosyaRecords();
    EXPECT_EQ(one(u"SELECT 業者種別 FROM 業者マスタ WHERE 業者No=7"_s), u"6"_s);
}

// One role change of agent 7 (青山不動産) on one property naming it, run from the agent
// tab; the other agents are 3 赤坂不動産, 4 渋谷オーナー and 5 目黒不動産.
struct RoleCase {
    const char* name;
    // Sums of the bits 1, 2 and 4 for 元付, 客付 and オーナー; 7 is all three.
    int oldKinds, newKinds;
    const char* table;
    int before[3];  // 元付業者No, 客付業者No, オーナーNo
    const char* memoBefore;
    // Same order as before; 0 means that nobody holds the role.
    int after[3];
    const char* memoAfter;
};

// Found by the test framework when it prints a parameter; without it a failure would show the
// bytes of the struct.
void PrintTo(const RoleCase& c, std::ostream* os) { *os << c.name; }

class AgentReferenceEdit : public BulkDeleteTest, public ::testing::WithParamInterface<RoleCase> {};

// For each role the rule is the same. If the new kinds hold it, agent 7 is entered; if not, a
// field naming agent 7 becomes 0 and one naming somebody else stays. The memo gains an entry only
// where another agent is displaced, so filling an empty field or keeping one's own leaves no
// trace.
TEST_P(AgentReferenceEdit, EveryRoleFieldNamingTheAgentFollowsItsNewKinds) {
    const RoleCase& c = GetParam();
    // The other agents need rows of their own because the memo entry quotes the name of the one
    // displaced.
    for (const auto& [no, name] : {std::pair{3, "赤坂不動産"}, {4, "渋谷オーナー"}, {5, "目黒不動産"}})
        db.execute(u"INSERT INTO 業者マスタ (業者No, 業者種別, 業者名) VALUES (?, 7, ?)"_s, {no, QString::fromUtf8(name)});
    db.execute(u"INSERT INTO 業者マスタ (業者No, 業者種別, 業者名) VALUES (7, ?, '青山不動産')"_s, {c.oldKinds});
    const QString table = QString::fromUtf8(c.table);
    db.execute(u"INSERT INTO "_s + table +
                   u" (物件番号, 物件分類, 種別, 元付業者No, 客付業者No, オーナーNo, メモ) VALUES (1, 0, 0, ?, ?, ?, ?)"_s,
               {c.before[0], c.before[1], c.before[2], QString::fromUtf8(c.memoBefore)});
    openOn(3);
    // The agent list shows the role the agent holds now.
    ctl<VbComboBox>(u"cboSyubetuG"_s)->setListIndex((c.oldKinds & 1) != 0 ? 0 : (c.oldKinds & 2) != 0 ? 1 : 2);
    // Follows the choice of the role in the list, so that agent 7 is among the rows when it is
    // marked.
    ctl<QPushButton>(u"rbnOperationModeG(1)"_s)->click();
    ctl<QCheckBox>(u"chkSetupG(0)"_s)->setChecked(true);
    // Box i stands for bit 1 << i: new kinds 4 tick box 2 only, 7 ticks all three. Each box is set
    // either way, so no tick is left over.
    for (int i = 0; i < 3; ++i)
        ctl<QCheckBox>(u"chkSyubetuG("_s + QString::number(i) + u')')->setChecked((c.newKinds & (1 << i)) != 0);
    mark(1, u"業者No"_s, {7});
    bool owner = false;
    w->CountSelectRows(1, owner);
    // Cases whose new kinds hold the owner bit would otherwise stop at the password question.
    w->OwnerPassOK = true;
    w->UpdateGyosyaRecords();

    EXPECT_EQ(one(u"SELECT 業者種別 FROM 業者マスタ WHERE 業者No=7"_s), QString::number(c.newKinds));
    // In the case OwnerNotHeld, {5, 0, 7} with new kinds 2 becomes {5, 7, 0}: agent 5 keeps 元付,
    // the empty 客付 is filled, and the owner field is cleared. Nobody was displaced, so the memo
    // stays as it was.
    EXPECT_EQ(one(u"SELECT 元付業者No, 客付業者No, オーナーNo, メモ FROM "_s + table + u" WHERE 物件番号=1"_s),
              QStringList({QString::number(c.after[0]), QString::number(c.after[1]), QString::number(c.after[2]),
                           QString::fromUtf8(c.memoAfter)})
                  .join(u'|'));
    EXPECT_TRUE(boxes.isEmpty());
}

// The name function gives each case a readable suffix. These names have to be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Roles, AgentReferenceEdit,
    ::testing::Values(
        // 元付 taken over from agent 3: the memo, one blank, the entry.
        RoleCase{"Motoduke", 2, 1, "T_取扱物件", {3, 7, 0}, "メモ", {7, 0, 0},
                 "メモ 【 元付業者変更：赤坂不動産(業者No=3)から変更 2016/06/14 】"},
        // 客付 taken over: an empty memo becomes the entry, with no blank before it.
        RoleCase{"Kyakuduke", 1, 2, "T_取扱物件", {7, 3, 0}, "", {0, 7, 0},
                 "【 客付業者変更：赤坂不動産(業者No=3)から変更 2016/06/14 】"},
        // オーナー taken over in the other table.
        RoleCase{"Owner", 1, 4, "T_不要物件", {7, 0, 4}, "", {0, 0, 7},
                 "【 オーナー変更：渋谷オーナー(業者No=4)から変更 2016/06/14 】"},
        // Named as owner, a role its kinds did not hold: the property is visited all the same.
        RoleCase{"OwnerNotHeld", 1, 2, "T_不要物件", {5, 0, 7}, "メモ", {5, 7, 0}, "メモ"},
        // Two displaced agents: one blank between the entries.
        RoleCase{"AllRoles", 2, 7, "T_取扱物件", {3, 7, 4}, "メモ", {7, 7, 7},
                 "メモ 【 元付業者変更：赤坂不動産(業者No=3)から変更 2016/06/14 】 "
                 "【 オーナー変更：渋谷オーナー(業者No=4)から変更 2016/06/14 】"}),
    [](const ::testing::TestParamInfo<RoleCase>& info) { return std::string(info.param.name); });

// A contact status code has one position for each status in display order. The dialog ticks "011",
// that is 内見 and 申込. Adding joins it with the stored code, "1" becoming "111"; copying replaces,
// giving "011"; deleting takes the ticked ones out, "11" becoming "100". The names are then
// written anew from the result.
TEST_F(BulkDeleteTest, CustomerBulkEditWritesTheTickedItemsAndMergesTheContactStatuses) {
    mShellKt::PrepareDatabases({QString(), u"2"_s});
    StoreTables::setSelectNumber(u"2"_s);
    int order = 0;
    for (const char* name : {"来店", "内見", "申込"})
        db.execute(u"INSERT INTO 接客状況マスタ (状況名称, 表示順番) VALUES (?, ?)"_s, {QString::fromUtf8(name), ++order});
    const struct {
        int mode;  // 0 追加, 1 コピー, 2 削除
        const char16_t* storedCode;
        const char16_t* storedNames;
        const char16_t* code;  // the first three positions; the rest are "0"
        const char16_t* names;
    } cases[] = {
        {0, u"1", u"来店", u"111", u"来店、内見、申込"},
        {1, u"1", u"来店", u"011", u"内見、申込"},
        {2, u"11", u"来店、内見", u"100", u"来店"},
        {0, u"", u"", u"011", u"内見、申込"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        // The same customer number is put in both sets with the same old values, so a write to the
        // wrong set would be seen at the end of the case.
        for (const QString& n : {QString(), u"2"_s}) {
            db.execute(u"DELETE FROM 顧客マスタ"_s + n);
            db.execute(u"INSERT INTO 顧客マスタ"_s + n + u" (顧客番号, 氏名, ランク, 接客状況コード, 接客状況, 編集日) "
                                                        u"VALUES (5, '山田', 'C', ?, ?, '2015/01/01 00:00:00')"_s,
                       {QString::fromUtf16(c.storedCode), QString::fromUtf16(c.storedNames)});
        }
        openOn(2);
        ctl<QPushButton>(u"rbnOperationModeC(1)"_s)->click();
        ctl<QCheckBox>(u"chkSetupC(3)"_s)->setChecked(true);
        ctl<VbComboBox>(u"cboRank"_s)->setCurrentText(u"A"_s);
        ctl<QCheckBox>(u"chkSetupC(10)"_s)->setChecked(true);
        option("optCustomerC", c.mode)->setChecked(true);
        w->SekkyakuCheckList()->setCheckCode(u"011"_s);
        mark(2, u"顧客番号"_s, {5});
        bool owner = false;
        w->CountSelectRows(2, owner);
        w->UpdateCustRecords();
        const QString code = one(u"SELECT 接客状況コード FROM 顧客マスタ2 WHERE 顧客番号=5"_s);
        EXPECT_EQ(code.left(3), QString::fromUtf16(c.code));
        // A short or empty stored code is filled up with zeros to 200 positions, whatever its
        // length was before.
        EXPECT_EQ(code.size(), 200);
        EXPECT_EQ(code.mid(3).count(u'1'), 0);
        EXPECT_EQ(one(u"SELECT 接客状況, ランク, 編集日 FROM 顧客マスタ2 WHERE 顧客番号=5"_s),
                  QString::fromUtf16(c.names) + u"|A|2016/06/14 09:00:00"_s);
        // The base set keeps its rank and its old date, although it has a customer with the same
        // number.
        EXPECT_EQ(one(u"SELECT ランク, 編集日 FROM 顧客マスタ WHERE 顧客番号=5"_s), u"C|2015/01/01 00:00:00"_s);
        EXPECT_TRUE(boxes.isEmpty()) << prompts().join(u'\n').toStdString();
        w->close();
        QApplication::processEvents();
    }
}

// Each row of the list lets pending window events run, also a row that is not marked.
TEST_F(BulkDeleteTest, TheRunLetsEventsRunOnEveryRowOfTheList) {
    for (int no = 1; no <= 12; ++no)
        db.execute(u"INSERT INTO 顧客マスタ (顧客番号, 氏名, ランク) VALUES (?, '山田', 'C')"_s, {no});
    openOn(2);
    ctl<QPushButton>(u"rbnOperationModeC(1)"_s)->click();
    ctl<QCheckBox>(u"chkSetupC(3)"_s)->setChecked(true);
    ctl<VbComboBox>(u"cboRank"_s)->setCurrentText(u"A"_s);
    // The marked row is the only one whose record is written. The other eleven are passed over,
    // and those are the rows this test is about.
    mark(2, u"顧客番号"_s, {12});
    bool owner = false;
    w->CountSelectRows(2, owner);
    int ticks = 0;
    QTimer tick;
    // An interval of 0 makes the timer due each time events are processed, so the ticks count how
    // often the run let events through.
    tick.setInterval(0);
    QObject::connect(&tick, &QTimer::timeout, [&] { ++ticks; });
    tick.start();
    w->UpdateCustRecords();
    tick.stop();
    // If events ran only for the marked row, there would be about one tick; eleven or more need
    // the unmarked rows as well.
    EXPECT_GE(ticks, 11);
    EXPECT_EQ(one(u"SELECT ランク FROM 顧客マスタ WHERE 顧客番号=12"_s), u"A"_s);
    EXPECT_EQ(one(u"SELECT ランク FROM 顧客マスタ WHERE 顧客番号=11"_s), u"C"_s);
}

// Goes through the button, so the count, the summary and the writes come in their real order, for
// agents and then for customers in the same window. The summary names only the ticked items with
// their new values.
TEST_F(BulkDeleteTest, AgentAndCustomerEditsRunFromTheButtonAfterTheirSummary) {
    db.execute(u"INSERT INTO 業者マスタ (業者No, 業者種別, 業者名) VALUES (7, 1, '青山不動産')"_s);
    db.execute(u"INSERT INTO 顧客マスタ (顧客番号, 氏名, ランク) VALUES (5, '山田', 'C')"_s);
    openOn(3);
    ctl<QPushButton>(u"rbnOperationModeG(1)"_s)->click();
    ctl<QCheckBox>(u"chkSetupG(0)"_s)->setChecked(true);
    ctl<QCheckBox>(u"chkSyubetuG(1)"_s)->setChecked(true);
    mark(1, u"業者No"_s, {7});
    boxes.clear();
    ctl<QPushButton>(u"pbDel(1)"_s)->click();
    EXPECT_EQ(prompts(), QStringList{u"1社の情報を\r\n\r\n業者種別\t：　客付業者\r\n\r\nで設定します。\r\nよろしいですか？|業者情報一括編集"_s});
    EXPECT_EQ(one(u"SELECT 業者種別 FROM 業者マスタ WHERE 業者No=7"_s), u"2"_s);
    // The button must be usable again after the run, since the window stays open for the next one.
    EXPECT_TRUE(ctl<QPushButton>(u"pbDel(1)"_s)->isEnabled());

    w->SelectTab(2);
    ctl<QPushButton>(u"rbnOperationModeC(1)"_s)->click();
    ctl<QCheckBox>(u"chkSetupC(3)"_s)->setChecked(true);
    ctl<VbComboBox>(u"cboRank"_s)->setCurrentText(u"A"_s);
    mark(2, u"顧客番号"_s, {5});
    boxes.clear();
    ctl<QPushButton>(u"pbDel(2)"_s)->click();
    EXPECT_EQ(prompts(), QStringList{u"1人の顧客情報を\r\n\r\nランク\t：　A\r\n\r\nで設定します。\r\nよろしいですか？|顧客情報一括編集"_s});
    EXPECT_EQ(one(u"SELECT ランク FROM 顧客マスタ WHERE 顧客番号=5"_s), u"A"_s);
    // The log counts agents in 社 and customers in 人, whereas the delete run of customers counts in
    // 件.
    EXPECT_EQ(log, (QStringList{u"一括編集|データメンテ|業者情報|1社"_s, u"一括編集|データメンテ|顧客情報|1人"_s}));
}

// The count is divided so that it fits a bar that ends at 32767. 65536 shows why two is not enough
// there: half of it is 32768, one too many, so the divisor is 3. With 100000 a third is still
// 33333, hence 4.
TEST(BulkProgress, CountsBeyondTheBarsRangeAreScaled) {
    const struct {
        int count;
        int divisor;
    } cases[] = {{0, 1}, {1, 1}, {32767, 1}, {32768, 2}, {40000, 2}, {65536, 3}, {100000, 4}};
    for (const auto& c : cases) {
        EXPECT_EQ(fDBDel::ProgressDivisor(c.count), c.divisor) << c.count;
        // Divides by the result, so an empty run must give 1 and not 0.
        EXPECT_LE(c.count / c.divisor, 32767);
    }
}

} // namespace
