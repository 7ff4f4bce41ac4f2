// Storing REINS rows of the older formats: one transaction per row, the column
// conversions under the overwrite rules, the move-in cost, the listing agent and the
// move of a contracted property to T_不要物件.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sys/wait.h>
#include <unistd.h>
#include "core/config/cImageObject.h"
#include "core/os/FileJournal.h"
#include "core/os/mShlwVB.h"
#include "platform/text/TextCodec.h"
#include "core/log/cLogger2.h"
#include "image/ImageTable.h"

#include "core/accounts/cStoreContext.h"
#include "core/config/ConfigSetting.h"
#include "core/shellkt/mShellKt_db.h"
#include "exchange/reins/fReinsGet.h"
#include "exchange/reins/fReinsGetRequest.h"
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "exchange/reins/IReinsImportParts.h"
#include "exchange/repeat/IncomingRecords.h"
#include "core/dialogs/dMsgBoxEx.h"
#include "exchange/repeat/fRepeatConfirm.h"
#include "platform/dialogs/MessageDialog.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbTextBox.h"
#include "platform/db/Recordset.h"
#include "platform/dialogs/MessageService.h"
#include "platform/ini/IniFile.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/Clock.h"
#include "platform/vb/VbError.h"
#include "property/search/cSQLEstBuilder.h"
#include "support/ForcedFailure.h"
#include "support/QueryRows.h"
#include "support/ResultListSizes.h"
#include "support/TempAppFolder.h"
#include "ui/Twips.h"
#include "ui/grid/FlexGrid.h"

using namespace Qt::StringLiterals;

namespace {

// Stands in for the program's store context: admin level 1, and captions passed through as they
// are. The fixture registers it through a pointer, so SetUp hands over its address and TearDown
// withdraws it before the member goes.
class Store : public cStoreContext {
public:
    int VPNReadAdminLevel() const override { return 1; }
    QString AddCaptionInfo(const QString& c) const override { return c; }
};

// Gives each test its own application folder, databases and import window, with message boxes and
// picture moves recorded instead of carried out by a user. The tests write a grid row with row()
// or fill(), call the window's methods or press its button, and then read the database back
// through rows() and one().
class ReinsWrite : public ::testing::Test {
protected:
    // Folder, user, store context, clock and settings are in place before the databases are
    // prepared and the window opens, so every test starts from the same state. The pinned clock is
    // what makes the expected dates possible: 16/06/14 as the registration date and 2016/06/14
    // 09:30:15 as the edit date.
    void SetUp() override {
        QDir().mkpath(folder.path(u"system"_s));
        AppEnv::setUserName(u"tester"_s);
        setStoreContext(&store);
        Clock::setFixed(QDateTime(QDate(2016, 6, 14), QTime(9, 30, 15)));
        TwipsPerPixel = 15;
        ConfigSetting.ReinsArea = 0;
        ConfigSetting.TrainNm = u"沿線"_s;
        ConfigSetting.StationNm = u"駅"_s;
        ConfigSetting.ExciseTax = u"1.08"_s;
        ConfigSetting.Brokerage = 100;
        ConfigSetting.KouzyoMode = 1;
        ConfigSetting.ParkingMode = 0;
        ConfigSetting.SyohiyouMode = 0;
        ConfigSetting.EvaluationFunction = 0;
        mShellKt::PrepareDatabases();
        mShellKt::OpenMainDatabase(db);
        // The counter holds the next free number: the first new property takes 500 and leaves 501
        // here.
        db.execute(u"UPDATE 共通定義マスタ SET 物件番号=500"_s);
        // Every box is answered with OK at once and its prompt kept, so no test stops in a modal
        // dialog and a test can check which messages came, or that none did.
        MsgBox::setHandler([this](const MsgBox::Request& r) {
            boxes << r.prompt;
            return MsgBox::vbOK;
        });
        w = fReinsGet::Open(fReinsGetRequest{.EstMastWnd = &reg, .BukkenNo = 0, .SQLBuilder = &builder});
        // A fatal failure here skips the test body but still runs TearDown, where deleting a null
        // window does nothing.
        ASSERT_NE(w, nullptr);
        w->ctl<VbTextBox>(u"txTesuryo"_s)->setText(QString());
        // The hook receives the number of the property whose pictures are due to move; an empty
        // list after a write means the move step was not reached.
        w->setImageMoveHook([this](qint32 no) { movedImages << no; });
    }
    // The window goes first, as it works on the main database; only then are the database objects
    // closed. Clock, message handler, ini cache, store context, user name and ReinsArea outlive
    // the fixture, so they are put back here or the next test would inherit them.
    void TearDown() override {
        delete w;
        // No event loop runs between tests, so objects waiting on deleteLater are destroyed here,
        // while the database is still open.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        mShellKt::CloseObjects(db);
        MsgBox::setHandler({});
        Clock::setFixed({});
        IniFile::clearCache();
        setStoreContext(nullptr);
        AppEnv::setUserName(QString());
        ConfigSetting.ReinsArea = 0;
    }
    // One list row of the kind with the given cells (others empty).
    void row(int kind, const std::map<QString, QString>& cells) {
        // The kind is set before the columns are built, because the tests look the cells up by
        // column key in the grid made for that kind.
        ConfigSetting.ReinsArea = std::int16_t(kind);
        w->SetGridColumns();
        FlexGrid* g = w->VsReins();
        // Row 0 is the heading, so the data row is row 1, the number the tests pass to the write
        // methods.
        g->setRows(2);
        for (int c = 0; c < g->Cols(); ++c)
            g->setTextMatrix(1, c, QString());
        for (const auto& [key, text] : cells) {
            // A key the kind has no column for is reported and ends this helper only; the calling
            // test goes on with a partly filled row.
            ASSERT_GE(g->ColIndex(key), 0) << key.toStdString();
            g->setTextMatrix(1, g->ColIndex(key), text);
        }
    }
    // The base row for most tests: a residential rental at 85000 yen, 33 ㎡, 2LDK. Tests copy the
    // map and change single cells, so an expected value that differs from these comes from the
    // test's own change.
    std::map<QString, QString> east(const QString& no = u"100012345601"_s) {
        return {{u"物件番号"_s, no},     {u"種別"_s, u"居住用"_s}, {u"賃料"_s, u"85000"_s}, {u"面積㎡"_s, u"33"_s},
                {u"間取"_s, u"2LDK"_s},  {u"業者名"_s, u"青山不動産"_s}, {u"業者電話番号"_s, u"03-1111-2222"_s},
                {u"データ種類"_s, u"賃貸"_s}, {u"距離"_s, u"0"_s}, {u"タイプ"_s, u"マンション"_s}};
    }
    // Points BukkenRs at the stored property no (the duplicate decision's result).
    void chooseStored(qint64 no, const QString& table = u"T_取扱物件"_s) {
        // The number is bound as a parameter; the table name cannot be, so it is joined into the
        // text. The recordset is a snapshot, so a test opens a new one before it writes the same
        // property again.
        w->BukkenRs = w->MainDb().openRecordset(u"SELECT * FROM "_s + table + u" WHERE 物件番号=?"_s,
                                                ldb::RecordsetKind::Snapshot, 0, {no});
    }
    QStringList rows(const QString& sql) { return queryRows(db, sql); }
    // Columns within a row are joined by '|' and rows by ',', so an unexpected second row shows up
    // as a comma in the comparison.
    QString one(const QString& sql) { return rows(sql).join(u','); }

    // Members are destroyed in reverse order, so the folder, declared first, outlasts the database
    // object whose files lie in it.
    TempAppFolder folder;
    Store store;
    ldb::Database db;
    QWidget reg;
    cSQLEstBuilder builder;
    fReinsGet* w = nullptr;
    QStringList boxes;
    QList<qint32> movedImages;
};

TEST_F(ReinsWrite, NewRowsTakeNumbersCodesAndDefaults) {
    row(1, east());
    ASSERT_TRUE(w->WriteReinsRow(1, false)) << w->WriteError.description.toStdString();
    EXPECT_EQ(w->StoredBukkenNo, 500);
    row(1, east(u"100012345602"_s));
    ASSERT_TRUE(w->WriteReinsRow(1, false));
    EXPECT_EQ(one(u"SELECT 物件番号 FROM 共通定義マスタ"_s), u"502");
    // The codes are checked by length only, 2 and 200 characters. The cell 2LDK is split into 部屋数
    // 2 and 間取 LDK, and the fee and parking amounts the row does not give are stored as -1, which
    // keeps them apart from a real 0.
    EXPECT_EQ(rows(u"SELECT 物件番号, 物件コード, Len(種目コード), Len(特選コード), "
                   "共益費_管理費, 駐車場料金, 登録日, 賃料, 部屋数, 間取, 取引態様, レインズ番号 FROM T_取扱物件 ORDER BY 物件番号"_s),
              (QStringList{u"500|500|2|200|-1|-1|16/06/14|85000|2|LDK|仲介|100012345601"_s,
                           u"501|501|2|200|-1|-1|16/06/14|85000|2|LDK|仲介|100012345602"_s}));
    // A new property also gets a history row with class 0 on the pinned day.
    EXPECT_EQ(rows(u"SELECT 物件番号, 分類, 日付 FROM 物件分類変更履歴 ORDER BY 物件番号"_s),
              (QStringList{u"500|0|2016/06/14"_s, u"501|0|2016/06/14"_s}));
    // One agent for both rows, found again by its telephone.
    EXPECT_EQ(rows(u"SELECT 業者No, 業者名, 業者種別 FROM 業者マスタ"_s), QStringList{u"1|青山不動産|1"_s});
    // DISTINCT over both properties gives a single 1, so the second row was linked to the first
    // row's agent and not to a copy.
    EXPECT_EQ(one(u"SELECT DISTINCT 元付業者No FROM T_取扱物件"_s), u"1");
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'\n').toStdString();
}

TEST_F(ReinsWrite, AFailureLeavesNothingOfTheRow) {
    row(1, east());
    ASSERT_TRUE(w->WriteReinsRow(1, false));
    // The snapshot includes the counter table, so a number taken and not given back would show as
    // a difference even if no property row stayed behind.
    const QStringList before = rows(u"SELECT * FROM T_取扱物件"_s) + rows(u"SELECT * FROM 共通定義マスタ"_s)
                               + rows(u"SELECT * FROM 物件分類変更履歴"_s) + rows(u"SELECT * FROM 業者マスタ"_s);
    // A cell that is no number for a numeric column, and a new agent on the way.
    auto cells = east(u"100012345602"_s);
    // The bad area is what fails the row. The telephone is one no agent has yet, so an agent added
    // on the way would show in the comparison too.
    cells[u"面積㎡"_s] = u"abc"_s;
    cells[u"業者電話番号"_s] = u"06-9999-0000"_s;
    row(1, cells);
    EXPECT_FALSE(w->WriteReinsRow(1, false));
    // 3421 is the data type conversion error; the window keeps it in WriteError after the write
    // has returned false.
    EXPECT_EQ(w->WriteError.number, 3421);
    EXPECT_EQ(rows(u"SELECT * FROM T_取扱物件"_s) + rows(u"SELECT * FROM 共通定義マスタ"_s) + rows(u"SELECT * FROM 物件分類変更履歴"_s)
                  + rows(u"SELECT * FROM 業者マスタ"_s),
              before);
    // A failing building link fails the row too.
    ConfigSetting.ReinsArea = 3;
    // Inserts into 棟物件 fail from here until clearForcedFailures. The building below bears the same
    // name as the row's 物件名, so the write does try to link them.
    failWritesWhen(db, u"棟物件"_s, "INSERT", u"1"_s);
    db.execute(u"INSERT INTO 棟マスタ (棟番号, 棟物件名, 種別) VALUES (7, 'メゾン青山', 0)"_s);
    row(3, {{u"物件番号"_s, u"9"_s}, {u"種別"_s, u"居住用"_s}, {u"賃料"_s, u"8.5"_s}, {u"面積㎡"_s, u"20"_s},
            {u"物件名"_s, u"メゾン青山"_s}, {u"データ種類"_s, u"賃貸"_s}});
    EXPECT_FALSE(w->WriteReinsRow(1, false));
    EXPECT_EQ(rows(u"SELECT * FROM T_取扱物件"_s) + rows(u"SELECT * FROM 共通定義マスタ"_s) + rows(u"SELECT * FROM 物件分類変更履歴"_s)
                  + rows(u"SELECT * FROM 業者マスタ"_s),
              before);
    EXPECT_EQ(boxes.size(), 1) << "the link's box, after the rollback";
    clearForcedFailures(db);
    EXPECT_TRUE(w->WriteReinsRow(1, false));
    // The property gets 501, the number right after the first row's 500: neither of the two failed
    // attempts used one up.
    EXPECT_EQ(rows(u"SELECT 棟番号, 物件番号 FROM 棟物件"_s), QStringList{u"7|501"_s});
    EXPECT_EQ(one(u"SELECT 賃料 FROM T_取扱物件 WHERE 物件番号=501"_s), u"85000") << "ふれんず gives 万円";
}

// A contracted row killed right after its commit, before its pictures moved to the
// unused class: the next start moves them.
TEST_F(ReinsWrite, PictureMovesOfARowKilledAfterItsCommitAreDoneAtTheNextStart) {
    db.execute(u"INSERT INTO T_取扱物件 (物件番号, 物件分類, 種別, 賃料, 面積㎡) VALUES (42, 0, 0, 80000, 20)"_s);
    db.execute(u"INSERT INTO 画像マスタ (物件番号, 種類, 表示順, 公開) VALUES (42, 2, 2, 1)"_s);
    QList<PublishFlag> publish;
    QList<qint32> member;
    // The publish and member settings of the stored picture are read first, because ImagePath
    // needs them to build the place where the picture lies now.
    ASSERT_TRUE(ImageTable::Photo_KokaiDataSet(42, 3, publish, member));
    const QString from = AppEnv::nativePath(ImageObject().ImagePath(42, 5, 0, publish[5], member[5]));
    const QString to = AppEnv::nativePath(ImageObject().ImagePath(42, 5, 1, PublishFlag::No, 0));
    // If both paths were the same, the later checks that the file has left one and arrived at the
    // other would prove nothing.
    ASSERT_NE(from, to);
    QDir().mkpath(QFileInfo(from).absolutePath());
    {
        QFile f(from);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("picture");
    }
    // The picture was written straight to disk, past ImageObject, so what it remembers of the
    // folders is dropped before the row is written.
    ImageObject().forgetFolderEntries();
    auto cells = east();
    cells[u"データ種類"_s] = u"成約済"_s;
    row(1, cells);
    chooseStored(42);
    // The child works on its own copy of the window and on the same database file. Its death
    // therefore leaves on disk what a killed program would leave, while the parent lives on to
    // look at it.
    const pid_t pid = ::fork();
    if (pid == 0) {
        // _exit skips destructors and exit handlers, so nothing gets a chance to finish the move
        // or tidy the journal. Status 0 can only come from this hook; the status 1 after the write
        // means the move step was never reached.
        w->setImageMoveHook([](qint32) { ::_exit(0); });  // killed here, after the commit
        w->WriteReinsRow(1, true);
        ::_exit(1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the row reached its picture move";
    // The row is already in T_不要物件 with class 2, so the commit was complete when the child died;
    // only the picture is still in its old place.
    EXPECT_EQ(one(u"SELECT 物件番号 & '/' & 物件分類 FROM T_不要物件"_s), u"42/2");
    EXPECT_TRUE(QFile::exists(from)) << "nothing moved before the kill";

    // The next start.
    EXPECT_EQ(FileJournal::finishAll(db, FileJournal::kMainTable).moved, 1);
    EXPECT_FALSE(QFile::exists(from));
    QFile moved(to);
    ASSERT_TRUE(moved.open(QIODevice::ReadOnly));
    EXPECT_EQ(moved.readAll(), QByteArray("picture"));
    // The finished job is removed from the journal, so a further start would find nothing left to
    // move.
    EXPECT_EQ(one(u"SELECT COUNT(*) FROM ファイル作業"_s), u"0");
}

// The stored property differs from the incoming row in nearly every column, but the test adds a
// rule for 賃料 only, so each column of the result tells whether the rules were followed.
TEST_F(ReinsWrite, OverwriteFollowsTheRulesAndRecordsTheRent) {
    db.execute(u"INSERT INTO T_取扱物件 (物件番号, 物件分類, 種別, 賃料, 面積㎡, 特選コード, 種目コード, 部屋数, 間取, 元付業者No) "
               "VALUES (42, 0, 0, 80000, 20, 'S', 'T', 1, 'K', 5)"_s);
    // The rule is stored for both kinds, 0 and 1, under 上書きID 3, the group used for a property
    // found by its REINS number.
    for (int kind : {0, 1})
        db.execute(u"INSERT INTO レインズ上書きマスタ (レインズID,上書きID,種別,名称) VALUES (1,3,?,'賃料')"_s, {kind});
    row(1, east());
    // The window works with the rules it has read, so rows inserted directly into the table count
    // only after this call.
    w->ReadOverwriteRules();
    chooseStored(42);
    w->ReinsNoUnmatched = false;  // found by its REINS number: group 3
    ASSERT_TRUE(w->WriteReinsRow(1, true)) << w->WriteError.description.toStdString();
    // Only the rent follows the row, 80000 to 85000. The area stays 20 although the row says 33,
    // and codes, plan and agent stay as well. The REINS number, the update mark and the edit date
    // are written without a rule for them.
    EXPECT_EQ(rows(u"SELECT 賃料, 面積㎡, 特選コード, 種目コード, 部屋数, 間取, 元付業者No, レインズ番号, 物件情報更新, 編集日 "
                   "FROM T_取扱物件"_s),
              QStringList{u"85000|20|S|T|1|K|5|100012345601|1|2016/06/14 09:30:15"_s});
    EXPECT_EQ(rows(u"SELECT 物件No, 属性, 金額変更前, 金額 FROM 価格履歴マスタ"_s), QStringList{u"42|1|80000|85000"_s});
    // The class stays 0, and without a change of class no history row is written.
    EXPECT_EQ(one(u"SELECT COUNT(*) FROM 物件分類変更履歴"_s), u"0");
}

TEST_F(ReinsWrite, AContractedRowMovesThePropertyAndAFailedMoveFailsTheRow) {
    db.execute(u"INSERT INTO T_取扱物件 (物件番号, 物件分類, 種別, 賃料, 面積㎡) VALUES (42, 0, 0, 80000, 20)"_s);
    // Three named cost rows of 1000, 2000 and 3000 yen, numbered 0 to 2 by 表示順.
    for (int i = 0; i < 3; ++i)
        db.execute(u"INSERT INTO T_取扱物件諸費用 (物件番号, 表示順, 諸費用名, 諸費用額) VALUES (42, ?, ?, ?)"_s,
                   {i, u"費用"_s + QString::number(i), 1000 * (i + 1)});
    // a row without name or amount: its amount goes over as 0
    db.execute(u"INSERT INTO T_取扱物件諸費用 (物件番号, 表示順, 諸費用名, 諸費用額) VALUES (42, 3, NULL, NULL)"_s);
    auto cells = east();
    cells[u"データ種類"_s] = u"成約済"_s;
    row(1, cells);
    // The same number already in T_不要物件: the move fails and nothing of the row stays.
    db.execute(u"INSERT INTO T_不要物件 (物件番号, 物件分類, 種別) VALUES (42, 3, 0)"_s);
    chooseStored(42);
    EXPECT_FALSE(w->WriteReinsRow(1, true));
    // Class 0 and rent 80000 show that the changes to the property itself were undone together
    // with the failed move.
    EXPECT_EQ(one(u"SELECT 物件分類 & '/' & 賃料 FROM T_取扱物件"_s), u"0/80000");
    EXPECT_EQ(one(u"SELECT COUNT(*) FROM 物件分類変更履歴"_s), u"0");
    // The picture move must not be asked for when the row fails, or the files would leave a
    // property that has stayed where it was.
    EXPECT_TRUE(movedImages.isEmpty());

    db.execute(u"DELETE FROM T_不要物件"_s);
    db.execute(u"INSERT INTO 画像マスタ (物件番号, 種類, 表示順) VALUES (42, 2, 0)"_s);
    // A fresh snapshot is taken for the second attempt, now that the blocking row is gone.
    chooseStored(42);
    ASSERT_TRUE(w->WriteReinsRow(1, true)) << w->WriteError.description.toStdString();
    EXPECT_EQ(one(u"SELECT COUNT(*) FROM T_取扱物件"_s), u"0");
    // The moved property has class 2 and the row's own rent of 85000, so the values were updated
    // as well as moved, although this test adds no overwrite rule.
    EXPECT_EQ(one(u"SELECT 物件番号 & '/' & 物件分類 & '/' & 賃料 FROM T_不要物件"_s), u"42/2/85000");
    EXPECT_EQ(rows(u"SELECT 物件番号, 分類 FROM 物件分類変更履歴"_s), QStringList{u"42|2"_s});
    // The source rows were inserted without a unit, and the move gives each of them 円. The fourth
    // arrives with an empty name and amount 0 in place of its two NULLs.
    EXPECT_EQ(rows(u"SELECT 表示順, 諸費用名, 諸費用額, 単位 FROM T_不要物件諸費用 ORDER BY 表示順"_s),
              (QStringList{u"0|費用0|1000|円"_s, u"1|費用1|2000|円"_s, u"2|費用2|3000|円"_s, u"3||0|円"_s}));
    EXPECT_EQ(one(u"SELECT COUNT(*) FROM T_取扱物件諸費用"_s), u"0");
    EXPECT_EQ(movedImages, QList<qint32>{42}) << "the image files follow the commit";
}

TEST_F(ReinsWrite, ConversionsOfTheOlderFormats) {
    // 事業用 of source 1: rent per tsubo from the rent and the area; no fee gives 0.
    auto cells = east();
    // Rent per tsubo: 33 ㎡ x 0.3025 = 9.9825 tsubo, and 100000 / 9.9825 = 10017.5, stored as 10017
    // without the fraction.
    cells[u"種別"_s] = u"事業用"_s;
    cells[u"賃料"_s] = u"100000"_s;
    // A basement floor becomes a negative number: B1 is stored as -1.
    cells[u"階"_s] = u"B1"_s;
    // Key money can come in months or in 万円. With 0 months the 万円 cell is used, giving 5 with the
    // unit 万円; the deposit has its 2 in the months cell and gets ヶ月.
    cells[u"礼金"_s] = u"0"_s;
    cells[u"礼金(万円)"_s] = u"5"_s;
    cells[u"敷金"_s] = u"2"_s;
    // The four digits are the Japanese year and the month: Heisei 28 is 2016, 04 is April, and 上旬
    // stands for the 10th, which gives 2016/04/10.
    cells[u"引渡年月"_s] = u"2804"_s;
    cells[u"引渡旬"_s] = u"上旬"_s;
    row(1, cells);
    ASSERT_TRUE(w->WriteReinsRow(1, false)) << w->WriteError.description.toStdString();
    // For 事業用 the plan is not taken over: the row still carries 2LDK, yet 間取番号 is -1 and 部屋数 is 0.
    EXPECT_EQ(rows(u"SELECT 種別, 坪賃料, 坪管理費, 階, 礼金, 礼金単位, 敷金, 敷金単位, 引渡年月, 間取番号, 部屋数 FROM T_取扱物件"_s),
              QStringList{u"1|10017|0|-1|5|万円|2|ヶ月|2016/04/10|-1|0"_s});
}

TEST_F(ReinsWrite, AKinkiDeliveryMonthTakesItsPartOfMonthAndOneThatMakesNoDateKeepsTheStoredDate) {
    db.execute(u"INSERT INTO T_取扱物件 (物件番号, 物件分類, 種別, 賃料, 引渡時期, 引渡年月) VALUES (42, 0, 0, 80000, '期日指定', '2016/03/31')"_s);
    // Source 2 needs its own rules, stored under レインズID 2; this one lets the row overwrite the
    // delivery date for both kinds.
    for (int kind : {0, 1})
        db.execute(u"INSERT INTO レインズ上書きマスタ (レインズID,上書きID,種別,名称) VALUES (2,3,?,'引渡')"_s, {kind});
    // 上旬, 中旬 and 下旬 give the 10th, 20th and 30th; a February 下旬 its last day. Another
    // form of the year-month is taken as the date it makes with its day; one that makes no
    // date keeps the stored one.
    const struct {
        const char16_t* yearMonth;
        const char16_t* partOfMonth;
        const char16_t* stored;
    } cases[] = {{u"2016/4", u"上旬", u"2016/04/10"},  {u"2016/4", u"下旬", u"2016/04/30"},  {u"2016/2", u"下旬", u"2016/02/29"},
                 {u"H28/04", u"中旬", u"2016/04/20"},  {u"2016/04/01", u"上旬", u"2016/03/31"}, {u"ABCD/EF", u"上旬", u"2016/03/31"},
                 {u"2016-04", u"上旬", u"2016/03/31"}, {u"2016/13", u"上旬", u"2016/03/31"},
                 {u"2016/04", u"上旬", u"2016/04/10"}, {u"2016/04", u"中旬", u"2016/04/20"}, {u"2016/05", u"下旬", u"2016/05/30"},
                 {u"2016/04", u"下旬", u"2016/04/30"}, {u"2016/02", u"下旬", u"2016/02/29"}, {u"2015/02", u"下旬", u"2015/02/28"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.yearMonth).toStdString() + ' ' + QString::fromUtf16(c.partOfMonth).toStdString());
        // Every case starts from the same stored date. Without this reset, a case that should keep
        // the date would be compared with the one the case before it left.
        db.execute(u"UPDATE T_取扱物件 SET 引渡年月='2016/03/31'"_s);
        row(2, {{u"物件番号"_s, u"9"_s}, {u"種別"_s, u"居住用"_s}, {u"データ種類"_s, u"賃貸"_s}, {u"賃料"_s, u"80000"_s},
                {u"引渡時期"_s, u"期日指定"_s}, {u"引渡年月"_s, QString::fromUtf16(c.yearMonth)},
                {u"引渡旬"_s, QString::fromUtf16(c.partOfMonth)}});
        // Read after row() has switched to source 2, as the rule inserted above belongs to that
        // source.
        w->ReadOverwriteRules();
        chooseStored(42);
        w->ReinsNoUnmatched = false;
        ASSERT_TRUE(w->WriteReinsRow(1, true)) << w->WriteError.description.toStdString();
        EXPECT_EQ(one(u"SELECT 引渡年月 FROM T_取扱物件"_s), QString::fromUtf16(c.stored));
    }
}

// The property is stored once and then changed step by step: each update stays in force for the
// later calls, so a figure has to be worked out from all updates up to that point.
TEST_F(ReinsWrite, MoveInCost) {
    db.execute(u"INSERT INTO T_取扱物件 (物件番号, 種別, 賃料, 共益費_管理費, 礼金, 礼金単位, 敷金, 敷金単位, 仲介手数料, 仲介手数料単位, 入居費用) "
               "VALUES (1, 0, 80000, 5000, 1, 'ヶ月', 2, 'ヶ月', 1, 'ヶ月', 7)"_s);
    // Runs the calculation in the edit buffer of an open recordset and returns what it put into
    // 入居費用. The optional statement changes the stored row first.
    auto cost = [this](bool business, const char* update = nullptr) {
        if (update)
            db.execute(QString::fromUtf8(update));
        ldb::Recordset rs = w->MainDb().openRecordset(u"SELECT * FROM T_取扱物件 WHERE 物件番号=1"_s, ldb::RecordsetKind::Dynaset);
        // The calculation assigns to a field of the recordset, which needs an open edit.
        rs.edit();
        if (business)
            w->SetNyukyohiJigyou(rs, 0, true);
        else
            w->SetNyukyohiKyojyu(rs, 0, true);
        const QString v = rs[u"入居費用"].text();
        // The result is read from the buffer and then thrown away, so the stored 7 is still there
        // for the case that must leave the field as it was.
        rs.cancelUpdate();
        rs.close();
        return v;
    };
    // 80000 rent + 5000 fee + 80000 key money + 160000 deposit + 86400 brokerage (one month x
    // 1.08) = 411400.
    EXPECT_EQ(cost(false), u"411400");
    // The residential sum on this rent would be 443912. The business one is lower because part of
    // the month-based amounts is counted on the rent without tax, 86400 / 1.08 = 80000.
    EXPECT_EQ(cost(true, "UPDATE T_取扱物件 SET 賃料=86400"), u"424200");
    EXPECT_EQ(cost(false, "UPDATE T_取扱物件 SET 賃料=80000, 共益費_管理費=0, 礼金=0, 敷金=0, 仲介手数料=50, 仲介手数料単位='％'"),
              u"123200");  // 80000 + 1.08 x 40000
    // A half yen is rounded up: 123456.5 gives 123457, where rounding to the even number would
    // give 123456.
    EXPECT_EQ(cost(false, "UPDATE T_取扱物件 SET 賃料=123456.5, 仲介手数料=0"), u"123457");
    // The adjustment of one month takes off the whole rent, 10000 - 10000 = 0, and a total of 0 is
    // not written.
    EXPECT_EQ(cost(false, "UPDATE T_取扱物件 SET 賃料=10000, 調整費用=1, 調整費用単位='ヶ月'"), u"7") << "no total: as it was";
    // Cost rows count with SyohiyouMode 1; a fifth row fails.
    ConfigSetting.SyohiyouMode = 1;
    for (int i = 0; i < 4; ++i)
        db.execute(u"INSERT INTO T_取扱物件諸費用 (物件番号, 表示順, 諸費用名, 諸費用額) VALUES (1, ?, 'x', ?)"_s,
                   {i, QVariantList{3000, QVariant(), 0, 2000}[i]});
    // 10000 rent + 3000 + 2000 = 15000; the cost rows with NULL and with 0 add nothing.
    EXPECT_EQ(cost(false, "UPDATE T_取扱物件 SET 調整費用=0"), u"15000");
    db.execute(u"INSERT INTO T_取扱物件諸費用 (物件番号, 表示順, 諸費用名, 諸費用額) VALUES (1, 9, 'x', 1)"_s);
    // Four cost rows are accepted; the fifth raises an error even though its amount is only 1.
    EXPECT_THROW(cost(false), VbError);
}

TEST_F(ReinsWrite, ListingAgents) {
    // The two agents have types 2 and 6, neither with the 1 that a listing agent gets; number
    // 32767 is the highest a 16-bit integer holds.
    db.execute(u"INSERT INTO 業者マスタ (業者No, 業者名, 業者Tel, 業者Fax, 業者Email, 業者種別) VALUES (32767, 'A', '', '0311', '', 2)"_s);
    db.execute(u"INSERT INTO 業者マスタ (業者No, 業者名, 業者Tel, 業者Fax, 業者種別) VALUES (7, 'B', 't7', NULL, 6)"_s);
    // With neither a name nor a telephone no agent is looked up or created, even though a mail
    // address and a fax are given.
    EXPECT_EQ(w->GetGyosyaNo(QString(), QString(), u"e"_s, QString(), u"f"_s, QString()), -1);
    EXPECT_EQ(w->GetGyosyaNo(u"X"_s, QString(), u"a@b"_s, QString(), u"0311"_s, u"住所"_s), 32767) << "by fax, not by name";
    // The match adds 1 to the type, 2 to 3, and fills the mail address and postal address that
    // were empty.
    EXPECT_EQ(rows(u"SELECT 業者種別, 業者Email, 住所 FROM 業者マスタ WHERE 業者No=32767"_s), QStringList{u"3|a@b|住所"_s});
    EXPECT_EQ(w->GetGyosyaNo(u"B"_s, u"t7"_s, QString(), QString(), u"f7"_s, QString()), 7);
    // Type 6 becomes 7 in the same way. The stored fax was NULL, shown here as ~, and is not
    // filled from the row's f7.
    EXPECT_EQ(rows(u"SELECT 業者種別, 業者Fax FROM 業者マスタ WHERE 業者No=7"_s), QStringList{u"7|~"_s}) << "a missing fax stays";
    // The 32,768th agent.
    EXPECT_EQ(w->GetGyosyaNo(u"新規"_s, u"t9"_s, QString(), QString(), QString(), QString()), 32768);
    // The same telephone finds the agent just added, so the second call returns the same number
    // and creates no further one.
    EXPECT_EQ(w->GetGyosyaNo(u"新規"_s, u"t9"_s, QString(), QString(), QString(), QString()), 32768);
}

TEST_F(ReinsWrite, NewReinsRows) {
    // Kind 5 gives its 礼金(万円) in yen and its years in the Western calendar, so this row goes
    // through conversions the older formats do not have.
    row(5, {{u"物件番号"_s, u"100000000001"_s}, {u"種別"_s, u"事業用 "_s}, {u"賃料"_s, u"85000"_s}, {u"面積㎡"_s, u"33.0"_s},
            {u"間取"_s, u"2LDK"_s}, {u"礼金"_s, u"0"_s}, {u"礼金(万円)"_s, u"150000"_s}, {u"敷金"_s, u"1"_s},
            {u"敷引_償却(率)"_s, u"20"_s}, {u"階"_s, u"B1"_s}, {u"更新"_s, u"要"_s}, {u"更新料"_s, u"1ヶ月"_s},
            {u"業者名"_s, u"新会社"_s}, {u"業者メモ"_s, u"担当 山田"_s}, {u"西暦築年月"_s, u"2019/05"_s},
            {u"引渡年月"_s, u"2016/02"_s}, {u"データ種類"_s, u"賃貸"_s}, {u"タイプ"_s, u"マンション"_s}});
    ASSERT_TRUE(w->WriteNewReinsRow(1, false)) << w->WriteError.description.toStdString();
    // 150000 yen becomes 15 万円, as the months cell is 0. 更新 要 is stored as 可, with the fee text
    // 要1ヶ月. 2019/05 is the first month of Reiwa, R01/05. Without a part of the month, 2016/02 ends
    // on its last day, the 29th of a leap year.
    EXPECT_EQ(rows(u"SELECT 物件番号, 種別, 面積㎡, 部屋数, 間取, 礼金, 礼金単位, 敷金, 敷金単位, 敷引_償却, 敷引_償却単位, 階, 更新, "
                   "更新料, メモ, 和暦築年月, 引渡年月, 取引態様 FROM T_取扱物件"_s),
              QStringList{u"500|0|33|2|LDK|15|万円|1|ヶ月|20|％|-1|可|要1ヶ月|担当 山田|R01/05|2016/02/29|仲介"_s})
        << "a 種別 cell with a blank is no 事業用";
    // The agent's memo is stored twice, with the property as メモ and with the agent as 業者メモ.
    EXPECT_EQ(rows(u"SELECT 業者No, 業者名, 業者メモ FROM 業者マスタ"_s), QStringList{u"1|新会社|担当 山田"_s});
}

// A list of marked rows of the kind, as the readers leave it.
void fill(fReinsGet* w, int kind, const std::vector<std::map<QString, QString>>& list) {
    ConfigSetting.ReinsArea = std::int16_t(kind);
    w->SetGridColumns();
    FlexGrid* g = w->VsReins();
    // One row more than the list, for the heading; list entry r - 1 goes to grid row r.
    g->setRows(int(list.size()) + 1);
    for (int r = 1; r <= int(list.size()); ++r) {
        for (int c = 0; c < g->Cols(); ++c)
            g->setTextMatrix(r, c, QString());
        // The run takes only rows with this mark text, blanks included; an unmarked row reads "
        // □".
        g->setTextMatrix(r, g->ColIndex(u"取込"_s), u"  ■"_s);
        for (const auto& [key, text] : list[std::size_t(r - 1)])
            g->setTextMatrix(r, g->ColIndex(key), text);
    }
    // Without a file name the run stops at its first check, before it looks at a row.
    w->ctl<VbTextBox>(u"TxFileNm"_s)->setText(u"east.csv"_s);
    w->EkiCheck = 1;  // 未登録駅でも取込む: the test masters hold no stations
}

QStringList items(fReinsGet* w) {
    QStringList out;
    for (int i = 0; i < w->LvwKekka()->count(); ++i)
        out << w->LvwKekka()->item(i)->text();
    return out;
}

TEST_F(ReinsWrite, TheRunStoresMarkedRowsAndReportsEach) {
    // Nothing is registered until registerWindow is called; the tests that press the import button
    // call it first.
    EXPECT_EQ(IReinsImportRun::instance(), nullptr);
    fReinsGet::registerWindow();
    ASSERT_NE(IReinsImportRun::instance(), nullptr);
    // Preconditions, each with its message and nothing else.
    w->ctl<QPushButton>(u"pbDataGet"_s)->click();
    EXPECT_EQ(boxes.takeLast(), u"ファイル名が設定されていません。");
    w->ctl<VbTextBox>(u"TxFileNm"_s)->setFocus();
    w->ctl<VbTextBox>(u"TxFileNm"_s)->setText(u"x.csv"_s);
    // With a file name set but the list emptied, the run gets past the first check and stops at
    // the second.
    w->ClearList();
    w->ctl<QPushButton>(u"pbDataGet"_s)->click();
    EXPECT_EQ(boxes.takeLast(), u"レインズデータがありません！！");

    // Property 42 already carries the REINS number of the second row, which makes that row a
    // number duplicate.
    db.execute(u"INSERT INTO T_取扱物件 (物件番号, 物件分類, 種別, 賃料, 面積㎡, レインズ番号) VALUES (42, 0, 0, 80000, 20, '100012345602')"_s);
    auto bad = east(u"100012345603"_s);
    bad[u"面積㎡"_s] = u"広い"_s;
    // Four outcomes in one run: new, duplicate, failing on its area, and new again. The last shows
    // that a failed row does not end the run.
    fill(w, 1, {east(u"100012345601"_s), east(u"100012345602"_s), bad, east(u"100012345604"_s)});
    // The log goes to a file of its own, so its content comes from this run alone.
    const QString logPath = mShlwVB::AddBackslash(AppFolder()) + u"run.log"_s;
    Logger().setOutputPath(logPath);
    Logger().setOutputLevel(cLogger2::Debug);
    Logger().setAllowOutput(true);
    w->ctl<QPushButton>(u"pbDataGet"_s)->click();
    // the failed row's line names the error; the log has it with its number
    QStringList lines = items(w);
    ASSERT_GE(lines.size(), 4);
    const QString failed = lines[3];
    EXPECT_TRUE(failed.startsWith(u"No.0003 ：  異常 　[ 100012345603 ]  登録中にエラーが発生しました。 ErrNumber：3421 ErrDescription："_s))
        << failed.toStdString();
    EXPECT_TRUE(failed.endsWith(u" ErrDescription：データ型変換エラーです。"_s)) << failed.toStdString();
    // The error text has been checked above, so it is cut off here and the whole list can be
    // compared in one go.
    lines[3] = failed.section(u" ErrNumber："_s, 0, 0);
    QFile logFile(AppEnv::nativePath(logPath));
    ASSERT_TRUE(logFile.open(QIODevice::ReadOnly));
    // The log file is written in code page 932 and has to be decoded before Japanese text can be
    // searched in it.
    const QString log = TextCodec::fromCp932(logFile.readAll());
    EXPECT_TRUE(log.contains(u"【WARN】fReinsGet.RunImport [100012345603]"_s)) << log.toStdString();
    EXPECT_TRUE(log.contains(u"3421"_s)) << log.toStdString();
    // The logger is shared by the whole program, so output is switched off and its path set back
    // before the next test.
    Logger().setAllowOutput(false);
    Logger().setOutputPath(mShlwVB::AddBackslash(AppFolder()) + u"logger.log"_s);
    // The totals account for three of the four rows, two new and one skipped; the failed row
    // appears in none of them.
    EXPECT_EQ(lines, (QStringList{
                            QString(),
                            u"No.0001 ：  OK 　[ 100012345601 ]  新規登録しました。|@kelto 物件番号[500]を処理しました。"_s,
                            u"No.0002 ：  レインズ重複 　[ 100012345602 ]  重複登録を行いませんでした。"_s,
                            u"No.0003 ：  異常 　[ 100012345603 ]  登録中にエラーが発生しました。"_s,
                            u"No.0004 ：  OK 　[ 100012345604 ]  新規登録しました。|@kelto 物件番号[501]を処理しました。"_s,
                            u"上書      ：      0件"_s, u"成約済上書：      0件"_s, u"新規登録  ：      2件"_s,
                            u"読み飛ばし：      1件"_s}));
    EXPECT_EQ(rows(u"SELECT 物件番号, レインズ番号 FROM T_取扱物件 ORDER BY 物件番号"_s),
              (QStringList{u"42|100012345602"_s, u"500|100012345601"_s, u"501|100012345604"_s}))
        << "the failed row left nothing, not even its number";
    // Only 500 and 501 were used, which is why the fourth row could take the number right after
    // the first one's.
    EXPECT_EQ(one(u"SELECT 物件番号 FROM 共通定義マスタ"_s), u"502");
    EXPECT_TRUE(boxes.contains(u"4件の物件を取り込みます。\r\n\r\nよろしいですか？"_s));

    // 全て上書 overwrites the number duplicate without a question.
    boxes.clear();
    w->ctl<VbComboBox>(u"CobReinsJyufuku"_s)->setListIndex(1);
    fill(w, 1, {east(u"100012345602"_s)});
    w->ctl<QPushButton>(u"pbDataGet"_s)->click();
    // The duplicate now overwrites property 42 and keeps its number, so no new number is taken.
    EXPECT_EQ(items(w).value(1), u"No.0001 ：  重複上書 　[ 100012345602 ]  上書登録しました。|@kelto 物件番号[42]を処理しました。");
    EXPECT_EQ(one(u"SELECT 賃料 FROM T_取扱物件 WHERE 物件番号=42"_s), u"85000");
    EXPECT_EQ(boxes, QStringList{u"1件の物件を取り込みます。\r\n\r\nよろしいですか？"_s}) << "the notices come once per program run";
}

// The run greys the list while it reads the marks row by row and lets events in: a click on
// a mark of a row not reached yet changes nothing of what is imported.
TEST_F(ReinsWrite, AClickOnAMarkDuringTheRunChangesNothingImported) {
    fReinsGet::registerWindow();
    fill(w, 1, {east(u"100012345601"_s), east(u"100012345602"_s), east(u"100012345603"_s)});
    FlexGrid* g = w->VsReins();
    const int mark = g->ColIndex(u"取込"_s);
    // The window must be shown and laid out before visualRect gives a place that can be clicked.
    w->show();
    QApplication::processEvents();
    // The user takes row 3 out: its mark is the current cell when the run starts.
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(3 - 1, mark - 1)).center());
    ASSERT_EQ(g->TextMatrix(3, mark), u"  □"_s);
    // Replaces the fixture's handler: it still records and confirms, but also plants a click when
    // the question before the run appears.
    MsgBox::setHandler([&](const MsgBox::Request& r) {
        boxes << r.prompt;
        // The click cannot happen here, as the run has not started yet. A zero timer holds it back
        // until the run first lets events in, while row 3 is still ahead.
        if (r.prompt.contains(u"件の物件を取り込みます"_s))
            QTimer::singleShot(0, g, [g, mark] {
                // The model leaves out the heading row and the first column, so both grid numbers
                // are one higher than the model's: grid row 3 is model row 2.
                const QPoint at = g->visualRect(g->model()->index(3 - 1, mark - 1)).center();
                QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, at);
            });
        return MsgBox::vbOK;
    });
    w->ctl<QPushButton>(u"pbDataGet"_s)->click();
    // The question already counts two rows, as row 3 lost its mark before the start.
    EXPECT_TRUE(boxes.contains(u"2件の物件を取り込みます。\r\n\r\nよろしいですか？"_s)) << boxes.join(u'/').toStdString();
    EXPECT_EQ(rows(u"SELECT レインズ番号 FROM T_取扱物件 ORDER BY レインズ番号"_s),
              (QStringList{u"100012345601"_s, u"100012345602"_s}));
    // A click that got through would have turned the mark back to ■ and row 3 would have been
    // stored as a third property.
    EXPECT_EQ(g->TextMatrix(3, mark), u"  □"_s);
}

// Every line of the result list keeps the size the list lays its text out at, so that the
// list never lays the lines out again while the run goes on.
TEST_F(ReinsWrite, TheResultLinesKeepTheSizeOfTheirText) {
    fReinsGet::registerWindow();
    w->ctl<VbTextBox>(u"TxFileNm"_s)->setText(u"x.csv"_s);
    auto bad = east(u"100012345603"_s);
    bad[u"面積㎡"_s] = u"広い"_s;
    fill(w, 1, {east(u"100012345601"_s), bad});
    w->ctl<QPushButton>(u"pbDataGet"_s)->click();
    // One blank line, one line for each of the two rows and four lines of totals make 7.
    ASSERT_EQ(items(w).size(), 7) << items(w).join(u'\n').toStdString();
    // The helper returns the lines whose size does not fit their text, so an empty list is the
    // pass.
    EXPECT_EQ(linesNotAtTheirLaidOutSize(w->LvwKekka()), QStringList());
}

TEST_F(ReinsWrite, DuplicateDecisions) {
    // Property 42 matches the base row by rent, plan and room count but has no REINS number, so
    // only the similar search can find it. Property 43 sits in T_不要物件 and can only be found by its
    // number.
    db.execute(u"INSERT INTO T_取扱物件 (物件番号, 物件分類, 種別, 賃料, 間取, 部屋数, レインズ番号) VALUES (42, 0, 0, 85000, 'LDK', 2, '')"_s);
    db.execute(u"INSERT INTO T_不要物件 (物件番号, 物件分類, 種別, 賃料, レインズ番号) VALUES (43, 2, 0, 1, '12345678')"_s);
    db.execute(u"INSERT INTO 重複処理マスタ (モード, 種別, 重複項目) VALUES (0, 0, '賃料,間取')"_s);
    w->ctl<VbComboBox>(u"CobRuijiJyufuku"_s)->setListIndex(0);
    // Similar by rent and floor plan: skipped without asking.
    fill(w, 1, {east(u"100012345601"_s)});
    // 13 is the answer for a similar property that is skipped without a question.
    EXPECT_EQ(w->CheckDuplicate(u"100012345601"_s, 1), 13);
    const auto condition = w->BuildSimilarCondition(1, u"賃料,間取"_s);
    // Two rule items give three conditions, because the plan 2LDK is compared as 間取 LDK and as 部屋数
    // 2.
    ASSERT_EQ(condition.size(), 3);
    EXPECT_EQ(condition[0].column + u'=' + condition[0].value, u"賃料=85000");
    EXPECT_EQ(condition[1].column + u'=' + condition[1].value, u"間取=LDK");
    EXPECT_EQ(condition[2].column + u'=' + condition[2].value, u"部屋数=2");
    // All rule values empty: no similar search, stored as new.
    auto empty = east(u"100012345605"_s);
    empty[u"賃料"_s] = QString();
    empty[u"間取"_s] = QString();
    fill(w, 1, {empty});
    // With no value to compare, the row is not treated as similar to everything; 14 lets it be
    // stored as new.
    EXPECT_EQ(w->CheckDuplicate(u"100012345605"_s, 1), 14);
    // Kind 5: a 12-character number also finds its last 8 characters.
    fill(w, 5, {{{u"物件番号"_s, u"100012345678"_s}, {u"種別"_s, u"居住用"_s}, {u"データ種類"_s, u"賃貸"_s}}});
    w->ctl<VbComboBox>(u"CobReinsJyufuku"_s)->setListIndex(0);
    // The last 8 characters of 100012345678 are 12345678, the number of property 43, so the search
    // also covers T_不要物件.
    EXPECT_EQ(w->CheckDuplicate(u"100012345678"_s, 1), 3);
    // A match by number clears the flag, which selects overwrite group 3.
    EXPECT_FALSE(w->ReinsNoUnmatched);
    fill(w, 1, {{{u"物件番号"_s, u"100012345678"_s}, {u"種別"_s, u"居住用"_s}, {u"データ種類"_s, u"成約済"_s}}});
    EXPECT_EQ(w->CheckDuplicate(u"100012345678"_s, 1), 100) << "other kinds: the whole number only";
    // Source 2: an address holding pattern characters is matched literally.
    db.execute(u"UPDATE 重複処理マスタ SET 重複項目='住所1'"_s);
    db.execute(u"UPDATE T_取扱物件 SET 住所1='神戸市中央区[1]*' WHERE 物件番号=42"_s);
    fill(w, 2, {{{u"物件番号"_s, u"9"_s}, {u"種別"_s, u"居住用"_s}, {u"住所1"_s, u"兵庫県神戸市中央区[1]*"_s}, {u"データ種類"_s, u"賃貸"_s}}});
    // The brackets and the asterisk count as plain characters, and the row is found although its
    // address starts with 兵庫県 and the stored one does not.
    EXPECT_EQ(w->CheckDuplicate(u"9"_s, 1), 13);
    fill(w, 2, {{{u"物件番号"_s, u"9"_s}, {u"種別"_s, u"居住用"_s}, {u"住所1"_s, u"兵庫県神戸市中央区[2]"_s}, {u"データ種類"_s, u"賃貸"_s}}});
    // With [2] in place of [1] the address is a different one, so no similar property is found.
    EXPECT_EQ(w->CheckDuplicate(u"9"_s, 1), 11);
}

// A new REINS delivery month of the 10th or the 20th is stored as the cells read; only
// the month's last day needs a real year and month.
TEST_F(ReinsWrite, NewReinsDeliveryMonthsThroughTheRun) {
    fReinsGet::registerWindow();
    // Unlike source 2, the dash form is accepted here and stored with slashes. 2016/1x is no
    // month, yet it is stored with its 10 because no calendar is needed for that. An empty part of
    // the month asks for the last day, as does 下旬: 29 February and 30 April.
    const struct {
        const char16_t* yearMonth;
        const char16_t* part;
        const char16_t* stored;
    } cases[] = {
        {u"2016-03", u"中旬", u"2016/03/20"},
        {u"2016/03", u"上旬", u"2016/03/10"},
        {u"2016/1x", u"上旬", u"2016/1x/10"},
        {u"2016/02", u"", u"2016/02/29"},
        {u"2016-04", u"下旬", u"2016/04/30"},
    };
    std::vector<std::map<QString, QString>> list;
    // The counter goes into the last two digits of the REINS number, and the loop after the run
    // restarts it to find each stored property by the same number.
    int n = 0;
    for (const auto& c : cases)
        list.push_back({{u"物件番号"_s, u"1000000000%1"_s.arg(++n, 2, 10, QChar(u'0'))}, {u"種別"_s, u"居住用"_s},
                        {u"データ種類"_s, u"賃貸"_s}, {u"タイプ"_s, u"マンション"_s},
                        {u"引渡年月"_s, QString::fromUtf16(c.yearMonth)}, {u"引渡旬"_s, QString::fromUtf16(c.part)}});
    fill(w, 5, list);
    QTest::mouseClick(w->ctl<QPushButton>(u"pbDataGet"_s), Qt::LeftButton);
    const QStringList lines = items(w);
    ASSERT_GT(lines.size(), int(std::size(cases)));
    n = 0;
    for (const auto& c : cases) {
        ++n;
        SCOPED_TRACE(QString::fromUtf16(c.yearMonth).toStdString());
        EXPECT_TRUE(lines[n].startsWith(u"No.%1 ：  OK "_s.arg(n, 4, 10, QChar(u'0')))) << lines[n].toStdString();
        EXPECT_EQ(one(u"SELECT 引渡年月 FROM T_取扱物件 WHERE レインズ番号='1000000000%1'"_s.arg(n, 2, 10, QChar(u'0'))),
                  QString::fromUtf16(c.stored));
    }
}

// A rule saved on the comparison screen during a run holds from the next row on: the
// second row, similar to the stored property by the old rule, is not by the saved one.
TEST_F(ReinsWrite, ARuleSavedOnTheComparisonScreenDuringTheRunHoldsForTheNextRows) {
    fReinsGet::registerWindow();
    // The comparison screen has to be registered as well, since the question's 物件情報表示 button opens
    // it.
    fRepeatConfirm::registerWindow();
    db.execute(u"INSERT INTO T_取扱物件 (物件番号, 物件分類, 種別, 賃料, 間取, 部屋数, 面積㎡, レインズ番号) VALUES (42, 0, 0, 85000, 'LDK', 2, 20, '')"_s);
    db.execute(u"INSERT INTO 重複処理マスタ (モード, 種別, 重複項目) VALUES (0, 0, '賃料,間取')"_s);
    w->ctl<VbComboBox>(u"CobRuijiJyufuku"_s)->setListIndex(2);  // 上書き、新規登録確認をする
    // The areas all differ: 20 for the stored property, 33 for the first row and 40 for the
    // second. By rent and plan the second row is similar to both others; once the area counts it
    // is similar to neither.
    auto second = east(u"100012345602"_s);
    second[u"面積㎡"_s] = u"40"_s;  // as the stored property and the first row by rent and plan, not by area
    fill(w, 1, {east(u"100012345601"_s), second});
    w->show();
    // The comparison screen adds 面積㎡ to the living kind's rule and saves it.
    fRepeatConfirm::setShowHook([](fRepeatConfirm& screen) {
        screen.show();
        // A failed assertion in this hook ends only the hook; the test itself goes on.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&screen));
        auto* fields = screen.findChild<QListWidget*>(u"lstFields"_s);
        const auto found = fields->findItems(u"面積㎡"_s, Qt::MatchExactly);
        ASSERT_FALSE(found.isEmpty());
        fields->setCurrentItem(found.first());
        // Adding only changes the rule on the screen; saving writes it. Closing comes last and
        // leads back to the question that opened the screen.
        QTest::mouseClick(screen.findChild<QPushButton*>(u"ssAdd"_s), Qt::LeftButton);
        QTest::mouseClick(screen.findChild<QPushButton*>(u"pbSave"_s), Qt::LeftButton);
        QTest::mouseClick(screen.findChild<QPushButton*>(u"pbClose"_s), Qt::LeftButton);
    });
    // The real boxes: the similar-property question opens the comparison screen the first
    // time, then 新規登録; a later one is answered 読み飛ばし. Every other box is confirmed,
    // by a timer of its own: the save's notice opens while the question's answer runs.
    MsgBox::setHandler({});
    // Only a visible modal message box counts, so a tick between two boxes, or while the
    // comparison screen is in front, does nothing.
    const auto shownBox = [] {
        auto* box = qobject_cast<MessageDialog*>(QApplication::activeModalWidget());
        return box != nullptr && box->isVisible() ? box : nullptr;
    };
    QTimer confirm;
    QObject::connect(&confirm, &QTimer::timeout, [&] {
        MessageDialog* box = shownBox();
        // The similar-property question is left to the other timer; pressing OK for it here would
        // spoil the count of questions.
        if (box == nullptr || box->windowTitle() == u"類似物件重複")
            return;
        boxes << box->windowTitle();
        for (QPushButton* b : box->findChildren<QPushButton*>())
            if (b->isVisible() && b->text() == u"OK") {
                QTest::mouseClick(b, Qt::LeftButton);
                return;
            }
    });
    int asked = 0;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        MessageDialog* box = shownBox();
        if (box == nullptr || box->windowTitle() != u"類似物件重複")
            return;
        const auto button = [box](int i) { return box->findChild<QPushButton*>(u"cmdButton(%1)"_s.arg(i)); };
        // The first question gets two answers in a row: showing the comparison leaves it open, and
        // the second click then stores the row as new.
        if (++asked == 1) {
            QTest::mouseClick(button(7), Qt::LeftButton);  // 物件情報表示: the comparison screen
            QTest::mouseClick(button(2), Qt::LeftButton);  // 新規登録
        } else {
            QTest::mouseClick(button(0), Qt::LeftButton);  // 読み飛ばし
        }
    });
    confirm.start(20);
    answer.start(20);
    // This click returns only when the run is over. The timers work inside the event loops of the
    // dialogs, so they must be started before it.
    QTest::mouseClick(w->ctl<QPushButton>(u"pbDataGet"_s), Qt::LeftButton);
    answer.stop();
    confirm.stop();
    // The show hook and the compare callback belong to the program, not to this window, so they
    // are cleared for the tests that follow.
    fRepeatConfirm::setShowHook({});
    dMsgBoxEx::setCompare({});
    EXPECT_EQ(one(u"SELECT 重複項目 FROM 重複処理マスタ WHERE モード=0 AND 種別=0"_s), u"賃料,間取,面積㎡");
    // The first row raised the question by the old rule. With 面積㎡ in the rule, 40 matches neither
    // 20 nor 33, so the second row is stored without being asked about.
    EXPECT_EQ(asked, 1) << "the second row was searched with the saved rule";
    const QStringList lines = items(w);
    ASSERT_GE(lines.size(), 3);
    EXPECT_TRUE(lines[1].startsWith(u"No.0001 ：  OK "_s)) << lines[1].toStdString();
    EXPECT_TRUE(lines[2].startsWith(u"No.0002 ：  OK "_s)) << lines[2].toStdString();
    // The stored property 42 and the two new ones.
    EXPECT_EQ(one(u"SELECT COUNT(*) FROM T_取扱物件"_s), u"3");
}

TEST_F(ReinsWrite, IncomingRowSummaryForTheComparison) {
    const struct {
        int kind;
        std::map<QString, QString> cells;
        // Rent 6.5 of kind 3 is in 万円, 65000 of kind 0 in yen, and both show ¥65,000. Kind 5 turns
        // 155000 yen into 15.5万円 and falls back on the rate when the 敷引 is 0. Floors that are
        // empty, 0 or 00 show as --. Kind 2 loses the half-width blank in the address but keeps
        // the full-width one, and shows an area of 0 as 0㎡, where kind 0 leaves it empty.
        const char* expected;  // kind letter|賃料|住所|礼金|敷引|階|面積|号室
    } cases[] = {
        {3, {{u"No"_s, u"1"_s}, {u"種別"_s, u"居住用"_s}, {u"賃料"_s, u"6.5"_s}, {u"礼金"_s, u"1.0"_s}, {u"階"_s, u""_s}, {u"階建"_s, u""_s}, {u"号室"_s, u"101"_s}},
         "k|¥65,000||1ヶ月||--／--||101"},
        {0, {{u"No"_s, u"2"_s}, {u"種別"_s, u"事業用"_s}, {u"賃料"_s, u"65000"_s}, {u"礼金(万円)"_s, u"5"_s}, {u"階"_s, u"B1"_s}, {u"階建"_s, u"10"_s}, {u"面積㎡"_s, u"0"_s}},
         "z|¥65,000||5万円||B1／10||"},
        {5, {{u"No"_s, u"3"_s}, {u"種別"_s, u"事業用 "_s}, {u"礼金(万円)"_s, u"155000"_s}, {u"敷引_償却"_s, u"0"_s}, {u"敷引_償却(率)"_s, u"20"_s},
             {u"階"_s, u"00"_s}, {u"階建"_s, u"00"_s}, {u"面積㎡"_s, u"30.00"_s}},
         "|||15.5万円|20％|--／--|30㎡|"},
        {2, {{u"No"_s, u"4"_s}, {u"住所1"_s, u"兵庫県 神戸市　中央区"_s}, {u"礼金"_s, u"0"_s}, {u"階"_s, u"0"_s}, {u"階建"_s, u"0"_s}, {u"面積㎡"_s, u"0"_s}},
         "||兵庫県神戸市　中央区|||--／--|0㎡|"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        row(c.kind, c.cells);
        // Fills the shared record IncomingEst from grid row 1. All cases write to the same record,
        // so a field left over from the case before would show up in the joined text.
        w->SetRepeatBukkenInfo(1);
        const IncomingEstRecord& r = IncomingEst;
        EXPECT_EQ(QStringList({r.SyubetuSymbol, r.Chinryo, r.Jusyo1, r.Reikin, r.Sikibiki, r.Kai, r.Menseki, r.Goushitsu}).join(u'|'), QString::fromUtf8(c.expected));
        EXPECT_EQ(r.No, c.cells.at(u"No"_s));
    }
}

} // namespace
